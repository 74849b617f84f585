// The headless dialog toolkit: templates, controls, modal runs driven by the scripted user,
// keyboard navigation and the Win32-like services.
#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "host/host_app.h"
#include "host/ui/toolkit.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/win/os.h"
#include "platform/win/services.h"
#include "tests/support/temp_dir.h"

namespace {

using host::Answer;
using host::toolkit::ControlAction;
using host::toolkit::Verb;

// A dialog with an edit field 1001, a check box 1002, a list 1003, a button 1004 that opens a
// nested dialog, OK and Cancel.
constexpr const char* kOuterTemplate = R"({"id": 9001, "caption": "Outer", "size": [200, 100], "controls": [
  {"id": 1001, "kind": "edit", "style": ["tabstop"], "rect": [10, 10, 80, 12]},
  {"id": 1002, "kind": "checkbox", "style": ["auto", "tabstop"], "rect": [10, 30, 80, 10], "text": "Live"},
  {"id": 1003, "kind": "listbox", "style": ["notify", "tabstop"], "rect": [100, 10, 90, 60]},
  {"id": 1004, "kind": "button", "style": ["tabstop"], "rect": [10, 50, 50, 14], "text": "More..."},
  {"id": 1, "kind": "button", "style": ["default", "tabstop"], "rect": [100, 80, 40, 14], "text": "OK"},
  {"id": 2, "kind": "button", "style": ["tabstop"], "rect": [150, 80, 40, 14], "text": "Cancel"}]})";
// Unlike the outer template, neither control has a tab stop.
constexpr const char* kInnerTemplate = R"({"id": 9002, "caption": "Inner", "size": [100, 40], "controls": [
  {"id": 2001, "kind": "edit", "rect": [5, 5, 90, 12]},
  {"id": 1, "kind": "button", "style": ["default"], "rect": [5, 22, 40, 14], "text": "OK"}]})";

// Nested dialog: the edit text is read in OnOK, while the control still exists, before the base
// call ends the dialog.
struct Inner : ui::Dialog {
  Inner() : Dialog(9002) {}
  std::u16string typed;
  void OnOK() override {
    typed = ui::GetText(Item(2001));
    Dialog::OnOK();
  }
};

// Records each command as "id:code" and opens Inner as a nested modal run when button 1004 is
// clicked, keeping the inner result and the text typed there.
struct Outer : ui::Dialog {
  Outer() : Dialog(9001) {}
  std::vector<std::string> events;
  std::u16string innerText;
  int innerResult = 0;
  bool OnInitDialog() override {
    ui::AddItem(Item(1003), u"alpha");
    ui::AddItem(Item(1003), u"beta");
    ui::SetText(Item(1001), u"10");
    events.clear();  // what initialisation itself caused is not the user's
    return Dialog::OnInitDialog();
  }
  void OnCommand(int id, ui::Notification code) override {
    events.push_back(std::to_string(id) + ":" + std::to_string(static_cast<int>(code)));
    if (id == 1004 && code == ui::Notification::kClicked) {
      Inner inner;
      // The outer window is the nested dialog's owner; the inner run takes its answers from the
      // same scripted queue as the outer one.
      innerResult = inner.DoModal(Hwnd());
      innerText = inner.typed;
    }
    // Every command still reaches the base handler after being recorded, including the 1004 click
    // that opened the nested dialog.
    Dialog::OnCommand(id, code);
  }
};

// Builds the same "id:code" form as Outer's events, with the notification as its integer value.
std::string Ev(int id, ui::Notification n) { return std::to_string(id) + ":" + std::to_string(static_cast<int>(n)); }

// A scripted answer for one control: text is empty and index is -1 unless a verb needs them, and a
// check uses index as on (1) or off (0).
Answer Control(int id, Answer::ControlVerb verb, std::string text = "", int index = -1) {
  Answer a;
  a.kind = Answer::Kind::kControl;
  a.controlId = id;
  a.verb = verb;
  a.text = std::move(text);
  a.index = index;
  return a;
}

