// What the data-merge panels show as kept is what they hold, through the host program as a user
// meets it: the settings a user fixes in the Layout, serial and OneByOne modes and in the
// text-width adjustment, set on one start and read back on the next (one home folder, two runs of
// the program), each shown as the next run uses it; and a mode's "文字幅自動調整" box, shown off when
// its panel is made again, fits nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/host_app.h"
#include "host/text/story.h"
#include "platform/suites/artboard.h"
#include "tests/merge/modes/layout_test_env.h"
#include "tests/support/data_files.h"
#include "tests/support/merge_templates.h"
#include "tests/support/run_script.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class ModeSettingsKeptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    out_ = dir_.path() / "out";
    fs::create_directories(out_);
    // One area frame of 100 x 30 pt holding "x", selected.
    testing_support::TemplateHost host;
    const std::vector<AIArtHandle> frame = testing_support::AddTemplateThread(1, 700, "x");
    ASSERT_EQ(frame.size(), 1u);
    frame_ = host.Art(frame.front())->id;
    testing_support::SaveTemplate(host, out_ / "template.svg");
    host.Finish();
    data_ = testing_support::WriteBytes(out_, "names.txt",
                                        "とても長い名前の取引先株式会社のお客様相談窓口ご担当者様\t2\r\nb\t3\r\n")
                .string();
  }
  std::string Run(const std::string& script) {
    const std::string report = testing_support::RunScript(dir_, script, (dir_.path() / "home").string());
    EXPECT_NE(report.find("\ndone\n"), std::string::npos) << report;
    return report;
  }

  testing_support::TempDir dir_{testing_support::TempDir::kMemory};
  fs::path out_;
  std::string data_;
  std::uint32_t frame_ = 0;
};

// Every setting a user fixes, set on the first start; the second start shows each as it holds it:
// the page settings, the artboards a document and the two keep options of the Layout mode (the stop
// record, not kept, shown off), the serial mode's kind, count and keep option, the OneByOne line
// view's lines (its separator, "改行", not kept: shown "自動判別"), and the text-width adjustment's bounds, ratio and "縮小のみ".
TEST_F(ModeSettingsKeptTest, WhatTheNextStartShowsIsWhatTheModesHold) {
  Run("document open template.svg\n"
      "menu \"レコード順次取り込み配列\"\nanswer \"" + data_ + "\"\ncontrol 2145 click\nselect id " +
      std::to_string(frame_) +
      "\ncontrol 2126 click\ncontrol 2131 text \"3\"\ncontrol 2133 text \"2\"\ncontrol 2269 text \"4\"\n"
      "control 2137 click\ncontrol 23981 check off\nanswer yes\ncontrol 24044 check on\n"
      "control 2170 check on\ncontrol 2166 text \"5\"\n"
      "menu \"連番／複製オブジェクト配列\"\ncontrol 2093 text \"7\"\ncontrol 23993 check off\ncontrol 23890 click\n"
      "menu \"任意取り込み\"\ncontrol 2189 choose 3\ncontrol 2200 text \"12\"\n"
      "menu \"文字幅自動調整\"\ncontrol 2108 text \"-80\"\ncontrol 2110 text \"20\"\ncontrol 2370 text \"90\"\n"
      "control 2373 check off\n");
  Run("document open template.svg\n"
      "menu \"レコード順次取り込み配列\"\n"
      "expect 2131 text \"3\"\nexpect 2133 text \"2\"\nexpect 2269 text \"4\"\nexpect 2137 checked\nexpect 2135 unchecked\n"
      "expect 23981 unchecked\nexpect 24044 checked\nexpect 2160 disabled\n"
      "expect 2170 unchecked\nexpect 2166 disabled\n"
      "menu \"連番／複製オブジェクト配列\"\nexpect 23890 checked\nexpect 2093 text \"7\"\nexpect 23993 unchecked\n"
      "menu \"任意取り込み\"\nexpect 2200 text \"12\"\n"
      "menu \"文字幅自動調整\"\nexpect 2108 text \"-80\"\nexpect 2110 text \"20\"\nexpect 2370 text \"90\"\n"
      "expect 2373 unchecked\n");
}

// The OneByOne mode's "文字幅自動調整" ticked, then the panel made again (another mode and back, or
// the next start): the box shows off, and the item applied to the frame is not fitted (tracking 0,
// the frame's overflow told, as for a frame without fitting). Ticked, the same item is fitted.
TEST_F(ModeSettingsKeptTest, ATextWidthBoxShownOffFitsNothing) {
  struct Row {
    const char* name;
    std::string between;  // after the box is ticked (and the text-width panel it showed hidden again)
    bool fitted;
  };
  const Row rows[] = {
      {"ticked", "", true},
      {"another mode and back", "menu \"レコード順次取り込み配列\"\nmenu \"任意取り込み\"\nexpect 2199 unchecked\n", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    fs::remove(out_ / "applied.svg");
    Run("document open template.svg\nmenu \"任意取り込み\"\nanswer \"" + data_ + "\"\ncontrol 2188 click\n"
        "control 2199 check on\nmenu \"文字幅自動調整\"\n" + row.between + "select id " + std::to_string(frame_) +
        "\n" + (row.fitted ? "" : "answer ok\n") + "journal before.txt\ncontrol 2198 dblclick 0\njournal after.txt\n"
        "document save applied.svg\n");
    // A frame no fitting ran for and whose text runs past it is named at the end.
    EXPECT_EQ(layout_test::RunAlerts(out_).size(), row.fitted ? 0u : 1u);
    const auto doc = layout_test::ReadDocument(out_ / "applied.svg");
    ASSERT_TRUE(doc);
    const host::doc::Art* frame = nullptr;
    for (const host::doc::Art* a : doc->AllArt())
      if (a->id == frame_) frame = a;
    ASSERT_NE(frame, nullptr);
    const auto& story = frame->Detail().text.story;
    EXPECT_EQ(host::ToUtf8(story.Text()).substr(0, 9), "とても");
    ASSERT_FALSE(story.Runs().empty());
    EXPECT_EQ(story.Runs().front().features.tracking != 0, row.fitted) << story.Runs().front().features.tracking;
  }
}

}  // namespace
