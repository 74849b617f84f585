// Panel and dialog controls as a user meets them. Every check box of every dialog template, clicked
// as a user clicks it: it toggles, both ways, or asks its question first (no leaves it as it was,
// yes changes it); a box whose click changes nothing (a plain box whose handler only reads its
// state) is the fault this catches. And the data-merge panels grown by the user: every control
// stays off the list that grows.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "barcode/panel/panel_names.h"
#include "cli/script.h"
#include "host/build_paths.h"
#include "host/doc/documents.h"
#include "host/doc/model.h"
#include "host/panels.h"
#include "host/ui/toolkit.h"
#include "merge/kumihan_ctrlr.h"
#include "merge/run/run_dialogs.h"
#include "plugin/globals.h"
#include "tests/merge/run/run_env.h"

namespace {

namespace fs = std::filesystem;
using host::Answer;

// The templates under resources/dialogs that hold a check box.
std::set<int> TemplatesWithCheckBoxes() {
  std::set<int> ids;
  for (const auto& entry : fs::directory_iterator(fs::path(QAVI_RESOURCE_DIR) / "dialogs")) {
    std::ifstream in(entry.path());
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.contains("controls")) continue;
    for (const auto& c : j["controls"])
      if (c.value("kind", "") == "checkbox") {
        ids.insert(j["id"].get<int>());
        break;
      }
  }
  return ids;
}

class PanelControlsTest : public run_test::StartedModuleTest {
 protected:
  void SetUp() override {
    StartedModuleTest::SetUp();
    if (HasFatalFailure()) return;
    runner_ = std::make_unique<cli::ScriptRunner>(app(), driver(), home_.path(), report_);
  }
  void TearDown() override {
    app().user.SetRefill(nullptr);
    runner_.reset();
    ShutDown();
    ModuleTest::TearDown();
  }
  void Line(const std::string& line) { ASSERT_TRUE(runner_->RunLine(line, ++lines_)) << report_.str(); }

  static bool On(ui::WindowRef box) { return ui::GetCheck(box) == ui::Check::kChecked; }

  // One click with an answer ready for a prompt; returns the prompt shown ("" when none, else its
  // kind and text) and takes back an answer no prompt used.
  std::string Click(ui::WindowRef dialog, int id, Answer::Kind answer) {
    const std::size_t shown = app().user.Shown().size();
    Answer a;
    a.kind = answer;
    app().user.Queue(a);
    std::string error;
    EXPECT_TRUE(host::toolkit::Act(dialog, {id, host::toolkit::Verb::kClick, "", -1}, &error)) << error;
    const bool prompted = app().user.Pending() == 0;
    const std::string prompt = prompted && app().user.Shown().size() > shown ? app().user.Shown()[shown] : "";
    if (!prompted) app().user.Clear();
    return prompt;
  }
  // A question (the user may refuse) as opposed to a notice (only taken note of).
  static bool IsQuestion(const std::string& prompt) {
    return prompt.starts_with("yes-no") || prompt.starts_with("ok-cancel");
  }

  // Clicks every shown and enabled check box of dialog: each toggles (after yes to a question it
  // asks) and toggles back; a box that asks is clicked once more with no, which must leave it.
  // Records each box's outcome under the dialog's template id.
  void Sweep(ui::WindowRef dialog) {
    ASSERT_NE(dialog, nullptr);
    const int templateId = ui::GetControlId(dialog);
    for (ui::WindowRef box : ui::GetChildren(dialog)) {
      if (ui::GetKind(box) != ui::ControlKind::kCheckBox) continue;
      const int id = ui::GetControlId(box);
      const std::string where = std::to_string(templateId) + "/" + std::to_string(id);
      SCOPED_TRACE(where);
      std::string& outcome = outcomes_[templateId][id];
      if (!ui::IsVisible(box) || !ui::IsEnabled(box)) {
        if (outcome.empty() || outcome == "hidden" || outcome == "disabled")
          outcome = !ui::IsVisible(box) ? "hidden" : "disabled";
        continue;
      }
      const bool before = On(box);
      const std::string there = Click(dialog, id, Answer::Kind::kYes);
      EXPECT_NE(On(box), before) << "the click (yes to its question) changes it";
      const std::string back = Click(dialog, id, Answer::Kind::kYes);
      EXPECT_EQ(On(box), before) << "the next click changes it back";
      outcome = "toggles";
      for (const std::string* prompt : {&there, &back}) {
        if (prompt->empty()) continue;
        if (outcome == "toggles") outcome = "tells";
        if (IsQuestion(*prompt)) outcome = "asks";
      }
      if (outcome == "asks") {
        // No to its question leaves the box as it was; a click that asks nothing changes it.
        const std::string asked = Click(dialog, id, Answer::Kind::kNo);
        if (!asked.empty()) {
          EXPECT_EQ(On(box), before) << "no leaves it: " << asked;
        } else {
          EXPECT_NE(On(box), before);
          Click(dialog, id, Answer::Kind::kYes);
        }
      }
    }
  }

