// Serial numbers of the symbologies whose data carries a check digit, through the serial panel as a
// user sets them up: a start typed with its check digit is advanced without it, and every copy gets
// the check digit of its own sequence value. Each drawn symbol is read by an independent reader
// (zxing-cpp); no two copies carry one code, and a copy that cannot be drawn is named at the end.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/merge/modes/layout_test_env.h"
#include "tests/support/run_script.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// The digits with their GS1 modulus-10 check digit (weights 3 and 1 from the right).
std::string WithGs1Check(const std::string& digits) {
  int sum = 0;
  for (std::size_t i = 0; i < digits.size(); ++i)
    sum += (digits[digits.size() - 1 - i] - '0') * (i % 2 == 0 ? 3 : 1);
  return digits + static_cast<char>('0' + (10 - sum % 10) % 10);
}

// The decimal number base + add, kept at the width of base.
std::string Advanced(const std::string& base, long long add) {
  std::string n = std::to_string(std::stoll(base) + add);
  return std::string(n.size() < base.size() ? base.size() - n.size() : 0, '0') + n;
}

struct Start {
  const char* name;
  const char* menu;
  int dataId, makeId;
  const char* typed;  // the start as typed in the symbology's panel
  const char* base;   // its sequence value: the digits without a check digit
  bool checkTyped;
};

// A run of one start: a page or documents, the step and the copies.
struct SerialRun {
  bool documents;
  int step, copies;
  int columns, rows;
};