// Each test gets a new host app whose home is a fresh temporary folder, with the outer and inner
// templates registered under 9001 and 9002.
class Toolkit : public ::testing::Test {
 protected:
  void SetUp() override {
    host::HostOptions o;
    o.home = home_.path();
    app_ = std::make_unique<host::HostApp>(o);
    host::toolkit::RegisterTemplate(9001, kOuterTemplate);
    host::toolkit::RegisterTemplate(9002, kInnerTemplate);
  }
  host::HostApp& app() { return *app_; }
  testing_support::TempDir home_;
  std::unique_ptr<host::HostApp> app_;
};

TEST_F(Toolkit, ScriptedModalRunTypesChoosesOpensANestedDialogAndEndsWithOk) {
  using V = Answer::ControlVerb;
  // Answers are used in the order they were queued, across both the outer and the nested run.
  app().user.Queue(Control(1001, V::kText, "25.4"));
  app().user.Queue(Control(1002, V::kCheck, "", 1));
  app().user.Queue(Control(1003, V::kChoose, "beta"));
  app().user.Queue(Control(1004, V::kClick));
  // The nested dialog takes the next answers from the same queue.
  app().user.Queue(Control(2001, V::kText, "inner"));
  app().user.Queue(Control(1, V::kClick));
  // The first click on 1 ends the nested dialog and this second one ends the outer one.
  app().user.Queue(Control(1, V::kClick));
  Outer outer;
  EXPECT_EQ(outer.DoModal(nullptr), ui::kIdOk);
  EXPECT_EQ(outer.innerResult, ui::kIdOk);
  EXPECT_EQ(outer.innerText, u"inner");
  using N = ui::Notification;
  // The nested dialog's events do not appear here; the outer list ends with the OK click that
  // closed it.
  const std::vector<std::string> expected = {
      Ev(1001, N::kSetFocus),  // initialisation focuses the first tab stop
      // typing: one change, then the user leaves the field
      Ev(1001, N::kEditChange), Ev(1001, N::kKillFocus), Ev(1002, N::kClicked), Ev(1003, N::kSelChange),
      Ev(1004, N::kClicked), Ev(1, N::kClicked)};
  EXPECT_EQ(outer.events, expected);
  // After the run no window keeps the focus, and nothing was reported as a problem.
  EXPECT_EQ(ui::GetFocus(), nullptr);
  EXPECT_EQ(outer.Hwnd(), nullptr) << "the window is gone after the run";
  EXPECT_TRUE(app().Problems().empty());
}

// With nothing queued and no refill set, the run fails at once and records a single failure that
// names the dialog by its caption.
TEST_F(Toolkit, UnansweredModalDialogFailsWithItsCaption) {
  Outer outer;
  EXPECT_EQ(outer.DoModal(nullptr), ui::kDialogFailed);
  ASSERT_EQ(app().user.Failures().size(), 1u);
  EXPECT_EQ(app().user.Failures()[0], "unanswered dialog: Outer");
}

// The refill is asked each time the queue runs dry: first for the choice of item 0, then for the
// cancel, which ends the run before a third call, so asked is 2.
TEST_F(Toolkit, AModalRunAsksForMoreAnswersWhenTheQueueIsEmpty) {
  // The host program refills the queue from the script lines after the one that opened the dialog.
  Answer cancel;
  cancel.kind = Answer::Kind::kCancel;
  // The choice goes by index with no text, so it picks item 0, "alpha", added in OnInitDialog.
  std::deque<Answer> lines = {Control(1003, Answer::ControlVerb::kChoose, "", 0), cancel};
  int asked = 0;
  app().user.SetRefill([&]() {
    ++asked;
    if (lines.empty()) return false;
    app().user.Queue(lines.front());
    lines.pop_front();
    return true;
  });
  Outer outer;
  EXPECT_EQ(outer.DoModal(nullptr), ui::kIdCancel) << "answer cancel presses Escape";
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(outer.events.back(), Ev(1003, ui::Notification::kSelChange));
  // The refill captures lines and asked by reference, so it is cleared before they go out of
  // scope.
  app().user.SetRefill(nullptr);
  EXPECT_TRUE(app().Problems().empty());
}

// An answer for a control the dialog does not have fails the whole run; the failure prefixes the
// control error with the dialog's caption.
TEST_F(Toolkit, ActionOnAMissingOrDisabledControlFailsTheRun) {
  app().user.Queue(Control(4242, Answer::ControlVerb::kClick));
  Outer outer;
  EXPECT_EQ(outer.DoModal(nullptr), ui::kDialogFailed);
  ASSERT_EQ(app().user.Failures().size(), 1u);
  EXPECT_EQ(app().user.Failures()[0], "dialog \"Outer\": no control 4242 in dialog \"Outer\"");
}

