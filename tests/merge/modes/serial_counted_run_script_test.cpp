// The number a serial copy counts, through the serial panel as a user sets it up: one run of digits
// (a date, a lot year or a product code beside it stays as typed) or, in GS1 data, the serial number
// (21) (a lot, a date or a GTIN beside it stays; a GDTI's serial component after its key); a carry
// widens the run where it stands; "セット" shows the first two copies before any copy; a step is read
// as a number (its sign, full-width digits) or in the start's form; a serial run with nothing set
// asks before any copy. Every symbol drawn is read back by zxing-cpp.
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

// A start typed into a symbol's panel (menu empty: a text frame's story), with its counted run as
// "#" in pattern for a step typed as a number, and a step in the start's form with the run it counts.
struct CountRow {
  const char* name;
  const char* menu;
  const char* steps;  // the panel's settings before the data
  int dataId, makeId;
  const char* typed;
  const char* pattern;
  const char* shaped;
  const char* shapedPattern;
  bool gs1 = false;  // GS1 data: "セット" warns of their check digits; read without AI brackets
};

// typed with its counted run (the "#"s of pattern) replaced by number, widened in place.
std::string Counted(const std::string& typed, const std::string& pattern, const std::string& number) {
  const std::size_t first = pattern.find('#');
  const std::size_t n = pattern.find_last_of('#') + 1 - first;
  return typed.substr(0, first) + number + typed.substr(first + n);
}

std::string NumberOf(const std::string& typed, const std::string& pattern) {
  return typed.substr(pattern.find('#'), pattern.find_last_of('#') + 1 - pattern.find('#'));
}

