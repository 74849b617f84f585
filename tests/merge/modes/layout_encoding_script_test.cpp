// Data files whose encoding or separator a validity test alone decides wrong, each chosen with
// "開く..." and filled into a name frame and a QR Code by a one-page Layout run, all in one run of
// the host program: small CP932 files of half-width kana that are well-formed UTF-8 too, UTF-8
// files of accented Latin words without a mark, a CP932 file whose first 4 MB are ASCII, UTF-16
// without a mark, and text lists with commas. The panel names the encoding and separator in force,
// the saved page's frames hold the cells and zxing-cpp reads every QR Code as its cell. Where the
// file reads both ways and its look does not tell, the script answers the question, and the answer
// holds when the file is chosen again from the history.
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

namespace layout_encoding_script_test {

namespace fs = std::filesystem;
using testing_support::DataTable;

struct Row {
  const char* what;
  const char* file;  // its name (the extension counts for the separator)
  std::string bytes;
  DataTable cells;        // the records the page must hold: field 1 to the frame, the last field to the QR Code
  const char* encoding;   // the panel's encoding label
  const char* separator;  // the separator in force, as the panel names it
  const char* answer = nullptr;  // "yes" or "no" when the question is asked
  int firstRecord = 1;           // the record the run starts at
};

std::string WithoutLastLineEnd(std::string bytes) { return bytes.substr(0, bytes.size() - 2); }

// A CP932 product list sorted by code: more than 4 MB of ASCII records, then Japanese ones.
std::string LateJapaneseList(const DataTable& late, int* asciiRecords) {
  std::string bytes;
  int n = 0;
  for (; bytes.size() <= (4u << 20) + 4096; ++n) bytes += "R" + std::to_string(100000 + n) + ",Part " + std::to_string(n) + "\r\n";
  *asciiRecords = n;
  return bytes + testing_support::SpreadsheetCp932Csv(late);
}

std::vector<Row> Rows() {
  const DataTable yuka = {{"ﾕｶ"}}, mikaMai = {{"ﾐｶ"}, {"ﾏｲ"}};
  const DataTable pairs = {{"Mika", "ﾐｶ"}, {"Mai", "ﾏｲ"}, {"Nao", "ﾅｵ"}};
  const DataTable latin = {{"café"}, {"Zoë"}, {"Müller"}};
  const DataTable beside = {{"Ωmega", "Alpha"}, {"Жук", "Beetle"}};
  const DataTable late = {{"山田 太郎", "ﾔﾏﾀﾞ"}, {"ﾐｶ", "ﾐｶ"}};
  const DataTable kanji1 = {{"山田太郎"}}, kanji3 = {{"山田太郎"}, {"鈴木花子"}, {"高橋美咲"}};
  const DataTable addresses = {{"Tokyo, Chiyoda 1-1"}, {"Osaka, Kita 2-2"}, {"Nagoya"}};
  const DataTable header = {{"Name\t", "Code"}, {"山田 太郎", "4900000000016"}, {"Doe", "4900000000023"}};
  const DataTable names = {{"Smith, John", "4900000000016"}, {"山田 太郎", "4900000000023"}, {"Doe", "4900000000030"}};
  const auto utf16 = [](const DataTable& t, bool big) { return testing_support::SpreadsheetUtf16Text(t, big).substr(2); };
  int asciiRecords = 0;
  const std::string lateBytes = LateJapaneseList(late, &asciiRecords);
  std::vector<Row> rows = {
      {"CP932 ﾕｶ, one record", "yuka.csv", testing_support::SpreadsheetCp932Csv(yuka), yuka, "Shift_JIS", "コンマ"},
      {"the same without a final line end", "yuka2.csv", WithoutLastLineEnd(testing_support::SpreadsheetCp932Csv(yuka)),
       yuka, "Shift_JIS", "コンマ"},
      {"CP932 ﾐｶ, ﾏｲ", "mika.csv", testing_support::SpreadsheetCp932Csv(mikaMai), mikaMai, "Shift_JIS", "コンマ"},
      {"the same without a final line end", "mika2.csv",
       WithoutLastLineEnd(testing_support::SpreadsheetCp932Csv(mikaMai)), mikaMai, "Shift_JIS", "コンマ"},
      {"CP932 Mika,ﾐｶ / Mai,ﾏｲ / Nao,ﾅｵ", "pairs.csv", testing_support::SpreadsheetCp932Csv(pairs), pairs, "Shift_JIS",
       "コンマ"},
      {"the same without a final line end", "pairs2.csv",
       WithoutLastLineEnd(testing_support::SpreadsheetCp932Csv(pairs)), pairs, "Shift_JIS", "コンマ"},
      {"UTF-8 without a mark: café, Zoë, Müller", "latin.csv", testing_support::SpreadsheetUtf8Csv(latin).substr(3),
       latin, "UTF-8", "コンマ"},
      {"UTF-8 without a mark: Ωmega and Жук beside Latin words", "beside.csv",
       testing_support::SpreadsheetUtf8Csv(beside).substr(3), beside, "UTF-8", "コンマ"},
      {"CP932, more than 4 MB of ASCII records, then Japanese ones", "late.csv", lateBytes, late, "Shift_JIS", "コンマ",
       nullptr, asciiRecords + 1},
      {"UTF-16LE without a mark, kanji only, one record", "le1.txt", utf16(kanji1, false), kanji1, "UTF-16", "タブ"},
      {"UTF-16LE without a mark, kanji only, three records", "le3.txt", utf16(kanji3, false), kanji3, "UTF-16", "タブ"},
      {"UTF-16BE without a mark, kanji only, one record", "be1.txt", utf16(kanji1, true), kanji1, "UTF-16", "タブ"},
      {"UTF-16BE without a mark, kanji only, three records", "be3.txt", utf16(kanji3, true), kanji3, "UTF-16", "タブ"},
      {"a one-column .txt list of addresses with commas, UTF-8 with a mark", "addresses.txt",
       "\xEF\xBB\xBF" + testing_support::Utf8Tsv(addresses), addresses, "UTF-8 (BOM付き)", "タブ"},
      {"the same list as UTF-16 with a mark", "addresses16.txt", testing_support::SpreadsheetUtf16Text(addresses, false),
       addresses, "UTF-16", "タブ"},
      {"a .csv whose header cell holds a TAB", "header.csv", "Name\t,Code\n山田 太郎,4900000000016\nDoe,4900000000023\n",
       header, "UTF-8", "コンマ"},
      {"names.txt, its first cell holding a comma", "names.txt", testing_support::Utf8Tsv(names), names, "UTF-8", "タブ"},
      // Both readings look like text: asked, and answered each way.
      {"CP932 ﾃｨ alone (è as UTF-8), answered Shift_JIS", "ti.csv", "\xC3\xA8\r\n", {{"ﾃｨ"}}, "Shift_JIS", "コンマ", "no"},
      {"UTF-8 Ωmega alone (ﾎｩmega as CP932), answered UTF-8", "omega.txt", "\xCE\xA9mega\n", {{"Ωmega"}}, "UTF-8", "タブ",
       "yes"},
  };
  return rows;
}

class EncodingScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    out_ = dir_.path() / "out";
    fs::create_directories(out_);
    testing_support::TemplateHost host;
    const testing_support::LayoutTemplate t = testing_support::BuildLayoutTemplate(host, true);
    const auto id = [&](AIArtHandle a) { return std::to_string(host.Art(a)->id); };
    name_ = id(t.name);
    qr_ = id(t.qr);
    testing_support::SaveTemplate(host, out_ / "template.svg");
    host.Finish();
  }
  static std::string Assign(const std::string& id, std::size_t line) {
    return "select id " + id + "\ncontrol 2153 choose " + std::to_string(line) + "\ncontrol 2157 click\n";
  }

  testing_support::TempDir dir_;
  fs::path out_;
  std::string name_, qr_;
};

