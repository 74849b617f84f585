// The data-merge controller and panel bases with a small file-based test mode of their own: the
// record controls, the encoding label, the keys, resizing, the data-file history, locating a moved
// file, the location button, the page-settings half with its guides, and the artboard-name preview
// that always sets the mode back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/doc/documents.h"
#include "host/panels.h"
#include "host/ui/toolkit.h"
#include "merge/kumihan_ctrlr.h"
#include "merge/panel/kumihan_view.h"
#include "merge/panel/mode_classes.h"
#include "merge/run/imposition_guides.h"
#include "merge/run/page_settings.h"
#include "plugin/plugin_object.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "platform/suites/art.h"
#include "platform/suites/matching_art.h"
#include "platform/suites/notifier.h"
#include "platform/suites/panel.h"
#include "platform/suites/path.h"
#include "platform/suites/tag.h"
#include "platform/win/os.h"
#include "tests/plugin/first_use_env.h"
#include "tests/plugin/module_fixture.h"
#include "tests/support/merge_templates.h"
#include "tests/merge/kumihan_mode_env.h"

namespace {

using host::Answer;
using namespace page_ids;

// Must equal the "id" written at the head of the JSON text in ViewTemplate: SetUp registers the
// template under this number and TestView passes it to its base, so the two ids have to agree for
// the dialog to be built.
constexpr int kViewTemplate = 9160;
// The preferences section the test mode loads its file history from and saves it to; saved keys
// appear as this prefix followed by "/filePath_" and an index.
constexpr const char* kPrefix = "BCQDialog_Test";
// The test mode serves records 1 to kRecords only; ShowRecord clamps to this range, and the next
// and last record buttons disable on the last record.
constexpr std::int32_t kRecords = 3;

// Each shared panel role mapped to the id that ViewTemplate lays out for it, so the base
// controller finds every control in the registered dialog.
KumihanPanelIds TestIds() {
  KumihanPanelIds ids;
  ids.history = 2097;
  ids.location = 24016;
  ids.path = 2147;
  ids.separator = 23952;
  ids.encoding = 24034;
  ids.open = 2145;
  ids.record = 2148;
  ids.recordSpin = 2149;
  ids.recordButtons = {2146, 2150, 2151, 2152};
  ids.fields = 2153;
  ids.emptyField = 2154;
  ids.autoTextWidth = 2156;
  ids.pageSettings = true;
  ids.artboards = 2269;
  ids.artboardsSpin = 2165;
  ids.guidesInfo = 24060;
  return ids;
}

// The dialog of the test mode: every shared control and the page-settings half.
std::string ViewTemplate() {
  // Pairs of control id and toolkit kind; a control's index in this vector also decides where it
  // is placed on the grid below.
  std::vector<std::pair<int, const char*>> controls = {
      {2097, "dropdownlist"}, {24016, "button"}, {2147, "edit"},  {23952, "dropdownlist"}, {24034, "static"},
      {2145, "button"},       {2148, "edit"},    {2149, "spin"},  {2146, "ownerbutton"},   {2150, "ownerbutton"},
      {2151, "ownerbutton"},  {2152, "ownerbutton"}, {2153, "listbox"}, {2154, "checkbox"}, {2156, "checkbox"},
      {24036, "button"},
      {2126, "button"},       {kGuides, "checkbox"}, {kFixedAtUnitSize, "checkbox"}, {kLevel, "dropdownlist"},
      {kArrayGuides, "checkbox"}, {kFixedAtArraySize, "checkbox"}, {kArrayOfArrays, "checkbox"},
      {kCutAndStack, "checkbox"}, {2269, "edit"}, {2165, "spin"}, {24060, "button"}};
  for (int id = 2351; id <= 2354; ++id) controls.push_back({id, "static"});
  for (int id = 23975; id <= 23978; ++id) controls.push_back({id, "static"});
  // Each page-settings field gets an edit and, apart from the two array-unit fields, a spin at the
  // next id, so no other control may use id + 1 of a field.
  for (int id : {kUnitWidth, kUnitHeight, kGapX, kGapY, kColumns, kRows, kTotalX, kTotalY, kArrayUnitX, kArrayUnitY,
                 kArrayGapX, kArrayGapY, kArrayColumns, kArrayRows, kArraysX, kArraysY}) {
    controls.push_back({id, "edit"});
    if (id != kArrayUnitX && id != kArrayUnitY) controls.push_back({id + 1, "spin"});
  }
  // Four order buttons for each of the two levels, at consecutive ids from each level's first.
  for (int k = 0; k < 4; ++k) {
    controls.push_back({kFirstOrder + k, "ownerbutton"});
    controls.push_back({kFirstArrayOrder + k, "ownerbutton"});
  }
  // The JSON is assembled by hand: an empty caption, a 300 x 400 dialog, and one object per
  // control appended below.
  std::string text = R"({"id": 9160, "caption": "", "size": [300, 400], "controls": [)";
  for (std::size_t i = 0; i < controls.size(); ++i) {
    // Six controls per row, 48 units apart across and 16 down; for example, the control at index
    // 13 sits at (48, 32).
    const int x = static_cast<int>(i % 6) * 48, y = static_cast<int>(i / 6) * 16;
    // Only checkboxes get the "auto" style; every other kind has no style entry.
    const std::string style = std::string(controls[i].second) == "checkbox" ? R"(, "style": ["auto"])" : "";
    // A separator goes before every entry except the first, which keeps the array valid JSON.
    text += (i ? ", " : "") + std::string(R"({"id": )") + std::to_string(controls[i].first) + R"(, "kind": ")" +
            controls[i].second + R"(", "rect": [)" + std::to_string(x) + ", " + std::to_string(y) + ", 44, 12]" +
            style + "}";
  }
  return text + "]}";
}

