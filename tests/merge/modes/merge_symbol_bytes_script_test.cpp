// What a 2-D symbol gets from a data file's field, through the host program as a user runs the
// modes: the field's control characters (a structured message as label systems export it, with RS,
// GS and EOT; a TAB; a line break inside a cell) go into Data Matrix, PDF417 and QR Code as the bytes
// the file holds, and a byte the file's encoding cannot decode refuses that copy's symbol, its record
// named in the end message, instead of a symbol holding U+FFFD. A U+FFFD the file itself holds is a
// character like any other. Every copy is read by zxing-cpp, Data Matrix also by libdmtx; the
// Layout mode runs a UTF-8 and a CP932 file, the Page and OneByOne modes the UTF-8 one.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "barcode/art/art_tags.h"
#include "tests/matrix/datamatrix/datamatrix_symbol_support.h"
#include "tests/merge/modes/layout_test_env.h"
#include "tests/support/data_files.h"
#include "tests/support/render_decode.h"
#include "tests/support/run_script.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// A record: the name (kanji, in each file's encoding) and the field the symbols take, as bytes.
struct Record {
  std::string name;   // UTF-8
  std::string field;  // the bytes the file holds (ASCII and control characters, or not decodable)
  bool drawn;         // its bytes can be read; else no symbol and the record named
  bool utf8Only = false;
};

// The structured message of a label system: "[)>" RS "06" GS ... RS EOT.
const std::string kMessage = "[)>\x1E" "06\x1D" "P123\x1E\x04";

const Record kRecords[] = {
    {"山田", kMessage, true},
    {"田中", "X\xFFY", false},  // a byte neither encoding decodes
    {"佐藤", "A\tB", true},
    {"鈴木", "L1\nL2", true},  // a line break inside a cell
    {"高橋", "\xEF\xBF\xBD ok", true, true},  // U+FFFD written in the UTF-8 file
};

// The name in CP932 (the few kanji above).
std::string Cp932(const std::string& name) {
  static const std::map<std::string, std::string> kNames = {{"山田", "\x8E\x52\x93\x63"},
                                                           {"田中", "\x93\x63\x92\x86"},
                                                           {"佐藤", "\x8D\xB2\x93\xA1"},
                                                           {"鈴木", "\x97\xE9\x96\xD8"},
                                                           {"高橋", "\x8D\x82\x8B\xB4"}};
  return kNames.at(name);
}

// The records as a spreadsheet's CSV: a cell with a line break quoted.
std::string Csv(bool utf8) {
  std::string bytes = utf8 ? "\xEF\xBB\xBF" : "";
  for (const Record& r : kRecords) {
    if (r.utf8Only && !utf8) continue;
    const bool quoted = r.field.find('\n') != std::string::npos;
    bytes += (utf8 ? r.name : Cp932(r.name)) + "," + (quoted ? "\"" + r.field + "\"" : r.field) + "\r\n";
  }
  return bytes;
}

// The three panels: their menus, data edits and "作成", zxing-cpp's names.
struct Panel {
  const char* menu;
  int data, create;
  const char* format;
  const char* move;
};
const Panel kPanels[] = {
    {"Data Matrix (ECC 200), GS1 Data Matrix", 2256, 2232, "DataMatrix", "move -300 300\nselect none\n"},
    {"PDF417, コンパクトPDF417", 23949, 23924, "PDF417", "move -200 300\nselect none\n"},
    {"QRコード, GS1QRコード", 1974, 2001, "QRCode", "move -100 300\nselect none\n"},
};

// The bytes of each symbol group of a document by zxing-cpp's format name (libdmtx's reading of a
// Data Matrix beside it, under "dmtx").
std::map<std::string, std::multiset<std::string>> SymbolBytes(const host::doc::Document& doc) {
  std::map<std::string, std::multiset<std::string>> read;
  for (const host::doc::Art* a : doc.AllArt()) {
    bool parent = false;
    for (const auto& t : a->tags) parent = parent || (t.key == kBarcodeTagKey && t.text == kBarcodeTagParent);
    if (!parent) continue;
    const host::render::GrayImage image = testing_support::RenderForReading(doc, a, 450);
    const auto decoded = testing_support::Decode(image);
    if (decoded.size() != 1) {
      read["unread"].insert(std::to_string(decoded.size()));
      continue;
    }
    read[decoded[0].format].insert(decoded[0].bytes);
    if (decoded[0].format == "DataMatrix") read["dmtx"].insert(dm_symbol_test::ReadWithDmtx(image).bytes);
  }
  return read;
}

