// Western (Windows-1252) data files, as a new user with European names and products writes them,
// chosen with "開く..." and filled into a name frame, a QR Code and a Data Matrix by a one-page Layout
// run through the host program. A word whose accented letters all form Shift_JIS characters (Crème
// brûlée reads as Cr鑪e br璉馥) was printed as kanji, user-defined characters or half-width kana
// untold; now every such file, and such a cell pasted into a CP932 list or beside a UTF-8 name, is
// told naming its record and field, and nothing is printed in that reading. The CP932 text real
// files hold (half-width kana after capitals or digits, kanji beside capitals, kana alone) is
// decided without a question and read back by zxing-cpp as written.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "host/doc/model.h"
#include "tests/merge/modes/layout_test_env.h"
#include "tests/support/data_files.h"
#include "tests/support/merge_templates.h"
#include "tests/support/render_decode.h"
#include "tests/support/run_script.h"
#include "tests/support/temp_dir.h"

namespace western_data_file_script_test {
namespace {

namespace fs = std::filesystem;
namespace ts = testing_support;

const std::string kFffd = "\xEF\xBF\xBD";

// Bytes read as UTF-8 where each byte of 0x80 or more is a byte of no UTF-8 character (as in these
// Windows-1252 words): U+FFFD for each.
std::string AsUtf8(const std::string& bytes) {
  std::string text;
  for (char c : bytes) text += static_cast<unsigned char>(c) >= 0x80 ? kFffd : std::string(1, c);
  return text;
}

// Whether UTF-8 text holds a kanji, a kana, a half-width kana or a private-use (user-defined)
// character: what the Shift_JIS reading of Western text prints.
bool HoldsShiftJisReading(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0xE0 || i + 2 >= text.size()) {
      i += b < 0x80 ? 1 : b < 0xE0 ? 2 : 3;
      continue;
    }
    const char32_t c = ((b & 0x0Fu) << 12) | ((static_cast<unsigned char>(text[i + 1]) & 0x3Fu) << 6) |
                       (static_cast<unsigned char>(text[i + 2]) & 0x3Fu);
    if ((c >= 0x3040 && c <= 0x30FF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xE000 && c <= 0xF8FF) ||
        (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF61 && c <= 0xFF9F))
      return true;
    i += b < 0xF0 ? 3 : 4;
  }
  return false;
}

class WesternFileScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    out_ = dir_.path() / "out";
    fs::create_directories(out_);
    ts::TemplateHost host;
    const ts::LayoutTemplate t = ts::BuildLayoutTemplate(host, true);
    const auto id = [&](AIArtHandle a) { return std::to_string(host.Art(a)->id); };
    name_ = id(t.name);
    qr_ = id(t.qr);
    dataMatrix_ = id(ts::AddTemplateDataMatrix(host));
    ts::SaveTemplate(host, out_ / "template.svg");
    host.Finish();
  }
  static std::string Assign(const std::string& id, int line) {
    return "select id " + id + "\ncontrol 2153 choose " + std::to_string(line) + "\ncontrol 2157 click\n";
  }

  ts::TempDir dir_{ts::TempDir::kMemory};
  fs::path out_;
  std::string name_, qr_, dataMatrix_;
};

struct Row {
  std::string what;
  std::string file;   // its name (.txt: the tab, .csv: the comma)
  std::string bytes;
  int told = 0, field = 0;         // the record and field a told question names (0: no question)
  std::string shownShiftJis;       // the told field as Shift_JIS reads it, shown in the question
  const char* answer = nullptr;    // "yes" reads the file as UTF-8, "cancel" not at all
  std::vector<std::string> names;  // what the name frames hold (the cells of column 0), each read
};

