// The serial mode's controller in the started module: its role and setting operations, the
// artboard-name preview that leaves the run state as it was, and the failures around a run: a
// sequence file that cannot be made in either folder or written in full, a stopped run and a
// failing driver, each taken back exactly as often as it should be.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "host/doc/documents.h"
#include "host/ui/toolkit.h"
#include "merge/data/data_file_io.h"
#include "merge/fit/text_adjust_ctrlr.h"
#include "merge/modes/serial_ctrlr.h"
#include "merge/modes/serial_presets.h"
#include "merge/modes/serial_sequence.h"
#include "merge/modes/serial_view.h"
#include "merge/run/run_plan.h"
#include "platform/suites/artboard.h"
#include "plugin/errors.h"
#include "plugin/globals.h"
#include "plugin/plugin_object.h"
#include "plugin/ui/panels.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "platform/suites/art.h"
#include "platform/suites/notifier.h"
#include "platform/suites/text.h"
#include "platform/win/os.h"
#include "tests/plugin/first_use_env.h"
#include "tests/plugin/module_fixture.h"
#include "tests/support/merge_templates.h"

namespace {

using host::Answer;
using host::toolkit::Verb;

class FailingSequenceWrites final : public DataFileIo {
 public:
  std::size_t Write(std::FILE*, const void*, std::size_t) override { return 0; }
};

class SerialCtrlrTest : public module_test::ModuleTest {
 protected:
  void SetUp() override {
    ModuleTest::SetUp();
    first_use_test::InstallDefaultSettings(app().Options().pluginFile);
    Start();
    host::doc::Documents(app()).New(595.2756, 841.8898, kDocCMYKColorModel);
    ASSERT_EQ(driver().Notify(kAIDocumentOpenedNotifier), kNoErr);  // first use
    ASSERT_EQ(driver().MenuGo(gQaviGlobals->modeItems[0]), kNoErr);
    ASSERT_NE(Ctrlr(), nullptr);
    text_ = testing_support::AddTemplatePointText({100, 700}, "No.0099");
    testing_support::SelectOnly({text_});
    std::string step = "1";
    Ctrlr()->SetSerialAssignment(&step, 0, false);
    Ctrlr()->Settings()->copyCount = 4;
  }
  void TearDown() override {
    SetDataFileIo(nullptr);
    app().keysDown.clear();
    if (driver().Started()) {
      EXPECT_EQ(driver().Shutdown(), kNoErr);
    }
    EXPECT_EQ(app().Problems(), std::vector<std::string>{});
    ModuleTest::TearDown();
  }
  SerialBCCtrlr* Ctrlr() { return dynamic_cast<SerialBCCtrlr*>(gPlugin->kumihanCtrlr); }
  std::string Click(int id) {
    std::string error;
    host::toolkit::ControlAction a;
    a.id = id;
    a.verb = Verb::kClick;
    return host::toolkit::Act(Ctrlr()->view->Hwnd(), a, &error) ? "" : error;
  }
  void QueueOk() { app().user.Queue(Answer{}); }
  // Undo steps the module took since the mark: the host's undo of changes and the "undo" command.
  int UndosSince(std::size_t mark) {
    int n = 0;
    const auto& entries = app().journal.Entries();
    for (std::size_t i = mark; i < entries.size(); ++i) n += entries[i] == "undo.changes" || entries[i] == "command undo";
    return n;
  }
  std::string LastShown() { return app().user.Shown().empty() ? "" : app().user.Shown().back(); }
  std::size_t TextFrames() {
    std::size_t n = 0;
    for (AIArtHandle a : testing_support::AllTemplateObjects()) {
      std::int16_t type = 0;
      HostSuite<AIArtSuite>()->GetArtType(a, &type);
      n += type == kTextFrameArt;
    }
    return n;
  }
  AIArtHandle text_ = nullptr;
};

TEST_F(SerialCtrlrTest, RolesCountsAndModes) {
  SerialBCCtrlr& c = *Ctrlr();
  const std::pair<std::int16_t, std::int16_t> roles[] = {{0, 0}, {1, 2}, {2, 3}, {3, -1}, {-1, -1}};
  for (auto [index, code] : roles) EXPECT_EQ(c.RoleIndexToCode(index), code) << index;
  const std::pair<std::int16_t, std::int16_t> back[] = {{0, 0}, {2, 1}, {3, 2}, {1, 0}, {4, 0}};
  for (auto [code, index] : back) EXPECT_EQ(c.RoleCodeToIndex(code), index) << code;
  std::int32_t held = 7;
  EXPECT_EQ(c.SetCopyCount(&held), kNoErr);
  for (std::int32_t typed : {0, -3}) {
    std::int32_t count = typed;
    EXPECT_EQ(c.SetCopyCount(&count), kCopyCountRangeErr);
    EXPECT_EQ(count, 7) << "the count held, written back";
    EXPECT_EQ(c.Settings()->copyCount, 7);
  }
  c.SetSerialMode(1);
  EXPECT_EQ(c.Settings()->serialMode, 1);
  c.SetSerialMode(5);
  EXPECT_EQ(c.Settings()->serialMode, 0);
  EXPECT_EQ(c.Run(0), kNoErr);  // kind 0 changes nothing
  // The text-width setting is the mode's and the run's; on shows the adjustment panel.
  EXPECT_EQ(c.SetAutoTextWidth(true), kNoErr);
  EXPECT_EQ(gQaviGlobals->serialAutoTextWidth, 1);
  EXPECT_EQ(gQaviGlobals->runAutoTextWidth, 1);
  ASSERT_NE(gPlugin->textAdjustCtrlr, nullptr);
  EXPECT_TRUE(IsPanelShown(gPlugin->textAdjustCtrlr->panel));
  EXPECT_EQ(c.SetAutoTextWidth(false), kNoErr);
  EXPECT_EQ(gQaviGlobals->serialAutoTextWidth, 0);
  EXPECT_STREQ(gQaviGlobals->assignTagKey, "VKT_pvdla_Assign_L");
  EXPECT_NE(std::string(gQaviGlobals->dataFilePath).find(kSequenceDataFileName), std::string::npos);
}

TEST_F(SerialCtrlrTest, ThePreviewWritesOneLineAndLeavesTheRunState) {
  gQaviGlobals->separatorChoice = 2;
  gQaviGlobals->separatorInUse = 2;
  gQaviGlobals->currentRecord = 5;
  const std::string path = gQaviGlobals->dataFilePath;
  app().keysDown.insert(static_cast<int>(os::Key::kAlt));
  QueueOk();
  ASSERT_EQ(Click(serial_ids::kArtboardNameInfo), "");
  app().keysDown.clear();
  EXPECT_NE(LastShown().find("出力開始アートボード名"), std::string::npos) << LastShown();
  EXPECT_STREQ(gQaviGlobals->assignTagKey, "VKT_pvdla_Assign_L");
  EXPECT_EQ(gQaviGlobals->separatorChoice, 2);
  EXPECT_EQ(gQaviGlobals->currentRecord, 5);
  EXPECT_EQ(gQaviGlobals->dataFilePath, path);
  EXPECT_FALSE(gQaviGlobals->sequenceDataActive || gQaviGlobals->sequenceStateSaved);
  std::FILE* f = OpenFileUtf8Path(path, "rb");
  ASSERT_NE(f, nullptr);
  char bytes[64] = {};
  const std::size_t n = std::fread(bytes, 1, sizeof bytes, f);
  std::fclose(f);
  EXPECT_EQ(std::string(bytes, n), "\xEF\xBB\xBF" "No.0099");
}

// A sequence file that cannot be made in either folder ('!oPn'), or that cannot be written in full
// ('fWrt'), ends the preparation: the code is shown, the document is untouched and nothing is undone.
TEST_F(SerialCtrlrTest, ASequenceFileThatCannotBeWrittenEndsThePreparation) {
  FailingSequenceWrites writes;
  struct Case {
    const char* code;
    std::function<void()> fail;
  };
  const Case cases[] = {
      // Never put in place: the host's rename of the finished file fails in both folders.
      {"!oPn", [&] { app().faults.Fail("file.rename", kFileErr); }},
      {"fWrt", [&] { SetDataFileIo(&writes); }},
  };
  for (const auto& [code, fail] : cases) {
    fail();
    const std::size_t mark = app().journal.Entries().size();
    QueueOk();
    ASSERT_EQ(Click(serial_ids::kOnePage), "");
    app().faults.Clear();
    SetDataFileIo(nullptr);
    EXPECT_NE(LastShown().find(code), std::string::npos) << LastShown();
    EXPECT_EQ(UndosSince(mark), 0) << code;
    EXPECT_EQ(TextFrames(), 1u) << code;
  }
}

TEST_F(SerialCtrlrTest, ADriverFailureIsUndoneOnceAndAStopOnce) {
  Ctrlr()->Settings()->columns = 2;
  Ctrlr()->Settings()->rows = 2;
  {
    const std::size_t mark = app().journal.Entries().size();
    app().faults.Fail("art.duplicate", kCantHappenErr, 2);
    QueueOk();  // the failure's alert
    ASSERT_EQ(Click(serial_ids::kOnePage), "");
    app().faults.Clear();
    EXPECT_EQ(LastShown().rfind("error: ", 0), 0u) << LastShown();
    EXPECT_EQ(UndosSince(mark), 1);
    EXPECT_EQ(TextFrames(), 1u);
  }
  {
    const std::size_t mark = app().journal.Entries().size();
    app().faults.Fail("art.duplicate", kStopErr, 2);
    QueueOk();  // the stop message, and nothing more
    ASSERT_EQ(Click(serial_ids::kOnePage), "");
    app().faults.Clear();
    EXPECT_EQ(UndosSince(mark), 1);
    EXPECT_EQ(TextFrames(), 1u);
  }
}

}  // namespace

