// The start record fixed with "開始レコード番号を固定" across a restart, through two runs of the host
// program one after the other on one home folder, as a user meets them: a label sheet made from a
// CSV whose first line is its header. The first run opens the file, types start record 2, ticks
// the box and runs; the second only opens the template and runs. Its sheet holds every product once,
// in file order, no header label and no second sheet, each code read back by zxing-cpp. With the box
// off the second run starts at record 1 and its dialog shows it; a file that lost its records is
// told and starts at 1; a tick whose data file is not there comes back off.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "host/host_app.h"
#include "platform/suites/artboard.h"
#include "platform/suites/tag.h"
#include "tests/merge/modes/layout_test_env.h"
#include "tests/support/data_files.h"
#include "tests/support/merge_templates.h"
#include "tests/support/run_script.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using layout_test::FileBytes;

// The header and six products: name, code.
const char* const kProducts[][2] = {{"品名", "コード"},      {"りんご", "P-0001"}, {"みかん", "P-0002"},
                                    {"ぶどう", "P-0003"},    {"もも", "P-0004"},   {"なし", "P-0005"},
                                    {"かき", "P-0006"}};

std::string ProductCsv(std::size_t lines) {
  std::string csv;
  for (std::size_t i = 0; i < lines; ++i) csv += std::string(kProducts[i][0]) + "," + kProducts[i][1] + "\r\n";
  return csv;
}

// The names on a saved sheet in reading order (rows top down, left to right), and its artboards.
struct Sheet {
  std::vector<std::string> names;
  std::multiset<std::string> codes;
  std::size_t artboards = 0;
};
Sheet ReadSheet(const fs::path& file) {
  Sheet sheet;
  const auto doc = layout_test::ReadDocument(file);
  if (!doc) return sheet;
  sheet.artboards = doc->content().artboards.size();
  std::vector<std::pair<std::pair<double, double>, std::string>> placed;
  for (const host::doc::Art* a : doc->AllArt())
    if (a->type == kTextFrameArt && a->parent && !a->parent->parent) {
      const auto b = host::doc::Bounds(*a);
      if (b) placed.push_back({{-std::round(b->top), b->left}, host::ToUtf8(a->Detail().text.story.Text())});
    }
  std::sort(placed.begin(), placed.end());
  for (const auto& p : placed) sheet.names.push_back(p.second);
  sheet.codes = layout_test::DecodedSymbols(*doc, 300);
  return sheet;
}

class LayoutFixedStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    out_ = dir_.path() / "out";
    fs::create_directories(out_);
    // A name (field 1) above a Code 128 symbol (field 2): one label.
    testing_support::TemplateHost host;
    ASSERT_EQ(HostSuite<AIArtboardSuite>()->SetArtboardBounds(0, {0, 600, 400, 0}), kNoErr);
    const AIArtHandle symbol = testing_support::AddTemplateCode128(host);
    ASSERT_NE(symbol, nullptr);
    ASSERT_EQ(HostSuite<AITagSuite>()->SetTag(symbol, "VKT_pvdla_Assign_L", kTagString, "2"), kNoErr);
    const auto bounds = host::doc::Bounds(*host.Art(symbol));
    ASSERT_TRUE(bounds);
    const AIArtHandle name = testing_support::AddAssignedPointText({bounds->left, bounds->top + 4}, "品名",
                                                                   "VKT_pvdla_Assign_L", "1");
    ids_ = "select id " + std::to_string(host.Art(symbol)->id) + " " + std::to_string(host.Art(name)->id) + "\n";
    testing_support::SaveTemplate(host, out_ / "template.svg");
    host.Finish();
    data_ = testing_support::WriteBytes(out_, "products.csv", ProductCsv(7)).string();
  }

  // Pages on added artboards, the dialog checked, the result saved as copy.
  std::string Run(const std::string& firstRecord, const std::string& copy) const {
    return ids_ + "control 2163 click\nexpect 2285 text \"" + firstRecord + "\"\ncontrol 1 click\nanswer ok\nanswer \"" +
           (out_ / copy).string() + "\"\n";
  }
  // The first day: the file opened, the label's cells 2 x 3, start record 2, the box as asked, a run.
  std::string FirstDay(bool fixed) const {
    return "document open template.svg\nmenu \"レコード順次取り込み配列\"\nanswer \"" + data_ +
           "\"\ncontrol 2145 click\n" + ids_ + "control 2126 click\ncontrol 2131 text \"2\"\ncontrol 2133 text \"3\"\n" +
           "control 2148 text \"2\"\n" + (fixed ? "control 23974 check on\n" : "") + Run("2", "day1.svg") +
           "expect 2148 text \"" + (fixed ? "2" : "8") + "\"\n";
  }
  std::string RunDay(const std::string& script, const std::string& home) {
    const std::string report = testing_support::RunScript(dir_, script, home);
    EXPECT_NE(report.find("done"), std::string::npos) << report;
    return report;
  }

  testing_support::TempDir dir_{testing_support::TempDir::kMemory};
  fs::path out_;
  std::string ids_, data_;
};

