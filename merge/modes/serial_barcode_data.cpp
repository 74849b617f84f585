#include "merge/modes/serial_barcode_data.h"

#include "barcode/symbology_table.h"
#include "merge/fill/serial_copy.h"

SerialBarcodeData SerialDataOfBarcode(BarcodeKind kind, const ParamsHeader& block) {
  const std::optional<BarcodeType> type = TypeOfKind(kind);
  if (!type) return {};
  const auto read = SymbologyOf(*type).serialStartData;
  return read ? read(block) : SerialBarcodeData{};
}

SerialSequenceStart SerialSequenceOfBarcode(BarcodeKind kind, const ParamsHeader& block) {
  const std::optional<BarcodeType> type = TypeOfKind(kind);
  if (!type) return {};
  return SerialSequenceStartOf(SymbologyOf(*type), block);
}
