/*
 * Reads a barcode symbol's serial start data through its symbology's row in the symbology table,
 * and reports when the check characters typed in that data differ from those the first serial copy
 * computes. Each function first maps the kind to a type and returns an empty result when the kind
 * has no type or the row lacks the needed readers.
 */
#include "merge/modes/serial_barcode_data.h"

#include "barcode/panel/data_fault.h"
#include "barcode/symbology_table.h"
#include "merge/fill/serial_copy.h"

SerialBarcodeData SerialDataOfBarcode(BarcodeKind kind, const ParamsHeader& block) {
  const std::optional<BarcodeType> type = TypeOfKind(kind);
  if (!type) return {};
  const auto read = SymbologyOf(*type).serialStartData;
  return read ? read(block) : SerialBarcodeData{};
}

std::string SerialStartCorrection(BarcodeKind kind, const ParamsHeader& block) {
  const std::optional<BarcodeType> type = TypeOfKind(kind);
  if (!type) return {};
  const SymbologyOps& row = SymbologyOf(*type);
  if (!row.serialStartData || !row.serialCopyData) return {};
  const SerialStartData start = row.serialStartData(block);
  // Without a check-character place inside the value there is nothing to compare.
  if (start.checkDigitAt == std::string::npos || start.checkDigitAt >= start.value.size()) return {};
  // The first copy is the start value with the check characters computed for it, in their places.
  const std::optional<std::string> first = row.serialCopyData(block, SequenceStartValue(start));
  // A first copy of another length cannot be compared place by place, so no correction is
  // reported.
  if (!first || first->size() != start.value.size()) return {};
  const std::string typed = start.value.substr(start.checkDigitAt, start.checkDigitBytes);
  const std::string right = first->substr(start.checkDigitAt, start.checkDigitBytes);
  // With typed "5" and computed "0", the correction text is returned; when they match, "" is
  // returned.
  return typed == right ? std::string() : CheckCorrectionText(typed, right);
}

SerialSequenceStart SerialSequenceOfBarcode(BarcodeKind kind, const ParamsHeader& block) {
  const std::optional<BarcodeType> type = TypeOfKind(kind);
  if (!type) return {};
  return SerialSequenceStartOf(SymbologyOf(*type), block);
}
