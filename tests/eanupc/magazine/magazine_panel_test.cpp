// The magazine code panel in a started module, driven as a user drives it (typing, clicks, choices
// on its controls): symbols made through it read back with zxing-cpp, the two "標準" buttons place
// the text records, and the label record's own controls reach its block.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "barcode/fonts.h"
#include "host/doc/documents.h"
#include "host/doc/geometry.h"
#include "host/ui/toolkit.h"
#include "plugin/globals.h"
#include "plugin/plugin_object.h"
#include "platform/suites/notifier.h"
#include "symbologies/eanupc/magazine/magazine_ctrlr.h"
#include "symbologies/eanupc/magazine/magazine_view.h"
#include "tests/plugin/first_use_env.h"
#include "tests/plugin/module_fixture.h"
#include "tests/support/render_decode.h"

namespace {

using host::toolkit::ControlAction;
using host::toolkit::Verb;

constexpr double kPtToMm = 25.4 / 72;

class MagzPanelTest : public module_test::ModuleTest {
 protected:
  void SetUp() override {
    ModuleTest::SetUp();
    first_use_test::InstallDefaultSettings(app().Options().pluginFile);
    Start();
    host::doc::Documents(app()).New(595.2756, 841.8898, kDocCMYKColorModel);
    ASSERT_EQ(driver().Notify(kAIDocumentOpenedNotifier), kNoErr);  // first use
    QaviGlobals& g = *gQaviGlobals;
    ASSERT_EQ(driver().MenuGo(g.symbologyItems[static_cast<std::size_t>(g.menuOrder[5])]), kNoErr);
    ASSERT_NE(gPlugin->barcodeCtrlr, nullptr);
    view_ = dynamic_cast<MAGZViewController*>(gPlugin->barcodeCtrlr->view);
    ASSERT_NE(view_, nullptr);
  }
  void TearDown() override {
    if (driver().Started()) {
      EXPECT_EQ(driver().Shutdown(), kNoErr);
    }
    app().user.CheckNothingLeft();
    EXPECT_EQ(app().Problems(), std::vector<std::string>{});
    ModuleTest::TearDown();
  }
  MagzParams& block() { return static_cast<MAGZCtrlr&>(*gPlugin->barcodeCtrlr).Block(); }
  void Do(ControlAction action) {
    std::string error;
    ASSERT_TRUE(host::toolkit::Act(view_->Hwnd(), action, &error)) << action.id << ": " << error;
  }
  void Type(int id, const std::string& text) { Do({id, Verb::kText, text}); }
  void Click(int id) { Do({id, Verb::kClick, "", -1}); }
  void Choose(int id, int index) { Do({id, Verb::kChoose, "", index}); }
  std::string Text(int id) { return host::ToUtf8(ui::GetText(view_->Item(id))); }
  // The symbols zxing-cpp reads on the page, add-ons included.
  std::vector<std::string> ReadPage() {
    const host::doc::Document& doc = *host::doc::Documents(app()).Current();
    const auto image = testing_support::RenderForReading(doc, nullptr, 400);
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::EAN13);
    hints.setEanAddOnSymbol(ZXing::EanAddOnSymbol::Read);
    hints.setTryHarder(true);
    hints.setMaxNumberOfSymbols(1);  // the reader aborts when it merges several rows of one symbol
    const ZXing::ImageView zx(image.pixels.data(), image.width, image.height, ZXing::ImageFormat::Lum);
    std::vector<std::string> out;
    for (const ZXing::Result& r : ZXing::ReadBarcodes(zx, hints))
      if (r.isValid()) out.push_back(r.text());
    return out;
  }

  MAGZViewController* view_ = nullptr;
};

