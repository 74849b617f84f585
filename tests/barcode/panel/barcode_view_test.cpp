// The barcode panel base on a test panel in a started module: the shared handlers (setter, value
// shown, regenerations), the colour group, the keyboard rules and the details area.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "barcode/art/art_tags.h"
#include "barcode/panel/width_dialog.h"
#include "module/menus.h"
#include "plugin/ui/keyboard_hook.h"
#include "plugin/ui/panels.h"
#include "platform/suites/art.h"
#include "platform/suites/tag.h"
#include "platform/win/os.h"
#include "plugin/help/help_ctrlr.h"
#include "plugin/plugin_object.h"
#include "tests/barcode/panel/barcode_view_support.h"

namespace {

using namespace view_test;
using ctrlr_test::gBuilds;
using Verb = host::toolkit::Verb;
using Kind = host::Answer::Kind;

TEST_F(ViewTest, APanelOpensCompactWithLiveOn) {
  EXPECT_EQ(vc().live, 1);
  EXPECT_EQ(Shown(kLive), "on");
  EXPECT_EQ(panel().detailsShown, 0);
  // The compact width is narrower than the full one, because the details area from x = 150 is
  // hidden.
  EXPECT_LT(vc().compactSize.width, vc().fullSize.width);
  std::int32_t lower = 0, upper = 0;
  // The K spin is given the full int32 range, while the opacity spin below is limited to 0 to 100.
  ui::GetSpinRange(At(kKSpin), &lower, &upper);
  EXPECT_EQ(lower, INT32_MIN);
  EXPECT_EQ(upper, INT32_MAX);
  ui::GetSpinRange(At(kOpacitySpin), &lower, &upper);
  EXPECT_EQ(lower, 0);
  EXPECT_EQ(upper, 100);

  // Each click on kDetails flips the details area.
  Act(kDetails, Verb::kClick);
  EXPECT_EQ(panel().detailsShown, 1);
  Act(kDetails, Verb::kClick);
  EXPECT_EQ(panel().detailsShown, 0);
}

// Each row acts on one control of a panel whose symbol is selected with live on, and tells the
// setter that must have been called ("" none), what the control shows afterwards and how many
// regenerations followed.
TEST_F(ViewTest, EachSharedControlCallsItsSetterShowsTheValueAndRegeneratesWhenLive) {
  struct Row {
    const char* what;
    const char* before;  // typed into the shown control first, when not null
    int id;
    Verb verb;
    const char* text;
    int index;
    Kind answer;  // queued for a question; kText: none
    const char* setter;
    int shownId;
    const char* shown;
    int regenerations;
  };
  // The rows run in order on one panel, so each sees what earlier rows left: "scale not a number"
  // expects the 20000 set by the row before, and from "scale inside" on the scale is 1, so bar
  // height 12 shows 14 in kHeight and size basis 2 then shows 12.
  const Row rows[] = {
      {"scale above the limit", nullptr, kScale, Verb::kText, "25000", -1, Kind::kText, "SetScale", kScale, "20000", 1},
      // Text that is no number keeps the scale held (20000 from the row before), never 0.
      {"scale not a number", nullptr, kScale, Verb::kText, "abc", -1, Kind::kText, "SetScale", kScale, "20000", 1},
      {"scale inside", nullptr, kScale, Verb::kText, " 100", -1, Kind::kText, "SetScale", kScale, "100", 1},
      {"K below 0", nullptr, kKPercent, Verb::kText, "-3", -1, Kind::kText, "", kKPercent, "100", 1},
      {"K above 100", nullptr, kKPercent, Verb::kText, "100.5", -1, Kind::kText, "", kKPercent, "100", 1},
      {"K inside", nullptr, kKPercent, Verb::kText, "40", -1, Kind::kText, "", kKPercent, "40", 1},
      {"reduction spin at 1000", "1000", kReductionSpin, Verb::kSpin, "", 1, Kind::kText, "SetBarWidthReduction", kReduction, "1000", 1},
      {"reduction spin steps 10", "990", kReductionSpin, Verb::kSpin, "", 1, Kind::kText, "SetBarWidthReduction", kReduction, "1000", 1},
      {"reduction spin down", "0", kReductionSpin, Verb::kSpin, "", -1, Kind::kText, "SetBarWidthReduction", kReduction, "-10", 1},
      {"bar height spin steps 1", "10", kBarHeightSpin, Verb::kSpin, "", -1, Kind::kText, "SetBarHeight", kBarHeight, "9", 1},
      {"opacity spin", "100", kOpacitySpin, Verb::kSpin, "", 1, Kind::kText, "SetOpacity", kOpacity, "100", 1},
      {"opacity rounded", nullptr, kOpacity, Verb::kText, "49.5", -1, Kind::kText, "SetOpacity", kOpacity, "50", 1},
      {"bar height", nullptr, kBarHeight, Verb::kText, "12", -1, Kind::kText, "SetBarHeight", kHeight, "14", 1},
      {"size basis", nullptr, kSizeBasis, Verb::kChoose, "", 2, Kind::kText, "SetSizeBasis", kHeight, "12", 0},
      {"standard text size", nullptr, kStandard, Verb::kClick, "", -1, Kind::kText, "ResetTextSize", kFontSize, "7", 1},
      {"inversion cancelled", nullptr, kInverted, Verb::kClick, "", -1, Kind::kCancel, "SetInverted(0)", kInverted, "off", 0},
      {"inversion confirmed", nullptr, kInverted, Verb::kCheck, "", 1, Kind::kOk, "SetInverted(1)", kInverted, "on", 1},
      {"inversion off asks nothing", nullptr, kInverted, Verb::kCheck, "", 0, Kind::kText, "SetInverted(0)", kInverted, "off", 1},
      {"outline text", nullptr, kOutline, Verb::kCheck, "", 1, Kind::kText, "SetOutlineText", kOutline, "on", 1},
      {"overprint of the bars", nullptr, kOverprintBars, Verb::kCheck, "", 1, Kind::kText, "", kOverprintBars, "on", 1},
      {"overprint help", nullptr, kOverprintHelp, Verb::kClick, "", -1, Kind::kOk, "", kOverprintHelp, "!", 0},
      {"live off", nullptr, kLive, Verb::kCheck, "", 0, Kind::kText, "", kLive, "off", 0},
      {"a change with live off", nullptr, kScale, Verb::kText, "300", -1, Kind::kText, "SetScale", kScale, "300", 0},
      {"live on again regenerates", nullptr, kLive, Verb::kCheck, "", 1, Kind::kText, "", kLive, "on", 1},
  };
  // Creating first gives a selected symbol, so changes with live on lead to regenerations that
  // gBuilds counts.
  Act(kCreate, Verb::kClick);  // a symbol of this kind, selected
  ASSERT_EQ(vc().existing, 1);
  ASSERT_EQ(Shown(kCreate), "再生");
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // The text goes into the shown control, not the acted one, so a spin row starts from a known
    // edit value.
    if (r.before) SetText(r.shownId, r.before);
    // The answer is queued before the action, so a question the action asks is answered at once.
    if (r.answer != Kind::kText) Answer(r.answer);
    vc().calls.clear();
    const int builds = gBuilds;
    Act(r.id, r.verb, r.text, r.index);
    const auto& calls = vc().calls;
    // With a setter named, it must be among the recorded calls; with "", no recorded call may
    // start with "Set" (rfind at position 0 is a prefix test).
    if (*r.setter) EXPECT_NE(std::find(calls.begin(), calls.end(), r.setter), calls.end()) << r.setter;
    else EXPECT_TRUE(std::none_of(calls.begin(), calls.end(), [](const std::string& c) { return c.rfind("Set", 0) == 0; }));
    EXPECT_EQ(Shown(r.shownId), r.shown);
    EXPECT_EQ(gBuilds - builds, r.regenerations);
    // A queued answer left here means the expected question was never asked.
    EXPECT_EQ(app().user.Pending(), 0u) << "the question was asked";
  }
  // -10 is left by the "reduction spin down" row; later rows leave the reduction alone.
  EXPECT_EQ(vblock().reduction, -10);
  // The overprint row sets this header field without any recorded setter.
  EXPECT_EQ(vblock().base.head.overprintBars, 1);
}

