// The script runner plays the user during a long run: scripted cancel and keys, the journal of
// what the host saw in order, selection by id, the text focus, list double-clicks and the main
// window.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "cli/script.h"
#include "host/doc/documents.h"
#include "host/driver.h"
#include "host/host_app.h"
#include "host/suites.h"
#include "host/ui/toolkit.h"
#include "platform/suites/art.h"
#include "platform/suites/context.h"
#include "platform/suites/notifier.h"
#include "platform/suites/text.h"
#include "platform/suites/user.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/win/os.h"
#include "tests/support/script_host.h"
#include "tests/support/temp_dir.h"

namespace run_journal_test {

// A host, a driver without a plug-in, and the script runner of the host program.
struct RunHost : testing_support::ScriptHost {
  // Holds one release per Suite call, so a suite acquired twice is released twice; the destructor
  // body runs before the base's members are destroyed, so app is still alive for every release.
  std::vector<std::function<void()>> releases;

  ~RunHost() {
    for (auto& r : releases) r();
  }
  // Acquires suite S through the host's basic suite and queues its release; a failed acquire
  // records a test failure naming the suite, yet still queues the release and returns the pointer,
  // which then stays null.
  template <class S>
  const S* Suite() {
    const S* s = nullptr;
    EXPECT_EQ(AcquireSuite(app.suiteObjects().Basic(), &s), kNoErr) << S::kName;
    releases.push_back([this] { app.suiteObjects().Basic()->ReleaseSuite(S::kName, S::kVersion); });
    return s;
  }
  // Feeds the lines to the runner as one script and prints the runner's report if it fails;
  // because the ASSERT sits in a helper, a failure leaves only this function and the calling test
  // goes on.
  void Run(const std::string& lines) {
    std::istringstream in(lines);
    ASSERT_TRUE(runner.Run(in)) << report.str();
  }
  // Has the runner write the journal named name into the temp dir, then reads it back line by
  // line; a journal that was never written reads as an empty vector.
  std::vector<std::string> Journal(const std::string& name) {
    Run("journal " + name + "\n");
    std::ifstream in(dir.path() / name);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
  }
};

// The entries of the journal that start with one of the prefixes, in order.
std::vector<std::string> Only(const std::vector<std::string>& journal, std::vector<std::string> prefixes) {
  // Keeps each entry at most once, even when several prefixes match, because of the break; rfind
  // with position 0 tests a prefix only, so "progress.cancelled? no" is kept under "progress".
  std::vector<std::string> out;
  for (auto& e : journal)
    for (auto& p : prefixes)
      if (e.rfind(p, 0) == 0) {
        out.push_back(e);
        break;
      }
  return out;
}

// Queues a cancel and a Shift press, then pages through a four-page progress run, reading Shift
// after each ProcessPendingEvents call and the cancel after each pump.
TEST(RunJournal, ScriptedCancelKeysAndCursorsShowInTheJournalInOrder) {
  RunHost h;
  // The journal shows the key going down during the second events call; the cancel is first
  // answered yes on the third query; both then hold, as the expected vectors show.
  h.Run("cancel after 3\nkey shift down after 2\n");
  auto* user = h.Suite<AIUserSuite>();
  AIResourceManagerHandle rm = nullptr;
  ASSERT_EQ(user->CreateResourceManagerHandle(&rm), kNoErr);
  // What a run does, page after page.
  ASSERT_EQ(user->SetCursor(kAIWaitCursorId, rm), kNoErr);
  ASSERT_EQ(user->SetProgressText(u"組版中"), kNoErr);
  std::vector<bool> cancelled, shift;
  for (int page = 1; page <= 4; ++page) {
    ASSERT_EQ(user->UpdateProgress(page, 4), kNoErr);
    ASSERT_EQ(user->ProcessPendingEvents(), kNoErr);
    shift.push_back(os::IsKeyDown(os::Key::kShift));
    os::DispatchPendingMessages();
    cancelled.push_back(user->Cancelled() != 0);
  }
  ASSERT_EQ(user->CloseProgress(), kNoErr);
  ASSERT_EQ(user->SetCursor(kAIArrowCursorId, rm), kNoErr);
  // Only the wait and arrow cursor ids are accepted here; id 7 is refused, and the journal below
  // holds no cursor entry for it.
  EXPECT_EQ(user->SetCursor(7, rm), kBadParameterErr);
  ASSERT_EQ(user->DisposeResourceManagerHandle(rm), kNoErr);
  EXPECT_EQ(cancelled, (std::vector<bool>{false, false, true, true}));
  EXPECT_EQ(shift, (std::vector<bool>{false, true, true, true}));
  // The cancel lasted until the progress bar closed: a query nothing answers answers no.
  EXPECT_FALSE(user->Cancelled());

  const auto journal = h.Journal("run.journal");
  // Each page logs progress, events, pump and the cancel query in that order; the Shift press
  // falls between events 2 and pump 2.
  EXPECT_EQ(Only(journal, {"cursor", "progress", "events", "key", "pump"}),
            (std::vector<std::string>{
                "cursor wait", "progress.text 組版中",
                "progress 1/4", "events 1", "pump 1", "progress.cancelled? no",
                "progress 2/4", "events 2", "key shift down", "pump 2", "progress.cancelled? no",
                "progress 3/4", "events 3", "pump 3", "progress.cancelled? yes",
                "progress 4/4", "events 4", "pump 4", "progress.cancelled? yes",
                "progress.close", "cursor arrow", "progress.cancelled? no"}));
}

// Each line is refused: a zero count, a count that is not a number, a negative count, a zero key
// count, and the key name "meta".
TEST(RunJournal, ScriptedEventsRejectMalformedLines) {
  RunHost h;
  for (const char* bad : {"cancel after 0", "cancel after x", "key shift down after 0", "key meta down after 2",
                          "cancel after -1"}) {
    std::istringstream in(std::string(bad) + "\n");
    EXPECT_FALSE(h.runner.Run(in)) << bad;
  }
  // No refused line queued a cancel, so the query still answers no.
  AIBoolean none = h.Suite<AIUserSuite>()->Cancelled();
  EXPECT_FALSE(none);
}

// The third object is selected beforehand, so a successful "select id" must replace the selection,
// not add to it.
TEST(RunJournal, SelectIdSelectsExactlyTheNamedObjects) {
  RunHost h;
  auto& docs = host::doc::Documents(h.app);
  auto& doc = docs.New(500, 500, kDocCMYKColorModel);
  host::doc::Art* group = doc.NewArt(kGroupArt);
  host::doc::Art* member = doc.NewArt(kPathArt, kPlaceInsideOnTop, group);
  host::doc::Art* other = doc.NewArt(kPathArt, kPlaceInsideOnTop, group);
  host::doc::Art* loose = doc.NewArt(kPathArt);
  host::doc::Art* third = doc.NewArt(kPathArt);
  doc.SetAttr(*third, kArtSelected);
  h.Run("select id " + std::to_string(member->id) + " " + std::to_string(loose->id) + "\n");
  // Expects exactly the group, member and loose: the group appears only as the container of its
  // selected member, other stays unselected, and third loses its earlier selection.
  auto selected = doc.SelectedWithContainers();
  EXPECT_EQ(selected, (std::unordered_set<const host::doc::Art*>{group, member, loose}));
  EXPECT_FALSE(other->Selected());
  auto* art = h.Suite<AIArtSuite>();
  std::int32_t attr = 0;
  ASSERT_EQ(art->GetArtUserAttr(docs.Handle(doc, *group), kArtSelected, &attr), kNoErr);
  EXPECT_EQ(attr, kArtSelected) << "a group counts as selected through its member";

  // The layer's own group id is refused like an unknown or non-numeric id, and the selection keeps
  // its three objects.
  const std::string layerGroup = "select id " + std::to_string(doc.content().layers[0]->group->id);
  for (const std::string& bad : {std::string("select id 9999"), layerGroup, std::string("select id x")}) {
    std::istringstream in(bad + "\n");
    EXPECT_FALSE(h.runner.Run(in)) << bad;
  }
  EXPECT_EQ(doc.SelectedWithContainers().size(), 3u) << "a failed select id changes nothing";

  // A group's id selects what is inside it, as a click on the group does: a command that reads the
  // selected leaves (a cell's size, a move) then sees the whole group.
  h.Run("select id " + std::to_string(group->id) + "\n");
  EXPECT_TRUE(member->Selected());
  EXPECT_TRUE(other->Selected());
  EXPECT_FALSE(loose->Selected());
}

// Three frames are linked into one thread, so they share one story; the text holds 'a', a
// surrogate pair and "bcdefgh", 10 UTF-16 units in all.
TEST(RunJournal, TextSelectGivesTheFocusToTheStoryOfAThread) {
  RunHost h;
  auto& docs = host::doc::Documents(h.app);
  auto& doc = docs.New(500, 500, kDocCMYKColorModel);
  auto* frames = h.Suite<AITextFrameSuite>();
  auto* ranges = h.Suite<ATETextRangeSuite>();
  auto* focus = h.Suite<AITextFocusSuite>();
  // Builds a closed 60 by 40 path with its top-left corner at (l, t); each point serves as its own
  // two handles, and frames are placed at x = 50, 150 and 250.
  auto rectangle = [&](double l, double t) {
    host::doc::Art* a = doc.NewArt(kPathArt);
    for (AIRealPoint p : {AIRealPoint{l, t}, {l + 60, t}, {l + 60, t - 40}, {l, t - 40}})
      a->segments.push_back({p, p, p, 1});
    a->closed = true;
    return docs.Handle(doc, *a);
  };
  AIArtHandle f[3] = {};
  for (int k = 0; k < 3; ++k)
    ASSERT_EQ(frames->NewInPathText(kPlaceAbove, nullptr, kHorizontalTextOrientation, rectangle(50 + 100 * k, 400), &f[k]),
              kNoErr);
  ASSERT_EQ(frames->Link(f[0], f[1]), kNoErr);
  ASSERT_EQ(frames->Link(f[0], f[2]), kNoErr);
  ATETextRange story;
  ASSERT_EQ(frames->GetStoryRange(f[0], &story), kNoErr);
  const std::u16string text = u"a\U0001F600bcdefgh";  // a surrogate pair at 1..3
  ASSERT_EQ(ranges->Replace(&story, text.data(), text.size()), kNoErr);
  docs.CloseSteps();

  AIBoolean has = 1;
  ASSERT_EQ(focus->HasTextFocus(&has), kNoErr);
  EXPECT_FALSE(has);
  const std::string third = std::to_string(docs.Resolve(f[2])->id);
  // Selecting in the third frame sets the focus on the whole story, reported by f[0] with the
  // offsets unchanged.
  h.Run("text " + third + " select 2 5\n");
  ASSERT_EQ(focus->HasTextFocus(&has), kNoErr);
  EXPECT_TRUE(has);
  AIArtHandle focused = nullptr;
  ASSERT_EQ(focus->GetTextFocus(&focused), kNoErr);
  EXPECT_EQ(focused, f[0]) << "the story, named by its first frame";
  std::vector<ATETextRange> selection;
  ASSERT_EQ(focus->GetTextSelection(&selection), kNoErr);
  EXPECT_EQ(selection, (std::vector<ATETextRange>{{f[0], 2, 5}}));

  // Around the surrogate pair, through the suite: the offsets stay UTF-16 units.
  ASSERT_EQ(focus->SetTextSelection({f[1], 1, 3}), kNoErr);
  ASSERT_EQ(focus->GetTextSelection(&selection), kNoErr);
  ASSERT_EQ(selection, (std::vector<ATETextRange>{{f[0], 1, 3}}));
  std::u16string picked;
  ASSERT_EQ(ranges->GetContents(selection[0], &picked), kNoErr);
  EXPECT_EQ(picked, u"\U0001F600");
  // End 11 passes the story's 10 units; start 4 after end 3 is also refused.
  EXPECT_EQ(focus->SetTextSelection({f[1], 3, 11}), kBadParameterErr) << "past the story's end";
  EXPECT_EQ(focus->SetTextSelection({f[1], 4, 3}), kBadParameterErr);

  // UI state: no undo step, not saved; dump shows it.
  EXPECT_EQ(docs.PastSteps(doc), 1u);
  h.Run("dump focus.json\n");
  std::ifstream in(h.dir.path() / "focus.json");
  const std::string dumped((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(dumped.find("\"textFocus\""), std::string::npos);
  // A script end of 99 passes the story's end as well, so the runner fails.
  std::istringstream bad("text " + third + " select 5 99\n");
  EXPECT_FALSE(h.runner.Run(bad));
  ASSERT_EQ(focus->LoseTextFocus(), kNoErr);
  ASSERT_EQ(focus->HasTextFocus(&has), kNoErr);
  EXPECT_FALSE(has);
}

// Dialog 9301 holds a single listbox 1301, the control the script's dblclick lines name.
constexpr const char* kListTemplate = R"({"id": 9301, "caption": "Fields", "size": [120, 80], "controls": [
  {"id": 1301, "kind": "listbox", "style": ["notify", "tabstop"], "rect": [5, 5, 110, 60]}]})";

