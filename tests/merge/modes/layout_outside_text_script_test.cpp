// Outside text that is not well-formed UTF-8, run through the host program as a user meets it with
// the Layout mode: data files whose text the host's rule refuses, opened and then reopened at a
// later start, a remembered data file that cannot be shown, and assignment values left by older
// versions in Shift_JIS or with stray bytes.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/suites/tag.h"
#include "tests/merge/modes/layout_test_env.h"
#include "tests/support/data_files.h"
#include "tests/support/image_files.h"
#include "tests/support/merge_templates.h"
#include "tests/support/run_script.h"
#include "tests/support/table_size.h"
#include "tests/support/temp_dir.h"

namespace layout_outside_text_script_test {

namespace fs = std::filesystem;
using layout_test::FileBytes;

constexpr const char* kLayoutKey = "VKT_pvdla_Assign_L";

// The number of lines of text that hold what.
std::size_t CountOf(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// text as a script writes it between double quotes.
std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '\\' || c == '"') out += '\\';
    out += c;
  }
  return out + "\"";
}

class OutsideTextScriptTest : public ::testing::Test {
 protected:
  // A Layout template: a name frame and a JAN-13 symbol.
  void SaveLayoutTemplate(const fs::path& file) {
    testing_support::TemplateHost host;
    const testing_support::LayoutTemplate t = testing_support::BuildLayoutTemplate(host, false);
    name_ = std::to_string(host.Art(t.name)->id);
    jan_ = std::to_string(host.Art(t.jan13)->id);
    testing_support::SaveTemplate(host, file);
    host.Finish();
  }
  // The file chosen with "開く..."; told: the question about its encoding answered UTF-8.
  static std::string Opened(const fs::path& data, bool told = false) {
    return "document open template.svg\n"
           "menu \"レコード順次取り込み配列\"\n"
           "answer \"" + data.string() + "\"\n" + (told ? "answer yes\n" : "") +
           "control 2145 click\n";
  }
  // Opens file f in a first start and runs it at a later one (the template in templates).
  void RunLaterStart(const fs::path& templates, const testing_support::IllFormedDataFile& f);
  std::string name_, jan_;
};

// The data files of every ill-formed sequence: opened in one start, they are reopened from the
// history at a later start with the same home; the panel opens and lists the record that holds the
// sequence, and a document run writes every record and ends with its message.
TEST_F(OutsideTextScriptTest, IllFormedDataFilesOpenAndRunAtALaterStart) {
  testing_support::TempDir templates{testing_support::TempDir::kMemory};
  SaveLayoutTemplate(templates.path() / "template.svg");
  const std::vector<testing_support::IllFormedDataFile> files = testing_support::IllFormedUtf8DataFiles();
  // Each file in homes of its own: four at a time. Under the sanitizers every third file and the
  // last: every sequence, in record 1 and in record 3, with and without the mark among them.
  std::atomic<std::size_t> next{0};
  const auto runFiles = [&] {
    for (std::size_t i = next++; i < files.size(); i = next++)
      if (testing_support::RunsRow(i, files.size(), 3)) RunLaterStart(templates.path(), files[i]);
  };
  std::vector<std::thread> workers;
  for (int w = 0; w < 4; ++w) workers.emplace_back(runFiles);
  for (std::thread& worker : workers) worker.join();
}

void OutsideTextScriptTest::RunLaterStart(const fs::path& templates, const testing_support::IllFormedDataFile& f) {
  SCOPED_TRACE(f.name);
  testing_support::TempDir dir{testing_support::TempDir::kMemory};
  const fs::path out = dir.path() / "out";
  fs::create_directories(out);
  fs::copy_file(templates / "template.svg", out / "template.svg");
  const fs::path data = testing_support::WriteBytes(out, f.name + ".txt", f.bytes);
  const std::string home = (dir.path() / "home").string();
  const std::string first = testing_support::RunScript(
      dir, Opened(data, f.told) + "select id " + name_ + "\ncontrol 2153 choose 0\ncontrol 2157 click\n" + "select id " +
               jan_ + "\ncontrol 2153 choose 1\ncontrol 2157 click\ndocument save template.svg\n",
      home);
  ASSERT_NE(first.find("done"), std::string::npos) << first;
  const std::vector<std::string>& record = f.expected[static_cast<std::size_t>(f.record - 1)];
  const std::string later = testing_support::RunScript(
      dir,
      "document open template.svg\n" + std::string(f.told ? "answer yes\n" : "") +  // a new session asks again
      "menu \"レコード順次取り込み配列\"\n"
      "control 2148 text \"" + std::to_string(f.record) + "\"\n"
      "control 2153 choose \"1: " + record[0] + "\"\n"
      "control 2153 choose \"2: " + record[1] + "\"\n"
      "control 2148 text \"1\"\n"
      "select id " + name_ + " " + jan_ + "\n"
      "control 2126 click\ncontrol 2131 text \"1\"\ncontrol 2133 text \"1\"\n"
      "control 2161 click\ncontrol 1 click\nanswer ok\njournal journal.txt\n",
      home);
  ASSERT_NE(later.find("done"), std::string::npos) << later;
  EXPECT_GE(CountOf(FileBytes(out / "journal.txt"), "処理を完了しました。"), 1u);
  std::string written;
  for (int n = 1; n <= 3; ++n) written += FileBytes(out / (std::to_string(n) + "_template.svg"));
  for (const auto& r : f.expected) EXPECT_NE(written.find(r[0]), std::string::npos) << r[0];
}