namespace {

// Pages on added artboards from the sequence data: 12 values, 6 cells a page, 2 artboards.
TEST_F(SerialCtrlrTest, PagesOnAddedArtboardsTakeEveryLineOfTheSequence) {
  PageSettings& s = *Ctrlr()->Settings();
  s.copyCount = 12;
  s.columns = 2;
  s.rows = 3;
  s.unitWidth = s.unitHeight = 60;
  s.arrayWidth = 120;
  s.arrayHeight = 180;
  s.artboardsPerDocument = 2;
  {
    RunPreparation preparation(*Ctrlr(), false);
    ASSERT_EQ(preparation.Result(), kNoErr);
    ASSERT_EQ(PrecountPages(s, &Ctrlr()->runPlan, false, true), kNoErr);
    EXPECT_EQ(Ctrlr()->runPlan.pageCount, 2);
    EXPECT_EQ(Ctrlr()->Run(2), kNoErr);
  }
  std::int32_t artboards = 0;
  ASSERT_EQ(HostSuite<AIArtboardSuite>()->CountArtboards(&artboards), kNoErr);
  EXPECT_EQ(artboards, 2);
  std::multiset<std::string> texts;
  for (AIArtHandle a : testing_support::AllTemplateObjects()) {
    std::int16_t type = 0;
    HostSuite<AIArtSuite>()->GetArtType(a, &type);
    if (type == kTextFrameArt) texts.insert(testing_support::StoryText(a));
  }
  EXPECT_EQ(texts.size(), 12u);
  EXPECT_EQ(texts.count("No.0099"), 1u);
  EXPECT_EQ(texts.count("No.0110"), 1u);
  EXPECT_STREQ(gQaviGlobals->assignTagKey, "VKT_pvdla_Assign_L");
}

}  // namespace