TEST_F(MagzPanelTest, OpensWithTheDefaultCodeAndMakesASymbolThatReads) {
  EXPECT_EQ(Text(1211), "491212345016");
  EXPECT_EQ(Text(1212), "6");
  EXPECT_EQ(Text(1213), "00680");
  const std::vector<std::pair<int, const char*>> fields = {{1215, "491"}, {1217, "2"},   {1219, "12345"}, {1229, "12345"},
                                                           {1221, "01"},  {1232, "01"},  {1223, "6"},     {1225, "0"},
                                                           {1227, "0680"}, {1228, "雑誌"}, {1230, "-"},    {1233, "/"}};
  for (const auto& [id, text] : fields) EXPECT_EQ(Text(id), text) << id;
  EXPECT_EQ(Text(1037), "57.8") << "5 + 31.35 + 3.63 mm and the add-on, 2.31 + 15.51 mm";
  EXPECT_EQ(Text(1045), "17");
  EXPECT_EQ(gPlugin->barcodeCtrlr->live, 1);
  // The factory settings were written where no font is measured: the panel places both records.
  const MagzParams& p = block();
  double advance = 0, ascent = 0, descent = 0;
  ASSERT_EQ(MeasureDigitAdvance(p.janTextStyle, &advance), kNoErr);
  EXPECT_NEAR(p.janTextOffsetX, 13 * advance * kPtToMm + 3.63, 1e-9);
  ASSERT_EQ(GetTextVerticalMetrics(p.labelTextStyle, &ascent, &descent), kNoErr);
  EXPECT_NEAR(p.labelTextOffsetY, -ascent * kPtToMm, 1e-9);
  EXPECT_LT(p.labelTextOffsetY, 0);
  Click(1242);
  EXPECT_EQ(ReadPage(), std::vector<std::string>{"4912123450166 00680"});
  EXPECT_EQ(Text(1242), "再生");
}

// Digits typed into the fields, the label switched off and the digits on one line: the symbol made
// through the panel carries the new digits and still reads.
TEST_F(MagzPanelTest, DigitsTypedIntoTheFieldsWithoutLabelRead) {
  Type(1219, "98765");
  Type(1221, "7");      // issue 07
  Type(1227, "0");      // price 0000
  Type(1225, "3");
  EXPECT_EQ(Text(1211), "491298765076");
  EXPECT_EQ(Text(1213), "30000");
  EXPECT_EQ(Text(1221), "07");
  Click(1031);  // "雑誌コード文字の併記" off
  Click(23842);  // "２段表記" off
  EXPECT_FALSE(ui::IsEnabled(view_->Item(1277))) << "no line spacing on one line";
  EXPECT_EQ(block().labelOn, 0);
  Click(1242);
  const std::vector<std::string> read = ReadPage();
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].substr(0, 12), "491298765076");
  EXPECT_EQ(read[0].substr(13), " 30000");
  EXPECT_EQ(read[0][12], Text(1212)[0]) << "the check digit the panel shows";
}

// With "ライブ" on, a field edit regenerates the selected symbol; selecting it again shows what it
// carries.
TEST_F(MagzPanelTest, LiveEditRegeneratesAndTheSelectionIsReadBack) {
  Click(1242);
  Type(1219, "55555");
  EXPECT_EQ(ReadPage(), std::vector<std::string>{"4912555550168 00680"});
  SetMagzPascalField(block().data, "491200000000");  // what the panel would show otherwise
  ASSERT_EQ(driver().Notify(kAIArtSelectionChangedNotifier), kNoErr);
  EXPECT_EQ(Text(1211), "491255555016");
  EXPECT_EQ(Text(1219), "55555");
  EXPECT_EQ(Text(1229), "55555");
  EXPECT_EQ(Text(1242), "再生");
}

TEST_F(MagzPanelTest, StandardDigitsPositionCountsTrackingAndScale) {
  Click(23842);  // one line: 19 characters
  Type(1285, "100");
  Type(1293, "50");
  Type(1280, "0");
  Click(1295);
  const MagzParams& p = block();
  double advance = 0, ascent = 0, descent = 0;
  ASSERT_EQ(MeasureDigitAdvance(p.janTextStyle, &advance), kNoErr);
  ASSERT_GT(advance, 0);
  ASSERT_EQ(GetTextVerticalMetrics(p.janTextStyle, &ascent, &descent), kNoErr);
  const double tracking = 100 * p.janTextStyle.fontSize / 1000;
  // 19 advances widened by the tracking, less the tracking after the last, at half width.
  EXPECT_NEAR(p.janTextOffsetX, (19 * (advance + tracking) - tracking) * 0.5 * kPtToMm + 3.63, 1e-9);
  EXPECT_NEAR(p.janTextOffsetY, -ascent * kPtToMm, 1e-9);
  EXPECT_NE(Text(1280), "0");
}

