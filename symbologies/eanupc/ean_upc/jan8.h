// JAN-8 (EAN-8) with an optional 2- or 5-digit add-on: data check, size and geometry.
#pragma once
#include <string_view>

#include "barcode/drawing.h"
#include "platform/host_types.h"
#include "symbologies/eanupc/ean_upc/ean_upc_encoding.h"
#include "symbologies/eanupc/ean_upc/ean_upc_geometry_kit.h"
#include "symbologies/eanupc/ean_upc/ean_upc_params.h"

// The JAN-8 symbol: 67 modules (22.11 mm).
inline constexpr double kJan8SymbolMm = 67 * kEanModuleMm;

// The data check: 7 digits get the check digit appended, 8 have the last one corrected; the add-on
// holds 0, 2 or 5 digits. See EncodeEanUpc for what is refused.
EanUpcEncoding EncodeJan8(std::string_view data, std::string_view addOn);

// Symbol width in millimetres, unscaled: 67 modules, the margins unless the size basis is bars only,
// the add-on with its gap by `addOnKind`, and the frame on both sides when the size basis is the
// whole symbol and the frame has a width.
double MeasureJan8Size(const EanUpcParams& p);

// Entries a drawing needs for this data, exactly as BuildJan8Geometry makes them.
EanDrawingCounts Jan8DrawingCounts(const EanUpcParams& p, const EanUpcEncoding& e);

// As BuildJan13Geometry, with four characters per half, all left characters in set A and, in the
// standard placement, the quiet-zone marks "<" and ">" beside the symbol.
AIErr BuildJan8Geometry(const EanUpcParams& p, const EanUpcEncoding& e, const EanGeometryContext& ctx,
                        BarcodeDrawing& d, AIRealMatrix& placement);