TEST(SerialCheckDigitScriptTest, EveryCopyReadsAsItsSequenceValueWithItsOwnCheckDigit) {
  // No symbology follows itself: choosing a shown panel's menu item again would hide it.
  const Start starts[] = {
      {"JAN-13", "JAN13 (EAN13), アドオン", 1020, 1179, "4900000009989", "490000000998", true},
      {"UPC-A", "UPC A, アドオン", 1020, 1179, "012345678905", "01234567890", true},
      {"JAN-8", "JAN8 (EAN8), アドオン", 1020, 1179, "49012347", "4901234", true},
      {"ITF-14", "ITF, GS1 ITF-14", 1528, 1542, "14901234567891", "1490123456789", true},
      {"JAN-13", "JAN13 (EAN13), アドオン", 1020, 1179, "490000000998", "490000000998", false},
      {"UPC-A", "UPC A, アドオン", 1020, 1179, "01234567890", "01234567890", false},
      {"JAN-8", "JAN8 (EAN8), アドオン", 1020, 1179, "4901234", "4901234", false},
      {"ITF-14", "ITF, GS1 ITF-14", 1528, 1542, "1490123456789", "1490123456789", false},
      // A carry that outgrows the code: the copies past it are not drawn and are named.
      {"JAN-8 at its carry", "JAN8 (EAN8), アドオン", 1020, 1179, "99999988", "9999998", true},
  };
  const SerialRun runs[] = {
      {false, 1, 4, 2, 2},
      {false, 3, 12, 3, 4},
      {true, 3, 4, 2, 2},
      {true, 1, 12, 2, 2},
  };
  testing_support::TempDir dir;
  const fs::path out = dir.path() / "out";
  fs::create_directories(out);
  const std::string home = (dir.path() / "home").string();
  fs::create_directories(home);

  // One script walks every row: the symbol made and set in the serial panel with each step, each
  // run saved or written beside its own template.
  std::string script;
  for (std::size_t s = 0; s < std::size(starts); ++s) {
    const Start& st = starts[s];
    const std::string t = "t" + std::to_string(s);
    script += "document new width=400 height=300\nmenu \"" + std::string(st.menu) + "\"\ncontrol " +
              std::to_string(st.dataId) + " text \"" + st.typed + "\"\ncontrol " + std::to_string(st.makeId) +
              " click\nmove -150 0\n" +
              // The serial panel in front of the symbol's: shown first, later hidden and shown again.
              (s == 0 ? "" : "menu \"連番／複製オブジェクト配列\"\n") + "menu \"連番／複製オブジェクト配列\"\n" + "document save " + t +
              ".svg\ndocument close\n";
    for (std::size_t r = 0; r < std::size(runs); ++r) {
      const SerialRun& run = runs[r];
      const std::string name = t + "r" + std::to_string(r);
      script += "document open " + t + ".svg\nselect all\ncontrol 2086 choose 0\ncontrol 2085 text \"" +
                std::to_string(run.step) + "\"\n" + (st.checkTyped ? "answer ok\n" : "") +  // the check-digit warning
                "control 2089 click\n" + "journal " + name + "-set.txt\n" + "document save " + name + ".svg\n" +
                "select all\ncontrol 2093 text \"" + std::to_string(run.copies) + "\"\n" +
                "control 2131 text \"" + std::to_string(run.columns) + "\"\n" + "control 2133 text \"" +
                std::to_string(run.rows) + "\"\n" + "control 2122 text \"" + std::to_string(230 * run.columns) +
                " pt\"\n" + "control 2124 text \"" + std::to_string(80 * run.rows) + " pt\"\n" +
                (run.documents ? "control 2096 click\ncontrol 1 click\nanswer ok\n"
                               : "answer ok\ncontrol 2095 click\n") +
                "journal " + name + ".txt\n" + (run.documents ? "" : "document save " + name + "-page.svg\n") +
                "document close\n";
    }
  }
  const std::string report = testing_support::RunScript(dir, script, home);
  ASSERT_NE(report.find("done"), std::string::npos) << report;

  // The journal grows through the script: each step's part is what its journal adds.
  std::size_t journalSeen = 0;
  auto newInJournal = [&](const std::string& file) {
    const std::string all = layout_test::FileBytes(out / file);
    const std::string part = all.substr(std::min(journalSeen, all.size()));
    journalSeen = all.size();
    return part;
  };
  for (std::size_t s = 0; s < std::size(starts); ++s) {
    const Start& st = starts[s];
    for (std::size_t r = 0; r < std::size(runs); ++r) {
      const SerialRun& run = runs[r];
      const std::string name = "t" + std::to_string(s) + "r" + std::to_string(r);
      // The warning at "セット" is given for a start that holds its check digit, and only then.
      const std::string set = newInJournal(name + "-set.txt");
      const std::string journal = newInJournal(name + ".txt");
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
      std::vector<fs::path> files;
      if (run.documents) {
        for (const auto& e : fs::directory_iterator(out))
          if (e.path().filename().string().ends_with("_" + name + ".svg")) files.push_back(e.path());
        EXPECT_EQ(files.size(), static_cast<std::size_t>((run.copies + 3) / 4));
      } else {
        files.push_back(out / (name + "-page.svg"));
      }
      for (const fs::path& file : files) {
        const auto doc = layout_test::ReadDocument(file);
        ASSERT_TRUE(doc) << file;
        for (const std::string& text : layout_test::DecodedSymbols(*doc)) read.insert(text);
      }
      EXPECT_EQ(read, expected);
      EXPECT_EQ(std::set<std::string>(read.begin(), read.end()).size(), read.size()) << "two copies carry one code";

      std::string told = "処理を完了しました。";
      if (!refused.empty()) {
        told += "\n（" + std::to_string(refused.size()) + " 件のレコードで作成できなかったオブジェクトがあります: レコード ";
        // The first ten records, "…" for more.
        for (std::size_t i = 0; i < refused.size() && i < 10; ++i) told += (i ? ", " : "") + std::to_string(refused[i]);
        told += refused.size() > 10 ? " …）" : "）";
      }
      EXPECT_NE(journal.find(told + "\n［組版QAVI7］"), std::string::npos) << journal;
      EXPECT_EQ(set.find("チェックデジット部の加算は無効") != std::string::npos, st.checkTyped);
    }
  }
}

}  // namespace
