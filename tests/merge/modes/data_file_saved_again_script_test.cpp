// The fix-and-reprint loop in the Page and OneByOne modes, through the host program: a data file
// chosen with "開く..." is saved again by another program (in the other encoding, with the other
// separator) before the objects are filled. Each mode reads the file as it is at its run, never as
// it was: the name frame holds record 1's name and zxing-cpp reads record 2's in the QR Code, and
// the panel names the encoding the copies were made with.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "host/doc/model.h"
#include "host/host_app.h"
#include "tests/merge/modes/layout_test_env.h"
#include "tests/support/data_files.h"
#include "tests/support/merge_templates.h"
#include "tests/support/render_decode.h"
#include "tests/support/run_script.h"
#include "tests/support/temp_dir.h"

namespace data_file_saved_again_script_test {
namespace {

namespace fs = std::filesystem;
namespace ts = testing_support;

class SavedAgainScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    out_ = dir_.path() / "out";
    fs::create_directories(out_);
    ts::TemplateHost host;
    const ts::LayoutTemplate t = ts::BuildLayoutTemplate(host, true);
    name_ = std::to_string(host.Art(t.name)->id);
    qr_ = std::to_string(host.Art(t.qr)->id);
    ts::SaveTemplate(host, out_ / "template.svg");
    host.Finish();
  }

  // The name frame's text and what zxing-cpp reads of the QR Code on a saved page.
  void ExpectFilled(const fs::path& page, const std::string& name, const std::string& qr) {
    const auto doc = layout_test::ReadDocument(page);
    ASSERT_TRUE(doc);
    const host::doc::Art* frame = doc->Find(static_cast<std::uint32_t>(std::stoul(name_)));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(host::ToUtf8(frame->Detail().text.story.Text()), name);
    std::vector<std::string> read;
    for (const host::doc::Art* a : doc->AllArt()) {
      bool symbol = false;
      for (const auto& t : a->tags) symbol = symbol || (t.key == kBarcodeTagKey && t.text == kBarcodeTagParent);
      if (!symbol) continue;
      for (const auto& d : ts::RenderAndDecode(*doc, a, 600))
        if (d.format == "QRCode") read.push_back(d.text);
    }
    EXPECT_EQ(read, std::vector<std::string>{qr});
  }

  ts::TempDir dir_{ts::TempDir::kMemory};
  fs::path out_;
  std::string name_, qr_;
};

TEST_F(SavedAgainScriptTest, ThePageAndOneByOneModesReadTheFileAsItIsAtTheirRun) {
  const std::string comma = "山田,4900000000016\r\n鈴木,4900000000023\r\n";
  const struct {
    const char* what;
    std::string before, after;  // the file at "開く..." and when the objects are filled
    const char* encoding;       // the panel's encoding after the run
  } rows[] = {
      {"CP932 saved again as UTF-8", ts::Utf8ToCp932(comma), comma, "UTF-8"},
      {"UTF-8 saved again as CP932", comma, ts::Utf8ToCp932(comma), "Shift_JIS"},
      {"commas saved again with TABs", comma, "山田\t4900000000016\r\n鈴木\t4900000000023\r\n", "UTF-8"},
  };
  std::string script;
  int n = 0;
  for (const auto& r : rows) {
    const std::string c = std::to_string(n++);
    // Page: record 1's field 1 into the name frame, record 2's into the QR Code.
    const fs::path page = ts::WriteBytes(out_, "page" + c + ".txt", r.before);
    ts::WriteBytes(out_, "page-saved" + c + ".txt", r.after);
    script += "document open template.svg\nmenu \"レコードちらし取り込み\"\nanswer \"" + page.string() +
              "\"\ncontrol 2167 click\n"
              "select id " + name_ + "\ncontrol 2172 text \"1\"\ncontrol 2177 choose 0\ncontrol 2182 click\n"
              "select id " + qr_ + "\ncontrol 2172 text \"2\"\ncontrol 2177 choose 0\ncontrol 2182 click\n"
              "file copy page-saved" + c + ".txt page" + c + ".txt\n"
              "select all\nanswer ok\ncontrol 2185 click\n"
              "expect 24034 text \"文字コード: " + r.encoding + "\"\n"
              "document save page-mode" + c + ".svg\ndocument close\n";
    // OneByOne: record 1's field 1 into the selected name frame, record 2's into the QR Code.
    const fs::path one = ts::WriteBytes(out_, "one" + c + ".txt", r.before);
    ts::WriteBytes(out_, "one-saved" + c + ".txt", r.after);
    script += "document open template.svg\nmenu \"任意取り込み\"\nanswer \"" + one.string() +
              "\"\ncontrol 2188 click\n"
              "file copy one-saved" + c + ".txt one" + c + ".txt\n"
              "select id " + name_ + "\ncontrol 2198 dblclick 0\n"
              "expect 24034 text \"文字コード: " + r.encoding + "\"\n"
              "control 2196 click\nselect id " + qr_ + "\ncontrol 2198 dblclick 0\n"
              "document save one-by-one" + c + ".svg\ndocument close\n";
  }
  const std::string report = ts::RunScript(dir_, script, (dir_.path() / "home").string());
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  n = 0;
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    const std::string c = std::to_string(n++);
    ExpectFilled(out_ / ("page-mode" + c + ".svg"), "山田", "鈴木");
    ExpectFilled(out_ / ("one-by-one" + c + ".svg"), "山田", "鈴木");
  }
}

