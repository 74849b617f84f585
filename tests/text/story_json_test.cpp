// A story through the document's JSON and back, and what reading does with damaged input.
#include <gtest/gtest.h>

#include "host/text/story_json.h"

namespace {

using namespace host::text;
using nlohmann::json;

// Covers a CR, an LF, CJK characters, a non-BMP emoji, a run with changed features, paragraph
// features and a rotated vertical path frame, so the round trip exercises each of them. The
// clamping rows later expect this story to have two paragraphs.
Story Sample() {
  Story s;
  CharFeatures f;
  f.font = "OCRB-Regular";
  f.size = 9;
  s.SetCharFeatures(0, 0, f);
  s.Insert(0, u"4901234\r組版QAVI7\n😀");
  s.ModifyCharFeatures(2, 3, [](CharFeatures& c) {
    c.tracking = -40;
    c.horizontalScale = 0.8;
    c.autoLeading = false;
    c.leading = 11;
    c.fill = {TextColor::Model::kCmyk, {0, 0.5, 1, 0}, "Gold", 0.25};
    c.fillOverprint = true;
  });
  s.SetParaFeatures(9, 0, {Justification::kCenter});
  Frame frame;
  frame.kind = FrameKind::kPath;
  frame.orientation = Orientation::kVertical;
  frame.matrix = {0, 1, -1, 0, 30, 40};
  frame.path = {{0, 0}, {10, 5}};
  s.Frames().push_back(frame);
  return s;
}

TEST(TextStoryJson, RoundTripKeepsEverything) {
  Story s = Sample();
  json j = StoryJson(s);
  EXPECT_EQ(j["content"], "4901234\r組版QAVI7\n😀");
  Story back = StoryFromJson(json::parse(j.dump()));
  EXPECT_TRUE(back == s);
  // Writing the reread story must give the same bytes, so serialising is canonical and does not
  // depend on how the story was built.
  EXPECT_EQ(StoryJson(back).dump(), j.dump()) << "canonical";
}

TEST(TextStoryJson, DamagedInputIsRefusedOrClamped) {
  const json good = StoryJson(Sample());
  struct Row {
    const char* what;
    void (*damage)(json&);
    bool refused;
  };
  // Rows marked refused must throw std::runtime_error. The rest must read, with out-of-range
  // values clamped.
  const Row rows[] = {
      {"runs short of the text", [](json& j) { j["runs"].erase(j["runs"].size() - 1); }, true},
      {"a run past the text", [](json& j) { j["runs"][0]["length"] = 1000; }, true},
      {"a run of length 0", [](json& j) { j["runs"][0]["length"] = 0; }, true},
      {"a lone surrogate as UTF-8", [](json& j) { j["content"] = "\xED\xA0\x80"; }, true},
      {"an unknown frame kind", [](json& j) { j["frames"][0]["kind"] = "spiral"; }, true},
      {"more path points than a story takes",
       [](json& j) {
         // The frame already has two points. Doubling a frame of 17,002 points passes the 32,767
         // path-point bound the document tests name.
         for (int i = 0; i < 17000; ++i) j["frames"][0]["path"].push_back({i, 0});
         j["frames"].push_back(j["frames"][0]);
       },
       true},
      {"a size of 1e9", [](json& j) { j["runs"][0]["size"] = 1e9; }, false},
      {"tracking below the range", [](json& j) { j["runs"][0]["tracking"] = -99999; }, false},
      {"a scale of 0", [](json& j) { j["runs"][0]["hscale"] = 0; }, false},
      {"more paragraphs than the text has", [](json& j) { j["paragraphs"].push_back({{"justification", 99}}); }, false},
  };
  // Each row damages a fresh copy of the good JSON, so damages never accumulate.
  for (const Row& r : rows) {
    json j = good;
    r.damage(j);
    if (r.refused) {
      EXPECT_THROW(StoryFromJson(j), std::runtime_error) << r.what;
      continue;
    }
    Story s = StoryFromJson(j);
    // Each clamped run must end up inside the font-size, tracking and scale bounds.
    for (auto& run : s.Runs()) {
      EXPECT_GE(run.features.size, kMinFontSize) << r.what;
      EXPECT_LE(run.features.size, kMaxFontSize) << r.what;
      EXPECT_GE(run.features.tracking, kMinTracking) << r.what;
      EXPECT_GE(run.features.horizontalScale, kMinScale) << r.what;
    }
    // A paragraph entry beyond the text is dropped rather than refused, so the count stays at the
    // sample's two.
    EXPECT_EQ(s.ParagraphCount(), 2u) << r.what;
  }
}

}  // namespace
