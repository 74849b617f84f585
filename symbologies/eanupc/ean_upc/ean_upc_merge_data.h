// The data merge's data forms of the EAN/UPC family: the code and its add-on split at "&", the book
// code's number and price parts, and the magazine code's three parts.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "barcode/merge_data/serial_start_data.h"
#include "platform/art_types.h"
#include "plugin/params_header.h"
#include "symbologies/eanupc/ean_upc/ean_upc_params.h"

// JAN-13, JAN-8, UPC-A, UPC-E: the field split at "&" (SplitAmpersandData) into the data and the
// add-on (empty: none).
void PutEanUpcMergeData(ParamsHeader* block, std::string_view field, AIArtHandle target);

// The data merge's rule for a JAN-13, JAN-8, UPC-A or UPC-E field from a data file: split at "&",
// the code and the add-on as the panel's encoder reads them (digits, grouped by spaces or "-" that
// stay in the printed text; any other character, a full-width digit too, refuses the field), with
// the code as it reads: a code that holds its check digit has the right one (the panel would correct
// a wrong one and warn). The field as it is; nothing when refused.
std::optional<std::string> TakeEanUpcMergeField(std::string_view field, EanUpcSymbology s);
template <EanUpcSymbology S>
std::optional<std::string> TakeEanUpcMergeFieldOf(std::string_view field) {
  return TakeEanUpcMergeField(field, S);
}

// The book code: split at "&" into the book number and the price part. A leading "ISBN" is dropped
// from the number; a number with 12 or 13 digits gives its first three characters to the prefix
// and loses them together with a following character that is not a digit. Each "\" of the price
// part becomes the yen sign; the price part is stored and the prices computed again.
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