// Records each ResizeControls call's deltas instead of moving anything, so the resize test can
// compare exactly which deltas the base passed on.
class TestView final : public KumihanViewController {
 public:
  explicit TestView(KumihanCtrlr* ctrlr) : KumihanViewController(kViewTemplate, ctrlr, TestIds()) {}
  void ResizeControls(std::int32_t dx, std::int32_t dy) override { resized.push_back({dx, dy}); }
  std::vector<std::pair<std::int32_t, std::int32_t>> resized;
};

// Shared between TestMode::RefreshPageSettings and the tests: each refresh appends "redraw" or
// "shown". SetUp clears it, and tests clear it again before the step they check.
std::vector<std::string> refreshes;

// A file-based mode over a data file of three records: opening checks that the file exists, the
// field list shows "record n".
class TestMode final : public KumihanCtrlr {
 public:
  // The settings are defaulted before pageSettings points at them, and the history is loaded
  // before the view is shown, so the view starts from both.
  TestMode() {
    SetDefaultPageSettings(&settings_);
    pageSettings = &settings_;
    LoadFileHistory(kPrefix);
    kumihan_test::ShowStandInView(*this, new TestView(this), false);
  }
  ~TestMode() override { kumihan_test::DeleteStandInView(*this); }
  // Records 2 for a one-line preparation and 1 otherwise, and returns prepareResult so a test can
  // make preparation fail; FinishRun puts it back to 0, which is how tests see that every run was
  // finished.
  AIErr PrepareRun(bool oneLine) override {
    prepared = oneLine ? 2 : 1;
    return prepareResult;
  }
  void FinishRun() override { prepared = 0; }
  // A negative index asks for a file through LocateDataFile(-1). Otherwise the history entry at
  // that index is used: if it exists, it is copied into the global data-file path (snprintf cuts
  // it to kDataFilePathBytes) and moved to the history front; if it does not exist, it is located
  // only when locate is set, and opening fails otherwise.
  bool OpenDataFile(std::int16_t index, std::string* path, bool, bool locate) override {
    if (index < 0) {
      if (LocateDataFile(-1) != kNoErr) return false;
    } else {
      const std::string wanted = fileHistory.at(static_cast<std::size_t>(index));
      if (std::filesystem::exists(wanted)) {
        std::snprintf(gQaviGlobals->dataFilePath, kDataFilePathBytes, "%s", wanted.c_str());
        AddFileHistory(wanted, true);
      } else if (!locate || LocateDataFile(index) != kNoErr) {
        return false;
      }
    }
    *path = gQaviGlobals->dataFilePath;
    // After any successful open, the field list shows record 1.
    const std::string first = "record 1";
    View()->ShowFieldList({&first, 1});
    return true;
  }
  // Out-of-range numbers clamp: 0 or -4 become 1, 5 becomes 3, and -1 alone stands for the last
  // record, so it becomes 3 as well. isLast is set only on record 3.
  AIErr ShowRecord(std::int32_t* n, bool* isLast) override {
    if (*n < 1 || *n > kRecords) *n = *n < 1 && *n != -1 ? 1 : kRecords;
    *isLast = *n == kRecords;
    const std::string line = "record " + std::to_string(*n);
    View()->ShowFieldList({&line, 1});
    return kNoErr;
  }
  // Logs the kind of refresh for the tests before letting the base view show the page settings.
  void RefreshPageSettings(bool redraw) override {
    refreshes.push_back(redraw ? "redraw" : "shown");
    KumihanView()->ShowPageSettings(redraw);
  }
  // The cast holds because the constructor always shows a TestView for this mode.
  TestView* View() { return static_cast<TestView*>(view); }

