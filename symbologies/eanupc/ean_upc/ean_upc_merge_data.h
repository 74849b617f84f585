// The data merge's data forms of the EAN/UPC family: the code and its add-on split at "&", the book
// code's number and price parts, and the magazine code's three parts.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "barcode/merge_data/merge_field_rule.h"
#include "barcode/merge_data/serial_start_data.h"
#include "platform/art_types.h"
#include "plugin/params_header.h"
#include "symbologies/eanupc/ean_upc/ean_upc_params.h"

// JAN-13, JAN-8, UPC-A, UPC-E: the field split at "&" (SplitAmpersandParts) into the data and the
// add-on (empty: none).
void PutEanUpcMergeData(ParamsHeader* block, std::string_view field, AIArtHandle target);

// The data merge's reading of a JAN-13, JAN-8, UPC-A or UPC-E field from a data file
// (merge_field_rule.h): split at "&", the code and the add-on as the panel's encoder reads them
// (digits, grouped by spaces or "-" that stay in the printed text; any other character, a full-width
// digit too, refuses the field); made is the printed code, typed the code as the field holds it when
// it holds its check digit (the panel would correct a wrong one and warn).
std::optional<MergeFieldReading> ReadEanUpcMergeField(std::string_view field, EanUpcSymbology s);
template <EanUpcSymbology S>
std::optional<MergeFieldReading> ReadEanUpcMergeFieldOf(const ParamsHeader&, std::string_view field) {
  return ReadEanUpcMergeField(field, S);
}
template <EanUpcSymbology S>
constexpr auto TakeEanUpcMergeFieldOf = TakeMergeFieldOf<ReadEanUpcMergeFieldOf<S>>;

// The book code's reading (merge_field_rule.h): the book number as the panel's fields take it
// (ReadBookMergeNumber, with the template's prefix where the number gives none); made and typed are
// the check character the number holds as the checks compute it and as typed (both empty when it
// holds none). The price part is left to the panel's check, which refuses what it cannot read.
std::optional<MergeFieldReading> ReadBookMergeField(const ParamsHeader& templ, std::string_view field);

// The magazine code's reading: split at single "&" into the code, the add-on and the free text; the
// code and the add-on as the panel's encoder reads them (12 or 13 digits, an add-on of none, 2 or 5
// digits); made is the code with the check digit the encoder computes, typed the code as the field
// holds it when it holds 13 digits.
std::optional<MergeFieldReading> ReadMagzMergeField(const ParamsHeader& templ, std::string_view field);
// The reading of a data file's record field: ReadMagzMergeField of a field whose add-on is the five
// digits of the reserve code and the price the panel's fields make; a field without an add-on
// ("本体価格がありません") or with one of other digits is refused. (A serial copy keeps the add-on of
// its template symbol, whatever the panel made it of.)
std::optional<MergeFieldReading> ReadMagzRecordField(const ParamsHeader& templ, std::string_view field);

// The book code: split at "&" into the book number and the price part. The number is read by
// ReadBookMergeNumber: its prefix, when it gives one, and its ISBN go to their fields (a number that
// reading refuses leaves the ISBN empty, which the check refuses). Each "\" of the price part becomes
// the yen sign; the price part is stored and the prices computed again.
void PutBookMergeData(ParamsHeader* block, std::string_view field, AIArtHandle target);

// The magazine code: up to three parts separated by single "&": the code, the add-on and a free
// text of at most 63 bytes that replaces the label's suffix (emptied without a third part). An
// empty second separator of the label becomes "/".
void PutMagzMergeData(ParamsHeader* block, std::string_view field, AIArtHandle target);

// The serial mode's start data of JAN-13, JAN-8, UPC-A and UPC-E: the code joined to its add-on;
// the check-digit warning unless the code has exactly dataDigits digits (the code without its check
// digit: 12, 7, 11, 6). A code that holds its check digit as the encoder reads it (its last digit)
// names that digit (checkDigitAt): the sequence advances the code without it.
SerialStartData EanUpcSerialStartData(const ParamsHeader& block, EanUpcSymbology s, std::size_t dataDigits);
template <EanUpcSymbology S>
SerialStartData EanUpcSerialStartDataOf(const ParamsHeader& block) {
  constexpr std::size_t kDataDigits[kEanUpcSymbologyCount] = {12, 7, 11, 6};
  return EanUpcSerialStartData(block, S, kDataDigits[static_cast<int>(S)]);
}
// The serial mode's rule (SerialValueReadsAsSequence): a copy's value is drawn only as its sequence
// value with its own check digit.
template <EanUpcSymbology S>
bool EanUpcSerialValueFitsOf(const ParamsHeader& start, std::string_view value) {
  return SerialValueReadsAsSequence<EanUpcSerialStartDataOf<S>, TakeEanUpcMergeFieldOf<S>>(start, value);
}
// The book code's: the book number joined to the price part, no warning.
SerialStartData BookSerialStartData(const ParamsHeader& block);
// The magazine code's: the code joined to its add-on, no warning.
SerialStartData MagzSerialStartData(const ParamsHeader& block);
// The serial number of a book code is its price, the digits after the classification code's four:
// the book number and the classification code stay as they are, and a price that grows widens
// where it stands ("C0036 ¥999E" is followed by "C0036 ¥1000E").
std::vector<bool> BookSerialNumberBytes(const ParamsHeader& block, std::string_view typed);
// A copy of a book code is drawn while its book number reads as the start's does and its price part
// is a price code (at most five digits); otherwise it is named.
bool BookSerialValueFits(const ParamsHeader& start, std::string_view value);
// The serial number of a magazine code is its add-on: of a five-digit add-on its price, the digits
// after its first. The code (and the add-on's first digit) stay as they are; a number that outgrows
// the add-on is named.
std::vector<bool> MagzSerialNumberBytes(const ParamsHeader& block, std::string_view typed);