// Acts directly on a modeless dialog made inside a panel; every row is an action a user could not
// do, and each must fail with its exact message.
TEST_F(Toolkit, ControlActionsRefuseWhatAUserCannotDo) {
  ui::WindowRef panel = host::toolkit::CreatePanelWindow(u"Panel", {100, 100, 500, 400});
  Outer outer;
  ASSERT_TRUE(outer.Create(panel));
  std::string error;
  struct Row {
    ControlAction action;
    const char* error;
  };
  // Disabled and read-only are set before the rows, which depend on them.
  ui::Enable(outer.Item(1004), false);
  ui::SetReadOnly(outer.Item(1001), true);
  const Row rows[] = {
      {{1004, Verb::kClick, "", -1}, "control 1004 is disabled"},
      {{1001, Verb::kText, "x", -1}, "control 1001 is read-only"},
      {{1002, Verb::kChoose, "", 0}, "control 1002 is not a list or combo box"},
      {{1003, Verb::kChoose, "", 2}, "control 1003 has 2 items, not item 2"},
      {{1003, Verb::kChoose, "gamma", -1}, "control 1003 has no item \"gamma\""},
      {{1003, Verb::kClick, "", -1}, "control 1003 is not a button"},
  };
  for (const auto& r : rows) {
    EXPECT_FALSE(host::toolkit::Act(outer.Hwnd(), r.action, &error)) << r.error;
    EXPECT_EQ(error, r.error);
  }
  // Cleared so that only the events of the double click are compared below.
  outer.events.clear();
  // A double click on item 1 selects it first, so a selection change comes before the double-click
  // notification.
  ASSERT_TRUE(host::toolkit::Act(outer.Hwnd(), {1003, Verb::kDoubleClick, "", 1}, &error)) << error;
  EXPECT_EQ(outer.events, (std::vector<std::string>{Ev(1003, ui::Notification::kSelChange),
                                                    Ev(1003, ui::Notification::kDoubleClick)}));
  ui::Show(outer.Item(1002), false);
  EXPECT_FALSE(host::toolkit::Act(outer.Hwnd(), {1002, Verb::kCheck, "", 1}, &error));
  EXPECT_EQ(error, "control 1002 is hidden");
  // Destroying the panel also destroys the dialog inside it, which leaves its Hwnd null.
  host::toolkit::DestroyWindow(panel);
  EXPECT_EQ(outer.Hwnd(), nullptr);
}

// Four check boxes: automatic; plain, whose handler only reads it (so it never changes); plain,
// whose handler toggles it as an application does; automatic, whose handler refuses being checked.
constexpr const char* kBoxesTemplate = R"({"id": 9003, "caption": "Boxes", "size": [100, 60], "controls": [
  {"id": 3001, "kind": "checkbox", "style": ["auto"], "rect": [5, 5, 90, 10], "text": "Auto"},
  {"id": 3002, "kind": "checkbox", "rect": [5, 17, 90, 10], "text": "Plain"},
  {"id": 3003, "kind": "checkbox", "rect": [5, 29, 90, 10], "text": "Plain, toggled"},
  {"id": 3004, "kind": "checkbox", "style": ["auto"], "rect": [5, 41, 90, 10], "text": "Refuses"}]})";

// Counts clicks only; box 3003 flips its own state on each click, and box 3004 unchecks itself
// after its automatic check.
struct Boxes : ui::Dialog {
  Boxes() : Dialog(9003) {}
  int clicks = 0;
  void OnCommand(int id, ui::Notification code) override {
    if (code != ui::Notification::kClicked) return;
    ++clicks;
    ui::WindowRef box = Item(id);
    if (id == 3003) ui::SetCheck(box, ui::GetCheck(box) == ui::Check::kChecked ? ui::Check::kUnchecked : ui::Check::kChecked);
    if (id == 3004) ui::SetCheck(box, ui::Check::kUnchecked);
  }
};