TEST_F(LayoutFixedStartTest, TheFixedStartRecordComesBackWithItsDataFileOnTheNextStart) {
  const std::string home = (dir_.path() / "home-fixed").string();
  RunDay(FirstDay(true), home);
  // The next day: the template opened and run, nothing else.
  RunDay("document open template.svg\nmenu \"レコード順次取り込み配列\"\nexpect 23974 checked\nexpect 2148 text \"2\"\n" +
             Run("2", "day2.svg") + "expect 2148 text \"2\"\n",
         home);
  for (const char* copy : {"day1.svg", "day2.svg"}) {
    SCOPED_TRACE(copy);
    const Sheet sheet = ReadSheet(out_ / copy);
    EXPECT_EQ(sheet.artboards, 1u) << "no second sheet";
    EXPECT_EQ(sheet.names, (std::vector<std::string>{"りんご", "みかん", "ぶどう", "もも", "なし", "かき"}));
    EXPECT_EQ(sheet.codes, (std::multiset<std::string>{"P-0001", "P-0002", "P-0003", "P-0004", "P-0005", "P-0006"}));
  }
}

TEST_F(LayoutFixedStartTest, WithoutTheBoxOrWithoutItsRecordsTheNextStartIsRecordOne) {
  struct Row {
    const char* name;
    bool fixed;
    // What happens to the data file between the days: nothing, shortened to its header, removed.
    enum { kKept, kHeaderOnly, kRemoved } file;
    const char* secondDay;  // the second day's checks and run
    std::vector<std::string> alerts;
  };
  const Row rows[] = {
      {"the box off", false, Row::kKept, "expect 23974 unchecked\nexpect 2148 text \"1\"\n", {}},
      {"the file holds only its header now", true, Row::kHeaderOnly,
       "expect 23974 checked\nexpect 2148 text \"1\"\n",
       {"alert.message 固定した開始レコード番号 2 は、データファイルのレコード数（1 件）を超えているため、開始レコード番号を 1 "
        "にしました。"}},
      {"the file is gone", true, Row::kRemoved, "expect 23974 unchecked\nexpect 2148 disabled\n", {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row's days save their copies anew: one standing there would be asked about first.
    for (const char* copy : {"day1.svg", "day2.svg"}) fs::remove(out_ / copy);
    const std::string home = (dir_.path() / ("home-" + std::to_string(&row - rows))).string();
    data_ = testing_support::WriteBytes(out_, "products.csv", ProductCsv(7)).string();
    RunDay(FirstDay(row.fixed), home);
    if (row.file == Row::kHeaderOnly) testing_support::WriteBytes(out_, "products.csv", ProductCsv(1));
    if (row.file == Row::kRemoved) fs::remove(data_);
    std::string second = "document open template.svg\njournal before.txt\n";
    if (!row.alerts.empty()) second += "answer ok\n";
    second += "menu \"レコード順次取り込み配列\"\njournal after.txt\n" + std::string(row.secondDay);
    // With the box off the run starts at record 1, and its dialog says so.
    if (row.file == Row::kKept) second += Run("1", "day2.svg");
    RunDay(second, home);
    EXPECT_EQ(layout_test::RunAlerts(out_), row.alerts);
  }
}

}  // namespace