// text with each LF as CR LF.
std::string ReplaceLineFeeds(const std::string& text) {
  std::string out;
  for (char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out;
}

bool IsAscii(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The end message of a run whose records (1-based) lost their symbols.
std::string EndMessage(const std::vector<int>& named) {
  std::string told = "処理を完了しました。";
  if (!named.empty()) {
    told += "\n（" + std::to_string(named.size()) + " 件のレコードで作成できなかったオブジェクトがあります: レコード ";
    for (std::size_t i = 0; i < named.size(); ++i) told += (i ? ", " : "") + std::to_string(named[i]);
    told += "）";
    return told;  // each record is then named on a line of its own with its field and reason
  }
  return told + "\n［組版QAVI7］";
}

// The three symbols made through their panels on a page, the template saved as template.svg.
std::string TemplateScript() {
  std::string script = "document new width=300 height=320\n";
  for (const Panel& p : kPanels)
    script += std::string("menu \"") + p.menu + "\"\ncontrol " + std::to_string(p.data) + " text \"QAVI\"\ncontrol " +
              std::to_string(p.create) + " click\n" + p.move;
  return script + "document save template.svg\ndocument close\n";
}

TEST(MergeSymbolBytesScript, ControlCharactersGoInAsBytesAndUndecodableBytesAreNamed) {
  testing_support::TempDir dir{testing_support::TempDir::kMemory};
  const fs::path out = dir.path() / "out";
  fs::create_directories(out);
  const fs::path utf8 = testing_support::WriteBytes(out, "labels-utf8.csv", Csv(true));
  const fs::path cp932 = testing_support::WriteBytes(out, "labels-cp932.csv", Csv(false));
  std::string script = TemplateScript() + "document new width=100 height=100\nmenu \"レコード順次取り込み配列\"\n";
  // Layout: field 2 into the three symbols, 2 x 3 cells, one page, from each file. The record that
  // reads in neither encoding is told when each file opens: "はい" reads the marked file as UTF-8,
  // "いいえ" the CP932 one as Shift_JIS; the answer is kept for the file in the later modes.
  for (const fs::path& data : {utf8, cp932}) {
    const std::string name = data.stem().string();
    script += "document open template.svg\nanswer \"" + data.string() + "\"\n" + (data == cp932 ? "answer no\n" : "answer yes\n") +
              "control 2145 click\nselect all\ncontrol 2153 choose 1\ncontrol 2157 click\nselect all\n"
              "control 2126 click\ncontrol 2122 text \"250 pt\"\ncontrol 2124 text \"160 pt\"\n"
              "control 2131 text \"2\"\ncontrol 2133 text \"3\"\nanswer ok\ncontrol 2160 click\njournal " +
              name + ".txt\ndocument save " + name + "-page.svg\ndocument close\n";
  }
  // Page: record 1's field into the Data Matrix, record 2's into the QR Code; one import.
  script += "document open template.svg\nmenu \"レコードちらし取り込み\"\nanswer \"" + utf8.string() +
            "\"\ncontrol 2167 click\nselect 1\ncontrol 2172 text \"1\"\ncontrol 2177 choose 1\ncontrol 2182 click\n"
            "select 3\ncontrol 2172 text \"2\"\ncontrol 2177 choose 1\ncontrol 2182 click\nselect all\nanswer ok\n"
            "control 2185 click\njournal page.txt\ndocument save page-mode.svg\ndocument close\n";
  // OneByOne: record 1's field applied to the selected Data Matrix; then record 2 shown and its
  // field applied to the selected QR Code (the second object once the new Data Matrix stands on top).
  script += "document open template.svg\nmenu \"任意取り込み\"\nanswer \"" + utf8.string() +
            "\"\ncontrol 2188 click\nselect 1\ncontrol 2198 dblclick 1\njournal one1.txt\n"
            "control 2196 click\nselect 2\nanswer ok\ncontrol 2198 dblclick 1\njournal one2.txt\n"
            "document save one-by-one.svg\n";
  const std::string report = testing_support::RunScript(dir, script, (dir.path() / "home").string());
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;

  // Layout: each drawn record's bytes in each of the three symbols, read alike by both readers.
  std::string journalSeen;
  for (const bool isUtf8 : {true, false}) {
    SCOPED_TRACE(isUtf8 ? "UTF-8 file" : "CP932 file");
    const std::string name = isUtf8 ? "labels-utf8" : "labels-cp932";
    std::multiset<std::string> expected;
    std::vector<int> named;
    int n = 0;
    for (const Record& r : kRecords) {
      if (r.utf8Only && !isUtf8) continue;
      ++n;
      if (r.drawn) expected.insert(r.field);
      else named.push_back(n);
    }
    const std::string journal = layout_test::FileBytes(out / (name + ".txt"));
    EXPECT_NE(journal.find(EndMessage(named), journalSeen.size()), std::string::npos) << journal;
    journalSeen = journal;
    const auto page = layout_test::ReadDocument(out / (name + "-page.svg"));
    ASSERT_TRUE(page);
    const auto read = SymbolBytes(*page);
    EXPECT_EQ(read.count("unread"), 0u);
    for (const char* format : {"DataMatrix", "PDF417", "QRCode", "dmtx"}) {
      SCOPED_TRACE(format);
      std::multiset<std::string> bytes;
      for (std::string b : expected) {
        // The QR Code template writes a line break as its line-end setting says (factory: CR LF), as
        // its panel writes a typed one; libdmtx gives an ECI's value (26: UTF-8) as a byte before
        // the bytes.
        if (format == std::string("QRCode")) b = ReplaceLineFeeds(b);
        if (format == std::string("dmtx") && !IsAscii(b)) b = "\x1A" + b;
        bytes.insert(b);
      }
      EXPECT_EQ(read.count(format) ? read.at(format) : std::multiset<std::string>{}, bytes);
    }
  }

  // Page and OneByOne: the Data Matrix holds record 1's message; the QR Code, refused record 2's
  // field, is gone (the template's own symbol would hold other data), record 2 named.
  for (const char* run : {"page-mode", "one-by-one"}) {
    SCOPED_TRACE(run);
    const auto doc = layout_test::ReadDocument(out / (std::string(run) + ".svg"));
    ASSERT_TRUE(doc);
    const auto read = SymbolBytes(*doc);
    EXPECT_EQ(read.at("DataMatrix"), std::multiset<std::string>{kMessage});
    EXPECT_EQ(read.at("dmtx"), std::multiset<std::string>{kMessage});
    EXPECT_EQ(read.count("QRCode"), 0u);
    EXPECT_EQ(read.count("PDF417") ? read.at("PDF417") : std::multiset<std::string>{},
              std::multiset<std::string>{"QAVI"})
        << "a symbol not selected stays";
  }
  const std::string page = layout_test::FileBytes(out / "page.txt");
  EXPECT_NE(page.find(EndMessage({2}), journalSeen.size()), std::string::npos) << page;
  const std::string one1 = layout_test::FileBytes(out / "one1.txt"), one2 = layout_test::FileBytes(out / "one2.txt");
  EXPECT_EQ(one1.find("作成できなかった", page.size()), std::string::npos) << one1;
  EXPECT_NE(one2.find(EndMessage({2}), one1.size()), std::string::npos) << one2;
}

// A cell's line break (CR LF, or LF alone) in a field filling the linear symbols whose panels drop
// a typed line break: Code 128 and Code 93 encode it, Code 39 in full ASCII as its pairs (read here
// as zxing-cpp gives them, without full ASCII), while standard Code 39 and GS1-128, which cannot
// hold it, refuse that copy and name its record; never the lines joined. One CSV through the
// Layout mode and the OneByOne mode; every copy read by zxing-cpp.
TEST(MergeSymbolBytesScript, ACellsLineBreakIsEncodedOrNamedInLinearSymbols) {
  testing_support::TempDir dir{testing_support::TempDir::kMemory};
  const fs::path out = dir.path() / "out";
  fs::create_directories(out);
  const std::string gs1 = "(01)04901234567894(10)A";
  const fs::path data = testing_support::WriteBytes(
      out, "lines.csv",
      "\"L1\r\nL2\",\"" + gs1 + "\r\nB\"\r\n\"M1\nM2\",\"" + gs1 + "\nB\"\r\nAB," + gs1 + "B\r\n");
  struct Template {
    const char* menu;  // null: the panel shown already
    std::string setUp;
    int field;
    const char* format;
    std::vector<std::string> read;  // what each drawn copy reads, in record order
  };
  const Template kTemplates[] = {
      {"CODE128", "control 1461 text \"QAVI\"\ncontrol 1479 click\n", 0, "Code128",
       {"L1\r\nL2", "M1\nM2", "AB"}},
      {"CODE39 標準, フルASCII", "control 1378 check on\ncontrol 1380 text \"QAVI\"\ncontrol 1406 click\n", 0,
       "Code39", {"L1$M$JL2", "M1$JM2", "AB"}},
      {nullptr, "control 1378 check off\ncontrol 1380 text \"QAVI\"\ncontrol 1406 click\n", 0,
       "Code39", {"AB"}},
      {"CODE93", "control 1750 text \"QAVI\"\ncontrol 1765 click\n", 0, "Code93", {"L1\r\nL2", "M1\nM2", "AB"}},
      {"GS1-128 (EAN128), 標準料金代理収納用 GS1-128",
       "control 1461 text \"" + gs1 + "0\"\ncontrol 1479 click\n", 1, "Code128", {"010490123456789410AB"}},
  };
  std::string script = "document new width=300 height=320\n";
  for (std::size_t i = 0; i < std::size(kTemplates); ++i)
    script += (kTemplates[i].menu ? std::string("menu \"") + kTemplates[i].menu + "\"\n" : "") + kTemplates[i].setUp +
              "move -300 " +
              std::to_string(300 - 60 * static_cast<int>(i)) + "\nselect none\n";
  script += "document save template.svg\ndocument close\ndocument open template.svg\n"
            "menu \"レコード順次取り込み配列\"\nanswer \"" + data.string() + "\"\ncontrol 2145 click\n";
  for (std::size_t i = 0; i < std::size(kTemplates); ++i)
    script += "select " + std::to_string(i + 1) + "\ncontrol 2153 choose " + std::to_string(kTemplates[i].field) +
              "\ncontrol 2157 click\n";
  script += "select all\ncontrol 2126 click\ncontrol 2122 text \"300 pt\"\ncontrol 2124 text \"300 pt\"\n"
            "control 2131 text \"2\"\ncontrol 2133 text \"2\"\nanswer ok\ncontrol 2160 click\njournal layout.txt\n"
            "document save layout.svg\ndocument close\n";
  // OneByOne: record 1's field applied to the selected Code 128 symbol, then to the standard Code 39
  // (the second object once the new Code 128 stands on top), which refuses it and goes.
  script += "document open template.svg\nmenu \"任意取り込み\"\nanswer \"" + data.string() +
            "\"\ncontrol 2188 click\nselect 1\ncontrol 2198 dblclick 0\njournal one1.txt\n"
            "select 2\nanswer ok\ncontrol 2198 dblclick 0\njournal one2.txt\ndocument save one-by-one.svg\n";
  const std::string report = testing_support::RunScript(dir, script, (dir.path() / "home").string());
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;

  const auto layout = layout_test::ReadDocument(out / "layout.svg");
  ASSERT_TRUE(layout);
  std::map<std::string, std::multiset<std::string>> expected;
  for (const Template& t : kTemplates) expected[t.format].insert(t.read.begin(), t.read.end());
  EXPECT_EQ(SymbolBytes(*layout), expected);
  const std::string journal = layout_test::FileBytes(out / "layout.txt");
  EXPECT_NE(journal.find(EndMessage({1, 2})), std::string::npos) << journal;

  const auto one = layout_test::ReadDocument(out / "one-by-one.svg");
  ASSERT_TRUE(one);
  const std::map<std::string, std::multiset<std::string>> oneRead = {
      {"Code128", {"L1\r\nL2", "010490123456789410A0"}}, {"Code39", {"QAVI"}}, {"Code93", {"QAVI"}}};
  EXPECT_EQ(SymbolBytes(*one), oneRead);
  const std::string one1 = layout_test::FileBytes(out / "one1.txt"), one2 = layout_test::FileBytes(out / "one2.txt");
  EXPECT_EQ(one1.find("作成できなかった", journal.size()), std::string::npos) << one1;
  EXPECT_NE(one2.find(EndMessage({1}), one1.size()), std::string::npos) << one2;
}

}  // namespace
