// The number a serial copy counts, through the serial panel as a user sets it up: a start with one
// run of digits counts it; a start with several and a step typed as a number asks which run
// ("セット" shows the start with each run marked) and counts the run the answer points at, or
// refuses saying how to point with a step in the start's form; a step in the start's form counts the
// run it points at. GS1 data count their serial number ((21), else an SSCC, a GIAI, a serial
// component), never a lot, a count, a weight or a GTIN by a rule; an SSCC's copies take their own
// check digits. A step is read as a number (every minus an input method types) or in the start's
// form; the choice is kept with the object (a reopened document, another running copy of the
// program, an edited start) and the run's end names what was counted. Every copy drawn is read back
// by zxing-cpp.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "host/doc/model.h"
#include "host/host_app.h"
#include "merge/modes/serial_run.h"
#include "plugin/suites.h"
#include "platform/suites/artboard.h"
#include "tests/merge/modes/layout_test_env.h"
#include "tests/merge/modes/serial_run_table.h"
#include "tests/support/merge_templates.h"
#include "tests/support/render_decode.h"
#include "tests/support/run_script.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace serial_table;  // the serial tables' runs, outputs and end messages

constexpr const char* kGs1_128 = "GS1-128 (EAN128), 標準料金代理収納用 GS1-128";
constexpr const char* kQr = "QRコード, GS1QRコード";
constexpr const char* kDm = "Data Matrix (ECC 200), GS1 Data Matrix";

// A start typed into a symbol's panel (menu empty: a text frame's story) with its counted run as "#"
// in pattern, the answer typed when "セット" asks which run to count (empty: it does not ask), and
// the step in the start's form that points at the same run.
struct CountRow {
  const char* menu;
  const char* steps;  // the panel's settings before the data
  int dataId, makeId;
  const char* typed;
  const char* pattern;
  const char* answer;
  const char* shaped;
  bool gs1 = false;  // GS1 data: "セット" warns of their check digits; read without AI brackets
  bool key = false;  // the run is a key's digits: its check digit after it is each copy's own
};

// The digits with their GS1 check digit's last digit appended where a key's run ends.
std::string CopyOf(const CountRow& r, long long add) {
  const std::string pattern = r.pattern, typed = r.typed;
  const std::size_t first = pattern.find('#');
  const std::size_t n = pattern.find_last_of('#') + 1 - first;
  const std::string number = Advanced(typed.substr(first, n), add);
  std::string copy = typed.substr(0, first) + number + typed.substr(first + n);
  if (r.key) copy[first + number.size()] = WithGs1Check(number).back();
  return copy;
}

// GS1 data as a reader gives them, without AI brackets and group separators.
std::string Gs1Plain(const std::string& text) {
  std::string plain;
  for (char c : text)
    if (c != '(' && c != ')' && c != '\x1D') plain.push_back(c);
  return plain;
}

// The object and its start with the counted run marked, as the run's end names it: at most 30 bytes
// before and after the run.
std::string Marked(const CountRow& r) {
  const std::string pattern = r.pattern, typed = r.typed;
  const std::size_t first = pattern.find('#');
  const std::size_t end = pattern.find_last_of('#') + 1;
  std::string before = typed.substr(0, first), after = typed.substr(end);
  if (before.size() > 30) before = "…" + before.substr(before.size() - 30);
  if (after.size() > 30) after = after.substr(0, 30) + "…";
  return before + "［" + typed.substr(first, end - first) + "］" + after;
}

std::string CountedName(const CountRow& r) {
  const std::string kind = *r.menu ? "バーコード（" + std::string(r.menu) + "）" : std::string("テキスト");
  return kind + "「" + Marked(r) + "」";
}

// What each symbol (or text frame) of a run's outputs holds.
std::multiset<std::string> CopiesOf(const fs::path& out, const std::string& name, bool documents, bool text, bool gs1) {
  std::multiset<std::string> read;
  for (const fs::path& file : RunOutputs(out, name, documents)) {
    const auto doc = layout_test::ReadDocument(file);
    if (!doc) continue;
    if (text) {
      for (const host::doc::Art* a : doc->AllArt())
        if (a->type == kTextFrameArt) read.insert(host::ToUtf8(a->Detail().text.story.Text()));
      continue;
    }
    for (const std::string& t : layout_test::DecodedSymbols(*doc)) read.insert(gs1 ? Gs1Plain(t) : t);
  }
  return read;
}