  // Opens a modal dialog with open(); sweeps it at its first wait for the user, then cancels it.
  void SweepModal(const std::function<void()>& open) {
    bool swept = false, inside = false;
    app().user.SetRefill([&]() {
      if (inside || swept) return false;
      inside = true;
      Sweep(host::toolkit::ControlTarget());
      inside = false;
      swept = true;
      Answer cancel;
      cancel.kind = Answer::Kind::kCancel;
      app().user.Queue(cancel);
      return true;
    });
    open();
    app().user.SetRefill(nullptr);
    EXPECT_TRUE(swept);
  }

  testing_support::TempDir home_;
  std::ostringstream report_;
  std::unique_ptr<cli::ScriptRunner> runner_;
  int lines_ = 0;
  // Per template and box: "toggles", "tells" (a notice, then it toggles), "asks" (a question:
  // no leaves it, yes changes it), or "hidden" / "disabled" while no step reached it.
  std::map<int, std::map<int, std::string>> outcomes_;
};

class PlanMode final : public KumihanCtrlr {};

// A plan the run summary dialogs show: 20 records on 2 x 2 cells, 5 pages of one artboard.
void PlanTwentyRecords(PlanMode& mode) {
  mode.runPlan.firstRecord = 1;
  mode.runPlan.lastRecord = 20;
  mode.runPlan.columns = 2;
  mode.runPlan.rows = 2;
  mode.runPlan.pageCount = 5;
  mode.runPlan.pagesPerDocument = 1;
  mode.runPlan.documentArtboards = 1;
}

// The steps that show or enable the boxes a panel starts with hidden or disabled, by template.
const std::map<int, std::vector<std::string>> kReach = {
    {127, {"control 1146 choose 2"}},                                  // the price text's settings
    {138, {"control 1887 choose last"}},                               // a version with a 2-D part
    {139, {"answer yes", "control 1972 click", "control 1968 choose \"H (30%)\""}},  // GS1, level H
    {849, {"answer yes", "control 1972 click"}},                       // GS1
    {152, {"answer yes", "control 2255 click"}},                       // GS1
    {157, {"control 23980 click", "control 23953 choose 1"}},          // the array of arrays' level
    {158, {"control 23980 click", "control 23953 choose 1"}},
};
// Boxes no user ever sees: the panel keeps them hidden and only carries their values.
const std::set<std::string> kNeverShown = {
    "138/1028",  // the check-digit flag of the linear data
    "161/24038", // JIS X0213 for Shift_JIS data files: not offered
};

