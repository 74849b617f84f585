// The bars the geometry draws, read back at module resolution, against the standard's patterns.
// Oracle: ISO/IEC 15420:2009 Table 1 (sets A "L", B "G", C "R"), Table 2 (first-digit parity) and
// Annex B (add-on parity), written out per character below; and zint's module dump of the same data.
#include <gtest/gtest.h>
#include <zint.h>

#include <string>

#include "tests/eanupc/ean_upc/ean_upc_test_support.h"

namespace {

using eanupc_test::Build;
using eanupc_test::Engine;
using eanupc_test::ModulesOf;
using eanupc_test::Params;

// The add-on gap zint is asked for, so that whole rows compare.
constexpr double kAddOnGapMm = 9 * kEanModuleMm;

const std::string kGap(9, '0');

const std::string k4901234567894 =
    "101"
    "0001011" "0100111" "0011001" "0010011" "0100001" "0011101"  // L9 G0 L1 L2 G3 G4 (first digit 4: LGLLGG)
    "01010"
    "1001110" "1010000" "1000100" "1001000" "1110100" "1011100"  // R5 R6 R7 R8 R9 R4
    "101";

const std::string k4912345678904 =
    "101"
    "0001011" "0110011" "0010011" "0111101" "0011101" "0111001"  // L9 G1 L2 L3 G4 G5 (first digit 4: LGLLGG)
    "01010"
    "1010000" "1000100" "1001000" "1110100" "1110010" "1011100"  // R6 R7 R8 R9 R0 R4
    "101";

const std::string k012345678905 =
    "101"
    "0001101" "0011001" "0010011" "0111101" "0100011" "0110001"  // L0 L1 L2 L3 L4 L5
    "01010"
    "1010000" "1000100" "1001000" "1110100" "1110010" "1001110"  // R6 R7 R8 R9 R0 R5
    "101";

const std::string k49123494 =
    "101"
    "0100011" "0001011" "0011001" "0010011"  // L4 L9 L1 L2
    "01010"
    "1000010" "1011100" "1110100" "1011100"  // R3 R4 R9 R4
    "101";

// UPC-E 0 078349 1: check digit 1 gives the parity BBABAA.
const std::string k00783491 =
    "101"
    "0100111" "0010001" "0110111" "0100001" "0100011" "0001011"  // G0 G7 L8 G3 L4 L9
    "010101";

const std::string kAddOn12 =
    "1011"
    "0011001" "01" "0010011";  // L1 L2 (12 mod 4 = 0: LL)

const std::string kAddOn12345 =
    "1011"
    "0110011" "01" "0010011" "01" "0100001" "01" "0100011" "01" "0110001";  // G1 L2 G3 L4 L5
                                                                             // (3*9 + 9*6 = 81 -> 1: GLGLL)

struct ModuleCase {
  int line;
  Engine engine;
  std::string data;
  std::string addOn;
  std::string modules;
};

const ModuleCase kModuleCases[] = {
    {__LINE__, Engine::Jan13, "4901234567894", "", k4901234567894},
    {__LINE__, Engine::Jan13, "4912345678904", "", k4912345678904},
    {__LINE__, Engine::Jan13, "4912345678904", "12", k4912345678904 + kGap + kAddOn12},
    {__LINE__, Engine::Jan13, "4912345678904", "12345", k4912345678904 + kGap + kAddOn12345},
    {__LINE__, Engine::Upca, "012345678905", "", k012345678905},
    // First digit 0 puts all six left characters in set A: the UPC-A symbol of the other 12 digits.
    {__LINE__, Engine::Jan13, "0012345678905", "", k012345678905},
    {__LINE__, Engine::Upca, "01234567890", "12345", k012345678905 + kGap + kAddOn12345},
    {__LINE__, Engine::Jan8, "4912349", "", k49123494},
    {__LINE__, Engine::Jan8, "4912349", "12", k49123494 + kGap + kAddOn12},
    {__LINE__, Engine::Upce, "078349", "", k00783491},
    {__LINE__, Engine::Upce, "0783491", "12345", k00783491 + kGap + kAddOn12345},
};

std::string Drawn(const ModuleCase& c) {
  EanUpcParams p = Params(c.engine, c.data, c.addOn);
  p.addOnGap = kAddOnGapMm;
  const auto built = Build(c.engine, p);
  EXPECT_EQ(built.err, kNoErr);
  return ModulesOf(*built.drawing, MmToPoints(p.leftMargin));
}

TEST(EanUpcModules, BarsMatchTheStandardPatterns) {
  for (const ModuleCase& c : kModuleCases) {
    SCOPED_TRACE(testing::Message() << "row at line " << c.line << ": " << c.data << " + \"" << c.addOn << '"');
    EXPECT_EQ(Drawn(c), c.modules);
  }
}

// zint's module row for the same data ("DATA+ADDON"), gap between symbol and add-on included.
std::string ZintModules(int symbology, const std::string& data) {
  zint_symbol* symbol = ZBarcode_Create();
  symbol->symbology = symbology;
  symbol->option_2 = 9;  // add-on gap in modules (zint's default differs between EAN-13 and UPC-A)
  std::string modules;
  if (ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size())) < 5) {
    const int row = symbol->rows - 1;
    for (int x = 0; x < symbol->width; ++x) modules += ((symbol->encoded_data[row][x >> 3] >> (x & 7)) & 1) ? '1' : '0';
  }
  ZBarcode_Delete(symbol);
  return modules;
}

TEST(EanUpcModules, BarsMatchZint) {
  for (const ModuleCase& c : kModuleCases) {
    SCOPED_TRACE(testing::Message() << "row at line " << c.line);
    // zint takes seven UPC-E digits as number system and six digits: give it all eight.
    const std::string data = c.engine == Engine::Upce ? std::string(eanupc_test::Encode(c.engine, c.data, "").symbol()) : c.data;
    const std::string input = c.addOn.empty() ? data : data + "+" + c.addOn;
    const int symbology = c.engine == Engine::Upca ? BARCODE_UPCA : c.engine == Engine::Upce ? BARCODE_UPCE : BARCODE_EANX;
    const std::string zint = ZintModules(symbology, input);
    ASSERT_FALSE(zint.empty()) << "zint refused " << input;
    EXPECT_EQ(Drawn(c), zint);
  }
}

}  // namespace
