// Serial numbers as the symbol reads its data, through the serial panel as a user sets them up: the
// number is formed only by the digits the symbology reads as themselves (never those of a control
// or function mnemonic or a comment), a step's leading zeros never widen it, GS1 rMQR numbers its
// copies as the other GS1 symbols, and a cancel while a long sequence is prepared makes no copy.
// Every drawn copy is read by an independent reader (zxing-cpp), or compared with zint's modules
// where no reader reads the symbology (rMQR).
#include <gtest/gtest.h>
#include <zint.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "host/doc/geometry.h"
#include "tests/merge/modes/layout_test_env.h"
#include "tests/merge/modes/serial_run_table.h"
#include "tests/support/render_decode.h"
#include "tests/support/run_script.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zint_bars.h"

namespace {

using namespace serial_table;  // the serial tables' runs, outputs and end messages

// How a drawn copy is read.
enum class Read {
  kReader,          // zxing-cpp's text
  kReaderBytes,     // zxing-cpp's bytes (it guesses a character set for bytes above 127)
  kCode39FullAscii,  // zxing-cpp's text, Code 39 read as Full ASCII
  kGs1Key,          // zxing-cpp's text: "01" and the GTIN with its check digit
  kGs1RmqrModules,  // the modules, equal to zint's GS1 rMQR of the GTIN at R13x77, level M
};

// A start typed into a symbology's panel. Its number is the digits marked "#" in typed, the text
// after lead (the mnemonics and comments that open the data); a carry's new digit goes right before
// the number's first digit. The reader gives readLead and read for them, "#" the number's digits
// and "^" a digit that an FNC4 changes into the byte 128 places further.
struct ReadingRow {
  const char* name;
  const char* menu;
  const char* steps;  // the panel's settings before the data
  int dataId, makeId;
  const char* lead;
  const char* typed;
  const char* number;
  const char* readLead;
  const char* read;
  Read judge = Read::kReader;
  // The last digits of a number whose copy cannot be drawn: advancing it made another mnemonic of
  // the typed text.
  const char* refusedLastDigits = "";
  // A number that outgrows its places cannot be drawn: its carry reached an AI.
  bool carryRefused = false;
  bool warned = false;  // "セット" warns of the check digits GS1 data hold
};

std::string Filled(const std::string& lead, const std::string& pattern, const std::string& number) {
  std::size_t places = 0;
  for (char c : pattern) places += c == '#' || c == '^' ? 1 : 0;
  // A carry's new digits stand right before the number's first digit (an FNC4 before that digit then
  // shifts the first new one).
  std::string text = lead;
  std::size_t next = number.size() - places;
  bool first = true;
  for (char c : pattern) {
    if ((c == '#' || c == '^') && first) {
      text += number.substr(0, next);
      if (c == '^' && next > 0) {
        text[text.size() - next] = static_cast<char>(0x80 + text[text.size() - next]);
        c = '#';
      }
      first = false;
    }
    if (c == '#') {
      text += number[next++];
    } else if (c == '^') {
      text += static_cast<char>(0x80 + number[next++]);
    } else {
      text += c;
    }
  }
  return text;
}

// The modules of the GS1 rMQR symbols drawn in doc, and those zint gives the GTIN of each number.
std::vector<std::string> RmqrModules(const host::doc::Document& doc, const host::doc::Art& symbol) {
  const std::optional<AIRealRect> b = host::doc::Bounds(symbol);
  if (!b) return {};
  // 1 pt modules, the quiet zone of 2 modules; R13x77.
  const auto grid = testing_support::ReadModuleGrid(doc, &symbol, {b->left + 2, b->top - 2}, 1.0, 13, 77);
  return grid;
}

std::vector<std::string> ZintRmqr(const std::string& gtin) {
  testing_support::ZintOptions o;
  o.option1 = 2;   // M
  o.option2 = 20;  // R13x77
  o.inputMode = GS1_MODE;
  const testing_support::ReferenceSymbol z = testing_support::ZintSymbol(BARCODE_RMQR, "[01]" + gtin, o);
  EXPECT_EQ(z.error, "") << gtin;
  return z.rows;
}

// What each drawn copy of a document reads as: its text, or its modules joined for rMQR.
std::multiset<std::string> ReadCopies(const host::doc::Document& doc, Read judge) {
  std::multiset<std::string> read;
  for (const host::doc::Art* a : doc.AllArt()) {
    bool parent = false;
    for (const auto& t : a->tags) parent = parent || (t.key == kBarcodeTagKey && t.text == kBarcodeTagParent);
    if (!parent) continue;
    if (judge == Read::kGs1RmqrModules) {
      std::string modules;
      for (const std::string& row : RmqrModules(doc, *a)) modules += row + "\n";
      read.insert(modules);
      continue;
    }
    const auto image = testing_support::RenderForReading(doc, a, 600);
    const auto decoded = judge == Read::kCode39FullAscii ? testing_support::DecodeAs(image, "Code39", false, true)
                                                          : testing_support::Decode(image);
    if (decoded.size() != 1) {
      read.insert("<" + std::to_string(decoded.size()) + " read>");
    } else {
      read.insert(judge == Read::kReaderBytes ? decoded[0].bytes : decoded[0].text);
    }
  }
  return read;
}

TEST(SerialReadingScriptTest, TheNumberIsTheDigitsTheSymbolReadsAsThemselves) {
  const char* kGs1Qr = "answer yes\ncontrol 1972 click\n";
  const char* kGs1Rmqr = "answer yes\ncontrol 1972 click\ncontrol 2292 check off\ncontrol 1968 choose \"M (15%)\"\n"
                         "control 1969 choose \"R13x77\"\n";
  const char* kGs1DataMatrix = "answer yes\ncontrol 2255 click\n";
  // No symbology follows itself: choosing a shown panel's menu item again would hide it.
  const ReadingRow rows[] = {
      // FNC 3 stays FNC 3 (it became FNC 4, which shifts the "A"); FNC 1 stays first
      {"Code 128", "CODE128", "", 1461, 1479, "<FNC 3>", "AB####", "9999", "", "AB####"},
      {"Code 93", "CODE93", "", 1750, 1765, "", "A<DC4>##", "99", "", "A\x14##"},
      {"Code 128", "CODE128", "", 1461, 1479, "<FNC 1>", "A#", "9", "", "A#"},
      {"Data Matrix", "Data Matrix (ECC 200), GS1 Data Matrix", "", 2256, 2232, "", "A<DC4>##", "99", "", "A\x14##"},
      {"Code 128", "CODE128", "", 1461, 1479, "", "Lot<FNC 4>#", "9", "", "Lot^", Read::kReaderBytes},
      {"PDF417", "PDF417, コンパクトPDF417", "", 23949, 23924, "", "A<DC4>##", "99", "", "A\x14##"},
      // the comment's digit was counted: after 100 copies one code came twice
      {"Code 128", "CODE128", "", 1461, 1479, "<;v2>", "X##", "98", "", "X##"},
      {"Code 39 Full ASCII", "CODE39 標準, フルASCII", "control 1378 check on\n", 1380, 1406, "", "A<DC4>##", "99", "",
       "A\x14##", Read::kCode39FullAscii},
      {"Code 93", "CODE93", "", 1750, 1765, "<;v2>", "X##", "98", "", "X##"},
      {"QR Code", "QRコード, GS1QRコード", "", 1974, 2001, "", "A<DC4>##", "99", "", "A\x14##"},
      {"Micro QR", "マイクロQRコード", "", 2011, 2026, "", "A<IS2>##", "99", "", "A\x1E##"},
      {"Data Matrix", "Data Matrix (ECC 200), GS1 Data Matrix", "", 2256, 2232, "<;v2>", "X##", "98", "", "X##"},
      {"Code 128", "CODE128", "", 1461, 1479, "", "A<DC4>##", "99", "", "A\x14##"},
      // "<DC0>" is no mnemonic, but "<DC1>" ... "<DC4>" are: those copies would hold a control
      // character, and are named instead; "<DC10>" and on are no mnemonics either
      {"Code 93", "CODE93", "", 1750, 1765, "", "<DC#>", "0", "", "<DC#>", Read::kReader, "1234"},
      // GS1 text with a typed "<FNC 1>": the number widens inside its AI's value ((21)9, (21)10),
      // never reaching the AI
      {"GS1-128", "GS1-128 (EAN128), 標準料金代理収納用 GS1-128", "", 1461, 1479, "", "(10)AB<FNC 1>(21)#", "8", "",
       "10AB\x1D" "21#", Read::kReaderBytes, "", false, true},
      // the GS1 families holding a GTIN alone: the key pointed at by a step in the start's form (a
      // step typed as a number counts no GTIN), advanced, its check digit computed
      {"GS1 rMQR", "rMQRコード, GS1 rMQRコード", kGs1Rmqr, 1974, 2001, "", "(01)04901234567894", "0490123456789", "",
       "", Read::kGs1RmqrModules},
      {"GS1 QR Code", "QRコード, GS1QRコード", kGs1Qr, 1974, 2001, "", "(01)04901234567894", "0490123456789", "", "",
       Read::kGs1Key},
      {"GS1 Data Matrix", "Data Matrix (ECC 200), GS1 Data Matrix", kGs1DataMatrix, 2256, 2232, "",
       "(01)04901234567894", "0490123456789", "", "", Read::kGs1Key},
      // "<DC9>" plus 1 is "<DC10>", no mnemonic: the carry's digit goes before the 9
      {"Code 93", "CODE93", "", 1750, 1765, "", "<DC#>", "9", "", "<DC#>"},
  };
  const SerialRun runs[] = {
      {false, 1, 4, 2, 2},
      {true, 7, 12, 2, 2},
  };
  const auto gs1 = [](const ReadingRow& r) { return r.judge == Read::kGs1Key || r.judge == Read::kGs1RmqrModules; };
  const auto warned = [&](const ReadingRow& r) { return gs1(r) || r.warned; };
  std::vector<TemplateOfRow> templates;
  for (const ReadingRow& r : rows) {
    const std::string typed = gs1(r) ? std::string(r.typed) : Filled(r.lead, r.typed, r.number);
    templates.push_back(TypedTemplate(r.menu, r.steps, r.dataId, typed, r.makeId, warned(r)));
    if (gs1(r))
      templates.back().stepOf = [](int step) {
        const std::string n = std::to_string(step);
        return "(01)" + std::string(13 - n.size(), '0') + n + "0";
      };
  }
  RunSerialTable(templates, runs, [&](const fs::path& out, std::size_t t, std::size_t k, const std::string& name,
                                      const std::string& set, const std::string& journal) {
    const ReadingRow& r = rows[t];
    const SerialRun& run = runs[k];
    SCOPED_TRACE(std::string(r.name) + " " + r.lead + r.typed + (run.documents ? ", documents" : ", a page") +
                 ", step " + std::to_string(run.step));
    // What each copy must read as: its sequence value, the mnemonics and comments as typed.
    std::multiset<std::string> expected;
    std::vector<int> refused;
    for (int i = 0; i < run.copies; ++i) {
      const std::string number = Advanced(r.number, static_cast<long long>(i) * run.step);
      if ((number.size() == 1 && std::string(r.refusedLastDigits).find(number.back()) != std::string::npos) ||
          (r.carryRefused && number.size() > std::string(r.number).size())) {
        refused.push_back(i + 1);
      } else if (r.judge == Read::kGs1Key) {
        expected.insert("01" + WithGs1Check(number));
      } else if (r.judge == Read::kGs1RmqrModules) {
        std::string modules;
        for (const std::string& row : ZintRmqr(WithGs1Check(number))) modules += row + "\n";
        expected.insert(modules);
      } else {
        expected.insert(Filled(r.readLead, r.read, number));
      }
    }
    std::multiset<std::string> read;
    for (const fs::path& file : serial_table::RunOutputs(out, name, run.documents)) {
      const auto doc = layout_test::ReadDocument(file);
      ASSERT_TRUE(doc) << file;
      for (const std::string& text : ReadCopies(*doc, r.judge)) read.insert(text);
    }
    EXPECT_EQ(read, expected);
    EXPECT_EQ(std::set<std::string>(read.begin(), read.end()).size(), read.size()) << "two copies carry one code";
    EXPECT_NE(journal.find(EndMessage(refused)), std::string::npos) << journal;
    EXPECT_EQ(set.find("チェックデジット部の加算は無効") != std::string::npos, warned(r));
  });
}

// A step's value is its number: its leading zeros never widen the start's. The step made by the
// template button ("00000000" for a JAN-8 start typed with its check digit) and one spin up, and the
// steps typed "00000001" and "0000000010", advance the copies by 1 or 10 at the start's width.
TEST(SerialReadingScriptTest, AStepsLeadingZerosNeverWidenTheNumber) {
  struct StepStart {
    const char* name;
    const char* menu;
    const char* steps;
    int dataId, makeId;
    const char* typed;
    const char* number;  // the sequence's number: the digits without a check digit
    bool checkDigit;     // a JAN-8 start: each copy reads with its own check digit
  };
  const StepStart starts[] = {
      {"JAN-8", "JAN8 (EAN8), アドオン", "", 1020, 1179, "49012347", "4901234", true},
      {"NW-7", "コーダバー (NW-7)", "control 1039 choose \"A\"\ncontrol 1040 choose \"B\"\n", 1305, 1329, "1234567",
       "1234567", false},
  };
  const SerialRun runs[] = {
      {false, 1, 4, 2, 2, "control 2083 click\ncontrol 2098 spin 1\n"},
      {true, 1, 4, 2, 2, "control 2085 text \"00000001\"\n"},
      {false, 10, 4, 2, 2, "control 2085 text \"0000000010\"\n"},
  };
  std::vector<TemplateOfRow> templates;
  for (const StepStart& st : starts)
    templates.push_back(TypedTemplate(st.menu, st.steps, st.dataId, st.typed, st.makeId, st.checkDigit));
  RunSerialTable(templates, runs, [&](const fs::path& out, std::size_t t, std::size_t k, const std::string& name,
                                      const std::string&, const std::string& journal) {
    const StepStart& st = starts[t];
    const SerialRun& run = runs[k];
    SCOPED_TRACE(std::string(st.name) + " " + st.typed + ", step " + std::to_string(run.step));
    std::multiset<std::string> expected;
    for (int i = 0; i < run.copies; ++i) {
      const std::string number = Advanced(st.number, static_cast<long long>(i) * run.step);
      ASSERT_EQ(number.size(), std::string(st.number).size());
      expected.insert(st.checkDigit ? WithGs1Check(number) : number);
    }
    std::multiset<std::string> read;
    for (const fs::path& file : serial_table::RunOutputs(out, name, run.documents)) {
      const auto doc = layout_test::ReadDocument(file);
      ASSERT_TRUE(doc) << file;
      for (const std::string& text : layout_test::DecodedSymbols(*doc)) read.insert(text);
    }
    EXPECT_EQ(read, expected);
    EXPECT_NE(journal.find(EndMessage({})), std::string::npos) << journal;
  });
}

// A digit the symbol shows but does not encode (an excluded character, "5" here) is no place a copy
// may change: A55 would carry "A", and A56 and A65 would both carry "A6". Every symbology with
// excluded characters draws the copies "A50" ... "A61" that keep the start's "5" where it stood and
// names the others (A55, A60, A61), so that no two copies carry one code; each drawn copy is read by
// zxing-cpp as its value without the "5". GS1 text counts only the digits its value encodes: the
// excluded "5" is no digit of its number, so the copies after A59 are A510 and A511 (read "A10",
// "A11"), and only A55 is named.
TEST(SerialReadingScriptTest, ACopyNeverChangesADigitItsSymbolDoesNotEncode) {
  struct ExcludedStart {
    const char* name;
    const char* menu;
    const char* steps;  // the excluded characters typed, with the panel's mode before them
    int dataId, makeId;
    const char* typed;
    const char* readLead;  // what the reader gives before "A": the GS1 element string's AI
    bool warned;           // "セット" warns of the check digits GS1 data may hold
  };
  const ExcludedStart starts[] = {
      {"Code 128", "CODE128", "control 1465 text \"5\"\n", 1461, 1479, "A50", "", false},
      {"Code 93", "CODE93", "control 1754 text \"5\"\n", 1750, 1765, "A50", "", false},
      {"Data Matrix", "Data Matrix (ECC 200), GS1 Data Matrix", "control 2216 text \"5\"\n", 2256, 2232, "A50", "",
       false},
      {"PDF417", "PDF417, コンパクトPDF417", "control 23951 text \"5\"\n", 23949, 23924, "A50", "", false},
      {"GS1-128", "GS1-128 (EAN128), 標準料金代理収納用 GS1-128", "control 1465 text \"5\"\n", 1461, 1479, "(21)A50",
       "21", true},
      {"GS1 QR Code", "QRコード, GS1QRコード", "answer yes\ncontrol 1972 click\ncontrol 1977 text \"5\"\n", 1974, 2001,
       "(21)A50", "21", true},
      {"DataBar Expanded", "GS1 データバー タイプ３, CC-A/B",
       "control 1887 choose \"拡張型\"\ncontrol 1896 text \"5\"\n", 1965, 1909, "(21)A50", "(21)", true},
      {"Code 39", "CODE39 標準, フルASCII", "control 1384 text \"5\"\n", 1380, 1406, "A50", "", false},
  };
  const SerialRun runs[] = {{false, 1, 12, 4, 3}};
  std::vector<TemplateOfRow> templates;
  for (const ExcludedStart& st : starts)
    templates.push_back(TypedTemplate(st.menu, st.steps, st.dataId, st.typed, st.makeId, st.warned));
  RunSerialTable(templates, runs, [&](const fs::path& out, std::size_t t, std::size_t, const std::string& name,
                                      const std::string&, const std::string& journal) {
    const ExcludedStart& st = starts[t];
    SCOPED_TRACE(st.name);
    std::multiset<std::string> expected;
    for (const char* digit : {"0", "1", "2", "3", "4", "6", "7", "8", "9"})
      expected.insert(std::string(st.readLead) + "A" + digit);
    const bool gs1 = *st.readLead != '\0';
    if (gs1)
      for (const char* digits : {"10", "11"}) expected.insert(std::string(st.readLead) + "A" + digits);
    const auto doc = layout_test::ReadDocument(RunOutputs(out, name, false).front());
    ASSERT_TRUE(doc);
    EXPECT_EQ(ReadCopies(*doc, Read::kReader), expected);
    EXPECT_NE(journal.find(EndMessage(gs1 ? std::vector<int>{6} : std::vector<int>{6, 11, 12})), std::string::npos)
        << journal;
  });
}

}  // namespace
