// Dialog-control helpers: measurement parsing by ruler unit, spin steps, mnemonics, font menus,
// the keyboard hook, full paths and the bitmap button.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <span>

#include "host/doc/documents.h"
#include "host/fonts.h"
#include "host/host_app.h"
#include "host/measure.h"
#include "host/suites.h"
#include "host/ui/toolkit.h"
#include "plugin/ai_error.h"
#include "plugin/ui/custom_controls.h"
#include "plugin/ui/dialog_helpers.h"
#include "plugin/ui/keyboard_hook.h"
#include "plugin/measurement.h"
#include "plugin/ui/panel_placement.h"
#include "plugin/path_helpers.h"
#include "plugin/suites.h"
#include "platform/suites/user.h"
#include "tests/support/temp_dir.h"

namespace {

// Points per millimetre: 72 points per inch over 25.4 mm per inch is about 2.8346, so 10 mm is
// about 28.35 pt.
constexpr double kMm = 72.0 / 25.4;

// A host with the module's suites held, and one modeless dialog in a panel:
// edit 1, spin 2, combo 3, owner-drawn button 4.
class DialogHelpers : public ::testing::Test {
 protected:
  // The order matters: the host comes first, then sSPBasic is taken from its suite objects before
  // ::Suites is built, and its Error() must be kNoErr. Template 9500 is registered before
  // dialog_.Create reads it. Control 5, an owner-drawn static, is the colour swatch's target.
  void SetUp() override {
    host::HostOptions o;
    o.home = home_.path();
    app_ = std::make_unique<host::HostApp>(o);
    sSPBasic = app_->suiteObjects().Basic();
    suites_ = std::make_unique<::Suites>();
    ASSERT_EQ(suites_->Error(), kNoErr);
    host::toolkit::RegisterTemplate(9500, R"({"caption": "Fields", "size": [200, 100], "controls": [
      {"id": 1, "kind": "edit", "style": ["tabstop"], "rect": [10, 10, 80, 12]},
      {"id": 2, "kind": "spin", "rect": [90, 10, 10, 12]},
      {"id": 3, "kind": "dropdownlist", "style": ["tabstop"], "rect": [10, 30, 120, 12]},
      {"id": 4, "kind": "ownerbutton", "rect": [10, 50, 24, 15]},
      {"id": 5, "kind": "static", "style": ["ownerdraw"], "rect": [40, 50, 20, 8]}]})");
    panel_ = host::toolkit::CreatePanelWindow(u"Panel", {0, 0, 400, 300});
    ASSERT_TRUE(dialog_.Create(panel_));
  }
  // Teardown runs in reverse order of setup, and sSPBasic is cleared only after the suites are
  // released. Any problem the host recorded fails the test that caused it.
  void TearDown() override {
    dialog_.DestroyWindow();
    host::toolkit::DestroyWindow(panel_);
    suites_.reset();
    sSPBasic = nullptr;
    EXPECT_TRUE(app_->Problems().empty());
  }
  testing_support::TempDir home_;
  std::unique_ptr<host::HostApp> app_;
  std::unique_ptr<::Suites> suites_;
  ui::WindowRef panel_ = nullptr;
  ui::Dialog dialog_{9500};
};

// ---- ParseMeasurementText

struct ParseRow {
  // A ruler code, the text as typed, the normalised text the field should show, and the value in
  // points.
  std::int32_t ruler;
  const char16_t* typed;
  const char16_t* text;
  double points;
};

// Parses each row's text with the limits 0 .. 16383 pt (5779.558 mm).
void ExpectParsed(std::span<const ParseRow> rows) {
  // The value starts at 5, so a row only passes if the parse wrote its own result.
  for (const auto& r : rows) {
    std::u16string text;
    double value = 5;
    const std::string where = std::to_string(r.ruler) + " " + host::ToUtf8(r.typed);
    ASSERT_EQ(ParseMeasurementText(r.typed, 0, 16383, &text, &value, r.ruler), kNoErr) << where;
    EXPECT_EQ(text, r.text) << where;
    EXPECT_NEAR(value, r.points, 1e-3) << where;
  }
}

