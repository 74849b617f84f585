// Counting a run before it starts: the records of a data file with its trailing line ends and stop
// record, the pages of the serial mode by division and of the other modes by a simulated fill with
// heading breaks (equal to the pages a run then fills), the template checks and the artboard limit.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "merge/data/record_tokenizer.h"
#include "merge/run/imposition.h"
#include "merge/run/run_plan.h"
#include "platform/suites/art.h"
#include "platform/suites/matching_art.h"
#include "tests/support/data_files.h"
#include "tests/support/merge_templates.h"
#include "tests/support/temp_dir.h"

namespace {

class RunPlanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host_ = std::make_unique<testing_support::TemplateHost>();
    std::strcpy(host_->globals().assignTagKey, "VKT_pvdla_Assign_L");
    host_->globals().currentRecord = 1;
    host_->globals().separatorInUse = 1;
    host_->globals().hostMajorVersion = 31;
  }
  void TearDown() override {
    const auto problems = host_->Finish();
    EXPECT_TRUE(problems.empty()) << problems.front();
    host_.reset();
  }
  void Data(const std::string& bytes) {
    const auto path = testing_support::WriteBytes(dir_.path(), "data.txt", bytes);
    std::strcpy(host_->globals().dataFilePath, path.string().c_str());
  }
  void SelectTemplate() {
    ASSERT_EQ(HostSuite<AIMatchingArtSuite>()->DeselectAll(), kNoErr);
    for (AIArtHandle a : t_.selection) {
      if (a) {
        ASSERT_EQ(HostSuite<AIArtSuite>()->SetArtUserAttr(a, kArtSelected, kArtSelected), kNoErr);
      }
    }
  }
  testing_support::TempDir dir_{testing_support::TempDir::kMemory};
  std::unique_ptr<testing_support::TemplateHost> host_;
  testing_support::FillTemplate t_;
};

TEST_F(RunPlanTest, CountRecordsWithTrailingLineEndsAndTheStopRecord) {
  QaviGlobals& g = host_->globals();
  std::int32_t last = 0;
  Data("a\nb\nc\n");
  ASSERT_EQ(CountRecords(&last, false), kNoErr);
  EXPECT_EQ(last, 3) << "a last line end starts no further record";
  ASSERT_EQ(CountRecords(&last, true), kNoErr);
  EXPECT_EQ(last, 3);
  EXPECT_EQ(g.stopRecord, 3);
  EXPECT_EQ(g.stopRecordEnabled, 1);
  g.stopRecordEnabled = 0;
  Data("a\r\nb\r\n\r\n\n");
  ASSERT_EQ(CountRecords(&last, false), kNoErr);
  EXPECT_EQ(last, 4) << "empty lines before the end are records";
  ASSERT_EQ(CountRecords(&last, true), kNoErr);
  EXPECT_EQ(last, 2) << "CR LF is one line end; the last line with content";
  g.stopRecordEnabled = 0;
  // Without a last line end, with a lone CR, an empty file and a file of only a byte-order mark.
  const struct {
    const char* bytes;
    bool bom;
    std::int32_t records;
  } files[] = {{"a\nb\nc", false, 3}, {"a\rb\r", false, 2}, {"a\r\rb", false, 3}, {"", false, 0},
               {"\xEF\xBB\xBF", true, 0}, {"\xEF\xBB\xBF\n", true, 1}, {"\n", false, 1},
               // The mark noted when the file was chosen, gone since: record 1 is read whole.
               {"ab", true, 1}};
  for (const auto& f : files) {
    SCOPED_TRACE(testing::PrintToString(std::string(f.bytes)));
    Data(f.bytes);
    g.dataFileBom = f.bom ? 1 : 0;
    ASSERT_EQ(CountRecords(&last, false), kNoErr);
    EXPECT_EQ(last, f.records);
  }
  g.dataFileBom = 0;
  Data("\n\n");
  ASSERT_EQ(CountRecords(&last, true), kNoErr);
  EXPECT_EQ(last, 0) << "only empty lines: nothing to process";
  g.stopRecordEnabled = 0;
  g.stopRecordEnabled = 1;
  g.stopRecord = 2;
  Data("1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n");
  ASSERT_EQ(CountRecords(&last, false), kNoErr);
  EXPECT_EQ(last, 2);
  std::strcpy(g.dataFilePath, "/nonexistent/data.txt");
  EXPECT_EQ(CountRecords(&last, false), kDataOpenErr);
}