TEST_F(PanelControlsTest, EveryCheckBoxOfEveryDialogTogglesOrAsks) {
  // The round bar ends are offered once the preferences allow them (a notice, then OK).
  auto control = [](int id) {
    Answer a;
    a.kind = Answer::Kind::kControl;
    a.controlId = id;
    return a;
  };
  app().user.Queue(control(23997));
  app().user.Queue(Answer{});  // ok to the notice
  app().user.Queue(control(1));
  Line("menu \"環境設定...\"");
  // A selected template object, for the data-merge panels' guides.
  host::doc::Art* box = host::doc::Documents(app()).Current()->NewArt(kPathArt);
  for (AIRealPoint p : {AIRealPoint{100, 700}, {200, 700}, {200, 650}, {100, 650}}) box->segments.push_back({p, p, p, 1});
  box->closed = true;
  Line("select all");

  // Every panel of both menus, and the text-width panel; the steps that reach a panel's hidden or
  // disabled boxes, then every box again.
  // The data-merge panels' text-width boxes show the text-width panel beside them: its menu item
  // hides it again, so that the actions reach the panel being swept.
  auto hideTextWidthPanel = [&] {
    if (ui::GetControlId(host::toolkit::ControlTarget()) == 148) Line("menu \"文字幅自動調整\"");
  };
  auto sweepPanel = [&](int type) {
    const std::string menu = type < kPanelNameCount ? std::string(PanelName(type)) : "文字幅自動調整";
    SCOPED_TRACE(menu);
    Line("menu \"" + menu + "\"");
    ui::WindowRef dialog = host::toolkit::ControlTarget();
    ASSERT_NE(dialog, nullptr);
    Sweep(dialog);
    hideTextWidthPanel();
    if (type == 0) SweepModal([&] { Line("flyout 3"); });  // the preset dialog
    if (auto steps = kReach.find(ui::GetControlId(dialog)); steps != kReach.end()) {
      for (const std::string& step : steps->second) {
        if (step.ends_with(" choose last")) {
          const int id = std::stoi(step.substr(8));
          Line("control " + std::to_string(id) + " choose " + std::to_string(ui::GetCount(ui::GetItem(dialog, id)) - 1));
        } else {
          Line(step);
        }
      }
      Sweep(dialog);
      hideTextWidthPanel();
    }
  };
  for (int type = 0; type <= kPanelNameCount; ++type) sweepPanel(type);
  // The preferences dialogs of both menus.
  SweepModal([&] { Line("menu \"環境設定...\""); });
  SweepModal([&] { Line("menu \"組版QAVI7\" \"環境設定...\""); });
  // The run summary dialogs over a plan.
  PlanMode mode;
  PlanTwentyRecords(mode);
  SweepModal([&] { AddArtboardDialogController(mode, "組版QAVI7: テスト").DoModal(nullptr); });
  SweepModal([&] { BatchDialogController(mode, "組版QAVI7: テスト").DoModal(nullptr); });
  SweepModal([&] { BatchPrintDialogController(mode, "組版QAVI7: テスト").DoModal(nullptr); });

  std::set<int> swept;
  std::vector<std::string> unreached;
  for (const auto& [dialog, boxes] : outcomes_) {
    swept.insert(dialog);
    for (const auto& [id, outcome] : boxes) {
      const std::string where = std::to_string(dialog) + "/" + std::to_string(id);
      if ((outcome == "hidden" || outcome == "disabled") != kNeverShown.contains(where))
        unreached.push_back(where + " " + outcome);
    }
  }
  EXPECT_EQ(swept, TemplatesWithCheckBoxes());
  EXPECT_EQ(unreached, std::vector<std::string>{}) << "boxes left hidden or disabled (or shown after all)";
  // The questions the boxes ask, one of each kind of box.
  EXPECT_EQ(outcomes_[158][24044], "asks");
  EXPECT_EQ(outcomes_[157][24044], "asks");
  EXPECT_EQ(outcomes_[148][2373], "toggles");
  EXPECT_EQ(outcomes_[101][24023], "asks");
  EXPECT_EQ(outcomes_[160][23997], "tells");
}

