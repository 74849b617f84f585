// The Layout mode through the host program, as a user works with it: the panel opened from its
// menu item, a data file opened, fields assigned to the selected template objects, and what the
// assignment box and the saved tags show.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>

#include "merge/modes/mode_assign.h"
#include "tests/support/data_files.h"
#include "tests/support/dump_symbols.h"
#include "tests/support/merge_templates.h"
#include "tests/support/run_script.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::DataTable;

// The script line that opens the Layout panel from its menu item. Every test sends it right after
// opening the template, so the panel's controls exist before any `control` or `expect` line.
constexpr const char* kOpenLayout = "menu \"レコード順次取り込み配列\"\n";

// Seven records: name, address, JAN-13 data, image file, note.
DataTable LayoutRecords() {
  DataTable table;
  const char* names[] = {"田中", "鈴木", "ｻﾄｳ", "高橋", "伊藤", "渡辺", "山本"};
  // Seven records of five fields each. For i = 2 the record is ｻﾄｳ with address "東京都, 3丁目", which
  // the one-record test expects from record 3. Every address holds a comma, so both the TSV and
  // the CSV reading must keep it inside one field.
  for (int i = 0; i < 7; ++i)
    table.push_back({names[i], "東京都, " + std::to_string(i + 1) + "丁目", "49012345678" + std::to_string(i),
                     "img" + std::to_string(i + 1) + ".png", "note " + std::to_string(i + 1)});
  return table;
}

// The ids of the template's objects, as the dump and `select id` name them.
struct LayoutTemplateIds {
  // Each id stays 0 until SaveUnassignedTemplate copies it from the built template.
  std::uint32_t pointText = 0, areaText = 0, verticalText = 0, jan13 = 0, placedImage = 0, imagePlaceholder = 0;
};

// The data-merge template of the tests without any assignment, saved at path.
LayoutTemplateIds SaveUnassignedTemplate(const fs::path& path) {
  testing_support::TemplateHost host;
  testing_support::TemplateValues none;
  // Every template value is empty, so the saved objects start without an assignment and each
  // test's tags come only from its own script.
  none.pointText = none.areaText = none.pathText = none.verticalText = none.threadHead = none.jan13 = none.code128 =
      none.placedImage = none.imagePlaceholder = none.nestedText = "";
  const testing_support::MergeTemplate t = testing_support::BuildMergeTemplate(host, none);
  LayoutTemplateIds ids;
  // The ids are read while the host is live, before SaveTemplate and Finish.
  ids.pointText = host.Art(t.pointText)->id;
  ids.areaText = host.Art(t.areaText)->id;
  ids.verticalText = host.Art(t.verticalText)->id;
  ids.jan13 = host.Art(t.jan13)->id;
  ids.placedImage = host.Art(t.placedImage)->id;
  ids.imagePlaceholder = host.Art(t.imagePlaceholder)->id;
  testing_support::SaveTemplate(host, path);
  host.Finish();
  return ids;
}

// The tags of the dumped object with that id.
std::map<std::string, std::string> DumpedTags(const nlohmann::json& doc, std::uint32_t id) {
  // A depth-first walk with an explicit stack over the layers, every "children" entry and a
  // "group" entry. It returns the tags of the first matching object it pops.
  std::vector<const nlohmann::json*> todo;
  for (const auto& layer : doc["layers"]) todo.push_back(&layer);
  while (!todo.empty()) {
    const nlohmann::json* a = todo.back();
    todo.pop_back();
    // An entry without "id" reads as 0. An entry whose id matches but has no "type" is passed over
    // and its descendants are still searched.
    if (a->value("id", 0u) == id && a->contains("type")) return testing_support::TagsOf(a);
    if (a->contains("children"))
      for (const auto& c : (*a)["children"]) todo.push_back(&c);
    if (a->contains("group")) todo.push_back(&(*a)["group"]);
  }
  // Not found gives an empty map, so `[key]` on the result yields an empty string and `count`
  // yields 0; the checks on the placed image rely on that.
  return {};
}

std::string Id(std::uint32_t id) { return std::to_string(id); }

// Each test gets a fresh temporary folder holding the unassigned template and the same seven
// records written two ways.
class LayoutScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir_.path() / "out");
    // The separate home folder is handed to every RunScript call as the host's home.
    fs::create_directories(home());
    ids_ = SaveUnassignedTemplate(dir_.path() / "out" / "template.svg");
    // The TSV is UTF-8 with a byte-order mark in front; the CSV comes from SpreadsheetCp932Csv.
    // The same records are therefore read in two encodings and with two separators.
    tsv_ = testing_support::WriteBytes(dir_.path() / "out", "records.txt",
                                       "\xEF\xBB\xBF" + testing_support::Utf8Tsv(LayoutRecords()))
               .string();
    csv_ = testing_support::WriteBytes(dir_.path() / "out", "records.csv",
                                       testing_support::SpreadsheetCp932Csv(LayoutRecords()))
               .string();
  }
  std::string home() const { return (dir_.path() / "home").string(); }
  std::string Run(const std::string& script) { return testing_support::RunScript(dir_, script, home()); }
  nlohmann::json Dump(const char* name) { return testing_support::ReadDump((dir_.path() / "out" / name).string()); }
  // The path answer comes before the click on 2145, so it is already queued when that click asks
  // for a file.
  std::string OpenData(const std::string& path) { return "answer \"" + path + "\"\ncontrol 2145 click\n"; }

  testing_support::TempDir dir_{testing_support::TempDir::kMemory};
  LayoutTemplateIds ids_;
  std::string tsv_, csv_;
};

