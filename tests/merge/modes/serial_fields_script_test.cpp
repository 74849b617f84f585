// Serial numbers that keep their fields, through the serial panel as a user sets them up: a
// composite symbol's linear and 2-D data are each numbered by the one GS1 rule (the 2-D data's last
// AI value with a digit, else the linear GTIN), so that every copy keeps the start's AIs; a carry
// widens the number where it stands and never reaches another field, and what cannot be drawn is
// named. The composites are compared with zint's module rows, the other copies read by zxing-cpp.
#include <gtest/gtest.h>
#include <zint.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "host/doc/geometry.h"
#include "tests/databar/databar_rows.h"
#include "tests/merge/modes/layout_test_env.h"
#include "tests/merge/modes/serial_run_table.h"
#include "tests/support/data_files.h"
#include "tests/support/render_decode.h"
#include "tests/support/zint_bars.h"

namespace {

using namespace serial_table;

bool IsSymbolGroup(const host::doc::Art& a) {
  for (const auto& t : a.tags)
    if (t.key == kBarcodeTagKey && t.text == kBarcodeTagParent) return true;
  return false;
}

// The bands without the columns that are light in every row on the left and on the right (where a
// text line wider than the symbol widened the group).
std::vector<std::string> Trimmed(std::vector<std::string> bands) {
  std::size_t left = std::string::npos, right = 0;
  for (const std::string& row : bands) {
    const std::size_t first = row.find('1');
    if (first == std::string::npos) continue;
    left = std::min(left, first);
    right = std::max(right, row.find_last_of('1') + 1);
  }
  if (left == std::string::npos) return bands;
  for (std::string& row : bands) row = row.substr(left, right - left);
  return bands;
}

// The module rows of every composite symbol drawn in doc, as bands (the factory module of 0.254 mm):
// the first bands bands, those of the 2-D part and the linear symbol (the text lines below them
// left out).
std::multiset<std::vector<std::string>> DrawnBands(const host::doc::Document& doc, std::size_t bands) {
  constexpr double kModulePt = 0.254 * 72 / 25.4;
  std::multiset<std::vector<std::string>> drawn;
  for (const host::doc::Art* a : doc.AllArt()) {
    if (!IsSymbolGroup(*a)) continue;
    const std::optional<AIRealRect> b = host::doc::Bounds(*a);
    if (!b) continue;
    const int rows = static_cast<int>(std::lround((b->top - b->bottom) / kModulePt));
    const int columns = static_cast<int>(std::lround((b->right - b->left) / kModulePt)) + 1;
    std::vector<std::string> read =
        databar_testing::Bands(testing_support::ReadModuleGrid(doc, a, {b->left, b->top}, kModulePt, rows, columns));
    if (read.size() > bands) read.resize(bands);
    drawn.insert(Trimmed(read));
  }
  return drawn;
}

std::vector<std::string> ZintCompositeBands(int symbology, const std::string& composite, const std::string& primary,
                                            int mode) {
  testing_support::ZintOptions o;
  o.primary = primary;
  o.option1 = mode;
  const testing_support::ReferenceSymbol z = testing_support::ZintSymbol(symbology, composite, o);
  EXPECT_EQ(z.error, "") << composite << " " << primary;
  return Trimmed(databar_testing::Bands(z.rows));
}

// A composite family: its panel version, the linear data typed, the GTIN's 13 digits it holds, and
// zint's symbology with the primary it takes for a GTIN of 13 digits.
struct CompositeFamily {
  const char* name;
  const char* version;
  const char* linear;
  const char* gtin;
  int zint;
  int mode;  // zint's CC-A (1) or CC-B (2)
  bool expanded;
};

// A 2-D part typed (bracketed AIs) and as zint takes it with "#" for the number; number empty: the
// 2-D part holds no digit in its values, and the linear GTIN is numbered.
struct CompositePart {
  const char* typed;
  const char* zintPattern;
  const char* number;
  bool key = false;  // the number is a key's digits: each copy's key takes its own check digit
};

TEST(SerialFieldsScriptTest, ACompositesPartsAreNumberedEachByItselfAndKeepTheirAis) {
  const CompositeFamily families[] = {
      {"DataBar-14 CC-A", "標準型 CC-A", "(01)0490123456789", "0490123456789", BARCODE_DBAR_OMN_CC, 1, false},
      {"Limited CC-A", "限定型 CC-A", "(01)1490123456789", "1490123456789", BARCODE_DBAR_LTD_CC, 1, false},
      {"DataBar-14 CC-B", "標準型 CC-B", "(01)0490123456789", "0490123456789", BARCODE_DBAR_OMN_CC, 2, false},
      {"Expanded CC-A", "拡張型 CC-A", "(01)0490123456789", "0490123456789", BARCODE_DBAR_EXP_CC, 1, true},
  };
  const CompositePart parts[] = {
      {"(21)9", "[21]#", "9"},
      {"(90)AB", "[90]AB", ""},
      {"(10)LOT(21)9", "[10]LOT[21]#", "9"},
      {"(91)XYZ", "[91]XYZ", ""},
      // an expiry date is no serial: the linear GTIN is numbered where a step in the start's form
      // points at it (a step typed as a number is refused: SerialCountedRunScriptTest)
      {"(17)270101(10)ABC", "[17]270101[10]ABC", ""},
      // a 2-D part ending in a key (an SSCC typed with its check digit)
      {"(10)A(00)349012345678900005", "[10]A[00]#", "34901234567890000", true},
  };
  const SerialRun runs[] = {{false, 1, 3, 3, 1}, {false, 7, 6, 3, 2}};
  std::vector<TemplateOfRow> templates;
  struct Cell {
    const CompositeFamily* family;
    const CompositePart* part;
  };
  std::vector<Cell> cells;
  // The families in turn, so that no panel follows itself.
  for (const CompositePart& part : parts)
    for (const CompositeFamily& family : families) {
      // zint 2.11 encodes a CC-B 2-D part that opens with (10) in other codewords than ours: both
      // read as typed (ours by the component decoder, gs1_panels_script_test.cpp), so those pairs are
      // left to the composite encoder's own tests.
      if (family.mode == 2 && std::string(part.typed).starts_with("(10)")) continue;
      cells.push_back({&family, &part});
      templates.push_back({"GS1 データバー タイプ" + std::string(family.zint == BARCODE_DBAR_OMN_CC   ? "１"
                                                                 : family.zint == BARCODE_DBAR_LTD_CC ? "２"
                                                                                                      : "３") +
                               ", CC-A/B",
                           "control 1887 choose \"" + std::string(family.version) + "\"\ncontrol 1965 text \"" +
                               family.linear + "\"\ncontrol 1021 text \"" + part.typed +
                               "\"\ncontrol 1891 click\ncontrol 1909 click\n",
                           true});
      // Without a serial number in the 2-D part the GTIN is pointed at: "(01)", its digits 0 but the
      // step's number in its last ones, its check digit's place 0, "&", the 2-D part's digits 0.
      if (!*part.number)
        templates.back().stepOf = [typed = std::string(part.typed)](int step) {
          const std::string n = std::to_string(step);
          std::string second = typed;
          for (char& ch : second)
            if (ch >= '0' && ch <= '9') ch = '0';
          return "(01)" + std::string(13 - n.size(), '0') + n + "0&" + second;
        };
    }
  RunSerialTable(templates, runs, [&](const fs::path& out, std::size_t t, std::size_t k, const std::string& name,
                                      const std::string& set, const std::string& journal) {
    const Cell& c = cells[t];
    const SerialRun& run = runs[k];
    SCOPED_TRACE(std::string(c.family->name) + " " + c.part->typed + ", step " + std::to_string(run.step));
    std::multiset<std::vector<std::string>> expected;
    for (int i = 0; i < run.copies; ++i) {
      const long long add = static_cast<long long>(i) * run.step;
      std::string composite = c.part->zintPattern;
      std::string gtin = c.family->gtin;
      if (*c.part->number) {
        const std::string number = Advanced(c.part->number, add);
        composite.replace(composite.find('#'), 1, c.part->key ? WithGs1Check(number) : number);
      } else {
        gtin = Advanced(gtin, add);
      }
      const std::string primary = c.family->expanded ? "[01]" + WithGs1Check(gtin) : gtin;
      expected.insert(ZintCompositeBands(c.family->zint, composite, primary, c.family->mode));
    }
    const auto doc = layout_test::ReadDocument(RunOutputs(out, name, false).front());
    ASSERT_TRUE(doc);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(DrawnBands(*doc, expected.begin()->size()), expected);
    // A serial number beside the GTIN: the run's end names it as counted.
    std::vector<std::string> counted;
    if (*c.part->number) {
      std::string part = c.part->typed;
      const std::string number = c.part->number;
      part.replace(part.find(number), number.size(), "［" + number + "］");
      counted.push_back("バーコード（" + templates[t].menu + "）「(01)" + WithGs1Check(c.family->gtin) + "&" + part + "」");
    }
    EXPECT_NE(journal.find(EndMessage({}, counted)), std::string::npos) << journal;
    EXPECT_NE(set.find("チェックデジット部の加算は無効"), std::string::npos) << set;
  });
}

// A start typed into a panel whose number grows by a digit: the copies read as the start with the
// number widened where it stands ("#" the number's places in read), the other fields kept; a copy
// whose number no longer fits its field is named.
struct CarryStart {
  const char* name;
  const char* menu;
  const char* steps;  // the panel's settings before the data
  int dataId, makeId;
  const char* typed;
  const char* read;    // what the reader gives, "#" for the number's digits (an EAN/UPC with its add-on)
  const char* number;  // the start's number
  std::size_t widest;  // the most digits the number's field holds
  bool warned = false;
  bool bookRows = false;  // a book code: its two rows read, the lower one's check digit computed
};

// The EAN-13 of 12 digits with its check digit.
std::string WithEanCheck(const std::string& digits) {
  int sum = 0;
  for (std::size_t i = 0; i < digits.size(); ++i) sum += (digits[i] - '0') * (i % 2 ? 3 : 1);
  return digits + static_cast<char>('0' + (10 - sum % 10) % 10);
}

std::string WithNumber(const std::string& pattern, const std::string& number) {
  std::string text;
  bool placed = false;
  for (char c : pattern) {
    if (c != '#') {
      text += c;
    } else if (!placed) {
      text += number;
      placed = true;
    }
  }
  return text;
}

TEST(SerialFieldsScriptTest, ACarryWidensTheNumberWhereItStands) {
  const CarryStart starts[] = {
      {"GS1-128", "GS1-128 (EAN128), 標準料金代理収納用 GS1-128", "", 1461, 1479, "(21)9", "21#", "9", 20, true},
      {"Code 128", "CODE128", "", 1461, 1479, "A99", "A#", "99", 80},
      {"NW-7 framed in the data", "コーダバー (NW-7)", "control 1039 choose 0\ncontrol 1040 choose 0\n", 1305, 1329,
       "A98A", "#", "98", 80},
      {"Code 39 framed in the data", "CODE39 標準, フルASCII", "control 1386 check on\n", 1380, 1406, "*AB99*", "AB#",
       "99", 80},
      // the add-on is the number; it outgrows its two digits and is named, never carried into the code
      {"JAN-13 with add-on", "JAN13 (EAN13), アドオン", "control 1025 text \"98\"\n", 1020, 1179, "490123456789",
       "4901234567894 #", "98", 2},
      // the price is the number: it widens where it stands, the classification code kept
      {"book price", "書籍JANコード, 日本図書コード", "", 1132, 1041, "C0036 ¥998E", "9784777771233 1920036#", "998", 5,
       false, true},
      // the add-on's price is the number: its first digit kept, a price past four digits named
      {"magazine price", "定期刊行物JANコード, 雑誌コード", "control 1213 text \"09998\"\n", 1211, 1242,
       "491212345016", "4912123450166 0#", "9998", 4},
  };
  const SerialRun runs[] = {{false, 1, 3, 3, 1}};
  std::vector<TemplateOfRow> templates;
  for (const CarryStart& st : starts)
    templates.push_back(TypedTemplate(st.menu, st.steps, st.dataId, st.typed, st.makeId, st.warned));
  RunSerialTable(templates, runs, [&](const fs::path& out, std::size_t t, std::size_t, const std::string& name,
                                      const std::string&, const std::string& journal) {
    const CarryStart& st = starts[t];
    SCOPED_TRACE(st.name);
    std::multiset<std::string> expected;
    std::vector<int> refused;
    for (int i = 0; i < 3; ++i) {
      const std::string number = Advanced(st.number, i);
      if (number.size() > st.widest) {
        refused.push_back(i + 1);
      } else if (st.bookRows) {
        // the lower row: 192, the classification code, the price in five digits, its check digit
        const std::string price = std::string(5 - number.size(), '0') + number;
        const std::string rows = WithNumber(st.read, price);
        expected.insert(rows.substr(0, rows.size() - 12) + WithEanCheck(rows.substr(rows.size() - 12)));
      } else {
        expected.insert(WithNumber(st.read, number));
      }
    }
    const auto doc = layout_test::ReadDocument(RunOutputs(out, name, false).front());
    ASSERT_TRUE(doc);
    std::multiset<std::string> drawn;
    for (const host::doc::Art* a : doc->AllArt()) {
      if (!IsSymbolGroup(*a)) continue;
      const auto image = testing_support::RenderForReading(*doc, a, 600, 12);
      if (st.bookRows) {
        const std::vector<std::string> rows = testing_support::DecodeEan13Rows(image);
        drawn.insert(rows.size() == 2 ? rows[0] + " " + rows[1] : "unread");
        continue;
      }
      const bool addOn = std::string(st.read).find(' ') != std::string::npos;
      const auto read = addOn ? testing_support::DecodeAs(image, "EAN-13", true) : testing_support::Decode(image);
      drawn.insert(read.size() == 1 ? read[0].text : "unread");
    }
    EXPECT_EQ(drawn, expected);
    EXPECT_NE(journal.find(EndMessage(refused)), std::string::npos) << journal;
  });
}

// "セット" with a step that numbers nothing (the panel's zero template, "0", "00") sets nothing and
// says why.
TEST(SerialFieldsScriptTest, SetRefusesAStepOfZero) {
  struct Refused {
    const char* name;
    const char* menu;
    int dataId, makeId;
    const char* typed;
    const char* step;  // the script's way to the step
    const char* told;
  };
  const Refused rows[] = {
      {"JAN-13, the zero template", "JAN13 (EAN13), アドオン", 1020, 1179, "490123456789", "control 2083 click\n",
       "ステップデータが 0 です"},
      {"Code 128, 0", "CODE128", 1461, 1479, "LOT-0999", "control 2085 text \"0\"\n", "ステップデータが 0 です"},
      {"JAN-13, 00", "JAN13 (EAN13), アドオン", 1020, 1179, "490123456789", "control 2085 text \"00\"\n",
       "ステップデータが 0 です"},
      {"Code 128, the zero template", "CODE128", 1461, 1479, "LOT-0999", "control 2083 click\n",
       "ステップデータが 0 です"},
  };
  testing_support::TempDir dir{testing_support::TempDir::kMemory};
  std::string script;
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const Refused& r = rows[i];
    script += TemplateScript(i, r.menu,
                             "control " + std::to_string(r.dataId) + " text \"" + r.typed + "\"\ncontrol " +
                                 std::to_string(r.makeId) + " click\n");
    script += "document open t" + std::to_string(i) + ".svg\nselect all\ncontrol 2086 choose 0\n" + r.step +
              "answer ok\ncontrol 2089 click\njournal r" + std::to_string(i) + ".txt\nexpect 2087 text \"...\"\n"
              "document close\n";
  }
  const fs::path out = RunSerialScript(dir, script);
  ASSERT_FALSE(out.empty());
  JournalParts journals(out);
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(rows[i].name);
    const std::string journal = journals.Next("r" + std::to_string(i) + ".txt");
    EXPECT_NE(journal.find(rows[i].told), std::string::npos) << journal;
  }
}

}  // namespace

