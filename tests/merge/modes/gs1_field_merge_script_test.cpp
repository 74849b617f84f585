// A GS1 field through a Layout run, as a user sets it up: a GS1 Data Matrix made through its panel
// is assigned to the data file's field; a record whose element strings the GS1 check refuses (a
// date of four digits, a lot past 20 characters, a space in a lot) gets no symbol, and the run's
// end message names it; every other record's symbol reads back (zxing-cpp) as its field.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/merge/modes/layout_run_env.h"
#include "tests/merge/modes/layout_test_env.h"

namespace {

class Gs1FieldMergeTest : public layout_test::LayoutRunEnv {};

TEST_F(Gs1FieldMergeTest, ARecordTheGs1CheckRefusesIsLeftOutAndNamed) {
  const testing_support::DataTable records = {{"(01)04901234567894(10)A1"},
                                              {"(01)04901234567894(17)2512(10)A2"},  // a date of four digits
                                              {"(01)04901234567894(3103)001750(10)A3"},
                                              {"(11)251231(10)ABCDEFGHIJKLMNOPQRSTU"},  // 21 characters
                                              {"(11)251231(10)A5"},
                                              {"(10)LOT 6"}};  // a space
  const std::string data = Data(records);
  const std::string report = Run("document new width=595 height=842\n"
                                 "menu \"Data Matrix (ECC 200), GS1 Data Matrix\"\nanswer yes\ncontrol 2255 click\n"
                                 "control 2256 text \"(01)04901234567894(10)A0\"\ncontrol 2232 click\n"
                                 "menu \"レコード順次取り込み配列\"\nanswer \"" + data + "\"\ncontrol 2145 click\n"
                                 "select all\ncontrol 2153 choose 0\ncontrol 2157 click\n"
                                 "select all\ncontrol 2126 click\ncontrol 2131 text \"2\"\ncontrol 2133 text \"3\"\n"
                                 "journal before.txt\ncontrol 2160 click\nanswer ok\njournal after.txt\n"
                                 "document save \"result.svg\"\n");
  ASSERT_NE(report.find("done"), std::string::npos) << report;
  EXPECT_EQ(layout_test::RunAlerts(out_),
            std::vector<std::string>{"alert.message 処理を完了しました。"})
      << "the first line of the end message";
  EXPECT_NE(layout_test::FileBytes(out_ / "after.txt")
                .find("（3 件のレコードで作成できなかったオブジェクトがあります: レコード 2, 4, 6）"),
            std::string::npos);
  const auto doc = layout_test::ReadDocument(out_ / "result.svg");
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(layout_test::DecodedSymbols(*doc),
            (std::multiset<std::string>{"0104901234567894" "10A1", "0104901234567894" "3103001750" "10A3",
                                        "11251231" "10A5"}));
}

}  // namespace