  int prepared = 0;
  AIErr prepareResult = kNoErr;

 private:
  // Owned by the mode; pageSettings points here, so the settings live exactly as long as the mode.
  PageSettings settings_{};
};

// The factory that SetUp registers for mode class 1 and TearDown unregisters.
KumihanCtrlr* NewTestMode() { return new TestMode; }

class KumihanViewTest : public module_test::ModuleTest {
 protected:
  // The template must be registered before Start so the view can be built from it. The 595.2756 x
  // 841.8898 pt document is A4, and the opened notification triggers first-use handling.
  void SetUp() override {
    ModuleTest::SetUp();
    host::toolkit::RegisterTemplate(kViewTemplate, ViewTemplate());
    refreshes.clear();
    first_use_test::InstallDefaultSettings(app().Options().pluginFile);
    Start();
    // Start-up registered the real modes; the stand-in takes the Layout mode's place afterwards.
    RegisterKumihanCtrlrClass(1, NewTestMode);
    host::doc::Documents(app()).New(595.2756, 841.8898, kDocCMYKColorModel);
    ASSERT_EQ(driver().Notify(kAIDocumentOpenedNotifier), kNoErr);  // first use
    data_ = app().Options().home / "data";
    std::filesystem::create_directories(data_);
  }
  // Shuts the driver down only if it still runs, fails on any problem the host logged, and
  // unregisters the test mode class only after the module is torn down.
  void TearDown() override {
    if (driver().Started()) {
      EXPECT_EQ(driver().Shutdown(), kNoErr);
    }
    EXPECT_EQ(app().Problems(), std::vector<std::string>{});
    ModuleTest::TearDown();
    RegisterKumihanCtrlrClass(1, nullptr);
  }
  // The mode is created on demand by choosing the menu item of mode 1, which builds a TestMode
  // because SetUp registered it for that class.
  TestMode& Mode() {
    if (!gPlugin->kumihanCtrlr) {
      EXPECT_EQ(driver().MenuGo(gQaviGlobals->modeItems[1]), kNoErr);
    }
    return *static_cast<TestMode*>(gPlugin->kumihanCtrlr);
  }
  TestView& View() { return *Mode().View(); }
  ui::WindowRef Item(int id) { return View().Item(id); }
  bool Enabled(int id) { return ui::IsEnabled(Item(id)); }
  std::string Text(int id) { return host::ToUtf8(ui::GetText(Item(id))); }
  // Returns an empty string when the toolkit action succeeds and the toolkit's error otherwise, so
  // EXPECT_EQ(..., "") prints the reason for a failure.
  std::string Act(int id, host::toolkit::Verb verb, std::string text = {}, int index = -1) {
    std::string error;
    host::toolkit::ControlAction a;
    a.id = id;
    a.verb = verb;
    a.text = std::move(text);
    a.index = index;
    return host::toolkit::Act(View().Hwnd(), a, &error) ? "" : error;
  }
  // Writes a three-line, tab-separated file into the data folder and returns its path.
  std::string File(const std::string& name) {
    const auto path = data_ / name;
    std::ofstream(path) << "a\tb\nc\td\ne\tf\n";
    return path.string();
  }
  // Each queued answer is consumed by the next question or file dialog the host shows.
  void QueueFile(const std::string& path) {
    Answer a;
    a.kind = Answer::Kind::kText;
    a.text = path;
    app().user.Queue(a);
  }
  void QueueKind(Answer::Kind kind) {
    Answer a;
    a.kind = kind;
    app().user.Queue(a);
  }
  // The template: a 50 x 40 rectangle at (100, 700), selected or not.
  AIArtHandle AddRectangle(bool selected) { return testing_support::AddTemplateRectangle(100, 700, 50, 40, selected); }
  // Whether the last drawing of an owner-drawn button showed the bitmap.
  bool Drew(int id, int bitmap) {
    // Matches a drawing line only when it starts with this mark.
    const std::string mark = "bitmap " + std::to_string(bitmap);
    for (const std::string& line : host::toolkit::LastDrawing(Item(id)))
      if (line.rfind(mark, 0) == 0) return true;
    return false;
  }
  std::filesystem::path data_;
};

using host::toolkit::Verb;