// The codes run 1..11: inch, cm, pt, pica, mm, px, ft, m, yd, ft again and Q. For example 1 ft is
// 12 in, or 864 pt; 0.1 yd is 3.6 in, or 259.2 pt; 40 Q and 0.01 m both equal 10 mm. "1cm + 2" on
// the mm ruler is 10 mm + 2 mm. The pt row's text rounds to four decimals.
TEST_F(DialogHelpers, ParseMeasurementTextInEveryRulerUnit) {
  // The unit sizes are those of the host's measurement service (platform/suites/user.h).
  const ParseRow rows[] = {
      {1, u"2", u"2 in", 144},
      {2, u"1.5", u"1.5 cm", 15 * kMm},
      {3, u"12.34567", u"12.3457 pt", 12.3457},
      {4, u"3", u"3 p", 36},
      {5, u"10", u"10 mm", 10 * kMm},  // millimetres: 10 mm in points, the text with its label
      {6, u"100", u"100 px", 100},
      {7, u"1", u"1 ft", 864},
      {8, u"0.01", u"0.01 m", 10 * kMm},
      {9, u"0.1", u"0.1 yd", 259.2},
      {10, u"0.5", u"0.5 ft", 432},
      {11, u"40", u"40 Q", 10 * kMm},
      {5, u"1cm + 2", u"12 mm", 12 * kMm},  // an expression with a unit of its own
      {5, u"\uFF11\uFF10", u"10 mm", 10 * kMm},  // full-width digits
  };
  ExpectParsed(rows);
}

// 6000 mm is above 16383 pt, so the result is clamped and shown back in mm as 5779.5583. 1000 in
// is 72000 pt and clamps to 16383, shown as 227.5417 in. Codes 0, 12 and -1 show no unit label,
// and "100 pt" is still accepted.
TEST_F(DialogHelpers, ParseMeasurementTextClampsToTheLimits) {
  const ParseRow rows[] = {
      {5, u"6000", u"5779.5583 mm", 16383},
      {5, u"-3", u"0 mm", 0},
      {1, u"1000", u"227.5417 in", 16383},
      // Codes outside 1..11: a plain number in points, shown with at most 4 decimals.
      {0, u"20000", u"16383", 16383},
      {12, u"-1", u"0", 0},
      {-1, u"12.345678", u"12.3457", 12.3457},
      {0, u"100 pt", u"100", 100},
  };
  ExpectParsed(rows);
}

// On refusal both the shown text and the held value must stay untouched, so the field can be
// restored.
TEST_F(DialogHelpers, ParseMeasurementTextRefusesWhatIsNoNumberAndKeepsTheValue) {
  // A non-finite number would pass both limit comparisons unclamped: it counts as no number.
  for (std::int32_t ruler : {0, 5, 12}) {
    for (const char16_t* typed : {u"nan", u"inf", u"-inf", u"1e999", u"abc", u"3 +", u"1/0", u"(2"}) {
      std::u16string text = u"before";
      double value = 7;
      EXPECT_EQ(ParseMeasurementText(typed, 0, 100, &text, &value, ruler), kBadNumberErr)
          << ruler << " " << host::ToUtf8(typed);
      EXPECT_EQ(text, u"before");
      EXPECT_EQ(value, 7);
    }
  }
  // An emptied field is no length: the caller keeps the value it held.
  for (const std::u16string empty : {u"", u"  ", u"\u3000"}) {
    std::u16string text = u"before";
    double value = 10 * kMm;
    EXPECT_EQ(ParseMeasurementText(empty, 0, 100, &text, &value, 5), kBadNumberErr);
    EXPECT_EQ(text, u"before");
    EXPECT_EQ(value, 10 * kMm);
  }
}

// ---- the host's measurement service itself

