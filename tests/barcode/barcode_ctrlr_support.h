// A small stand-in symbology in the row of CODE39 and its controller and panel, built by the real
// controller factory in a started module: what the barcode controller base is tested with.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "barcode/art/art_tags.h"
#include "barcode/barcode_ctrlr.h"
#include "barcode/panel/panel_classes.h"
#include "barcode/selection.h"
#include "barcode/symbol_tags.h"
#include "barcode/symbology_table.h"
#include "host/doc/documents.h"
#include "host/ui/toolkit.h"
#include "plugin/globals.h"
#include "plugin/plugin_object.h"
#include "plugin/suites.h"
#include "platform/suites/art.h"
#include "platform/suites/matching_art.h"
#include "platform/suites/notifier.h"
#include "platform/suites/path.h"
#include "platform/ui/window.h"
#include "symbologies/panel_registration.h"
#include "tests/plugin/first_use_env.h"
#include "tests/plugin/module_fixture.h"

namespace ctrlr_test {

inline constexpr BarcodeType kType = BarcodeType::kCode39;
inline constexpr std::int16_t kTypeIndex = static_cast<std::int16_t>(kType);
inline constexpr const char* kMarker = "VKT_pvdla_CODE39__";
inline constexpr int kPanelTemplate = 9140;
inline constexpr int kCreateButton = 1001;

// The stand-in block: the common head, then its own data, height, font size, tracking and scale.
struct TestParams {
  BarcodeParamsHead head;
  char data[32];
  double barHeight;  // mm, unscaled
  double fontSize;   // pt, unscaled
  double tracking;   // 1/1000 em
  double scale;      // factor
};

// The stand-in family's limit tables: bar height, font size, tracking, scale.
enum TestLimit : std::size_t { kBarHeightLimit, kFontSizeLimit, kTrackingLimit, kScaleLimit, kTestLimitCount };
inline constexpr std::array<double, kTestLimitCount> kTestLower = {
    kLengthLimits.lower, kFontSizeLimits.lower, kTrackingLimits.lower, kScaleLimits.lower};
inline constexpr std::array<double, kTestLimitCount> kTestUpper = {
    kLengthLimits.upper, kFontSizeLimits.upper, kTrackingLimits.upper, kScaleLimits.upper};

inline int gBuilds = 0;
inline int gRefreshes = 0;

// A file without a record writer: the stand-in block is not read as a real symbology's.
inline constexpr const char* kStandInPresetFile = "QAVI5_PST_StandIn.txt";

inline void InitialValues(ParamsHeader* header) {
  auto& p = reinterpret_cast<TestParams&>(*header);
  std::strcpy(header->presetFile, kStandInPresetFile);
  std::strcpy(p.data, "ABC");
  p.barHeight = 10;
  p.fontSize = 8;
  p.scale = 1;
}

inline int Check(ParamsHeader*, char*) {
  gQaviGlobals->encodedData[0] = 3;
  return 1;
}

// A group with a two-point locator, tagged as a CODE39 symbol, in place of the replaced group and
// selected.
inline AIErr Build(ParamsHeader*, const AIRealMatrix& at, std::int32_t mergeRun) {
  const AIArtSuite* art = HostSuite<AIArtSuite>();
  QaviGlobals& g = *gQaviGlobals;
  ++gBuilds;
  AIArtHandle group = nullptr, locator = nullptr;
  if (AIErr e = art->NewArt(kGroupArt, kPlaceAbove, nullptr, &group); e != kNoErr) return e;
  if (AIErr e = art->NewArt(kPathArt, kPlaceInsideOnTop, group, &locator); e != kNoErr) return e;
  const AIPathSegment ends[2] = {{{at.tx, at.ty}, {at.tx, at.ty}, {at.tx, at.ty}},
                                 {{at.tx + 50, at.ty - 20}, {at.tx + 50, at.ty - 20}, {at.tx + 50, at.ty - 20}}};
  if (AIErr e = HostSuite<AIPathSuite>()->SetPathSegmentCount(locator, 2); e != kNoErr) return e;
  if (AIErr e = HostSuite<AIPathSuite>()->SetPathSegments(locator, 0, 2, ends); e != kNoErr) return e;
  if (AIErr e = WriteStringTag(locator, kBarcodeTagKey, kBarcodeTagLocator); e != kNoErr) return e;
  g.artKind = static_cast<std::int16_t>(BarcodeKind::kCode39);
  if (AIErr e = WriteBarcodeTags(group, BarcodeKind::kCode39, mergeRun != 0); e != kNoErr) return e;
  if (g.replacedGroup) art->DisposeArt(static_cast<AIArtHandle>(g.replacedGroup));
  g.replacedGroup = group;
  g.selectedGroup = group;
  HostSuite<AIMatchingArtSuite>()->DeselectAll();
  return art->SetArtUserAttr(locator, kArtSelected, kArtSelected);
}

inline AIErr WriteTags(AIArtHandle group, const ParamsHeader* block) {
  if (!block) return kNoErr;
  const auto& p = reinterpret_cast<const TestParams&>(*block);
  if (AIErr e = WriteStringTag(group, kMarker, "QAVI4"); e != kNoErr) return e;
  if (AIErr e = WriteStringTag(group, "A", p.data); e != kNoErr) return e;
  return WriteRealTag(group, "B", p.barHeight);
}

inline AIErr ReadTags(AIArtHandle group, ParamsHeader* block) {
  if (!block) return kNoErr;
  auto& p = reinterpret_cast<TestParams&>(*block);
  ParamTagKeys keys;
  if (AIErr e = ParamTagKeys::Read(group, kMarker, &keys); e != kNoErr) return e;
  if (AIErr e = ReadStringTag(group, keys.Key("A").c_str(), std::span<char>(p.data)); e != kNoErr) return e;
  return ReadRealTag(group, keys.Key("B").c_str(), &p.barHeight);
}

// The stand-in controller: its setters through the base's shared bodies, its caption and
// refresh on its dialog.
class TestCtrlr final : public BarcodeCtrlr {
 public:
  TestCtrlr() {
    lowerLimits = kTestLower.data();
    upperLimits = kTestUpper.data();
  }
  ~TestCtrlr() override {
    delete view;
    view = nullptr;
  }
  TestParams& Block() const { return *static_cast<TestParams*>(params); }

