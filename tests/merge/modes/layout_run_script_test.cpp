// Layout runs through the host program as a user starts them: the template assigned through the
// panel, then one page on the current artboard, pages on added artboards saved as a copy, and the
// runs that must leave the template as it was (a failed save, a cancel, no data file).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "barcode/art/art_tags.h"
#include "host/doc/model.h"
#include "host/doc/persist.h"
#include "tests/support/data_files.h"
#include "tests/support/image_files.h"
#include "tests/support/merge_templates.h"
#include "tests/support/render_decode.h"
#include "tests/support/run_script.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::DataTable;

// Seven records: name, JAN-13 data without its check digit, image file.
DataTable RunRecords(int count = 7) {
  const char* names[] = {"田中一郎", "鈴木花子", "ｻﾄｳｼﾞﾛｳ", "高橋美咲", "伊藤三郎", "渡辺由美", "山本四郎",
                         "中村五郎", "小林六子", "加藤七海"};
  DataTable table;
  for (int i = 0; i < count; ++i)
    table.push_back({names[i], "49000000000" + std::to_string(i), "img" + std::to_string(i + 1) + ".png"});
  return table;
}

// The EAN-13 text of a record's data: the 12 digits and their check digit.
std::string Ean13(const std::string& twelve) {
  int sum = 0;
  for (int i = 0; i < 12; ++i) sum += (twelve[static_cast<std::size_t>(i)] - '0') * (i % 2 ? 3 : 1);
  return twelve + static_cast<char>('0' + (10 - sum % 10) % 10);
}

std::string CommandOutput(const std::string& command) {
  std::string out;
  FILE* p = popen((command + " 2>/dev/null").c_str(), "r");
  if (!p) return out;
  char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  pclose(p);
  return out;
}

std::string FileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::unique_ptr<host::doc::Document> ReadDocument(const fs::path& file) {
  std::unique_ptr<host::doc::Document> doc;
  std::string why;
  EXPECT_TRUE(host::doc::ReadDocumentFile(file.string(), &doc, &why)) << why;
  return doc;
}

// Every regenerated symbol of the document, read back one by one.
std::multiset<std::string> DecodedSymbols(const host::doc::Document& doc) {
  std::multiset<std::string> texts;
  for (const host::doc::Art* a : doc.AllArt()) {
    bool parent = false;
    for (const auto& t : a->tags) parent = parent || (t.key == kBarcodeTagKey && t.text == kBarcodeTagParent);
    if (!parent) continue;
    for (const auto& d : testing_support::RenderAndDecode(doc, a, 600)) texts.insert(d.text);
  }
  return texts;
}

class LayoutRunScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    out_ = dir_.path() / "out";
    fs::create_directories(out_ / "images");
    fs::create_directories(home());
    testing_support::TemplateHost host;
    const testing_support::LayoutTemplate t = testing_support::BuildLayoutTemplate(host);
    name_ = host.Art(t.name)->id;
    jan_ = host.Art(t.jan13)->id;
    image_ = host.Art(t.image)->id;
    page_ = host.Art(t.pageNumber)->id;
    testing_support::SaveTemplate(host, out_ / "template.svg");
    host.Finish();
    for (int i = 1; i <= 10; ++i)
      testing_support::WritePng(out_ / "images" / ("img" + std::to_string(i) + ".png"), 20 + i, 10, 72, 0.5);
  }
  std::string home() const { return (dir_.path() / "home").string(); }
  std::string Tsv(int count = 7) {
    return testing_support::WriteBytes(out_, "records.txt", "\xEF\xBB\xBF" + testing_support::Utf8Tsv(RunRecords(count)))
        .string();
  }
  std::string Csv() {
    return testing_support::WriteBytes(out_, "records.csv", testing_support::SpreadsheetCp932Csv(RunRecords())).string();
  }
  std::string Run(const std::string& script) { return testing_support::RunScript(dir_, script, home()); }
  // The template opened, the data file opened and the four objects assigned through the panel,
  // then selected with 2 x 2 cells of the selection's size.
  std::string Assigned(const std::string& data) {
    const auto id = [](std::uint32_t n) { return std::to_string(n); };
    return "document open template.svg\n"
           "menu \"レコード順次取り込み配列\"\n"
           "answer \"" + data + "\"\n"
           "control 2145 click\n"
           "select id " + id(name_) + "\ncontrol 2153 choose 0\ncontrol 2157 click\n"
           "select id " + id(jan_) + "\ncontrol 2153 choose 1\ncontrol 2157 click\n"
           "select id " + id(image_) + "\ncontrol 2153 choose 2\ncontrol 2157 click\n"
           "select id " + id(page_) + "\ncontrol 2154 choose 3\ncontrol 2157 click\nanswer ok\n"
           "select id " + id(name_) + " " + id(jan_) + " " + id(image_) + " " + id(page_) + "\n"
           "control 2126 click\n"
           "control 2131 text \"2\"\n"
           "control 2133 text \"2\"\n";
  }
  // The records first to last of the table, as found in text.
  void ExpectRecords(const std::string& text, int first, int last) {
    const DataTable table = RunRecords(10);
    for (int r = first; r <= last; ++r)
      EXPECT_NE(text.find(table[static_cast<std::size_t>(r - 1)][0]), std::string::npos) << "record " << r;
  }
  std::multiset<std::string> Codes(int first, int last) {
    const DataTable table = RunRecords(10);
    std::multiset<std::string> codes;
    for (int r = first; r <= last; ++r) codes.insert(Ean13(table[static_cast<std::size_t>(r - 1)][1]));
    return codes;
  }

  testing_support::TempDir dir_;
  fs::path out_;
  std::uint32_t name_ = 0, jan_ = 0, image_ = 0, page_ = 0;
};

TEST_F(LayoutRunScriptTest, OnePageOnTheCurrentArtboard) {
  for (bool csv : {false, true}) {
    SCOPED_TRACE(csv ? "CP932 CSV" : "UTF-8 TSV");
    const std::string report = Run(Assigned(csv ? Csv() : Tsv()) +
                                   "control 2160 click\n"
                                   "answer ok\n"
                                   "expect 2148 text \"5\"\n"
                                   "journal journal.txt\n"
                                   "document save page.svg\n"
                                   "export page.pdf\n");
    ASSERT_NE(report.find("done"), std::string::npos) << report;
    ExpectRecords(CommandOutput("pdftotext '" + (out_ / "page.pdf").string() + "' -"), 1, 4);
    const auto doc = ReadDocument(out_ / "page.svg");
    ASSERT_TRUE(doc);
    EXPECT_EQ(DecodedSymbols(*doc), Codes(1, 4));
    const std::string journal = FileBytes(out_ / "journal.txt");
    EXPECT_NE(journal.find("処理中... ［組版QAVI7］"), std::string::npos);
    EXPECT_EQ(journal.rfind("cursor "), journal.rfind("cursor arrow")) << "the arrow cursor last";
  }
}

TEST_F(LayoutRunScriptTest, PagesOnAddedArtboardsAreSavedAsACopyAndTheTemplateStays) {
  if (!fs::exists(fs::path(QAVI_RESOURCE_DIR) / "dialogs" / "155.json")) GTEST_SKIP() << "no add-artboard dialog yet";
  const std::string before = FileBytes(out_ / "template.svg");
  const std::string copy = (out_ / "result.svg").string();
  const std::string report = Run(Assigned(Tsv()) +
                                 "dump before.json\n"
                                 "control 2163 click\n"
                                 "control 1 click\n"
                                 "answer ok\n"
                                 "answer \"" + copy + "\"\n"
                                 "dump after.json\n");
  ASSERT_NE(report.find("done"), std::string::npos) << report;
  // The template's unsaved changes (the assignments above) are written to its file before the run,
  // which ends by opening that file again: the template comes back as it was before the run.
  EXPECT_EQ(FileBytes(out_ / "after.json"), FileBytes(out_ / "before.json"));
  EXPECT_NE(FileBytes(out_ / "template.svg"), before);
  const auto result = ReadDocument(copy);
  ASSERT_TRUE(result);
  EXPECT_EQ(DecodedSymbols(*result), Codes(1, 7));
}

