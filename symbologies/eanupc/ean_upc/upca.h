// UPC-A with an optional 2- or 5-digit add-on: data check and geometry. Its width is
// MeasureJan13Size (95 modules, as JAN-13).
#pragma once
#include <optional>
#include <string_view>

#include "symbologies/eanupc/ean_upc/jan13.h"

// The data check: 11 digits get the check digit appended, 12 must hold their own; the add-on holds
// 0, 2 or 5 digits. See EncodeEanUpc for what is refused. 11 digits that read as two items
// (UpcaTwoReadings) are noted, or refused in a data merge's record field (ReadEanUpcTwoWays).
EanUpcEncoding EncodeUpca(std::string_view data, std::string_view addOn);

// Typed data of 11 digits whose last is the check digit of the first 10: a UPC-A without its check
// digit, or a UPC-A with its own whose leading 0 was dropped. Nothing for other data.
std::optional<TwoReadings> UpcaTwoReadings(std::string_view data);

// Entries a drawing needs for this data, exactly as BuildUpcaGeometry makes them.
EanDrawingCounts UpcaDrawingCounts(const EanUpcParams& p, const EanUpcEncoding& e);

// As BuildJan13Geometry, with every left character in set A, the number-system digit and the check
// digit drawn small beside the symbol and the outer characters' bars as long as the guard bars.
AIErr BuildUpcaGeometry(const EanUpcParams& p, const EanUpcEncoding& e, const EanGeometryContext& ctx,
                        BarcodeDrawing& d, AIRealMatrix& placement);
