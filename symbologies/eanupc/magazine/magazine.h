// Japanese magazine code: a JAN-13 symbol of twelve or thirteen digits with an add-on of none, two
// or five digits, every character a digit; all bars one height, no digits under the bars, the
// digits as one block beside the symbol and an optional magazine label.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "barcode/drawing.h"
#include "platform/host_types.h"
#include "symbologies/eanupc/ean_upc/ean_upc_encoding.h"
#include "symbologies/eanupc/ean_upc/ean_upc_geometry_kit.h"
#include "symbologies/eanupc/magazine/magazine_params.h"

// Data check: digits only (no separator is skipped), 12 digits get the check digit appended, 13 have
// the last one replaced by the computed one; the add-on is empty or 2 or 5 digits.
EanUpcEncoding EncodeMagz(std::string_view data, std::string_view addOn);

// Symbol width in millimetres, unscaled: 31.35, the margins unless the size basis is bars only, and
// the add-on with its gap by `addOnKind`.
double MeasureMagzSize(const MagzParams& p);

// Paths the drawing takes for an add-on kind: 31, 38 or 47; 0 for a kind outside 1..3.
std::int32_t MagzPathCount(std::int16_t addOnKind);

// The label text: prefix, the magazine code (data positions 5-9), the code separator, the issue
// (positions 10-11; without a leading 0 when a suffix is set) and, with a suffix, the suffix
// separator and the suffix.
std::string MagzLabelText(const MagzParams& p);
// The digits record's text: the text line, a carriage return (two lines) or a blank, the add-on.
std::string MagzDigitsText(const MagzParams& p, const EanUpcEncoding& e);

// The fonts found for the two text styles (each the style's own index when unset).
struct MagzFonts {
  std::optional<std::int16_t> jan;
  std::optional<std::int16_t> label;
};

// Fills `d` (paths allocated for MagzPathCount(p.addOnKind) entries, text array for at least the
// records drawn) with the box, the bars of the symbol and of the add-on kind's add-on, the digits
// record and, with the label on, the label record; then scale, origin anchor and placement. The
// add-on digits drawn are those of the encoding. kBadParameterErr, with nothing drawn, for an
// invalid encoding or a path list too small.
AIErr BuildMagzGeometry(const MagzParams& p, const EanUpcEncoding& e, const EanGeometryContext& ctx,
                        const MagzFonts& fonts, BarcodeDrawing& d, AIRealMatrix& placement);
