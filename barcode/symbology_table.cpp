/*
 * Holds one static row of operations per panel type, indexed by the type's value; rows start
 * pending and are replaced whole by registration or ReplaceSymbologyRow.
 */
#include "barcode/symbology_table.h"

#include <array>

namespace {

// Every panel type starts pending: its family fills the row at start-up.
constexpr std::array<SymbologyOps, kBarcodeTypeCount> PendingRows() {
  std::array<SymbologyOps, kBarcodeTypeCount> rows{};
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i].type = static_cast<BarcodeType>(i);
  return rows;
}

std::array<SymbologyOps, kBarcodeTypeCount>& Rows() {
  // The function-local static is built on first use, so start-up registration finds the rows ready
  // whatever the order of static initialisation.
  static std::array<SymbologyOps, kBarcodeTypeCount> rows = PendingRows();
  return rows;
}

}  // namespace

const SymbologyOps& SymbologyOf(BarcodeType type) { return Rows()[static_cast<std::size_t>(type)]; }

void RegisterSymbologyRow(const SymbologyOps& row) { ReplaceSymbologyRow(row); }

SymbologyOps ReplaceSymbologyRow(const SymbologyOps& row) {
  SymbologyOps& slot = Rows()[static_cast<std::size_t>(row.type)];
  const SymbologyOps previous = slot;
  slot = row;
  return previous;
}