TEST_F(ViewTest, TheScaleRefreshesTheShownLengths) {
  const int before = panel().measurements;
  // 25000 is clamped: the scale stored is 200 and the shown lengths are refreshed once.
  Act(kScale, Verb::kText, "25000");
  EXPECT_EQ(vblock().base.scale, 200);
  EXPECT_EQ(panel().measurements, before + 1);
}

TEST_F(ViewTest, SameColourCopiesToAllFourSlotsAndDisablesTheTarget) {
  auto& colors = vblock().base.head.colorSettings;
  // K typed with same colour off changes only the current slot, 0; slot 1 keeps its initial 1.0.
  Act(kKPercent, Verb::kText, "50");
  ASSERT_EQ(colors.slots[0].kFraction, 0.5);
  ASSERT_EQ(colors.slots[1].kFraction, 1.0);

  // Answering No leaves the box off and the slots and target list as they were.
  Answer(Kind::kNo);
  Act(kSameColor, Verb::kClick);
  EXPECT_EQ(Shown(kSameColor), "off") << "not confirmed";
  EXPECT_EQ(colors.sameColor, 0);
  EXPECT_EQ(colors.slots[1].kFraction, 1.0);
  EXPECT_TRUE(ui::IsEnabled(At(kColorTarget)));

  // With Yes, slot 0's K of 0.5 is copied to all four slots and the target list is disabled.
  Answer(Kind::kYes);
  Act(kSameColor, Verb::kCheck, "", 1);
  EXPECT_EQ(colors.sameColor, 1);
  for (const ColorSlot& s : colors.slots) EXPECT_EQ(s.kFraction, 0.5);
  EXPECT_FALSE(ui::IsEnabled(At(kColorTarget)));

  // With same colour on, K and the radios change every slot.
  Act(kKPercent, Verb::kText, "30");
  for (const ColorSlot& s : colors.slots) EXPECT_EQ(s.kFraction, 0.3);
  // Choosing colour sets useColor in every slot, disables the K edit and enables the swatch.
  Act(kColorRadio, Verb::kClick);
  for (const ColorSlot& s : colors.slots) EXPECT_EQ(s.useColor, 1);
  EXPECT_FALSE(ui::IsEnabled(At(kKPercent))) << "K only without colour";
  EXPECT_TRUE(ui::IsEnabled(At(kSwatch)));

  // Switching same colour off asks no question, so nothing is queued before it.
  Act(kSameColor, Verb::kCheck, "", 0);  // switching off asks nothing
  EXPECT_EQ(colors.sameColor, 0);
  EXPECT_TRUE(ui::IsEnabled(At(kColorTarget)));
}

