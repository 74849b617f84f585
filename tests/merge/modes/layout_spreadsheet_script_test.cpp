// Data files written byte for byte as spreadsheets and editors write them, each filled into a name
// frame and a QR Code (with a JAN-13 where the sheet has codes, and a Data Matrix in one row) by a
// one-page Layout run through the host program, as a user runs it: the frames of the saved and
// reopened page hold the cells, zxing-cpp reads every symbol as its cell (a cell with a byte the file
// cannot decode has no symbol, its record named), and nothing else is made.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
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
#include "tests/support/table_size.h"
#include "tests/support/temp_dir.h"

namespace layout_spreadsheet_script_test {

namespace fs = std::filesystem;
using testing_support::DataTable;

const std::string kFffd = "\xEF\xBF\xBD";  // U+FFFD

// The bytes of text as UTF-16, little- or big-endian, without a mark (as some exports write it).
std::string Utf16WithoutMark(const DataTable& table, bool bigEndian) {
  return testing_support::SpreadsheetUtf16Text(table, bigEndian).substr(2);
}

// A sheet's cells as the copies hold them: a line break kept in a cell is one LF (a frame's
// paragraph break, CR LF in its story, read back the same way).
std::string AsFilled(std::string cell) {
  for (std::size_t at = 0; (at = cell.find("\r\n", at)) != std::string::npos;) cell.erase(at, 1);
  std::replace(cell.begin(), cell.end(), '\r', '\n');
  return cell;
}

// A cell as the QR Code reads: the symbol is handed LF, and its own line-end setting (CR LF by the
// panel's factory values) writes each as CR LF.
std::string AsQrCode(const std::string& cell) {
  std::string out;
  for (char c : AsFilled(cell)) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out;
}

struct Fixture {
  const char* what;
  const char* file;            // its name (the extension counts for the separator)
  std::string bytes;
  DataTable cells;             // what every record's copy must hold: field 1 a name, field 2 a JAN-13
  const char* encoding;        // the panel's encoding label
  bool dataMatrix = false;     // field 1 also into a Data Matrix
  std::string endLine = "";    // a line the end message must hold
  const char* answer = nullptr;  // the answer to the question about its encoding, when one is asked
};

// The 4-row sheet of the issue with codes: row 2's name holds a line break (Alt+Enter), row 3's a TAB.
DataTable FourRowSheet() {
  return {{"佐藤 一郎", "4900000000016"},
          {"山田\n太郎", "4900000000023"},
          {"鈴木\t花子", "4900000000030"},
          {"高橋 美咲", "4900000000047"}};
}

// UTF-16LE with its mark, 山田 / A, a high surrogate without its low one, B / 鈴木.
std::string LoneSurrogate() {
  std::string bytes = testing_support::SpreadsheetUtf16Text({{"山田"}, {"AXB"}, {"鈴木"}}, false);
  const std::size_t x = bytes.find(std::string("X\0", 2));
  return bytes.replace(x, 2, "\x3D\xD8");
}

std::vector<Fixture> Fixtures() {
  const DataTable kana = {{"ﾐｶ"}, {"ﾏｲ"}, {"ﾕｷ 2号"}, {"ﾀｱ"}, {"山田 太郎"}};
  // Every name but ｹﾝ (B9 DD) is also a valid UTF-8 pair: ﾐｶ D0 B6, ﾏｲ CF B2, ﾅｵ C5 B5, ﾘｶ D8 B6, ﾕｶ D5 B6.
  const DataTable halfWidth = {{"ﾐｶ Mika"}, {"ﾏｲ Mai"}, {"ﾅｵ Nao"}, {"ﾘｶ Rika"}, {"ﾕｶ Yuka"}, {"ｹﾝ Ken"}};
  const DataTable codes = {{"山田 太郎", "4900000000016"}, {"ｽｽﾞｷ ﾊﾅｺ", "4900000000023"}, {"Smith", "4900000000030"}};
  return {
      {.what = "CP932 CSV of half-width kana given names and kanji",
       .file = "furigana.csv",
       .bytes = testing_support::SpreadsheetCp932Csv(kana),
       .cells = kana,
       .encoding = "Shift_JIS",
       .dataMatrix = true},
      {.what = "CP932, half-width names and ASCII only, most of them valid UTF-8 pairs",
       .file = "kana.csv",
       .bytes = testing_support::SpreadsheetCp932Csv(halfWidth),
       .cells = halfWidth,
       .encoding = "Shift_JIS"},
      {.what = "UTF-8 with a mark and cells a Latin-1 program wrote",
       .file = "latin1.txt",
       .bytes = "\xEF\xBB\xBF" "Cr\xE8me br\xFBl\xE9" "e\nFran\xE7ois\n山田\n",
       .cells = {{"Cr" + kFffd + "me br" + kFffd + "l" + kFffd + "e"}, {"Fran" + kFffd + "ois"}, {"山田"}},
       .encoding = "UTF-8 (BOM付き)",
       .answer = "yes"},  // its first record is told (it reads whole only as Shift_JIS), and read as UTF-8
      // Its Latin-1 record reads only as Shift_JIS: told, and answered UTF-8.
      {.what = "UTF-8 without a mark and one Latin-1 byte",
       .file = "one-byte.txt",
       .bytes = "山田 太郎\n鈴木 花子\nFran\xE7ois\n高橋 美咲\nあいうえお\n",
       .cells = {{"山田 太郎"}, {"鈴木 花子"}, {"Fran" + kFffd + "ois"}, {"高橋 美咲"}, {"あいうえお"}},
       .encoding = "UTF-8",
       .answer = "yes"},
      // A unit that is no character (half an emoji) is a byte the file cannot decode, never a U+FFFD
      // of the text: the copy's symbol is left out and its record named.
      {.what = "UTF-16 with a lone surrogate",
       .file = "surrogate.txt",
       .bytes = LoneSurrogate(),
       .cells = {{"山田"}, {"A" + kFffd + "B"}, {"鈴木"}},
       .encoding = "UTF-16"},
      {.what = "a NUL in a field",
       .file = "nul.txt",
       .bytes = std::string("a\0b\tx\nc\n", 8),
       .cells = {{"a" + kFffd + "b"}, {"c"}},
       .encoding = "UTF-8"},
      {.what = "UTF-16LE without its mark",
       .file = "le.txt",
       .bytes = Utf16WithoutMark(codes, false),
       .cells = codes,
       .encoding = "UTF-16"},
      {.what = "UTF-16BE without its mark",
       .file = "be.txt",
       .bytes = Utf16WithoutMark(codes, true),
       .cells = codes,
       .encoding = "UTF-16"},
      {.what = "CP932 CSV of a sheet with a line break and a TAB in cells",
       .file = "sheet.csv",
       .bytes = testing_support::SpreadsheetCp932Csv(FourRowSheet()),
       .cells = FourRowSheet(),
       .encoding = "Shift_JIS"},
      {.what = "the same sheet as \"Unicode text\"",
       .file = "sheet.txt",
       .bytes = testing_support::SpreadsheetUtf16Text(FourRowSheet(), false),
       .cells = FourRowSheet(),
       .encoding = "UTF-16"},
      {.what = "a tab-separated .txt whose first cell holds a comma",
       .file = "names.txt",
       .bytes = "Smith, John\t4900000000016\n山田 太郎\t4900000000023\nDoe\t4900000000030\n",
       .cells = {{"Smith, John", "4900000000016"}, {"山田 太郎", "4900000000023"}, {"Doe", "4900000000030"}},
       .encoding = "UTF-8"},
      {.what = "a CSV with one unclosed quote",
       .file = "unclosed.csv",
       .bytes = "山田,4900000000016\r\n\"鈴木,4900000000023\r\n高橋,4900000000030\r\n",
       .cells = {{"山田", "4900000000016"}, {"\"鈴木", "4900000000023"}, {"高橋", "4900000000030"}},
       .encoding = "UTF-8",
       .endLine = "（1 件のレコードで閉じられていない引用符 \" を文字として読みました: レコード 2）"},
  };
}

// What a saved page holds: the texts of its frames outside symbols (the template's fixed ones left
// out), and each symbol as zxing-cpp reads it.
struct PageTexts {
  std::multiset<std::string> frames;
  std::vector<std::vector<testing_support::Decoded>> symbols;
};
PageTexts ReadPage(const host::doc::Document& doc) {
  const auto isSymbol = [](const host::doc::Art* a) {
    for (const auto& t : a->tags)
      if (t.key == kBarcodeTagKey && t.text == kBarcodeTagParent) return true;
    return false;
  };
  PageTexts page;
  for (const host::doc::Art* a : doc.AllArt()) {
    bool inSymbol = false;
    for (const host::doc::Art* up = a; up && !inSymbol; up = up->parent) inSymbol = isSymbol(up);
    if (a->type == kTextFrameArt && a->Detail().text.threadHead == 0 && !inSymbol) {
      const std::string text = host::ToUtf8(a->Detail().text.story.Text());
      if (text != "No.0" && text.rfind("=IMAGE", 0) != 0) page.frames.insert(text);
    }
    if (isSymbol(a)) page.symbols.push_back(testing_support::RenderAndDecode(doc, a, 600));
  }
  return page;
}

// The Layout template (a name frame, a JAN-13, a QR Code) and a Data Matrix beside them, saved once.
class SpreadsheetFileScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    out_ = dir_.path() / "out";
    fs::create_directories(out_);
    testing_support::TemplateHost host;
    const testing_support::LayoutTemplate t = testing_support::BuildLayoutTemplate(host, true);
    const auto id = [&](AIArtHandle a) { return std::to_string(host.Art(a)->id); };
    name_ = id(t.name);
    jan_ = id(t.jan13);
    qr_ = id(t.qr);
    dataMatrix_ = id(testing_support::AddTemplateDataMatrix(host));
    testing_support::SaveTemplate(host, out_ / "template.svg");
    host.Finish();
  }
  std::string Run(const std::string& script) {
    return testing_support::RunScript(dir_, script, (dir_.path() / "home").string());
  }
  static std::string Assign(const std::string& id, int line) {
    return "select id " + id + "\ncontrol 2153 choose " + std::to_string(line) + "\ncontrol 2157 click\n";
  }

  testing_support::TempDir dir_{testing_support::TempDir::kMemory};
  fs::path out_;
  std::string name_, jan_, qr_, dataMatrix_;
};