// The test runs once on the TSV and once on the CSV, with the same expected tags.
TEST_F(LayoutScriptTest, AssigningFieldsAndRolesToTheSelection) {
  for (const std::string* data : {&tsv_, &csv_}) {
    SCOPED_TRACE(*data);
    const std::string folder = (dir_.path() / "out").string();
    const std::string report = Run("document open template.svg\n" + std::string(kOpenLayout) + OpenData(*data) +
                                   "expect 2151 enabled\n"
                                   "select id " + Id(ids_.areaText) + "\n"
                                   "control 2153 choose 1\n"
                                   "control 2157 click\n"
                                   "expect 2155 text \"フィールド番号: 2\"\n"
                                   "select id " + Id(ids_.pointText) + "\n"
                                   "expect 2155 text \"...\"\n"
                                   "control 2154 choose 1\n"
                                   "control 2164 check on\n"
                                   "answer ok\n"  // headings are not to be grouped
                                   "control 2153 dblclick 0\n"
                                   "expect 2155 text \"フィールド番号: 1（空文字出力）\"\n"
                                   "select id " + Id(ids_.jan13) + "\n"
                                   "control 2153 choose 2\n"
                                   "control 2157 click\n"
                                   "select id " + Id(ids_.imagePlaceholder) + "\n"
                                   "control 2153 choose 3\n"
                                   "answer \"" + folder + "\"\n"
                                   "control 2157 click\n"
                                   "select id " + Id(ids_.verticalText) + " " + Id(ids_.placedImage) + "\n"
                                   "control 2154 choose 3\n"
                                   "expect 2153 disabled\n"
                                   "answer ok\n"  // page numbers are not to be grouped
                                   "control 2157 click\n"
                                   "select id " + Id(ids_.areaText) + " " + Id(ids_.jan13) + "\n"
                                   "expect 2155 text \"?\"\n"
                                   "select id " + Id(ids_.areaText) + " " + Id(ids_.pointText) + "\n"
                                   // Different roles: the later object's caption, the first role of the list.
                                   "expect 2155 text \"フィールド番号: 1（空文字出力）\"\n"
                                   "expect 2154 text \"繰り返し\"\n"
                                   "dump assigned.json\n");
    // Without "done" the whole report is printed with the failure.
    ASSERT_NE(report.find("done"), std::string::npos) << report;
    const nlohmann::json doc = Dump("assigned.json");
    EXPECT_EQ(DumpedTags(doc, ids_.areaText)["VKT_pvdla_Assign_L"], "2");
    EXPECT_EQ(DumpedTags(doc, ids_.pointText)["VKT_pvdla_Assign_L"], "<HD>1*");
    EXPECT_EQ(DumpedTags(doc, ids_.jan13)["VKT_pvdla_Assign_L"], "3");
    // Only the "4:" prefix is compared; the part after it is not checked.
    EXPECT_TRUE(DumpedTags(doc, ids_.imagePlaceholder)["VKT_pvdla_Assign_L"].starts_with("4:"));
    EXPECT_EQ(DumpedTags(doc, ids_.verticalText)["VKT_pvdla_Assign_L"], "<N1>");
    // The placed image was selected with the vertical text for role 3, yet it carries no tag at
    // all.
    EXPECT_EQ(DumpedTags(doc, ids_.placedImage).count("VKT_pvdla_Assign_L"), 0u);
  }
}

TEST_F(LayoutScriptTest, WithTheTextWidthBoxOnAnAssignmentCarriesThePanelsOption) {
  // Box 2156 brings up the text-width panel, and the menu line closes it again. The point text
  // gets two ok answers, the second because it takes no text-width option.
  const std::string report = Run("document open template.svg\n" + std::string(kOpenLayout) + OpenData(tsv_) +
                                 "select id " + Id(ids_.pointText) + "\n"
                                 "control 2154 choose 1\n"
                                 "control 2164 check on\n"
                                 "control 2156 check on\n"
                                 // The text-width panel comes up beside this one; it goes again.
                                 "menu \"文字幅自動調整\"\n"
                                 "control 2153 dblclick 0\n"
                                 "answer ok\n"  // headings are not to be grouped
                                 "answer ok\n"  // point text takes no text-width option
                                 "select id " + Id(ids_.areaText) + "\n"
                                 "control 2156 check on\n"
                                 "menu \"文字幅自動調整\"\n"
                                 "control 2153 choose 1\n"
                                 "control 2157 click\n"
                                 "expect 2156 checked\n"
                                 "dump assigned.json\n");
  ASSERT_NE(report.find("done"), std::string::npos) << report;
  const nlohmann::json doc = Dump("assigned.json");
  // The panel's factory settings: tracking -50 to 0, ratio from 100 %, shrinking only ("h").
  EXPECT_EQ(DumpedTags(doc, ids_.areaText)["VKT_pvdla_Assign_L"], "2T(-50~0,0,100)h");
  // The point text keeps the plain heading tag even though box 2156 was checked while it was
  // assigned.
  EXPECT_EQ(DumpedTags(doc, ids_.pointText)["VKT_pvdla_Assign_L"], "<HD>1*") << "point text takes no option";
}

