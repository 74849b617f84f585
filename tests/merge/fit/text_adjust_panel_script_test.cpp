// The text-width adjustment panel through the host program: opened from its menu item, its clamps
// and spin steps, fitting the selected frames (stopped by a cancel, refused without a selection)
// and reading a selected text's assignment back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "host/doc/persist.h"
#include "host/host_app.h"
#include "host/text/layout.h"
#include "plugin/presets/preset_file_format.h"
#include "platform/suites/font.h"
#include "platform/suites/tag.h"
#include "platform/suites/text.h"
#include "tests/support/doc_fixture.h"
#include "tests/support/run_script.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kOpenTextAdjust = "menu \"文字幅自動調整\"\n";

// A document of area-text frames (point text for a value that begins with "point:"), each with
// text (by default one that overflows it) and an optional assignment value, written where a script
// opens it.
void WriteFramesDocument(const fs::path& file, const std::vector<std::string>& assignments,
                         const std::u16string& text = u"RECORD TEXT THAT IS TOO LONG FOR ITS FRAME") {
  testing_support::DocumentHost h;
  const auto* frames = h.Suite<AITextFrameSuite>();
  const auto* ranges = h.Suite<ATETextRangeSuite>();
  const auto* tags = h.Suite<AITagSuite>();
  AIFontKey ocrb = nullptr;
  ASSERT_EQ(h.Suite<AIFontSuite>()->FindFont("OCRB-Regular", &ocrb), kNoErr);
  double y = 780;
  for (std::string value : assignments) {
    AIArtHandle frame = nullptr;
    if (value.starts_with("point:")) {
      value.erase(0, 6);
      ASSERT_EQ(frames->NewPointText(kPlaceInsideOnTop, nullptr, kHorizontalTextOrientation, {50, y}, &frame), kNoErr);
    } else {
      host::doc::Art* path = h.doc.NewArt(kPathArt);
      for (AIRealPoint p : {AIRealPoint{50, y}, {170, y}, {170, y - 24}, {50, y - 24}})
        path->segments.push_back({p, p, p, 1});
      path->closed = true;
      ASSERT_EQ(frames->NewInPathText(kPlaceInsideOnTop, nullptr, kHorizontalTextOrientation, h.Handle(path), &frame),
                kNoErr);
    }
    ATETextRange r;
    ASSERT_EQ(frames->GetStoryRange(frame, &r), kNoErr);
    ASSERT_EQ(ranges->Replace(&r, text.data(), text.size()), kNoErr);
    ATECharFeatures f;
    f.font = ocrb;
    f.fontSize = 10;
    ASSERT_EQ(ranges->SetLocalCharFeatures(r, f), kNoErr);
    if (!value.empty()) {
      ASSERT_EQ(tags->SetTag(frame, "VKT_pvdla_Assign_L", kTagString, value.c_str()), kNoErr);
    }
    y -= 40;
  }
  std::string why;
  ASSERT_EQ(host::doc::WriteDocumentFile(h.doc, file.string(), &why), kNoErr) << why;
}

struct FrameState {
  std::int32_t tracking;
  double hscale;
  bool overflow;
};

