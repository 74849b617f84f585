// Code, Matrix and NEC 2 of 5: the shared encoder's check table, the widths, the element classes
// against zint's module rows (Industrial 2 of 5 BARCODE_C25IND, Matrix 2 of 5 BARCODE_C25STANDARD)
// and, for NEC 2 of 5 which no peer encodes, against its digit table; the standard text layout.
#include <gtest/gtest.h>

#include <cstdio>

#include "symbologies/linear/two_of_five/code2of5.h"
#include "symbologies/linear/two_of_five/matrix2of5.h"
#include "tests/linear/two_of_five/tof_family_test_support.h"

namespace {

using namespace tof_family_test;

struct CheckCase {
  const char* data;
  std::int16_t option;
  std::int16_t kind;
  bool valid;
  const char* text;
  const char* digits;
  const char* check;
};

TEST(CodeTofEncoder, CheckTable) {
  const CheckCase cases[] = {
      {"12345678", 2, 2, true, "123456784", "123456784", "4"},
      {"12345678", 0, 2, true, "12345678", "12345678", ""},  // no leading "0" for an even count
      {"123456784", 1, 2, true, "123456784", "123456784", "4"},
      {"123456781", 1, 2, true, "123456784", "123456784", "4"},
      {"7", 2, 2, true, "79", "79", "9"},
      {"7", 0, 2, true, "7", "7", ""},
      {"7", 1, 2, false, "", "", "?"},
      {"1234-5678", 0, 2, true, "1234-5678", "12345678", ""},
      {"0123456", 2, 4, false, "", "", "?"},  // modulus 11 remainder 1
      {"123", 2, 10, false, "", "", "?"},     // no such kind
      {"\xEF\xBC\x91\xEF\xBC\x92", 0, 2, false, "", "", ""},  // full-width digits only
      {"1\xEF\xBC\x92" "3", 2, 2, false, "", "", "?"},  // a full-width digit among digits
      {"98l6", 2, 2, false, "", "", "?"},                   // a lower-case l typed for a one
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.data);
    const TwoOf5Encoding e = EncodeCodeTof(c.data, c.option, c.kind);
    EXPECT_EQ(e.valid, c.valid);
    EXPECT_EQ(e.text, c.text);
    EXPECT_EQ(e.digits, c.digits);
    EXPECT_EQ(e.check, c.check);
  }
}

TEST(CodeTofEncoder, DataOverTheFieldLimitAreRefused) {
  EXPECT_TRUE(EncodeCodeTof(std::string(251, '5'), 2, 2).valid);
  EXPECT_FALSE(EncodeCodeTof(std::string(252, '5'), 2, 2).valid);
}

TEST(CodeTofMeasure, EightDigitsAtTheDefaults) {
  const TofParams p = Params("12345678");
  EXPECT_NEAR(MeasureCodeTofSize(p, "12345678"), 35.814, 1e-9);
  EXPECT_NEAR(MeasureMtrxTofSize(p, "12345678"), 26.924, 1e-9);
  EXPECT_NEAR(MeasureNecTofSize(p, "12345678"), 26.67, 1e-9);
}

// Bars of one character and of the whole symbol: the path counts of each symbology.
TEST(CodeTofMeasure, PathCounts) {
  const TofParams p = Params("12345678");
  EXPECT_EQ(CodeTofPathCount(p, "12345678"), 1 + 46);
  EXPECT_EQ(MtrxTofPathCount(p, "12345678"), 1 + 30);
  EXPECT_EQ(NecTofPathCount(p, "12345678"), 1 + 28);
  EXPECT_EQ(LayoutCodeTof("12345678", 1, 3, 1).bars.size(), 46u);
  EXPECT_EQ(LayoutMtrxTof("12345678", 1, 3, 1).bars.size(), 30u);
  EXPECT_EQ(LayoutNecTof("12345678", 1, 3, 1).bars.size(), 28u);
}

