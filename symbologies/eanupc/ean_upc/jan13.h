// JAN-13 (EAN-13) with an optional 2- or 5-digit add-on: data check, size and geometry.
#pragma once
#include <cstdint>
#include <string_view>

#include "barcode/drawing.h"
#include "platform/host_types.h"
#include "symbologies/eanupc/ean_upc/ean_upc_encoding.h"
#include "symbologies/eanupc/ean_upc/ean_upc_geometry_kit.h"
#include "symbologies/eanupc/ean_upc/ean_upc_params.h"

// The data check: 12 digits get the check digit appended, 13 must hold their own; the add-on holds
// 0, 2 or 5 digits. See EncodeEanUpc for what is refused. 12 digits that read as two items
// (Jan13TwoReadings) are noted, or refused in a data merge's record field (ReadEanUpcTwoWays).
EanUpcEncoding EncodeJan13(std::string_view data, std::string_view addOn);

// Typed data of 12 digits beginning with 0 whose last is the UPC-A check digit of the first 11: a
// JAN-13 without its check digit, or a UPC-A with its own (as a JAN-13, a 0 before it). Nothing for
// other data.
std::optional<TwoReadings> Jan13TwoReadings(std::string_view data);

// The add-on kind that an encoding implies: None, TwoDigits or FiveDigits; Unknown when invalid.
EanAddOnKind EanAddOnKindOf(const EanUpcEncoding& e);

// Symbol width in millimetres, unscaled: 95 modules, the margins unless the size basis is bars only,
// the add-on with its gap by `addOnKind`, and the frame on both sides when the size basis is the
// whole symbol and the frame has a width. Also the width of UPC-A.
double MeasureJan13Size(const EanUpcParams& p);
// The same for a main symbol of symbolMm millimetres (JAN-8, UPC-E).
double MeasureEanUpcSize(const EanUpcParams& p, double symbolMm);

// Entries a drawing needs for this data, exactly as BuildJan13Geometry makes them.
EanDrawingCounts Jan13DrawingCounts(const EanUpcParams& p, const EanUpcEncoding& e);

// Fills `d` (its paths and, when text is on, its text array allocated for at least
// Jan13DrawingCounts entries) with the box, bearer bars, bars and text records, placed through the
// scale, the origin anchor and then `placement`, which may move. Lowers pathCount and textCount to
// what was made. kBadParameterErr, with nothing drawn, for an invalid encoding or a path list too
// small; text records beyond the text array are dropped.
AIErr BuildJan13Geometry(const EanUpcParams& p, const EanUpcEncoding& e, const EanGeometryContext& ctx,
                         BarcodeDrawing& d, AIRealMatrix& placement);
