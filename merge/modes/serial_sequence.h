// The sequence data of the serial mode: a generated tab-separated data file whose line n holds the
// n-th value of every serial object, and the switch of the run state between the user's data file
// and that file.
//
// The file is UTF-8 with a byte-order mark, lines separated by CR LF and no line break after the
// last. Line 1 holds the objects' start data, each further line the previous values advanced by
// their steps (AddDecimalStrings on the raw value; a symbol's value with its reading, so that the
// digits of its mnemonics and comments stay as they are). As written, a value's control characters are
// mnemonics and a value holding a double quote is quoted as a spreadsheet quotes it, so that the
// data-file reader gives the value back as it was; a text's value is written so that the fill's
// mnemonic decoding gives the story back exactly (a "<TAB>" or "<;A>" typed in the template stays
// text).
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "merge/fill/serial_step.h"
#include "platform/host_types.h"

class KumihanCtrlr;

inline constexpr const char* kSequenceDataFileName = "KumihanQAVI_SequenceData.txt";
// The sequence file could not be written in full (a full disk, an I/O error).
inline constexpr AIErr kFileWriteErr = FourCC("fWrt");
// More values than this (lines x columns) show the progress bar.
inline constexpr std::int64_t kSequenceProgressValues = 1000;
// The longest start data of a text, and of a step (bytes).
inline constexpr std::size_t kSerialValueMaxBytes = 65536;

// One serial object: its start data as read (control characters raw) and its step; story: the
// value is a text frame's story, which a copy receives through the fill's mnemonic decoding;
// literal: how a symbol's reading takes each byte of value (empty: every byte as itself).
struct SerialColumn {
  std::string value;
  std::string step;
  bool story = false;
  std::vector<bool> literal{};
  bool twoParts = false;  // a symbol's value of two parts, each its own number (AdvanceSerialValue)
  // The step as read against the start (ReadSerialStep); none: step read against value.
  std::optional<SerialStep> reading{};
};

// Where a sequence could not go on: the column whose value would count below 0, and the line (from
// 0) it would have been on.
struct SequenceBelowZero {
  std::size_t column = 0;
  std::int32_t line = 0;
};

// A value as one field of the file: control characters as mnemonics (EncodeTextMnemonics; for a
// story EncodeLiteralText, which also keeps what would read as a mnemonic or comment as text); a
// value holding a double quote between quotes, each of its own quotes doubled.
std::string SequenceFieldText(std::string_view value, bool story = false);

// Writes lines lines of the columns to path, whole or not at all (os::WriteWholeFileFrom: beside it,
// flushed, moved over it; a link under the name replaced, never followed). More
// than kSequenceProgressValues values (counted in 64 bits) show the progress bar, updated at most
// once a second; a cancel there ends with 'STOP'. Returns 0, 'STOP', kDataOpenErr ('!oPn': the new
// file cannot be made or put in place), kFileWriteErr or kOutOfMemoryErr; on every result but 0
// nothing is left beside the name and the file under it is as it was. A full disk is kFileWriteErr.
// A column counting down below 0 ends the writing with kBelowZeroErr (where, into *belowZero).
AIErr WriteSequenceData(std::span<const SerialColumn> columns, std::int32_t lines, std::string_view path,
                        SequenceBelowZero* belowZero = nullptr);