// A remembered data file that cannot be read (a folder chosen in its place) is told once at the
// later start; the panel opens all the same and "開く..." chooses another file.
TEST_F(OutsideTextScriptTest, APanelOpensWhenItsRememberedFileCannotBeShown) {
  testing_support::TempDir dir{testing_support::TempDir::kMemory};
  const fs::path out = dir.path() / "out";
  fs::create_directories(out / "not-a-file");
  const std::string home = (dir.path() / "home").string();
  const std::string first = testing_support::RunScript(dir,
                                                       "document new\n"
                                                       "menu \"レコード順次取り込み配列\"\n"
                                                       "answer \"" + (out / "not-a-file").string() + "\"\n"
                                                       "answer ok\n"
                                                       "control 2145 click\n",
                                                       home);
  ASSERT_NE(first.find("done"), std::string::npos) << first;
  const fs::path good = testing_support::WriteBytes(out, "good.txt", "ok\t1\n");
  const std::string later = testing_support::RunScript(dir,
                                                       "document new\n"
                                                       "answer ok\n"
                                                       "menu \"レコード順次取り込み配列\"\n"
                                                       "journal journal.txt\n"
                                                       "answer \"" + good.string() + "\"\n"
                                                       "control 2145 click\n"
                                                       "control 2153 choose \"1: ok\"\n",
                                                       home);
  ASSERT_NE(later.find("done"), std::string::npos) << later;
  EXPECT_EQ(CountOf(FileBytes(out / "journal.txt"), "alert.error"), 1u) << FileBytes(out / "journal.txt");
}

// Assignment values that are not UTF-8, as older versions left them on an image placeholder or a
// text: selecting the object shows the value, and one page places the image from the folder the
// value names (or fills the text).
TEST_F(OutsideTextScriptTest, AssignmentValuesThatAreNotUtf8AreShownAndUsed) {
  const std::string sjisFolder = testing_support::Utf8ToCp932("画像");
  const std::string replacement = "\xEF\xBF\xBD";
  struct Value {
    const char* what;
    std::string bytes;     // the tag's value
    std::string shown;     // the assignment box
    std::string folder;    // where the image is found; empty: a text frame
  } values[] = {
      {"a Shift_JIS folder", "1:" + sjisFolder + "\\", "フィールド番号: 1, フォルダ: 画像\\", "画像"},
      {"FF in the folder", "1:img\xFF\\", "フィールド番号: 1, フォルダ: img" + replacement + "\\", "img" + replacement},
      {"FF after the field number", "1\xFF:画像\\", "フィールド番号: 1, フォルダ: 画像\\", "画像"},
      {"Shift_JIS in a text-width option", "1T(-50" + testing_support::Utf8ToCp932("～") + "0,0,100)H",
       "フィールド番号: 1, トラッキング: -50 から 0, 行方向比率: 拡大縮小（開始: 100 % ）", ""},
  };
  for (const Value& v : values) {
    SCOPED_TRACE(v.what);
    testing_support::TempDir dir{testing_support::TempDir::kMemory};
    const fs::path out = dir.path() / "out";
    fs::create_directories(out);
    std::string object;
    {
      testing_support::TemplateHost host;
      AIArtHandle art = nullptr;
      if (v.folder.empty()) {
        art = testing_support::BuildLayoutTemplate(host, false).name;
        ASSERT_EQ(HostSuite<AITagSuite>()->SetTag(art, kLayoutKey, kTagString, v.bytes.c_str()), kNoErr);
      } else {
        art = testing_support::AddAssignedPointText({40, 700}, "=IMAGE", kLayoutKey, v.bytes.c_str());
      }
      object = std::to_string(host.Art(art)->id);
      testing_support::SaveTemplate(host, out / "template.svg");
      host.Finish();
    }
    if (!v.folder.empty()) {
      fs::create_directories(out / v.folder);
      testing_support::WritePng(out / v.folder / "a.png", 30, 20, 72);
    }
    const fs::path data = testing_support::WriteBytes(out, "data.txt", v.folder.empty() ? "山田\n" : "a.png\n");
    const std::string report =
        testing_support::RunScript(dir,
                                   Opened(data) + "select id " + object + "\n"
                                   "expect 2155 text " + Quoted(v.shown) + "\n"
                                   "control 2126 click\ncontrol 2131 text \"1\"\ncontrol 2133 text \"1\"\n"
                                   "control 2160 click\nanswer ok\ndump page.json\n",
                                   (dir.path() / "home").string());
    ASSERT_NE(report.find("done"), std::string::npos) << report;
    const std::string page = FileBytes(out / "page.json");
    if (v.folder.empty()) {
      EXPECT_NE(page.find("\"山田\""), std::string::npos);
    } else {
      EXPECT_NE(page.find((out / v.folder / "a.png").string()), std::string::npos) << page.substr(0, 2000);
    }
  }
}

}  // namespace layout_outside_text_script_test
