// The Layout mode's controller and panel in the stand-in host: construction from "Last Setting",
// the result handling of its runs with drivers that record what they were asked, the record
// controls, the stop record, the run checks, the cut-and-stack question and "セット".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/doc/documents.h"
#include "host/ui/toolkit.h"
#include "merge/data/record_tokenizer.h"
#include "merge/modes/layout_ctrlr.h"
#include "merge/modes/layout_view.h"
#include "merge/run/imposition.h"
#include "plugin/plugin_object.h"
#include "plugin/prefs_data.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "platform/suites/art.h"
#include "platform/suites/notifier.h"
#include "platform/suites/tag.h"
#include "platform/suites/text.h"
#include "platform/win/os.h"
#include "tests/plugin/first_use_env.h"
#include "tests/plugin/module_fixture.h"
#include "tests/support/merge_templates.h"

namespace {

using host::Answer;
using host::toolkit::Verb;

// What the stand-in drivers were asked and give back.
struct LayoutDriverLog {
  // Each fake driver appends one label for how it was called, so a test compares the whole call
  // sequence against one expected vector.
  std::vector<std::string> calls;
  // Returned by the placing drivers (record, pages, documents), while precount is returned only by
  // FakePrecount, so a row can make counting fail while placing would succeed.
  AIErr result = kNoErr;
  AIErr precount = kNoErr;
};
// Global because the drivers are plain function pointers in LayoutDrivers() with no user data;
// SetUp and each table row reset it before a run.
LayoutDriverLog gDriverLog;

// Each driver leaves a change in the document, so that an undo shows in the journal.
void MarkDriverChange() { testing_support::AddTemplateRectangle(10, 10, 5, 5, false); }

// Labels a one-record call "record" and any other call "page here"; the Alt test expects "page
// here" right after "count".
AIErr FakeImportRecords(const PageSettings&, bool oneRecord) {
  gDriverLog.calls.push_back(oneRecord ? "record" : "page here");
  MarkDriverChange();
  return gDriverLog.result;
}
// Leaves the document unchanged but sets the stop record enabled and to 2, and reports 2 as the
// last record; the Alt test still expects its own 0 and 7 after the run.
AIErr FakeCountRecords(std::int32_t* last, bool) {
  gDriverLog.calls.push_back("count");
  gQaviGlobals->stopRecordEnabled = 1;
  gQaviGlobals->stopRecord = 2;
  *last = 2;
  return kNoErr;
}
// A kOnePage scope is labelled "precount one page". The result comes from gDriverLog.precount, so
// in kind 1 rows a precount error ends the run before "one page" is called.
AIErr FakePrecount(const PageSettings&, KumihanRunPlan*, bool, bool, PlanScope scope) {
  gDriverLog.calls.push_back(scope == PlanScope::kOnePage ? "precount one page" : "precount");
  MarkDriverChange();
  return gDriverLog.precount;
}
// onePage true is labelled "one page" (kind 1 rows); false is labelled "pages" (kind 2 rows).
AIErr FakePagesOnArtboards(const PageSettings&, KumihanRunPlan*, bool onePage) {
  gDriverLog.calls.push_back(onePage ? "one page" : "pages");
  MarkDriverChange();
  return gDriverLog.result;
}
// Used by kind 3 rows, which fill separate documents.
AIErr FakePagesIntoDocuments(const PageSettings&, KumihanRunPlan*) {
  gDriverLog.calls.push_back("documents");
  MarkDriverChange();
  return gDriverLog.result;
}

class LayoutCtrlrTest : public module_test::ModuleTest {
 protected:
  // Default settings go in before Start so they exist when the plugin starts; the document-open
  // notice runs first use, and the driver log is cleared last.
  void SetUp() override {
    ModuleTest::SetUp();
    first_use_test::InstallDefaultSettings(app().Options().pluginFile);
    Start();
    host::doc::Documents(app()).New(595.2756, 841.8898, kDocCMYKColorModel);
    ASSERT_EQ(driver().Notify(kAIDocumentOpenedNotifier), kNoErr);  // first use
    data_ = app().Options().home / "data";
    std::filesystem::create_directories(data_);
    gDriverLog = {};
  }
  void TearDown() override {
    // Put back first so no later test keeps fakes that write into this file's global log.
    ResetLayoutDrivers();
    if (driver().Started()) {
      EXPECT_EQ(driver().Shutdown(), kNoErr);
    }
    EXPECT_EQ(app().Problems(), std::vector<std::string>{});
    ModuleTest::TearDown();
  }
  QaviGlobals& g() { return *gQaviGlobals; }
  // The controller is made on first use by choosing mode menu item 1; later calls return the same
  // object through gPlugin.
  LayoutCtrlr& Mode() {
    if (!gPlugin->kumihanCtrlr) {
      EXPECT_EQ(driver().MenuGo(g().modeItems[1]), kNoErr);
    }
    return *static_cast<LayoutCtrlr*>(gPlugin->kumihanCtrlr);
  }
  ui::Dialog& View() { return *Mode().view; }
  std::string Text(int id) { return host::ToUtf8(ui::GetText(View().Item(id))); }
  bool Enabled(int id) { return ui::IsEnabled(View().Item(id)); }
  bool Checked(int id) { return ui::GetCheck(View().Item(id)) == ui::Check::kChecked; }
  // Drives a panel control by id as a user would; empty on success, else the toolkit's error text,
  // so tests assert against "".
  std::string Act(int id, Verb verb, std::string text = {}, int index = -1) {
    std::string error;
    host::toolkit::ControlAction a;
    a.id = id;
    a.verb = verb;
    a.text = std::move(text);
    a.index = index;
    return host::toolkit::Act(View().Hwnd(), a, &error) ? "" : error;
  }
  // Writes the bytes unchanged under data_; the same name overwrites the earlier file.
  std::string File(const std::string& name, const std::string& bytes) {
    const auto path = data_ / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }
  // Answers are taken in order by the host's next prompts, so each expected alert needs an answer
  // queued before the action.
  void Queue(Answer::Kind kind, std::string text = {}) {
    Answer a;
    a.kind = kind;
    a.text = std::move(text);
    app().user.Queue(a);
  }
  // The queued text answers the file prompt raised by clicking 2145, the data-file control the
  // script test also uses.
  void OpenData(const std::string& bytes) {
    Queue(Answer::Kind::kText, File("records.txt", bytes));
    ASSERT_EQ(Act(2145, Verb::kClick), "");
  }
  // Selected point text, with the mode's assignment value unless it is empty.
  AIArtHandle AddSelectedText(const char* value) {
    AIArtHandle frame = nullptr;
    EXPECT_EQ(HostSuite<AITextFrameSuite>()->NewPointText(kPlaceAbove, nullptr, kHorizontalTextOrientation,
                                                          {100, 700}, &frame),
              kNoErr);
    EXPECT_EQ(HostSuite<AIArtSuite>()->SetArtUserAttr(frame, kArtSelected, kArtSelected), kNoErr);
    // An empty value leaves the frame untagged, so it has no assignment.
    if (*value) {
      EXPECT_EQ(HostSuite<AITagSuite>()->SetTag(frame, "VKT_pvdla_Assign_L", kTagString, value), kNoErr);
    }
    return frame;
  }
  void UseFakeDrivers() {
    // Order follows the LayoutDrivers fields; a test may then replace one, as
    // ARunShowsTheRecordWhereTheNextRunStarts does.
    LayoutDrivers() = {FakeImportRecords, FakeCountRecords, FakePrecount, FakePagesOnArtboards, FakePagesIntoDocuments};
  }
  long Count(const std::string& prefix) {
    long n = 0;
    // rfind(prefix, 0) == 0 is a starts-with test, so only entries beginning with the prefix
    // count.
    for (const std::string& e : app().journal.Entries()) n += e.rfind(prefix, 0) == 0;
    return n;
  }
  std::filesystem::path data_;
};

// The preset file is removed and the globals set away from their defaults, so the checks show that
// building the mode wrote the file and reset them, e.g. currentRecord 9 to 1 and stopRecord 5 to
// 1.
TEST_F(LayoutCtrlrTest, WithoutALastSettingTheDefaultsAreUsedAndThePresetFileIsMade) {
  const std::filesystem::path file = std::filesystem::path(g().presetFolder) / "QAVI5_PST_RecordMtrx.txt";
  std::filesystem::remove(file);
  g().currentRecord = 9;
  g().stopRecordEnabled = 1;
  g().stopRecord = 5;
  g().dataEnded = 1;
  g().separatorChoice = 2;
  const PageSettings& s = *Mode().pageSettings;
  EXPECT_EQ(g().pageSettings, &s);
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(s.columns, 1);
  EXPECT_EQ(s.arrayRows, 1);
  EXPECT_EQ(s.artboardsPerDocument, 1);
  EXPECT_EQ(s.keepAssignment, 1);
  EXPECT_EQ(s.cutAndStack, 0);
  EXPECT_EQ(s.unitWidth, 0);
  EXPECT_EQ(g().currentRecord, 1);
  EXPECT_EQ(g().stopRecordEnabled, 0);
  EXPECT_EQ(g().stopRecord, 1);
  EXPECT_EQ(g().dataEnded, 0);
  EXPECT_EQ(g().separatorChoice, 0);
  EXPECT_EQ(Text(2147), "UTF-8 または Shift_JIS コードのテキストファイルを開いてください。［組版QAVI7］");
  EXPECT_EQ(Text(23952), "自動判別");
  EXPECT_FALSE(Enabled(2166));
  EXPECT_FALSE(Enabled(23953)) << "the level list waits for the grid of grids";
}

// Indexes 0 to 4 map to codes 0, 1, 4, 2, 3 and back, e.g. index 2 to code 4. An index out of
// range gives -1, and an unknown code gives index 0.
TEST_F(LayoutCtrlrTest, RolesMapBothWays) {
  LayoutCtrlr& m = Mode();
  const std::int16_t codes[] = {0, 1, 4, 2, 3};
  for (std::int16_t i = 0; i < 5; ++i) {
    EXPECT_EQ(m.RoleIndexToCode(i), codes[i]);
    EXPECT_EQ(m.RoleCodeToIndex(codes[i]), i);
  }
  EXPECT_EQ(m.RoleIndexToCode(5), -1);
  EXPECT_EQ(m.RoleIndexToCode(-1), -1);
  EXPECT_EQ(m.RoleCodeToIndex(-1), 0);
  EXPECT_EQ(m.RoleCodeToIndex(7), 0);
}

// What one run of the mode does with its drivers' results.
struct RunMappingRow {
  const char* name;
  std::int16_t kind;
  AIErr result = kNoErr;    // of the placing driver
  AIErr precount = kNoErr;  // of PrecountPages (kind 1)
  std::vector<std::string> calls;
  AIErr returned = kNoErr;
  const char* alert = nullptr;  // the start of the alert shown, if any
  // Counted as journal entries beginning "undo.changes".
  long undos = 0;
};

// A stop or a cancel undoes the run's changes once; "no records left" and "settings out of range"
// return their codes with no alert.
TEST_F(LayoutCtrlrTest, RunResultsAreMappedAndAStoppedRunIsUndoneOnce) {
  const std::vector<RunMappingRow> rows = {
      {.name = "one record", .kind = 0, .calls = {"record"}},
      {.name = "nothing selected", .kind = 0, .result = kNoTemplateSelectedErr, .calls = {"record"},
       .returned = kNoTemplateSelectedErr, .alert = "alert.error "},
      {.name = "no file", .kind = 2, .result = kDataOpenErr, .calls = {"pages"}, .returned = kDataOpenErr,
       .alert = "alert.error "},
      {.name = "artboard limit", .kind = 2, .result = kTooManyArtboardsErr, .calls = {"pages"},
       .returned = kTooManyArtboardsErr, .alert = "alert.message Illustrator の最大アートボード数に達しました。"},
      // Nothing left to place and settings a run cannot use are told by the run entry, for every mode.
      {.name = "no records left", .kind = 1, .precount = kNoRecordsLeftErr, .calls = {"precount one page"},
       .returned = kNoRecordsLeftErr},
      {.name = "settings out of range", .kind = 1, .precount = kPageSettingsRangeErr, .calls = {"precount one page"},
       .returned = kPageSettingsRangeErr},
      {.name = "one page", .kind = 1, .calls = {"precount one page", "one page"}},
      {.name = "stopped in a copy", .kind = 0, .result = FourCC("STOP"), .calls = {"record"},
       .returned = FourCC("STOP"), .undos = 1},
      {.name = "cancelled on added artboards", .kind = 2, .result = kRunAbortedErr, .calls = {"pages"},
       .returned = kRunAbortedErr, .undos = 1},
      {.name = "cancelled while counting", .kind = 1, .precount = kRunAbortedErr, .calls = {"precount one page"},
       .returned = kRunAbortedErr, .alert = "alert.error ", .undos = 1},
      {.name = "data ended", .kind = 0, .result = kDataEndOfFileErr, .calls = {"record"}, .returned = kDataEndOfFileErr},
      // The document being filled was not written: the run did not complete.
      {.name = "documents: artboard limit", .kind = 3, .result = kTooManyArtboardsErr, .calls = {"documents"},
       .returned = kTooManyArtboardsErr, .alert = "alert.message Illustrator の最大アートボード数に達しました。"},
      {.name = "documents: stopped", .kind = 3, .result = FourCC("STOP"), .calls = {"documents"},
       .returned = FourCC("STOP"), .undos = 1},
      {.name = "documents: nothing selected", .kind = 3, .result = kNoTemplateSelectedErr, .calls = {"documents"},
       .returned = kNoTemplateSelectedErr, .alert = "alert.error "},
      {.name = "another kind", .kind = 4, .calls = {}},
  };
  LayoutCtrlr& m = Mode();
  UseFakeDrivers();
  CopyUtf8Bounded(g().dataFilePath, File("records.txt", "a\nb\n"));
  for (const RunMappingRow& row : rows) {
    SCOPED_TRACE(row.name);
    gDriverLog = {};
    gDriverLog.result = row.result;
    gDriverLog.precount = row.precount;
    // Both flags are set to 1 before each run, so a row can check that the run cleared them.
    g().dataEnded = 1;
    g().suppressSelectionUpdate = 1;
    app().journal.Clear();
    // An Ok is queued only where an alert is expected; Count("alert.") then catches any alert a
    // row did not expect.
    if (row.alert) Queue(Answer::Kind::kOk);
    EXPECT_EQ(m.Run(row.kind), row.returned);
    EXPECT_EQ(gDriverLog.calls, row.calls);
    EXPECT_EQ(Count("undo.changes"), row.undos);
    EXPECT_EQ(Count("alert."), row.alert ? 1 : 0);
    if (row.alert) {
      EXPECT_GE(app().journal.Find(row.alert), 0);
    }
    if (row.result == kDataEndOfFileErr) {
      EXPECT_EQ(g().dataEnded, 0);
    }
    if (row.kind == 3) {
      EXPECT_EQ(g().suppressSelectionUpdate, 0);
    }
    // For kinds 0 to 3 the run must leave the Layout assignment key; for other kinds the key is
    // compared with itself.
    EXPECT_STREQ(g().assignTagKey, row.kind <= 3 ? "VKT_pvdla_Assign_L" : g().assignTagKey);
  }
}

// With Alt held, kind 1 counts the records and then fills the current artboard, instead of
// precounting and placing one page.
TEST_F(LayoutCtrlrTest, APageWithAltFillsTheCurrentArtboardAndKeepsTheStopRecord) {
  LayoutCtrlr& m = Mode();
  UseFakeDrivers();
  CopyUtf8Bounded(g().dataFilePath, File("records.txt", "a\nb\n\n"));
  // The data ends in an extra empty line, which this preference ignores.
  gPlugin->prefsData->ignoreTrailingLineBreaks = 1;
  g().stopRecordEnabled = 0;
  g().stopRecord = 7;
  app().keysDown.insert(static_cast<int>(os::Key::kAlt));
  EXPECT_EQ(m.Run(1), kNoErr);
  EXPECT_EQ(gDriverLog.calls, (std::vector<std::string>{"count", "page here"}));
  EXPECT_EQ(g().stopRecordEnabled, 0);
  EXPECT_EQ(g().stopRecord, 7);
}

// SetAutoTextWidth writes the layout flag, and a run copies the layout flag into the run flag (1
// here, after the run flag was set to 0).
TEST_F(LayoutCtrlrTest, TheTextWidthSwitchFollowsTheBoxAndTheRunTakesIt) {
  LayoutCtrlr& m = Mode();
  UseFakeDrivers();
  CopyUtf8Bounded(g().dataFilePath, File("records.txt", "a\n"));
  m.SetAutoTextWidth(false);
  EXPECT_EQ(g().layoutAutoTextWidth, 0);
  g().layoutAutoTextWidth = 1;
  g().runAutoTextWidth = 0;
  m.Run(0);
  EXPECT_EQ(g().runAutoTextWidth, 1);
}

TEST_F(LayoutCtrlrTest, RecordsAreShownClampedToTheLast) {
  Mode();
  OpenData("r1\tx\nr2\nr3\n");  // four records: the last one is empty
  EXPECT_EQ(Text(2148), "1");
  EXPECT_EQ(ui::GetCount(View().Item(2153)), 2);
  // On the first record the previous control is off; on the last record 2151 is off.
  EXPECT_FALSE(Enabled(2150));
  EXPECT_EQ(Act(2152, Verb::kClick), "");  // the last
  EXPECT_EQ(Text(2148), "4");
  EXPECT_EQ(host::ToUtf8(ui::GetItemText(View().Item(2153), 0)), "1: ");
  EXPECT_FALSE(Enabled(2151));
  EXPECT_EQ(Act(2150, Verb::kClick), "");  // the previous
  EXPECT_EQ(Text(2148), "3");
  EXPECT_TRUE(Enabled(2151));
  // A typed number past the end is clamped to the last record, 99 to 4, in the box and in
  // currentRecord.
  EXPECT_EQ(Act(2148, Verb::kText, "99"), "");  // typed past the end
  EXPECT_EQ(Text(2148), "4");
  EXPECT_EQ(g().currentRecord, 4);
}

// Checking 2170 turns on the stop record and its box; typing 0 becomes 1, and one spin step on
// 2171 gives 2.
TEST_F(LayoutCtrlrTest, AStopRecordBelowOneBecomesOneAndTheSpinStepsIt) {
  Mode();
  EXPECT_EQ(Act(2170, Verb::kCheck, {}, 1), "");
  EXPECT_TRUE(Enabled(2166));
  EXPECT_EQ(g().stopRecordEnabled, 1);
  EXPECT_EQ(Act(2166, Verb::kText, "0"), "");
  EXPECT_EQ(Text(2166), "1");
  EXPECT_EQ(g().stopRecord, 1);
  EXPECT_EQ(Act(2171, Verb::kSpin, {}, 1), "");
  EXPECT_EQ(Text(2166), "2");
  EXPECT_EQ(g().stopRecord, 2);
}

// With six records, a stop record of 3 below the start of 5 makes every run button alert, and no
// driver is called.
TEST_F(LayoutCtrlrTest, EveryRunButtonChecksTheStartAndStopRecords) {
  Mode();
  UseFakeDrivers();
  OpenData("1\n2\n3\n4\n5\n6\n");
  testing_support::AddTemplateRectangle(100, 700, 50, 40, true);
  g().stopRecordEnabled = 1;
  g().stopRecord = 3;
  g().currentRecord = 5;
  for (int id : {2162, 2160, 2163, 2161, 2167}) {
    SCOPED_TRACE(id);
    Queue(Answer::Kind::kOk);
    app().journal.Clear();
    EXPECT_EQ(Act(id, Verb::kClick), "");
    EXPECT_GE(app().journal.Find("alert.message 開始または停止レコード番号を確認してください。"), 0);
  }
  EXPECT_TRUE(gDriverLog.calls.empty());
}

// The replaced driver moves currentRecord from 1 to 3, which the record box then shows.
TEST_F(LayoutCtrlrTest, ARunShowsTheRecordWhereTheNextRunStarts) {
  Mode();
  UseFakeDrivers();
  OpenData("1\n2\n3\n4\n5\n6\n");
  testing_support::AddTemplateRectangle(100, 700, 50, 40, true);
  LayoutDrivers().importRecordsOnArtboard = [](const PageSettings&, bool) {
    gQaviGlobals->currentRecord += 2;
    return kNoErr;
  };
  EXPECT_EQ(Act(2162, Verb::kClick), "");
  EXPECT_EQ(Text(2148), "3");
  // With the start record kept, the run leaves it where it was.
  EXPECT_EQ(Act(23974, Verb::kCheck, {}, 1), "");
  EXPECT_EQ(Mode().pageSettings->keepStartRecord, 1);
  // The fake adds 2 again, yet the record stays at 3 once the start record is kept.
  EXPECT_EQ(Act(2162, Verb::kClick), "");
  EXPECT_EQ(Text(2148), "3");
  EXPECT_EQ(g().currentRecord, 3);
}

// Clicking asks first: No leaves it unchecked with 2160 on, and Yes checks it and turns 2160 off.
// No answer is queued for unchecking, and unchecking turns 2160 back on.
TEST_F(LayoutCtrlrTest, CutAndStackAsksFirst) {
  Mode();
  Queue(Answer::Kind::kNo);
  EXPECT_EQ(Act(24044, Verb::kClick), "");
  EXPECT_FALSE(Checked(24044));
  EXPECT_TRUE(Enabled(2160));
  EXPECT_EQ(Mode().pageSettings->cutAndStack, 0);
  Queue(Answer::Kind::kYes);
  EXPECT_EQ(Act(24044, Verb::kCheck, {}, 1), "");
  EXPECT_TRUE(Checked(24044));
  EXPECT_FALSE(Enabled(2160));
  EXPECT_EQ(Mode().pageSettings->cutAndStack, 1);
  EXPECT_EQ(Act(24044, Verb::kCheck, {}, 0), "");
  EXPECT_TRUE(Enabled(2160));
}

// Set (2157) with no field line chosen alerts; role index 3 (code 2 by RoleIndexToCode) turns off
// 2153 and 2164, and Set then gives no such alert.
TEST_F(LayoutCtrlrTest, SetWantsAFieldLineExceptForPageNumbers) {
  Mode();
  AddSelectedText("");
  OpenData("a\tb\n");
  Queue(Answer::Kind::kOk);
  app().journal.Clear();
  EXPECT_EQ(Act(2157, Verb::kClick), "");
  EXPECT_GE(app().journal.Find("alert.message 割り当てるフィールドを選択してください。"), 0);
  EXPECT_EQ(Act(2154, Verb::kChoose, {}, 3), "");
  EXPECT_FALSE(Enabled(2153));
  EXPECT_FALSE(Enabled(2164));
  Queue(Answer::Kind::kOk);  // page numbers are not to be grouped
  app().journal.Clear();
  EXPECT_EQ(Act(2157, Verb::kClick), "");
  EXPECT_LT(app().journal.Find("alert.message 割り当てるフィールドを選択してください。"), 0);
}

// Both info buttons show the same explanation; with Alt held, 24056 shows a different message
// instead.
TEST_F(LayoutCtrlrTest, TheNamesInfoButtonsExplainAndAltPreviewsTheName) {
  Mode();
  for (int id : {24056, 24058}) {
    Queue(Answer::Kind::kOk);
    app().journal.Clear();
    EXPECT_EQ(Act(id, Verb::kClick), "");
    EXPECT_GE(app().journal.Find("alert.message 出力アートボード名に取り込みデータを含める方法："), 0);
  }
  Queue(Answer::Kind::kOk);
  app().keysDown.insert(static_cast<int>(os::Key::kAlt));
  app().journal.Clear();
  EXPECT_EQ(Act(24056, Verb::kClick), "");
  EXPECT_LT(app().journal.Find("alert.message 出力アートボード名に取り込みデータを含める方法："), 0);
  EXPECT_GE(app().journal.Find("alert.message "), 0);
}

// Opening the file sends the selection-changed notice exactly once, and 2155 shows the selection's
// tag value 2.
TEST_F(LayoutCtrlrTest, OpeningAFileShowsTheSelectionsAssignmentOnce) {
  Mode();
  AddSelectedText("2");
  app().journal.Clear();
  OpenData("a\tb\n");
  EXPECT_EQ(Count("notifier.send " + std::string(kAIArtSelectionChangedNotifier)), 1);
  EXPECT_EQ(Text(2155), "フィールド番号: 2");
}

}  // namespace