// Every fixture in one run of the host program (each opens the template, fills a page from its
// file and saves it, then closes it); the saved pages are judged afterwards. Under the sanitizers
// every second fixture.
TEST_F(SpreadsheetFileScriptTest, EveryCopyHoldsItsCells) {
  const std::vector<Fixture> fixtures = testing_support::SampledRows(Fixtures(), 2);
  std::string script;
  for (std::size_t n = 0; n < fixtures.size(); ++n) {
    const Fixture& f = fixtures[n];
    const fs::path data = testing_support::WriteBytes(out_, f.file, f.bytes);
    const std::string c = std::to_string(n);
    script += "document open template.svg\n";
    if (n == 0) script += "menu \"レコード順次取り込み配列\"\n";
    script += "answer \"" + data.string() + "\"\n" + (f.answer ? "answer " + std::string(f.answer) + "\n" : "") +
              "control 2145 click\n"
              "expect 24034 text \"文字コード: " + std::string(f.encoding) + "\"\n"
              // The separator in force: a tab in the first record, else the comma of a CSV.
              "expect 23952 text \"自動判別" + (fs::path(f.file).extension() == ".csv" ? "（コンマ）" : "（タブ）") +
              "\"\n" +
              Assign(name_, 0) + Assign(qr_, 0);
    std::vector<std::string> objects = {name_, qr_};
    if (f.cells.front().size() > 1) {
      script += Assign(jan_, 1);
      objects.push_back(jan_);
    }
    if (f.dataMatrix) {
      script += Assign(dataMatrix_, 0);
      objects.push_back(dataMatrix_);
    }
    script += "select id";
    for (const std::string& id : objects) script += " " + id;
    // Two columns, three rows: room for every record on the one page.
    script += "\ncontrol 2126 click\ncontrol 2131 text \"2\"\ncontrol 2133 text \"3\"\n"
              "journal before" + c + ".txt\n"
              "control 2160 click\n"
              "answer ok\n"
              "journal after" + c + ".txt\n"
              "document save page" + c + ".svg\n"
              "document close\n"
              "document open page" + c + ".svg\n"
              "document save again" + c + ".svg\n"
              "document close\n";
  }
  const std::string report = Run(script);
  ASSERT_NE(report.find("done"), std::string::npos) << report.substr(report.size() > 3000 ? report.size() - 3000 : 0);

  for (std::size_t n = 0; n < fixtures.size(); ++n) {
    const Fixture& f = fixtures[n];
    const std::string c = std::to_string(n);
    SCOPED_TRACE(f.what);
    const bool codes = f.cells.front().size() > 1;
    const std::vector<std::string> alerts = layout_test::RunAlerts(out_, c);
    ASSERT_EQ(alerts.size(), 1u) << testing::PrintToString(alerts);
    EXPECT_NE(alerts[0].find("処理を完了しました。"), std::string::npos) << alerts[0];
    // What this run added to the journal.
    const std::string journal =
        layout_test::FileBytes(out_ / ("after" + c + ".txt")).substr(layout_test::FileBytes(out_ / ("before" + c + ".txt")).size());
    if (!f.endLine.empty()) {
      EXPECT_NE(journal.find(f.endLine), std::string::npos) << journal.substr(journal.rfind("alert."));
    }

    const auto doc = layout_test::ReadDocument(out_ / ("again" + c + ".svg"));
    ASSERT_TRUE(doc);
    std::multiset<std::string> names, expectedNames, qr, expectedQr, jan, expectedJan, dataMatrix, expectedDataMatrix;
    std::vector<std::size_t> named;
    for (const auto& record : f.cells) {
      expectedNames.insert(AsFilled(record[0]));
      if (codes) expectedJan.insert(record[1]);
      // The frames show U+FFFD for a byte the file cannot decode (here every U+FFFD stands for one,
      // or for a NUL); a symbol never holds it: the copy has none and its record is named.
      if (record[0].find(kFffd) != std::string::npos) {
        named.push_back(static_cast<std::size_t>(&record - f.cells.data()) + 1);
        continue;
      }
      expectedQr.insert(AsQrCode(record[0]));
      if (f.dataMatrix) expectedDataMatrix.insert(AsFilled(record[0]));
    }
    if (!named.empty()) {
      std::string line = "（" + std::to_string(named.size()) + " 件のレコードで作成できなかったオブジェクトがあります: レコード ";
      for (std::size_t i = 0; i < named.size(); ++i) line += (i ? ", " : "") + std::to_string(named[i]);
      EXPECT_NE(journal.find(line + "）"), std::string::npos) << line;
    }
    const PageTexts filled = ReadPage(*doc);
    for (const std::string& text : filled.frames) names.insert(AsFilled(text));
    for (const auto& read : filled.symbols) {
      EXPECT_EQ(read.size(), 1u) << "every symbol reads";
      for (const auto& d : read) {
        if (d.format == "QRCode") qr.insert(d.text);
        if (d.format == "EAN-13" && codes) jan.insert(d.text);
        if (d.format == "DataMatrix" && d.text != "TEMPLATE") dataMatrix.insert(d.text);
      }
    }
    EXPECT_EQ(names, expectedNames);
    EXPECT_EQ(qr, expectedQr);
    EXPECT_EQ(jan, expectedJan);
    EXPECT_EQ(dataMatrix, expectedDataMatrix);
  }
}

