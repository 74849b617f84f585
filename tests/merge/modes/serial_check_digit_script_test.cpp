// Serial numbers of the symbologies whose data carries a check digit, through the serial panel as a
// user sets them up: a start typed with its check digit is advanced without it, and every copy gets
// the check digit of its own sequence value. Each drawn symbol is read by an independent reader
// (zxing-cpp); no two copies carry one code, and a copy that cannot be drawn is named at the end.
#include <gtest/gtest.h>
#include <zint.h>

#include <filesystem>
#include <functional>
#include <span>
#include <set>
#include <string>
#include <vector>

#include "symbologies/linear/two_of_five/matrix2of5.h"
#include "tests/linear/two_of_five/tof_family_test_support.h"
#include "tests/merge/modes/layout_test_env.h"
#include "tests/merge/modes/serial_run_table.h"
#include "tests/support/render_decode.h"
#include "tests/support/symbol_crops.h"
#include "tests/support/zint_bars.h"

namespace {

using namespace serial_table;  // the serial tables' runs, outputs and end messages

struct Start {
  const char* name;
  const char* menu;
  int dataId, makeId;
  const char* typed;  // the start as typed in the symbology's panel
  const char* base;   // its sequence value: the digits without a check digit
  bool checkTyped;
  // The resolution its symbols are read at: 600 dpi, but 150 for ITF-14, whose narrow bar (1.016 mm
  // at the panel's 100 %) is then 6 px where 600 dpi gave 24.
  double dpi = 600;
};

TEST(SerialCheckDigitScriptTest, EveryCopyReadsAsItsSequenceValueWithItsOwnCheckDigit) {
  // No symbology follows itself: choosing a shown panel's menu item again would hide it.
  const Start starts[] = {
      {"JAN-13", "JAN13 (EAN13), アドオン", 1020, 1179, "4900000009989", "490000000998", true},
      {"UPC-A", "UPC A, アドオン", 1020, 1179, "012345678905", "01234567890", true},
      {"JAN-8", "JAN8 (EAN8), アドオン", 1020, 1179, "49012347", "4901234", true},
      {"ITF-14", "ITF, GS1 ITF-14", 1528, 1542, "14901234567891", "1490123456789", true, 150},
      {"JAN-13", "JAN13 (EAN13), アドオン", 1020, 1179, "490000000998", "490000000998", false},
      {"UPC-A", "UPC A, アドオン", 1020, 1179, "01234567890", "01234567890", false},
      {"JAN-8", "JAN8 (EAN8), アドオン", 1020, 1179, "4901234", "4901234", false},
      {"ITF-14", "ITF, GS1 ITF-14", 1528, 1542, "1490123456789", "1490123456789", false, 150},
      // A carry that outgrows the code: the copies past it are not drawn and are named.
      {"JAN-8 at its carry", "JAN8 (EAN8), アドオン", 1020, 1179, "99999988", "9999998", true},
  };
  const SerialRun runs[] = {
      {false, 1, 4, 2, 2},
      {false, 3, 12, 3, 4},
      {true, 3, 4, 2, 2},
      {true, 1, 12, 2, 2},
  };
  std::vector<TemplateOfRow> templates;
  for (const Start& st : starts)
    templates.push_back({st.menu,
                         "control " + std::to_string(st.dataId) + " text \"" + st.typed + "\"\ncontrol " +
                             std::to_string(st.makeId) + " click\n",
                         st.checkTyped});
  RunSerialTable(templates, runs, [&](const fs::path& out, std::size_t s, std::size_t r, const std::string& name,
                                      const std::string& set, const std::string& journal) {
      const Start& st = starts[s];
      const SerialRun& run = runs[r];
      // The warning at "セット" is given for a start that holds its check digit, and only then.
      SCOPED_TRACE(std::string(st.name) + " " + st.typed + (run.documents ? ", documents" : ", a page") + ", step " +
                   std::to_string(run.step) + ", " + std::to_string(run.copies) + " copies");
      // The copies the run draws: a page holds its cells, documents every copy.
      const int drawn = run.documents ? run.copies : std::min(run.copies, run.columns * run.rows);
      std::multiset<std::string> expected;
      std::vector<int> refused;
      for (int i = 0; i < drawn; ++i) {
        const std::string value = Advanced(st.base, static_cast<long long>(i) * run.step);
        if (value.size() > std::string(st.base).size()) {
          refused.push_back(i + 1);
        } else {
          expected.insert(WithGs1Check(value));
        }
      }
      std::multiset<std::string> read;
      const std::vector<fs::path> files = serial_table::RunOutputs(out, name, run.documents);
      if (run.documents) {
        EXPECT_EQ(files.size(), static_cast<std::size_t>((run.copies + 3) / 4));
      }
      for (const fs::path& file : files) {
        const auto doc = layout_test::ReadDocument(file);
        ASSERT_TRUE(doc) << file;
        for (const std::string& text : layout_test::DecodedSymbols(*doc, st.dpi)) read.insert(text);
      }
      EXPECT_EQ(read, expected);
      EXPECT_EQ(std::set<std::string>(read.begin(), read.end()).size(), read.size()) << "two copies carry one code";

      EXPECT_NE(journal.find(EndMessage(refused)), std::string::npos) << journal;
      EXPECT_EQ(set.find("チェックデジット部の加算は無効") != std::string::npos, st.checkTyped);
  });
}

using testing_support::ZintText;

// How a drawn copy is judged against its sequence value.
enum class Judge {
  kReader,    // zxing-cpp reads zint's text of the value (framing characters taken off)
  kZintBars,  // the bar classes equal zint's row of the value with zint's check option
  kNecTable,  // NEC 2 of 5 (no peer encodes it): its own digit table over the value and zint's
              // modulus 10 check digit (weights 3, 1) of Code 2 of 5
  kGs1Key,    // zxing-cpp reads the GTIN of the value with its GS1 check digit, between readPrefix
              // and readSuffix
};

struct CheckedStart {
  const char* name;
  const char* menu;
  const char* steps;  // the panel's settings before the data: check and correct chosen
  int dataId, makeId;
  const char* typed;  // the start as typed, its check characters wrong on purpose
  const char* base;   // its sequence value: the start without its check characters
  Judge judge;
  int zint = 0, zintOption2 = 0;
  const char* zintFrame = "";  // zint's start and stop characters around the value
  const char* readPrefix = "";
  const char* readSuffix = "";
  bool firstOnly = false;  // the copies past the first cannot read as their sequence value
};

// Every other symbology whose check-and-correct option keeps the check characters in the data:
// a start typed with them is advanced without them, and each copy gets its own.
TEST(SerialCheckDigitScriptTest, EveryFamilyKeepingItsCheckCharactersInTheDataFollowsTheOneRule) {
  const char* kTof = "control 1609 click\n";
  const CheckedStart starts[] = {
      {"NW-7", "コーダバー (NW-7)",
       "control 1039 choose \"A\"\ncontrol 1040 choose \"B\"\ncontrol 1314 click\ncontrol 1041 choose \"モジュラス16\"\n",
       1305, 1329, "401590", "40159", Judge::kReader, BARCODE_CODABAR, 2, "AB"},
      {"Code 39", "CODE39 標準, フルASCII", "control 1391 click\n", 1380, 1406, "QA-12990", "QA-1299", Judge::kReader,
       BARCODE_CODE39, 1},
      {"Interleaved 2 of 5", "Interleaved 2 of 5", kTof, 1603, 1624, "123990", "12399", Judge::kReader,
       BARCODE_C25INTER, 1},
      {"Code 2 of 5", "Code 2 of 5 (Industrial 2 of 5)", kTof, 1603, 1624, "80990", "8099", Judge::kZintBars,
       BARCODE_C25IND, 1},
      {"Matrix 2 of 5", "Matrix 2 of 5", kTof, 1603, 1624, "45990", "4599", Judge::kZintBars, BARCODE_C25STANDARD, 1},
      {"NEC 2 of 5", "NEC 2 of 5 (COOP 2 of 5)", kTof, 1603, 1624, "77990", "7799", Judge::kNecTable, BARCODE_C25IND,
       1},
      // Modulus 10 (zint's option 1).
      {"MSI Plessey", "MSI (Plessey)", kTof, 1603, 1624, "805990", "80599", Judge::kZintBars, BARCODE_MSI_PLESSEY, 1},
      // C and K (zint's option 0): two typed check characters.
      {"Code 11", "CODE11", "control 1684 click\n", 1678, 1699, "12-3900", "12-39", Judge::kZintBars, BARCODE_CODE11,
       0},
      // The GS1 families: the GTIN's check digit ends the data.
      {"GS1-128", "GS1-128 (EAN128), 標準料金代理収納用 GS1-128", "", 1461, 1479, "(01)04901234567894",
       "0490123456789", Judge::kGs1Key, 0, 0, "", "01"},
      {"GS1 QR Code", "QRコード, GS1QRコード", "answer yes\ncontrol 1972 click\n", 1974, 2001, "(01)04901234567894",
       "0490123456789", Judge::kGs1Key, 0, 0, "", "01"},
      {"GS1 Data Matrix", "Data Matrix (ECC 200), GS1 Data Matrix", "answer yes\ncontrol 2255 click\n", 2256, 2232,
       "(01)04901234567894", "0490123456789", Judge::kGs1Key, 0, 0, "", "01"},
      {"DataBar-14", "GS1 データバー タイプ１, CC-A/B", "", 1965, 1909, "(01)04901234567894", "0490123456789",
       Judge::kGs1Key},
      // An AI value without a digit after the GTIN: the GTIN pointed at by a step in the start's form.
      {"GS1-128 ending in an AI", "GS1-128 (EAN128), 標準料金代理収納用 GS1-128", "", 1461, 1479,
       "(01)04901234567894(10)AB", "0490123456789", Judge::kGs1Key, 0, 0, "", "01", "10AB"},
  };
  // A GTIN is never counted by a rule: each GS1 start is pointed at by a step in its form ("(01)" and
  // a 0 for each digit, the step's number in the GTIN's last digits before its check digit). Code 11's
  // start holds two runs: "セット" asks, and the user answers the second (its last, before C and K).
  const auto gs1Step = [](const std::string& typed) {
    return [typed](int step) {
      std::string form = typed;
      for (char& c : form)
        if (c >= '0' && c <= '9') c = '0';
      form[1] = typed[1], form[2] = typed[2];  // the AI as typed
      const std::string number = std::to_string(step);
      form.replace(17 - number.size(), number.size(), number);  // the GTIN's digits end at 16
      return form;
    };
  };
  const SerialRun runs[] = {{false, 1, 4, 2, 2}, {false, 3, 4, 2, 2}};
  std::vector<TemplateOfRow> templates;
  for (const CheckedStart& st : starts) {
    templates.push_back({st.menu,
                         std::string(st.steps) + "control " + std::to_string(st.dataId) + " text \"" + st.typed +
                             "\"\ncontrol " + std::to_string(st.makeId) + " click\n",
                         true});
    if (st.judge == Judge::kGs1Key) templates.back().stepOf = gs1Step(st.typed);
    if (std::string(st.name) == "Code 11") templates.back().answer = "2";
  }
  RunSerialTable(templates, runs, [&](const fs::path& out, std::size_t s, std::size_t r, const std::string& name,
                                      const std::string& set, const std::string& journal) {
      const CheckedStart& st = starts[s];
      const SerialRun& run = runs[r];
      SCOPED_TRACE(std::string(st.name) + " " + st.typed + ", step " + std::to_string(run.step));
      // What each copy must show: its sequence value with the check characters zint gives it.
      const std::string frame = st.zintFrame;
      std::multiset<std::string> expected;
      std::vector<int> refused;
      for (int i = 0; i < run.copies; ++i) {
        if (st.firstOnly && i > 0) {
          refused.push_back(i + 1);
          continue;
        }
        const std::string digits = std::string(st.base).substr(std::string(st.base).find_last_not_of("0123456789") + 1);
        const std::string value = std::string(st.base).substr(0, std::string(st.base).size() - digits.size()) +
                                  Advanced(digits, static_cast<long long>(i) * run.step);
        const std::string framed = frame.empty() ? value : frame.substr(0, 1) + value + frame.substr(1);
        switch (st.judge) {
          case Judge::kReader: {
            std::string text = ZintText(st.zint, framed, st.zintOption2);
            // zxing-cpp leaves out Codabar's start and stop and Code 39's "*".
            if (!frame.empty() || (!text.empty() && text.front() == '*')) text = text.substr(1, text.size() - 2);
            // zint shows Code 39's space check character as "_".
            if (st.zint == BARCODE_CODE39 && text.back() == '_') text.back() = ' ';
            expected.insert(text);
            break;
          }
          case Judge::kZintBars:
            expected.insert(tof_family_test::Classes(tof_family_test::ZintRow(st.zint, framed, st.zintOption2)));
            break;
          case Judge::kGs1Key:
            expected.insert(std::string(st.readPrefix) + WithGs1Check(value) + st.readSuffix);
            break;
          case Judge::kNecTable: {
            const std::string withCheck = ZintText(st.zint, value, st.zintOption2);
            const TofFamilyRun nec = LayoutNecTof(withCheck, 1, 3, 1);
            expected.insert(tof_family_test::Classes(tof_family_test::ModuleRow(nec.bars, nec.runWidth)));
            break;
          }
        }
      }
      ASSERT_EQ(expected.size() + refused.size(), static_cast<std::size_t>(run.copies));
      const auto doc = layout_test::ReadDocument(out / (name + "-page.svg"));
      ASSERT_TRUE(doc);
      std::multiset<std::string> drawn;
      if (st.judge == Judge::kReader || st.judge == Judge::kGs1Key) {
        drawn = layout_test::DecodedSymbols(*doc);
      } else {
        const double narrowPx = 0.254 / 25.4 * 600;
        for (const host::doc::Art* a : doc->AllArt()) {
          bool parent = false;
          for (const auto& t : a->tags) parent = parent || (t.key == kBarcodeTagKey && t.text == kBarcodeTagParent);
          if (parent)
            drawn.insert(testing_support::ElementClassesOfMiddleRow(testing_support::RenderForReading(*doc, a, 600, 12),
                                                                    narrowPx));
        }
      }
      EXPECT_EQ(drawn, expected);
      EXPECT_EQ(std::set<std::string>(drawn.begin(), drawn.end()).size(), drawn.size()) << "two copies carry one code";
      // Code 11's end names the run counted, its check characters after it as typed.
      const std::vector<std::string> counted =
          std::string(st.name) == "Code 11" ? std::vector<std::string>{"バーコード（CODE11）「12-［39］00」"}
                                            : std::vector<std::string>{};
      EXPECT_NE(journal.find(EndMessage(refused, counted)), std::string::npos) << journal;
      EXPECT_NE(set.find("チェックデジット部の加算は無効"), std::string::npos);
  });
}

// A start symbol whose check digit was typed wrong and corrected by its "チェック／訂正" option: the
// check-digit warning of the step set names the correction, as the panel did.
TEST(SerialCheckDigits, TheStartsCorrectedCheckDigitIsNamed) {
  testing_support::TempDir dir{testing_support::TempDir::kMemory};
  const std::string report = testing_support::RunScript(
      dir,
      "document new width=200 height=100\nmenu \"Interleaved 2 of 5\"\ncontrol 1609 click\n"
      "control 1603 text \"12345675\"\ncontrol 1624 click\nmenu \"連番／複製オブジェクト配列\"\nselect all\n"
      "control 2086 choose 0\ncontrol 2085 text \"1\"\nanswer ok\ncontrol 2089 click\njournal set.txt\n");
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  EXPECT_NE(layout_test::FileBytes(dir.path() / "out" / "set.txt")
                .find("チェックデジット部の加算は無効ですのでご注意ください。\nチェック文字を 5 から 0 に訂正しました"),
            std::string::npos);
}

}  // namespace
