// The module rows of GS1 DataBar symbols, shared by DataBar-14, Limited and Expanded, worked on as
// runs: the rows of an element list, the separator row that complements a linear row (with the rule
// over a finder's wide part) worked out on the row's modules as bits, 64 a word, and written as run
// lengths, and the drawing of rows and run lists. No row is ever spelt out a module to a character.
#pragma once
#include <cstdint>
#include <span>

#include "barcode/drawing.h"

class DataBarBars;

// One row of an element list: its elements (the first may carry the list's row-break sign, which is
// ignored), whether its first element is dark (an element is dark when its index in the whole list
// is odd), and its width in modules.
struct DataBarRow {
  std::span<const std::int32_t> elements;
  bool firstDark = false;
  int modules = 0;
};

// The rows of an element list, whose widths alternate light and dark, the first light; a negative
// width starts a new row. Writes at most rows.size() rows; returns how many the list has.
int SplitDataBarRows(std::span<const std::int32_t> elements, std::span<DataBarRow> rows);

// Run lengths of a row that starts light, written from runs[count] on, a neighbouring run of the
// same colour merged into the last; the first run negated when the row is a further row of a run
// list. A row that starts dark starts with a light run of 0.
class DataBarRunWriter {
 public:
  DataBarRunWriter(std::span<std::int32_t> runs, int& count, bool furtherRow)
      : runs_(runs), count_(count), further_(furtherRow) {}
  void Put(bool dark, int modules) {
    if (modules <= 0) return;
    if (dark != dark_) {
      Flush();
      dark_ = dark;
    }
    run_ += modules;
  }
  // Writes the last run. False when runs was too short (count then holds what was written).
  bool Finish() {
    Flush();
    return ok_;
  }

 private:
  void Flush() {
    if (count_ < 0 || static_cast<std::size_t>(count_) >= runs_.size()) {
      ok_ = false;
    } else {
      runs_[static_cast<std::size_t>(count_++)] = first_ && further_ ? -run_ : run_;
    }
    first_ = false;
    run_ = 0;
  }
  std::span<std::int32_t> runs_;
  int& count_;
  bool further_;
  bool dark_ = false;
  bool first_ = true;
  bool ok_ = true;
  std::int32_t run_ = 0;
};

// A finder's wide part within a linear row: modules first to last.
struct DataBarFinderSpan {
  int first, last;
};
// The most finders one row holds (an Expanded row of 22 symbol characters).
inline constexpr std::size_t kDataBarMostFinderSpans = 11;
// The most modules one row holds (the same row: 17 x 22 + 15 x 11 + 4).
inline constexpr int kDataBarMostRowModules = 543;

// The separator over (or under) a linear row, as runs: the first `leading` and the last `trailing`
// modules of the row light; between them the complement of the row's module, except over a
// finder's wide part, where a module over a dark module is light and one over a light module the
// opposite of the separator module before it (ISO/IEC 24724's separator pattern). With movedModule
// m (not negative), module m is light and module m + 1 takes the value m had (the exception of a
// DataBar-14 right finder of value 3). Only the first kDataBarMostFinderSpans finders count. False
// when runs is full or the row is wider than kDataBarMostRowModules.
bool AppendDataBarSeparatorRuns(const DataBarRow& row, std::span<const DataBarFinderSpan> wide, int leading,
                                int trailing, bool furtherRow, std::span<std::int32_t> runs, int& count,
                                int movedModule = -1);

// The middle one of the three separator rows between two stacked rows, as runs: `modules` wide, dark
// at the odd modules from 5 to modules - 5, light elsewhere. False when runs is full or the row is
// wider than kDataBarMostRowModules.
bool AppendDataBarMiddleSeparatorRuns(int modules, bool furtherRow, std::span<std::int32_t> runs, int& count);

// Draws the dark elements of a row from x0 (each one bar), moduleWidth each, from top down by
// height; reversed, the row is drawn right to left from x0 (its last element first). False when
// the drawing ran out of room.
bool DrawDataBarRow(DataBarBars& bars, const DataBarRow& row, bool reversed, double x0, double moduleWidth,
                    double top, double height);

// Draws the dark runs of a run list that starts light (signs ignored) the same way. False when the
// drawing ran out of room.
bool DrawDataBarRuns(DataBarBars& bars, std::span<const std::int32_t> runs, bool reversed, double x0,
                     double moduleWidth, double top, double height);
