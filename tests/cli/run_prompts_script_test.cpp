// What a run tells the user stands in what `qavi run` prints: every alert, question and end message
// under the line of the action that showed it, the lines that answered it after it. A designer's
// first merge that refuses a record shows the refusal on the screen, not only in the journal.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/merge/modes/layout_run_env.h"
#include "tests/merge/modes/layout_test_env.h"

namespace {

class RunPromptsTest : public layout_test::LayoutRunEnv {};

// The help's GTIN example through a Layout run: a 14-digit GTIN is made, a 13-digit one is refused
// with the words the help page quotes, and the end message naming it is printed under the click
// that ran the merge, before the answer that closed it.
TEST_F(RunPromptsTest, TheEndMessageOfARunIsPrintedUnderTheClickThatRanIt) {
  const std::string data = Data({{"(01)04901234567894(10)A1"}, {"(01)4901234567894(10)A2"}});
  const std::string report = Run("document new width=300 height=300\n"
                                 "menu \"GS1-128 (EAN128), 標準料金代理収納用 GS1-128\"\n"
                                 "control 1461 text \"(01)04901234567894(10)A0\"\ncontrol 1479 click\n"
                                 "menu \"レコード順次取り込み配列\"\nanswer \"" + data + "\"\ncontrol 2145 click\n"
                                 "select all\ncontrol 2153 choose 0\ncontrol 2157 click\n"
                                 "select all\ncontrol 2126 click\ncontrol 2131 text \"1\"\ncontrol 2133 text \"2\"\n"
                                 "control 2160 click\n"
                                 "answer ok\n"
                                 "document save \"result.svg\"\n");
  ASSERT_NE(report.find("done"), std::string::npos) << report;

  const std::string reason =
      "(01): チェックデジットのない 13 桁は、チェックデジットを付ける GTIN とも先頭に 0 を付ける JAN-13 とも読めます。"
      "14 桁で入力してください";
  const std::size_t head = report.find(": control 2160 click\n");
  const std::size_t message = report.find("\n  message: 処理を完了しました。\n");
  const std::size_t refused = report.find("    （レコード 2 フィールド 1: " + reason + "）\n");
  const std::size_t answered = report.find(": answer ok: ok\n");
  const std::size_t done = report.find(": control 2160 click: ok\n");
  ASSERT_NE(head, std::string::npos) << report;
  ASSERT_NE(message, std::string::npos) << report;
  ASSERT_NE(refused, std::string::npos) << report;
  ASSERT_NE(answered, std::string::npos) << report;
  ASSERT_NE(done, std::string::npos) << report;
  EXPECT_TRUE(head < message && message < refused && refused < answered && answered < done) << report;

  // The help page says the same words.
  EXPECT_NE(layout_test::FileBytes(std::filesystem::path(QAVI_RESOURCE_DIR) / "help" / "kumihan_Matrix_barcode.html")
                .find("「" + reason + "」"),
            std::string::npos);
  // The 14 digits were made, the 13 nowhere.
  const auto doc = layout_test::ReadDocument(out_ / "result.svg");
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(layout_test::DecodedSymbols(*doc), (std::multiset<std::string>{"0104901234567894" "10A1"}));
}

// A question answered by the line after the action shows its text, then the answer.
TEST_F(RunPromptsTest, AQuestionIsPrintedBeforeTheAnswerThatClosedIt) {
  const std::string report = Run("document new width=100 height=100\n"
                                 "menu \"QRコード, GS1QRコード\"\n"
                                 "control 1972 click\n"
                                 "answer no\n");
  ASSERT_NE(report.find("done"), std::string::npos) << report;
  const std::size_t head = report.find("line 3: control 1972 click\n");
  const std::size_t question = report.find("\n  ", head);
  const std::size_t answered = report.find("line 4: answer no: ok\n");
  ASSERT_NE(head, std::string::npos) << report;
  ASSERT_NE(answered, std::string::npos) << report;
  EXPECT_LT(question, answered) << report;
  EXPECT_NE(report.substr(question, answered - question).find("GS1"), std::string::npos) << report;
  EXPECT_NE(report.find("line 3: control 1972 click: ok\n"), std::string::npos) << report;
}

}  // namespace