TEST_F(ViewTest, TheColourTargetShowsItsSlot) {
  auto& slots = vblock().base.head.colorSettings.slots;
  // Slot 2 is given K 0.25 and grey, so choosing it must show "25" and the grey radio.
  slots[2].kFraction = 0.25;
  slots[2].useColor = 0;
  Act(kColorTarget, Verb::kChoose, "", 2);
  EXPECT_EQ(panel().currentColorSlot, 2);
  EXPECT_EQ(Shown(kKPercent), "25");
  EXPECT_EQ(Shown(kGrayRadio), "on");
  EXPECT_EQ(Shown(kDescription), "C: 0%, M: 0%, Y: 0%, K: 100%") << "the slot's colour, in the document's model";
}

TEST_F(ViewTest, AGradientOrPatternSlotIsShownWithoutChangingIt) {
  // Each kind is set on slot 0 with a swatch name, and ShowColorSlot must keep both the kind and
  // the name while showing the name.
  for (AIColorTag kind : {kGradient, kPattern}) {
    ColorSlot& slot = vblock().base.head.colorSettings.slots[0];
    slot.color = AIColor{};
    slot.color.kind = kind;
    std::snprintf(slot.swatchName, sizeof slot.swatchName, "%s", "Rainbow");
    slot.useColor = 1;
    const ColorSlot before = slot;
    panel().ShowColorSlot(0);
    EXPECT_EQ(slot.color.kind, kind);
    EXPECT_STREQ(slot.swatchName, before.swatchName);
    EXPECT_NE(Shown(kDescription).find("Rainbow"), std::string::npos);
  }
}

