// Data files run into templates whose symbols carry check characters the user types, as a new user
// makes them: each template symbol made through its panel with "チェック／訂正" (or "自動付加"), the
// Layout mode given a UTF-8 and a CP932 file, one page ("１ページ取込"). A record whose typed check
// character is wrong, whose other digit was mistyped (its check character no longer fits), or that
// holds a letter among its digits or in the book's prefix is drawn nowhere and named in the end
// message; the right records are drawn and read back: by zxing-cpp where it reads the symbology
// (Interleaved 2 of 5, Code 39, NW-7, the book and magazine codes), by zint's bars otherwise (Code
// and Matrix 2 of 5, MSI Plessey, Code 11) and by NEC 2 of 5's own digit table over zint's check
// digit (no peer encodes it). Every check character expected is zint's (GS1's modulus 10 for the
// book and magazine codes, worked out in the test). "自動付加" templates still append.
#include <gtest/gtest.h>
#include <zint.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "barcode/art/art_tags.h"
#include "symbologies/linear/two_of_five/matrix2of5.h"
#include "tests/linear/two_of_five/tof_family_test_support.h"
#include "tests/merge/modes/layout_test_env.h"
#include "tests/support/data_files.h"
#include "tests/support/render_decode.h"
#include "tests/support/run_script.h"
#include "tests/support/symbol_crops.h"
#include "tests/support/table_size.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zint_bars.h"