TEST_F(EncodingScriptTest, EveryCopyHoldsItsCells) {
  const std::vector<Row> rows = Rows();
  std::string script;
  for (std::size_t n = 0; n < rows.size(); ++n) {
    const Row& r = rows[n];
    const fs::path data = testing_support::WriteBytes(out_, r.file, r.bytes);
    const std::string label = std::string("文字コード: ") + r.encoding;
    script += "document open template.svg\n";
    if (n == 0) script += "menu \"レコード順次取り込み配列\"\n";
    script += "answer \"" + data.string() + "\"\ncontrol 2145 click\n";
    if (r.answer) {
      script += "answer " + std::string(r.answer) + "\n";
    }
    script += "expect 24034 text \"" + label + "\"\n"
              "expect 23952 text \"自動判別（" + r.separator + "）\"\n";
    if (r.firstRecord > 1) script += "control 2148 text \"" + std::to_string(r.firstRecord) + "\"\n";
    script += Assign(name_, 0) + Assign(qr_, r.cells.front().size() - 1) + "select id " + name_ + " " + qr_ +
              "\ncontrol 2126 click\ncontrol 2131 text \"2\"\ncontrol 2133 text \"3\"\n"
              "control 2160 click\nanswer ok\n";
    // The answer is kept: the file chosen again from the history is read the same, unasked.
    if (r.answer) script += "control 2097 choose 0\nexpect 24034 text \"" + label + "\"\n";
    script += "document save page" + std::to_string(n) + ".svg\ndocument close\n";
  }
  script += "journal journal.txt\n";
  const std::string report = testing_support::RunScript(dir_, script, (dir_.path() / "home").string());
  ASSERT_NE(report.find("done"), std::string::npos) << report.substr(report.size() > 3000 ? report.size() - 3000 : 0);

  // One end message per run, nothing else. (A question asked where none is expected finds no answer
  // and fails the script; an answer left unasked fails it too.)
  const std::vector<std::string> alerts = layout_test::JournalAlerts(layout_test::FileBytes(out_ / "journal.txt"));
  EXPECT_EQ(alerts, std::vector<std::string>(rows.size(), "alert.message 処理を完了しました。"));

  for (std::size_t n = 0; n < rows.size(); ++n) {
    const Row& r = rows[n];
    SCOPED_TRACE(r.what);
    const auto doc = layout_test::ReadDocument(out_ / ("page" + std::to_string(n) + ".svg"));
    ASSERT_TRUE(doc);
    std::multiset<std::string> names, expectedNames, qr, expectedQr;
    for (const auto& record : r.cells) {
      expectedNames.insert(record.front());
      expectedQr.insert(record.back());
    }
    const auto inSymbol = [](const host::doc::Art* a) {
      for (; a; a = a->parent)
        for (const auto& t : a->tags)
          if (t.key == kBarcodeTagKey && t.text == kBarcodeTagParent) return true;
      return false;
    };
    for (const host::doc::Art* a : doc->AllArt()) {
      if (a->type == kTextFrameArt && a->Detail().text.threadHead == 0 && !inSymbol(a)) {
        const std::string text = host::ToUtf8(a->Detail().text.story.Text());
        if (text != "No.0" && text.rfind("=IMAGE", 0) != 0) names.insert(text);
      }
      bool symbol = false;
      for (const auto& t : a->tags) symbol = symbol || (t.key == kBarcodeTagKey && t.text == kBarcodeTagParent);
      if (!symbol) continue;
      for (const auto& d : testing_support::RenderAndDecode(*doc, a, 600))
        if (d.format == "QRCode") qr.insert(d.text);
    }
    EXPECT_EQ(names, expectedNames);
    EXPECT_EQ(qr, expectedQr);
  }
}

}  // namespace layout_encoding_script_test