TEST_F(ViewTest, RoundBarEndsFollowThePreferences) {
  // With rounding not allowed, the refresh clears roundEnds, unchecks the box and disables it;
  // with it allowed, the checked state and the 1 stay.
  for (const std::int32_t allowed : {0, 1}) {
    SCOPED_TRACE(allowed);
    gPlugin->prefsData->roundEndsAllowed = allowed;
    vblock().roundEnds = 1;
    ui::SetCheck(At(kRound), ui::Check::kChecked);
    vc().RefreshView();
    EXPECT_EQ(ui::IsEnabled(At(kRound)), allowed == 1);
    EXPECT_EQ(Shown(kRound), allowed ? "on" : "off");
    EXPECT_EQ(vblock().roundEnds, allowed);
  }
}

TEST_F(ViewTest, AFontChoiceSetsNameAndStyleOnlyWhenItChanges) {
  // Index 0 is the font already in force, so no name is set.
  Act(kFont, Verb::kChoose, "", 0);  // the font in force
  EXPECT_EQ(std::count(vc().calls.begin(), vc().calls.end(), "SetFontName"), 0);
  Act(kFont, Verb::kChoose, "", 2);
  EXPECT_EQ(vblock().fontIndex, 2);
  EXPECT_STREQ(vblock().fontName, "Gamma");
}

TEST_F(ViewTest, AFontNameTooLongIsCutAtACharacterBoundary) {
  Act(kFont, Verb::kChoose, "", 3);
  const std::string name = vblock().fontName;
  // 1 byte for "a" plus 3 bytes per character: 1 + 84 × 3 = 253 fits in 255, while an 85th
  // character would need 256.
  EXPECT_EQ(name.size(), 1u + 84 * 3) << "the longest whole-character prefix within 255 bytes";
  EXPECT_EQ(name.substr(name.size() - 3), "\u3042");
}

TEST_F(ViewTest, TheWidthButtonSetsTheScaleFromAWantedWidth) {
  // The width dialog takes 80 in its edit and is then closed with OK, the second queued answer.
  host::Answer width;
  width.kind = Kind::kControl;
  width.controlId = kWidthEditId;
  width.verb = host::Answer::ControlVerb::kText;
  width.text = "80";
  app().user.Queue(width);
  Answer(Kind::kOk);
  const int before = panel().measurements;
  Act(kWidthButton, Verb::kClick);
  // 80 / 40 = 2: the scale is 2, shown as "200", and the width reads "80.0000".
  EXPECT_EQ(vblock().base.scale, 2);
  EXPECT_EQ(Shown(kScale), "200");
  EXPECT_EQ(Shown(kWidth), "80.0000");
  EXPECT_EQ(panel().measurements, before + 1);
}

TEST_F(ViewTest, WithSameColourAPickedColourGoesToAllFourSlots) {
  auto& colors = vblock().base.head.colorSettings;
  // All slots start grey, so after the pick they must have changed to the document's four-colour
  // model.
  for (ColorSlot& s : colors.slots) s.color = FactoryColor(kDocGrayColorModel);
  Answer(Kind::kYes);
  Act(kSameColor, Verb::kCheck, "", 1);
  Act(kColorRadio, Verb::kClick);
  // Alt is held only for the swatch click and released right after.
  app().keysDown.insert(static_cast<int>(os::Key::kAlt));  // the document's current fill
  Act(kSwatch, Verb::kClick);
  app().keysDown.clear();
  for (const ColorSlot& s : colors.slots) {
    EXPECT_EQ(s.color.kind, kFourColor) << "in the document's model";
    EXPECT_EQ(s.color.f.black, 1.0);
  }
  EXPECT_EQ(Shown(kDescription), "C: 0%, M: 0%, Y: 0%, K: 100%");
}

