// Data files as people write them, chosen with "開く..." and filled into a name frame, a QR Code and
// a Data Matrix by a one-page run through the host program, every copy read back (zxing-cpp for the
// symbols). A field that reads whole only as Shift_JIS is judged by its whole reading:
// - CP932 Japanese with ASCII glued to it (a unit in a header, "：" before an address, half-width
//   kana glued to ASCII, romaji with a full-width space) is read without a question and printed as
//   typed (it was told it was a Western file, and "はい" printed every cell as U+FFFD);
// - Western (Windows-1252) text whose accented letters, apostrophes, fractions and ordinals all form
//   Shift_JIS characters (Tom’s as Tom痴, CAFÉ as CAFﾉ) is told before any copy, alone or pasted
//   into a CP932 list, and asked showing both readings where its Shift_JIS reading is plausible too
//   (3º as 3ｺ); nothing is ever printed in that reading;
// - a UTF-8 English list whose only non-ASCII characters are apostrophes is UTF-8 without a question.
// In each mode's "開く...", at a run after the file was saved again, and in a document reopened.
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

// The texts of a saved page's name frames, and what zxing-cpp reads of its QR Codes and Data
// Matrix symbols (the template's own Data Matrix, "TEMPLATE", aside).
struct Page {
  std::multiset<std::string> frames, qr, dataMatrix;
};
Page ReadPage(const fs::path& path) {
  Page page;
  const auto doc = layout_test::ReadDocument(path);
  if (!doc) return page;
  for (const host::doc::Art* a : doc->AllArt()) {
    bool inSymbol = false, symbol = false;
    for (const host::doc::Art* up = a; up; up = up->parent)
      for (const auto& t : up->tags)
        if (t.key == kBarcodeTagKey && t.text == kBarcodeTagParent) (up == a ? symbol : inSymbol) = true;
    if (a->type == kTextFrameArt && a->Detail().text.threadHead == 0 && !inSymbol && !symbol) {
      const std::string text = host::ToUtf8(a->Detail().text.story.Text());
      if (text.rfind("No.", 0) != 0 && text.rfind("=IMAGE", 0) != 0 && text != "Name") page.frames.insert(text);
    }
    if (!symbol) continue;
    for (const auto& d : ts::RenderAndDecode(*doc, a, 600)) {
      if (d.format == "QRCode") page.qr.insert(d.text);
      if (d.format == "DataMatrix" && d.text != "TEMPLATE") page.dataMatrix.insert(d.text);
    }
  }
  return page;
}

// The questions of a host journal, each from its kind to the line before "［組版QAVI7］".
std::vector<std::string> Questions(const std::string& journal) {
  std::vector<std::string> questions;
  for (std::size_t at = 0; (at = journal.find("\nquestion.", at)) != std::string::npos; ++at)
    questions.push_back(journal.substr(at + 1, journal.find("［組版QAVI7］", at) - at));
  return questions;
}

class GluedShapesScriptTest : public ::testing::Test {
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
  // The Layout panel's assignment of the selected object to field line (0: field 1).
  static std::string Assign(const std::string& id, int line) {
    return "select id " + id + "\ncontrol 2153 choose " + std::to_string(line) + "\ncontrol 2157 click\n";
  }
  // The three objects assigned to fields, a page of two columns and three rows, one page run.
  std::string OnePage(int frame, int qr, int dataMatrix) const {
    return Assign(name_, frame) + Assign(qr_, qr) + Assign(dataMatrix_, dataMatrix) + "select id " + name_ + " " + qr_ +
           " " + dataMatrix_ + "\ncontrol 2126 click\ncontrol 2131 text \"2\"\ncontrol 2133 text \"3\"\n" +
           "control 2160 click\nanswer ok\n";
  }

  ts::TempDir dir_{ts::TempDir::kMemory};
  fs::path out_;
  std::string name_, qr_, dataMatrix_;
};

// What the question at a told or asked file says, as the user reads it.
enum class Asked { kNone, kWestern, kBothReadings };

struct Row {
  std::string what;
  std::string file;   // its name (.txt: the tab, .csv: the comma)
  std::string bytes;
  Asked asked = Asked::kNone;
  int told = 0, field = 0;         // the record and field the question names
  std::string shownShiftJis;       // the field as Shift_JIS reads it, shown in the question
  std::string shownCp1252;         // and as Windows-1252
  const char* answer = nullptr;    // "yes" reads the file as UTF-8, "no" as Shift_JIS, "cancel" not at all
  const char* encoding = nullptr;  // the panel's label after "開く..." ("": no file)
  std::vector<std::string> frames, symbols;  // what the page's name frames hold, what its symbols read
};

