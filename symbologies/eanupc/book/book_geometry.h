// The drawing of the Japanese book code: two EAN-13 symbols stacked (the ISBN row above, the
// classification-and-price row below), the JAN digits under each row, the ISBN text line and the
// price text. Computed at the nominal module in points, top-left corner of the background at the
// origin, y upwards; scale and origin anchor are applied at the end by one matrix.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "barcode/drawing.h"
#include "barcode/symbol_frame.h"
#include "platform/host_types.h"
#include "symbologies/eanupc/book/book_params.h"

// Entries a drawing of the block needs.
struct BookDrawingCounts {
  std::int32_t pathCount = 0;
  std::int32_t textCount = 0;
};
// 61 paths with both symbols, 31 with the upper one, 1 with none (0 when the lower symbol is on
// without the upper: nothing is drawn); the digit texts of each drawn row, the ISBN line and the
// price text.
BookDrawingCounts BookDrawingCountsOf(const BookParams& p);

// What the geometry needs from outside the block: the preferences and regeneration state, and the
// host fonts found for the three text styles.
struct BookGeometryContext {
  SymbolGeometryContext symbol;  // its fontIndex is the JAN digits' font
  std::optional<std::int16_t> isbnFontIndex;
  std::optional<std::int16_t> priceFontIndex;
};

// The price text as composed from its parts (tax-excluded or tax-included form), with the control
// escapes "<TAB>", "<LF>", "<VT>", "<FF>" and "<CR>" replaced; empty when the parts reach 256 bytes.
std::string ComposeBookPriceText(const BookParams& p);

// Fills `d` (allocated for BookDrawingCountsOf) from the block, the 26 encoded digits (upper row,
// then lower row) and the ISBN line. `placement` may move (origin anchor of a new symbol).
// kBadParameterErr, nothing drawn, when the digits do not hold both rows or the drawing is too small.
AIErr BuildBookGeometry(const BookParams& p, std::string_view digits, std::string_view isbnLine,
                        const BookGeometryContext& ctx, BarcodeDrawing& d, AIRealMatrix& placement);