// Every up-down of the data-merge panels, the text-width panel and the run summary dialog, stepped
// both ways from numbers no edit can hold: each step gives a number the edit can show (a value
// beyond an integer's range is held at its limit before it is converted, which the sanitizer
// build checks).
TEST_F(PanelControlsTest, EveryUpDownStepsFromAnyTypedNumber) {
  const std::vector<std::string> typed = {"1e30", "-1e30", "1e308", "99999999999999999999", "-99999999999999999999",
                                          "nan", "inf", "-inf", "abc", ""};
  // Any notice a step or an edit shows is answered OK.
  int notices = 0;
  app().user.SetRefill([&]() {
    if (++notices > 10000) return false;
    app().user.Queue(Answer{});
    return true;
  });
  int stepped = 0;
  auto stepEvery = [&](ui::WindowRef dialog) {
    ASSERT_NE(dialog, nullptr);
    const std::vector<ui::WindowRef> children = ui::GetChildren(dialog);
    for (ui::WindowRef spin : children) {
      if (ui::GetKind(spin) != ui::ControlKind::kSpin || !ui::IsVisible(spin) || !ui::IsEnabled(spin)) continue;
      // The edit it steps: the nearest edit ending at its left on its row.
      const ui::Rect at = ui::GetWindowRect(spin);
      ui::WindowRef edit = nullptr;
      for (ui::WindowRef c : children) {
        const ui::Rect r = ui::GetWindowRect(c);
        if (ui::GetKind(c) != ui::ControlKind::kEdit || std::abs(r.top - at.top) > 4 || r.right > at.left + 2) continue;
        if (!edit || r.right > ui::GetWindowRect(edit).right) edit = c;
      }
      if (!edit || !ui::IsEnabled(edit)) continue;
      const std::string spinId = std::to_string(ui::GetControlId(spin)), editId = std::to_string(ui::GetControlId(edit));
      for (const std::string& text : typed) {
        SCOPED_TRACE(std::to_string(ui::GetControlId(dialog)) + "/" + spinId + " from \"" + text + "\"");
        for (const char* delta : {"1", "-1"}) {
          Line("control " + editId + " text \"" + text + "\"");
          Line("control " + spinId + " spin " + delta);
          std::string shown;
          for (char16_t c : ui::GetText(edit)) shown.push_back(c < 0x80 ? static_cast<char>(c) : '?');
          EXPECT_EQ(shown.find_first_of("aefinINF"), std::string::npos) << "shows \"" << shown << "\"";
          EXPECT_LE(shown.size(), 24u) << shown;
        }
      }
      // A step from a number beyond every range ends where a step from a large one does, or
      // beyond it: never at the other end of the range (a cast that wrapped).
      auto stepFrom = [&](const char* text, const char* delta) {
        Line("control " + editId + " text \"" + text + "\"");
        Line("control " + spinId + " spin " + delta);
        std::string shown;
        for (char16_t c : ui::GetText(edit)) shown.push_back(c < 0x80 ? static_cast<char>(c) : '?');
        return std::strtod(shown.c_str(), nullptr);
      };
      {
        SCOPED_TRACE(std::to_string(ui::GetControlId(dialog)) + "/" + spinId + " from beyond its range");
        const double large = stepFrom("1000", "1"), huge = stepFrom("99999999999999999999", "1");
        EXPECT_GE(huge, large);
        const double small = stepFrom("-1000", "-1"), tiny = stepFrom("-99999999999999999999", "-1");
        EXPECT_LE(tiny, small);
      }
      ++stepped;
    }
  };
  for (const char* menu : {"レコード順次取り込み配列", "任意取り込み", "レコードちらし取り込み", "連番／複製オブジェクト配列",
                           "文字幅自動調整"}) {
    SCOPED_TRACE(menu);
    Line(std::string("menu \"") + menu + "\"");
    stepEvery(host::toolkit::ControlTarget());
  }
  PlanMode mode;
  PlanTwentyRecords(mode);
  bool inside = false, done = false;
  app().user.SetRefill([&]() {
    if (inside) {
      app().user.Queue(Answer{});
      return true;
    }
    if (done) return false;
    inside = true;
    stepEvery(host::toolkit::ControlTarget());
    inside = false;
    done = true;
    Answer cancel;
    cancel.kind = Answer::Kind::kCancel;
    app().user.Queue(cancel);
    return true;
  });
  BatchDialogController(mode, "組版QAVI7: テスト").DoModal(nullptr);
  app().user.SetRefill(nullptr);
  EXPECT_TRUE(done);
  // The record, stop record, line count, serial count and step, the page settings' counts and
  // lengths, the text-width values and the run dialog's field and start number.
  EXPECT_GE(stepped, 20);
}

// The OneByOne and Page panels grown by 50 pixels (in height, then in both directions): the list
// grows by as much and every control below it moves down with the check boxes, none left over it.
TEST_F(PanelControlsTest, AGrownMergePanelKeepsEveryControlOffItsList) {
  struct Panel {
    const char* menu;
    int list;
  };
  for (const Panel& panel : {Panel{"任意取り込み", 2198}, Panel{"レコードちらし取り込み", 2177}}) {
    SCOPED_TRACE(panel.menu);
    Line(std::string("menu \"") + panel.menu + "\"");
    ui::WindowRef dialog = host::toolkit::ControlTarget();
    host::panels::Panel* shown = host::panels::ShownPanel(app());
    ASSERT_TRUE(dialog && shown);
    ui::WindowRef list = ui::GetItem(dialog, panel.list);
    for (const AISize grow : {AISize{0, 50}, AISize{50, 50}}) {
      const ui::Rect before = ui::GetWindowRect(list);
      std::map<int, ui::Rect> below;
      for (ui::WindowRef c : ui::GetChildren(dialog))
        if (ui::GetWindowRect(c).top >= before.bottom) below[ui::GetControlId(c)] = ui::GetWindowRect(c);
      ASSERT_FALSE(below.empty());
      const AISize size = shown->size;
      ASSERT_TRUE(host::panels::ResizeByUser(app(), reinterpret_cast<AIPanelRef>(shown),
                                             {size.width + grow.width, size.height + grow.height}));
      const ui::Rect after = ui::GetWindowRect(list);
      EXPECT_EQ(after.bottom - before.bottom, 50) << "the list grows by the height change";
      EXPECT_EQ(after.right - before.right, static_cast<std::int32_t>(grow.width));
      for (ui::WindowRef c : ui::GetChildren(dialog)) {
        if (c == list) continue;
        const int id = ui::GetControlId(c);
        const ui::Rect r = ui::GetWindowRect(c);
        const bool over = r.left < after.right && after.left < r.right && r.top < after.bottom && after.top < r.bottom;
        EXPECT_FALSE(over) << "control " << id << " lies over the list";
        if (below.contains(id)) {
          EXPECT_EQ(r.top - below[id].top, 50) << "control " << id << " moves down";
        }
      }
    }
  }
}

