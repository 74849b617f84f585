// The rMQR panel's steps driven through the framework's creation of type 25 into a stand-in
// document: the version each strategy chooses, refusals that draw nothing, and the drawn modules
// sampled from the rendering, which equal zint's for the same data, level and version (zxing-cpp
// 1.4 does not read rMQR).
#include <gtest/gtest.h>

#include <zint.h>

#include <string>

#include "barcode/symbology_table.h"
#include "plugin/errors.h"
#include "symbologies/matrix/rmqr/rmqr_art.h"
#include "tests/matrix/qr_family/qr_panel_support.h"
#include "tests/matrix/qr_family/qr_test_env.h"
#include "tests/support/zint_bars.h"

namespace {

using qr_panel_test::RmqrPanelTest;

TEST_F(RmqrPanelTest, EachStrategyChoosesItsVersion) {
  // R7x43 is version 1, R11x27 version 11 (the narrowest and the smallest area).
  const std::pair<std::int16_t, std::int16_t> cases[] = {{0, 1}, {1, 11}, {2, 11}, {3, 1}};
  for (const auto& [strategy, version] : cases) {
    SCOPED_TRACE(strategy);
    auto p = Factory();
    p->versionOrder = strategy;
    ASSERT_EQ(Generate(*p, "QAVI"), kNoErr);
    EXPECT_EQ(p->chosenVersion, version);
    EXPECT_EQ(globals().encodedData[1], '?');
    EXPECT_EQ(globals().artKind, static_cast<std::int16_t>(BarcodeKind::kRmqr));
  }
}

TEST_F(RmqrPanelTest, RefusedDataDrawNothing) {
  // A fixed R13x27 (version 17) with more than it holds reports its own capacity.
  auto p = Factory();
  p->requestedVersion = 16;
  p->modeChoice = 2;
  const std::string digits(40, '7');
  StoreRmqrData(*p, digits);
  std::int32_t capacity = 0, length = 0;
  EXPECT_EQ(CheckRmqrData(*p, &capacity, &length), 0);
  EXPECT_EQ(p->chosenVersion, 17);
  EXPECT_EQ(capacity, GetRmqrCharCapacity(qr_test::Bytes(digits), EncodingMode::kNumeric, 17, 0, false));
  EXPECT_LT(capacity, 40);
  EXPECT_EQ(length, 40);
  EXPECT_EQ(globals().encodedData[0], 0);

  struct Row {
    const char* what;
    std::int16_t level, modeChoice, requested;
    std::string typed;
  };
  const Row rows[] = {
      {"fixed R13x27, too much", 0, 2, 16, digits},
      {"level H, alphanumeric, lower case", 1, 3, -2, "qavi"},
      {"numeric with a letter", 0, 2, -2, "123A"},
      {"too long for R17x139", 0, 4, -2, std::string(400, 'x')},
      {"backslash under Shift_JIS", 0, -1, -2, "A\\B"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    auto q = Factory();
    q->level = r.level;
    q->modeChoice = r.modeChoice;
    q->requestedVersion = r.requested;
    const std::size_t before = ArtCount();
    EXPECT_EQ(Generate(*q, r.typed), kCannotEncodeErr);
    EXPECT_EQ(ArtCount(), before);
    EXPECT_EQ(std::string(q->data), r.typed) << "the typed data stay";
  }
}

TEST_F(RmqrPanelTest, TheDrawnModulesEqualZints) {
  struct Row {
    const char* what;
    std::int16_t level, modeChoice, requested, gs1;
    std::string typed;
    std::string zint;  // the same data as zint takes them
    int inputMode;
  };
  const Row rows[] = {
      {"automatic, the sample address", 0, -2, -2, 0, std::string(kQrSampleData), std::string(kQrSampleData),
       UNICODE_MODE},
      {"numeric at H", 1, 2, -2, 0, "0123456789", "0123456789", UNICODE_MODE},
      {"alphanumeric, R11x27", 0, 3, 10, 0, "RMQR 7", "RMQR 7", UNICODE_MODE},
      {"bytes, R17x139", 0, 4, 31, 0, "rectangular micro qr, the widest", "rectangular micro qr, the widest",
       DATA_MODE},
      {"kanji under Shift_JIS", 0, 6, -2, 0, "点茗点茗", "点茗点茗", UNICODE_MODE},
      {"GS1", 0, -2, -2, 1, "(01)04901234567894", "[01]04901234567894", GS1_MODE},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    DeleteAll();
    auto p = Factory(r.gs1 == 1);
    p->level = r.level;
    p->modeChoice = r.modeChoice;
    p->requestedVersion = r.requested;
    ASSERT_EQ(Generate(*p, r.typed), kNoErr);
    testing_support::ZintOptions o;
    o.option1 = r.level ? 4 : 2;
    o.option2 = p->chosenVersion;
    o.inputMode = r.inputMode;
    const auto theirs = testing_support::ZintSymbol(BARCODE_RMQR, r.zint, o);
    ASSERT_TRUE(theirs.error.empty()) << theirs.error;
    EXPECT_EQ(SampleModules(*p), theirs.rows);
  }
}

// The data merge reaches rMQR through the row: the field as data, the check (which restores the data
// from the entered data), the drawing as a data-merge call.
TEST_F(RmqrPanelTest, TheDataMergeStepsOfTheRowDraw) {
  const SymbologyOps& ops = SymbologyOf(BarcodeType::kRmqr);
  ASSERT_NE(ops.putMergeData, nullptr);
  auto p = Factory();
  p->modeChoice = 2;
  ops.putMergeData(&p->header, "4912345678904", nullptr);
  EXPECT_STREQ(p->enteredData, "4912345678904");
  char checkText[kCheckTextBytes] = "?";
  ASSERT_EQ(ops.check(&p->header, checkText), 1);
  const AIRealMatrix placement{1, 0, 0, 1, 100, 700};
  ASSERT_EQ(ops.build(&p->header, placement, 1), kNoErr);
  testing_support::ZintOptions o;
  o.option1 = 2;
  o.option2 = p->chosenVersion;
  o.inputMode = UNICODE_MODE;
  EXPECT_EQ(SampleModules(*p), testing_support::ZintSymbol(BARCODE_RMQR, "4912345678904", o).rows);
}

}  // namespace