TEST(HostMeasure, FormattingRoundsHalfAwayAndTrimsZeros) {
  struct Row {
    double value;
    const char* text;
  };
  // FormatReal rounds to four decimals, half away from zero, so ±2.00005 gives ±2.0001 and 2.00004
  // gives 2. Trailing zeros are dropped, and -0.00001 gives "0" with no sign.
  const Row rows[] = {{10, "10"}, {0.5, "0.5"}, {2.00004, "2"}, {2.00005, "2.0001"}, {-2.00005, "-2.0001"},
                      {-0.00001, "0"}, {12345678.9, "12345678.9"}};
  for (const auto& r : rows) {
    std::string text;
    ASSERT_EQ(host::measure::FormatReal(r.value, 4, &text), kNoErr);
    EXPECT_EQ(text, r.text) << r.value;
  }
  std::string text;
  EXPECT_EQ(host::measure::FormatMeasurement(72, kAIInchUnits, 4, &text), kNoErr);
  EXPECT_EQ(text, "1 in");
  EXPECT_EQ(host::measure::FormatMeasurement(72, 99, 4, &text), kBadParameterErr);
  double v = 0;
  EXPECT_EQ(host::measure::ParseReal("3p6", &v), kBadNumberErr) << "a plain number, not an expression";
  EXPECT_EQ(host::measure::ParseReal(" 12.5 mm ", &v), kNoErr);
  EXPECT_EQ(v, 12.5) << "the label is read and ignored";
  AIMeasurementOptions o;
  o.unit = kAIPointUnits;
  o.maximum = 1000;
  std::string normalised;
  // Evaluate reads expressions such as "3p6", 3 picas 6 points = 36 + 6 = 42 pt, which ParseReal
  // refuses.
  EXPECT_EQ(host::measure::Evaluate("3p6", o, &normalised, &v), kNoErr);
  EXPECT_EQ(normalised, "42 pt");
  o.minimum = 2000;
  EXPECT_EQ(host::measure::Evaluate("1", o, &normalised, &v), kBadParameterErr) << "minimum above maximum";
}

// ---- spin steps and mnemonics

TEST_F(DialogHelpers, SpinAccelerationByRulerUnit) {
  struct Row {
    std::int32_t ruler;
    std::uint32_t increment;
  };
  // Inch and cm step by 1. Picas, px and m step by 100. Every other code, including 0, negative
  // and out-of-range ones, steps by 10.
  const Row rows[] = {{1, 1}, {2, 1}, {3, 10}, {4, 100}, {5, 10}, {6, 100}, {7, 10},
                      {8, 100}, {9, 10}, {10, 10}, {11, 10}, {0, 10}, {-5, 10}, {99, 10}};
  for (const auto& r : rows) {
    SetSpinAcceleration(dialog_.Item(2), r.ruler);
    EXPECT_EQ(ui::GetSpinAccel(dialog_.Item(2)), (std::vector<ui::SpinAccel>{{0, r.increment}})) << r.ruler;
  }
  // A null control must not be touched or crash.
  SetSpinAcceleration(nullptr, 4);  // left alone
}

TEST_F(DialogHelpers, InsertControlMnemonic) {
  struct Row {
    int n;
    const char16_t* text;
    int bytes;
  };
  // The return value is the inserted text's length. Code 32 gives <DEL> as 127 does, and a
  // negative code inserts nothing and returns 0.
  const Row rows[] = {
      {0, u"<NUL>", 5}, {13, u"<CR>", 4},  {29, u"<GS>", 4}, {31, u"<US>", 4},
      {32, u"<DEL>", 5}, {127, u"<DEL>", 5},
      {-1, u"", 0},  // no mnemonic: would read before the table
      {-9, u"", 0},
  };
  ui::WindowRef edit = dialog_.Item(1);
  for (const auto& r : rows) {
    ui::SetText(edit, u"ab");
    ui::SetSelection(edit, 1, 1);
    EXPECT_EQ(InsertControlMnemonic(r.n, edit), r.bytes) << r.n;
    std::u16string expected(u"a");
    expected.append(r.text).push_back(u'b');
    EXPECT_EQ(ui::GetText(edit), expected) << r.n;
  }
  ui::SetText(edit, u"xy");
  // The range 0 to -1 selects the whole text, so the mnemonic replaces all of it as a single step
  // that Undo reverses.
  ui::SetSelection(edit, 0, -1);
  InsertControlMnemonic(9, edit);
  EXPECT_EQ(ui::GetText(edit), u"<HT>") << "replaces the selection";
  EXPECT_TRUE(ui::Undo(edit));
  EXPECT_EQ(ui::GetText(edit), u"xy") << "undoably";
}

// ---- texts and numbers in controls

