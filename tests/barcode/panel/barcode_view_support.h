// A test panel on the barcode panel base: the stand-in symbology's row with a controller that
// records its setters, and a panel template that has every shared control (the compact area on
// the left, the details area from x = 150 on).
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "barcode/panel/barcode_view.h"
#include "barcode/panel/panel_classes.h"
#include "host/ui/toolkit.h"
#include "module/controller_factory.h"
#include "tests/barcode/barcode_ctrlr_support.h"

namespace view_test {

// The template id; it must equal the "id" at the head of kTemplate, because SetUp registers the
// JSON under this value and TestPanel's constructor opens its panel with it.
inline constexpr int kViewTemplate = 9150;
// Each value must match the "id" of one control in kTemplate, because At() and Item() find
// controls by id; the template also holds 24035, 24048 and 24051, which have no name here, and the
// help test clicks 24035 by number.
enum : int {
  kCreate = 1001,
  kScale = 1101,
  kScaleSpin = 1102,
  kSizeBasis = 1103,
  kWidth = 1104,
  kHeight = 1105,
  kLive = 1106,
  kBarHeight = 1107,
  kBarHeightSpin = 1108,
  kReduction = 1109,
  kReductionSpin = 1110,
  kFont = 1111,
  kFontSize = 1112,
  kFontSizeSpin = 1113,
  kStandard = 1114,
  kRound = 1115,
  kOutline = 1116,
  kData = 1117,
  kOpacityOn = 24053,
  kOpacity = 24021,
  kOpacitySpin = 24022,
  kInverted = 24023,
  kDetails = 24024,
  kSameColor = 24025,
  kColorTarget = 24026,
  kGrayRadio = 24027,
  kColorRadio = 24028,
  kKPercent = 24032,
  kKSpin = 24033,
  kSwatch = 24029,
  kDescription = 24030,
  kWidthButton = 24043,
  kOverprintBars = 24050,
  kOverprintHelp = 24052,
};

// The tab-stop controls at x < 150 come in the order kData, kScale, kSizeBasis, kLive, kCreate,
// kDetails, kHeight, with kHeight listed after kDetails; the KeyboardRules rows expect that order,
// Tab from kScale reaching kSizeBasis past the spin and Tab from kHeight with details shown
// reaching kBarHeight, the first stop at x ≥ 150.
inline constexpr const char* kTemplate = R"({"id": 9150, "caption": "", "size": [300, 200], "controls": [
  {"id": 1117, "kind": "edit", "style": ["tabstop", "multiline"], "rect": [4, 4, 140, 24]},
  {"id": 1101, "kind": "edit", "style": ["tabstop"], "rect": [4, 32, 60, 12]},
  {"id": 1102, "kind": "spin", "rect": [64, 32, 8, 12]},
  {"id": 1103, "kind": "dropdownlist", "style": ["tabstop"], "rect": [76, 32, 68, 60]},
  {"id": 1104, "kind": "edit", "style": ["readonly"], "rect": [4, 48, 60, 12]},
  {"id": 1106, "kind": "checkbox", "style": ["auto", "tabstop"], "rect": [4, 64, 40, 12], "text": "ライブ"},
  {"id": 1001, "kind": "button", "style": ["tabstop"], "rect": [50, 64, 40, 12], "text": "作成"},
  {"id": 24024, "kind": "checkbox", "style": ["auto", "tabstop"], "rect": [96, 64, 48, 12], "text": "詳細設定"},
  {"id": 1105, "kind": "edit", "style": ["tabstop"], "rect": [76, 48, 68, 12]},
  {"id": 1107, "kind": "edit", "style": ["tabstop"], "rect": [150, 4, 60, 12]},
  {"id": 1108, "kind": "spin", "rect": [210, 4, 8, 12]},
  {"id": 1109, "kind": "edit", "style": ["tabstop"], "rect": [150, 20, 60, 12]},
  {"id": 1110, "kind": "spin", "rect": [210, 20, 8, 12]},
  {"id": 1111, "kind": "dropdownlist", "style": ["tabstop"], "rect": [150, 36, 100, 60]},
  {"id": 1112, "kind": "edit", "style": ["tabstop"], "rect": [150, 52, 60, 12]},
  {"id": 1113, "kind": "spin", "rect": [210, 52, 8, 12]},
  {"id": 1114, "kind": "button", "style": ["tabstop"], "rect": [222, 52, 30, 12], "text": "標準"},
  {"id": 1115, "kind": "checkbox", "style": ["auto", "tabstop"], "rect": [150, 68, 100, 12], "text": "暗バー端を丸型にする"},
  {"id": 1116, "kind": "checkbox", "style": ["auto", "tabstop"], "rect": [150, 84, 100, 12], "text": "文字をアウトライン化"},
  {"id": 24053, "kind": "checkbox", "style": ["auto", "tabstop"], "rect": [150, 100, 60, 12], "text": "背景不透明度(%):"},
  {"id": 24021, "kind": "edit", "style": ["tabstop"], "rect": [212, 100, 40, 12]},
  {"id": 24022, "kind": "spin", "rect": [252, 100, 8, 12]},
  {"id": 24023, "kind": "checkbox", "style": ["auto", "tabstop"], "rect": [150, 116, 60, 12], "text": "明暗反転"},
  {"id": 24025, "kind": "checkbox", "style": ["auto", "tabstop"], "rect": [150, 132, 30, 12], "text": "同色"},
  {"id": 24026, "kind": "dropdownlist", "style": ["tabstop"], "rect": [184, 132, 60, 60]},
  {"id": 24027, "kind": "radio", "style": ["auto", "group", "tabstop"], "rect": [150, 148, 30, 12], "text": "Ｋ(%):"},
  {"id": 24028, "kind": "radio", "style": ["auto"], "rect": [150, 164, 30, 12], "text": "カラー:"},
  {"id": 24032, "kind": "edit", "style": ["tabstop", "group"], "rect": [184, 148, 40, 12]},
  {"id": 24033, "kind": "spin", "rect": [224, 148, 8, 12]},
  {"id": 24029, "kind": "static", "style": ["ownerdraw", "notify"], "rect": [184, 164, 12, 12]},
  {"id": 24030, "kind": "static", "rect": [200, 164, 96, 12]},
  {"id": 24048, "kind": "button", "rect": [284, 148, 10, 12], "text": "!"},
  {"id": 24050, "kind": "checkbox", "style": ["auto"], "rect": [150, 180, 40, 12], "text": "暗バー"},
  {"id": 24051, "kind": "checkbox", "style": ["auto"], "rect": [194, 180, 40, 12], "text": "文字"},
  {"id": 24052, "kind": "button", "rect": [240, 180, 10, 12], "text": "!"},
  {"id": 24035, "kind": "button", "rect": [284, 180, 10, 12], "text": "?"},
  {"id": 24043, "kind": "button", "rect": [4, 80, 40, 12], "text": "幅指定..."}]})";