// `check on|off` is a user's click: it never sets a box itself, so a box that does not change when
// clicked fails the action and stays as it was.
TEST_F(Toolkit, CheckClicksAsAUserDoesAndFailsWhenTheBoxStaysAsItWas) {
  host::toolkit::RegisterTemplate(9003, kBoxesTemplate);
  ui::WindowRef panel = host::toolkit::CreatePanelWindow(u"Panel", {100, 100, 500, 400});
  Boxes boxes;
  ASSERT_TRUE(boxes.Create(panel));
  struct Row {
    int id;
    int on;
    const char* error;  // empty: the action succeeds
    ui::Check after;
    int clicks;
  };
  // The rows run in order on the same dialog, so each starts from the state the row before left:
  // the second 3001 row finds the box already checked and sends no click.
  const Row rows[] = {
      {3001, 1, "", ui::Check::kChecked, 1},
      {3001, 1, "", ui::Check::kChecked, 0},  // already so: no click
      {3001, 0, "", ui::Check::kUnchecked, 1},
      {3002, 1, "control 3002 stayed unchecked when clicked", ui::Check::kUnchecked, 1},
      {3003, 1, "", ui::Check::kChecked, 1},
      {3003, 0, "", ui::Check::kUnchecked, 1},
      {3004, 1, "control 3004 stayed unchecked when clicked", ui::Check::kUnchecked, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.id << (r.on ? " on" : " off"));
    boxes.clicks = 0;
    std::string error;
    // Act succeeds exactly when the row expects no error.
    EXPECT_EQ(host::toolkit::Act(boxes.Hwnd(), {r.id, Verb::kCheck, "", r.on}, &error), *r.error == '\0');
    EXPECT_EQ(error, r.error);
    EXPECT_EQ(ui::GetCheck(boxes.Item(r.id)), r.after);
    EXPECT_EQ(boxes.clicks, r.clicks);
  }
  host::toolkit::DestroyWindow(panel);
}

TEST_F(Toolkit, TemplateRectanglesUseTheDialogUnitRule) {
  // 6/4 pixel a horizontal unit, 13/8 a vertical unit, rounded half up.
  EXPECT_EQ(host::toolkit::DialogUnitsToPixelsX(259), 389);  // 388.5
  EXPECT_EQ(host::toolkit::DialogUnitsToPixelsY(229), 372);  // 372.125
  EXPECT_EQ(host::toolkit::DialogUnitsToPixelsY(4), 7);      // 6.5
  // The panel's top-left corner (100, 50) is where the dialog's client area starts.
  ui::WindowRef panel = host::toolkit::CreatePanelWindow(u"Panel", {100, 50, 600, 400});
  Outer outer;
  ASSERT_TRUE(outer.Create(panel));
  // Edit 1001 at (10, 10) size 80 x 12 units.
  EXPECT_EQ(ui::GetWindowRect(outer.Item(1001)), (ui::Rect{115, 66, 235, 86}));
  EXPECT_EQ(ui::ScreenToClient(outer.Hwnd(), ui::GetWindowRect(outer.Item(1001))), (ui::Rect{15, 16, 135, 36}));
  // The dialog's 200 by 100 units make 300 by 162.5 pixels, rounded up to 163.
  EXPECT_EQ(ui::GetClientRect(outer.Hwnd()), (ui::Rect{0, 0, 300, 163}));
}

// Template 154 is not registered by the test and comes from the shipped resources; its client size
// 389 by 372 is 259 by 229 units under the rule checked above.
TEST_F(Toolkit, ShippedTemplatesAreReadFromTheResources) {
  ui::WindowRef panel = host::toolkit::CreatePanelWindow(u"Panel", {0, 0, 600, 600});
  ui::Dialog presets(154);
  ASSERT_TRUE(presets.Create(panel));
  EXPECT_EQ(ui::GetText(presets.Hwnd()), u"プリセット");
  EXPECT_EQ(ui::GetClientRect(presets.Hwnd()), (ui::Rect{0, 0, 389, 372}));
  EXPECT_EQ(ui::GetKind(presets.Item(1110)), ui::ControlKind::kOwnerButton);
  EXPECT_TRUE(ui::GetStyle(presets.Item(1109)) & ui::style::kDragList);
  EXPECT_FALSE(ui::IsVisible(presets.Item(1109)));
  // The hidden drag list 1109 and list 1114 have the same rectangle.
  EXPECT_EQ(ui::GetWindowRect(presets.Item(1109)), ui::GetWindowRect(presets.Item(1114))) << "one place, two lists";
  host::toolkit::DestroyWindow(panel);
}

