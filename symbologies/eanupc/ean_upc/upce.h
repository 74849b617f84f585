// UPC-E (number system 0) with an optional 2- or 5-digit add-on: data check with the expansion to
// the UPC-A number, size and geometry.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "barcode/drawing.h"
#include "platform/host_types.h"
#include "symbologies/eanupc/ean_upc/ean_upc_encoding.h"
#include "symbologies/eanupc/ean_upc/ean_upc_geometry_kit.h"
#include "symbologies/eanupc/ean_upc/ean_upc_params.h"

// The UPC-E symbol: 51 modules (16.83 mm).
inline constexpr double kUpceSymbolMm = 51 * kEanModuleMm;

// Parity of the six characters of a UPC-E of number system 0 by its check digit (the UPC-E parity
// patterns of ISO/IEC 15420:2009). Bit 5 is the first character, bit 0 the sixth; 1 = set A (odd), 0 = set B.
// The bytes equal those of EanAddOn5Parity; they are a different fact and so a table of their own.
inline constexpr std::array<std::uint8_t, 10> UpceParity{
    0x07,  // 0 BBBAAA
    0x0B,  // 1 BBABAA
    0x0D,  // 2 BBAABA
    0x0E,  // 3 BBAAAB
    0x13,  // 4 BABBAA
    0x19,  // 5 BAABBA
    0x1C,  // 6 BAAABB
    0x15,  // 7 BABABA
    0x16,  // 8 BABAAB
    0x1A,  // 9 BAABAB
};
static_assert(std::size(UpceParity) == 10);

// The ten digits that follow the number system 0 in the UPC-A number of six UPC-E digits d1..d6,
// by d6: 0-2 "d1 d2 d6 0000 d3 d4 d5", 3 "d1 d2 d3 00000 d4 d5", 4 "d1 d2 d3 d4 00000 d5",
// 5-9 "d1 d2 d3 d4 d5 0000 d6". Takes exactly six ASCII digits; anything else gives "".
std::string ExpandUpce(std::string_view sixDigits);

// The check digit of six UPC-E digits: the UPC-A check digit of their expansion.
char UpceCheckDigit(std::string_view sixDigits);

// The data check: 6 digits get the check digit appended; 7 are 6 digits and their check digit,
// refused with the reading named when the check digit is not theirs or the first digit is 1 (a
// number system 1 symbol typed without its check digit), and read two ways when the first digit is
// 0 (UpceTwoReadings: noted, or refused in a data merge's record field); 8 are the printed digits (the number system 0, 6 digits, the check digit), the text
// line without the number system. The add-on holds 0, 2 or 5 digits. The encoded digits are "0",
// the six digits, the check digit and the add-on digits. See EncodeEanUpc for what is refused.
EanUpcEncoding EncodeUpce(std::string_view data, std::string_view addOn);

// Typed data of 7 digits beginning with 0 whose last is the check digit of the first 6: six digits
// and their check digit, or the number system 0 and six digits without it. Nothing for other data.
std::optional<TwoReadings> UpceTwoReadings(std::string_view data);

// Symbol width in millimetres, unscaled: 51 modules, then as MeasureJan8Size.
double MeasureUpceSize(const EanUpcParams& p);

// Entries a drawing needs for this data, exactly as BuildUpceGeometry makes them.
EanDrawingCounts UpceDrawingCounts(const EanUpcParams& p, const EanUpcEncoding& e);

// As BuildJan13Geometry for the six characters of UPC-E (sets by UpceParity of the check digit)
// between the left guard and the end guard 010101; the number system and the check digit are drawn
// small beside the symbol, and the other placements show "0" before the text line.
AIErr BuildUpceGeometry(const EanUpcParams& p, const EanUpcEncoding& e, const EanGeometryContext& ctx,
                        BarcodeDrawing& d, AIRealMatrix& placement);