// The stand-in block (what the stand-in row's check, build and tags read) and the fields of the
// setters it lacks.
struct ViewParams {
  // base comes first, so a pointer to the block's header is also a pointer to the whole
  // ViewParams; ViewInitialValues and ViewCtrlr::Block() both cast on that basis, and SetUp
  // registers sizeof(ViewParams) as the block size.
  ctrlr_test::TestParams base;
  double reduction;  // 1/1000 mm
  // Index into the kSizeBasis list (0 to 2); ComputeSize adds the 2 mm of margins only for 0 and
  // 1.
  std::int32_t sizeBasis;
  // Flags in the int32 fields below are 0 or 1, as the check boxes and SetInverted, SetOutlineText
  // and SetRoundBarEnds pass them.
  std::int32_t inverted;
  std::int32_t outline;
  std::int32_t roundEnds;
  std::int32_t fontIndex;
  std::int32_t fontStyle;
  // SetFontName writes at most 255 bytes here plus the terminating zero.
  char fontName[256];
};

// Runs the shared initializer first, which fills the TestParams part, then sets the fields that
// only ViewParams has.
inline void ViewInitialValues(ParamsHeader* header) {
  ctrlr_test::InitialValues(header);
  auto& p = reinterpret_cast<ViewParams&>(*header);
  // The slots start in the CMYK model, which is why the colour description reads "C: …, M: …, Y:
  // …, K: …".
  InitColorSlots(p.base.head.colorSettings.slots, kDocCMYKColorModel);
  p.reduction = 0;
  p.sizeBasis = 0;
  p.inverted = p.outline = p.roundEnds = 0;
  p.fontIndex = 0;
}