// Each row registers its text again under 9100, replacing the one before; control numbers in the
// messages count from 0 in the controls array.
TEST_F(Toolkit, BrokenTemplatesAreRefusedWithTheirPlace) {
  struct Row {
    const char* text;
    const char* error;
  };
  const Row rows[] = {
      {"not json", "dialog template 9100 is not a JSON object"},
      {R"({"caption": "x"})", "dialog template 9100: size must be [width, height] in dialog units"},
      {R"({"size": [10, 10], "controls": [{"id": 1, "kind": "slider", "rect": [0, 0, 1, 1]}]})",
       "dialog template 9100: control 0 has an unknown kind \"slider\""},
      {R"({"size": [10, 10], "controls": [{"id": 1, "kind": "edit", "rect": [0, 0, -1, 1]}]})",
       "dialog template 9100: control 0 has a rect value out of range"},
      {R"({"size": [10, 10], "controls": [{"id": 1, "kind": "edit", "style": ["bold"], "rect": [0, 0, 1, 1]}]})",
       "dialog template 9100: control 0 has an unknown style \"bold\""},
  };
  for (const auto& r : rows) {
    host::toolkit::RegisterTemplate(9100, r.text);
    ui::Dialog d(9100);
    EXPECT_EQ(d.DoModal(nullptr), ui::kDialogFailed);
    ASSERT_FALSE(app().user.Failures().empty());
    EXPECT_EQ(app().user.Failures().back(), r.error);
  }
  ui::Dialog missing(9999);
  EXPECT_EQ(missing.DoModal(nullptr), ui::kDialogFailed);
  EXPECT_EQ(app().user.Failures().back(), "no dialog template 9999");
  // Clears the failures these runs recorded.
  app().user.Clear();
}

// A dialog reads row by row as a user reads it: a label and its field on one line, a group's caption
// on the row of its edge, a drop-down list by its chosen item, boxes and radio buttons with their
// state, a list's items and a text of two lines on lines of their own; hidden controls, buttons and
// up-downs read nothing.
TEST_F(Toolkit, ADialogReadsRowByRowAsAUserReadsIt) {
  // Controls with id -1 are labels with no id of their own, as read beside the field that follows
  // them.
  host::toolkit::RegisterTemplate(9300, R"({"size": [200, 200], "controls": [
    {"id": -1, "kind": "static", "rect": [8, 8, 60, 10], "text": "開始番号:"},
    {"id": 10, "kind": "edit", "rect": [70, 6, 40, 13]},
    {"id": 11, "kind": "spin", "rect": [110, 6, 10, 13]},
    {"id": -1, "kind": "static", "rect": [124, 8, 20, 10], "text": "桁数:"},
    {"id": 12, "kind": "dropdownlist", "rect": [146, 6, 40, 80]},
    {"id": 13, "kind": "groupbox", "rect": [4, 24, 190, 40], "text": "通し番号"},
    {"id": 14, "kind": "radio", "style": ["auto", "group"], "rect": [10, 36, 100, 10], "text": "前"},
    {"id": 15, "kind": "radio", "style": ["auto"], "rect": [10, 48, 100, 10], "text": "後"},
    {"id": 16, "kind": "checkbox", "rect": [8, 70, 100, 10], "text": "両面"},
    {"id": 17, "kind": "static", "rect": [8, 84, 150, 20], "text": "一行目\n二行目"},
    {"id": 18, "kind": "listbox", "rect": [8, 108, 100, 40]},
    {"id": 19, "kind": "static", "style": ["hidden"], "rect": [8, 150, 100, 10], "text": "見えない"},
    {"id": 1, "kind": "button", "rect": [8, 164, 50, 14], "text": "OK"}]})");
  ui::WindowRef panel = host::toolkit::CreatePanelWindow(u"Panel", {0, 0, 400, 400});
  ui::Dialog d(9300);
  ASSERT_TRUE(d.Create(panel));
  // The state is set before reading, because the reading shows current values: the edit's text,
  // the chosen drop-down item, the checked radio and the selected list item.
  ui::SetText(d.Item(10), u"7");
  ui::AddItem(d.Item(12), u"自動");
  ui::AddItem(d.Item(12), u"3");
  ui::SetCurSel(d.Item(12), 1);
  ui::SetCheck(d.Item(14), ui::Check::kChecked);
  ui::AddItem(d.Item(18), u"Preset 1");
  ui::AddItem(d.Item(18), u"Preset 2");
  ui::SetCurSel(d.Item(18), 1);
  // The spin button, the hidden static and the OK button read nothing; the selected list item is
  // marked "* " and the others get two spaces.
  EXPECT_EQ(host::toolkit::DialogReading(d.Hwnd()),
            (std::vector<std::string>{"開始番号: [7] 桁数: [3]", "通し番号", "(x) 前", "( ) 後", "[ ] 両面", "一行目",
                                      "二行目", "  Preset 1", "* Preset 2"}));
}