// Fills the list with four items when it opens and logs each double-click together with the list's
// current selection index.
struct FieldList : ui::Dialog {
  FieldList() : Dialog(9301) {}
  std::vector<std::string> heard;
  bool OnInitDialog() override {
    for (auto t : {u"name", u"code", u"price", u"photo"}) ui::AddItem(Item(1301), t);
    return Dialog::OnInitDialog();
  }
  void OnCommand(int id, ui::Notification code) override {
    if (code == ui::Notification::kDoubleClick)
      heard.push_back(std::to_string(id) + " double-click on " + std::to_string(ui::GetCurSel(Item(1301))));
    Dialog::OnCommand(id, code);
  }
};

TEST(RunJournal, ADoubleClickReachesTheListsDialogAndTheMainWindowIsRecorded) {
  RunHost h;
  host::toolkit::RegisterTemplate(9301, kListTemplate);
  ui::WindowRef panel = host::toolkit::CreatePanelWindow(u"Data", {0, 0, 300, 200});
  FieldList list;
  ASSERT_TRUE(list.Create(panel));
  // Points the runner at this dialog as the shown panel; the hook is cleared before the dialog is
  // destroyed, so the lambda's reference to list never outlives it.
  host::toolkit::State()->shownPanelDialog = [&] { return list.Hwnd(); };
  // "dblclick 2" picks index 2, and the quoted "photo" resolves to its index 3; index 9 fails,
  // since the list has only four items.
  h.Run("control 1301 dblclick 2\ncontrol 1301 dblclick \"photo\"\n");
  EXPECT_EQ(list.heard, (std::vector<std::string>{"1301 double-click on 2", "1301 double-click on 3"}));
  std::istringstream bad("control 1301 dblclick 9\n");
  EXPECT_FALSE(h.runner.Run(bad));

  auto* context = h.Suite<AIContextSuite>();
  ui::WindowRef main = nullptr;
  ASSERT_EQ(context->GetPlatformAppWindow(&main), kNoErr);
  ASSERT_NE(main, nullptr);
  // The journal below records the disable and enable, while the focus call adds no "window."
  // entry.
  ui::Enable(main, false);
  EXPECT_FALSE(ui::IsEnabled(main));
  ui::Enable(main, true);
  ui::SetFocus(main);
  EXPECT_EQ(ui::GetFocus(), main);
  ui::WindowRef again = nullptr;
  ASSERT_EQ(context->GetPlatformAppWindow(&again), kNoErr);
  EXPECT_EQ(again, main);
  // The path is recorded unchanged, both in the host's events and in the journal's file-manager
  // entry.
  os::ShowInFileManager("/data/名簿 2026.csv");
  EXPECT_EQ(h.app.events.shownInFileManager, (std::vector<std::string>{"/data/名簿 2026.csv"}));

  const auto journal = h.Journal("ui.journal");
  EXPECT_EQ(Only(journal, {"window.", "file-manager"}),
            (std::vector<std::string>{"window.disable QAVI stand-in host", "window.enable QAVI stand-in host",
                                      "file-manager /data/名簿 2026.csv"}));
  host::toolkit::State()->shownPanelDialog = nullptr;
  list.DestroyWindow();
  host::toolkit::DestroyWindow(panel);
}

