// The data of a panel's values apart from its settings, on every panel type: what a preset chosen
// while a symbol is selected keeps of the symbol when the user says so.
#include <gtest/gtest.h>

#include <string>

#include "barcode/barcode_params_head.h"
#include "barcode/panel/panel_values.h"
#include "barcode/symbology_table.h"
#include "tests/support/merge_templates.h"

namespace {

// Every row's takeData puts every field its data form fills (the data, an add-on, the 2-D part, the
// codes a symbol is built of) from one block into another and nothing else: the block then holds
// the other's data with its own settings (here the background opacity).
TEST(PanelValues, EveryTypeTakesAnotherBlocksDataAndNothingElse) {
  testing_support::TemplateHost host;
  struct Row {
    BarcodeType type;
    const char* a;
    const char* b;
  };
  const Row rows[] = {
      {BarcodeType::kJan13, "490123456789", "4912345678904&12"},
      {BarcodeType::kJan8, "4901234", "4512345"},
      {BarcodeType::kUpcA, "03600029145", "01234567890"},
      {BarcodeType::kUpcE, "123456", "654321"},
      {BarcodeType::kBook, "ISBN978-4-7777-7123-3&C0000\\0E", "ISBN978-4-12-345678-4&C2000\\1750E"},
      {BarcodeType::kMagazine, "4910123410104&00000", "4912345678904&12345"},
      {BarcodeType::kNw7, "0123", "98765"},
      {BarcodeType::kCode39, "TEMPLATE", "QAVI-39"},
      {BarcodeType::kCode128, "TEMPLATE", "Merge-128"},
      {BarcodeType::kGs1_128, "(01)04901234567894", "(01)04912345678904"},
      {BarcodeType::kCode11, "123-45", "8063-941275"},
      {BarcodeType::kCode93, "TEMPLATE", "CODE-93 MERGE"},
      {BarcodeType::kItf, "1490123456789", "14912345678901"},
      {BarcodeType::kInterleaved2of5, "123456", "987654"},
      {BarcodeType::kCode2of5, "12345", "8063941275"},
      {BarcodeType::kMatrix2of5, "12345", "8063941275"},
      {BarcodeType::kNec2of5, "12345", "8063941275"},
      {BarcodeType::kMsi, "12345", "8063941275"},
      {BarcodeType::kJapanPost, "1008799-3-2", "2630023-3-30-8-403"},
      {BarcodeType::kPostNet, "12345", "55555-1237"},
      {BarcodeType::kDataBar, "(01)04901234567894", "(01)04912345678904&(10)ABC"},
      {BarcodeType::kDataBarLimited, "(01)04901234567894", "(01)14912345678901"},
      {BarcodeType::kDataBarExpanded, "(01)04901234567894", "(01)98898765432106(3103)001750"},
      {BarcodeType::kQr, "TEMPLATE", "差し込み QR 123"},
      {BarcodeType::kMicroQr, "TEMPLATE", "MQR 123"},
      {BarcodeType::kRmqr, "TEMPLATE", "RMQR 12345"},
      {BarcodeType::kDataMatrix, "TEMPLATE", "Data Matrix 差し込み"},
      {BarcodeType::kPdf417, "TEMPLATE", "PDF417 差し込み 0123"},
  };
  static_assert(std::size(rows) == kBarcodeTypeCount);
  const auto opacityOn = [](ParamsHeader& block) { reinterpret_cast<BarcodeParamsHead&>(block).opacityOn = 1; };
  for (const Row& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.type));
    auto aStorage = testing_support::MakeFactoryBlock(r.type, r.a);
    auto bStorage = testing_support::MakeFactoryBlock(r.type, r.b, opacityOn);
    ParamsHeader& a = *reinterpret_cast<ParamsHeader*>(aStorage.data());
    const ParamsHeader& b = *reinterpret_cast<const ParamsHeader*>(bStorage.data());
    const std::string shownA = ShownData(r.type, a);
    ASSERT_FALSE(SameData(r.type, a, b));
    EXPECT_NE(shownA, ShownData(r.type, b));
    TakeData(r.type, a, b);
    EXPECT_TRUE(SameData(r.type, a, b));
    EXPECT_EQ(ShownData(r.type, a), ShownData(r.type, b));
    // The settings stayed a's: only the opacity tells the two apart.
    EXPECT_NE(PanelValuesText(r.type, a), PanelValuesText(r.type, b));
    opacityOn(a);
    EXPECT_EQ(PanelValuesText(r.type, a), PanelValuesText(r.type, b));
  }
}

TEST(PanelValues, DataAreShownOnOneLineAndCut) {
  EXPECT_EQ(ShownDataText("AB\r\nCD\tE"), "AB  CD E");
  const std::string long41(41, 'x');
  EXPECT_EQ(ShownDataText(long41), std::string(40, 'x') + "…");
  EXPECT_EQ(ShownDataText(std::string(40, 'x')), std::string(40, 'x'));
  // Characters are counted, not bytes.
  EXPECT_EQ(ShownDataText("差し込み"), "差し込み");
}

}  // namespace