std::vector<FrameState> FramesOf(const fs::path& file) {
  std::unique_ptr<host::doc::Document> doc;
  std::string why;
  EXPECT_TRUE(host::doc::ReadDocumentFile(file.string(), &doc, &why)) << why;
  std::vector<FrameState> out;
  if (!doc) return out;
  for (host::doc::Art* a : doc->AllArt()) {
    if (a->type != kTextFrameArt) continue;
    const auto& story = a->EditDetail().text.story;
    out.push_back({story.Runs().front().features.tracking, story.Runs().front().features.horizontalScale,
                   story.Layout().overflow});
  }
  return out;
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(TextAdjustPanelScript, ClampsAndSpinSteps) {
  testing_support::TempDir dir{testing_support::TempDir::kMemory};
  const std::string home = (dir.path() / "home").string();
  const std::string report = testing_support::RunScript(dir, std::string("document new\n") + kOpenTextAdjust + R"(
expect 2370 text "100"
expect 2108 text "-50"
expect 2373 checked
expect 2368 hidden
expect 2369 hidden
control 2108 text "20000"
expect 2108 text "0"
control 2108 text "500"
expect 2110 text "0"
expect 2108 text "0"
control 2110 text "-5000"
expect 2110 text "0"
control 2108 text "-5000"
expect 2108 text "-1000"
control 2370 text "1"
expect 2370 text "2"
control 2370 text "50000"
expect 2370 text "10000"
control 2110 text "300"
control 2108 text "20"
control 2109 spin 1
expect 2108 text "30"
control 2111 spin -2
expect 2110 text "280"
control 2371 spin -1
expect 2370 text "9999"
control 2373 click
expect 2373 unchecked
)", home);
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  // Shutdown keeps the panel's values as "Last Setting"; the hidden spare tracking followed the range
  // into it (30 to 280 holds no 0).
  const std::string presets = ReadFile(fs::path(home) / "QAVI7 User Settings" / "QAVI5_PST_TextAdjust.txt");
  EXPECT_NE(presets.find("$\tLast Setting\r\n~\t1\r\nA\t30\r\nB\t280\r\nH\t0\r\nI\t30\r\nJ\t99.990000\r\nK\t0\r\n"),
            std::string::npos)
      << presets;
}

// "縮小のみ" changes on a click, both ways, and "Last Setting" keeps it (key K): the next start shows
// what the last click left.
TEST(TextAdjustPanelScript, ShrinkOnlyTogglesAndItsPresetKeyFollows) {
  testing_support::TempDir dir{testing_support::TempDir::kMemory};
  const std::string home = (dir.path() / "home").string();
  const fs::path presets = fs::path(home) / "QAVI7 User Settings" / "QAVI5_PST_TextAdjust.txt";
  for (const auto& [before, after, key] : {std::tuple{"checked", "unchecked", "K\t0"}, {"unchecked", "checked", "K\t1"}}) {
    SCOPED_TRACE(after);
    const std::string report = testing_support::RunScript(
        dir,
        std::string("document new\n") + kOpenTextAdjust + "expect 2373 " + before + "\ncontrol 2373 click\nexpect 2373 " +
            after + "\ncontrol 2373 click\nexpect 2373 " + before + "\ncontrol 2373 check " +
            (std::string(after) == "checked" ? "on" : "off") + "\n",
        home);
    ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
    const std::string text = ReadFile(presets);
    const std::size_t last = text.find("$\tLast Setting\r\n");
    ASSERT_NE(last, std::string::npos) << text;
    EXPECT_NE(text.find(std::string("\r\n") + key + "\r\n", last), std::string::npos) << text;
  }
}

// Whatever is typed into either bound, the minimum stays at most the maximum, and "選択文字を調整"
// never leaves a text that fits at tracking 0 overflowing or with its letters drawn together: a
// minimum of 20000 with a maximum of 0 once searched between 0 and 10000 from 5000, a maximum of
// -5000 with a minimum of 0 down to -999. A bound is a whole number: "-12.7" is refused, told.
TEST(TextAdjustPanelScript, TypedBoundsKeepTheMinimumAtMostTheMaximum) {
  struct Case {
    int edit;
    const char* typed;
    const char* min;
    const char* max;
    bool refused = false;
  };
  const Case cases[] = {
      {2108, "20000", "0", "0"},   {2110, "20000", "0", "10000"}, {2108, "-5000", "-1000", "0"},
      {2110, "-5000", "0", "0"},   {2108, "500", "0", "0"},       {2110, "500", "0", "500"},
      {2108, "abc", "0", "0"},     {2110, "abc", "0", "0"},       {2108, "-12.7", "0", "0", true},
      {2110, "-12.7", "0", "0", true},
  };
  testing_support::TempDir dir{testing_support::TempDir::kMemory};
  const fs::path doc = dir.path() / "fits.svg";
  WriteFramesDocument(doc, {""}, u"FITS AT ZERO");
  ASSERT_FALSE(HasFatalFailure());
  std::string script = "document open \"" + doc.string() + "\"\n" + kOpenTextAdjust + "select all\n";
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    // From 0 and 0, one bound typed; the fit, saved (each fit searches from its own bounds).
    script += "control 2108 text \"0\"\ncontrol 2110 text \"0\"\n";
    script += std::string(c.refused ? "answer ok\n" : "") + "control " + std::to_string(c.edit) + " text \"" + c.typed +
              "\"\n";
    script += std::string("expect 2108 text \"") + c.min + "\"\nexpect 2110 text \"" + c.max + "\"\n";
    script += "control 2120 click\ndocument save \"case" + std::to_string(i) + ".svg\"\n";
  }
  const std::string report = testing_support::RunScript(dir, script);
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(std::string(cases[i].edit == 2108 ? "minimum " : "maximum ") + cases[i].typed);
    const auto states = FramesOf(dir.path() / "out" / ("case" + std::to_string(i) + ".svg"));
    ASSERT_EQ(states.size(), 1u);
    EXPECT_FALSE(states[0].overflow);
    EXPECT_GE(states[0].tracking, 0) << "0 lies between the bounds and the text fits there";
    EXPECT_LE(states[0].tracking, std::stoi(cases[i].max));
  }
}