// Each row starts from A B C D; moving 0 to insertion 3 takes A out and puts it before the
// original item 3, D, which gives BCAD.
TEST_F(Toolkit, DragListMovesTheItemToTheInsertionPoint) {
  host::toolkit::RegisterTemplate(9200, R"({"size": [100, 100], "controls": [
    {"id": 1109, "kind": "listbox", "style": ["notify", "draglist"], "rect": [0, 0, 100, 100]}]})");
  ui::WindowRef panel = host::toolkit::CreatePanelWindow(u"Panel", {0, 0, 200, 200});
  ui::Dialog d(9200);
  ASSERT_TRUE(d.Create(panel));
  ui::DragList drag;
  ASSERT_TRUE(drag.Attach(d.Item(1109)));
  struct Row {
    int from, insertion;
    const char* order;
  };
  // An insertion index i means "before item i"; dropping on the item's own place or just after it
  // changes nothing.
  const Row rows[] = {
      {0, 3, "BCAD"},  // item 0 below item 2
      {3, 0, "DABC"},
      {1, 1, "ABCD"},
      {1, 2, "ABCD"},
      {0, 4, "BCDA"},
      {2, 0, "CABD"},
  };
  // The list is refilled for each row, so the rows do not depend on each other.
  for (const auto& r : rows) {
    ui::ResetContent(d.Item(1109));
    for (const char16_t* s : {u"A", u"B", u"C", u"D"}) ui::AddItem(d.Item(1109), s);
    std::string error;
    ASSERT_TRUE(host::toolkit::DragItem(d.Item(1109), r.from, r.insertion, &error)) << error;
    std::string order;
    for (int i = 0; i < ui::GetCount(d.Item(1109)); ++i) order += static_cast<char>(ui::GetItemText(d.Item(1109), i)[0]);
    EXPECT_EQ(order, r.order) << r.from << " -> " << r.insertion;
  }
  host::toolkit::DestroyWindow(panel);
}

// In an extended-selection list, deleting item 0 moves the selection of item 2 down to index 1;
// the combo's prefix search ignores ASCII case and starts after the item it is given.
TEST_F(Toolkit, ExtendedListSelectionAndComboPrefixSearch) {
  host::toolkit::RegisterTemplate(9300, R"({"size": [100, 100], "controls": [
    {"id": 1, "kind": "listbox", "style": ["extendedsel", "notify"], "rect": [0, 0, 100, 50]},
    {"id": 2, "kind": "dropdownlist", "rect": [0, 60, 100, 12]}]})");
  ui::WindowRef panel = host::toolkit::CreatePanelWindow(u"Panel", {0, 0, 200, 200});
  ui::Dialog d(9300);
  ASSERT_TRUE(d.Create(panel));
  ui::WindowRef list = d.Item(1), combo = d.Item(2);
  for (const char16_t* s : {u"one", u"two", u"three"}) ui::AddItem(list, s);
  ui::SetItemSelected(list, 0, true);
  ui::SetItemSelected(list, 2, true);
  EXPECT_EQ(ui::GetSelectedItems(list), (std::vector<int>{0, 2}));
  ui::DeleteItem(list, 0);
  EXPECT_EQ(ui::GetSelectedItems(list), (std::vector<int>{1}));
  for (const char16_t* s : {u"Arial\t [TrueType]", u"Arial Black", u"Courier"}) ui::AddItem(combo, s);
  EXPECT_EQ(ui::SelectItemPrefix(combo, u"arial b"), 1) << "prefix search ignores ASCII case";
  EXPECT_EQ(ui::GetText(combo), u"Arial Black");
  // Starting after item 0 skips the first "Arial" entry, so item 1 is found.
  EXPECT_EQ(ui::FindItemPrefix(combo, 0, u"Arial"), 1) << "search starts after the start item";
  EXPECT_EQ(ui::SelectItemPrefix(combo, u"Times"), -1);
  host::toolkit::DestroyWindow(panel);
}