// At the start no file is open, so every record control and the location button are disabled and
// the path shows the prompt. On record 1 the first and previous buttons (2146, 2150) are off; on
// record 3 the next and last buttons (2151, 2152) are off.
TEST_F(KumihanViewTest, RecordControlsFollowWhereTheRecordIs) {
  const std::array<int, 6> six = {2148, 2149, 2146, 2150, 2151, 2152};
  for (int id : six) EXPECT_FALSE(Enabled(id)) << "no file: " << id;
  EXPECT_FALSE(Enabled(24016)) << "no path, no location";
  EXPECT_EQ(Text(2147), kDataFilePrompt);

  const std::string path = File("list.txt");
  QueueFile(path);
  EXPECT_EQ(Act(2145, Verb::kClick), "");
  EXPECT_EQ(Text(2147), path);
  EXPECT_TRUE(Enabled(24016));
  EXPECT_EQ(Text(2148), "1");
  EXPECT_FALSE(Enabled(2146));
  EXPECT_FALSE(Enabled(2150));
  EXPECT_TRUE(Enabled(2151));
  EXPECT_TRUE(Enabled(2152));

  EXPECT_EQ(Act(2152, Verb::kClick), "");
  EXPECT_EQ(Text(2148), "3");
  EXPECT_FALSE(Enabled(2151));
  EXPECT_FALSE(Enabled(2152));
  EXPECT_TRUE(Enabled(2150));
  EXPECT_EQ(host::ToUtf8(ui::GetItemText(Item(2153), 0)), "record 3");

  EXPECT_EQ(Act(2150, Verb::kClick), "");
  EXPECT_EQ(Text(2148), "2");
  // Typed numbers below 1 go through ShowRecord's clamp and come back as 1.
  for (const char* typed : {"0", "-4"}) {
    EXPECT_EQ(Act(2148, Verb::kText, typed), "");
    EXPECT_EQ(Text(2148), "1") << typed;
  }
  // One spin step up from record 1 shows record 2.
  EXPECT_EQ(Act(2149, Verb::kSpin, {}, 1), "");
  EXPECT_EQ(Text(2148), "2");
  // The record buttons draw their bitmaps, the disabled picture while disabled.
  for (int bitmap : {141, 142, 143, 144, 165, 166, 167, 168}) host::toolkit::RegisterBitmap(bitmap, {64, 64});
  // Bitmaps 141–144 are the enabled pictures and 165–168 the disabled ones; clicking the first
  // button reaches record 1, so the first and previous buttons then draw 168 and 167.
  View().SetRecordButtonImages();
  EXPECT_TRUE(Drew(2146, 144));
  EXPECT_TRUE(Drew(2152, 141));
  EXPECT_EQ(Act(2146, Verb::kClick), "");
  View().SetRecordButtonImages();
  EXPECT_TRUE(Drew(2146, 168));
  EXPECT_TRUE(Drew(2150, 167));
  EXPECT_TRUE(Drew(2151, 142));
}

// Opening a new panel resets all four run options to 0, whatever they held before; the empty-field
// box then writes its own global both ways.
TEST_F(KumihanViewTest, ANewPanelClearsTheRunOptionsAndTheEmptyFieldBoxSetsItsOwn) {
  gQaviGlobals->emptyFieldOutput = 1;
  gQaviGlobals->layoutAutoTextWidth = 1;
  gQaviGlobals->runAutoTextWidth = 1;
  gQaviGlobals->ignoreAutoTextWidth = 1;
  Mode();
  EXPECT_EQ(gQaviGlobals->emptyFieldOutput, 0);
  EXPECT_EQ(gQaviGlobals->layoutAutoTextWidth, 0);
  EXPECT_EQ(gQaviGlobals->runAutoTextWidth, 0);
  EXPECT_EQ(gQaviGlobals->ignoreAutoTextWidth, 0);
  EXPECT_EQ(Act(2154, Verb::kCheck, {}, 1), "");
  EXPECT_EQ(gQaviGlobals->emptyFieldOutput, 1);
  EXPECT_EQ(Act(2154, Verb::kCheck, {}, 0), "");
  EXPECT_EQ(gQaviGlobals->emptyFieldOutput, 0);
}