TEST(CodeTofZint, ElementClassesEqualZintsModuleRows) {
  const unsigned seed = 24014;
  std::printf("Code and Matrix 2 of 5 zint comparison seed %u\n", seed);
  for (const std::string& digits : DigitStrings(seed, 40, 40)) {
    SCOPED_TRACE(digits);
    const TofFamilyRun code = LayoutCodeTof(digits, 1, 3, 1);
    EXPECT_EQ(Classes(ModuleRow(code.bars, code.runWidth)), Classes(ZintRow(BARCODE_C25IND, digits)));
    const TofFamilyRun matrix = LayoutMtrxTof(digits, 1, 3, 1);
    EXPECT_EQ(Classes(ModuleRow(matrix.bars, matrix.runWidth)), Classes(ZintRow(BARCODE_C25STANDARD, digits)));
  }
}

// NEC 2 of 5: the digit table as elements, and its worked digit 0 beside Matrix 2 of 5's.
TEST(NecTof, DigitsFollowTheirTable) {
  const char* const digitClasses[] = {"WwNnN", "NnNwW", "NnWnW", "NnWwN", "NwNnW",
                                      "NwNwN", "NwWnN", "WnNnW", "WnNwN", "WnWnN"};
  for (int digit = 0; digit < 10; ++digit) {
    const std::string d(1, static_cast<char>('0' + digit));
    const TofFamilyRun run = LayoutNecTof(d, 1, 3, 1);
    const std::string classes = Classes(ModuleRow(run.bars, run.runWidth));
    // start W n W, gap, the digit, gap, stop N w W
    EXPECT_EQ(classes, std::string("WnWn") + digitClasses[digit] + "nNwW") << digit;
  }
  const TofFamilyRun matrix = LayoutMtrxTof("0", 1, 3, 1);
  EXPECT_EQ(Classes(ModuleRow(matrix.bars, matrix.runWidth)), "WnNnNn" "NnWwN" "nWnNnN");
}

// Placement 0 with digit-only data: each character centred under its own bars (check digit
// included); a hyphen makes one centred line.
TEST(CodeTofGeometry, CharactersStandCentredUnderTheirBars) {
  struct Member {
    const char* name;
    AIErr (*build)(const TofParams&, std::string_view, std::string_view, const SymbolGeometryContext&,
                   BarcodeDrawing&, AIRealMatrix&);
    std::int32_t (*count)(const TofParams&, std::string_view);
    int startBars;
    int barsPerDigit;
  };
  const Member members[] = {{"Code", BuildCodeTofGeometry, CodeTofPathCount, 3, 5},
                            {"Matrix", BuildMtrxTofGeometry, MtrxTofPathCount, 3, 3},
                            {"NEC", BuildNecTofGeometry, NecTofPathCount, 2, 3}};
  for (const Member& m : members) {
    SCOPED_TRACE(m.name);
    TofParams p = Params("1234567", 2, 2);
    const TwoOf5Encoding e = EncodeCodeTof(p.dataText(), p.checkOption, p.checkKind);
    ASSERT_EQ(e.digits.size(), 8u);
    auto d = Drawing(m.count(p, e.digits), 8);
    AIRealMatrix at{};
    ASSERT_EQ(m.build(p, e.text, e.digits, {}, *d, at), kNoErr);
    ASSERT_EQ(d->textCount, 8);
    for (int k = 0; k < 8; ++k) {
      const BarPath& first = d->paths[1 + m.startBars + m.barsPerDigit * k];
      const BarPath& last = d->paths[1 + m.startBars + m.barsPerDigit * k + m.barsPerDigit - 1];
      EXPECT_NEAR(d->textInfo[k].x, (LeftEdge(first) + RightEdge(last)) / 2, 1e-9) << k;
      EXPECT_EQ(TextInfoText(d->textInfo[k]), e.text.substr(static_cast<std::size_t>(k), 1));
      EXPECT_EQ(d->textInfo[k].justification, kJustifyCentre);
      EXPECT_EQ(d->textInfo[k].groupLevel, k == 0 ? 1 : 2);
    }
    p = Params("1234-5678");
    const TwoOf5Encoding hyphen = EncodeCodeTof(p.dataText(), 0, 2);
    auto line = Drawing(m.count(p, hyphen.digits), 9);
    ASSERT_EQ(m.build(p, hyphen.text, hyphen.digits, {}, *line, at), kNoErr);
    ASSERT_EQ(line->textCount, 1);
    EXPECT_EQ(TextInfoText(line->textInfo[0]), "1234-5678");
    EXPECT_EQ(line->textInfo[0].justification, kJustifyCentre);
  }
}

}  // namespace