// Each cell of a Japanese list that was told it was Western, in a two-record CP932 list; a 40-record
// product list with unit headers; the Western words printed as kanji or kana untold, alone and
// pasted into a CP932 list; UTF-8 English lists with apostrophes.
TEST_F(GluedShapesScriptTest, EachFileIsReadAsWrittenOrToldBeforeAnyCopy) {
  std::vector<Row> rows;
  const char* const japanese[] = {
      "幅（mm）", "重量（kg）", "容量（ml）", "サイズ（cm）", "単位：mm", "奥行cm", "内径mm", "URL：https://example.jp",
      "メール：yamada@example.jp", "カラー：white", "【new】Tシャツ", "Taro　Yamada", "Yes／No", "Mon～Fri 9:00～18:00",
      "red、blue、green", "新model", "500mlﾍﾟｯﾄ", "ﾀｵﾙx3", "iPhoneｹｰｽ", "Wi-Fiﾙｰﾀｰ", "ｻｲｽﾞm", "ﾎﾞｰﾙﾍﾟﾝ0.5mmｸﾛ"};
  for (const char* cell : japanese) {
    rows.push_back({std::string(cell) + " in CP932", "j" + std::to_string(rows.size()) + ".txt",
                    ts::Utf8ToCp932(std::string(cell) + "\r\n鈴木\r\n"), Asked::kNone, 0, 0, "", "", nullptr,
                    "Shift_JIS", {cell, "鈴木"}, {cell, "鈴木"}});
  }
  const struct {
    const char* word;
    Asked asked;
  } western[] = {{"Tom’s Bakery", Asked::kWestern}, {"don’t", Asked::kWestern},     {"CAFÉ", Asked::kWestern},
                 {"ÉCOLE", Asked::kWestern},        {"ÖSTERREICH", Asked::kWestern}, {"ÁNGEL NÚÑEZ", Asked::kWestern},
                 {"Piso 3º", Asked::kBothReadings}, {"Size 9½", Asked::kBothReadings}, {"São Paulo", Asked::kWestern},
                 {"Bär", Asked::kWestern}};
  for (const auto& w : western) {
    const std::string cell = ts::Utf8ToCp1252(w.word);
    const std::string sjis = ts::Cp932ToUtf8(cell);
    // Alone in a file: told, answered UTF-8; its bytes print as U+FFFD and no symbol is made.
    rows.push_back({std::string(w.word) + " alone", "w" + std::to_string(rows.size()) + ".txt", cell + "\r\n", w.asked,
                    1, 1, sjis, w.word, "yes", "UTF-8", {AsUtf8(cell)}, {}});
    // Pasted into a CP932 list: told at its record and field, and not read.
    rows.push_back({std::string(w.word) + " in a CP932 list", "p" + std::to_string(rows.size()) + ".csv",
                    ts::Utf8ToCp932("山田,Tｼｬﾂ\r\n鈴木,") + cell + ts::Utf8ToCp932("\r\n高橋,USBﾒﾓﾘ\r\n"), w.asked, 2, 2,
                    sjis, w.word, "cancel", "", {}, {}});
  }
  // A 3º that is three pieces: asked, answered Shift_JIS, printed as typed.
  rows.push_back({"3ｺ in CP932, answered Shift_JIS", "count.txt", ts::Utf8ToCp932("3ｺ\r\n"), Asked::kBothReadings, 1,
                  1, "3ｺ", "3º", "no", "Shift_JIS", {"3ｺ"}, {"3ｺ"}});
  // UTF-8 English lists with typographic apostrophes: no question (Kid窶冱 Cap was asked about).
  for (const char* word : {"Kid’s Cap", "O’Brien", "McDonald’s"})
    rows.push_back({std::string(word) + " in UTF-8", "u" + std::to_string(rows.size()) + ".txt",
                    std::string(word) + "\r\nSun Hat\r\n", Asked::kNone, 0, 0, "", "", nullptr, "UTF-8",
                    {word, "Sun Hat"}, {word, "Sun Hat"}});

  std::string script;
  for (std::size_t n = 0; n < rows.size(); ++n) {
    const Row& r = rows[n];
    const fs::path data = ts::WriteBytes(out_, r.file, r.bytes);
    script += "document open template.svg\n";
    if (n == 0) script += "menu \"レコード順次取り込み配列\"\n";
    script += "answer \"" + data.string() + "\"\n" + (r.answer ? "answer " + std::string(r.answer) + "\n" : "") +
              "control 2145 click\nexpect 24034 text \"文字コード: " + r.encoding + "\"\n";
    if (*r.encoding) script += OnePage(0, 0, 0) + "document save page" + std::to_string(n) + ".svg\n";
    script += "document close\n";
  }
  script += "journal journal.txt\n";
  const std::string report = ts::RunScript(dir_, script, (dir_.path() / "home").string());
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report.substr(report.size() > 3000 ? report.size() - 3000 : 0);

  // One question per told file, in order, naming its record and field, saying what was found, and
  // showing its Shift_JIS and Windows-1252 readings; no other question.
  const std::vector<std::string> questions = Questions(layout_test::FileBytes(out_ / "journal.txt"));
  std::size_t asked = 0;
  for (const Row& r : rows) {
    if (r.asked == Asked::kNone) continue;
    SCOPED_TRACE(r.what);
    ASSERT_LT(asked, questions.size());
    const std::string& q = questions[asked++];
    const std::string at = "question.yes-no-cancel 選択ファイルのレコード " + std::to_string(r.told) + "（フィールド " +
                           std::to_string(r.field) + "）は UTF-8 としては読めず、";
    EXPECT_EQ(q.rfind(at + (r.asked == Asked::kWestern
                                ? "Shift_JIS として読むと漢字やカナが英字の語に混じります。Windows-1252 など欧文の"
                                : "Shift_JIS（日本語）としても Windows-1252（欧文）としても読めます。"),
                      0),
              0u)
        << q;
    EXPECT_NE(q.find("Shift_JIS では「" + r.shownShiftJis + "」、Windows-1252 では「" + r.shownCp1252 + "」と読めます。"),
              std::string::npos)
        << q;
    EXPECT_NE(q.find("欧文のファイルは UTF-8 で保存し直してから、もう一度開いてください。"), std::string::npos) << q;
  }
  EXPECT_EQ(asked, questions.size()) << "no other question";

  for (std::size_t n = 0; n < rows.size(); ++n) {
    const Row& r = rows[n];
    if (!*r.encoding) continue;
    SCOPED_TRACE(r.what);
    const Page page = ReadPage(out_ / ("page" + std::to_string(n) + ".svg"));
    const std::multiset<std::string> frames(r.frames.begin(), r.frames.end()), symbols(r.symbols.begin(), r.symbols.end());
    EXPECT_EQ(page.frames, frames);
    EXPECT_EQ(page.qr, symbols);
    EXPECT_EQ(page.dataMatrix, symbols);
    // A told word itself is never printed in its Shift_JIS reading.
    if (r.asked != Asked::kNone && r.answer == std::string("yes")) {
      for (const std::string& text : page.frames) EXPECT_FALSE(HoldsShiftJisReading(text)) << text;
    }
  }
}

