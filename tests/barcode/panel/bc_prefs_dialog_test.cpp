// The barcode preferences dialog: the anchor list and the older origin, the round-ends notice, the
// reset of the barcode keys only, and the menu command that keeps the copy only when confirmed.
#include <gtest/gtest.h>

#include <cstring>

#include "barcode/panel/bc_prefs_dialog.h"
#include "plugin/presets/preset_store.h"
#include "tests/barcode/barcode_ctrlr_support.h"

namespace {

using ctrlr_test::CtrlrTest;
using Verb = host::toolkit::Verb;
using Kind = host::Answer::Kind;

class PrefsTest : public CtrlrTest {
 protected:
  // Tests change the live preference record directly through this reference.
  QAVIPrefsData& prefs() { return *gPlugin->prefsData; }
  void Queue(Kind kind) {
    host::Answer a;
    a.kind = kind;
    app().user.Queue(a);
  }
  // Queues an action on a control of the dialog that the next run performs, ahead of the answers
  // queued after it.
  void QueueControl(int id, host::Answer::ControlVerb verb, int index = -1) {
    host::Answer a;
    a.kind = Kind::kControl;
    a.controlId = id;
    a.verb = verb;
    a.index = index;
    app().user.Queue(a);
  }
  // Every option of both products set away from its initial value.
  void SetAllOptions() {
    // Each of these values differs from the one the reset restores, so the reset tests can tell
    // which keys changed.
    prefs().anchor = 5;
    prefs().legacyBearerOrigin = 0;
    prefs().reserved = 1;
    prefs().roundEndsAllowed = 1;
    prefs().ignoreTrailingLineBreaks = 1;
    prefs().documentRunOption = 1;
  }
  // Runs the dialog through its menu item, which takes the queued actions and answers in order.
  AIErr ChoosePrefs() { return driver().MenuGo(g().barcodePrefsItem); }
};

bool Enabled(const ui::Dialog& d, int id) { return ui::IsEnabled(d.Item(id)); }

TEST_F(PrefsTest, TheOlderOriginForcesTheTopLeftAnchorAndDisablesTheList) {
  // A copy, so the dialog works on its own record and the plugin's preferences stay as they were.
  QAVIPrefsData record = prefs();
  record.anchor = 8;
  record.legacyBearerOrigin = 0;
  BCPrefsDialogController dialog(&record, kBCPrefsTitle);
  ASSERT_TRUE(dialog.Create(nullptr));
  EXPECT_EQ(host::ToUtf8(ui::GetText(dialog.Hwnd())), kBCPrefsTitle);
  // Nine anchors, indices 0 to 8; index 8 is the one the record asks for.
  ASSERT_EQ(ui::GetCount(dialog.Item(kBCPrefsAnchorList)), 9);
  EXPECT_EQ(ui::GetCurSel(dialog.Item(kBCPrefsAnchorList)), 8);
  EXPECT_EQ(host::ToUtf8(ui::GetItemText(dialog.Item(kBCPrefsAnchorList), 4)), "中央（対角線の交点）");

  std::string error;
  // Checking the older origin sets legacyBearerOrigin and forces anchor 0 in the record and the
  // list, and disables the list and both labels.
  ASSERT_TRUE(host::toolkit::Act(dialog.Hwnd(), {kBCPrefsLegacyOrigin, Verb::kCheck, "", 1}, &error)) << error;
  EXPECT_EQ(record.legacyBearerOrigin, 1);
  EXPECT_EQ(record.anchor, 0);
  EXPECT_EQ(ui::GetCurSel(dialog.Item(kBCPrefsAnchorList)), 0);
  for (int id : {kBCPrefsAnchorList, kBCPrefsAnchorLabel1, kBCPrefsAnchorLabel2}) EXPECT_FALSE(Enabled(dialog, id)) << id;

  // Unchecking enables the list again without restoring the earlier anchor.
  ASSERT_TRUE(host::toolkit::Act(dialog.Hwnd(), {kBCPrefsLegacyOrigin, Verb::kCheck, "", 0}, &error)) << error;
  EXPECT_TRUE(Enabled(dialog, kBCPrefsAnchorList));
  EXPECT_EQ(ui::GetCurSel(dialog.Item(kBCPrefsAnchorList)), 0) << "stays at the top left";
  ASSERT_TRUE(host::toolkit::Act(dialog.Hwnd(), {kBCPrefsAnchorList, Verb::kChoose, "", 7}, &error)) << error;
  EXPECT_EQ(record.anchor, 7);

  // A record that comes with the older origin on shows the anchor forced as well.
  QAVIPrefsData older = prefs();
  older.anchor = 5;
  older.legacyBearerOrigin = 1;
  BCPrefsDialogController second(&older, kBCPrefsTitle);
  ASSERT_TRUE(second.Create(nullptr));
  EXPECT_EQ(older.anchor, 0);
  EXPECT_FALSE(Enabled(second, kBCPrefsAnchorList));
  EXPECT_EQ(ui::GetCheck(second.Item(kBCPrefsLegacyOrigin)), ui::Check::kChecked);
}

TEST_F(PrefsTest, RoundEndsShowTheNoticeOnlyWhenSwitchedOn) {
  QAVIPrefsData record = prefs();
  record.roundEndsAllowed = 0;
  BCPrefsDialogController dialog(&record, kBCPrefsTitle);
  ASSERT_TRUE(dialog.Create(nullptr));
  std::string error;
  // The OK is queued for the notice the switch-on shows; the one shown message is then checked by
  // its text.
  Queue(Kind::kOk);
  ASSERT_TRUE(host::toolkit::Act(dialog.Hwnd(), {kBCPrefsRoundEnds, Verb::kCheck, "", 1}, &error)) << error;
  EXPECT_EQ(record.roundEndsAllowed, 1);
  ASSERT_EQ(app().user.Shown().size(), 1u);
  EXPECT_NE(app().user.Shown()[0].find("本オプションによる形状はデザインの一種です。"), std::string::npos);
  ASSERT_TRUE(host::toolkit::Act(dialog.Hwnd(), {kBCPrefsRoundEnds, Verb::kCheck, "", 0}, &error)) << error;
  EXPECT_EQ(record.roundEndsAllowed, 0);
  EXPECT_EQ(app().user.Shown().size(), 1u) << "switching off shows nothing";
  // Checking kBCPrefsReserved stores 1 in the record's reserved field.
  ASSERT_TRUE(host::toolkit::Act(dialog.Hwnd(), {kBCPrefsReserved, Verb::kCheck, "", 1}, &error)) << error;
  EXPECT_EQ(record.reserved, 1);
}

TEST_F(PrefsTest, ResetThenCancelLeavesTheRecordUnchanged) {
  SetAllOptions();
  const QAVIPrefsData before = prefs();
  const int refreshes = ctrlr_test::gRefreshes;
  // Queued in order: click Reset, answer its question with OK, then close the dialog with Cancel.
  QueueControl(kBCPrefsReset, host::Answer::ControlVerb::kClick);
  Queue(Kind::kOk);  // the reset question
  Queue(Kind::kCancel);
  ASSERT_EQ(ChoosePrefs(), kNoErr);
  // The whole record must match byte for byte, so the reset applied in the dialog was dropped on
  // Cancel.
  EXPECT_EQ(std::memcmp(&before, &prefs(), sizeof before), 0);
  EXPECT_EQ(ctrlr_test::gRefreshes, refreshes) << "nothing refreshed";
}

TEST_F(PrefsTest, ResetThenOkChangesOnlyTheBarcodeKeys) {
  SetAllOptions();
  prefs().legacyBearerOrigin = 1;
  const QAVIPrefsData before = prefs();
  const int refreshes = ctrlr_test::gRefreshes;
  // The same reset as above, but the dialog is then closed with OK, so the reset is kept.
  QueueControl(kBCPrefsReset, host::Answer::ControlVerb::kClick);
  Queue(Kind::kOk);  // the reset question
  Queue(Kind::kOk);
  ASSERT_EQ(ChoosePrefs(), kNoErr);
  EXPECT_EQ(prefs().anchor, 0);
  EXPECT_EQ(prefs().legacyBearerOrigin, 0);
  EXPECT_EQ(prefs().reserved, 0);
  EXPECT_EQ(prefs().roundEndsAllowed, 0);
  // The data merge's keys, set away from their initial values by SetAllOptions, must survive the
  // barcode reset.
  EXPECT_EQ(prefs().ignoreTrailingLineBreaks, before.ignoreTrailingLineBreaks) << "the data merge's keys stay";
  EXPECT_EQ(prefs().jisX0213, before.jisX0213);
  EXPECT_EQ(prefs().documentRunOption, before.documentRunOption);
  EXPECT_EQ(ctrlr_test::gRefreshes, refreshes + 1) << "the shown panel refreshed";
}

TEST_F(PrefsTest, ResetNotConfirmedKeepsTheDialogsValues) {
  SetAllOptions();
  QueueControl(kBCPrefsReset, host::Answer::ControlVerb::kClick);
  // Cancelling the reset question keeps the values set before, and OK then keeps them.
  Queue(Kind::kCancel);  // the reset question
  Queue(Kind::kOk);
  ASSERT_EQ(ChoosePrefs(), kNoErr);
  EXPECT_EQ(prefs().anchor, 5);
  EXPECT_EQ(prefs().roundEndsAllowed, 1);
}

TEST_F(PrefsTest, AConfirmedChoiceIsKeptAsLastSetting) {
  // Choosing anchor 8 and confirming with OK must keep it both in the live record and as the
  // stored last setting.
  QueueControl(kBCPrefsAnchorList, host::Answer::ControlVerb::kChoose, 8);
  Queue(Kind::kOk);
  ASSERT_EQ(ChoosePrefs(), kNoErr);
  EXPECT_EQ(prefs().anchor, 8);
  EXPECT_EQ(g().fallbackEncoding, 256);

  QAVIPrefsData stored = prefs();
  stored.anchor = 0;
  // Loading into a record whose anchor was set to 0 brings back the 8 kept by the confirmed run.
  ASSERT_EQ(LoadPreset(&stored.header, -1), kNoErr);
  EXPECT_EQ(stored.anchor, 8);
}

TEST_F(PrefsTest, TheChoiceOfTheRun) {
  struct Row {
    Kind answer;
    std::int32_t choice;
  };
  // The run happens in the constructor and writes the choice: 0 for OK and 1 for Cancel, replacing
  // the 99 set before.
  for (const Row& r : {Row{Kind::kOk, 0}, Row{Kind::kCancel, 1}}) {
    QAVIPrefsData record = prefs();
    Queue(r.answer);
    std::int32_t choice = 99;
    BCPrefsDialog run(&record, &choice);
    EXPECT_EQ(choice, r.choice);
  }
  // A run that the user leaves without an answer is neither.
  QAVIPrefsData record = prefs();
  std::int32_t choice = 99;
  // No answer is queued, so the run ends without one and the choice is -1.
  BCPrefsDialog run(&record, &choice);
  EXPECT_EQ(choice, -1);
  app().user.Clear();
}

}  // namespace
