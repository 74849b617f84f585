// The main symbols of the EAN/UPC family on one layout: left guard, left characters (sets A and B),
// then either a centre guard, right characters (set C) and the normal guard (JAN-13 and UPC-A with
// six characters per half, JAN-8 with four), or UPC-E's end guard 010101 without a right half.
// Then the add-on, the text records and the finishing steps of the kit.
#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

#include "barcode/drawing.h"
#include "symbologies/eanupc/ean_upc/ean_upc_encoding.h"
#include "symbologies/eanupc/ean_upc/ean_upc_geometry_kit.h"

struct EanSymbolLayout {
  std::string_view leftDigits;   // digits of the left characters, in order
  unsigned leftSetA = 0x3F;      // bit (n - k) for the k-th of n left characters; 1 = set A, 0 = set B
  std::string_view rightDigits;  // digits of the right half (set C); empty: UPC-E's end guard follows
  // The first left and the last right character run down to the guard bars' bottom (UPC-A).
  bool longOuterCharacters = false;
};

// What sets the engines apart.
struct EanSymbolEngine {
  std::size_t symbolDigits;     // encoded digits of the symbol without add-on
  std::size_t leftCharacters;   // 6 (JAN-13, UPC-A, UPC-E) or 4 (JAN-8)
  std::size_t rightCharacters;  // as many as the left, or 0 (UPC-E)
  // How the symbol's digits fill the characters.
  EanSymbolLayout (*layout)(std::string_view symbolDigits);
  // The records of the standard text placement.
  void (*planStandardText)(const EanUpcParams& p, const EanUpcEncoding& e, const EanFrame& fr,
                           std::vector<EanTextRecord>& out);
  // The text line the placements 1 to 4 show (the encoding's own when null).
  std::string (*plainTextLine)(const EanUpcEncoding& e) = nullptr;
};

// Width of the engine's main symbol in modules: guards 3 + 5 + 3 with a right half, 3 + 6 without.
constexpr std::size_t EanSymbolModules(const EanSymbolEngine& engine) {
  const std::size_t characters = 7 * (engine.leftCharacters + engine.rightCharacters);
  return engine.rightCharacters ? 3 + characters + 5 + 3 : 3 + characters + 6;
}
constexpr double EanSymbolWidthMm(const EanSymbolEngine& engine) {
  return static_cast<double>(EanSymbolModules(engine)) * kEanModuleMm;
}

// Paths and text records the engine makes for this data; zero for an invalid encoding.
EanDrawingCounts EanSymbolDrawingCounts(const EanSymbolEngine& engine, const EanUpcParams& p, const EanUpcEncoding& e);

// Draws the symbol into `d` (see BuildJan13Geometry). kBadParameterErr with nothing drawn for an
// encoding that is invalid or not the engine's, or a path list too small.
AIErr BuildEanSymbolGeometry(const EanSymbolEngine& engine, const EanUpcParams& p, const EanUpcEncoding& e,
                             const EanGeometryContext& ctx, BarcodeDrawing& d, AIRealMatrix& placement);

// A digit under a character is centred 3 modules from the character's edge nearer the centre.
inline constexpr double kEanDigitCentreInsetMm = 3 * kEanModuleMm;  // 0.99

// One centred record per symbol character at the main baseline, at the style's size: the digits of
// the left characters 3 modules left of each right edge, then those of the right characters (n per
// half) 3 modules right of each left edge. The first record opens the text's sub-group when it is
// the first record of all.
void PlanEanCharacterDigits(const EanUpcParams& p, const EanFrame& fr, std::string_view leftDigits,
                            std::string_view rightDigits, std::vector<EanTextRecord>& out);

// The ">" quiet-zone mark: 7 modules right of the symbol at the main baseline without add-on, else
// right of the add-on (PlanEanAddOnMark).
void PlanEanEndMark(const EanUpcParams& p, const EanFrame& fr, bool hasAddOn, std::vector<EanTextRecord>& out);

// Offsets in millimetres from the left guard's left edge: the right edge of left character k and
// the left edge of right character k (k = 1..n, n characters per half).
constexpr double EanLeftCharacterRightEdgeMm(int k) { return 3 * kEanModuleMm + kEanCharacterMm * k; }
constexpr double EanRightCharacterLeftEdgeMm(int n, int k) {
  return (3 + 7 * n + 5) * kEanModuleMm + kEanCharacterMm * (k - 1);
}