// A run that stops leaves the template as it was: the dump after equals the dump before.
TEST_F(LayoutRunScriptTest, StoppedRunsAndARunWithoutDataLeaveTheTemplateAsItWas) {
  {
    const std::string report = Run(Assigned(Tsv()) + "dump before.json\n"
                                   "cancel after 3\n"
                                   "control 2160 click\n"
                                   "answer ok\n"  // the stop message
                                   "expect 2148 text \"1\"\n"
                                   "dump after.json\n");
    ASSERT_NE(report.find("done"), std::string::npos) << report;
    EXPECT_EQ(FileBytes(out_ / "after.json"), FileBytes(out_ / "before.json"));
  }
  // Without a data file (a user without a history) nothing runs.
  const std::string report = testing_support::RunScript(dir_, "document open template.svg\n"
                                 "menu \"レコード順次取り込み配列\"\n"
                                 "select all\n"
                                 "dump before.json\n"
                                 "control 2162 click\n"
                                 "answer ok\n"
                                 "journal journal.txt\n"
                                 "dump after.json\n", (dir_.path() / "new-user").string());
  ASSERT_NE(report.find("done"), std::string::npos) << report;
  EXPECT_EQ(FileBytes(out_ / "after.json"), FileBytes(out_ / "before.json"));
  EXPECT_NE(FileBytes(out_ / "journal.txt").find("取り込むテキストファイルを指定してください。"), std::string::npos);
}

TEST_F(LayoutRunScriptTest, AKeptStartRecordStaysAndAStopBelowTheStartIsRefused) {
  const std::string report = Run(Assigned(Tsv()) +
                                 "control 23974 check on\n"
                                 "control 2162 click\n"
                                 "expect 2148 text \"1\"\n"
                                 "control 2148 text \"4\"\n"
                                 "control 2170 check on\n"
                                 "control 2166 text \"2\"\n"
                                 "control 2162 click\n"
                                 "answer ok\n"
                                 "journal journal.txt\n");
  ASSERT_NE(report.find("done"), std::string::npos) << report;
  EXPECT_NE(FileBytes(out_ / "journal.txt").find("開始または停止レコード番号を確認してください。"), std::string::npos);
}

TEST_F(LayoutRunScriptTest, ShiftAndAltStopPagesOnAddedArtboardsAndTheTemplateStays) {
  if (!fs::exists(fs::path(QAVI_RESOURCE_DIR) / "dialogs" / "155.json")) GTEST_SKIP() << "no add-artboard dialog yet";
  const std::string report = Run(Assigned(Tsv()) + "dump before.json\n"
                                 "key shift down after 1\n"
                                 "key alt down after 1\n"
                                 "control 2163 click\n"
                                 "control 1 click\n"
                                 "answer yes\n"
                                 "answer ok\n"
                                 "key shift up\n"
                                 "key alt up\n"
                                 "dump after.json\n");
  ASSERT_NE(report.find("done"), std::string::npos) << report;
  EXPECT_EQ(FileBytes(out_ / "after.json"), FileBytes(out_ / "before.json"));
}

TEST_F(LayoutRunScriptTest, AFailedCopySaveLeavesTheTemplateAsItWas) {
  if (!fs::exists(fs::path(QAVI_RESOURCE_DIR) / "dialogs" / "155.json")) GTEST_SKIP() << "no add-artboard dialog yet";
  const std::string copy = (out_ / "result.svg").string();
  const std::string report = Run(Assigned(Tsv()) + "dump before.json\n"
                                 "fail \"document.writeCopy\" 1\n"
                                 "control 2163 click\n"
                                 "control 1 click\n"
                                 "answer ok\n"
                                 "answer \"" + copy + "\"\n"
                                 "answer ok\n"
                                 "dump after.json\n");
  ASSERT_NE(report.find("done"), std::string::npos) << report;
  EXPECT_EQ(FileBytes(out_ / "after.json"), FileBytes(out_ / "before.json"));
  EXPECT_FALSE(fs::exists(copy));
}

}  // namespace