TEST_F(WesternFileScriptTest, WesternTextIsToldAndCp932TextIsReadWithoutAQuestion) {
  // The words of a European product and customer list, in Windows-1252.
  const char* const words[] = {"Crème brûlée", "façade", "Größe", "Österreich", "25°C", "½ inch", "Straße"};
  std::vector<Row> rows;
  for (const char* word : words) {
    const std::string cell = ts::Utf8ToCp1252(word);
    const std::string sjis = ts::Cp932ToUtf8(cell);
    // Alone in a file: told, answered UTF-8; its bytes print as U+FFFD and no symbol is made.
    rows.push_back({std::string(word) + " alone", "w" + std::to_string(rows.size()) + ".txt", cell + "\r\n", 1, 1,
                    sjis, "yes", {AsUtf8(cell)}});
    // Pasted into a CP932 list: told at its record and field, and not read.
    rows.push_back({std::string(word) + " in a CP932 list", "p" + std::to_string(rows.size()) + ".csv",
                    ts::Utf8ToCp932("山田,Tｼｬﾂ\r\n鈴木,") + cell + ts::Utf8ToCp932("\r\n高橋,USBﾒﾓﾘ\r\n"), 2, 2, sjis,
                    "cancel", {}});
  }
  // A UTF-8 list with one Windows-1252 cell: the cell is told, not the name before it; answered
  // UTF-8, the names print as written.
  const std::string creme = ts::Utf8ToCp1252("Crème brûlée");
  rows.push_back({"山田,Crème brûlée in UTF-8", "utf8.csv", "山田," + creme + "\r\n佐藤,Tea\r\n", 1, 2,
                  ts::Cp932ToUtf8(creme), "yes", {"山田", "佐藤"}});
  // CP932 as real files hold it, each shape alone in its file: no question.
  for (const char* text : {"Tｼｬﾂ", "USBﾒﾓﾘ", "ｺｶｺｰﾗ500ML", "A型", "Ⅱ型", "ｱｲｳｴｵ", "カタカナ"})
    rows.push_back({std::string(text) + " in CP932", "s" + std::to_string(rows.size()) + ".csv",
                    ts::Utf8ToCp932(std::string(text) + "\r\n"), 0, 0, "", nullptr, {text}});

  std::string script;
  for (std::size_t n = 0; n < rows.size(); ++n) {
    const Row& r = rows[n];
    const fs::path data = ts::WriteBytes(out_, r.file, r.bytes);
    script += "document open template.svg\n";
    if (n == 0) script += "menu \"レコード順次取り込み配列\"\n";
    script += "answer \"" + data.string() + "\"\n" + (r.answer ? "answer " + std::string(r.answer) + "\n" : "") +
              "control 2145 click\n";
    if (r.names.empty()) {
      // Not read: the panel shows no file.
      script += "expect 24034 text \"文字コード: \"\ndocument close\n";
      continue;
    }
    script += "expect 24034 text \"文字コード: " + std::string(r.answer ? "UTF-8" : "Shift_JIS") + "\"\n" +
              Assign(name_, 0) + Assign(qr_, 0) + Assign(dataMatrix_, 0) + "select id " + name_ + " " + qr_ + " " +
              dataMatrix_ +
              "\ncontrol 2126 click\ncontrol 2131 text \"2\"\ncontrol 2133 text \"3\"\n"
              "control 2160 click\nanswer ok\n"
              "document save page" + std::to_string(n) + ".svg\ndocument close\n";
  }
  script += "journal journal.txt\n";
  const std::string report = ts::RunScript(dir_, script, (dir_.path() / "home").string());
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report.substr(report.size() > 3000 ? report.size() - 3000 : 0);

  // One question per told file, in order, naming its record and field, saying that the field reads
  // as text in neither encoding and what to do, and showing its Shift_JIS reading.
  const std::string journal = layout_test::FileBytes(out_ / "journal.txt");
  std::vector<std::string> questions;
  for (std::size_t at = 0; (at = journal.find("\nquestion.", at)) != std::string::npos; ++at)
    questions.push_back(journal.substr(at + 1, journal.find("［組版QAVI7］", at) - at));
  std::size_t asked = 0;
  for (const Row& r : rows) {
    if (!r.told) continue;
    SCOPED_TRACE(r.what);
    ASSERT_LT(asked, questions.size());
    const std::string& q = questions[asked++];
    EXPECT_EQ(q.rfind("question.yes-no-cancel 選択ファイルのレコード " + std::to_string(r.told) + "（フィールド " +
                          std::to_string(r.field) + "）は UTF-8 としては読めず、Shift_JIS として読むと文字になりません",
                      0),
              0u)
        << q;
    EXPECT_NE(q.find("Shift_JIS では「" + r.shownShiftJis + "」"), std::string::npos) << q;
    EXPECT_NE(q.find("保存し直してから、もう一度開いてください。"), std::string::npos) << q;
  }
  EXPECT_EQ(asked, questions.size()) << "no other question";

  for (std::size_t n = 0; n < rows.size(); ++n) {
    const Row& r = rows[n];
    if (r.names.empty()) continue;
    SCOPED_TRACE(r.what);
    const auto doc = layout_test::ReadDocument(out_ / ("page" + std::to_string(n) + ".svg"));
    ASSERT_TRUE(doc);
    std::multiset<std::string> frames, qr, dataMatrix, expected, expectedSymbols;
    for (const std::string& name : r.names) {
      expected.insert(name);
      // A byte the file cannot decode leaves the copy without its symbols.
      if (name.find(kFffd) == std::string::npos) expectedSymbols.insert(name);
    }
    for (const host::doc::Art* a : doc->AllArt()) {
      bool inSymbol = false, symbol = false;
      for (const host::doc::Art* up = a; up; up = up->parent)
        for (const auto& t : up->tags)
          if (t.key == kBarcodeTagKey && t.text == kBarcodeTagParent) (up == a ? symbol : inSymbol) = true;
      if (a->type == kTextFrameArt && a->Detail().text.threadHead == 0 && !inSymbol && !symbol) {
        const std::string text = host::ToUtf8(a->Detail().text.story.Text());
        if (text != "No.0" && text.rfind("=IMAGE", 0) != 0) frames.insert(text);
      }
      if (!symbol) continue;
      for (const auto& d : ts::RenderAndDecode(*doc, a, 600)) {
        if (d.format == "QRCode") qr.insert(d.text);
        if (d.format == "DataMatrix" && d.text != "TEMPLATE") dataMatrix.insert(d.text);
      }
    }
    EXPECT_EQ(frames, expected);
    EXPECT_EQ(qr, expectedSymbols);
    EXPECT_EQ(dataMatrix, expectedSymbols);
    // The told word itself printed: never in its Shift_JIS reading.
    if (r.told && r.field == 1) {
      for (const std::string& text : frames) EXPECT_FALSE(HoldsShiftJisReading(text)) << text;
    }
  }
}

}  // namespace
}  // namespace western_data_file_script_test
