// Text-width fitting in Layout runs through the host program: two one-line area texts too small for
// their record text, one assigned with its own text-width option, one without. What fits is read
// back from the saved document (laid out again by the host's text engine) and from the exported PDF.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "host/doc/model.h"
#include "host/host_app.h"
#include "host/text/layout.h"
#include "host/text/story.h"
#include "platform/suites/tag.h"
#include "platform/suites/text.h"
#include "tests/merge/modes/layout_test_env.h"
#include "tests/support/data_files.h"
#include "tests/support/merge_templates.h"
#include "tests/support/run_script.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Nineteen and twenty characters: wider than one line of the 160-point frames at 12 points.
constexpr const char* kFitRecordOne = "株式会社組版印刷東京本社営業第二部御中";
constexpr const char* kFitRecordTwo = "大阪府大阪市中央区本町三丁目十番地五号";

// The first field, with its own text-width option: tracking -100 to 0, ratio from 100 %, shrinking only.
constexpr const char* kOwnOption = "1T(-100~0,0,100)h";

// What a filled frame holds once saved: its text, whether all of it is laid out, and the tracking
// and line-direction scale of its first run, and whether every run has the same.
struct FilledFrame {
  std::string text;
  bool overflow = true;
  std::string laidOut;
  std::int32_t tracking = 0;
  double hscale = 0;
  bool uniform = true;
};

// The filled frame is a copy of the template's frame: found by its assignment.
FilledFrame ReadFilledFrame(const host::doc::Document& doc, const std::string& assignment) {
  FilledFrame f;
  for (const host::doc::Art* a : doc.AllArt()) {
    bool assigned = false;
    for (const auto& t : a->tags) assigned = assigned || (t.key == "VKT_pvdla_Assign_L" && t.text == assignment);
    if (!assigned || a->type != kTextFrameArt) continue;
    const host::text::Story& story = a->Detail().text.story;
    f.text = host::ToUtf8(story.Text());
    const host::text::StoryLayout layout = host::text::LayOut(story);
    f.overflow = layout.overflow;
    for (const auto& frame : layout.frames)
      for (const auto& line : frame.lines) f.laidOut += host::ToUtf8(line.text);
    const auto& runs = story.Runs();
    if (!runs.empty()) {
      f.tracking = runs.front().features.tracking;
      f.hscale = runs.front().features.horizontalScale;
    }
    for (const auto& r : runs)
      f.uniform = f.uniform && r.features.tracking == f.tracking && r.features.horizontalScale == f.hscale;
  }
  return f;
}

std::string WithoutSpaces(std::string s) {
  s.erase(std::remove_if(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\f'; }),
          s.end());
  return s;
}

class LayoutFitScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    out_ = dir_.path() / "out";
    fs::create_directories(out_);
    fs::create_directories(dir_.path() / "home");
    testing_support::TemplateHost host;
    const auto* frames = HostSuite<AITextFrameSuite>();
    const auto* tags = HostSuite<AITagSuite>();
    AIArtHandle own = nullptr, plain = nullptr;
    ASSERT_EQ(frames->NewInPathText(kPlaceAbove, nullptr, kHorizontalTextOrientation,
                                    testing_support::AddTemplateRectangle(40, 800, 160, 24, false), &own),
              kNoErr);
    ASSERT_EQ(frames->NewInPathText(kPlaceAbove, nullptr, kHorizontalTextOrientation,
                                    testing_support::AddTemplateRectangle(40, 740, 160, 24, false), &plain),
              kNoErr);
    testing_support::SetStoryText(own, "Own");
    testing_support::SetStoryText(plain, "Plain");
    // The first field into both, into the first with its own option.
    ASSERT_EQ(tags->SetTag(own, "VKT_pvdla_Assign_L", kTagString, kOwnOption), kNoErr);
    ASSERT_EQ(tags->SetTag(plain, "VKT_pvdla_Assign_L", kTagString, "1"), kNoErr);
    own_ = host.Art(own)->id;
    plain_ = host.Art(plain)->id;
    testing_support::SaveTemplate(host, out_ / "template.svg");
    host.Finish();
    data_ = testing_support::WriteBytes(out_, "records.txt",
                                        "\xEF\xBB\xBF" + testing_support::Utf8Tsv(testing_support::DataTable{{kFitRecordOne}, {kFitRecordTwo}}))
                .string();
  }
  // The template opened with the data file; switch is the Layout panel's text-width box, keys
  // the key lines around the one-record run.
  // overflowNamed: a text runs past its frame where no fitting ran, so the import's end message
  // names the record, and is answered.
  std::string RunOneRecord(bool widthBox, const std::string& keysDown, const std::string& keysUp,
                           bool overflowNamed = false) {
    const std::string script = "document open template.svg\n"
                               "menu \"レコード順次取り込み配列\"\n"
                               "answer \"" + data_ + "\"\n"
                               "control 2145 click\n" +
                               // The text-width panel comes up beside the Layout panel; it goes again.
                               std::string(widthBox ? "control 2156 check on\nmenu \"文字幅自動調整\"\n" : "") +
                               "select id " + std::to_string(own_) + " " + std::to_string(plain_) + "\n" + keysDown +
                               "control 2162 click\n" + (overflowNamed ? "answer ok\n" : "") + keysUp +
                               "document save filled.svg\n"
                               "export filled.pdf\n";
    return testing_support::RunScript(dir_, script, (dir_.path() / "home").string());
  }

  testing_support::TempDir dir_{testing_support::TempDir::kMemory};
  fs::path out_;
  std::string data_;
  std::uint32_t own_ = 0, plain_ = 0;
};

