// The 95-module symbol shared by JAN-13 and UPC-A: box, bearer bars, guards, two halves of six
// characters and the add-on, then text records and the finishing steps.
#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

#include "barcode/drawing.h"
#include "symbologies/eanupc/ean_upc_encoding.h"
#include "symbologies/eanupc/ean_upc_geometry_kit.h"

struct Ean95Layout {
  std::string_view leftDigits;   // six digits of the left half
  unsigned leftSetA = 0x3F;      // bit 5 = first left character; 1 = set A, 0 = set B
  std::string_view rightDigits;  // six digits of the right half (set C)
  // The first left and the last right character run down to the guard bars' bottom (UPC-A).
  bool longOuterCharacters = false;
};

// What sets JAN-13 and UPC-A apart.
struct Ean95Engine {
  std::size_t symbolDigits;
  // How the symbol's digits fill the two halves.
  Ean95Layout (*layout)(std::string_view symbolDigits);
  // The records of the standard text placement (the other placements are the family's).
  void (*planStandardText)(const EanUpcParams& p, const EanUpcEncoding& e, const EanFrame& fr,
                           std::vector<EanTextRecord>& out);
};

// Paths and text records the engine makes for this data; zero for an invalid encoding.
EanDrawingCounts Ean95DrawingCounts(const Ean95Engine& engine, const EanUpcParams& p, const EanUpcEncoding& e);

// Draws the symbol into `d` (see BuildJan13Geometry). kBadParameterErr with nothing drawn for an
// encoding that is invalid or not the engine's, or a path list too small.
AIErr BuildEan95Geometry(const Ean95Engine& engine, const EanUpcParams& p, const EanUpcEncoding& e,
                         const EanGeometryContext& ctx, BarcodeDrawing& d, AIRealMatrix& placement);

// A digit under a character is centred 3 modules from the character's edge nearer the centre.
inline constexpr double kEan95DigitCentreInsetMm = 3 * kEanModuleMm;  // 0.99

// Offsets in millimetres from the left guard's left edge: a left character's right edge and a right
// character's left edge (k = 1..6).
constexpr double Ean95LeftCharacterRightEdgeMm(int k) { return 3 * kEanModuleMm + kEanCharacterMm * k; }
constexpr double Ean95RightCharacterLeftEdgeMm(int k) { return 50 * kEanModuleMm + kEanCharacterMm * (k - 1); }