TEST_F(DialogHelpers, TextsAndNumbersInControls) {
  ui::WindowRef edit = dialog_.Item(1);
  SetWindowTextUtf8(edit, "ライブ");
  EXPECT_EQ(ui::GetText(edit), u"ライブ");
  char small[8];
  GetWindowTextUtf8(edit, small);  // 9 bytes do not fit: cut at a character boundary
  EXPECT_STREQ(small, "ライ");
  ui::SetText(edit, u"\xD800x");  // an unpaired surrogate has no UTF-8 form
  EXPECT_THROW(GetWindowTextUtf8(edit, small), ai::Error);
  SetWindowInteger(-42, edit);
  EXPECT_EQ(ui::GetText(edit), u"-42");
  // Reals show with at most four decimals, rounded: 1.23456 gives 1.2346.
  SetWindowReal(1.23456, edit);
  EXPECT_EQ(ui::GetText(edit), u"1.2346");
  // 72 pt is 1 in, or 25.4 mm on ruler 5. Ruler 0 shows points with a "pt" label here, unlike
  // ParseMeasurementText, which leaves it off.
  SetWindowMeasurement(72, edit, 5);
  EXPECT_EQ(ui::GetText(edit), u"25.4 mm");
  SetWindowMeasurement(72, edit, 0);
  EXPECT_EQ(ui::GetText(edit), u"72 pt");
}

TEST_F(DialogHelpers, MoveAndResizeChildren) {
  ui::WindowRef edit = dialog_.Item(1);
  const ui::Rect before = ui::ScreenToClient(dialog_.Hwnd(), ui::GetWindowRect(edit));
  MoveChildWindow(dialog_.Hwnd(), edit, 5, 40);
  // The move shifts both edges by (5, 40), and the resize then widens by 10 and heightens by -3.
  // So right gains 5 + 10 = 15 and bottom gains 40 - 3 = 37.
  ResizeChildWindow(dialog_.Hwnd(), edit, 10, -3);
  const ui::Rect after = ui::ScreenToClient(dialog_.Hwnd(), ui::GetWindowRect(edit));
  EXPECT_EQ(after, (ui::Rect{before.left + 5, before.top + 40, before.right + 15, before.bottom + 37}));
}

// ---- font menus

TEST_F(DialogHelpers, FontMenuMarksAndSuffixesAndSelection) {
  using host::fonts::FontRecord;
  // TrueType fonts get " [TrueType]" and other-technology fonts with a second field of 1 get "
  // [OpenType]". A third field of 0 adds "◆" after the name, before any tab.
  std::vector<FontRecord> fonts = {
      {"OCRB", u"OCRB", {kAITrueTypeFontTechnology, 0, 0}},          // TrueType, flag 0
      {"KozGoPr6N", u"小塚ゴシック", {kAIOtherFontTechnology, 1, 1}},  // OpenType, flag 1
      {"Courier", u"Courier", {kAIType1FontTechnology, 0, 1}},        // neither
      {"Odd", u"Odd", {kAIOtherFontTechnology, 1, 0}},                // OpenType, flag 0
  };
  ASSERT_TRUE(host::fonts::SetFontList(*app_, fonts));
  ui::WindowRef combo = dialog_.Item(3);
  const auto items = BuildFontMenu(combo);
  const std::vector<std::u16string> expected = {u"OCRB◆\t [TrueType]", u"小塚ゴシック\t [OpenType]", u"Courier",
                                                u"Odd◆\t [OpenType]"};
  EXPECT_EQ(items, expected);
  // Widest: "小塚ゴシック\t [OpenType]" = 6 * 12 + 24 + 11 * 6 = 162, + 6 average, + 2 * 2 edges + 17.
  EXPECT_EQ(ui::GetDroppedWidth(combo), 162 + 6 + 4 + 17);
  for (const auto& t : items) ui::AddItem(combo, t);
  // With a second argument of 0 the marked form of the text is searched; with 1 the text as given.
  // The result is the item index, or -1 when nothing matches, and a miss leaves the selection
  // where the last hit put it (3).
  EXPECT_EQ(SelectFontInCombo("OCRB\t [TrueType]", 0, combo), 0);
  EXPECT_EQ(SelectFontInCombo("小塚ゴシック\t [OpenType]", 1, combo), 1);
  EXPECT_EQ(SelectFontInCombo("Odd\t [OpenType]", 0, combo), 3);
  EXPECT_EQ(SelectFontInCombo("OCRB\t [TrueType]", 1, combo), -1) << "without the mark the item is not found";
  EXPECT_EQ(ui::GetCurSel(combo), 3);
  struct Row {
    const char* display;
    const char* marked;
  };
  const Row rows[] = {{"A\t [TrueType]", "A◆\t [TrueType]"}, {"Courier", "Courier◆"}, {"ab", "ab◆"}, {"", "◆"}};
  for (const auto& r : rows) EXPECT_EQ(MarkedFontMenuText(r.display), r.marked);
}

