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

// A click on a grey "作成" fails, and the line under it is the panel's fault line: why it is grey.
TEST_F(RunPromptsTest, AClickOnAGreyButtonPrintsThePanelsFaultLine) {
  const std::string report = Run("document new width=100 height=70\n"
                                 "menu \"JAN13 (EAN13), アドオン\"\n"
                                 "control 1020 text \"4912345678905\"\n"
                                 "control 1179 click\n");
  EXPECT_NE(report.find("line 4: control 1179 click\n"
                        "  fault line: チェックデジットは 4 です（入力は 5）\n"
                        "line 4: control 1179 click: FAILED: control 1179 is disabled\n"),
            std::string::npos)
      << report;
}

// The confirmation of a run into documents is printed as the user reads it, one line a row, under
// its title: the start and last record, the pages and documents; typed into, it is printed again
// with what changed.
TEST_F(RunPromptsTest, ADialogIsPrintedWithItsTextsAndFieldsAsTheUserReadsThem) {
  std::filesystem::copy(std::filesystem::path(QAVI_RESOURCE_DIR) / "demo" / "layout", out_ / "layout",
                        std::filesystem::copy_options::recursive);
  const std::string report = Run("document open \"layout/template.svg\"\n"
                                 "menu \"レコード順次取り込み配列\"\n"
                                 "answer \"layout/records.txt\"\n"
                                 "control 2145 click\n"
                                 "control 2148 text \"3\"\n"
                                 "select id 3\ncontrol 2153 choose 0\ncontrol 2157 click\n"
                                 "select id 4\ncontrol 2153 choose 1\ncontrol 2157 click\n"
                                 "select id 3 4 52\ncontrol 2126 click\n"
                                 "control 2131 text \"2\"\ncontrol 2133 text \"1\"\n"
                                 "control 2161 click\n"
                                 "control 2281 text \"7\"\n"
                                 "control 1 click\n"
                                 "answer ok\n");
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  const std::size_t click = report.find("line 16: control 2161 click\n");
  ASSERT_NE(click, std::string::npos) << report;
  const std::string read = "  dialog: 組版QAVI7: レコード順次取り込み配列\n"
                           "    次の通りドキュメントファイルを作成し保存します。\n"
                           "    面付け: レコード順\n"
                           "    開始レコード番号: 3\n"
                           "    最終レコード番号: 6\n"
                           "    １ページのヨコ数 × タテ数: 2 x 1\n"
                           "    強制改ページ: なし\n"
                           "    １ドキュメントあたりのページ（アートボード）数: 1\n"
                           "    総ページ（アートボード）数: 2\n"
                           "    総ドキュメントファイル数: 2\n"
                           "    [ ] 「文字幅自動調整」の指定は無視する\n";
  EXPECT_EQ(report.find(read), click + std::string("line 16: control 2161 click\n").size()) << report;
  const std::size_t first = report.find("    開始番号: [1] 桁数: [自動]\n");
  const std::size_t typed = report.find("line 17: control 2281 text \"7\": ok\n");
  const std::size_t again = report.find("    開始番号: [7] 桁数: [自動]\n");
  const std::size_t ok = report.find("line 18: control 1 click: ok\n");
  EXPECT_TRUE(click < first && first < typed && typed < again && again < ok) << report;
  EXPECT_TRUE(std::filesystem::exists(out_ / "layout" / "7_template.svg")) << report;
  EXPECT_TRUE(std::filesystem::exists(out_ / "layout" / "8_template.svg")) << report;
}

}  // namespace