// A controller that keeps its values in ViewParams and records the name of every operation the
// panel calls.
class ViewCtrlr final : public BarcodeCtrlr {
 public:
  // Valid only because the class is registered with sizeof(ViewParams), so params points to a
  // block of that layout.
  ViewParams& Block() const { return *static_cast<ViewParams*>(params); }
  // Scale is a factor: 2 is shown as "200" in kScale, and 200 as "20000".
  double Scale() const { return Block().base.scale; }

  // Each setter records its name before storing, so the call is recorded even when the value is
  // clamped: typing 25000 stores 200 and the edit shows "20000".
  std::int32_t SetScale(double* v) override {
    Note("SetScale");
    StoreScale(v, kScaleLimits, Block().base.scale);
    return 0;
  }
  // StoreLength gets the current scale as well as the limits and the target field.
  std::int32_t SetBarHeight(double* v) override {
    Note("SetBarHeight");
    StoreLength(v, kLengthLimits, Block().base.barHeight, Scale());
    return 0;
  }
  // StorePlain takes no scale; the setter rows show the limit at 1000, so 990 stepped up by 10 and
  // 1000 stepped up again both end at 1000, while 0 stepped down gives -10.
  std::int32_t SetBarWidthReduction(double* v) override {
    Note("SetBarWidthReduction");
    StorePlain(v, kBarWidthCorrectionLimits, Block().reduction);
    return 0;
  }
  std::int32_t SetFontSize(double* v) override {
    Note("SetFontSize");
    StoreFontSize(v, kFontSizeLimits, Block().base.fontSize, Scale());
    return 0;
  }
  // Passes on to the base controller, so the stored opacity follows its handling; the rows expect
  // "49.5" to be shown as "50".
  std::int32_t SetOpacity(double* v) override {
    Note("SetOpacity");
    return BarcodeCtrlr::SetOpacity(v);
  }
  // The int16 basis is widened into the int32 field; the setter rows expect no regeneration after
  // this call.
  void SetSizeBasis(std::int16_t basis) override {
    Note("SetSizeBasis");
    Block().sizeBasis = basis;
  }
  // The flag is part of the recorded name, so a test can tell a cancelled inversion,
  // SetInverted(0), from a confirmed one, SetInverted(1).
  void SetInverted(std::int32_t flag) override {
    Note("SetInverted(" + std::to_string(flag) + ")");
    Block().inverted = flag;
  }
  void SetOutlineText(std::int32_t flag) override {
    Note("SetOutlineText");
    Block().outline = flag;
  }
  void SetRoundBarEnds(std::int32_t flag) override {
    Note("SetRoundBarEnds(" + std::to_string(flag) + ")");
    Block().roundEnds = flag;
  }
  // Stores 7 and returns 7 scaled for display: at scale 1 the font size edit shows "7".
  double ResetTextSize() override {
    Note("ResetTextSize");
    Block().base.fontSize = 7;
    return 7 * Scale();
  }
  // A negative index only reports the current choice; any other index stores it, and the previous
  // index is returned either way.
  std::int32_t SelectFont(std::int32_t index) override {
    Note("SelectFont");
    const std::int32_t previous = Block().fontIndex;
    if (index >= 0) Block().fontIndex = index;
    return previous;
  }
  void SetFontStyle(std::int16_t style) override {
    Note("SetFontStyle");
    Block().fontStyle = style;
  }
  void SetFontName(std::string_view name) override {
    Note("SetFontName");
    // "%.*s" with the view's size is needed because a string_view need not end in a zero; snprintf
    // cuts at 255 bytes and always terminates.
    std::snprintf(Block().fontName, sizeof Block().fontName, "%.*s", static_cast<int>(name.size()), name.data());
  }
  // A fixed 40 at 100 %; at scale 2 the width is 80, so a wanted width of 80 gives scale 80 / 40 =
  // 2.
  void GetSymbolWidth(double* widthAt100, double* width) override {
    *widthAt100 = 40;
    *width = 40 * Scale();
  }
  // Four decimals: at scale 2 this writes "80.0000".
  void FormatSymbolWidth(std::span<char> text) override { std::snprintf(text.data(), text.size(), "%.4f", 40 * Scale()); }
  // The shown height: the bar height, plus 2 mm of margins for basis 0 and 1.
  double ComputeSize() override {
    Note("ComputeSize");
    // With bar height 12 at scale 1, basis 0 gives (12 + 2) × 1 = 14 and basis 2 gives 12, the
    // values the setter rows read from kHeight.
    return (Block().base.barHeight + (Block().sizeBasis < 2 ? 2 : 0)) * Scale();
  }