  void RefreshView() override { ++gRefreshes; }
  std::int32_t UpdateCreateButton(std::int32_t selected) override {
    if (view) ui::SetText(view->Item(kCreateButton), selected ? u"再生" : u"作成");
    return 0;
  }
  std::int32_t SetScale(double* value) override {
    StoreScale(value, LimitAt(kScaleLimit), Block().scale);
    return 0;
  }
  std::int32_t SetBarHeight(double* value) override {
    StoreLength(value, LimitAt(kBarHeightLimit), Block().barHeight, Block().scale);
    return 0;
  }
  std::int32_t SetFontSize(double* value) override {
    StoreFontSize(value, LimitAt(kFontSizeLimit), Block().fontSize, Block().scale);
    return 0;
  }
  std::int32_t SetTracking(double* value) override {
    StorePlain(value, LimitAt(kTrackingLimit), Block().tracking);
    return 0;
  }
  void GetSymbolWidth(double* widthAt100, double* width) override {
    *widthAt100 = widthAt100mm;
    *width = widthAt100mm * Block().scale;
  }
  double widthAt100mm = 40;
};

inline BarcodeCtrlr* NewCtrlr() { return new TestCtrlr; }
inline ui::Dialog* NewView(BarcodeCtrlr*, ui::WindowRef panelWindow) {
  auto* dialog = new ui::Dialog(kPanelTemplate);
  if (dialog->Create(panelWindow)) return dialog;
  delete dialog;
  return nullptr;
}

// A started module with a document, the stand-in symbology in its row and its panel shown.
class CtrlrTest : public module_test::ModuleTest {
 protected:
  void SetUp() override {
    ModuleTest::SetUp();
    gBuilds = 0;
    gRefreshes = 0;
    host::toolkit::RegisterTemplate(kPanelTemplate, R"({"id": 9140, "caption": "", "size": [200, 100], "controls": [
        {"id": 1001, "kind": "button", "rect": [150, 0, 40, 12], "text": "作成"}]})");
    first_use_test::InstallDefaultSettings(app().Options().pluginFile);
    Start();
    // After the start, which registers the module's own rows and panels.
    previousRow_ = ReplaceSymbologyRow({.type = kType,
                                        .blockSize = sizeof(TestParams),
                                        .step = SymbologyStep::kCheck,
                                        .check = Check,
                                        .build = Build,
                                        .writeTags = WriteTags,
                                        .readTags = ReadTags});
    RegisterBarcodeCtrlrClass(kTypeIndex, {sizeof(TestParams), NewCtrlr, InitialValues, NewView, 0, nullptr});
    host::doc::Documents(app()).New(595.2756, 841.8898, kDocCMYKColorModel);
    ASSERT_EQ(driver().Notify(kAIDocumentOpenedNotifier), kNoErr);  // first use
    ASSERT_EQ(g().firstUseDone, 1);
    first_use_test::WriteStandInPresetFile(g().presetFolder, kStandInPresetFile);  // listed when shown
    ASSERT_EQ(driver().MenuGo(g().symbologyItems[static_cast<std::size_t>(g().menuOrder[kTypeIndex])]), kNoErr);
    ASSERT_NE(gPlugin->barcodeCtrlr, nullptr);
    ctrlr().live = 1;  // as the panel's initialisation does
    g().encodedData[0] = 3;
  }
  void TearDown() override {
    if (driver().Started()) {
      EXPECT_EQ(driver().Shutdown(), kNoErr);
    }
    app().user.CheckNothingLeft();
    EXPECT_EQ(app().Problems(), std::vector<std::string>{});
    ModuleTest::TearDown();
    RegisterBarcodePanels();
    ReplaceSymbologyRow(previousRow_);
  }
  QaviGlobals& g() { return *gQaviGlobals; }
  TestCtrlr& ctrlr() { return static_cast<TestCtrlr&>(*gPlugin->barcodeCtrlr); }
  TestParams& block() { return ctrlr().Block(); }
  std::string Caption() { return host::ToUtf8(ui::GetText(ctrlr().view->Item(kCreateButton))); }
  // The selected symbols of the stand-in's kind: the one candidate, or null.
  AIArtHandle SelectedSymbol() {
    ::SelectedSymbol s;
    EXPECT_EQ(FindSelectedSymbol(BarcodeKind::kCode39, &s), kNoErr);
    return s.candidate;
  }
  // Every symbol group of the document.
  int SymbolCount() {
    AIArtHandleList list = nullptr;
    std::int32_t count = 0;
    const AIMatchingArtSpec spec{kGroupArt, 0, 0};
    if (HostSuite<AIMatchingArtSuite>()->GetMatchingArt(&spec, 1, &list, &count) != kNoErr) return 0;
    int symbols = 0;
    for (std::int32_t i = 0; i < count; ++i) symbols += SymbolGroupKind((*list)[i]) ? 1 : 0;
    HostSuite<AIMdMemorySuite>()->MdMemoryDisposeHandle(list);
    return symbols;
  }
  void SelectionChanged() { ASSERT_EQ(driver().Notify(kAIArtSelectionChangedNotifier), kNoErr); }

 private:
  SymbologyOps previousRow_;
};

}  // namespace ctrlr_test