// ---- keyboard hook

TEST_F(DialogHelpers, KeyboardHookHandsKeysToTheFocusedPanelDialogUnlessModal) {
  // Install returns the use count, and the host holds one hook however many panels share it. Tab
  // moves focus between tab stops and arrow keys are taken by the hook, while letters pass on to
  // the field. Inside ModalDialogScope no key is taken. Releases count down and unhook only at
  // zero; an extra release stays at 0, so the host sees exactly one install and one removal.
  ASSERT_EQ(InstallKeyboardHook(), 1);
  ASSERT_EQ(InstallKeyboardHook(), 2) << "a second panel shares the hook";
  EXPECT_EQ(host::toolkit::State()->hooks.size(), 1u);
  ui::SetFocus(dialog_.Item(1));
  using host::toolkit::KeyRoute;
  EXPECT_EQ(host::toolkit::PressKey(ui::kKeyTab), KeyRoute::kHook);
  EXPECT_EQ(ui::GetFocus(), dialog_.Item(3)) << "Tab moved to the next tab stop";
  ui::SetFocus(dialog_.Item(1));
  for (auto key : {ui::kKeyDown, ui::kKeyUp, ui::kKeyLeft, ui::kKeyRight})
    EXPECT_EQ(host::toolkit::PressKey(key), KeyRoute::kHook);
  EXPECT_EQ(host::toolkit::PressKey('A'), KeyRoute::kUnhandled) << "typing goes to the field";
  ui::SetFocus(dialog_.Item(1));
  {
    ModalDialogScope modal;
    EXPECT_EQ(host::toolkit::PressKey(ui::kKeyTab), KeyRoute::kUnhandled) << "left to the modal dialog's loop";
    EXPECT_EQ(ui::GetFocus(), dialog_.Item(1));
  }
  EXPECT_FALSE(IsModalDialogRunning());
  // Escape ends the panel's dialog (its default Cancel).
  EXPECT_EQ(host::toolkit::PressKey(ui::kKeyEscape), KeyRoute::kHook);
  EXPECT_EQ(dialog_.Hwnd(), nullptr);
  ReleaseKeyboardHook();
  EXPECT_EQ(KeyboardHookUseCount(), 1);
  EXPECT_EQ(host::toolkit::State()->hooks.size(), 1u);
  ReleaseKeyboardHook();
  EXPECT_EQ(KeyboardHookUseCount(), 0);
  EXPECT_TRUE(host::toolkit::State()->hooks.empty());
  ReleaseKeyboardHook();  // once more: stays at zero
  EXPECT_EQ(KeyboardHookUseCount(), 0);
  EXPECT_EQ(host::toolkit::State()->hookInstalls, 1);
  EXPECT_EQ(host::toolkit::State()->hookRemovals, 1);
}

TEST_F(DialogHelpers, InstallingTheHookClearsTheModalFlag) {
  // A modal flag left set would make the hook ignore every key, so installing resets it.
  SetModalDialogFlag(true);
  ASSERT_EQ(InstallKeyboardHook(), 1);
  EXPECT_FALSE(IsModalDialogRunning());
  ReleaseKeyboardHook();
}

// ---- full paths

TEST_F(DialogHelpers, MakeFullPathLeavesTheCurrentFolderAlone) {
  // ".." is resolved against the base without changing the process's current folder. A relative
  // base, an input longer than 299 characters, or a result too long for the buffer all yield "~".
  const auto cwd = std::filesystem::current_path();
  const std::string base = home_.path().string();
  char out[300];
  MakeFullPath(out, "presets/../QAVI7/a.vkt", base);
  EXPECT_EQ(std::string(out), base + "/QAVI7/a.vkt");
  EXPECT_EQ(std::filesystem::current_path(), cwd);
  MakeFullPath(out, "a", "relative/base");
  EXPECT_STREQ(out, "~");
  MakeFullPath(out, std::string(400, 'x'), base);
  EXPECT_STREQ(out, "~") << "longer than 299 characters";
  char tiny[4];
  MakeFullPath(tiny, "a", base);
  EXPECT_STREQ(tiny, "~") << "does not fit the buffer";
}

// ---- the bitmap button