  // Names of the operations in call order; tests clear it before an action and then search it.
  std::vector<std::string> calls;

 private:
  void Note(std::string call) { calls.push_back(std::move(call)); }
};

class TestPanel final : public BarcodeViewController {
 public:
  TestPanel(BarcodeCtrlr* c, ui::WindowRef parent) : BarcodeViewController(kViewTemplate, parent, c) {
    // Each entry ties a role to its control and, where given, the spin beside it; roles without a
    // second id have no spin.
    static constexpr ViewBinding kBindings[] = {
        {ViewRole::kScale, kScale, kScaleSpin},
        {ViewRole::kSizeBasis, kSizeBasis},
        {ViewRole::kSymbolWidth, kWidth},
        {ViewRole::kSymbolHeight, kHeight},
        {ViewRole::kLive, kLive},
        {ViewRole::kCreate, kCreate},
        {ViewRole::kBarHeight, kBarHeight, kBarHeightSpin},
        {ViewRole::kBarWidthReduction, kReduction, kReductionSpin},
        {ViewRole::kFont, kFont},
        {ViewRole::kFontSize, kFontSize, kFontSizeSpin},
        {ViewRole::kStandardTextSize, kStandard},
        {ViewRole::kRoundBarEnds, kRound},
        {ViewRole::kOutlineText, kOutline},
    };
    // Binding happens in the constructor, before Create() builds the window from the template.
    BindControls(kBindings);
  }
  bool OnInitDialog() override {
    BarcodeViewController::OnInitDialog();
    FillLists();
    // These two ends of the compact area make Tab wrap: Tab at kHeight goes to kData and Shift+Tab
    // at kData goes to kHeight while the details are hidden.
    firstCompactControl = Item(kData);
    lastCompactControl = Item(kHeight);
    return true;
  }
  void FillLists() override {
    // Four entries, indices 0 to 3, one per colour slot; choosing index 2 shows slot 2.
    for (const char16_t* item : {u"バー", u"文字", u"3", u"4"}) ui::AddItem(Item(kColorTarget), item);
    // Three entries, indices 0 to 2, matching the size bases ComputeSize distinguishes.
    for (const char16_t* item : {u"余白込み", u"ベアラなし", u"バーのみ"}) ui::AddItem(Item(kSizeBasis), item);
    // Indices 0 to 2 are the short names; the long name added next becomes index 3.
    for (const char16_t* item : {u"Alpha", u"Beta", u"Gamma"}) ui::AddItem(Item(kFont), item);
    // A name longer than a font name may be: 1 + 100 x 3 bytes of UTF-8.
    ui::AddItem(Item(kFont), u"a" + std::u16string(100, u'\u3042'));
  }
  // Only counts the calls, so tests can check that a change asked for the lengths to be shown
  // again.
  void ShowMeasurements() override { ++measurements; }
  // The data edit is the panel's multi-line edit: Ctrl+Enter reaches it while it has the focus.
  void OnCommand(int id, ui::Notification code) override {
    // The flag is set on focus and cleared on losing it before the base handler runs, so the base
    // sees the current state for the same notification.
    if (id == kData && code == ui::Notification::kSetFocus) multiLineFocus = 1;
    if (id == kData && code == ui::Notification::kKillFocus) multiLineFocus = 0;
    BarcodeViewController::OnCommand(id, code);
  }
  int measurements = 0;
};