TEST(TextAdjustPanelScript, MenuItemTogglesThePanel) {
  testing_support::TempDir dir{testing_support::TempDir::kMemory};
  const std::string shown = std::string("document new\n") + kOpenTextAdjust + "expect 2120 shown\n";
  std::string report = testing_support::RunScript(dir, shown + kOpenTextAdjust + kOpenTextAdjust + "expect 2120 shown\n");
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  // The second choice hides it: no panel is left to act on.
  report = testing_support::RunScript(dir, shown + kOpenTextAdjust + "expect 2120 shown\n");
  EXPECT_NE(report.find("line 5: expect 2120 shown: FAILED: no modal dialog runs and no panel is shown"),
            std::string::npos)
      << report;
}

TEST(TextAdjustPanelScript, CancelAfterTwoFramesKeepsTwoFitted) {
  testing_support::TempDir dir{testing_support::TempDir::kMemory};
  const fs::path doc = dir.path() / "frames.svg";
  WriteFramesDocument(doc, {"", "", "", "", ""});
  ASSERT_FALSE(HasFatalFailure());
  const std::string report = testing_support::RunScript(
      dir, "document open \"" + doc.string() + "\"\n" + kOpenTextAdjust +
               "select all\ncancel after 2\ncontrol 2120 click\ndocument save \"after.svg\"\n");
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  const auto states = FramesOf(dir.path() / "out" / "after.svg");
  ASSERT_EQ(states.size(), 5u);
  int fitted = 0;
  for (const FrameState& s : states) fitted += !s.overflow;
  EXPECT_EQ(fitted, 2);
  for (const FrameState& s : states)
    if (s.overflow) {
      EXPECT_EQ(s.tracking, 0);
      EXPECT_EQ(s.hscale, 1.0);
    } else {
      EXPECT_EQ(s.tracking, -50) << "no tracking fits: the minimum, then the ratio shrinks";
      EXPECT_LT(s.hscale, 1.0);
    }
}

TEST(TextAdjustPanelScript, NothingSelectedAlertsAndLeavesNoUndoStep) {
  testing_support::TempDir dir{testing_support::TempDir::kMemory};
  const fs::path doc = dir.path() / "frames.svg";
  WriteFramesDocument(doc, {""});
  ASSERT_FALSE(HasFatalFailure());
  const std::string report = testing_support::RunScript(
      dir, "document open \"" + doc.string() + "\"\n" + kOpenTextAdjust +
               "select none\nanswer ok\ncontrol 2120 click\nundo\n");
  // The alert took the queued answer (one left over would fail the run before this line).
  EXPECT_NE(report.find("line 5: control 2120 click: ok"), std::string::npos) << report;
  EXPECT_NE(report.find("line 6: undo: FAILED: there is nothing to undo"), std::string::npos) << report;
}