// A text frame's template, saved by the test, to be opened with the serial panel in front.
void SaveTextTemplate(const fs::path& path, const std::string& story) {
  testing_support::TemplateHost host;
  // a page that holds the tables' grids (up to four cells of 920 pt across, three of 240 pt down)
  EXPECT_EQ(HostSuite<AIArtboardSuite>()->SetArtboardBounds(0, {0, 600, 4000, -1000}), kNoErr);
  testing_support::AddTemplatePointText({200, 500}, story);
  testing_support::SaveTemplate(host, path);
  host.Finish();
}

// The script that makes row's template: t<index>.svg, a symbol made through its panel (index counts
// the symbols) or a text frame saved by the test.
std::string TemplateOf(const CountRow& r, std::size_t t, std::size_t* symbols, const fs::path& out,
                       std::set<std::string>* gs1On, std::string* file) {
  if (!*r.menu) {
    *file = "text" + std::to_string(t) + ".svg";
    SaveTextTemplate(out / *file, r.typed);
    return {};
  }
  std::string steps = r.steps;
  // the panel keeps its GS1 mode for the next symbol: asked once
  if (steps.starts_with("answer yes") && !gs1On->insert(r.menu).second) steps.clear();
  *file = "t" + std::to_string(*symbols) + ".svg";
  return TemplateScript((*symbols)++, r.menu,
                        steps + "control " + std::to_string(r.dataId) + " text \"" + r.typed + "\"\ncontrol " +
                            std::to_string(r.makeId) + " click\n");
}