TEST_F(MagzPanelTest, StandardLabelPositionEndsAtTheBoxWhateverTheMargin) {
  Choose(1262, 1);
  Choose(1275, 0);
  Type(1302, "8");  // left margin
  Type(1297, "0");
  Click(1296);
  const MagzParams& p = block();
  EXPECT_DOUBLE_EQ(p.labelTextOffsetX, -8);
  double ascent = 0, descent = 0;
  ASSERT_EQ(GetTextVerticalMetrics(p.labelTextStyle, &ascent, &descent), kNoErr);
  EXPECT_NEAR(p.labelTextOffsetY, -ascent * kPtToMm, 1e-9);
  EXPECT_EQ(p.labelTextAlign, 2);
  EXPECT_EQ(Text(1275), "右");
}

TEST_F(MagzPanelTest, LabelFontSizeAndTextsGoToTheLabelRecord) {
  Choose(1262, 1);
  ui::WindowRef fonts = view_->Item(1267);
  ASSERT_GT(ui::GetCount(fonts), 1);
  const MagzParams& p = block();
  auto fontName = [&] {
    return std::string(reinterpret_cast<const char*>(p.labelTextStyle.fontName + 1), p.labelTextStyle.fontName[0]);
  };
  const std::string before = fontName();
  const int other = ui::GetCurSel(fonts) == 0 ? 1 : 0;
  Choose(1267, other);
  EXPECT_EQ(p.labelTextStyle.fontIndex, other);
  EXPECT_FALSE(fontName().empty());
  EXPECT_NE(fontName(), before);
  EXPECT_EQ(p.janTextStyle.fontIndex, view_->ctrlr->SelectFont(-1)) << "the digits record keeps its font";
  Type(1272, "0.01");
  EXPECT_EQ(Text(1272), "0.1") << "held to the smallest size";
  // a prefix longer than 63 bytes is refused whole, never cut: told, the held prefix kept and shown
  const std::string heldPrefix(MagzFieldText(p.labelPrefix));
  const std::size_t told = app().user.Shown().size();
  app().user.Queue(host::Answer{});
  Type(1228, std::string(70, 'x') + "雑");
  ASSERT_EQ(app().user.Shown().size(), told + 1);
  EXPECT_NE(app().user.Shown()[told].find("前につける文字が長すぎます（63 バイトまで）"), std::string::npos);
  EXPECT_EQ(MagzFieldText(p.labelPrefix), heldPrefix);
  EXPECT_EQ(Text(1228), heldPrefix);
  Type(1228, std::string(63, 'x'));
  EXPECT_EQ(MagzFieldText(p.labelPrefix), std::string(63, 'x'));
  Type(1234, "2");
  Type(1221, "05");
  EXPECT_EQ(Text(1221), "05") << "the fields keep their text until the code is next applied";
  Type(1211, "491212345056");
  EXPECT_EQ(Text(1221), "5") << "with a suffix the issue is shown without its 0";
  EXPECT_EQ(Text(1232), "5");
}

TEST_F(MagzPanelTest, HeightAndPositionEdits) {
  // A height less than the two margins would leave the bars no length: refused and told, the heights
  // held.
  const std::string held = Text(1045), bars = Text(1245);
  const std::size_t told = app().user.Shown().size();
  app().user.Queue(host::Answer{});
  Type(1045, "1");
  EXPECT_EQ(Text(1045), held);
  EXPECT_EQ(Text(1245), bars);
  ASSERT_EQ(app().user.Shown().size(), told + 1);
  EXPECT_NE(app().user.Shown()[told].find("バーの長さがなくなります"), std::string::npos) << app().user.Shown()[told];
  Do({1046, Verb::kSpin, "", 1});
  EXPECT_EQ(std::stod(Text(1245)), std::stod(bars) + 1);
  Choose(1262, 1);
  const double before = block().labelTextOffsetX;
  Type(1297, "nonsense");
  EXPECT_EQ(block().labelTextOffsetX, before) << "a refused position leaves the offset";
  Type(1297, "-20 pt");
  EXPECT_NEAR(block().labelTextOffsetX, -20 * kPtToMm, 1e-4) << "in the ruler unit to 4 decimals";
  const std::string shown = Text(1297);
  Do({1298, Verb::kSpin, "", -1});
  EXPECT_LT(block().labelTextOffsetX, -20 * kPtToMm) << shown << " stepped down to " << Text(1297);
}

}  // namespace
