// Serial numbers of the utility-payment form of GS1-128 through the serial panel as a user sets them
// up: the copies count in the 22 digits the biller numbers its slips with (digits 9 to 30 of the 44),
// never the due date, the amount or the check digit, and every copy carries the check digit of its
// own 43 digits. Each drawn copy is read by zxing-cpp and judged against the suite's own count and
// check digit; what "セット" shows is the first copy and the second.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/merge/modes/layout_test_env.h"
#include "tests/merge/modes/serial_run_table.h"
#include "tests/support/run_script.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace serial_table;

constexpr int kPaymentData = 1461, kMake = 1479, kPaymentBox = 2291;

// A start as typed: before, the counted run, after; the panel completes its check digit where the
// 43 digits are typed without it (check empty), else it ends the text.
struct PaymentStart {
  const char* name;
  std::string before, run, after, check;
};

std::string DigitsOf(const std::string& text) {
  std::string digits;
  for (char c : text)
    if (c >= '0' && c <= '9') digits.push_back(c);
  return digits;
}

// The decimal digits plus add, at least as wide as digits (a run of 22 digits is beyond 64 bits).
std::string Plus(const std::string& digits, long long add) {
  const std::string other = std::to_string(add);
  std::string sum;
  int carry = 0;
  for (std::size_t i = 0; i < digits.size() || i < other.size() || carry; ++i) {
    const int x = i < digits.size() ? digits[digits.size() - 1 - i] - '0' : 0;
    const int y = i < other.size() ? other[other.size() - 1 - i] - '0' : 0;
    sum.insert(sum.begin(), static_cast<char>('0' + (x + y + carry) % 10));
    carry = (x + y + carry) / 10;
  }
  return sum;
}

// Copy i of a start counted by step: the typed text with its run advanced and the check digit of
// its 43 digits; empty when the run outgrows its digits.
std::string CopyText(const PaymentStart& st, long long add) {
  const std::string run = Plus(st.run, add);
  if (run.size() > st.run.size()) return {};
  const std::string body = st.before + run + st.after;
  return body + WithGs1Check(DigitsOf(body)).back();
}

TEST(PaymentSerialScriptTest, CopiesCountTheSlipNumberAndCarryTheirOwnCheckDigit) {
  const PaymentStart starts[] = {
      // The panel's sample: the 22 digits run into the due date as typed, the check digit 3 typed.
      {"sample", "(91)912345-", "0123456789012345678901", "250821-0-999999-", "3"},
      // The 22 digits typed as two runs: "セット" asks which, the user answers the second; the first stays.
      {"two runs", "(91)912345-01234567890-", "12345678901", "-250821-0-012345", ""},
      {"carry inside", "(91)912345-", "0000000000000000000099", "-261231-1-000500", ""},
      // The count outgrows its 22 digits: those copies are not drawn and are named.
      {"at its end", "(91)912345-", "9999999999999999999998", "-261231-1-000500", ""},
  };
  for (const PaymentStart& st : starts) {
    // One template a table (the panel's menu item chosen again would hide it), the payment box ticked
    // in a fresh home; what "セット" shows is checked after it.
    std::vector<SerialRun> runs = {{false, 1, 4, 2, 2}, {false, 7, 4, 2, 2}};
    for (SerialRun& r : runs) {
      if (std::string(st.name) == "two runs")
        r.stepInput = "control 2085 text \"" + std::to_string(r.step) + "\"\nanswer \"2\"\n";
      const std::string second = CopyText(st, r.step);
      r.afterSet = "expect 2087 text \"連番\\r\\n" + CopyText(st, 0) + " → " +
                   (second.empty() ? std::string("（シンボルにできません）") : second) + "\"\n";
    }
    const std::vector<TemplateOfRow> templates = {
        TypedTemplate("GS1-128 (EAN128), 標準料金代理収納用 GS1-128",
                      "answer yes\ncontrol " + std::to_string(kPaymentBox) + " click\n", kPaymentData,
                      st.before + st.run + st.after + st.check, kMake, true)};
    RunSerialTable(templates, runs, [&](const fs::path& out, std::size_t, std::size_t r, const std::string& name,
                                        const std::string& set, const std::string& journal) {
      const SerialRun& run = runs[r];
      SCOPED_TRACE(std::string(st.name) + ", step " + std::to_string(run.step));
      std::multiset<std::string> expected;
      std::vector<int> refused;
      for (int i = 0; i < run.copies; ++i) {
        const std::string copy = CopyText(st, static_cast<long long>(i) * run.step);
        if (copy.empty()) refused.push_back(i + 1);
        else expected.insert(DigitsOf(copy));
      }
      const auto doc = layout_test::ReadDocument(out / (name + "-page.svg"));
      ASSERT_TRUE(doc);
      const std::multiset<std::string> drawn = layout_test::DecodedSymbols(*doc);
      EXPECT_EQ(drawn, expected);
      EXPECT_EQ(std::set<std::string>(drawn.begin(), drawn.end()).size(), drawn.size()) << "two copies carry one code";
      // the slip number typed as two runs: the end names the one counted
      const std::vector<std::string> counted =
          st.run.size() < 22 ? std::vector<std::string>{"バーコード（GS1-128 (EAN128), 標準料金代理収納用 GS1-128）「" + st.before + "［" + st.run + "］" + st.after +
                                                        WithGs1Check(DigitsOf(st.before + st.run + st.after)).back() + "」"}
                             : std::vector<std::string>{};
      EXPECT_NE(journal.find(EndMessage(refused, counted)), std::string::npos) << journal;
      EXPECT_NE(set.find("チェックデジット部の加算は無効"), std::string::npos) << set;
    });
  }
}

// A step in the start's form whose digit stands in the due date, the amount or the check digit is
// refused at "セット" naming the digits a payment run counts, and nothing is set; one in the slip
// number's place counts there.
TEST(PaymentSerialScriptTest, AStepOutsideTheSlipNumberIsRefusedAtSet) {
  testing_support::TempDir dir{testing_support::TempDir::kMemory};
  const PaymentStart sample = {"sample", "(91)912345-", "0123456789012345678901", "250821-0-999999-", "3"};
  const char* refusedSteps[] = {"(91)000000-0000000000000000000000000005-0-000000-0",
                                "(91)000000-0000000000000000000000000000-0-000001-0",
                                "(91)000000-0000000000000000000000000000-0-000000-1"};
  std::string script =
      "document new width=400 height=300\nmenu \"GS1-128 (EAN128), 標準料金代理収納用 GS1-128\"\nanswer yes\n"
      "control 2291 click\ncontrol 1479 click\nmenu \"連番／複製オブジェクト配列\"\nselect all\ncontrol 2086 choose 0\n";
  for (const char* step : refusedSteps)
    script += std::string("control 2085 text \"") + step + "\"\nanswer ok\ncontrol 2089 click\n" +
              "expect 2087 text \"...\"\n";
  script += "control 2085 text \"(91)000000-0000000000000000000001000000-0-000000-0\"\nanswer ok\ncontrol 2089 click\n"
            "expect 2087 text \"連番\\r\\n" + CopyText(sample, 0) + " → " + CopyText(sample, 1) + "\"\n";
  const std::string report = testing_support::RunScript(dir, script);
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  std::size_t told = 0;
  for (std::size_t at = report.find("標準料金代理収納用では 9～30 桁目を数えます"); at != std::string::npos;
       at = report.find("標準料金代理収納用では 9～30 桁目を数えます", at + 1))
    ++told;
  EXPECT_EQ(told, std::size(refusedSteps)) << report;
}

}  // namespace