TEST_F(DialogHelpers, BitmapButtonDrawsRaisedSunkenAndDisabledPictures) {
  // The picture is drawn into the button inset by 2 pixels on each side: 36 x 25 leaves 32 x 21,
  // scaled from the 32 x 24 bitmap with halftone. Pressing changes only the edge. While disabled,
  // disabledBitmapId is drawn, and -1 falls back to bitmapId.
  host::toolkit::RegisterBitmap(121, {32, 24});
  host::toolkit::RegisterBitmap(162, {32, 24});
  VKTBitmapButton button;
  ASSERT_TRUE(button.Attach(dialog_.Item(4)));
  button.bitmapId = 121;
  button.disabledBitmapId = 162;
  ui::Redraw(dialog_.Item(4));
  // 24 x 15 dialog units at (10, 50): x 15..51, y 81 (81.25) .. 106 (105.625): 36 x 25 pixels.
  EXPECT_EQ(host::toolkit::LastDrawing(dialog_.Item(4)),
            (std::vector<std::string>{"edge raised 0,0 36x25", "bitmap 121 0,0 32x24 -> 2,2 32x21 halftone"}));
  host::toolkit::SetPressed(dialog_.Item(4), true);
  EXPECT_EQ(host::toolkit::LastDrawing(dialog_.Item(4))[0], "edge sunken 0,0 36x25");
  EXPECT_EQ(host::toolkit::LastDrawing(dialog_.Item(4))[1], "bitmap 121 0,0 32x24 -> 2,2 32x21 halftone");
  host::toolkit::SetPressed(dialog_.Item(4), false);
  ui::Enable(dialog_.Item(4), false);
  EXPECT_EQ(host::toolkit::LastDrawing(dialog_.Item(4))[1], "bitmap 162 0,0 32x24 -> 2,2 32x21 halftone");
  button.disabledBitmapId = -1;  // no disabled picture: the normal one
  ui::Redraw(dialog_.Item(4));
  EXPECT_EQ(host::toolkit::LastDrawing(dialog_.Item(4))[1], "bitmap 121 0,0 32x24 -> 2,2 32x21 halftone");
  ui::Enable(dialog_.Item(4), true);
  // With an aspectRatio of 0.5 the height becomes 36 × 0.5 = 18, which leaves 18 - 4 = 14 for the
  // picture.
  button.aspectRatio = 0.5;  // height / width: 36 wide -> 18 high
  ui::Redraw(dialog_.Item(4));
  EXPECT_EQ(host::toolkit::LastDrawing(dialog_.Item(4)),
            (std::vector<std::string>{"edge raised 0,0 36x18", "bitmap 121 0,0 32x24 -> 2,2 32x14 halftone"}));
  button.bitmapId = -1;
  ui::Redraw(dialog_.Item(4));
  EXPECT_TRUE(host::toolkit::LastDrawing(dialog_.Item(4)).empty()) << "a negative id draws nothing";
}

// ---- panel placement

TEST_F(DialogHelpers, PanelsWithoutAPlaceCascadeFromAThirdOfTheScreen) {
  // Off-screen placements start from a third of the 1920 x 1080 screen and move 64 pixels
  // down-right with each call. The cascade value is set by hand to 384, past 320, to show it
  // starting over.
  ThePanelPlacement() = PanelPlacement{100, 50, 1.5, 0};
  // Off the screen (left of the origin): three panels in turn get the cascaded places.
  ui::WindowRef off = host::toolkit::CreatePanelWindow(u"Off", {0, 0, 300, 200});
  const PanelPoint third{1920 / 3, 1080 / 3};
  for (std::int32_t k = 0; k < 3; ++k)
    EXPECT_EQ(GetPanelLocation(off, nullptr), (PanelPoint{third.x + 64 * k, third.y + 64 * k})) << k;
  ThePanelPlacement().cascade = 384;  // past 320: starts again
  EXPECT_EQ(GetPanelLocation(off, nullptr), third);
  // A panel whose centre is on the screen keeps its place.
  ui::WindowRef on = host::toolkit::CreatePanelWindow(u"On", {400, 300, 700, 500});
  EXPECT_EQ(GetPanelLocation(on, nullptr), (PanelPoint{300, 250}));
  ui::WindowRef edge = host::toolkit::CreatePanelWindow(u"Edge", {1900, 300, 2200, 500});
  // The cascade goes on after the restart above, so this panel gets third + 64.
  EXPECT_EQ(GetPanelLocation(edge, nullptr), (PanelPoint{third.x + 64, third.y + 64})) << "centre off the screen";
  // A second panel: to the right of the first, or to its left when the screen is too narrow.
  EXPECT_EQ(GetPanelLocation(on, off), (PanelPoint{600, 250}));
  ui::WindowRef wide = host::toolkit::CreatePanelWindow(u"Wide", {0, 0, 1500, 100});
  EXPECT_EQ(GetPanelLocation(on, wide), (PanelPoint{300 - 1500, 250}));
  // 300 x 163 pixels over a scale of 1.5 is 200 x 108.67, which rounds to 200 x 109.
  EXPECT_EQ(GetPanelSizeInPoints(dialog_.Hwnd()), (PanelPoint{200, 109}));  // 300 x 163 pixels / 1.5
  EXPECT_EQ(PanelLocationToPixels({10, -3}, 31), (PanelPoint{15, -5}));  // -4.5 rounds away from zero
  EXPECT_EQ(PanelLocationToPixels({10, -3}, 17), (PanelPoint{7, -2}));
  for (auto* w : {off, on, edge, wide}) host::toolkit::DestroyWindow(w);
  // The placement is reset so other tests see its default.
  ThePanelPlacement() = PanelPlacement{};
}

