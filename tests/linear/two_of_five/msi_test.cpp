// MSI Plessey: the check table of the four kinds and the options, the width, the element classes
// against zint's module rows (BARCODE_MSI_PLESSEY, option_2 1 to 4 for kinds 0 to 3, none for no
// check digit) and the standard text layout.
#include <gtest/gtest.h>

#include <cstdio>

#include "symbologies/linear/two_of_five/msi.h"
#include "symbologies/linear/two_of_five/msi_art.h"
#include "tests/linear/two_of_five/tof_family_test_support.h"

namespace {

using namespace tof_family_test;

struct MsiCheckCase {
  const char* data;
  std::int16_t option;
  std::int16_t kind;
  bool valid;
  const char* text;
  const char* check;
};

TEST(MsiPlssyEncoder, CheckTable) {
  const MsiCheckCase cases[] = {
      {"12345678", 2, 0, true, "123456782", "2"},
      {"12345678", 2, 1, true, "1234567822", "22"},
      {"12345678", 2, 2, true, "123456785", "5"},
      {"12345678", 2, 3, true, "1234567855", "55"},
      {"12345678", 0, 1, true, "12345678", ""},
      {"1234567822", 1, 1, true, "1234567822", "22"},
      {"1234567899", 1, 1, true, "1234567822", "22"},
      {"12345-67899", 1, 1, true, "12345-67822", "22"},
      {"12", 1, 1, false, "", "??"},
      {"12", 1, 3, false, "", "??"},
      {"12", 1, 0, true, "18", "8"},
      {"23", 2, 2, false, "", "?"},   // 3 x 2 + 2 x 3 = 12, remainder 1
      {"123", 2, 4, false, "", "?"},
      {"7", 1, 0, false, "", "?"},
      {"\xEF\xBC\x91", 2, 0, false, "", "?"},  // a full-width digit is no digit
      {"2O26", 2, 1, false, "", "??"},         // a letter O typed for a zero refuses the data
  };
  for (const MsiCheckCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.data << " option " << c.option << " kind " << c.kind);
    const TwoOf5Encoding e = EncodeMsiPlssy(c.data, c.option, c.kind);
    EXPECT_EQ(e.valid, c.valid);
    EXPECT_EQ(e.text, c.text);
    EXPECT_EQ(e.check, c.check);
  }
}

TEST(MsiPlssyEncoder, TheCheckTextHoldsBothCheckDigits) {
  TofParams p = Params("12345678", 2, 3);
  char check[16] = "?";
  EXPECT_EQ(CheckMsiPlssyData(p, check), 1);
  EXPECT_STREQ(check, "55");
  p.data[0] = 2;  // "12"
  p.checkOption = 1;
  EXPECT_EQ(CheckMsiPlssyData(p, check), 0);
  EXPECT_STREQ(check, "??");
}

TEST(MsiPlssyMeasure, EightDigitsAtTheDefaults) {
  const TofParams p = Params("12345678");
  EXPECT_NEAR(MeasureMsiPlssySize(p, "12345678"), 35.56, 1e-9);
  EXPECT_EQ(MsiPlssyPathCount(p, "12345678"), 1 + 3 + 32);
}

TEST(MsiPlssyLayout, DigitNineIsItsBcdBits) {
  const TofFamilyRun run = LayoutMsiPlssy("9", 1, 2);
  // start W n; 1001: W n, N w, N w, W n; stop N w N
  EXPECT_EQ(Classes(ModuleRow(run.bars, run.runWidth)), "Wn" "WnNwNwWn" "NwN");
}

TEST(MsiPlssyZint, ElementClassesEqualZintsModuleRows) {
  const unsigned seed = 24017;
  std::printf("MSI Plessey zint comparison seed %u\n", seed);
  for (const std::string& data : DigitStrings(seed, 30, 40)) {
    for (std::int16_t kind = -1; kind < 4; ++kind) {
      SCOPED_TRACE(testing::Message() << data << " kind " << kind);
      const TwoOf5Encoding e = EncodeMsiPlssy(data, kind < 0 ? 0 : 2, kind < 0 ? 0 : kind);
      const std::string zint = ZintRow(BARCODE_MSI_PLESSEY, data, kind + 1);
      if (!e.valid) {  // a modulus 11 remainder of 1: zint writes "10" where this encoder refuses
        EXPECT_TRUE(kind == 2 || kind == 3);
        continue;
      }
      const TofFamilyRun run = LayoutMsiPlssy(e.digits, 1, 2);
      EXPECT_EQ(Classes(ModuleRow(run.bars, run.runWidth)), Classes(zint));
    }
  }
}

TEST(MsiPlssyGeometry, CharactersStandCentredUnderTheirElements) {
  const TofParams p = Params("1234567", 2, 1);
  const TwoOf5Encoding e = EncodeMsiPlssy(p.dataText(), p.checkOption, p.checkKind);
  ASSERT_EQ(e.digits.size(), 9u);
  auto d = Drawing(MsiPlssyPathCount(p, e.digits), 9);
  AIRealMatrix at{};
  ASSERT_EQ(BuildMsiPlssyGeometry(p, e.text, e.digits, {}, *d, at), kNoErr);
  ASSERT_EQ(d->textCount, 9);
  for (int k = 0; k < 9; ++k) {
    // From the digit's first bar to the next character's first bar (its trailing space included).
    const double left = LeftEdge(d->paths[2 + 4 * k]);
    const double right = LeftEdge(d->paths[2 + 4 * k + 4]);
    EXPECT_NEAR(d->textInfo[k].x, (left + right) / 2, 1e-9) << k;
    EXPECT_EQ(TextInfoText(d->textInfo[k]), e.text.substr(static_cast<std::size_t>(k), 1));
  }
}

}  // namespace
