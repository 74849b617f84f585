// The run summary dialogs over run plans: the shared labels, the page and document counts, the
// artboard limits and the add-beyond-limit box, the naming controls and their clamps, the duplex
// box and its notice, and what OK writes (the direct-write fallback with Ctrl, the print mode).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/doc/documents.h"
#include "host/ui/toolkit.h"
#include "merge/kh_prefs_dialog.h"
#include "merge/kumihan_ctrlr.h"
#include "merge/run/run_dialogs.h"
#include "plugin/globals.h"
#include "plugin/plugin_object.h"
#include "plugin/suites.h"
#include "plugin/ui/keyboard_hook.h"
#include "plugin/ui/panels.h"
#include "platform/suites/context.h"
#include "platform/suites/notifier.h"
#include "tests/merge/run/run_env.h"

namespace {

using host::Answer;
using Verb = host::toolkit::Verb;

// PlanMode is a concrete KumihanCtrlr that the fixture can own, giving the dialogs a runPlan to
// read and write.
class PlanMode final : public KumihanCtrlr {};

class RunDialogsTest : public run_test::StartedModuleTest {
 protected:
  void SetUp() override {
    StartedModuleTest::SetUp();
    if (HasFatalFailure()) return;
    // The key ending in _L is used here; CutAndStackIsShownAndLocksItsControls switches to the _S
    // key to get the serial mode's behaviour.
    std::strcpy(gQaviGlobals->assignTagKey, "VKT_pvdla_Assign_L");
    mode_ = std::make_unique<PlanMode>();
    KumihanRunPlan& p = mode_->runPlan;
    // The plan covers records 3 to 27, with 2 x 5 cells, 25 pages, 10 pages per document and one
    // artboard per document.
    p.firstRecord = 3;
    p.lastRecord = 27;
    p.columns = 2;
    p.rows = 5;
    p.pageCount = 25;
    p.pagesPerDocument = 10;
    p.documentArtboards = 1;
  }
  void TearDown() override {
    // The mode goes before the module shuts down and the base teardown runs.
    mode_.reset();
    ShutDown();
    ModuleTest::TearDown();
  }
  KumihanRunPlan& plan() { return mode_->runPlan; }
  static std::string Text(const ui::Dialog& d, int id) { return host::ToUtf8(ui::GetText(d.Item(id))); }
  static bool Checked(const ui::Dialog& d, int id) { return ui::GetCheck(d.Item(id)) == ui::Check::kChecked; }
  static bool Enabled(const ui::Dialog& d, int id) { return ui::IsEnabled(d.Item(id)); }
  static bool Visible(const ui::Dialog& d, int id) { return ui::IsVisible(d.Item(id)); }
  // Act drives one control through the toolkit as a user would; on failure, the toolkit's error
  // text is attached.
  void Act(ui::Dialog& d, host::toolkit::ControlAction a) {
    std::string error;
    ASSERT_TRUE(host::toolkit::Act(d.Hwnd(), a, &error)) << error;
  }
  std::unique_ptr<PlanMode> mode_;
};

TEST_F(RunDialogsTest, TheBatchDialogCountsDocumentsAndShowsSeveralArtboards) {
  {
    BatchDialogController d(*mode_, "組版QAVI7: レコード順次取り込み配列");
    ASSERT_TRUE(d.Create(nullptr));
    EXPECT_EQ(host::ToUtf8(ui::GetText(d.Hwnd())), "組版QAVI7: レコード順次取り込み配列");
    // 25 pages at 10 per document need three documents, the last holding 5.
    EXPECT_EQ(Text(d, kDocumentCountLabel), "3") << "25 pages at 10 per document";
    EXPECT_EQ(Text(d, kRunPagesPerDocumentLabel), "10");
    EXPECT_EQ(Text(d, kRunPageCountLabel), "25");
    EXPECT_EQ(Text(d, kRunImpositionLabel), "レコード順");
    EXPECT_EQ(Text(d, kRunFirstRecordLabel), "3");
    EXPECT_EQ(Text(d, kRunLastRecordLabel), "27");
    EXPECT_EQ(Text(d, kRunCellsLabel), "2 x 5");
    EXPECT_EQ(Text(d, kRunPageBreakLabel), "なし");
    EXPECT_EQ(ui::GetCount(d.Item(kDigitsList)), 10);
    // The digits list holds ten entries, the first being the automatic choice.
    EXPECT_EQ(host::ToUtf8(ui::GetItemText(d.Item(kDigitsList), 0)), "自動");
  }
  plan().documentArtboards = 3;
  plan().pageCount = 12;
  plan().pagesPerDocument = 1;
  plan().arrayOfArrays = 1;
  plan().arrayColumns = 3;
  plan().arrayRows = 1;
  plan().forcedPageBreaks = 1;
  plan().printMode = 1;
  BatchDialogController d(*mode_, "c");
  ASSERT_TRUE(d.Create(nullptr));
  // With three artboards per document, the labels carry a (3) prefix, and the page count reads as
  // (3) x 12 pages.
  EXPECT_EQ(Text(d, kRunPagesPerDocumentLabel), "(3) 追加なし");
  EXPECT_EQ(Text(d, kRunPageCountLabel), "(3) x 12");
  EXPECT_EQ(Text(d, kDocumentCountLabel), "12");
  // The grid of grids is shown as cells first, then grids.
  EXPECT_EQ(Text(d, kRunCellsLabel), "2 x 5 を 3 x 1");
  EXPECT_EQ(Text(d, kRunPageBreakLabel), "あり");
  // The plain batch dialog clears printMode on creation; the print dialog later sets it to 1.
  EXPECT_EQ(plan().printMode, 0);
}

TEST_F(RunDialogsTest, CutAndStackIsShownAndLocksItsControls) {
  plan().cutAndStack = 1;
  plan().forcedPageBreaks = 1;
  plan().addBeyondLimit = 0;
  {
    AddArtboardDialogController d(*mode_, "c");
    ASSERT_TRUE(d.Create(nullptr));
    EXPECT_EQ(Text(d, kRunImpositionLabel), "串刺し");
    EXPECT_EQ(Text(d, kRunPageBreakLabel), "串刺し面付け時は無効");
    EXPECT_EQ(Text(d, kRunPagesPerDocumentLabel), "串刺し面付け時は無効");
    // Cut-and-stack forces the add-beyond-limit box checked and disabled, and writes 1 to the plan
    // even though it was 0.
    EXPECT_TRUE(Checked(d, kAddBeyondLimitBox));
    EXPECT_FALSE(Enabled(d, kAddBeyondLimitBox));
    EXPECT_EQ(plan().addBeyondLimit, 1);
  }
  BatchPrintDialogController p(*mode_, "c");
  ASSERT_TRUE(p.Create(nullptr));
  EXPECT_FALSE(Enabled(p, kDuplexBox));
  EXPECT_EQ(Text(p, kRunImpositionLabel), "串刺し");
  EXPECT_EQ(plan().printMode, 1);
  // The serial mode's key keeps the forced page breaks shown.
  std::strcpy(gQaviGlobals->assignTagKey, "VKT_pvdla_Assign_S");
  BatchPrintDialogController serial(*mode_, "c");
  ASSERT_TRUE(serial.Create(nullptr));
  // Under the _S key the forced page break still reads as on, even with cut-and-stack.
  EXPECT_EQ(Text(serial, kRunPageBreakLabel), "あり");
}

TEST_F(RunDialogsTest, TheAddArtboardDialogOffersTheLimitOnlyWhenThePagesPassIt) {
  struct Row {
    std::int32_t pages, limit, major;
    bool enabled;
    const char* hostMax;
  };
  // The box is enabled only when the pages pass the limit: 250 > 100 enables it, and 80 does not.
  // The host maximum reads 1000 from major 22 and 100 on 21.
  for (const Row& row : {Row{250, 100, 31, true, "1000"}, Row{80, 100, 22, false, "1000"},
                         Row{80, 100, 21, false, "100"}}) {
    SCOPED_TRACE(row.pages);
    plan().pageCount = row.pages;
    plan().pagesPerDocument = row.limit;
    plan().addBeyondLimit = 1;
    gQaviGlobals->hostMajorVersion = row.major;
    AddArtboardDialogController d(*mode_, "c");
    ASSERT_TRUE(d.Create(nullptr));
    EXPECT_EQ(Enabled(d, kAddBeyondLimitBox), row.enabled);
    EXPECT_TRUE(Checked(d, kAddBeyondLimitBox));
    EXPECT_EQ(Text(d, kHostArtboardMaxLabel), row.hostMax);
    EXPECT_EQ(Text(d, kRunPageCountLabel), std::to_string(row.pages));
    if (row.enabled) {
      // Unchecking the box writes 0 back to the plan.
      Act(d, {kAddBeyondLimitBox, Verb::kCheck, "", 0});
      EXPECT_EQ(plan().addBeyondLimit, 0);
    }
  }
  // The major version is put back because the rows changed it on the shared globals.
  gQaviGlobals->hostMajorVersion = 31;
}

TEST_F(RunDialogsTest, TypedNumbersAreClampedAndTheFieldNamingSwapsTheSerialButtons) {
  BatchDialogController d(*mode_, "c");
  ASSERT_TRUE(d.Create(nullptr));
  for (int id = kSerialBeforeRadio; id <= kSerialPlaceholderRadio; ++id) EXPECT_TRUE(Visible(d, id)) << id;
  EXPECT_FALSE(Visible(d, kFieldSerialBeforeRadio));
  EXPECT_FALSE(Enabled(d, kNamingFieldEdit));

  Act(d, {kStartNumberEdit, Verb::kText, "-5"});
  // -5 is clamped to 0, and the edit shows the clamped value.
  EXPECT_EQ(plan().startNumber, 0);
  EXPECT_EQ(Text(d, kStartNumberEdit), "0");
  Act(d, {kStartNumberSpin, Verb::kSpin, "", 1});
  EXPECT_EQ(plan().startNumber, 1);

  // A replacing position takes its digits from the name: the digit list goes grey.
  Act(d, {kSerialBeforeRadio + 2, Verb::kClick, ""});
  EXPECT_EQ(plan().serialPosition, 2);
  EXPECT_FALSE(Enabled(d, kDigitsList));
  EXPECT_TRUE(Enabled(d, kStartNumberEdit));

  // Choosing the field as the name source hides the serial radios, shows the field-serial radios
  // and enables the field edit.
  Act(d, {kNamingFieldRadio, Verb::kClick, ""});
  EXPECT_EQ(plan().namingSource, 1);
  for (int id = kSerialBeforeRadio; id <= kSerialPlaceholderRadio; ++id) EXPECT_FALSE(Visible(d, id)) << id;
  EXPECT_TRUE(Visible(d, kFieldSerialBeforeRadio));
  EXPECT_TRUE(Visible(d, kFieldSerialNoneRadio));
  EXPECT_TRUE(Enabled(d, kNamingFieldEdit));
  EXPECT_TRUE(Enabled(d, kDigitsList));
  Act(d, {kNamingFieldEdit, Verb::kText, "0"});
  // The field number is held to 1..32767: 0 becomes 1, and 99999 becomes 32767.
  EXPECT_EQ(plan().namingField, 1);
  EXPECT_EQ(Text(d, kNamingFieldEdit), "1");
  Act(d, {kNamingFieldEdit, Verb::kText, "99999"});
  EXPECT_EQ(plan().namingField, 32767);
  Act(d, {kDigitsList, Verb::kChoose, "", 3});
  // Choosing list item 3 stores 4 digits.
  EXPECT_EQ(plan().serialDigits, 4);
  Act(d, {kFieldSerialNoneRadio, Verb::kClick, ""});
  // The field-serial none radio sets fieldSerialMode to 1 and greys both the start number and the
  // digit list.
  EXPECT_EQ(plan().fieldSerialMode, 1);
  EXPECT_FALSE(Enabled(d, kStartNumberEdit));
  EXPECT_FALSE(Enabled(d, kDigitsList));
}

TEST_F(RunDialogsTest, OkWritesTheFallbackWithCtrlAndThePrintMode) {
  struct Row {
    bool ctrl;
    bool print;
  };
  for (const Row& row : {Row{true, false}, Row{false, false}, Row{true, true}}) {
    SCOPED_TRACE(std::to_string(row.ctrl) + "/" + std::to_string(row.print));
    // Both fields start opposite to what OK should write, so each write shows.
    plan().directWriteFallback = row.ctrl ? 0 : 1;
    plan().printMode = row.print ? 0 : 1;
    // Key 2 is held down in the Ctrl rows and is cleared after each dialog.
    if (row.ctrl) app().keysDown.insert(2);
    Answer ok;
    ok.kind = Answer::Kind::kControl;
    ok.controlId = 1;
    app().user.Queue(ok);
    std::int32_t choice = -1;
    if (row.print) {
      // The dialog runs inside its constructor and consumes the queued OK (control 1), which gives
      // choice 0.
      BatchPrintDialog dialog(*mode_, "c", &choice);
    } else {
      BatchDialog dialog(*mode_, "c", &choice);
    }
    app().keysDown.clear();
    EXPECT_EQ(choice, 0);
    EXPECT_EQ(plan().directWriteFallback, row.ctrl ? 1 : 0);
    EXPECT_EQ(plan().printMode, row.print ? 1 : 0);
  }
  // Cancel changes nothing more.
  Answer cancel;
  cancel.kind = Answer::Kind::kControl;
  cancel.controlId = 2;
  app().user.Queue(cancel);
  std::int32_t choice = -1;
  plan().directWriteFallback = 7;
  // Cancel (control 2) gives choice 1 and leaves the fallback at 7.
  AddArtboardDialog dialog(*mode_, "c", &choice);
  EXPECT_EQ(choice, 1);
  EXPECT_EQ(plan().directWriteFallback, 7);
}

TEST_F(RunDialogsTest, TheDuplexNoteComesWhenTheBoxIsChecked) {
  BatchPrintDialogController d(*mode_, "c");
  ASSERT_TRUE(d.Create(nullptr));
  EXPECT_FALSE(Checked(d, kDuplexBox));
  EXPECT_TRUE(Enabled(d, kDuplexBox));
  Answer ok;
  // The queued default answer dismisses the notice that checking the box shows.
  app().user.Queue(ok);
  Act(d, {kDuplexBox, Verb::kCheck, "", 1});
  EXPECT_EQ(plan().duplexMode, 1);
  ASSERT_FALSE(app().user.Shown().empty());
  EXPECT_EQ(app().user.Shown().back(), std::string("message: ") + kDuplexNotice);
  const std::size_t shown = app().user.Shown().size();
  Act(d, {kDuplexBox, Verb::kCheck, "", 0});
  EXPECT_EQ(plan().duplexMode, 0);
  // The count of shown messages is unchanged, so unchecking showed nothing.
  EXPECT_EQ(app().user.Shown().size(), shown) << "no note when unchecked";
}

// The preferences dialog runs as the run dialogs do; OK copies the working copy over the record and
// sets the Shift_JIS code in force to 256, Cancel leaves both.
TEST_F(RunDialogsTest, ThePreferencesDialogTakesTheCopyOnlyWithOk) {
  QAVIPrefsData copy = *gPlugin->prefsData;
  // The copy differs from the record in one field, so the test can see whether it was taken.
  copy.ignoreTrailingLineBreaks = 1;
  KHPrefsDialog holder(gPlugin->prefsData, &copy);
  gQaviGlobals->fallbackEncoding = 1;
  Answer cancel;
  cancel.kind = Answer::Kind::kControl;
  cancel.controlId = 2;
  app().user.Queue(cancel);
  // Cancel returns 1 and OK returns 0.
  EXPECT_EQ(RunKumihanPrefsDialog(holder), 1);
  EXPECT_EQ(gPlugin->prefsData->ignoreTrailingLineBreaks, 0);
  EXPECT_EQ(gQaviGlobals->fallbackEncoding, 1);
  Answer ok = cancel;
  ok.controlId = 1;
  app().user.Queue(ok);
  EXPECT_EQ(RunKumihanPrefsDialog(holder), 0);
  EXPECT_EQ(gPlugin->prefsData->ignoreTrailingLineBreaks, 1);
  EXPECT_EQ(gQaviGlobals->fallbackEncoding, 256);
}

// A data-merge dialog runs with the modal-dialog flag set and the host's main window and the
// data-merge panel's window disabled; afterwards both windows are enabled and the flag cleared.
TEST_F(RunDialogsTest, TheModuleWindowsAreDisabledWhileADialogRuns) {
  // Probe records the window states and the modal flag from inside OnInitDialog, that is, while
  // the dialog is running, and then defers to the base initialisation.
  struct Probe final : ui::Dialog {
    Probe() : ui::Dialog(kBatchPrintDialogId) {}
    bool OnInitDialog() override {
      ui::WindowRef main = nullptr;
      HostSuite<AIContextSuite>()->GetPlatformAppWindow(&main);
      mainEnabled = ui::IsEnabled(main);
      panelEnabled = ui::IsEnabled(PanelWindow(gPlugin->kumihanPanel));
      modal = IsModalDialogRunning();
      return ui::Dialog::OnInitDialog();
    }
    bool mainEnabled = true, panelEnabled = true, modal = false;
  } probe;
  Answer cancel;
  cancel.kind = Answer::Kind::kControl;
  cancel.controlId = 2;
  app().user.Queue(cancel);
  // The queued Cancel ends the dialog with 1.
  EXPECT_EQ(RunKumihanModalDialog(probe), 1);
  EXPECT_FALSE(probe.mainEnabled);
  EXPECT_FALSE(probe.panelEnabled);
  EXPECT_TRUE(probe.modal);
  ui::WindowRef main = nullptr;
  HostSuite<AIContextSuite>()->GetPlatformAppWindow(&main);
  EXPECT_TRUE(ui::IsEnabled(main));
  EXPECT_TRUE(ui::IsEnabled(PanelWindow(gPlugin->kumihanPanel)));
  EXPECT_FALSE(IsModalDialogRunning());
}

}  // namespace