TEST_F(RunPlanTest, TheSerialModeCountsByDivisionAndRefusesAnEmptyRun) {
  QaviGlobals& g = host_->globals();
  Data("1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n");
  PageSettings s;
  SetDefaultPageSettings(&s);
  std::strcpy(s.header.presetFile, kSerialPageSettingsFile);
  s.columns = s.rows = 2;
  KumihanRunPlan plan;
  ASSERT_EQ(PrecountPages(s, &plan, false, false), kNoErr);
  EXPECT_EQ(plan.pageCount, 3);
  EXPECT_EQ(plan.lastPageRecords, 2);
  EXPECT_EQ(plan.firstRecord, 1);
  EXPECT_EQ(plan.lastRecord, 10);
  g.currentRecord = 11;
  EXPECT_EQ(PrecountPages(s, &plan, false, false), kNoRecordsLeftErr);
  g.currentRecord = 30;  // far beyond: a negative count is no run either
  EXPECT_EQ(PrecountPages(s, &plan, false, false), kNoRecordsLeftErr);
  s.columns = 0;  // a page without cells is refused before any division
  g.currentRecord = 1;
  EXPECT_EQ(PrecountPages(s, &plan, false, false), kPageSettingsRangeErr);
}

TEST_F(RunPlanTest, TemplateChecksAndTheArtboardLimit) {
  QaviGlobals& g = host_->globals();
  std::string data;
  for (int i = 1; i <= 101; ++i) data += "x" + std::to_string(i) + "\n";
  Data(data);
  PageSettings s;
  SetDefaultPageSettings(&s);
  std::strcpy(s.header.presetFile, kSerialPageSettingsFile);
  KumihanRunPlan plan;
  EXPECT_EQ(PrecountPages(s, &plan, true, false), kTemplateNeverSavedErr);
  const auto ait = dir_.path() / "t.ait";
  ASSERT_EQ(host_->docs.Save(host_->doc, ait.string()), kNoErr);
  EXPECT_EQ(PrecountPages(s, &plan, true, false), kTemplateFileErr);
  const auto saved = dir_.path() / "t.svg";
  ASSERT_EQ(host_->docs.Save(host_->doc, saved.string()), kNoErr);
  plan.directWriteFallback = 1;
  plan.namingPath = "old";
  g.hostMajorVersion = 21;
  EXPECT_EQ(PrecountPages(s, &plan, true, true), kTooManyArtboardsErr) << "101 pages on a host of major 21";
  EXPECT_EQ(plan.pageCount, 101) << "the plan is filled all the same";
  EXPECT_EQ(plan.directWriteFallback, 0);
  EXPECT_TRUE(plan.namingPath.empty());
  EXPECT_NE(plan.templatePath.find("t.svg"), std::string::npos);
  g.stopRecordEnabled = 1;
  g.stopRecord = 100;
  EXPECT_EQ(PrecountPages(s, &plan, true, true), kNoErr) << "100 pages are within the limit";
  EXPECT_EQ(plan.pageCount, 100);
  g.stopRecordEnabled = 0;
  g.hostMajorVersion = 22;
  EXPECT_EQ(PrecountPages(s, &plan, true, true), kNoErr);
}

TEST_F(RunPlanTest, CountedPagesEqualThePagesARunFills) {
  // Seeded records whose heading changes now and then; 4 cells a page: the simulated count must
  // equal the pages filled one by one.
  std::mt19937 random(113);
  for (int trial = 0; trial < 6; ++trial) {
    SCOPED_TRACE(trial);
    TearDown();
    SetUp();
    t_ = testing_support::BuildFillTemplate(*host_);
    std::string data;
    int heading = 0;
    const int records = 3 + static_cast<int>(random() % 15);
    for (int r = 0; r < records; ++r) {
      if (random() % 3 == 0) ++heading;
      data += "H" + std::to_string(heading) + "\tv" + std::to_string(r) + "\n";
    }
    Data(data);
    PageSettings s;
    SetDefaultPageSettings(&s);
    s.columns = s.rows = 2;
    s.arrayWidth = 500;
    s.arrayHeight = 800;
    SelectTemplate();
    std::int32_t pages = 0, forced = 0;
    ASSERT_EQ(CountPagesWithBreaks(s, &pages, &forced), kNoErr);
    // Fill page by page on the current artboard until the data ends.
    int filled = 0;
    host_->globals().dataEnded = 0;
    for (int guard = 0; guard < 100; ++guard) {
      SelectTemplate();
      const AIErr err = ImportRecordsOnArtboard(s, false);
      ++filled;
      if (err == kDataEndOfFileErr) break;
      ASSERT_EQ(err, kNoErr);
      // The next page starts from a fresh template.
      const std::int32_t next = host_->globals().currentRecord;
      TearDown();
      SetUp();
      t_ = testing_support::BuildFillTemplate(*host_);
      Data(data);
      host_->globals().currentRecord = next;
    }
    EXPECT_EQ(pages, filled);
  }
}

}  // namespace