TEST(SerialCountedRunScriptTest, ACopyCountsTheRunTheUserPointsAt) {
  const char* kGs1Qr = "answer yes\ncontrol 1972 click\n";
  const char* kGs1Dm = "answer yes\ncontrol 2255 click\n";
  const char* kSscc = "(00)349012345678900005(02)14901234567891(37)24";
  const char* kSsccPattern = "(00)#################5(02)14901234567891(37)24";
  const char* kSsccShaped = "(00)000000000000000010(02)00000000000000(37)00";
  const char* kSsccLot = "(00)349012345678900005(10)LOT1";
  const char* kSsccLotPattern = "(00)#################5(10)LOT1";
  const char* kSsccLotShaped = "(00)000000000000000010(10)LOT0";
  // No symbology follows itself: choosing a shown panel's menu item again would hide it.
  const CountRow rows[] = {
      {"CODE128", "", 1461, 1479, "Box 1 of 10", "Box # of 10", "1", "Box 1 of 00"},
      // text frames: asked, counted where the answer points
      {"", "", 0, 0, "Box 1 of 10", "Box # of 10", "1", "Box 1 of 00"},
      {"", "", 0, 0, "Box 1 of 10", "Box 1 of ##", "2", "Box 0 of 01"},
      {"", "", 0, 0, "0001/100", "####/100", "1", "0001/000"},
      {"", "", 0, 0, "No.9 (2026)", "No.# (2026)", "1", "No.1 (0000)"},
      {"", "", 0, 0, "ITEM001-V2", "ITEM###-V2", "1", "ITEM001-V0"},
      {"", "", 0, 0, "LOT0001-500ml", "LOT####-500ml", "１", "LOT0001-000ml"},
      {"", "", 0, 0, "2026-12-31-9", "2026-12-31-#", "4", "0000-00-00-1"},
      // one run: as it stands, nothing asked
      {"", "", 0, 0, "No.9", "No.#", "", "No.1"},
      // GS1 data: the SSCC counted, its check digit each copy's own (no symbology follows itself)
      {kGs1_128, "", 1461, 1479, kSscc, kSsccPattern, "", kSsccShaped, true, true},
      {"CODE128", "", 1461, 1479, "Box 1 of 10", "Box 1 of ##", "2", "Box 0 of 01"},
      {kDm, kGs1Dm, 2256, 2232, kSscc, kSsccPattern, "", kSsccShaped, true, true},
      {"CODE128", "", 1461, 1479, "0001/100", "####/100", "1", "0001/000"},
      {kQr, kGs1Qr, 1974, 2001, kSscc, kSsccPattern, "", kSsccShaped, true, true},
      {"CODE128", "", 1461, 1479, "No.9 (2026)", "No.# (2026)", "1", "No.1 (0000)"},
      {kGs1_128, "", 1461, 1479, kSsccLot, kSsccLotPattern, "", kSsccLotShaped, true, true},
      {"CODE128", "", 1461, 1479, "ITEM001-V2", "ITEM###-V2", "1", "ITEM001-V0"},
      {kDm, "", 2256, 2232, kSsccLot, kSsccLotPattern, "", kSsccLotShaped, true, true},
      {"CODE128", "", 1461, 1479, "LOT0001-500ml", "LOT####-500ml", "1", "LOT0001-000ml"},
      // GS1 data with an SSCC and a GIAI: asked among the runs they number
      {kGs1_128, "", 1461, 1479, "(00)349012345678900005(8004)4901234ABC123",
       "(00)349012345678900005(8004)4901234ABC###", "3", "(00)000000000000000000(8004)0000000ABC001", true},
      {"CODE128", "", 1461, 1479, "2026-12-31-9", "2026-12-31-#", "4", "0000-00-00-1"},
      {kDm, "", 2256, 2232, "(00)349012345678900005(8004)4901234ABC123", "(00)#################5(8004)4901234ABC123", "1",
       "(00)000000000000000010(8004)0000000ABC000", true, true},
      {"CODE128", "", 1461, 1479, "No.9", "No.#", "", "No.1"},
  };
  // documents of one copy each, three of them, the step typed as a number (and the question answered);
  // then a page of three, the step in the start's form
  const SerialRun runs[] = {{true, 1, 3, 1, 1}, {false, 1, 3, 3, 1}};
  testing_support::TempDir dir{testing_support::TempDir::kMemory};
  const fs::path out = dir.path() / "out";
  fs::create_directories(out);
  std::string script;
  std::vector<std::string> names;
  std::size_t symbols = 0;
  std::set<std::string> gs1On;
  for (std::size_t t = 0; t < std::size(rows); ++t) {
    const CountRow& r = rows[t];
    std::string file;
    script += TemplateOf(r, t, &symbols, out, &gs1On, &file);
    for (std::size_t k = 0; k < std::size(runs); ++k) {
      SerialRun run = runs[k];
      run.stepInput = k == 0 ? "control 2085 text \"1\"\n" + (*r.answer ? "answer \"" + std::string(r.answer) + "\"\n" : "")
                             : "control 2085 text \"" + std::string(r.shaped) + "\"\n";
      // "セット" shows the first two copies
      run.afterSet = "expect 2087 text \"連番\\r\\n" + CopyOf(r, 0) + " → " + CopyOf(r, 1) + "\"\n";
      names.push_back("c" + std::to_string(t) + "r" + std::to_string(k));
      script += RunScriptOf(file, names.back(), run, r.gs1);
    }
  }
  std::string report;
  ASSERT_FALSE(RunSerialScript(dir, script, &report).empty());
  // "セット" asks only where the start holds several runs the step may count, once, each run marked
  std::size_t asked = 0, questions = 0;
  for (std::size_t at = report.find("input: 組版QAVI7 / 開始データ"); at != std::string::npos;
       at = report.find("input: 組版QAVI7 / 開始データ", at + 1))
    ++questions;
  for (const CountRow& r : rows) {
    if (!*r.answer) continue;
    ++asked;
    EXPECT_NE(report.find("開始データ「" + std::string(r.typed) + "」には、連番で数えられる数字が "), std::string::npos)
        << r.typed;
    EXPECT_NE(report.find(": " + Marked(r) + "\n"), std::string::npos) << Marked(r);
  }
  EXPECT_EQ(questions, asked);
  JournalParts journals(out);
  for (std::size_t t = 0; t < std::size(rows); ++t) {
    const CountRow& r = rows[t];
    for (std::size_t k = 0; k < std::size(runs); ++k) {
      const SerialRun& run = runs[k];
      const std::string& name = names[t * std::size(runs) + k];
      SCOPED_TRACE(std::string(*r.menu ? r.menu : "text") + " " + r.typed + (k == 0 ? " step 1" : " step ") +
                   (k == 0 ? "" : r.shaped));
      journals.Next(name + "-set.txt");
      const std::string journal = journals.Next(name + ".txt");
      std::multiset<std::string> expected;
      for (int i = 0; i < run.copies; ++i) {
        const std::string copy = CopyOf(r, static_cast<long long>(i) * run.step);
        expected.insert(r.gs1 ? Gs1Plain(copy) : copy);
      }
      const std::multiset<std::string> read = CopiesOf(out, name, run.documents, !*r.menu, r.gs1);
      EXPECT_EQ(read, expected);
      EXPECT_EQ(std::set<std::string>(read.begin(), read.end()).size(), read.size()) << "two copies carry one code";
      // the end names the run counted where the start holds more than one
      const bool several = std::string(r.typed) != "No.9";
      EXPECT_NE(journal.find(EndMessage({}, several ? std::vector<std::string>{CountedName(r)} : std::vector<std::string>{})),
                std::string::npos)
          << journal;
    }
  }
}

