// The module's notifications: ruler units of the current document, the document-write flags,
// notifications that wait for first use, and failures of the document query.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/doc/documents.h"
#include "plugin/document_check.h"
#include "plugin/errors.h"
#include "plugin/globals.h"
#include "plugin/plugin_object.h"
#include "platform/suites/action_manager.h"
#include "platform/suites/notifier.h"
#include "platform/suites/user.h"
#include "tests/plugin/first_use_env.h"
#include "tests/plugin/module_fixture.h"

namespace {

class NotificationTest : public module_test::ModuleTest {
 protected:
  void SetUp() override {
    ModuleTest::SetUp();
    first_use_test::InstallDefaultSettings(app().Options().pluginFile);
    Start();
  }
  // TearDown shuts the driver down only if it is still started, so a test that stopped it is not
  // shut down twice; any problem the fake host recorded during the test then fails it.
  void TearDown() override {
    if (driver().Started()) {
      EXPECT_EQ(driver().Shutdown(), kNoErr);
    }
    EXPECT_EQ(app().Problems(), std::vector<std::string>{});
    ModuleTest::TearDown();
  }
  QaviGlobals& g() { return *gQaviGlobals; }
  // The units are written straight into the document's content without a notification, so each
  // test chooses when the module learns of them.
  host::doc::Document& NewDocument(AIUnits units) {
    host::doc::Document& d = host::doc::Documents(app()).New(595.2756, 841.8898, kDocCMYKColorModel);
    d.content().rulerUnits = units;
    return d;
  }
};

// The opened, ruler-unit-changed and document-changed notifications each re-read the current
// document's units into the globals; the document's units are changed by hand between them.
TEST_F(NotificationTest, RulerUnitsFollowTheCurrentDocument) {
  host::doc::Document& d = NewDocument(kCentimetersUnits);
  EXPECT_EQ(driver().Notify(kAIDocumentOpenedNotifier), kNoErr);
  EXPECT_EQ(g().rulerUnits, kCentimetersUnits);
  d.content().rulerUnits = kInchesUnits;
  EXPECT_EQ(driver().Notify(kAIDocumentRulerUnitChangedNotifier), kNoErr);
  EXPECT_EQ(g().rulerUnits, kInchesUnits);
  d.content().rulerUnits = kPixelsUnits;
  EXPECT_EQ(driver().Notify(kAIDocumentChangedNotifier), kNoErr);
  EXPECT_EQ(g().rulerUnits, kPixelsUnits);
}

// With no document open these notifications still return kNoErr and leave the hand-set inches
// untouched.
TEST_F(NotificationTest, DocumentChangesWithoutDocumentChangeNothing) {
  g().rulerUnits = kInchesUnits;
  for (const char* type : {kAIDocumentRulerUnitChangedNotifier, kAIDocumentChangedNotifier,
                           kAIDocumentColorModelChangedNotifier}) {
    EXPECT_EQ(driver().Notify(type), kNoErr) << type;
    EXPECT_EQ(g().rulerUnits, kInchesUnits) << type;
  }
}

// A failure left in a notification handler shows the module's error alert once, as every handler
// the host calls does, and the notification ends with 'EPN '.
TEST_F(NotificationTest, AFailureInAHandlerIsToldOnceAndFailsTheNotification) {
  NewDocument(kPointsUnits);
  // The injected fault makes the document query fail inside the handler; the queued OK answers the
  // single alert it raises.
  app().faults.Fail("document.get", kCantHappenErr);
  app().user.Queue({host::Answer::Kind::kOk, ""});
  // The handler's own error is not passed on: the notification returns kPluginStartErr, and
  // exactly one alert shows the original code.
  EXPECT_EQ(driver().Notify(kAIDocumentChangedNotifier), kPluginStartErr);
  ASSERT_EQ(app().user.Shown().size(), 1u);
  EXPECT_EQ(app().user.Shown()[0], "error: " + ErrorAlertText(kCantHappenErr));
  app().faults.Clear();
  // The selection notifier of the initialised module, its handler raising a host error.
  ASSERT_EQ(driver().Notify(kAIDocumentOpenedNotifier), kNoErr);
  // Selection notifications are skipped before first use, so the opened notification above must
  // have completed it for the handler to reach the failing query.
  ASSERT_EQ(g().firstUseDone, 1);
  app().faults.Fail("document.get", FourCC("SEL!"));
  app().user.Queue({host::Answer::Kind::kOk, ""});
  EXPECT_EQ(driver().Notify(kAIArtSelectionChangedNotifier), kPluginStartErr);
  // The host error appears in the journal as an error alert, and the count of shown messages grows
  // by one only.
  EXPECT_GE(app().journal.Find("alert.error " + ErrorAlertText(FourCC("SEL!"))), 0);
  EXPECT_EQ(app().user.Shown().size(), 2u) << "once";
}

// Each write notification sets only its own flag; flags set earlier stay set, so after the last
// call all three read 1.
TEST_F(NotificationTest, EachWriteNotificationSetsItsOwnFlag) {
  EXPECT_EQ(driver().Notify(kAIDocumentWritePreprocessNotifier), kNoErr);
  EXPECT_EQ(g().docWritePreprocess, 1);
  EXPECT_EQ(g().docWritePostprocess, 0);
  EXPECT_EQ(g().docWriteOnDiskComplete, 0);
  // The post-process type is registered twice: one handle is kept, and the flag is simply set.
  EXPECT_EQ(driver().Notify(kAIDocumentWritePostprocessNotifier), kNoErr);
  EXPECT_EQ(g().docWritePostprocess, 1);
  EXPECT_EQ(g().docWriteOnDiskComplete, 0);
  EXPECT_EQ(driver().Notify(kAIDocumentWriteOnDiskCompleteNotifier), kNoErr);
  EXPECT_EQ(g().docWriteOnDiskComplete, 1);
}

TEST_F(NotificationTest, SelectionAndFontChangesWaitForFirstUse) {
  NewDocument(kPointsUnits);
  // Because the query would fail, the kNoErr results below show that neither handler touched the
  // document before first use.
  app().faults.Fail("document.get", kCantHappenErr);  // would fail the notification if asked
  EXPECT_EQ(driver().Notify(kAIArtSelectionChangedNotifier), kNoErr);
  EXPECT_EQ(driver().Notify(kAIFontListChangedNotifier), kNoErr);
  EXPECT_EQ(g().firstUseDone, 0);
  app().faults.Clear();
  ASSERT_EQ(driver().Notify(kAIDocumentOpenedNotifier), kNoErr);
  ASSERT_EQ(g().firstUseDone, 1);
  // Initialised, with no panel shown: nothing happens, and no document is no failure.
  host::doc::Documents(app()).Close(*host::doc::Documents(app()).Current());
  EXPECT_EQ(driver().Notify(kAIArtSelectionChangedNotifier), kNoErr);
  EXPECT_EQ(driver().Notify(kAIFontListChangedNotifier), kNoErr);
  EXPECT_TRUE(app().user.Shown().empty());
}

TEST_F(NotificationTest, CurrentDocumentCheckShowsOnlyRealErrors) {
  // Having no document is returned as kNoDocumentErr without an alert; only a failing query raises
  // one.
  EXPECT_EQ(CheckCurrentDocument(), kNoDocumentErr);
  EXPECT_TRUE(app().user.Shown().empty());
  NewDocument(kPointsUnits);
  EXPECT_EQ(CheckCurrentDocument(), kNoErr);
  app().faults.Fail("document.get", FourCC("BAD!"));
  app().user.Queue({host::Answer::Kind::kOk, ""});
  EXPECT_EQ(CheckCurrentDocument(), FourCC("BAD!"));
  ASSERT_EQ(app().user.Shown().size(), 1u);
  EXPECT_EQ(app().user.Shown()[0], "error: " + ErrorAlertText(FourCC("BAD!")));
}

// The host's save action and its "saveacopy" command finish later: the three write flags stay
// clear until the host processes its events, then all three are set. A withheld on-disk
// notification never sets its flag, however often events are processed.
TEST_F(NotificationTest, SavesSetTheWriteFlagsOnlyWhenTheHostProcessesEvents) {
  host::doc::Document& d = NewDocument(kPointsUnits);
  // Saving once first gives the document a file, so the later save action runs with its dialog off
  // and no answer queued.
  ASSERT_EQ(host::doc::Documents(app()).Save(d, (app().Options().home / "template.svg").string()), kNoErr);
  SPBasicSuite* basic = app().suiteObjects().Basic();
  const AIActionManagerSuite* actions = nullptr;
  const AICommandManagerSuite* commands = nullptr;
  const AIMenuSuite* menu = nullptr;
  const AIUserSuite* user = nullptr;
  // The test acquires the suites through the basic suite and releases each by name and version at
  // the end.
  ASSERT_EQ(AcquireSuite(basic, &actions), kNoErr);
  ASSERT_EQ(AcquireSuite(basic, &commands), kNoErr);
  ASSERT_EQ(AcquireSuite(basic, &menu), kNoErr);
  ASSERT_EQ(AcquireSuite(basic, &user), kNoErr);
  // Flags are read in the order preprocess, postprocess, on-disk complete, matching the expected
  // vectors.
  auto flags = [&] {
    return std::vector<int>{g().docWritePreprocess, g().docWritePostprocess, g().docWriteOnDiskComplete};
  };
  auto clear = [&] { g().docWritePreprocess = g().docWritePostprocess = g().docWriteOnDiskComplete = 0; };
  // The command is looked up by name and invoked through the menu suite; the queued answer
  // supplies or refuses the save dialog's path.
  auto saveACopy = [&] {
    AICommandID id = 0;
    EXPECT_EQ(commands->GetCommandIDFromName(kSaveACopyCommand, &id), kNoErr);
    return menu->InvokeCommand(id);
  };

  clear();
  ASSERT_EQ(actions->PlayActionEvent(kSaveDocumentAction, kActionDialogOff, nullptr), kNoErr);
  // Right after the action the flags are still clear; only processing pending events delivers the
  // three write notifications.
  EXPECT_EQ(flags(), (std::vector<int>{0, 0, 0}));
  ASSERT_EQ(user->ProcessPendingEvents(), kNoErr);
  EXPECT_EQ(flags(), (std::vector<int>{1, 1, 1}));

  clear();
  host::Answer path;
  path.kind = host::Answer::Kind::kText;
  path.text = (app().Options().home / "copy.svg").string();
  app().user.Queue(path);
  ASSERT_EQ(saveACopy(), kNoErr);
  EXPECT_EQ(flags(), (std::vector<int>{0, 0, 0}));
  ASSERT_EQ(user->ProcessPendingEvents(), kNoErr);
  EXPECT_EQ(flags(), (std::vector<int>{1, 1, 1}));

  clear();
  host::Answer cancel;
  cancel.kind = host::Answer::Kind::kCancel;
  // A cancelled dialog writes nothing, so no notification arrives and every flag stays 0 after the
  // events are processed.
  app().user.Queue(cancel);
  ASSERT_EQ(saveACopy(), kNoErr);
  ASSERT_EQ(user->ProcessPendingEvents(), kNoErr);
  EXPECT_EQ(flags(), (std::vector<int>{0, 0, 0})) << "a cancelled save dialog";

  // The withheld on-disk notification leaves the third flag 0 even after 100 rounds of events,
  // while preprocess and postprocess are set.
  app().faults.Fail("notify.onDisk", kCantHappenErr);
  ASSERT_EQ(actions->PlayActionEvent(kSaveDocumentAction, kActionDialogOff, nullptr), kNoErr);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(user->ProcessPendingEvents(), kNoErr);
  EXPECT_EQ(flags(), (std::vector<int>{1, 1, 0}));

  basic->ReleaseSuite(AIActionManagerSuite::kName, AIActionManagerSuite::kVersion);
  basic->ReleaseSuite(AICommandManagerSuite::kName, AICommandManagerSuite::kVersion);
  basic->ReleaseSuite(AIMenuSuite::kName, AIMenuSuite::kVersion);
  basic->ReleaseSuite(AIUserSuite::kName, AIUserSuite::kVersion);
}

}  // namespace
