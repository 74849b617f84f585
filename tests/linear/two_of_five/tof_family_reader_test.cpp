// Code, Matrix, NEC 2 of 5, MSI Plessey and Code 11 created through their panel types' rows into a
// document, rendered, and read module by module along the bars: the element classes equal zint's
// module rows (BARCODE_C25IND, BARCODE_C25STANDARD, BARCODE_MSI_PLESSEY, BARCODE_CODE11), and NEC 2
// of 5 (no peer encodes it) equals its own laid-out run. Refused data make the creation path
// answer -1 and draw nothing.
#include <gtest/gtest.h>

#include <string>

#include "barcode/generate.h"
#include "barcode/symbology_table.h"
#include "symbologies/linear/code11/code11.h"
#include "symbologies/linear/two_of_five/matrix2of5.h"
#include "symbologies/linear/two_of_five/msi.h"
#include "tests/barcode/art/art_builder_support.h"
#include "tests/linear/two_of_five/tof_family_test_support.h"
#include "tests/support/render_decode.h"

namespace {

using namespace tof_family_test;

class TofFamilyReaderTest : public art_builder_test::ArtBuilderTest {
 protected:
  // The classes of the drawn elements read along the middle of the bars of the new group, the
  // symbol placed with its top-left corner at (60, 700) without bearers.
  std::string ReadClasses(double narrowMm, double leftMarginMm, double topMarginMm, double barHeightMm,
                          double runModules) {
    const double module = MmToPoints(narrowMm);
    const AIRealPoint start{60 + MmToPoints(leftMarginMm), 700 - MmToPoints(topMarginMm + barHeightMm / 2)};
    return Classes(testing_support::ReadModules(doc(), NewGroup(), start, module, static_cast<int>(runModules + 0.5)));
  }
  // The type's row: its check, then its drawing at (60, 700).
  AIErr Draw(BarcodeType type, ParamsHeader* block) {
    const SymbologyOps& row = SymbologyOf(type);
    char check[kCheckTextBytes] = {};
    if (!row.check || row.check(block, check) != 1) return -1;
    return row.build(block, AIRealMatrix{1, 0, 0, 1, 60, 700}, 0);
  }
  AIErr Generate(BarcodeType type, ParamsHeader* block) {
    globals().currentParams = block;
    globals().encodedData[0] = 1;
    const AIErr err = GenerateBarcodeByType(type, nullptr, nullptr);
    globals().currentParams = nullptr;
    return err;
  }
};

TEST_F(TofFamilyReaderTest, TheDrawnElementsAreZintsOrTheirOwnRuns) {
  const std::string data = "8063941275";
  struct Member {
    BarcodeType type;
    int zint;  // 0: compared with the laid-out run
    double ratio;
    TofFamilyRun (*layout)(std::string_view, double, double, double);
  };
  const Member members[] = {
      {BarcodeType::kCode2of5, BARCODE_C25IND, 3, LayoutCodeTof},
      {BarcodeType::kMatrix2of5, BARCODE_C25STANDARD, 3, LayoutMtrxTof},
      {BarcodeType::kNec2of5, 0, 3, LayoutNecTof},
      {BarcodeType::kMsi, BARCODE_MSI_PLESSEY, 2,
       [](std::string_view d, double n, double w, double) { return LayoutMsiPlssy(d, n, w); }},
  };
  for (const Member& m : members) {
    SCOPED_TRACE(static_cast<int>(m.type));
    DeleteAll();
    globals().replacedGroup = nullptr;
    TofParams p = Params(data);
    ResolveTextFont(p.textStyle, 1.75);
    p.wideRatio = m.ratio;
    ASSERT_EQ(Draw(m.type, &p.header), kNoErr);
    const TofFamilyRun run = m.layout(data, 1, m.ratio, 1);
    const std::string expected = m.zint ? Classes(ZintRow(m.zint, data)) : Classes(ModuleRow(run.bars, run.runWidth));
    EXPECT_EQ(ReadClasses(p.narrowWidth, p.leftMargin, p.topMargin, p.barHeight, run.runWidth), expected);
  }
  // Code 11 with both wide ratios at 2 and its C and K.
  DeleteAll();
  globals().replacedGroup = nullptr;
  Code11Params c;
  ResolveTextFont(c.textStyle, 1.75);
  c.wideRatio1 = c.wideRatio2 = 2;
  ASSERT_EQ(Draw(BarcodeType::kCode11, &c.header), kNoErr);
  const Code11Run run = LayoutCode11("12345678-1", 1, 2, 2, 1);
  EXPECT_EQ(ReadClasses(c.narrowWidth, c.leftMargin, c.topMargin, c.barHeight, run.runWidth),
            Classes(ZintRow(BARCODE_CODE11, "12345678")));
}

TEST_F(TofFamilyReaderTest, RefusedDataDrawNothing) {
  for (BarcodeType type : {BarcodeType::kCode2of5, BarcodeType::kMatrix2of5, BarcodeType::kNec2of5, BarcodeType::kMsi}) {
    SCOPED_TRACE(static_cast<int>(type));
    TofParams p = Params("ABC", 2, 2);
    EXPECT_EQ(Generate(type, &p.header), -1);
    EXPECT_EQ(globals().encodedData[0], 0);
  }
  Code11Params c;
  c.data[0] = 3;
  std::memcpy(c.data + 1, "ABC", 3);
  EXPECT_EQ(Generate(BarcodeType::kCode11, &c.header), -1);
  EXPECT_EQ(globals().encodedData[0], 0);
}

}  // namespace