inline BarcodeCtrlr* NewViewCtrlr() { return new ViewCtrlr; }
// On failure the panel is deleted and nullptr returned; on success the caller receives the created
// panel.
inline ui::Dialog* NewTestPanel(BarcodeCtrlr* c, ui::WindowRef panelWindow) {
  auto* panel = new TestPanel(c, panelWindow);
  if (panel->Create()) return panel;
  delete panel;
  return nullptr;
}

// The stand-in's started module, its controller replaced by ViewCtrlr with the test panel.
class ViewTest : public ctrlr_test::CtrlrTest {
 protected:
  // Order matters: the template is registered before any panel is built, the existing controller
  // is destroyed before its class is registered again, and only then does the menu choice create a
  // ViewCtrlr with the TestPanel.
  void SetUp() override {
    CtrlrTest::SetUp();
    if (HasFatalFailure()) return;
    host::toolkit::RegisterTemplate(kViewTemplate, kTemplate);
    ASSERT_EQ(HideAndDestroyBarcodeCtrlr(ctrlr_test::kTypeIndex), kNoErr);
    RegisterBarcodeCtrlrClass(ctrlr_test::kTypeIndex,
                              {sizeof(ViewParams), NewViewCtrlr, ViewInitialValues, NewTestPanel, kBarHeight, nullptr});
    // The menu item is found through menuOrder, because items can be moved, as MoveMenuItemToTop
    // does.
    const auto position = static_cast<std::size_t>(g().menuOrder[ctrlr_test::kTypeIndex]);
    ASSERT_EQ(driver().MenuGo(g().symbologyItems[position]), kNoErr);
    // The static_casts in vc() and panel() rely on this check having passed.
    ASSERT_NE(dynamic_cast<ViewCtrlr*>(gPlugin->barcodeCtrlr), nullptr);
    g().encodedData[0] = 3;
  }
  ViewCtrlr& vc() { return static_cast<ViewCtrlr&>(*gPlugin->barcodeCtrlr); }
  TestPanel& panel() { return static_cast<TestPanel&>(*vc().view); }
  ViewParams& vblock() { return vc().Block(); }
  ui::WindowRef At(int id) { return panel().Item(id); }
  // An edit's or combo box's text; a check box or radio button as "on" / "off".
  std::string Shown(int id) {
    const ui::ControlKind kind = ui::GetKind(At(id));
    if (kind == ui::ControlKind::kCheckBox || kind == ui::ControlKind::kRadioButton)
      return ui::GetCheck(At(id)) == ui::Check::kChecked ? "on" : "off";
    return host::ToUtf8(ui::GetText(At(id)));
  }
  // ASSERT_TRUE here only leaves this helper, so a caller goes on after a failed conversion.
  void SetText(int id, const std::string& utf8) {
    std::u16string text;
    ASSERT_TRUE(host::Utf8ToUtf16(utf8, &text));
    ui::SetText(At(id), text);
  }
  // EXPECT rather than ASSERT, so a failed action reports the toolkit's error and the test goes
  // on.
  void Act(int id, host::toolkit::Verb verb, std::string text = {}, int index = -1) {
    std::string error;
    EXPECT_TRUE(host::toolkit::Act(panel().Hwnd(), {id, verb, std::move(text), index}, &error)) << error;
  }
  // The answer waits in the queue for the next question the panel asks; tests check Pending()
  // afterwards to learn whether it was taken.
  void Answer(host::Answer::Kind kind) {
    host::Answer a;
    a.kind = kind;
    app().user.Queue(a);
  }
};

}  // namespace view_test