namespace {

// A document whose serial object was set before "セット" refused such steps (its step tag "0", or
// one that is no number) is refused when it runs, before any copy and with the reason "セット" gives;
// the same document with a step of 1 runs. The step tag is the one thing rewritten in the saved file.
TEST(SerialFieldsScriptTest, ARunOfAnOlderDocumentWithAStepOfZeroIsRefusedBeforeAnyCopy) {
  testing_support::TempDir dir{testing_support::TempDir::kMemory};
  const fs::path out = RunSerialScript(
      dir, TemplateScript(0, "CODE128", "control 1461 text \"LOT-0999\"\ncontrol 1479 click\n") +
               "document open t0.svg\nselect all\ncontrol 2086 choose 0\ncontrol 2085 text \"1\"\ncontrol 2089 click\n"
               "document save t0.svg\ndocument close\n");
  ASSERT_FALSE(out.empty());
  const std::string saved = layout_test::FileBytes(out / "t0.svg");
  const std::string stepOne = "[\"VKT_pvdla_Assign_Delta\",\"string\",\"1\"]";
  ASSERT_NE(saved.find(stepOne), std::string::npos);
  std::string script;
  for (const char* step : {"0", "x", "1"}) {
    std::string older = saved;
    older.replace(older.find(stepOne), stepOne.size(), "[\"VKT_pvdla_Assign_Delta\",\"string\",\"" + std::string(step) + "\"]");
    const std::string name = std::string("step-") + (*step == 'x' ? "none" : step);
    testing_support::WriteBytes(out, name + ".svg", older);
    script += "document open " + name + ".svg\n" + (script.empty() ? "menu \"連番／複製オブジェクト配列\"\n" : "") +
              "select all\ncontrol 2093 text \"3\"\nanswer ok\n" +
              (*step == '1' ? "" : "answer ok\n") + "control 2095 click\njournal " + name + ".txt\ndocument save " +
              name + "-page.svg\ndocument close\n";
  }
  const std::string report = testing_support::RunScript(dir, script, (dir.path() / "home").string());
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  JournalParts journals(out);
  for (const char* name : {"step-0", "step-none"}) {
    SCOPED_TRACE(name);
    const std::string journal = journals.Next(std::string(name) + ".txt");
    // "x" is no number and not the start's form: refused saying what it read
    const char* why = std::string(name) == "step-0" ? "何も作成していません。\nステップデータが 0 です"
                                                    : "何も作成していません。\nステップデータ「x」は、数（1、-1 など）としても";
    EXPECT_NE(journal.find(why), std::string::npos) << journal;
    EXPECT_EQ(journal.find("処理を完了しました。"), std::string::npos) << journal;
    const auto page = layout_test::ReadDocument(out / (std::string(name) + "-page.svg"));
    ASSERT_TRUE(page);
    std::size_t groups = 0;
    for (const host::doc::Art* a : page->AllArt()) groups += IsSymbolGroup(*a) ? 1 : 0;
    EXPECT_EQ(groups, 1u) << "the template alone";
  }
  const std::string journal = journals.Next("step-1.txt");
  EXPECT_NE(journal.find(EndMessage({})), std::string::npos) << journal;
}

}  // namespace