// What a plug-in heard: the handle of each notification, in order.
std::vector<AINotifierHandle>& Heard() {
  // A function-local static shared by every test that runs the plug-in; each test clears it before
  // use.
  static std::vector<AINotifierHandle> heard;
  return heard;
}

// Records only notify messages from the notifier caller; every other call is ignored and still
// answers kNoErr.
AIErr RecordingPlugin(const char* caller, const char* selector, void* message) {
  if (std::string(caller) == kCallerAINotifier && std::string(selector) == kSelectorAINotify)
    Heard().push_back(static_cast<AINotifierMessage*>(message)->notifier);
  return kNoErr;
}

// Two registrations listen for selection changes and one for document changes; a selection notify
// reaches "a" then "c" in registration order, skips "b", and a null notifier name is refused.
TEST(RunJournal, ANotificationFromTheModuleReachesEveryRegistrationAtOnce) {
  RunHost h;
  h.driver.Use(&RecordingPlugin);
  Heard().clear();
  auto* notifier = h.Suite<AINotifierSuite>();
  AINotifierHandle first = nullptr, second = nullptr, other = nullptr;
  ASSERT_EQ(notifier->AddNotifier(h.driver.Self(), "a", kAIArtSelectionChangedNotifier, &first), kNoErr);
  ASSERT_EQ(notifier->AddNotifier(h.driver.Self(), "b", kAIDocumentChangedNotifier, &other), kNoErr);
  ASSERT_EQ(notifier->AddNotifier(h.driver.Self(), "c", kAIArtSelectionChangedNotifier, &second), kNoErr);
  ASSERT_EQ(notifier->Notify(kAIArtSelectionChangedNotifier, nullptr), kNoErr);
  EXPECT_EQ(Heard(), (std::vector<AINotifierHandle>{first, second})) << "delivered before Notify returned";
  EXPECT_EQ(notifier->Notify(nullptr, nullptr), kBadParameterErr);
}

}  // namespace run_journal_test
