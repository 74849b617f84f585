// The preset records of the book code panel ("QAVI5_PST_Book_ISBN.txt").
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "plugin/params_header.h"
#include "symbologies/eanupc/book/book_params.h"

// Appends the record: the name line, then one line per key in the record's order and the colour
// lines (before b0).
void WriteBookPreset(std::string& text, const ParamsHeader& block);

// Reads a record into the block: the keys that are there (a missing key leaves its field, except
// for the defaults of the keys later versions added), O and Y in their older coding unless z and
// a0 are there, the price texts reset when the record has none. For n = -2 (the initial settings)
// the factory fonts, sizes, margins and positions follow. Every text is cut to its field.
void ReadBookPreset(std::string_view record, BookParams& p, std::int16_t n);

inline void ReadBookPresetOf(std::string_view record, ParamsHeader& block, std::int16_t n) {
  ReadBookPreset(record, BookBlock(block), n);
}