// Files no spreadsheet writes stop neither the program nor the panel: random bytes, a UTF-16 text
// cut in the middle of a character, lone surrogates, and lines of 10 MB (one opening a quote that
// never closes) are opened, shown to their last record and filled into a page that saves.
TEST_F(SpreadsheetFileScriptTest, BadFilesStopNothing) {
  std::mt19937 random(88);  // fixed: a failure replays
  std::string noise(64 * 1024, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  const std::string surrogates("\xFF\xFE" "a\0\x3D\xD8\t\0\x00\xDE" "b\0\r\0\n\0\x3D\xD8", 18);
  const struct {
    const char* file;
    std::string bytes;
    bool told = false;  // it reads whole in neither encoding: the question is answered UTF-8
  } files[] = {
      {"noise.txt", noise, true},
      {"cut.txt", testing_support::SpreadsheetUtf16Text({{"山田", "4900000000016"}, {"鈴木"}}, false) + "\x42"},
      {"surrogates.txt", surrogates},
      {"long.txt", std::string(10 << 20, 'x') + "\tend\n" + std::string(10 << 20, 'y')},
      {"quote.csv", "\"" + std::string(10 << 20, 'x') + ",end\n" + "b,c\n"},
  };
  // All files in one run of the host program, each page saved and closed; then every page opened.
  std::string script;
  int n = 0;
  for (const auto& f : files) {
    const fs::path data = testing_support::WriteBytes(out_, f.file, f.bytes);
    script += "document open template.svg\n";
    if (n == 0) script += "menu \"レコード順次取り込み配列\"\n";
    script += "answer \"" + data.string() + "\"\n" + (f.told ? "answer yes\n" : "") +
              "control 2145 click\n"
              // The last record, and back to the first.
              "control 2152 click\n"
              "control 2146 click\n" +
              Assign(name_, 0) + Assign(qr_, 0) + "select id " + name_ + " " + qr_ +
              "\ncontrol 2126 click\n"
              "control 2160 click\n"
              "answer ok\n"
              "document save bad" + std::to_string(n++) + ".svg\n"
              "document close\n";
  }
  const std::string report = Run(script);
  ASSERT_NE(report.find("done"), std::string::npos) << report;
  n = 0;
  for (const auto& f : files) {
    SCOPED_TRACE(f.file);
    EXPECT_TRUE(layout_test::ReadDocument(out_ / ("bad" + std::to_string(n++) + ".svg")));
  }
}

// Files whose encoding or separator a validity test alone decides wrong, each chosen with "開く..."
// and filled into the name frame and the QR Code by a one-page run, all in one run of the host
// program: small CP932 files of half-width kana that are well-formed UTF-8 too, UTF-8 files of
// accented Latin words without a mark, a CP932 file whose first 4 MB are ASCII, UTF-16 without a
// mark, and text lists with commas; and those whose evidence is weak, whose text reads whole in
// neither encoding, or whose records disagree: short CP932 names of level-2 kanji, UTF-8 units and
// Greek or IPA letters standing alone, Windows-1252 exports, pasted cells. The panel names the
// encoding and separator in force, the saved page's frames hold the cells and zxing-cpp reads every
// QR Code as its cell. Where the file reads both ways and its look does not tell, or a record is
// told, the script answers the question the journal shows (naming the record it tells); the answer
// holds when the file is chosen again from the history, and a file the user stops at is not read.
struct EncodingRow {
  const char* what;
  const char* file;  // its name (the extension counts for the separator)
  std::string bytes;
  DataTable cells;        // the records the page must hold: field 1 to the frame, the QR Code's field to the QR Code
  const char* encoding;   // the panel's encoding label
  const char* separator;  // the separator in force, as the panel names it
  const char* answer = nullptr;  // "yes", "no" or "cancel" when a question is asked
  int firstRecord = 1;           // the record the run starts at
  const char* shownUtf8 = "";    // the field the question shows, as UTF-8 reads it ...
  const char* shownShiftJis = "";  // ... and as Shift_JIS does
  int told = 0;                  // the record a told question names (0: a file that reads whole both ways)
  int qrField = -1;              // the QR Code's field (from 0; -1 the last of record 1)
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

// Files whose evidence is weak, or that are told: a short name of level-2 kanji is a three-byte UTF-8
// character and an ASCII letter (莉子 is 从q), a Greek or IPA letter alone or a unit is two half-width
// kana (Ω is ﾎｩ): weak evidence, asked; a reading in a script no such file holds (遙子 is ꡎq) decides.
// Text that reads whole in neither encoding, and a record pasted in the other encoding, is told by
// its record. UTF-16 without a mark by any line end, and a tab list whose cells hold commas.
std::vector<EncodingRow> EvidenceRows() {
  namespace ts = testing_support;
  const std::string r = "\xEF\xBF\xBD";  // U+FFFD
  const DataTable riko = {{"莉子"}}, roster = {{"Sato Yui"}, {"莉子"}, {"Tom Smith"}}, haruko = {{"遙子"}};
  const DataTable twoNames = {{"菫子"}, {"凜々"}}, rin = {{"凜々"}};
  const DataTable parts = {{"Resistor", "10", "Ω"}, {"Capacitor", "4.7", "μF"}}, r1 = {{"R1", "100Ω"}};
  const DataTable types = {{"Type α"}, {"Type β"}}, ipa1 = {{"bit", "ɪ"}}, ipa2 = {{"bit", "ɪ"}, {"put", "ʊ"}};
  const std::string west = "M\xFCller caf\xE9\r\nJos\xE9 Garc\xED" "a\r\n\x93Hello\x94 \x96 it\x92s\r\n";
  const DataTable westRead = {{"M" + r + "ller caf" + r}, {"Jos" + r + " Garc" + r + "a"}, {r + "Hello" + r + " " + r + " it" + r + "s"}};
  const std::string pastedUtf8 = ts::Utf8ToCp932("山田\r\n") + "Müller\r\n" + ts::Utf8ToCp932("鈴木\r\n");
  const std::string pastedCp932 = "佐藤 太郎\r\n" + ts::Utf8ToCp932("鈴木 花子\r\n") + "高橋 美咲\r\n";
  const DataTable kanji3 = {{"山田太郎"}, {"鈴木花子"}, {"高橋美咲"}};
  const DataTable places = {{"Tokyo, Chiyoda", "100-0001"}, {"Osaka, Kita", "530-0001"}, {"Nagoya, Naka"}};
  const DataTable greek = {{"Μαρία"}, {"Ελένη"}, {"Ζωή"}}, feta = {{"Feta", "Ελλάδα"}};
  const DataTable hangul = {{"Hana", "하나"}, {"Company", "회사"}};
  const DataTable slavic = {{"Иван", "Dvořák"}, {"Пётр", "Łukasz"}}, zcaron = {{"Ž"}};
  // Columns and records pasted from a file in the other encoding.
  const std::string cp932Latin = ts::Utf8ToCp932("山田,") + "Müller\r\n" + ts::Utf8ToCp932("鈴木,Schmidt\r\n");
  const std::string utf8Kana = "山田\t" + ts::Utf8ToCp932("ヤマダ") + "\n鈴木\t" + ts::Utf8ToCp932("スズキ") + "\n";
  const std::string markedCp932 = "\xEF\xBB\xBF" + pastedCp932;
  return {
      {.what = "CP932 莉子 alone: asked", .file = "riko.csv", .bytes = ts::SpreadsheetCp932Csv(riko), .cells = riko,
       .encoding = "Shift_JIS", .separator = "コンマ", .answer = "no", .shownUtf8 = "从q", .shownShiftJis = "莉子"},
      {.what = "the same without a final line end", .file = "riko2.csv",
       .bytes = WithoutLastLineEnd(ts::SpreadsheetCp932Csv(riko)), .cells = riko, .encoding = "Shift_JIS",
       .separator = "コンマ", .answer = "no", .shownUtf8 = "从q", .shownShiftJis = "莉子"},
      {.what = "a CP932 roster whose only Japanese is 莉子: asked", .file = "roster.csv",
       .bytes = ts::SpreadsheetCp932Csv(roster), .cells = roster, .encoding = "Shift_JIS", .separator = "コンマ",
       .answer = "no", .shownUtf8 = "从q", .shownShiftJis = "莉子"},
      {.what = "CP932 遙子: ꡎq is no text of these files", .file = "haruko.csv", .bytes = ts::SpreadsheetCp932Csv(haruko),
       .cells = haruko, .encoding = "Shift_JIS", .separator = "コンマ"},
      {.what = "CP932 菫子 and 凜々: votes both ways, asked", .file = "names2.csv",
       .bytes = WithoutLastLineEnd(ts::SpreadsheetCp932Csv(twoNames)), .cells = twoNames, .encoding = "Shift_JIS",
       .separator = "コンマ", .answer = "no", .shownUtf8 = "俎q", .shownShiftJis = "菫子"},
      {.what = "CP932 凜々 without a final line end", .file = "rin.csv",
       .bytes = WithoutLastLineEnd(ts::SpreadsheetCp932Csv(rin)), .cells = rin, .encoding = "Shift_JIS",
       .separator = "コンマ"},
      // These three asked once: a unit glued to its number or letters, and a letter set off by a
      // space among ASCII words, decide.
      {.what = "UTF-8 parts with units", .file = "parts.csv", .bytes = ts::SpreadsheetUtf8Csv(parts).substr(3),
       .cells = parts, .encoding = "UTF-8", .separator = "コンマ"},
      {.what = "UTF-8 R1,100Ω", .file = "r1.csv", .bytes = ts::SpreadsheetUtf8Csv(r1).substr(3), .cells = r1,
       .encoding = "UTF-8", .separator = "コンマ"},
      {.what = "UTF-8 Type α / Type β", .file = "types.txt", .bytes = ts::Utf8Tsv(types), .cells = types,
       .encoding = "UTF-8", .separator = "タブ"},
      {.what = "UTF-8, a lone IPA letter: asked", .file = "ipa1.txt", .bytes = ts::Utf8Tsv(ipa1), .cells = ipa1,
       .encoding = "UTF-8", .separator = "タブ", .answer = "yes", .shownUtf8 = "ɪ", .shownShiftJis = "ﾉｪ"},
      {.what = "UTF-8, two IPA letters, one no Shift_JIS", .file = "ipa2.txt", .bytes = ts::Utf8Tsv(ipa2), .cells = ipa2,
       .encoding = "UTF-8", .separator = "タブ"},
      {.what = "Windows-1252: told, and stopped", .file = "west.txt", .bytes = west, .cells = {}, .encoding = "",
       .separator = "", .answer = "cancel", .shownUtf8 = "M\xEF\xBF\xBDller caf\xEF\xBF\xBD",
       .shownShiftJis = "M\xEF\xBF\xBDler caf\xEF\xBF\xBD", .told = 1},
      {.what = "Windows-1252: told, and read as UTF-8", .file = "west2.txt", .bytes = west, .cells = westRead,
       .encoding = "UTF-8", .separator = "タブ", .answer = "yes",
       .shownUtf8 = "M\xEF\xBF\xBDller caf\xEF\xBF\xBD", .shownShiftJis = "M\xEF\xBF\xBDler caf\xEF\xBF\xBD",
       .told = 1},
      {.what = "CP932 with one UTF-8 record: told, read as Shift_JIS", .file = "pasted.csv", .bytes = pastedUtf8,
       .cells = {{"山田"}, {"Mﾃｼller"}, {"鈴木"}}, .encoding = "Shift_JIS", .separator = "コンマ", .answer = "no",
       .shownUtf8 = "Müller", .shownShiftJis = "Mﾃｼller", .told = 2},
      {.what = "UTF-8 with one CP932 record: told, and stopped", .file = "pasted8.csv", .bytes = pastedCp932,
       .cells = {}, .encoding = "", .separator = "", .answer = "cancel",
       .shownUtf8 = "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD \xEF\xBF\xBD\xD4\x8Eq",
       .shownShiftJis = "鈴木 花子", .told = 2},
      {.what = "UTF-16LE without a mark, LF", .file = "le-lf.txt", .bytes = ts::Utf16TextWithoutMark(kanji3, false, "\n"),
       .cells = kanji3, .encoding = "UTF-16", .separator = "タブ"},
      {.what = "UTF-16LE without a mark, CR", .file = "le-cr.txt", .bytes = ts::Utf16TextWithoutMark(kanji3, false, "\r"),
       .cells = kanji3, .encoding = "UTF-16", .separator = "タブ"},
      {.what = "UTF-16LE without a mark, LF, the last record without one", .file = "le-last.txt",
       .bytes = ts::Utf16TextWithoutMark(kanji3, false, "\n", false), .cells = kanji3, .encoding = "UTF-16",
       .separator = "タブ"},
      {.what = "UTF-16BE without a mark, LF", .file = "be-lf.txt", .bytes = ts::Utf16TextWithoutMark(kanji3, true, "\n"),
       .cells = kanji3, .encoding = "UTF-16", .separator = "タブ"},
      {.what = "UTF-16BE without a mark, CR", .file = "be-cr.txt", .bytes = ts::Utf16TextWithoutMark(kanji3, true, "\r"),
       .cells = kanji3, .encoding = "UTF-16", .separator = "タブ"},
      {.what = "UTF-16BE without a mark, CR LF, the last record without one", .file = "be-last.txt",
       .bytes = ts::Utf16TextWithoutMark(kanji3, true, "\r\n", false), .cells = kanji3, .encoding = "UTF-16",
       .separator = "タブ"},
      // Each script as itself: accented Greek was once two scripts side by side, Hangul a rare script
      // (both strong votes for Shift_JIS), a lone capital a strong vote for Shift_JIS too.
      {.what = "UTF-8 Greek names, accented", .file = "greek.txt", .bytes = ts::Utf8Tsv(greek), .cells = greek,
       .encoding = "UTF-8", .separator = "タブ"},
      {.what = "UTF-8 Feta,Ελλάδα", .file = "feta.csv", .bytes = ts::SpreadsheetUtf8Csv(feta).substr(3), .cells = feta,
       .encoding = "UTF-8", .separator = "コンマ"},
      {.what = "UTF-8 Hangul words beside English ones", .file = "hangul.csv",
       .bytes = ts::SpreadsheetUtf8Csv(hangul).substr(3), .cells = hangul, .encoding = "UTF-8", .separator = "コンマ"},
      {.what = "UTF-8 Cyrillic and Latin Extended names", .file = "names8.txt", .bytes = ts::Utf8Tsv(slavic),
       .cells = slavic, .encoding = "UTF-8", .separator = "タブ"},
      {.what = "UTF-8 Ž alone: either, asked", .file = "z.txt", .bytes = ts::Utf8Tsv(zcaron), .cells = zcaron,
       .encoding = "UTF-8", .separator = "タブ", .answer = "yes", .shownUtf8 = "Ž", .shownShiftJis = "ﾅｽ"},
      // A field that reads as text only in the other encoding than the rest of its record: told,
      // naming its record and field.
      {.what = "CP932 names with a UTF-8 Latin column: told, read as Shift_JIS", .file = "latin-column.csv",
       .bytes = cp932Latin, .cells = {{"山田", "Mﾃｼller"}, {"鈴木", "Schmidt"}}, .encoding = "Shift_JIS",
       .separator = "コンマ", .answer = "no", .shownUtf8 = "Müller", .shownShiftJis = "Mﾃｼller", .told = 1},
      {.what = "UTF-8 names with a CP932 kana column: told, and stopped", .file = "kana-column.txt", .bytes = utf8Kana,
       .cells = {}, .encoding = "", .separator = "", .answer = "cancel", .shownUtf8 = "山田",
       .shownShiftJis = "螻ｱ逕ｰ", .told = 1},
      {.what = "a marked UTF-8 file with one CP932 record: told, and stopped", .file = "marked-pasted.csv",
       .bytes = markedCp932, .cells = {}, .encoding = "", .separator = "", .answer = "cancel",
       .shownUtf8 = "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD \xEF\xBF\xBD\xD4\x8Eq", .shownShiftJis = "鈴木 花子",
       .told = 2},
      {.what = "a tab-separated .txt whose cells hold commas, one record without its tab", .file = "places.txt",
       .bytes = ts::Utf8Tsv(places), .cells = places, .encoding = "UTF-8", .separator = "タブ", .qrField = 0},
  };
}

std::vector<EncodingRow> EncodingRows() {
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
  std::vector<EncodingRow> rows = {
      // Half-width names that are also lone UTF-8 letters (ﾕｶ ն, ﾐｶ ж, ﾏｲ ϲ, ﾅｵ ŵ): asked, answered
      // Shift_JIS (they were read as Shift_JIS unasked, and so were UTF-8 files of such letters).
      {"CP932 ﾕｶ, one record", "yuka.csv", testing_support::SpreadsheetCp932Csv(yuka), yuka, "Shift_JIS", "コンマ",
       "no", 1, "ն", "ﾕｶ"},
      {"the same without a final line end", "yuka2.csv", WithoutLastLineEnd(testing_support::SpreadsheetCp932Csv(yuka)),
       yuka, "Shift_JIS", "コンマ", "no", 1, "ն", "ﾕｶ"},
      {"CP932 ﾐｶ, ﾏｲ", "mika.csv", testing_support::SpreadsheetCp932Csv(mikaMai), mikaMai, "Shift_JIS", "コンマ", "no", 1,
       "ж", "ﾐｶ"},
      {"the same without a final line end", "mika2.csv",
       WithoutLastLineEnd(testing_support::SpreadsheetCp932Csv(mikaMai)), mikaMai, "Shift_JIS", "コンマ", "no", 1, "ж",
       "ﾐｶ"},
      {"CP932 Mika,ﾐｶ / Mai,ﾏｲ / Nao,ﾅｵ", "pairs.csv", testing_support::SpreadsheetCp932Csv(pairs), pairs, "Shift_JIS",
       "コンマ", "no", 1, "ж", "ﾐｶ"},
      {"the same without a final line end", "pairs2.csv",
       WithoutLastLineEnd(testing_support::SpreadsheetCp932Csv(pairs)), pairs, "Shift_JIS", "コンマ", "no", 1, "ж",
       "ﾐｶ"},
      {"UTF-8 ж alone: asked, answered UTF-8", "zhe.txt", "ж", {{"ж"}}, "UTF-8", "タブ", "yes", 1, "ж", "ﾐｶ"},
      {"UTF-8 ή alone: asked, answered UTF-8", "eta.txt", "ή\r\n", {{"ή"}}, "UTF-8", "タブ", "yes", 1, "ή", "ﾎｮ"},
      {"CP932 ﾅｵ alone (ŵ as UTF-8): asked, answered Shift_JIS", "nao.txt", "\xC5\xB5\r\n", {{"ﾅｵ"}}, "Shift_JIS",
       "タブ", "no", 1, "ŵ", "ﾅｵ"},
      // Once asked: a Greek letter or subscripts in ASCII words.
      {"UTF-8 P1,α-Tocopherol", "toco.csv", "P1,α-Tocopherol\r\n", {{"P1", "α-Tocopherol"}}, "UTF-8", "コンマ"},
      {"UTF-8 Vitamin B₁₂", "b12.txt", "Vitamin B₁₂\n", {{"Vitamin B₁₂"}}, "UTF-8", "タブ"},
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
      {"CP932 ﾃｨ alone (è as UTF-8), answered Shift_JIS", "ti.csv", "\xC3\xA8\r\n", {{"ﾃｨ"}}, "Shift_JIS", "コンマ", "no",
       1, "è", "ﾃｨ"},
      // Once asked: Ω glued to a word decides.
      {"UTF-8 Ωmega alone (ﾎｩmega as CP932)", "omega.txt", "\xCE\xA9mega\n", {{"Ωmega"}}, "UTF-8", "タブ"},
  };
  for (EncodingRow& row : EvidenceRows()) rows.push_back(std::move(row));
  return rows;
}

// The questions a journal holds, in order, each from its kind to the end of its text.
std::vector<std::string> JournalQuestions(const std::string& journal) {
  std::vector<std::string> questions;
  const std::string end = "［組版QAVI7］";
  for (std::size_t at = 0; (at = journal.find("question.", at)) != std::string::npos; ++at) {
    if (at != 0 && journal[at - 1] != '\n') continue;
    const std::size_t stop = journal.find(end, at);
    questions.push_back(journal.substr(at, stop == std::string::npos ? std::string::npos : stop + end.size() - at));
  }
  return questions;
}

TEST_F(SpreadsheetFileScriptTest, EachFileIsReadInTheEncodingAndSeparatorItWasWrittenIn) {
  // Under the sanitizers every third row and the list of more than 4 MB (what costs there is each
  // page's symbols, not the file's size).
  std::vector<EncodingRow> rows;
  std::vector<EncodingRow> all = EncodingRows();
  for (std::size_t i = 0; i < all.size(); ++i)
    if (testing_support::RunsRow(i, all.size(), 3) || all[i].bytes.size() > (1u << 20)) rows.push_back(std::move(all[i]));
  std::string script;
  std::size_t runs = 0;
  for (std::size_t n = 0; n < rows.size(); ++n) {
    const EncodingRow& r = rows[n];
    const fs::path data = testing_support::WriteBytes(out_, r.file, r.bytes);
    const std::string label = std::string("文字コード: ") + r.encoding;
    const bool stopped = r.answer && std::string(r.answer) == "cancel";
    script += "document open template.svg\n";
    if (n == 0) script += "menu \"レコード順次取り込み配列\"\n";
    script += "answer \"" + data.string() + "\"\n";
    if (r.answer) script += "answer " + std::string(r.answer) + "\n";
    script += "control 2145 click\nexpect 24034 text \"" + label + "\"\n";
    if (stopped) {
      // Not read: the panel shows no file.
      script += "document close\n";
      continue;
    }
    ++runs;
    script += "expect 23952 text \"自動判別（" + std::string(r.separator) + "）\"\n";
    if (r.firstRecord > 1) script += "control 2148 text \"" + std::to_string(r.firstRecord) + "\"\n";
    const int qrField = r.qrField >= 0 ? r.qrField : static_cast<int>(r.cells.front().size()) - 1;
    script += Assign(name_, 0) + Assign(qr_, qrField) + "select id " + name_ + " " + qr_ +
              "\ncontrol 2126 click\ncontrol 2131 text \"2\"\ncontrol 2133 text \"3\"\n"
              "control 2160 click\nanswer ok\n";
    // The answer is kept: the file chosen again from the history is read the same, unasked.
    if (r.answer) script += "control 2097 choose 0\nexpect 24034 text \"" + label + "\"\n";
    script += "document save page" + std::to_string(n) + ".svg\ndocument close\n";
  }
  script += "journal journal.txt\n";
  const std::string report = Run(script);
  ASSERT_NE(report.find("done"), std::string::npos) << report.substr(report.size() > 3000 ? report.size() - 3000 : 0);

  // One end message per run, nothing else. (A question asked where none is expected finds no answer
  // and fails the script; an answer left unasked fails it too.)
  const std::string journal = layout_test::FileBytes(out_ / "journal.txt");
  EXPECT_EQ(layout_test::JournalAlerts(journal), std::vector<std::string>(runs, "alert.message 処理を完了しました。"));
  // Each question shows the field both ways, and a told one names its record.
  const std::vector<std::string> questions = JournalQuestions(journal);
  std::size_t asked = 0;
  for (const EncodingRow& r : rows) {
    if (!r.answer) continue;
    SCOPED_TRACE(r.what);
    ASSERT_LT(asked, questions.size());
    const std::string& q = questions[asked++];
    EXPECT_NE(q.find(std::string("UTF-8 では「") + r.shownUtf8 + "」、Shift_JIS では「" + r.shownShiftJis + "」"),
              std::string::npos)
        << q;
    if (r.told) {
      EXPECT_EQ(q.rfind("question.yes-no-cancel 選択ファイルのレコード " + std::to_string(r.told), 0), 0u) << q;
      // What the record is, never "another encoding" of a plain list.
      EXPECT_TRUE(q.find("しか読め") != std::string::npos || q.find("読めない文字") != std::string::npos) << q;
    } else {
      EXPECT_EQ(q.rfind("question.yes-no 選択ファイルを UTF-8 エンコーディングと見なしますか。", 0), 0u) << q;
    }
  }
  EXPECT_EQ(asked, questions.size());

  for (std::size_t n = 0; n < rows.size(); ++n) {
    const EncodingRow& r = rows[n];
    if (r.cells.empty()) continue;  // stopped: not read
    SCOPED_TRACE(r.what);
    const auto doc = layout_test::ReadDocument(out_ / ("page" + std::to_string(n) + ".svg"));
    ASSERT_TRUE(doc);
    const int qrField = r.qrField >= 0 ? r.qrField : static_cast<int>(r.cells.front().size()) - 1;
    std::multiset<std::string> expectedNames, qr, expectedQr;
    for (const auto& record : r.cells) {
      expectedNames.insert(record.front());
      // A byte the file cannot decode is U+FFFD in a frame, and leaves the copy without its QR Code.
      const std::string& qrCell = record.at(static_cast<std::size_t>(qrField));
      if (qrCell.find(kFffd) == std::string::npos) expectedQr.insert(qrCell);
    }
    const PageTexts page = ReadPage(*doc);
    for (const auto& read : page.symbols)
      for (const auto& d : read)
        if (d.format == "QRCode") qr.insert(d.text);
    EXPECT_EQ(page.frames, expectedNames);
    EXPECT_EQ(qr, expectedQr);
  }
}

// A told field is numbered as the run reads the file: by the separator chosen in the panel, or found
// in the file (it was numbered by the separator found, whatever the choice). CP932 山田<TAB>A<TAB>B
// and a UTF-8 Müller: field 2 by the comma, field 3 by the TAB.
TEST_F(SpreadsheetFileScriptTest, AToldFieldIsNumberedByTheSeparatorInForce) {
  const std::string bytes = testing_support::Utf8ToCp932("山田\tA\tB,") + "M\xC3\xBCller\r\n";
  const struct {
    int choice;
    const char* told;
  } rows[] = {{2, "選択ファイルのレコード 1 のフィールド 2は UTF-8"},
              {0, "選択ファイルのレコード 1 のフィールド 3は UTF-8"},
              {1, "選択ファイルのレコード 1 のフィールド 3は UTF-8"}};
  std::string script;
  int n = 0;
  for (const auto& r : rows) {
    const fs::path data = testing_support::WriteBytes(out_, "sep" + std::to_string(n) + ".txt", bytes);
    script += "document open template.svg\n";
    if (n++ == 0) script += "menu \"レコード順次取り込み配列\"\n";
    script += "control 23952 choose " + std::to_string(r.choice) + "\nanswer \"" + data.string() +
              "\"\nanswer cancel\ncontrol 2145 click\ndocument close\n";
  }
  script += "journal journal.txt\n";
  const std::string report = Run(script);
  ASSERT_NE(report.find("done"), std::string::npos) << report.substr(report.size() > 3000 ? report.size() - 3000 : 0);
  const std::vector<std::string> questions = JournalQuestions(layout_test::FileBytes(out_ / "journal.txt"));
  ASSERT_EQ(questions.size(), std::size(rows));
  for (std::size_t i = 0; i < questions.size(); ++i)
    EXPECT_EQ(questions[i].rfind(std::string("question.yes-no-cancel ") + rows[i].told, 0), 0u) << questions[i];
}

// The usual fix-and-reprint loop: a file chosen with "開く..." is saved again by another program
// (in the other encoding, with the other separator, with a record more) before the run. The run
// reads the file as it is, asking where its look does not tell, never as it was; afterwards the
// panel names the encoding and separator the copies were made with.
TEST_F(SpreadsheetFileScriptTest, AFileSavedAgainAfterItWasOpenedIsReadAsItIs) {
  namespace ts = testing_support;
  const DataTable names = {{"山田"}, {"鈴木"}}, three = {{"山田"}, {"鈴木"}, {"高橋"}};
  const DataTable coded = {{"山田", "4900000000016"}, {"鈴木", "4900000000023"}}, riko = {{"莉子"}};
  const struct {
    const char* what;
    std::string before, after;  // the file at "開く..." and at the run
    DataTable cells;            // what the copies hold: field 1 to the frame, the last field to the QR Code
    const char* opened;         // the panel's encoding at "開く..."
    const char* encoding;       // and after the run
    const char* separator;      // the separator after the run
    const char* answer = nullptr;
  } rows[] = {
      {"CP932 saved again as UTF-8", ts::Utf8ToCp932("山田\r\n鈴木\r\n"), "山田\n鈴木\n", names, "Shift_JIS", "UTF-8",
       "タブ"},
      {"UTF-8 saved again as CP932", "山田\n鈴木\n", ts::Utf8ToCp932("山田\r\n鈴木\r\n"), names, "UTF-8", "Shift_JIS",
       "タブ"},
      {"commas saved again with TABs", "山田,4900000000016\n鈴木,4900000000023\n", ts::Utf8Tsv(coded), coded, "UTF-8",
       "UTF-8", "タブ"},
      {"TABs saved again with commas", ts::Utf8Tsv(coded), "山田,4900000000016\n鈴木,4900000000023\n", coded, "UTF-8",
       "UTF-8", "コンマ"},
      {"a record added", "山田\n鈴木\n", "山田\n鈴木\n高橋\n", three, "UTF-8", "UTF-8", "タブ"},
      {"saved again as a CP932 name whose look does not tell: asked", "山田\n", ts::Utf8ToCp932("莉子\r\n"), riko,
       "UTF-8", "Shift_JIS", "タブ", "no"},
  };
  std::string script;
  int n = 0;
  for (const auto& r : rows) {
    const std::string c = std::to_string(n);
    const fs::path data = ts::WriteBytes(out_, "list" + c + ".txt", r.before);
    ts::WriteBytes(out_, "saved" + c + ".txt", r.after);
    const int qrField = static_cast<int>(r.cells.front().size()) - 1;
    script += "document open template.svg\n";
    if (n == 0) script += "menu \"レコード順次取り込み配列\"\n";
    script += "answer \"" + data.string() + "\"\ncontrol 2145 click\nexpect 24034 text \"文字コード: " + r.opened + "\"\n" +
              Assign(name_, 0) + Assign(qr_, qrField) + "select id " + name_ + " " + qr_ +
              "\ncontrol 2126 click\ncontrol 2131 text \"2\"\ncontrol 2133 text \"3\"\n"
              "file copy saved" + c + ".txt list" + c + ".txt\n" +
              (r.answer ? "answer " + std::string(r.answer) + "\n" : "") +
              "control 2160 click\nanswer ok\n"
              "expect 24034 text \"文字コード: " + r.encoding + "\"\n"
              "expect 23952 text \"自動判別（" + r.separator + "）\"\n"
              "document save page" + c + ".svg\ndocument close\n";
    ++n;
  }
  script += "journal journal.txt\n";
  const std::string report = Run(script);
  ASSERT_NE(report.find("done"), std::string::npos) << report.substr(report.size() > 3000 ? report.size() - 3000 : 0);
  const std::string journal = layout_test::FileBytes(out_ / "journal.txt");
  EXPECT_EQ(layout_test::JournalAlerts(journal), std::vector<std::string>(n, "alert.message 処理を完了しました。"));
  n = 0;
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    const auto doc = layout_test::ReadDocument(out_ / ("page" + std::to_string(n++) + ".svg"));
    ASSERT_TRUE(doc);
    std::multiset<std::string> names, qr;
    for (const auto& record : r.cells) {
      names.insert(record.front());
      qr.insert(record.back());
    }
    const PageTexts page = ReadPage(*doc);
    std::multiset<std::string> read;
    for (const auto& symbol : page.symbols)
      for (const auto& d : symbol)
        if (d.format == "QRCode") read.insert(d.text);
    EXPECT_EQ(page.frames, names);
    EXPECT_EQ(read, qr);
  }
}

}  // namespace layout_spreadsheet_script_test