// GS1 data as a reader gives them, without AI brackets and group separators.
std::string Gs1Plain(const std::string& text) {
  std::string plain;
  for (char c : text)
    if (c != '(' && c != ')' && c != '\x1D') plain.push_back(c);
  return plain;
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

// The script part that makes a text frame's template: saved by the test, opened with the serial
// panel in front.
void SaveTextTemplate(const fs::path& path, const std::string& story) {
  testing_support::TemplateHost host;
  // a page that holds the tables' grids (up to four cells of 920 pt across, three of 240 pt down)
  EXPECT_EQ(HostSuite<AIArtboardSuite>()->SetArtboardBounds(0, {0, 600, 4000, -1000}), kNoErr);
  testing_support::AddTemplatePointText({200, 500}, story);
  testing_support::SaveTemplate(host, path);
  host.Finish();
}

TEST(SerialCountedRunScriptTest, ACopyCountsOneRunOrOneAiValue) {
  const char* kGs1_128 = "GS1-128 (EAN128), 標準料金代理収納用 GS1-128";
  const char* kQr = "QRコード, GS1QRコード";
  const char* kDm = "Data Matrix (ECC 200), GS1 Data Matrix";
  const char* kExpanded = "GS1 データバー タイプ３, CC-A/B";
  const char* kGs1Qr = "answer yes\ncontrol 1972 click\n";
  const char* kGs1Dm = "answer yes\ncontrol 2255 click\n";
  const char* kExp = "control 1887 choose \"拡張型\"\n";
  const char* kLot = "(01)04901234567894(21)0099(10)LOT5";
  const char* kDate = "(01)04901234567894(21)0001(17)261201";
  const char* kFirst = "(21)0099(01)04901234567894";
  const char* kLast = "(01)04901234567894(10)LOT5(21)9";
  // No symbology follows itself: choosing a shown panel's menu item again would hide it.
  const CountRow rows[] = {
      {"Code 128 date", "CODE128", "", 1461, 1479, "2026-12-31-9", "2026-12-31-#", "0000-00-00-1", "2026-12-31-#"},
      {"GS1-128 lot", kGs1_128, "", 1461, 1479, kLot, "(01)04901234567894(21)####(10)LOT5",
       "(01)04901234567894(21)0001(10)LOT5", "(01)04901234567894(21)####(10)LOT5", true},
      {"GS1 QR lot", kQr, kGs1Qr, 1974, 2001, kLot, "(01)04901234567894(21)####(10)LOT5",
       "(00)00000000000000(00)0001(00)LOT0", "(01)04901234567894(21)####(10)LOT5", true},
      {"GS1 DM lot", kDm, kGs1Dm, 2256, 2232, kLot, "(01)04901234567894(21)####(10)LOT5",
       "(01)04901234567894(21)0001(10)LOT5", "(01)04901234567894(21)####(10)LOT5", true},
      {"Expanded lot", kExpanded, kExp, 1965, 1909, kLot, "(01)04901234567894(21)####(10)LOT5",
       "(01)04901234567894(21)0001(10)LOT5", "(01)04901234567894(21)####(10)LOT5", true},
      {"Code 128 text date", "CODE128", "", 1461, 1479, "2026/12/31 No.9", "2026/12/31 No.#", "0000/00/00 No.1",
       "2026/12/31 No.#"},
      {"GS1-128 expiry", kGs1_128, "", 1461, 1479, kDate, "(01)04901234567894(21)####(17)261201",
       "(01)04901234567894(21)0001(17)261201", "(01)04901234567894(21)####(17)261201", true},
      {"GS1 QR expiry", kQr, kGs1Qr, 1974, 2001, kDate, "(01)04901234567894(21)####(17)261201",
       "(01)04901234567894(21)0001(17)261201", "(01)04901234567894(21)####(17)261201", true},
      {"GS1 DM expiry", kDm, kGs1Dm, 2256, 2232, kDate, "(01)04901234567894(21)####(17)261201",
       "(01)04901234567894(21)0001(17)261201", "(01)04901234567894(21)####(17)261201", true},
      {"Expanded expiry", kExpanded, kExp, 1965, 1909, kDate, "(01)04901234567894(21)####(17)261201",
       "(01)04901234567894(21)0001(17)261201", "(01)04901234567894(21)####(17)261201", true},
      {"Code 128 lot year", "CODE128", "", 1461, 1479, "LOT2024-9999", "LOT2024-####", "LOT0000-0001",
       "LOT2024-####"},
      {"GS1-128 serial first", kGs1_128, "", 1461, 1479, kFirst, "(21)####(01)04901234567894",
       "(21)0001(01)04901234567894", "(21)####(01)04901234567894", true},
      {"GS1 QR serial first", kQr, kGs1Qr, 1974, 2001, kFirst, "(21)####(01)04901234567894",
       "(21)0001(01)04901234567894", "(21)####(01)04901234567894", true},
      {"GS1 DM serial first", kDm, kGs1Dm, 2256, 2232, kFirst, "(21)####(01)04901234567894",
       "(21)0001(01)04901234567894", "(21)####(01)04901234567894", true},
      {"Expanded serial first", kExpanded, kExp, 1965, 1909, kFirst, "(21)####(01)04901234567894",
       "(21)0001(01)04901234567894", "(21)####(01)04901234567894", true},
      // the count first: a step typed as a number counts the last run, one in the start's form the count
      {"Code 128 count first", "CODE128", "", 1461, 1479, "No.9 / 2026", "No.9 / ####", "No.1 / 0000",
       "No.# / 2026"},
      {"GS1-128 serial last", kGs1_128, "", 1461, 1479, kLast, "(01)04901234567894(10)LOT5(21)#",
       "(01)04901234567894(10)LOT5(21)1", "(01)04901234567894(10)LOT5(21)#", true},
      {"GS1 QR serial last", kQr, kGs1Qr, 1974, 2001, kLast, "(01)04901234567894(10)LOT5(21)#",
       "(01)04901234567894(10)LOT5(21)1", "(01)04901234567894(10)LOT5(21)#", true},
      {"GS1 DM serial last", kDm, kGs1Dm, 2256, 2232, kLast, "(01)04901234567894(10)LOT5(21)#",
       "(01)04901234567894(10)LOT5(21)1", "(01)04901234567894(10)LOT5(21)#", true},
      {"Expanded serial last", kExpanded, kExp, 1965, 1909, kLast, "(01)04901234567894(10)LOT5(21)#",
       "(01)04901234567894(10)LOT5(21)1", "(01)04901234567894(10)LOT5(21)#", true},
      // a GDTI's serial component after its key and check digit
      {"GS1-128 GDTI", kGs1_128, "", 1461, 1479, "(253)49012345678941", "(253)4901234567894#",
       "(253)00000000000001", "(253)4901234567894#", true},
      // text frames
      {"text date", "", "", 0, 0, "2026-12-31-9", "2026-12-31-#", "0000-00-00-1", "2026-12-31-#"},
      {"text text date", "", "", 0, 0, "2026/12/31 No.9", "2026/12/31 No.#", "0000/00/00 No.1", "2026/12/31 No.#"},
      {"text lot year", "", "", 0, 0, "LOT2024-9999", "LOT2024-####", "LOT0000-0001", "LOT2024-####"},
      {"text count first", "", "", 0, 0, "No.9 / 2026", "No.9 / ####", "No.1 / 0000", "No.# / 2026"},
  };
  const SerialRun runs[] = {
      {false, 1, 12, 4, 3},
      {true, 7, 3, 3, 1},
      {false, 1, 4, 2, 2},  // the step in the start's form
  };
  testing_support::TempDir dir{testing_support::TempDir::kMemory};
  fs::create_directories(dir.path() / "out");
  std::string script;
  std::vector<std::string> names;
  std::size_t symbols = 0;
  std::set<std::string> gs1On;  // the panels whose GS1 mode is on: the panel keeps it for the next symbol
  for (std::size_t t = 0; t < std::size(rows); ++t) {
    const CountRow& r = rows[t];
    const bool text = *r.menu == '\0';
    std::string file = "t" + std::to_string(t) + ".svg";
    std::string steps = r.steps;
    if (steps.starts_with("answer yes") && !gs1On.insert(r.menu).second) steps.clear();
    if (text) {
      SaveTextTemplate(dir.path() / "out" / file, r.typed);
    } else {
      script += TemplateScript(symbols++, r.menu, steps + "control " + std::to_string(r.dataId) +
                                                      " text \"" + r.typed + "\"\ncontrol " +
                                                      std::to_string(r.makeId) + " click\n");
      file = "t" + std::to_string(symbols - 1) + ".svg";
    }
    for (std::size_t k = 0; k < std::size(runs); ++k) {
      SerialRun run = runs[k];
      const bool shaped = k == 2;
      const std::string pattern = shaped ? r.shapedPattern : r.pattern;
      if (shaped) run.stepInput = "control 2085 text \"" + std::string(r.shaped) + "\"\n";
      const std::string number = NumberOf(r.typed, pattern);
      // "セット" shows the first two copies.
      run.afterSet = "expect 2087 text \"連番\\r\\n" + Counted(r.typed, pattern, number) + " → " +
                     Counted(r.typed, pattern, Advanced(number, run.step)) + "\"\n";
      const std::string name = "c" + std::to_string(t) + "r" + std::to_string(k);
      names.push_back(name);
      script += RunScriptOf(file, name, run, r.gs1);
    }
  }
  // The text templates were saved by the test: their files are there before the script opens them.
  const fs::path out = RunSerialScript(dir, script);
  ASSERT_FALSE(out.empty());
  JournalParts journals(out);
  for (std::size_t t = 0; t < std::size(rows); ++t) {
    const CountRow& r = rows[t];
    for (std::size_t k = 0; k < std::size(runs); ++k) {
      const SerialRun& run = runs[k];
      const std::string name = names[t * std::size(runs) + k];
      SCOPED_TRACE(std::string(r.name) + " " + r.typed + (k == 2 ? " step " + std::string(r.shaped)
                                                                  : " step " + std::to_string(run.step)));
      journals.Next(name + "-set.txt");
      const std::string journal = journals.Next(name + ".txt");
      const std::string pattern = k == 2 ? r.shapedPattern : r.pattern;
      const std::string number = NumberOf(r.typed, pattern);
      std::multiset<std::string> expected;
      for (int i = 0; i < run.copies; ++i) {
        const std::string copy = Counted(r.typed, pattern, Advanced(number, static_cast<long long>(i) * run.step));
        expected.insert(r.gs1 ? Gs1Plain(copy) : copy);
      }
      const std::multiset<std::string> read = CopiesOf(out, name, run.documents, *r.menu == '\0', r.gs1);
      EXPECT_EQ(read, expected);
      EXPECT_EQ(std::set<std::string>(read.begin(), read.end()).size(), read.size()) << "two copies carry one code";
      EXPECT_NE(journal.find(EndMessage({})), std::string::npos) << journal;
    }
  }
}

// Steps typed as a user types them: a minus counts down (a copy below 0 refuses the run before any
// copy, naming the copy), full-width digits and a step's leading zeros are read as the number; a
// serial run whose step was typed but never set asks before any copy, and "いいえ" makes nothing.
TEST(SerialCountedRunScriptTest, AStepIsReadAsTypedAndANumberlessRunAsks) {
  struct StepRow {
    const char* step;
    int add;  // per copy; 0: refused at copy 4 (0002, 0001, 0000, then below 0)
  };
  const StepRow steps[] = {{"-1", 0}, {"－１", 0}, {"１", 1}, {"１０", 10}, {"0001", 1}};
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

}  // namespace