TEST_F(LayoutFitScriptTest, TheAssignmentsOwnOptionIsAppliedInsteadOfThePanels) {
  const std::string report = RunOneRecord(true, "", "");
  ASSERT_NE(report.find("done"), std::string::npos) << report;
  const auto doc = layout_test::ReadDocument(out_ / "filled.svg");
  ASSERT_TRUE(doc);
  const FilledFrame own = ReadFilledFrame(*doc, kOwnOption), plain = ReadFilledFrame(*doc, "1");
  for (const FilledFrame* f : {&own, &plain}) {
    EXPECT_EQ(f->text, kFitRecordOne);
    EXPECT_FALSE(f->overflow);
    EXPECT_EQ(f->laidOut, kFitRecordOne) << "the laid-out lines hold the whole record text";
    EXPECT_TRUE(f->uniform);
    EXPECT_LT(f->hscale, 1.0) << "no tracking alone fits: the ratio shrinks";
    EXPECT_GT(f->hscale, 0.3);
  }
  // The own option goes down to -100, the panel's factory setting to -50.
  EXPECT_EQ(own.tracking, -100);
  EXPECT_EQ(plain.tracking, -50);
  EXPECT_GT(own.hscale, plain.hscale) << "more tracking taken, less ratio needed";
  // Both texts whole in the PDF, however its text is cut into lines.
  const std::string pdf = WithoutSpaces(layout_test::PdfText(out_ / "filled.pdf"));
  const std::string record = kFitRecordOne;
  std::size_t first = pdf.find(record);
  ASSERT_NE(first, std::string::npos) << pdf;
  EXPECT_NE(pdf.find(record, first + record.size()), std::string::npos) << pdf;
}

TEST_F(LayoutFitScriptTest, AltAtTheStartSkipsTheOwnOptionsWhileTextsWithoutFollowTheSwitch) {
  struct Case {
    bool widthBox, alt;
    bool ownFits, plainFits;
  };
  for (const Case c : {Case{true, true, false, true}, Case{false, true, false, false}, Case{false, false, true, false}}) {
    SCOPED_TRACE(std::string(c.widthBox ? "box on" : "box off") + (c.alt ? ", Alt held" : ""));
    const std::string report =
        RunOneRecord(c.widthBox, c.alt ? "key alt down\n" : "", c.alt ? "key alt up\n" : "", true);
    ASSERT_NE(report.find("done"), std::string::npos) << report;
    const auto doc = layout_test::ReadDocument(out_ / "filled.svg");
    ASSERT_TRUE(doc);
    const FilledFrame own = ReadFilledFrame(*doc, kOwnOption), plain = ReadFilledFrame(*doc, "1");
    EXPECT_EQ(own.text, kFitRecordOne);
    EXPECT_EQ(plain.text, kFitRecordOne);
    EXPECT_EQ(own.overflow, !c.ownFits);
    EXPECT_EQ(plain.overflow, !c.plainFits);
    EXPECT_EQ(own.tracking, c.ownFits ? -100 : 0);
    EXPECT_EQ(plain.tracking, c.plainFits ? -50 : 0);
    EXPECT_EQ(own.hscale < 1.0, c.ownFits);
    EXPECT_EQ(plain.hscale < 1.0, c.plainFits);
    if (c.plainFits) {
      EXPECT_EQ(plain.laidOut, kFitRecordOne);
    }
  }
}

}  // namespace