// Encoding 1 is UTF-8, with "(BOM付き)" added when a BOM is set, and 256 is Shift_JIS; any other
// value shows "?". A label-only call leaves just the prefix.
TEST_F(KumihanViewTest, TheEncodingLabelNamesTheDataFilesEncoding) {
  EXPECT_EQ(Text(24034), "文字コード: ");
  struct Row {
    std::int32_t encoding, bom;
    bool labelOnly;
    const char* text;
  };
  for (const Row& r : {Row{1, 1, false, "文字コード: UTF-8 (BOM付き)"}, Row{1, 0, false, "文字コード: UTF-8"},
                       Row{256, 0, false, "文字コード: Shift_JIS"}, Row{7, 0, false, "文字コード: ?"},
                       Row{1, 1, true, "文字コード: "}}) {
    gQaviGlobals->dataFileEncoding = r.encoding;
    gQaviGlobals->dataFileBom = r.bom;
    View().ShowEncoding(r.labelOnly);
    EXPECT_EQ(Text(24034), r.text);
  }
}

// Escape is consumed and focus stays in the record edit, while Return is consumed and moves focus
// to the main window; the panel window stays open in both cases.
TEST_F(KumihanViewTest, ReturnGoesToTheMainWindowAndEscapeDoesNothing) {
  ui::SetFocus(Item(2148));
  ui::Message escape{nullptr, ui::kMsgKeyDown, ui::kKeyEscape, 0};
  EXPECT_TRUE(View().PreTranslateMessage(escape));
  EXPECT_EQ(ui::GetFocus(), Item(2148));
  EXPECT_NE(View().MainWindow(), nullptr);
  ui::Message enter{nullptr, ui::kMsgKeyDown, ui::kKeyReturn, 0};
  EXPECT_TRUE(View().PreTranslateMessage(enter));
  EXPECT_EQ(ui::GetFocus(), View().MainWindow());
  EXPECT_TRUE(host::toolkit::IsWindow(View().Hwnd()));
}

// Narrowing below the initial width calls nothing, even though the height grew by 20. The next
// call, 30 wider, passes (30, 20), and going back to 10 wider passes (-20, 0): deltas are measured
// from the size last passed on.
TEST_F(KumihanViewTest, APanelBelowItsInitialSizeMovesNoControl) {
  TestView& view = View();
  ui::WindowRef window = nullptr;
  ASSERT_EQ(HostSuite<AIPanelSuite>()->GetPlatformWindow(Mode().panel, &window), kNoErr);
  const ui::Rect start = ui::GetClientRect(view.Hwnd());
  ui::SetWindowPos(window, 0, 0, start.Width() - 10, start.Height() + 20, ui::kNoMove);
  OnKumihanPanelResized(Mode().panel);
  EXPECT_TRUE(view.resized.empty());
  ui::SetWindowPos(window, 0, 0, start.Width() + 30, start.Height() + 20, ui::kNoMove);
  OnKumihanPanelResized(Mode().panel);
  ui::SetWindowPos(window, 0, 0, start.Width() + 10, start.Height() + 20, ui::kNoMove);
  OnKumihanPanelResized(Mode().panel);
  EXPECT_EQ(view.resized, (std::vector<std::pair<std::int32_t, std::int32_t>>{{30, 20}, {-20, 0}}));
}

// Adding 33 entries drops /f/0, and adding an entry again moves it to the front without a
// duplicate.
TEST_F(KumihanViewTest, TheHistoryKeepsThirtyTwoFilesNewestFirst) {
  KumihanCtrlr& mode = Mode();
  for (int i = 0; i < 33; ++i) mode.AddFileHistory("/f/" + std::to_string(i), true);
  ASSERT_EQ(mode.fileHistory.size(), kFileHistoryCount);
  EXPECT_EQ(mode.fileHistory.front(), "/f/32");
  EXPECT_EQ(mode.fileHistory.back(), "/f/1") << "the oldest went";
  mode.AddFileHistory("/f/5", true);
  EXPECT_EQ(mode.fileHistory.front(), "/f/5");
  EXPECT_EQ(std::count(mode.fileHistory.begin(), mode.fileHistory.end(), "/f/5"), 1);
  EXPECT_EQ(mode.fileHistory.size(), kFileHistoryCount);

  // Written back: exactly 32 keys, empty past the end.
  mode.fileHistory = {"/a", "/b"};
  // Saving always writes all 32 keys and leaves the keys past the list empty.
  SaveFileHistory(mode, kPrefix);
  int keys = 0;
  for (const auto& [key, value] : app().preferences.All())
    if (key.rfind(std::string(kPrefix) + "/filePath_", 0) == 0) ++keys;
  EXPECT_EQ(keys, 32);
  std::string third;
  EXPECT_EQ(app().preferences.Get(kPrefix, "filePath_2", &third), kNoErr);
  EXPECT_EQ(third, "");

  // Read back: up to the first empty key, and an entry too long for the data-file path skipped.
  app().preferences.Put(kPrefix, "filePath_1", std::string(400, 'x'));
  app().preferences.Put(kPrefix, "filePath_2", std::string("/c"));
  app().preferences.Put(kPrefix, "filePath_4", std::string("/after-a-gap"));
  mode.LoadFileHistory(kPrefix);
  EXPECT_EQ(mode.fileHistory, (std::vector<std::string>{"/a", "/c"}));

  // -1 removes the last entry; on an empty list it changes nothing.
  mode.RemoveFileHistory(-1);
  EXPECT_EQ(mode.fileHistory, std::vector<std::string>{"/a"});
  mode.fileHistory.clear();
  mode.RemoveFileHistory(-1);
  EXPECT_TRUE(mode.fileHistory.empty());
}