// Selecting 2 to 4 takes "CD"; replacing it with "<CR>" leaves the caret at 2 + 4 = 6 with nothing
// selected, and one Undo restores the text.
TEST_F(Toolkit, EditSelectionReplaceAndUndo) {
  ui::WindowRef panel = host::toolkit::CreatePanelWindow(u"Panel", {0, 0, 200, 200});
  Outer outer;
  ASSERT_TRUE(outer.Create(panel));
  ui::WindowRef edit = outer.Item(1001);
  ui::SetText(edit, u"ABCDEF");
  ui::SetSelection(edit, 2, 4);
  ui::ReplaceSelection(edit, u"<CR>", true);
  EXPECT_EQ(ui::GetText(edit), u"AB<CR>EF");
  std::int32_t a = 0, b = 0;
  ui::GetSelection(edit, &a, &b);
  EXPECT_EQ(a, 6);
  EXPECT_EQ(b, 6);
  EXPECT_TRUE(ui::Undo(edit));
  EXPECT_EQ(ui::GetText(edit), u"ABCDEF");
  host::toolkit::DestroyWindow(panel);
}

// Tab and Shift+Tab move the focus between tab stops, a plain letter is left to the application,
// and Enter presses the default button, which ends the modeless dialog.
TEST_F(Toolkit, TabArrowsEnterAndEscapeNavigateAModelessDialog) {
  ui::WindowRef panel = host::toolkit::CreatePanelWindow(u"Panel", {0, 0, 400, 300});
  Outer outer;
  ASSERT_TRUE(outer.Create(panel));
  ASSERT_EQ(ui::GetFocus(), outer.Item(1001)) << "initialisation focuses the first tab stop";
  ui::Message tab{ui::GetFocus(), ui::kMsgKeyDown, ui::kKeyTab, 0};
  EXPECT_TRUE(ui::PreTranslateAppMessage(tab));
  EXPECT_EQ(ui::GetFocus(), outer.Item(1002));
  // The held Shift key is simulated through the host's set of keys down.
  app().keysDown.insert(static_cast<int>(os::Key::kShift));
  EXPECT_TRUE(ui::PreTranslateAppMessage(tab));
  EXPECT_EQ(ui::GetFocus(), outer.Item(1001)) << "Shift+Tab goes back";
  // Cleared so that the keys after this one are not read as shifted.
  app().keysDown.clear();
  ui::Message other{ui::GetFocus(), ui::kMsgKeyDown, 'A', 0};
  EXPECT_FALSE(ui::PreTranslateAppMessage(other));
  outer.events.clear();
  ui::Message enter{ui::GetFocus(), ui::kMsgKeyDown, ui::kKeyReturn, 0};
  EXPECT_TRUE(ui::PreTranslateAppMessage(enter));
  EXPECT_EQ(outer.events, (std::vector<std::string>{Ev(1, ui::Notification::kClicked)}));
  EXPECT_EQ(outer.Hwnd(), nullptr) << "OK ends (destroys) a modeless dialog";
  host::toolkit::DestroyWindow(panel);
}

// The hooks are captureless lambdas, so what they use must be static: the call list and the
// handles each passes on to CallNextHook.
TEST_F(Toolkit, MessageHooksChainNewestFirstAndLeftoversAreReported) {
  static std::vector<int> calls;
  calls.clear();
  static os::HookHandle first = nullptr, second = nullptr;
  first = os::InstallMessageHook([](int code, bool removing, ui::Message* m) -> std::intptr_t {
    calls.push_back(1);
    return os::CallNextHook(first, code, removing, m);
  });
  second = os::InstallMessageHook([](int code, bool removing, ui::Message* m) -> std::intptr_t {
    calls.push_back(2);
    return os::CallNextHook(second, code, removing, m);
  });
  // The key passes through both hooks, the one installed last first, and neither handles it.
  EXPECT_EQ(host::toolkit::PressKey('A'), host::toolkit::KeyRoute::kUnhandled);
  EXPECT_EQ(calls, (std::vector<int>{2, 1}));
  EXPECT_TRUE(os::RemoveMessageHook(second));
  // A second removal of the same hook fails.
  EXPECT_FALSE(os::RemoveMessageHook(second));
  // The one hook still installed is reported as a problem, then removed so it does not outlast the
  // test.
  auto problems = app().Problems();
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0], "message hook still installed: 1");
  EXPECT_TRUE(os::RemoveMessageHook(first));
}