// "セット" sets nothing where the step would count a run nobody chose: GS1 data without a serial
// number (a weight, a lot, a GTIN, a composite's date and lot) are refused naming the serial numbers
// it counts and how to point with the start's form; a question answered with no run's number is
// refused the same way, a cancel sets nothing; a step that is no number and not the start's form is
// refused naming the character that is none.
TEST(SerialCountedRunScriptTest, WhatNobodyChoseIsNeverCounted) {
  struct Refused {
    const char* menu;
    const char* steps;
    int dataId, makeId;
    const char* typed;
    const char* stepInput;  // the step typed and the question's answer
    const char* told;       // in the message; empty: nothing told
  };
  const char* kNoSerial = "このデータには連番で数えるシリアル番号がありません";
  const char* kDataBar14 = "GS1 データバー タイプ１, CC-A/B";
  const Refused rows[] = {
      {kGs1_128, "", 1461, 1479, "(01)04901234567894(3103)001750", "control 2085 text \"1\"\n", kNoSerial},
      {kDm, "answer yes\ncontrol 2255 click\n", 2256, 2232, "(01)04901234567894(10)ABC", "control 2085 text \"1\"\n",
       kNoSerial},
      {kGs1_128, "", 1461, 1479, "(01)04901234567894(3103)001750", "control 2085 text \"1\"\n",
       "「(01)00000000000014(3103)000000」は「0490123456789」を、「(01)00000000000004(3103)000001」は「001750」を数えます"},
      {kDataBar14,
       "control 1887 choose \"標準型 CC-A\"\ncontrol 1965 text \"(01)04901234567894\"\ncontrol 1021 text \"(17)270101(10)ABC\"\n"
       "control 1891 click\n",
       1965, 1909, "(01)04901234567894", "control 2085 text \"1\"\n", kNoSerial},
      {"", "", 0, 0, "Box 1 of 10", "control 2085 text \"1\"\nanswer \"3\"\n",
       "開始データ「Box 1 of 10」には、連番で数えられる数字が 2 か所あります。数える所は、ステップデータを開始データの形で入れて"
       "指してください: 「Box 1 of 00」は「1」を、「Box 0 of 01」は「10」を数えます"},
      {"", "", 0, 0, "Box 1 of 10", "control 2085 text \"1\"\nanswer cancel\n", ""},
      {"CODE128", "", 1461, 1479, "LOT0001-500ml", "control 2085 text \"1\"\nanswer \"x\"\n",
       "「LOT0001-000ml」は「0001」を、「LOT0000-001ml」は「500」を数えます"},
      {"", "", 0, 0, "No.9 / 2026", "control 2085 text \"No.1/0000\"\n",
       "ステップデータ「No.1/0000」は、数（1、-1 など）としても、開始データ「No.9 / 2026」の形"},
      {"", "", 0, 0, "No.9 / 2026", "control 2085 text \"No.1/0000\"\n", "（「N」は数に使えない文字です）"},
  };
  testing_support::TempDir dir{testing_support::TempDir::kMemory};
  const fs::path out = dir.path() / "out";
  fs::create_directories(out);
  std::string script;
  std::size_t symbols = 0;
  std::set<std::string> gs1On;
  for (std::size_t t = 0; t < std::size(rows); ++t) {
    const Refused& r = rows[t];
    const CountRow row{r.menu, r.steps, r.dataId, r.makeId, r.typed, "", "", ""};
    std::string file;
    script += TemplateOf(row, t, &symbols, out, &gs1On, &file);
    script += "document open " + file + "\nselect all\ncontrol 2086 choose 0\n" + r.stepInput +
              (*r.told ? "answer ok\n" : "") + "control 2089 click\njournal r" +
              std::to_string(t) + ".txt\nexpect 2087 text \"...\"\ndocument close\n";
  }
  ASSERT_FALSE(RunSerialScript(dir, script).empty());
  JournalParts journals(out);
  for (std::size_t t = 0; t < std::size(rows); ++t) {
    SCOPED_TRACE(std::string(rows[t].typed) + " " + rows[t].stepInput);
    const std::string journal = journals.Next("r" + std::to_string(t) + ".txt");
    if (*rows[t].told) {
      EXPECT_NE(journal.find(rows[t].told), std::string::npos) << journal;
      EXPECT_NE(journal.find("連番を設定しませんでした。"), std::string::npos) << journal;
    } else {
      EXPECT_EQ(journal.find("alert."), std::string::npos) << journal;
    }
  }
}