// The texts of a saved page's frames outside symbols (the template's page number and image
// placeholder left out).
std::multiset<std::string> FrameTexts(const fs::path& page) {
  std::multiset<std::string> texts;
  const auto doc = layout_test::ReadDocument(page);
  if (!doc) return texts;
  for (const host::doc::Art* a : doc->AllArt()) {
    bool inSymbol = false;
    for (const host::doc::Art* up = a; up && !inSymbol; up = up->parent)
      for (const auto& t : up->tags) inSymbol = inSymbol || (t.key == kBarcodeTagKey && t.text == kBarcodeTagParent);
    if (a->type != kTextFrameArt || a->Detail().text.threadHead != 0 || inSymbol) continue;
    const std::string text = host::ToUtf8(a->Detail().text.story.Text());
    if (text.rfind("No.", 0) != 0 && text.rfind("=IMAGE", 0) != 0) texts.insert(text);
  }
  return texts;
}

// A file saved over after "開く..." with one that is told (a CP932 list with a UTF-8 cell pasted):
// one "１ページ取込" asks once, and "キャンセル" changes nothing, the refresh after it asking nothing
// (it asked again, and its answer changed the panel's reading though nothing ran); the panel shows the
// file as changed until the next run decides it. A document reopened after the file was saved again
// shows the file as it is now: decided again when it decides without a question, else as changed
// (it showed the old encoding and fields until a run).
TEST_F(SavedAgainScriptTest, OneQuestionPerClickAndAReopenedDocumentShowsTheFileAsItIs) {
  const std::string told = ts::Utf8ToCp932("山田,") + "M\xC3\xBCller\r\n" + ts::Utf8ToCp932("鈴木,Schmidt\r\n");
  const fs::path list = ts::WriteBytes(out_, "list.csv", "佐藤,1\n高橋,2\n");
  ts::WriteBytes(out_, "told.csv", told);
  ts::WriteBytes(out_, "told2.csv", told + ts::Utf8ToCp932("高橋,Weber\r\n"));
  ts::WriteBytes(out_, "utf8.csv", "伊藤,3\n渡辺,4\n加藤,5\n");
  const std::string changed = "expect 24034 text \"文字コード: ファイルが変更されました（取り込み時に判別します）\"\n";
  const std::string onePage = "select id " + name_ + " " + qr_ + "\ncontrol 2160 click\n";
  const std::string script =
      "document open template.svg\nmenu \"レコード順次取り込み配列\"\nanswer \"" + list.string() +
      "\"\ncontrol 2145 click\n"
      "select id " + name_ + "\ncontrol 2153 choose 0\ncontrol 2157 click\n"
      "select id " + qr_ + "\ncontrol 2153 choose 0\ncontrol 2157 click\n"
      "select id " + name_ + " " + qr_ + "\ncontrol 2126 click\ncontrol 2131 text \"2\"\n"
      "document save template2.svg\n"
      // Saved over with the told file: one question, cancelled; nothing is read or filled.
      "file copy told.csv list.csv\njournal j0.txt\nanswer cancel\n" + onePage + changed +
      "document save cancelled.svg\njournal j1.txt\n"
      // The next click asks once more, answered Shift_JIS: the copies hold the CP932 names.
      "answer no\n" + onePage + "answer ok\nexpect 24034 text \"文字コード: Shift_JIS\"\n"
      "document save filled.svg\njournal j2.txt\ndocument close\n"
      // Saved again as UTF-8 while no document is open: the reopened document shows it, unasked (the
      // record the run stopped at, 3).
      "file copy utf8.csv list.csv\ndocument open template2.svg\nexpect 24034 text \"文字コード: UTF-8\"\n"
      "expect 23952 text \"自動判別（コンマ）\"\ncontrol 2153 choose \"1: 加藤\"\ndocument close\n"
      // Saved again as a told file (another than the one answered): the reopened document shows it
      // as changed and asks nothing; the run asks once.
      "file copy told2.csv list.csv\ndocument open template2.svg\n" + changed +
      "journal j3.txt\nanswer no\n" + onePage + "answer ok\nexpect 24034 text \"文字コード: Shift_JIS\"\n"
      "journal j4.txt\n";
  const std::string report = ts::RunScript(dir_, script, (dir_.path() / "home").string());
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  // The questions each step added to the journal.
  const auto questions = [&](const char* from, const char* to) {
    const std::string a = layout_test::FileBytes(out_ / from), b = layout_test::FileBytes(out_ / to);
    std::size_t n = 0;
    for (std::size_t at = a.size(); (at = b.find("\nquestion.yes-no-cancel 選択ファイルのレコード 1 のフィールド 2は UTF-8", at)) !=
                                    std::string::npos;
         ++at)
      ++n;
    return n;
  };
  EXPECT_EQ(questions("j0.txt", "j1.txt"), 1u) << "the cancelled click";
  EXPECT_EQ(questions("j1.txt", "j2.txt"), 1u) << "the next click";
  EXPECT_EQ(questions("j2.txt", "j3.txt"), 0u) << "the reopened documents";
  EXPECT_EQ(questions("j3.txt", "j4.txt"), 1u) << "the run after them";
  EXPECT_EQ(FrameTexts(out_ / "cancelled.svg"), std::multiset<std::string>{"Name"}) << "nothing filled";
  EXPECT_EQ(FrameTexts(out_ / "filled.svg"), (std::multiset<std::string>{"山田", "鈴木"}));
}

}  // namespace
}  // namespace data_file_saved_again_script_test