namespace {

// A resize of 40 by 30 stretches the field list both ways and the path box in width, moves 23899
// and 2122 right only, moves 2162 right and down, moves 2154 down only, and leaves 2145 in place.
TEST_F(LayoutCtrlrTest, AResizeStretchesTheListsAndMovesThePageSettingsAndRunButtons) {
  Mode();
  ui::WindowRef dialog = View().Hwnd();
  auto place = [&](int id) { return ui::ScreenToClient(dialog, ui::GetWindowRect(View().Item(id))); };
  const ui::Rect list = place(2153), path = place(2147), group = place(23899), run = place(2162), role = place(2154),
                 open = place(2145), width = place(2122);
  // The panel is the Layout view controller, so the cast reaches ResizeControls.
  static_cast<LayoutViewController&>(View()).ResizeControls(40, 30);
  EXPECT_EQ(place(2153).Width(), list.Width() + 40);
  EXPECT_EQ(place(2153).Height(), list.Height() + 30);
  EXPECT_EQ(place(2147).Width(), path.Width() + 40);
  EXPECT_EQ(place(23899).left, group.left + 40);
  EXPECT_EQ(place(23899).top, group.top);
  EXPECT_EQ(place(2122).left, width.left + 40);
  EXPECT_EQ(place(2162).left, run.left + 40);
  EXPECT_EQ(place(2162).top, run.top + 30);
  EXPECT_EQ(place(2154).top, role.top + 30);
  EXPECT_EQ(place(2154).left, role.left);
  EXPECT_EQ(place(2145).left, open.left) << "the data-file controls stay";
  EXPECT_EQ(place(2145).top, open.top);
}

}  // namespace