// ---- the colour swatch

TEST_F(DialogHelpers, ColorSwatchIsRenderedDimmedWhileDisabledAndKeepsItsFirstSize) {
  // The CMYK document gives the swatch a document to render colours in.
  host::doc::Documents(*app_).New(595, 842, kDocCMYKColorModel);
  VKTColorImageView swatch;
  ASSERT_TRUE(swatch.Attach(dialog_.Item(5)));
  AIColor red;
  red.kind = kThreeColor;
  red.rgb = {1, 0, 0};
  swatch.SetColor(red);
  const ui::Bitmap* image = ui::GetImage(dialog_.Item(5));
  ASSERT_NE(image, nullptr);
  // 20 x 8 dialog units at (40, 50): 30 x 13 pixels.
  ASSERT_EQ(image->width, 30);
  ASSERT_EQ(image->height, 13);
  // The host's alpha, red, green, blue reversed: blue, green, red, alpha.
  EXPECT_EQ(std::vector<std::uint8_t>(image->pixels.begin(), image->pixels.begin() + 4),
            (std::vector<std::uint8_t>{0, 0, 255, 255}));
  ui::Redraw(dialog_.Item(5));
  EXPECT_EQ(host::toolkit::LastDrawing(dialog_.Item(5)), (std::vector<std::string>{"frame 0,0 30x13 #000000"}));

  // Disabling halves the alpha, 255 to 127, and keeps the colour bytes. The frame turns grey
  // (#AAAAAA), and re-enabling restores both.
  swatch.Enable(false);
  EXPECT_FALSE(ui::IsEnabled(dialog_.Item(5)));
  EXPECT_EQ(ui::GetImage(dialog_.Item(5))->pixels[3], 127) << "alpha halved";
  EXPECT_EQ(ui::GetImage(dialog_.Item(5))->pixels[2], 255) << "same colour";
  EXPECT_EQ(host::toolkit::LastDrawing(dialog_.Item(5)), (std::vector<std::string>{"frame 0,0 30x13 #AAAAAA"}));
  swatch.Enable(true);
  EXPECT_EQ(ui::GetImage(dialog_.Item(5))->pixels[3], 255);
  EXPECT_EQ(host::toolkit::LastDrawing(dialog_.Item(5)), (std::vector<std::string>{"frame 0,0 30x13 #000000"}));

  // Resized later: the swatch keeps the size of its first rendering.
  ResizeChildWindow(dialog_.Hwnd(), dialog_.Item(5), 20, 20);
  swatch.SetColor(red);
  EXPECT_EQ(ui::GetImage(dialog_.Item(5))->width, 30);

  // The custom colour names no spot colour in the document, so rendering throws kBadParameterErr.
  // The context depth back at 0 shows the host context was popped on that throw.
  AIColor spot;
  spot.kind = kCustomColor;  // no such spot colour in the document
  try {
    swatch.SetColor(spot);
    ADD_FAILURE() << "a colour the host cannot render raises";
  } catch (const ai::Error& e) {
    EXPECT_EQ(e.code(), kBadParameterErr);
  }
  EXPECT_EQ(app_->contextDepth, 0) << "the context is popped on the way out";
}

}  // namespace