TEST_F(LayoutScriptTest, OneRecordFillsTheTemplateWhereItIs) {
  for (const std::string* data : {&tsv_, &csv_}) {
    SCOPED_TRACE(*data);
    const std::string report = Run("document open template.svg\n" + std::string(kOpenLayout) + OpenData(*data) +
                                   "select id " + Id(ids_.areaText) + "\n"
                                   "control 2153 choose 1\n"
                                   "control 2157 click\n"
                                   "select id " + Id(ids_.pointText) + "\n"
                                   "control 2153 choose 0\n"
                                   "control 2157 click\n"
                                   "control 2148 text \"3\"\n"
                                   "select id " + Id(ids_.areaText) + " " + Id(ids_.pointText) + "\n"
                                   "control 2162 click\n"
                                   "expect 2148 text \"4\"\n"
                                   "dump filled.json\n");
    ASSERT_NE(report.find("done"), std::string::npos) << report;
    std::ifstream in(dir_.path() / "out" / "filled.json", std::ios::binary);
    // The dump is read as raw bytes and searched for UTF-8 substrings, not parsed as JSON.
    const std::string dump((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(dump.find("ｻﾄｳ"), std::string::npos);
    EXPECT_NE(dump.find("東京都, 3丁目"), std::string::npos);
    // Record 1's name must be absent, so the fill replaced the objects' contents instead of taking
    // the first record.
    EXPECT_EQ(dump.find("田中"), std::string::npos);
  }
}

// The data file saved again between the field list shown and "セット": the field is assigned only
// while its line still reads as the list showed it; one whose column another took is told and
// nothing assigned.
TEST_F(LayoutScriptTest, AFieldTheFileSavedAgainChangedIsToldAndNotAssigned) {
  struct Row {
    const char* what;
    bool swapColumns;
    // tag is the expected assignment tag, or null when the assignment must be refused.
    const char* tag;  // nullptr: refused
  };
  for (const Row& row : {Row{"the columns in another order", true, nullptr}, Row{"a record added at the end", false, "1"}}) {
    SCOPED_TRACE(row.what);
    // The data file is rewritten from the original records first, so the second row does not start
    // from the file the first row saved.
    testing_support::WriteBytes(dir_.path() / "out", "records.txt", "\xEF\xBB\xBF" + testing_support::Utf8Tsv(LayoutRecords()));
    // The piped script keeps one host running across two writes, so the data file can change
    // between the field list being shown and the click on 2157.
    testing_support::PipedScript script(dir_, home());
    script.Write("document open template.svg\n" + std::string(kOpenLayout) + OpenData(tsv_) +
                 "select id " + Id(ids_.areaText) + "\n"
                 "dump before.json\n");
    // The test waits until the first dump is reported, so the field list was read from the
    // original file before it is overwritten.
    ASSERT_TRUE(script.WaitFor("dump before.json: ok"));
    DataTable saved = LayoutRecords();
    // Swapping fields 0 and 1 makes name and address trade columns; otherwise an eighth record is
    // added.
    if (row.swapColumns)
      for (auto& record : saved) std::swap(record[0], record[1]);
    else
      saved.push_back({"木村", "大阪府", "4901234567890", "img8.png", "note 8"});
    testing_support::WriteBytes(dir_.path() / "out", "records.txt", "\xEF\xBB\xBF" + testing_support::Utf8Tsv(saved));
    // Only a refused assignment raises the message that the single "answer ok" closes.
    script.Write(std::string("control 2153 choose 0\ncontrol 2157 click\n") + (row.tag ? "" : "answer ok\n") +
                 "journal journal.txt\n"
                 "dump after.json\n");
    const std::string report = script.Finish();
    // The check matches "done" as a whole line of the report.
    ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
    std::ifstream in(dir_.path() / "out" / "journal.txt");
    const std::string journal((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The message appears in the journal exactly when the row expects a refusal.
    EXPECT_EQ(journal.find(kChosenFieldChangedMessage) != std::string::npos, row.tag == nullptr);
    const auto tags = DumpedTags(Dump("after.json"), ids_.areaText);
    if (row.tag)
      EXPECT_EQ(tags.count("VKT_pvdla_Assign_L") ? tags.at("VKT_pvdla_Assign_L") : "<none>", row.tag);
    else
      EXPECT_EQ(tags.count("VKT_pvdla_Assign_L"), 0u);
  }
}

}  // namespace