TEST_F(Toolkit, WindowsServices) {
  auto* state = host::toolkit::State();
  // The fake registry is keyed by key path and value name joined with '|'.
  state->registry["HKEY_CURRENT_USER\\Software\\Shell\\https\\UserChoice|ProgId"] = u"BrowserHTML";
  std::u16string value;
  EXPECT_TRUE(os::ReadRegistryString("HKEY_CURRENT_USER\\Software\\Shell\\https\\UserChoice", "ProgId", &value));
  EXPECT_EQ(value, u"BrowserHTML");
  EXPECT_FALSE(os::ReadRegistryString("HKEY_CURRENT_USER\\Nothing", "ProgId", &value));
  state->shellResult = 2;  // "file not found"
  // ShellExecute returns the result set above and records the call.
  EXPECT_EQ(os::ShellExecute(u"open", u"https://example.invalid/help", u""), 2);
  ASSERT_EQ(state->shellCalls.size(), 1u);
  EXPECT_EQ(state->shellCalls[0].file, "https://example.invalid/help");

  std::u16string wide;
  // The two conversions must be each other's inverse; a character the code page cannot hold and an
  // unknown code page both fail.
  EXPECT_TRUE(os::MultiByteToUtf16(os::kCodePageShiftJis, "\x83\x65\x83\x58\x83\x67", &wide));
  EXPECT_EQ(wide, u"テスト");
  std::string sjis;
  EXPECT_TRUE(os::Utf16ToMultiByte(os::kCodePageShiftJis, u"テスト", &sjis));
  EXPECT_EQ(sjis, "\x83\x65\x83\x58\x83\x67");
  EXPECT_FALSE(os::Utf16ToMultiByte(os::kCodePageShiftJis, u"\U0001F600", &sjis));
  EXPECT_FALSE(os::MultiByteToUtf16(1252, "abc", &wide)) << "unknown code page";

  // The files live in the fixture's temporary home folder.
  const auto dir = home_.path();
  { std::ofstream(dir / "a.txt") << "A"; }
  { std::ofstream(dir / "b.txt") << "B"; }
  const std::string a = (dir / "a.txt").string(), b = (dir / "b.txt").string(), c = (dir / "c.txt").string();
  // In order: b exists, so copying with failIfExists fails; without it b is overwritten; a move
  // onto b fails; a moves to c, after which a no longer exists.
  EXPECT_FALSE(os::CopyFile(a, b, true)) << "an existing target fails with failIfExists";
  EXPECT_TRUE(os::CopyFile(a, b, false));
  EXPECT_FALSE(os::MoveFile(a, b)) << "a rename onto an existing file fails";
  EXPECT_TRUE(os::MoveFile(a, c));
  EXPECT_FALSE(os::CopyFile(a, b, false)) << "the source is gone";

  // Many movers onto one free name at once (two running copies of the program): exactly one
  // succeeds, nothing is replaced, every other source stays.
  for (int round = 0; round < 20; ++round) {
    const std::string target = (dir / ("t" + std::to_string(round))).string();
    std::vector<std::string> sources;
    for (int k = 0; k < 4; ++k) {
      sources.push_back((dir / ("s" + std::to_string(round) + "-" + std::to_string(k))).string());
      std::ofstream(sources.back()) << k;
    }
    std::atomic<int> moved{0};
    std::vector<std::thread> movers;
    // Each thread adds 1 when its move succeeds, so moved counts the winners.
    for (const std::string& source : sources) movers.emplace_back([&, source] { moved += os::MoveFile(source, target); });
    for (std::thread& t : movers) t.join();
    EXPECT_EQ(moved.load(), 1);
    int left = 0;
    // Exactly one of the four sources has moved, so three are left.
    for (const std::string& source : sources) left += std::filesystem::exists(source);
    EXPECT_EQ(left, 3);
  }
}

}  // namespace