// Every number field (an edit with an up-down) of every barcode panel, typed as a user may type it:
// emptied, it keeps and shows the value it held; "1cm" is converted (a length field) or refused (the
// value held kept), never read as 1; "-0" never shows a minus; "０．３" is 0.3, or refused (a count),
// never 0. Lengths typed in the ruler unit (2-D modules, text positions) and the linear panels'
// millimetre fields answer alike. The panel's value is typed back after each case.
TEST_F(PanelControlsTest, EveryNumberFieldOfEveryBarcodePanelReadsAUnitOrKeepsItsValue) {
  // Any notice an edit shows (a total height refused) is answered OK.
  int notices = 0;
  app().user.SetRefill([&]() {
    if (++notices > 10000) return false;
    app().user.Queue(Answer{});
    return true;
  });
  auto shownText = [](ui::WindowRef edit) {
    std::string shown;
    for (char16_t c : ui::GetText(edit)) shown.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return shown;
  };
  int walked = 0;
  auto walk = [&](ui::WindowRef dialog) {
    ASSERT_NE(dialog, nullptr);
    const std::vector<ui::WindowRef> children = ui::GetChildren(dialog);
    for (ui::WindowRef spin : children) {
      if (ui::GetKind(spin) != ui::ControlKind::kSpin || !ui::IsVisible(spin) || !ui::IsEnabled(spin)) continue;
      // The edit it steps: the nearest edit ending at its left on its row.
      const ui::Rect at = ui::GetWindowRect(spin);
      ui::WindowRef edit = nullptr;
      for (ui::WindowRef c : children) {
        const ui::Rect r = ui::GetWindowRect(c);
        if (ui::GetKind(c) != ui::ControlKind::kEdit || std::abs(r.top - at.top) > 4 || r.right > at.left + 2) continue;
        if (!edit || r.right > ui::GetWindowRect(edit).right) edit = c;
      }
      if (!edit || !ui::IsVisible(edit) || !ui::IsEnabled(edit)) continue;
      const std::string id = std::to_string(ui::GetControlId(edit));
      const std::string held = shownText(edit);
      const double heldValue = std::strtod(held.c_str(), nullptr);
      SCOPED_TRACE(std::to_string(ui::GetControlId(dialog)) + "/" + id + " holding \"" + held + "\"");
      auto type = [&](const std::string& text) {
        Line("control " + id + " text \"" + text + "\"");
        return shownText(edit);
      };
      EXPECT_EQ(type(""), held) << "emptied";
      type(held);
      const std::string cm = type("1cm");
      EXPECT_TRUE(cm == held || std::strtod(cm.c_str(), nullptr) != 1) << "1cm shows \"" << cm << "\"";
      type(held);
      const std::string zero = type("-0");
      EXPECT_NE(zero.rfind('-', 0), 0u) << "-0 shows \"" << zero << "\"";
      type(held);
      const std::string point3 = type("０．３");
      // (The opacity is a whole percent: 0.3 % is 0 %.)
      EXPECT_TRUE(point3 == held || std::strtod(point3.c_str(), nullptr) != 0 || heldValue == 0 || id == "24021")
          << "０．３ shows \"" << point3 << "\"";
      type(held);
      ++walked;
    }
  };
  for (int type = 0; type < kFirstKumihanPanelName; ++type) {
    const std::string menu(PanelName(type));
    SCOPED_TRACE(menu);
    Line("menu \"" + menu + "\"");
    ui::WindowRef dialog = host::toolkit::ControlTarget();
    walk(dialog);
    // DataBar with a 2-D part: its row height and separator fields.
    if (ui::GetControlId(dialog) == 138) {
      Line("control 1887 choose " + std::to_string(ui::GetCount(ui::GetItem(dialog, 1887)) - 1));
      walk(dialog);
    }
  }
  app().user.SetRefill(nullptr);
  EXPECT_GE(walked, 200);
}

}  // namespace