// Alt on entry 0 opens it without asking. Shift+Alt asks whether to clear all entries but the
// newest: No keeps all three, and Yes keeps only a and selects it. Alt alone on another entry asks
// to remove just that entry.
TEST_F(KumihanViewTest, AltOnTheNewestOpensItAndShiftAltOffersToKeepOnlyTheNewest) {
  TestMode& mode = Mode();
  const std::string a = File("a.txt"), b = File("b.txt"), c = File("c.txt");
  mode.fileHistory = {a, b, c};
  mode.ShowFileHistory(false);
  ASSERT_EQ(ui::GetCount(Item(2097)), 3);
  app().keysDown.insert(static_cast<int>(os::Key::kAlt));
  EXPECT_EQ(Act(2097, Verb::kChoose, {}, 0), "");
  EXPECT_EQ(Text(2147), a) << "the newest opened";
  EXPECT_TRUE(app().user.Shown().empty());

  app().keysDown.insert(static_cast<int>(os::Key::kShift));
  QueueKind(Answer::Kind::kNo);
  EXPECT_EQ(Act(2097, Verb::kChoose, {}, 2), "");
  EXPECT_EQ(app().user.Shown(), std::vector<std::string>{std::string("yes-no: ") + kRemoveAllHistoryQuestion});
  EXPECT_EQ(mode.fileHistory.size(), 3u);
  QueueKind(Answer::Kind::kYes);
  EXPECT_EQ(Act(2097, Verb::kChoose, {}, 2), "");
  EXPECT_EQ(mode.fileHistory, std::vector<std::string>{a});
  EXPECT_EQ(ui::GetCurSel(Item(2097)), 0);

  app().keysDown.erase(static_cast<int>(os::Key::kShift));
  mode.fileHistory = {a, b};
  mode.ShowFileHistory(false);
  app().user.Clear();
  QueueKind(Answer::Kind::kYes);
  EXPECT_EQ(Act(2097, Verb::kChoose, {}, 1), "");
  EXPECT_EQ(app().user.Shown(), std::vector<std::string>{std::string("yes-no: ") + kRemoveHistoryQuestion + b});
  EXPECT_EQ(mode.fileHistory, std::vector<std::string>{a});
  app().keysDown.clear();
}

// Cancelling the locate dialog removes the entry that cannot be found; a file located elsewhere
// becomes the newest entry, the shown path and the first item of the dropdown.
TEST_F(KumihanViewTest, AMovedFileIsAskedForAndACancelShowsNothing) {
  TestMode& mode = Mode();
  const std::string a = File("a.txt");
  mode.fileHistory = {a, (data_ / "gone.txt").string()};
  mode.ShowFileHistory(false);
  QueueKind(Answer::Kind::kCancel);
  EXPECT_EQ(Act(2097, Verb::kChoose, {}, 1), "");
  EXPECT_EQ(app().user.Shown(), std::vector<std::string>{std::string("open-file: ") + kLocateDataFilePrompt});
  EXPECT_EQ(mode.fileHistory, std::vector<std::string>{a}) << "the entry that cannot be found goes";

  // Found elsewhere: the new place is the newest entry.
  mode.fileHistory = {a, (data_ / "gone.txt").string()};
  mode.ShowFileHistory(false);
  const std::string moved = File("moved.txt");
  QueueFile(moved);
  EXPECT_EQ(Act(2097, Verb::kChoose, {}, 1), "");
  EXPECT_EQ(mode.fileHistory, (std::vector<std::string>{moved, a}));
  EXPECT_EQ(Text(2147), moved);
  EXPECT_EQ(host::ToUtf8(ui::GetItemText(Item(2097), 0)), moved);
}

// A path holding a comma, a space and a quote reaches the file manager as a single argument.
TEST_F(KumihanViewTest, TheLocationButtonHandsThePathOverAsOneArgument) {
  const std::string path = File("a, b\"c.csv");
  View().ShowDataFilePath(path);
  EXPECT_EQ(Act(24016, Verb::kClick), "");
  EXPECT_EQ(app().events.shownInFileManager, std::vector<std::string>{path});
}

