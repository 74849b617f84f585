// Data check and check digit of the EAN/UPC symbols, shared by JAN-13, UPC-A and the engines built
// on them. Pure: text in, a result record out.
#pragma once
#include <cstddef>
#include <string>
#include <optional>
#include <string_view>

#include "barcode/merge_data/two_way_readings.h"

// What an EAN/UPC encoder makes of the typed data and add-on.
struct EanUpcEncoding {
  bool valid = false;
  // The data as typed with its check digit appended, or put in place of the last digit.
  std::string textLine;
  // The add-on as typed.
  std::string addOnText;
  // The digits of the symbol followed by the add-on digits; empty when the data is invalid.
  std::string encodedDigits;
  // The computed check digit, '?' when the data is invalid.
  char checkDigit = '?';
  // Number of symbol digits (13 for JAN-13, 12 for UPC-A, 8 for JAN-8 and UPC-E) when valid.
  std::size_t symbolDigits = 0;
  // Why the data are refused, in the panel's words (barcode/panel/data_fault.h); "" when valid.
  std::string fault;
  // How valid data were read where another reading was possible, for the panel's fault line while
  // "作成" is enabled (NoteDataHint); "" for none.
  std::string note;

  std::string_view symbol() const { return std::string_view(encodedDigits).substr(0, symbolDigits); }
  std::string_view addOnDigits() const { return std::string_view(encodedDigits).substr(symbolDigits); }
};

// Longest typed data accepted: the data field holds 255 bytes and a twelve-digit entry grows by the
// appended check digit.
inline constexpr std::size_t kEanMaxDataBytes = 254;
// Longest typed add-on accepted (the add-on field holds 255 bytes).
inline constexpr std::size_t kEanMaxAddOnBytes = 255;

// The check digit of the typed digits that precede it; '0'-'9'.
using EanCheckDigitRule = char (*)(std::string_view digits);

// The common EAN/UPC data check for a symbol of `symbolDigits` digits (13 or 12; 8 for JAN-8).
// Only ASCII digits count; spaces and "-" may group them (EncodedDigitData) and are kept in the
// text but not encoded, and any other character refuses the data. symbolDigits - 1 digits get the
// check digit appended after the last character; symbolDigits digits hold it as their last digit,
// and a wrong one refuses the data (a mistyped digit elsewhere would otherwise make another
// product's valid code, the fault naming the right check digit). The add-on must hold 0, 2 or 5
// digits; an add-on without digits is no add-on only when it is empty or blanks alone. Refuses
// empty data, any other digit count, a character other than ASCII digits and their separators (a
// letter, a full-width digit) in the data or the add-on, an add-on of separators only, data over
// kEanMaxDataBytes and an add-on over kEanMaxAddOnBytes bytes: the result is then invalid with
// empty strings, check digit '?' and the first fault found.
EanUpcEncoding EncodeEanUpc(std::string_view data, std::string_view addOn, std::size_t symbolDigits);

// The same check with the check digit given by `rule` (over the symbolDigits - 1 typed digits) and
// `numberSystem` put before the typed digits in the encoded digits: UPC-E types 6 digits and a check
// digit computed over their expansion, and its encoded digits begin with the number system "0".
EanUpcEncoding EncodeEanUpc(std::string_view data, std::string_view addOn, std::size_t symbolDigits,
                            EanCheckDigitRule rule, std::string_view numberSystem);

// The typed data's digits (grouped by spaces or "-") when they are count digits whose last is the
// check digit (Mod10Weight3CheckDigit) of those before it; nothing for other data.
std::optional<std::string> EanUpcDigitsWithCheck(std::string_view data, std::size_t count);

// The data of two readings of a symbology's form (Jan13TwoReadings and the like); nothing for data
// of one.
using EanUpcTwoWayForm = std::optional<TwoReadings> (*)(std::string_view data);
// EncodeEanUpc, then data of two readings of form read as ReadEanUpcTwoWays reads them.
EanUpcEncoding EncodeEanUpcReadTwoWays(std::string_view data, std::string_view addOn, std::size_t symbolDigits,
                                       EanUpcTwoWayForm form);

// Data the engine took that read as two items (r): a data merge's record field is refused naming
// both readings, a panel keeps the reading taken and notes it (ReadTwoWays).
void ReadEanUpcTwoWays(const TwoReadings& r, EanUpcEncoding* e);