// Steps typed as a user types them: a minus counts down (every minus-like character an input method
// types; a copy below 0 refuses the run before any copy, naming the copy), full-width digits and a
// step's leading zeros are read as the number; a serial run whose step was typed but never set asks
// before any copy, and "いいえ" makes nothing.
TEST(SerialCountedRunScriptTest, AStepIsReadAsTypedAndANumberlessRunAsks) {
  struct StepRow {
    const char* step;
    int add;  // per copy; 0: refused at copy 4 (0002, 0001, 0000, then below 0)
  };
  const StepRow steps[] = {{"-1", 0},  {"－１", 0}, {"ー１", 0}, {"‐1", 0},   {"–1", 0},
                           {"ｰ1", 0}, {"１", 1},   {"１０", 10}, {"0001", 1}};
  testing_support::TempDir dir{testing_support::TempDir::kMemory};
  fs::create_directories(dir.path() / "out");
  SaveTextTemplate(dir.path() / "out" / "t1.svg", "No.0002");
  std::string script = TemplateScript(0, "CODE128", "control 1461 text \"LOT-0002\"\ncontrol 1479 click\n");
  const char* files[] = {"t0.svg", "t1.svg"};
  for (std::size_t f = 0; f < 2; ++f) {
    for (std::size_t s = 0; s < std::size(steps); ++s) {
      SerialRun run{false, 1, 4, 2, 2, "control 2085 text \"" + std::string(steps[s].step) + "\"\n"};
      // a refused run: its reason, then "処理を中止しました。"
      if (steps[s].add == 0) run.afterSet = "answer ok\n";
      script += RunScriptOf(files[f], "s" + std::to_string(f) + "_" + std::to_string(s), run, false);
    }
    // the step typed, "セット" never pressed: asked, and "いいえ" makes nothing
    script += std::string("document open ") + files[f] + "\nselect all\ncontrol 2086 choose 0\ncontrol 2085 text \"1\"\n" +
              "control 2093 text \"4\"\nanswer no\nanswer ok\ncontrol 2095 click\njournal u" + std::to_string(f) +
              ".txt\ndocument save u" + std::to_string(f) + "-page.svg\ndocument close\n";
  }
  const fs::path out = RunSerialScript(dir, script);
  ASSERT_FALSE(out.empty());
  JournalParts journals(out);
  for (std::size_t f = 0; f < 2; ++f) {
    const bool text = f == 1;
    const std::string start = text ? "No.0002" : "LOT-0002";
    for (std::size_t s = 0; s < std::size(steps); ++s) {
      const std::string name = "s" + std::to_string(f) + "_" + std::to_string(s);
      SCOPED_TRACE(start + " step " + steps[s].step);
      journals.Next(name + "-set.txt");
      const std::string journal = journals.Next(name + ".txt");
      std::multiset<std::string> expected;
      if (steps[s].add == 0) {
        // refused before any copy: the template stays as it was
        EXPECT_NE(journal.find("4 件目が 0 より小さくなります"), std::string::npos) << journal;
        EXPECT_EQ(journal.find("処理を完了しました"), std::string::npos) << journal;
        expected.insert(start);
      } else {
        for (int i = 0; i < 4; ++i)
          expected.insert(start.substr(0, start.size() - 4) + Advanced("0002", static_cast<long long>(i) * steps[s].add));
        EXPECT_NE(journal.find(EndMessage({})), std::string::npos) << journal;
      }
      EXPECT_EQ(CopiesOf(out, name, false, text, false), expected);
    }
    const std::string journal = journals.Next("u" + std::to_string(f) + ".txt");
    EXPECT_NE(journal.find("選択オブジェクトには連番の割り当てがありません"), std::string::npos) << journal;
    EXPECT_EQ(journal.find("処理を完了しました"), std::string::npos) << journal;
    EXPECT_EQ(CopiesOf(out, "u" + std::to_string(f), false, text, false), std::multiset<std::string>{start});
  }
}