// With no data file, the preview shows the message and never prepares. When preparation fails, the
// call still returns kNoErr and shows exactly one message, and prepared is back to 0 both times.
TEST_F(KumihanViewTest, TheStartArtboardNamePreviewAlwaysSetsTheModeBack) {
  TestMode& mode = Mode();
  app().user.Queue({});
  EXPECT_NE(mode.ShowStartArtboardName(1), kNoErr) << "no data file";
  EXPECT_EQ(app().user.Shown(), std::vector<std::string>{std::string("message: ") + kNoDataFileMessage});
  EXPECT_EQ(mode.prepared, 0);

  mode.prepareResult = FourCC("!oPn");
  app().user.Clear();
  app().user.Queue({});
  EXPECT_EQ(mode.ShowStartArtboardName(1), kNoErr);
  EXPECT_EQ(app().user.Shown().size(), 1u) << "the preparation's failure is shown";
  EXPECT_EQ(mode.prepared, 0);
}

TEST_F(KumihanViewTest, PageSettingsEditsFollowTheGridRuleAndCheckingEitherGuidesBoxChecksTheOther) {
  TestMode& mode = Mode();
  PageSettings& s = *mode.pageSettings;
  // Points, so typed numbers are compared as stored without conversion.
  gQaviGlobals->rulerUnits = 3;  // points
  AddRectangle(true);
  EXPECT_EQ(Act(kUnitFromSelection, Verb::kClick), "");
  EXPECT_EQ(s.unitWidth, 50);
  EXPECT_EQ(s.unitHeight, 40);

  // With 3 columns of 50 and a gap of 5, the total is 3 x 50 + 2 x 5 = 160, and the array level
  // follows it.
  EXPECT_EQ(Act(kColumns, Verb::kText, "3"), "");
  EXPECT_EQ(Act(kGapX, Verb::kText, "5"), "");
  EXPECT_EQ(s.arrayWidth, 160);
  EXPECT_EQ(s.arraysWidth, 160);
  // A text that is no length changes nothing and redraws nothing.
  const auto journalSize = app().journal.Entries().size();
  EXPECT_EQ(Act(kUnitWidth, Verb::kText, "wide"), "");
  EXPECT_EQ(s.unitWidth, 50);
  EXPECT_EQ(app().journal.Find("undo.text", journalSize), -1);
  // 32767 columns (40000 clamped) of 50 pt would make a total beyond 16383 pt, which no run can use:
  // the edit is held with the message and the panel shows the count and total kept.
  QueueKind(Answer::Kind::kOk);
  // 40000 clamps to 32767 columns, and 32767 x 50 is far beyond 16383 pt: after the OK answer, the
  // count stays 3, the edit shows 3 again and the total stays 160.
  EXPECT_EQ(Act(kColumns, Verb::kText, "40000"), "");
  EXPECT_EQ(s.columns, 3);
  EXPECT_EQ(Text(kColumns), "3");
  EXPECT_EQ(s.arrayWidth, 160);
  EXPECT_GE(app().journal.Find(std::string("alert.message ") + kPageSettingsRangeMessage), 0);
  EXPECT_EQ(Act(kColumns, Verb::kText, "2"), "");

  // The two guides boxes move together in both directions, and checking one draws the guide group
  // that FindGuideGroup then finds.
  EXPECT_EQ(Act(kArrayGuides, Verb::kCheck, {}, 1), "");
  EXPECT_EQ(ui::GetCheck(Item(kGuides)), ui::Check::kChecked);
  EXPECT_EQ(Act(kArrayGuides, Verb::kCheck, {}, 0), "");
  EXPECT_EQ(ui::GetCheck(Item(kGuides)), ui::Check::kUnchecked);
  EXPECT_EQ(s.showGuides, 0);
  EXPECT_EQ(Act(kGuides, Verb::kCheck, {}, 1), "");
  EXPECT_EQ(s.showGuides, 1);
  EXPECT_EQ(ui::GetCheck(Item(kArrayGuides)), ui::Check::kChecked);
  AIArtHandle group = nullptr;
  EXPECT_EQ(FindGuideGroup(&group), kNoErr);
  EXPECT_NE(group, nullptr);

  // The artboards per document: 1 to 1000 on this host.
  EXPECT_EQ(Act(2269, Verb::kText, "5000"), "");
  EXPECT_EQ(s.artboardsPerDocument, 1000);

  app().user.Queue({});
  EXPECT_EQ(Act(24060, Verb::kClick), "");
  EXPECT_EQ(app().user.Shown().back(), std::string("message: ") + kGuidesInfoMessage);

  // Without a template the guides go off and both boxes with them.
  HostSuite<AIMatchingArtSuite>()->DeselectAll();
  EXPECT_EQ(Act(kRows, Verb::kText, "2"), "");
  EXPECT_EQ(s.showGuides, 0);
  EXPECT_EQ(ui::GetCheck(Item(kGuides)), ui::Check::kUnchecked);
  EXPECT_EQ(ui::GetCheck(Item(kArrayGuides)), ui::Check::kUnchecked);
}