TEST(TextAdjustPanelScript, ReadsTheOneSelectedTextsAssignment) {
  testing_support::TempDir dir{testing_support::TempDir::kMemory};
  const fs::path one = dir.path() / "one.svg";
  const fs::path two = dir.path() / "two.svg";
  const fs::path point = dir.path() / "point.svg";
  WriteFramesDocument(one, {"2T(-100~20,5,80)h"});
  WriteFramesDocument(two, {"2T(-100~20,5,80)h", "3"});
  WriteFramesDocument(point, {"point:2T(-100~20,5,80)h"});
  ASSERT_FALSE(HasFatalFailure());
  // "Last Setting" with the spare flag set: reading an assignment clears it.
  const fs::path home = dir.path() / "home";
  fs::create_directories(home / "QAVI7 User Settings");
  std::ofstream(home / "QAVI7 User Settings" / "QAVI5_PST_TextAdjust.txt", std::ios::binary)
      << kPresetHeaderUtf8
      << "\tQAVI5_PST_TextAdjust.txt\r\n$\tDefault Setting\r\nA\t-50\r\nB\t0\r\nH\t0\r\nI\t0\r\nJ\t1.000000\r\nK\t0\r\n"
      << "$\tLast Setting\r\nA\t-50\r\nB\t0\r\nH\t1\r\nI\t0\r\nJ\t1.000000\r\nK\t0\r\n";
  const std::string report = testing_support::RunScript(
      dir,
      "document open \"" + point.string() + "\"\n" + kOpenTextAdjust +
          // a point text's assignment is not read: the warning, and the panel keeps its values
          "select all\nanswer ok\ncontrol 2372 click\nexpect 2108 text \"-50\"\ndocument close\n" +
          // with two texts selected the selection notification says nothing; the button warns
          "document open \"" + two.string() + "\"\nselect all\nanswer ok\ncontrol 2372 click\n" +
          "expect 2108 text \"-50\"\ndocument close\n" +
          "document open \"" + one.string() + "\"\n" + R"(
select all
control 2372 click
expect 2108 text "-100"
expect 2110 text "20"
expect 2370 text "80"
expect 2373 checked
)",
      home.string());
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  const std::string presets = ReadFile(home / "QAVI7 User Settings" / "QAVI5_PST_TextAdjust.txt");
  EXPECT_NE(presets.find("$\tLast Setting\r\n~\t1\r\nA\t-100\r\nB\t20\r\nH\t0\r\nI\t5\r\nJ\t0.800000\r\nK\t1\r\n"),
            std::string::npos)
      << presets;
}

// An assignment's options outside the panel's ranges come into the panel brought into them.
TEST(TextAdjustPanelScript, ReadsHostileOptionsIntoThePanelsRanges) {
  testing_support::TempDir dir{testing_support::TempDir::kMemory};
  const fs::path one = dir.path() / "one.svg";
  WriteFramesDocument(one, {"5T(30000~-30000,0,100000000)H"});
  ASSERT_FALSE(HasFatalFailure());
  const std::string report = testing_support::RunScript(
      dir, "document open \"" + one.string() + "\"\n" + kOpenTextAdjust + R"(select all
control 2372 click
expect 2108 text "-1000"
expect 2110 text "10000"
expect 2370 text "10000"
expect 2373 unchecked
)");
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
}

// The warning's preference silences it: two selected texts read nothing and say nothing.
TEST(TextAdjustPanelScript, SilencedWarningStaysQuiet) {
  testing_support::TempDir dir{testing_support::TempDir::kMemory};
  const fs::path two = dir.path() / "two.svg";
  WriteFramesDocument(two, {"2T(-100~20,5,80)h", "3"});
  ASSERT_FALSE(HasFatalFailure());
  const fs::path home = dir.path() / "home";
  {
    host::HostOptions options;
    options.home = home;
    options.pluginFile = home / "plugin" / "QAVI7.aip";
    host::HostApp app(options);
    app.preferences.Put("DontShowWarningAgain", "_VqKT_BCQAVI7_TextAdjustNotAssignedWarning_", true);
    app.SavePreferences();
  }
  const std::string report = testing_support::RunScript(
      dir, "document open \"" + two.string() + "\"\n" + kOpenTextAdjust + "select all\ncontrol 2372 click\n",
      home.string());
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
}

}  // namespace