TEST_F(ViewTest, ASpinMovesWithinItsRange) {
  SetText(kOpacity, "100");
  // Stepping up at 100 keeps 100; stepping down then gives 99.
  Act(kOpacitySpin, Verb::kSpin, "", 1);
  EXPECT_EQ(Shown(kOpacity), "100");
  Act(kOpacitySpin, Verb::kSpin, "", -1);
  EXPECT_EQ(Shown(kOpacity), "99");
  EXPECT_EQ(ui::GetSpinPos(At(kOpacitySpin)), 0) << "at its lower end";
}

// "?" opens the help at the page of the shown panel, as the help menu item does.
TEST_F(ViewTest, TheHelpButtonOpensThePanelsPage) {
  // The help resources are copied beside the module file, so the help view has pages to open.
  std::filesystem::copy(std::filesystem::path(QAVI_RESOURCE_DIR) / "help",
                        app().Options().pluginFile.parent_path() / "QAVI7_Help",
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  // Returns the file name after the last '/' of the latest navigation, or "" when there is no help
  // controller or no navigation yet.
  const auto lastPage = [] {
    HelpCtrlr* c = gPlugin->barcodeHelpCtrlr;
    if (!c || c->helpView->HtmlView()->Hwnd()->navigations.empty()) return std::string();
    const std::string url = host::ToUtf8(c->helpView->HtmlView()->Hwnd()->navigations.back());
    return url.substr(url.rfind('/') + 1);
  };
  // 24035 is the "?" button, which has no named constant.
  Act(24035, Verb::kClick);
  const std::string page = lastPage();
  EXPECT_NE(page, "");
  EXPECT_NE(page, "barcode_index.html");
  // The help menu item must open the same page as the button.
  ASSERT_EQ(driver().MenuGo(g().barcodeHelpItem), kNoErr);
  EXPECT_EQ(lastPage(), page);
}

// With Alt held, "?" edits the selected symbol as "選択バーコードの編集" does: the panel stays on the
// symbol's type, whose menu item moves back to the top, and no help page opens.
TEST_F(ViewTest, WithAltTheHelpButtonEditsTheSelectedSymbol) {
  // Moving item 0 to the top moves this type away from position 0, so the check after Alt+"?"
  // shows it moving back.
  ASSERT_EQ(MoveMenuItemToTop(0), kNoErr);
  ASSERT_NE(g().menuOrder[ctrlr_test::kTypeIndex], 0);
  const auto* art = HostSuite<AIArtSuite>();
  AIArtHandle group = nullptr, path = nullptr;
  // A group holding one path, tagged as a barcode of this type, with the path selected, so there
  // is a selected symbol to edit.
  ASSERT_EQ(art->NewArt(kGroupArt, kPlaceAbove, nullptr, &group), kNoErr);
  ASSERT_EQ(art->NewArt(kPathArt, kPlaceInsideOnTop, group, &path), kNoErr);
  ASSERT_EQ(HostSuite<AITagSuite>()->SetTag(group, kBarcodeTagKey, kTagString, "Parent"), kNoErr);
  ASSERT_EQ(HostSuite<AITagSuite>()->SetTag(group, "VKT_pvdla_CODE39__", kTagString, "QAVI7"), kNoErr);
  ASSERT_EQ(art->SetArtUserAttr(path, kArtSelected, kArtSelected), kNoErr);

  // Alt is held only for the click.
  app().keysDown.insert(static_cast<int>(os::Key::kAlt));
  Act(24035, Verb::kClick);
  app().keysDown.clear();
  EXPECT_EQ(g().menuOrder[ctrlr_test::kTypeIndex], 0);
  EXPECT_EQ(g().currentBarcodeType, ctrlr_test::kTypeIndex);
  EXPECT_TRUE(IsPanelShown(gPlugin->barcodePanel));
  EXPECT_EQ(gPlugin->barcodeHelpCtrlr, nullptr) << "no help page";
}

TEST_F(ViewTest, TheCreateCaptionFollowsTheController) {
  vc().UpdateCreateButton(1);
  EXPECT_EQ(Shown(kCreate), "再生");
  vc().UpdateCreateButton(0);
  EXPECT_EQ(Shown(kCreate), "作成");
  panel().EnableCreateButton(false);
  EXPECT_FALSE(ui::IsEnabled(At(kCreate)));
}

// A key pressed in the panel, as the host's message loop delivers it through the module's hook.
TEST_F(ViewTest, KeyboardRules) {
  // The modifier and details columns set the state before the key; focusAfter names the control
  // that must then have the focus.
  struct Row {
    const char* what;
    int focus;
    std::uintptr_t key;
    bool ctrl;
    bool shift;
    bool details;
    host::toolkit::KeyRoute route;
    int focusAfter;  // 0: none
  };
  using Route = host::toolkit::KeyRoute;
  const Row rows[] = {
      {"Enter ends the entry", kScale, ui::kKeyReturn, false, false, false, Route::kHook, 0},
      {"Escape is eaten", kScale, ui::kKeyEscape, false, false, false, Route::kHook, kScale},
      {"Ctrl+Enter in the multi-line edit", kData, ui::kKeyReturn, true, false, false, Route::kUnhandled, kData},
      {"Enter in the multi-line edit", kData, ui::kKeyReturn, false, false, false, Route::kHook, 0},
      {"Ctrl+Enter elsewhere", kScale, ui::kKeyReturn, true, false, false, Route::kHook, 0},
      {"Tab at the last compact control wraps", kHeight, ui::kKeyTab, false, false, false, Route::kHook, kData},
      {"Shift+Tab at the first wraps back", kData, ui::kKeyTab, false, true, false, Route::kHook, kHeight},
      {"Tab at the last with details shown", kHeight, ui::kKeyTab, false, false, true, Route::kHook, kBarHeight},
      {"Tab inside the compact area", kScale, ui::kKeyTab, false, false, false, Route::kHook, kSizeBasis},
  };
  // The key rows depend on the module's keyboard hook being installed.
  ASSERT_GT(KeyboardHookUseCount(), 0);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // The details area is toggled only when its state differs from the row's.
    if (r.details != (panel().detailsShown != 0)) Act(kDetails, Verb::kClick);
    ui::SetFocus(At(r.focus));
    // Keys are cleared before the modifiers are set, so no key carries over from the row before.
    app().keysDown.clear();
    if (r.ctrl) app().keysDown.insert(static_cast<int>(os::Key::kCtrl));
    if (r.shift) app().keysDown.insert(static_cast<int>(os::Key::kShift));
    EXPECT_EQ(host::toolkit::PressKey(r.key), r.route);
    // A focusAfter of 0 means that no control may have the focus.
    EXPECT_EQ(ui::GetFocus(), r.focusAfter ? At(r.focusAfter) : nullptr);
    app().keysDown.clear();
  }
}

TEST_F(ViewTest, EnterLeavesTheEditSoItsValueIsTaken) {
  ui::SetFocus(At(kScale));
  SetText(kScale, "25000");
  // Enter leaves the edit, so its text is taken: 25000 is clamped to scale 200 and shown as
  // "20000".
  EXPECT_EQ(host::toolkit::PressKey(ui::kKeyReturn), host::toolkit::KeyRoute::kHook);
  EXPECT_EQ(Shown(kScale), "20000");
  EXPECT_EQ(vblock().base.scale, 200);
}

}  // namespace