// The run the user chose is kept with the object: the document saved after "セット" and opened by
// another running copy of the program (another process, another home) counts the same runs, also
// once the start was edited to count on ("Box 10 of 10"); a start whose runs changed ("Lot 5 Box 1
// of 10") is refused before any copy, saying how to point. The page-number role of the same panel
// asks too: its pages count the run chosen, and a document whose page number has no choice (tagged
// before) is refused before any copy.
TEST(SerialCountedRunScriptTest, TheChoiceIsKeptWithTheObject) {
  testing_support::TempDir dir{testing_support::TempDir::kMemory};
  const fs::path out = dir.path() / "out";
  fs::create_directories(out);
  {
    testing_support::TemplateHost host;
    testing_support::AddTemplatePointText({200, 500}, "Box 1 of 10");
    testing_support::AddTemplatePointText({200, 300}, "Page 1 of 9");
    testing_support::SaveTemplate(host, out / "t.svg");
    host.Finish();
  }
  // one running copy: the serial text set (its first run), the page number set (its second run),
  // the symbol (the year), the document saved
  std::string first = TemplateScript(0, "CODE128", "control 1461 text \"No.9 (2026)\"\ncontrol 1479 click\n");
  first += "document open t.svg\nselect 1\ncontrol 2086 choose 0\n"
           "control 2085 text \"1\"\nanswer \"1\"\ncontrol 2089 click\nexpect 2087 text \"連番\\r\\nBox 1 of 10 → Box 2 of 10\"\n"
           "select 2\ncontrol 2086 choose 1\nanswer ok\nanswer \"2\"\ncontrol 2089 click\n"
           "document save kept.svg\ndocument close\n"
           "document open t0.svg\nselect all\ncontrol 2086 choose 0\ncontrol 2085 text \"1\"\nanswer \"2\"\n"
           "control 2089 click\ndocument save code.svg\ndocument close\n";
  ASSERT_FALSE(RunSerialScript(dir, first).empty());
  const std::string kept = layout_test::FileBytes(out / "kept.svg");
  ASSERT_NE(kept.find("VKT_pvdla_Assign_Run"), std::string::npos);
  // The saved document with a text edited (its frame's and its story's content, the story's one text
  // run as long as it) or a tag replaced.
  const auto variant = [&](const std::string& name, const std::string& from, const std::string& to, bool story) {
    std::string bytes = kept;
    if (!story) {
      const std::size_t at = bytes.find(from);
      ASSERT_NE(at, std::string::npos) << from;
      bytes.replace(at, from.size(), to);
    } else {
      const std::string content = "\"content\":\"" + from + "\"";
      std::size_t last = std::string::npos;
      for (std::size_t at = bytes.find(content); at != std::string::npos; at = bytes.find(content, at + 1)) {
        bytes.replace(at, content.size(), "\"content\":\"" + to + "\"");
        last = at;
      }
      ASSERT_NE(last, std::string::npos) << from;
      const std::string length = "\"length\":" + std::to_string(from.size());
      const std::size_t run = bytes.find(length, last);
      ASSERT_NE(run, std::string::npos);
      bytes.replace(run, length.size(), "\"length\":" + std::to_string(to.size()));
    }
    testing_support::WriteBytes(out, name, bytes);
  };
  variant("edited.svg", "Box 1 of 10", "Box 10 of 10", true);
  variant("other.svg", "Box 1 of 10", "Lot 5 Box 1 of 10", true);
  // the page number's choice gone, as in a document tagged before
  variant("older.svg", "[\"VKT_pvdla_Assign_Run\",\"string\",\"2\\tPage # of #\"]", "[\"VKT_pvdla_Note\",\"string\",\"\"]",
          false);
  ASSERT_EQ(layout_test::FileBytes(out / "older.svg").find("Page # of #"), std::string::npos);
  // another running copy of the program, in another home: documents of one page each, three of them
  // (a refused serial object is told, then the run's stop; a refused page number is told alone)
  const auto run = [](const std::string& file, const std::string& name, const char* after) {
    return "document open " + file + "\n" + (name == "kept" ? "menu \"連番／複製オブジェクト配列\"\n" : "") +
           "select all\ncontrol 2093 text \"3\"\n" +
           "control 2131 text \"1\"\ncontrol 2133 text \"1\"\ncontrol 2122 text \"400 pt\"\ncontrol 2124 text \"400 pt\"\n" +
           "control 2096 click\n" + after + "journal " + name + ".txt\ndocument close\n";
  };
  const char* kRuns = "control 1 click\nanswer ok\n";
  const std::string second = run("kept.svg", "kept", kRuns) + run("edited.svg", "edited", kRuns) +
                             run("code.svg", "code", kRuns) + run("other.svg", "other", "answer ok\nanswer ok\n") +
                             run("older.svg", "older", "answer ok\n");
  const std::string report = testing_support::RunScript(dir, second, (dir.path() / "home2").string());
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  JournalParts journals(out);
  const auto stories = [&](const std::string& name) {
    std::multiset<std::string> read;
    for (const fs::path& file : RunOutputs(out, name, true))
      if (const auto doc = layout_test::ReadDocument(file))
        for (const host::doc::Art* a : doc->AllArt())
          if (a->type == kTextFrameArt) read.insert(host::ToUtf8(a->Detail().text.story.Text()));
    return read;
  };
  {
    SCOPED_TRACE("reopened");
    const std::string journal = journals.Next("kept.txt");
    EXPECT_EQ(stories("kept"), (std::multiset<std::string>{"Box 1 of 10", "Box 2 of 10", "Box 3 of 10", "Page 1 of 9",
                                                           "Page 1 of 10", "Page 1 of 11"}));
    EXPECT_NE(journal.find("（連番で数えた数字: テキスト「Box ［1］ of 10」）"), std::string::npos) << journal;
    EXPECT_NE(journal.find("（ノンブルで数えた数字: 「Page 1 of ［9］」）"), std::string::npos) << journal;
  }
  {
    SCOPED_TRACE("edited to count on");
    journals.Next("edited.txt");
    EXPECT_EQ(stories("edited"), (std::multiset<std::string>{"Box 10 of 10", "Box 11 of 10", "Box 12 of 10",
                                                             "Page 1 of 9", "Page 1 of 10", "Page 1 of 11"}));
  }
  {
    SCOPED_TRACE("a symbol");
    const std::string journal = journals.Next("code.txt");
    std::multiset<std::string> read;
    for (const fs::path& file : RunOutputs(out, "code", true))
      if (const auto doc = layout_test::ReadDocument(file))
        for (const std::string& t : layout_test::DecodedSymbols(*doc)) read.insert(t);
    EXPECT_EQ(read, (std::multiset<std::string>{"No.9 (2026)", "No.9 (2027)", "No.9 (2028)"}));
    EXPECT_NE(journal.find("（連番で数えた数字: バーコード（CODE128）「No.9 (［2026］)」）"), std::string::npos) << journal;
  }
  {
    SCOPED_TRACE("runs changed");
    const std::string journal = journals.Next("other.txt");
    EXPECT_NE(journal.find("開始データ「Lot 5 Box 1 of 10」には、連番で数えられる数字が 3 か所あります。"), std::string::npos)
        << journal;
    EXPECT_TRUE(RunOutputs(out, "other", true).empty());
  }
  {
    SCOPED_TRACE("a page number without a choice");
    const std::string journal = journals.Next("older.txt");
    EXPECT_NE(journal.find("ノンブルのテキスト「Page 1 of 9」には数字が 2 か所あり、ページごとに数える数字が選ばれていません。"),
              std::string::npos)
        << journal;
    EXPECT_TRUE(RunOutputs(out, "older", true).empty());
  }
}

}  // namespace