// The level dropdown's two items are added by hand. Checking arrays of arrays enables the level
// list and shows the array fields instead of the first-level ones; unchecking selects level 0,
// disables the list and switches the fields back, while cut-and-stack stays visible.
TEST_F(KumihanViewTest, ArraysOfArraysSwitchTheLevelControls) {
  TestMode& mode = Mode();
  AddRectangle(true);
  mode.RefreshPageSettings(false);
  ui::AddItem(Item(kLevel), u"配列");
  ui::AddItem(Item(kLevel), u"配列の配列");
  EXPECT_EQ(Act(kArrayOfArrays, Verb::kCheck, {}, 1), "");
  EXPECT_EQ(mode.pageSettings->arrayOfArrays, 1);
  EXPECT_TRUE(ui::IsEnabled(Item(kLevel)));
  EXPECT_FALSE(ui::IsVisible(Item(kUnitWidth)));
  EXPECT_TRUE(ui::IsVisible(Item(kArrayGapX)));
  EXPECT_EQ(Act(kArrayOfArrays, Verb::kCheck, {}, 0), "");
  EXPECT_EQ(ui::GetCurSel(Item(kLevel)), 0);
  EXPECT_FALSE(ui::IsEnabled(Item(kLevel)));
  EXPECT_TRUE(ui::IsVisible(Item(kUnitWidth)));
  EXPECT_FALSE(ui::IsVisible(Item(kArrayGapX)));
  EXPECT_TRUE(ui::IsVisible(Item(kCutAndStack)));
}

TEST_F(KumihanViewTest, TheGuideGroupOfTheDocumentIsReadBackIntoThePanel) {
  TestMode& mode = Mode();
  PageSettings& s = *mode.pageSettings;
  gQaviGlobals->rulerUnits = 3;  // points
  AIArtHandle rect = AddRectangle(true);
  s.unitWidth = 50;
  s.unitHeight = 40;
  s.arrayWidth = s.arraysWidth = 50;
  s.arrayHeight = s.arraysHeight = 40;
  s.columns = 1;
  s.showGuides = 1;
  // Draws guides for a 50 x 40 unit, then deselects the rectangle, so the readback cannot come
  // from a selection.
  ASSERT_EQ(DrawImpositionGuides(s), kNoErr);
  HostSuite<AIArtSuite>()->SetArtUserAttr(rect, kArtSelected, 0);

  // A selection change reads the group back.
  s.unitWidth = 10;
  refreshes.clear();
  ASSERT_EQ(driver().Notify(kAIArtSelectionChangedNotifier), kNoErr);
  EXPECT_EQ(s.unitWidth, 50);
  EXPECT_EQ(refreshes, std::vector<std::string>{"shown"});

  s.unitWidth = 10;
  s.showGuides = 0;
  refreshes.clear();
  EXPECT_EQ(mode.ReadPageSettingsFromGuides(), kNoErr);
  EXPECT_EQ(s.unitWidth, 50) << "an unselected group is found";
  EXPECT_EQ(s.showGuides, 1);
  EXPECT_EQ(refreshes, std::vector<std::string>{"shown"});
  EXPECT_NE(Text(kUnitWidth).find("50"), std::string::npos) << Text(kUnitWidth);

  // A group that lost a tag turns the guides off.
  AIArtHandle group = nullptr;
  ASSERT_EQ(FindGuideGroup(&group), kNoErr);
  // Without tag "G" the group no longer reads back: the call fails, the guides go off and the
  // panel redraws instead of only being shown.
  ASSERT_EQ(HostSuite<AITagSuite>()->RemoveTag(group, "G"), kNoErr);
  refreshes.clear();
  EXPECT_NE(mode.ReadPageSettingsFromGuides(), kNoErr);
  EXPECT_EQ(s.showGuides, 0);
  EXPECT_EQ(refreshes, std::vector<std::string>{"redraw"});
}

}  // namespace