// A 40-record CP932 product list with unit headers (幅（mm）,重量（kg）), in each mode's "開く...", at a
// run after the file was saved again over a UTF-8 one, and in a document reopened: never a
// question, the label Shift_JIS, the cells printed as typed. A Windows-1252 list opened in the Page
// and OneByOne modes is told, and cancelled, reads nothing.
TEST_F(GluedShapesScriptTest, EveryModeOpeningARunAndAReopenedDocumentReadAJapaneseListWithoutAQuestion) {
  std::string list = "品名,幅（mm）,重量（kg）\r\n";
  std::vector<std::vector<std::string>> records = {{"品名", "幅（mm）", "重量（kg）"}};
  const char* const names[] = {"ﾎﾞｰﾙﾍﾟﾝ0.5mmｸﾛ", "500mlﾍﾟｯﾄ", "iPhoneｹｰｽ", "A4コピー用紙", "ﾀｵﾙx3", "Wi-Fiﾙｰﾀｰ"};
  for (int i = 0; i < 40; ++i) {
    const std::vector<std::string> r = {names[i % 6], std::to_string(100 + i), std::to_string(1 + i % 9) + ".5"};
    records.push_back(r);
    list += r[0] + "," + r[1] + "," + r[2] + "\r\n";
  }
  const std::string cp932 = ts::Utf8ToCp932(list);
  ts::WriteBytes(out_, "products-cp932.csv", cp932);
  const fs::path products = ts::WriteBytes(out_, "products.csv", list);  // UTF-8 until saved again
  const fs::path page = ts::WriteBytes(out_, "page.csv", cp932);
  const fs::path one = ts::WriteBytes(out_, "one.csv", cp932);
  const fs::path western = ts::WriteBytes(out_, "western.csv", ts::Utf8ToCp1252("Tom’s Bakery,1\r\nCAFÉ,2\r\n"));
  const std::string shiftJis = "expect 24034 text \"文字コード: Shift_JIS\"\n";
  const std::string script =
      // Layout: opened as UTF-8, saved again as CP932 before the run: the run decides it unasked.
      "document open template.svg\nmenu \"レコード順次取り込み配列\"\nanswer \"" + products.string() +
      "\"\ncontrol 2145 click\nexpect 24034 text \"文字コード: UTF-8\"\nfile copy products-cp932.csv products.csv\n" +
      OnePage(1, 0, 2) + shiftJis + "document save layout.svg\ndocument save reopen.svg\ndocument close\n" +
      // The document reopened: its file shown as it is, unasked.
      "document open reopen.svg\n" + shiftJis + "document close\n"
      // Page: record 1's field 2 into the name frame, record 3's field 1 into the QR Code.
      "document open template.svg\nmenu \"レコードちらし取り込み\"\nanswer \"" + page.string() +
      "\"\ncontrol 2167 click\n" + shiftJis + "select id " + name_ +
      "\ncontrol 2172 text \"1\"\ncontrol 2177 choose 1\ncontrol 2182 click\n"
      "select id " + qr_ + "\ncontrol 2172 text \"3\"\ncontrol 2177 choose 0\ncontrol 2182 click\n"
      "select all\nanswer ok\ncontrol 2185 click\n" + shiftJis + "document save page.svg\n"
      // A Western file told at "開く...", cancelled: no file.
      "answer \"" + western.string() + "\"\nanswer cancel\ncontrol 2167 click\nexpect 24034 text \"文字コード: \"\n"
      "document close\n"
      // OneByOne: record 1's field 2 into the name frame, record 4's field 1 into the QR Code.
      "document open template.svg\nmenu \"任意取り込み\"\nanswer \"" + one.string() + "\"\ncontrol 2188 click\n" +
      shiftJis + "select id " + name_ + "\ncontrol 2198 dblclick 1\ncontrol 2196 click\ncontrol 2196 click\n"
      "control 2196 click\nselect id " + qr_ + "\ncontrol 2198 dblclick 0\ndocument save one-by-one.svg\n"
      "answer \"" + western.string() + "\"\nanswer cancel\ncontrol 2188 click\nexpect 24034 text \"文字コード: \"\n"
      "document close\njournal journal.txt\n";
  const std::string report = ts::RunScript(dir_, script, (dir_.path() / "home").string());
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report.substr(report.size() > 3000 ? report.size() - 3000 : 0);
  const std::vector<std::string> questions = Questions(layout_test::FileBytes(out_ / "journal.txt"));
  ASSERT_EQ(questions.size(), 2u) << "the Western file in the Page and OneByOne modes only";
  for (const std::string& q : questions)
    EXPECT_EQ(q.rfind("question.yes-no-cancel 選択ファイルのレコード 1（フィールド 1）は UTF-8 としては読めず、Shift_JIS "
                      "として読むと漢字やカナが英字の語に混じります。",
                      0),
              0u)
        << q;

  // Layout: six cells, records 1 to 6: field 2 in the frames, field 1 in the QR Codes, field 3 in
  // the Data Matrix symbols.
  Page expected;
  for (std::size_t i = 0; i < 6; ++i) {
    expected.frames.insert(records[i][1]);
    expected.qr.insert(records[i][0]);
    expected.dataMatrix.insert(records[i][2]);
  }
  const Page layout = ReadPage(out_ / "layout.svg");
  EXPECT_EQ(layout.frames, expected.frames);
  EXPECT_EQ(layout.qr, expected.qr);
  EXPECT_EQ(layout.dataMatrix, expected.dataMatrix);
  const Page pageMode = ReadPage(out_ / "page.svg");
  EXPECT_EQ(pageMode.frames, std::multiset<std::string>{"幅（mm）"});
  EXPECT_EQ(pageMode.qr, std::multiset<std::string>{records[2][0]});
  const Page oneByOne = ReadPage(out_ / "one-by-one.svg");
  EXPECT_EQ(oneByOne.frames, std::multiset<std::string>{"幅（mm）"});
  EXPECT_EQ(oneByOne.qr, std::multiset<std::string>{records[3][0]});
}

}  // namespace
}  // namespace western_data_file_script_test