namespace {

namespace fs = std::filesystem;
using testing_support::DataTable;

// How a drawn copy is judged.
enum class Judge {
  kReader,    // zxing-cpp reads zint's text of the data (its framing characters taken off)
  kZintBars,  // the bar classes equal zint's row of the data with zint's check option
  kNecTable,  // NEC 2 of 5's digit table over the data and zint's Code 2 of 5 check digit
  kBook,      // both EAN-13 rows, read by zxing-cpp: "upper lower"
  kMagazine,  // the EAN-13 symbol and its add-on, read by zxing-cpp: "code add-on"
};

// A linear family whose panel offers "チェック／訂正" and "自動付加".
struct LinearFamily {
  const char* name;
  const char* menu;
  std::string before;  // the panel's settings before the option (start and stop characters)
  std::string check;   // "チェック／訂正" and its kind
  std::string append;  // "自動付加"
  int dataId, makeId;
  std::vector<std::string> bases;  // data without check characters
  char refused;                    // a character the panel refuses among the data
  Judge judge;
  int zint, zintOption2;
  std::string frame;  // zint's start and stop characters around the data
};

// zint's text of data with its check characters, its framing characters taken off (zint shows
// Code 39's space check character as "_").
std::string ZintWithCheck(const LinearFamily& f, const std::string& base) {
  const std::string framed = f.frame.empty() ? base : f.frame.substr(0, 1) + base + f.frame.substr(1);
  std::string text = testing_support::ZintText(f.zint, framed, f.zintOption2);
  if (!f.frame.empty() || (!text.empty() && text.front() == '*')) text = text.substr(1, text.size() - 2);
  if (f.zint == BARCODE_CODE39 && !text.empty() && text.back() == '_') text.back() = ' ';
  return text;
}

// What a copy of data (check characters included, as zint gives them to base) is judged by.
std::string Expected(const LinearFamily& f, const std::string& base) {
  const std::string framed = f.frame.empty() ? base : f.frame.substr(0, 1) + base + f.frame.substr(1);
  switch (f.judge) {
    case Judge::kZintBars: return tof_family_test::Classes(tof_family_test::ZintRow(f.zint, framed, f.zintOption2));
    case Judge::kNecTable: {
      const TofFamilyRun nec = LayoutNecTof(testing_support::ZintText(f.zint, base, f.zintOption2), 1, 3, 1);
      return tof_family_test::Classes(tof_family_test::ModuleRow(nec.bars, nec.runWidth));
    }
    default: return ZintWithCheck(f, base);
  }
}

// A character of the family's set other than c, for a check character typed wrong.
char OtherCharacter(char c) { return c >= '0' && c <= '8' ? static_cast<char>(c + 1) : '0'; }

// A record and what its copy shows: nothing when it is refused.
struct Record {
  std::string field;
  std::string expected;  // empty: refused, drawn nowhere
};

// One template and the records run into it.
struct Table {
  std::string name;
  std::string menu, steps;  // the template symbol: its panel, and what is typed and clicked there
  Judge judge;
  std::vector<Record> records;
};

// The "チェック／訂正" table of a family: the right data of each base, the first with its check
// character typed wrong, the second with a data digit mistyped (its check character kept), the
// first with a character the panel refuses in place of its second one.
Table CheckTable(const LinearFamily& f) {
  const std::string right0 = ZintWithCheck(f, f.bases[0]), right1 = ZintWithCheck(f, f.bases[1]);
  Table t{std::string(f.name) + " チェック／訂正", f.menu,
          f.before + f.check + "control " + std::to_string(f.dataId) + " text \"" + right0 + "\"\ncontrol " +
              std::to_string(f.makeId) + " click\n",
          f.judge, {}};
  t.records.push_back({right0, Expected(f, f.bases[0])});
  std::string wrongCheck = right0;
  wrongCheck.back() = OtherCharacter(wrongCheck.back());
  t.records.push_back({wrongCheck, ""});
  t.records.push_back({right1, Expected(f, f.bases[1])});
  // The first digit of the data mistyped; the check character typed is no longer the data's.
  std::string base1 = f.bases[1];
  const std::size_t digit = base1.find_first_of("0123456789");
  base1[digit] = OtherCharacter(base1[digit]);
  std::string wrongDigit = right1;
  wrongDigit[wrongDigit.find_first_of("0123456789")] = base1[digit];
  EXPECT_NE(ZintWithCheck(f, base1), wrongDigit) << "the mistyped digit must change the check character";
  t.records.push_back({wrongDigit, ""});
  std::string letter = right0;
  letter[1] = f.refused;
  t.records.push_back({letter, ""});
  return t;
}

// The "自動付加" table: the data without check characters get theirs; a refused character stays
// refused.
Table AppendTable(const LinearFamily& f) {
  Table t{std::string(f.name) + " 自動付加", f.menu,
          f.before + f.append + "control " + std::to_string(f.dataId) + " text \"" + f.bases[0] + "\"\ncontrol " +
              std::to_string(f.makeId) + " click\n",
          f.judge, {}};
  for (const std::string& base : f.bases) t.records.push_back({base, Expected(f, base)});
  std::string letter = f.bases[0];
  letter[1] = f.refused;
  t.records.push_back({letter, ""});
  return t;
}

// The book code: each record's number read as the panel's fields read them. The lower row of C2000
// ¥1750 is 192 2000 01750 and its check digit; of C3000 ¥980, 192 3000 00980 and its.
Table BookTable() {
  const std::string lower1750 = layout_test::Ean13("192200001750"), lower980 = layout_test::Ean13("192300000980");
  const std::string isbn978 = layout_test::Ean13("978477777123");  // ...1233
  const std::string isbn979 = layout_test::Ean13("979477777123");  // ...1232
  return {"book code",
          "書籍JANコード, 日本図書コード",
          "control 1041 click\n",
          Judge::kBook,
          {
              {"ISBN978-4-7777-7123-3&C2000 \\1750E", isbn978 + " " + lower1750},
              // The issue's record: one digit mistyped, the typed check digit no longer fits.
              {"ISBN978-4-7777-7124-4&C2000 \\1750E", ""},
              {"ISBN97a-4-7777-7123-3&C2000 \\1750E", ""},  // a letter in the prefix
              {"ISBN978-4-7777-7I23-3&C2000 \\1750E", ""},  // a letter among the digits
              {"ISBN978-4-7777-7123&C3000 \\980E", isbn978 + " " + lower980},  // the check digit appended
              {"979-4-7777-7123-2&C2000 \\1750E", isbn979 + " " + lower1750},
              // An ISBN of ten under the template's 978: its own check character checked (7).
              {"4-7777-7123-7&C2000 \\1750E", isbn978 + " " + lower1750},
              {"4-7777-7123-0&C2000 \\1750E", ""},
          }};
}

// The magazine code: 491212345016 has the check digit 6.
Table MagazineTable() {
  return {"magazine code",
          "定期刊行物JANコード, 雑誌コード",
          "control 1242 click\n",
          Judge::kMagazine,
          {
              {"4912123450166&00680", "4912123450166 00680"},
              {"4912123450161&00680", ""},  // the issue's record: a wrong check digit
              {"491212345016&00680&春号", "4912123450166 00680"},  // the check digit appended
              {"491212345O16&00680", ""},
              {"4912123450166&0068O", ""},
              {"4912223450166&00680", ""},  // a data digit mistyped: 491222345016 has the check digit 5
              {"4912223450165&12345", "4912223450165 12345"},
          }};
}

const LinearFamily kFamilies[] = {
    // Modulus 10 with weights 3, 1 (the factory kind): the issue's 12345670 and 92345676.
    {"Interleaved 2 of 5", "Interleaved 2 of 5", "", "control 1609 click\n", "control 1610 click\n", 1603, 1624,
     {"1234567", "9234567"}, 'O', Judge::kReader, BARCODE_C25INTER, 1, ""},
    {"Code 2 of 5", "Code 2 of 5 (Industrial 2 of 5)", "", "control 1609 click\n", "control 1610 click\n", 1603,
     1624, {"1234567", "8063941"}, 'O', Judge::kZintBars, BARCODE_C25IND, 1, ""},
    {"Matrix 2 of 5", "Matrix 2 of 5", "", "control 1609 click\n", "control 1610 click\n", 1603, 1624,
     {"1234567", "8063941"}, 'l', Judge::kZintBars, BARCODE_C25STANDARD, 1, ""},
    {"NEC 2 of 5", "NEC 2 of 5 (COOP 2 of 5)", "", "control 1609 click\n", "control 1610 click\n", 1603, 1624,
     {"1234567", "8063941"}, 'O', Judge::kNecTable, BARCODE_C25IND, 1, ""},
    // Modulus 10 (the factory kind, zint's option 1): the issue's 12345674.
    {"MSI Plessey", "MSI (Plessey)", "", "control 1609 click\n", "control 1610 click\n", 1603, 1624,
     {"1234567", "8063941"}, 'O', Judge::kZintBars, BARCODE_MSI_PLESSEY, 1, ""},
    // Modulus 43: the issue's ABC-12T. "#" is no Code 39 character.
    {"Code 39", "CODE39 標準, フルASCII", "", "control 1391 click\n", "control 1392 click\n", 1380, 1406,
     {"ABC-12", "QAVI-39"}, '#', Judge::kReader, BARCODE_CODE39, 1, ""},
    // Modulus 16 between the start and stop characters A: the issue's A123451A.
    {"NW-7", "コーダバー (NW-7)", "control 1039 choose \"A\"\ncontrol 1040 choose \"A\"\n",
     "control 1314 click\ncontrol 1041 choose \"モジュラス16\"\n", "control 1315 click\ncontrol 1041 choose \"モジュラス16\"\n",
     1305, 1329, {"12345", "40159"}, 'O', Judge::kReader, BARCODE_CODABAR, 2, "AA"},
    // C and K (the factory count, zint's option 0): the issue's 123-4552.
    {"Code 11", "CODE11", "", "control 1684 click\n", "control 1685 click\n", 1678, 1699, {"123-45", "8063-94"}, 'O',
     Judge::kZintBars, BARCODE_CODE11, 0, ""},
};

// The readings of every symbol group of a document, by the table's judge.
std::multiset<std::string> DrawnCopies(const host::doc::Document& doc, Judge judge) {
  std::multiset<std::string> drawn;
  const double narrowPx = 0.254 / 25.4 * 600;
  for (const host::doc::Art* a : doc.AllArt()) {
    bool parent = false;
    for (const auto& t : a->tags) parent = parent || (t.key == kBarcodeTagKey && t.text == kBarcodeTagParent);
    if (!parent) continue;
    switch (judge) {
      case Judge::kReader:
        for (const auto& d : testing_support::RenderAndDecode(doc, a, 600)) drawn.insert(d.text);
        break;
      case Judge::kZintBars:
      case Judge::kNecTable:
        drawn.insert(
            testing_support::ElementClassesOfMiddleRow(testing_support::RenderForReading(doc, a, 600, 12), narrowPx));
        break;
      case Judge::kBook: {
        const std::vector<std::string> rows =
            testing_support::DecodeEan13Rows(testing_support::RenderForReading(doc, a, 300, 12));
        drawn.insert(rows.size() == 2 ? rows[0] + " " + rows[1] : "unread");
        break;
      }
      case Judge::kMagazine: {
        const auto read = testing_support::DecodeAs(testing_support::RenderForReading(doc, a, 300, 12), "EAN-13", true);
        drawn.insert(read.size() == 1 ? read[0].text : "unread");
        break;
      }
    }
  }
  return drawn;
}

// The end message of a run whose records (1-based) refused were drawn nowhere.
std::string EndMessage(const std::vector<std::size_t>& refused) {
  std::string told = "処理を完了しました。";
  if (!refused.empty()) {
    told += "\n（" + std::to_string(refused.size()) + " 件のレコードで作成できなかったオブジェクトがあります: レコード ";
    for (std::size_t i = 0; i < refused.size(); ++i) told += (i ? ", " : "") + std::to_string(refused[i]);
    told += "）";
    return told;  // each record is then named on a line of its own with its field and reason
  }
  return told + "\n［組版QAVI7］";
}

TEST(LayoutCheckCharactersScript, EveryFamilyDrawsTheRightRecordsAndNamesTheOthers) {
  std::vector<Table> tables;
  for (const LinearFamily& f : kFamilies) tables.push_back(CheckTable(f));
  tables.push_back(BookTable());
  tables.push_back(MagazineTable());
  for (const LinearFamily& f : kFamilies) tables.push_back(AppendTable(f));

  testing_support::TempDir dir{testing_support::TempDir::kMemory};
  const fs::path out = dir.path() / "out";
  fs::create_directories(out);
  // One run of the host program: every template made through its panel and saved (no two in a row
  // of one panel: choosing its menu item again would hide it), then the Layout mode in front, each
  // template run from each file.
  std::string script;
  for (std::size_t t = 0; t < tables.size(); ++t)
    script += "document new width=400 height=600\nmenu \"" + tables[t].menu + "\"\n" + tables[t].steps +
              "document save t" + std::to_string(t) + ".svg\ndocument close\n";
  script += "document new width=100 height=100\nmenu \"レコード順次取り込み配列\"\n";
  // Each template from a UTF-8 file and from a CP932 one; under the sanitizers from one of them, the
  // two in turn.
  const char* const kFiles[] = {"utf8", "cp932"};
  const auto runs = [&](std::size_t t, const char* const& file) {
    return testing_support::RunsOn(t, static_cast<std::size_t>(&file - kFiles), std::size(kFiles));
  };
  for (std::size_t t = 0; t < tables.size(); ++t) {
    DataTable rows;
    for (const Record& r : tables[t].records) rows.push_back({r.field});
    for (const char* const& file : kFiles) {
      if (!runs(t, file)) continue;
      const std::string name = "t" + std::to_string(t) + file;
      const fs::path data =
          file == std::string("utf8")
              ? testing_support::WriteBytes(out, name + ".txt", "\xEF\xBB\xBF" + testing_support::Utf8Tsv(rows))
              : testing_support::WriteBytes(out, name + ".csv", testing_support::SpreadsheetCp932Csv(rows));
      script += "document open t" + std::to_string(t) + ".svg\nanswer \"" + data.string() +
                "\"\ncontrol 2145 click\nselect 1\ncontrol 2153 choose 0\ncontrol 2157 click\nselect all\n"
                "control 2126 click\ncontrol 2131 text \"2\"\ncontrol 2133 text \"4\"\nanswer ok\ncontrol 2160 click\n"
                "journal " + name + ".txt\ndocument save " + name + "-page.svg\ndocument close\n";
    }
  }
  const std::string report = testing_support::RunScript(dir, script, (dir.path() / "home").string());
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;

  std::size_t journalSeen = 0;
  for (std::size_t t = 0; t < tables.size(); ++t) {
    const Table& table = tables[t];
    std::multiset<std::string> expected;
    std::vector<std::size_t> refused;
    for (std::size_t r = 0; r < table.records.size(); ++r) {
      if (table.records[r].expected.empty()) {
        refused.push_back(r + 1);
      } else {
        expected.insert(table.records[r].expected);
      }
    }
    for (const char* const& file : kFiles) {
      if (!runs(t, file)) continue;
      const std::string name = "t" + std::to_string(t) + file;
      SCOPED_TRACE(table.name + ", " + file);
      const std::string journal = layout_test::FileBytes(out / (name + ".txt"));
      const std::string part = journal.substr(std::min(journalSeen, journal.size()));
      journalSeen = journal.size();
      EXPECT_NE(part.find(EndMessage(refused)), std::string::npos) << part;
      const auto page = layout_test::ReadDocument(out / (name + "-page.svg"));
      ASSERT_TRUE(page);
      EXPECT_EQ(DrawnCopies(*page, table.judge), expected);
    }
  }
}

// The Page and OneByOne modes fill a symbol by the same rule: an Interleaved 2 of 5 template with
// "チェック／訂正" takes a record whose check digit fits (3234567 has 4) and refuses, naming it, one
// whose check digit was typed wrong (the encoder would have made 92345676 of 92345671); a refusal
// leaves no symbol (the one before would hold other data), as zxing-cpp reads the page.
TEST(LayoutCheckCharactersScript, PageAndOneByOneRefuseTheSameRecords) {
  testing_support::TempDir dir{testing_support::TempDir::kMemory};
  const fs::path out = dir.path() / "out";
  fs::create_directories(out);
  const std::string data =
      testing_support::WriteBytes(out, "codes.txt", "\xEF\xBB\xBF" + testing_support::Utf8Tsv({{"32345674"}, {"92345671"}}))
          .string();
  const std::string script =
      "document new width=200 height=100\nmenu \"Interleaved 2 of 5\"\ncontrol 1609 click\n"
      "control 1603 text \"12345670\"\ncontrol 1624 click\ndocument save template.svg\ndocument close\n"
      // Page: record 2 into the symbol, then record 1.
      "document open template.svg\nmenu \"レコードちらし取り込み\"\nanswer \"" + data + "\"\ncontrol 2167 click\n"
      "select 1\ncontrol 2172 text \"2\"\ncontrol 2177 choose 0\ncontrol 2182 click\nselect all\nanswer ok\n"
      "control 2185 click\njournal page2.txt\ndocument save page2.svg\ndocument close\n"
      "document open template.svg\nselect 1\ncontrol 2172 text \"1\"\ncontrol 2177 choose 0\ncontrol 2182 click\nselect all\nanswer ok\n"
      "control 2185 click\njournal page1.txt\ndocument save page1.svg\ndocument close\n"
      // OneByOne: record 1's field, then record 2's, applied to the selected symbol.
      "document open template.svg\nmenu \"任意取り込み\"\nanswer \"" + data + "\"\ncontrol 2188 click\n"
      "select all\ncontrol 2198 dblclick 0\ndocument save one1.svg\ncontrol 2196 click\nselect all\nanswer ok\n"
      "control 2198 dblclick 0\njournal one2.txt\ndocument save one2.svg\n";
  const std::string report = testing_support::RunScript(dir, script, (dir.path() / "home").string());
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  const struct {
    const char* page;
    const char* read;
  } pages[] = {{"page2.svg", nullptr}, {"page1.svg", "32345674"}, {"one1.svg", "32345674"}, {"one2.svg", nullptr}};
  for (const auto& p : pages) {
    SCOPED_TRACE(p.page);
    const auto doc = layout_test::ReadDocument(out / p.page);
    ASSERT_TRUE(doc);
    EXPECT_EQ(DrawnCopies(*doc, Judge::kReader), p.read ? std::multiset<std::string>{p.read} : std::multiset<std::string>{});
  }
  const std::string page2 = layout_test::FileBytes(out / "page2.txt"), page1 = layout_test::FileBytes(out / "page1.txt");
  EXPECT_NE(page2.find(EndMessage({2})), std::string::npos) << page2;
  EXPECT_EQ(page1.find("作成できなかった", page2.size()), std::string::npos) << page1;
  EXPECT_NE(layout_test::FileBytes(out / "one2.txt").find(EndMessage({2}), page1.size()), std::string::npos);
}

// The panels themselves with "チェック／訂正": a check character typed wrong is corrected, as the
// option says, and the fault line tells which it replaced while "作成" stays enabled, again when a
// preset holding it is applied; the right one is taken with nothing told. Both symbols read as the
// right data (by the family's judge above).
TEST(PanelCheckCorrection, ACorrectedCheckCharacterIsToldOnTheFaultLine) {
  testing_support::TempDir dir{testing_support::TempDir::kMemory};
  const fs::path out = dir.path() / "out";
  std::string script;
  for (std::size_t i = 0; i < std::size(kFamilies); ++i) {
    const LinearFamily& f = kFamilies[i];
    const std::string right = ZintWithCheck(f, f.bases[0]);
    std::string wrong = right;
    wrong.back() = OtherCharacter(wrong.back());
    // Code 11 takes its last two characters as its two check characters.
    const std::size_t checks = f.zint == BARCODE_CODE11 ? 2 : 1;
    const std::string told = "チェック文字を " + wrong.substr(wrong.size() - checks) + " から " +
                             right.substr(right.size() - checks) + " に訂正しました";
    const std::string data = std::to_string(f.dataId), make = std::to_string(f.makeId);
    // The wrong one is kept as a preset too: applied later, it tells the same.
    script += "document new width=200 height=200\nmenu \"" + std::string(f.menu) + "\"\n" + f.before + f.check +
              "control " + data + " text \"" + wrong + "\"\nexpect 24060 text \"" + told + "\"\nexpect " + make +
              " enabled\nflyout 3\ncontrol 1112 click\nanswer \"wrong\"\ncontrol 1708 click\ncontrol " + make +
              " click\nmove 0 -60\nselect none\ncontrol " + data + " text \"" + right +
              "\"\nexpect 24060 text \"\"\ncontrol " + make + " click\nselect none\nflyout 7\nexpect 24060 text \"" +
              told + "\"\nexpect " + make + " enabled\ndocument save c" + std::to_string(i) + ".svg\ndocument close\n";
  }
  const std::string report = testing_support::RunScript(dir, script);
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  for (std::size_t i = 0; i < std::size(kFamilies); ++i) {
    const LinearFamily& f = kFamilies[i];
    SCOPED_TRACE(f.name);
    const auto doc = layout_test::ReadDocument(out / ("c" + std::to_string(i) + ".svg"));
    ASSERT_TRUE(doc);
    const std::string e = Expected(f, f.bases[0]);
    EXPECT_EQ(DrawnCopies(*doc, f.judge), (std::multiset<std::string>{e, e}));
  }
}

}  // namespace
