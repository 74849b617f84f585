// The stand-in host's text engine on pinned fonts: the font list and its metrics, story editing,
// and layouts (tracking, scaling, breaking, overflow, threads, path text, Japanese text).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "host/text/fonts.h"
#include "host/text/layout.h"
#include "host/text/render.h"
#include "host/text/story.h"

namespace {

using namespace host::text;

constexpr const char* kOcrB = "OCRB-Regular";   // fonts-ocr-b
constexpr const char* kGothic = "IPAGothic";    // fonts-ipafont-gothic

CharFeatures Features(const char* font, double size, std::int32_t tracking = 0, double hscale = 1) {
  CharFeatures f;
  f.font = font;
  f.size = size;
  f.tracking = tracking;
  f.horizontalScale = hscale;
  return f;
}

Story PointText(std::u16string_view text, const CharFeatures& f) {
  Story s;
  s.SetCharFeatures(0, 0, f);
  s.Insert(0, text);
  s.Frames().push_back(Frame{});
  return s;
}

Frame Area(double left, double top, double right, double bottom) {
  Frame f;
  f.kind = FrameKind::kArea;
  f.area = {left, top, right, bottom};
  return f;
}

double FirstLineWidth(const Story& s) { return s.Layout().frames.at(0).lines.at(0).width; }

TEST(TextFonts, ListHoldsThePinnedFacesWithTheirTechnology) {
  const FontList& fonts = FontList::Get();
  auto ocr = fonts.Find(kOcrB);
  auto gothic = fonts.Find(kGothic);
  ASSERT_TRUE(ocr && gothic) << "fonts-ocr-b and fonts-ipafont-gothic are installed by ./run";
  const FontFace& o = fonts.Faces()[*ocr];
  EXPECT_EQ(o.family, "OCR B");
  EXPECT_EQ(o.uiName, "OCR B Regular");
  EXPECT_EQ(o.technology, FontTechnology::kCff);
  EXPECT_TRUE(o.openType);
  const FontFace& g = fonts.Faces()[*gothic];
  EXPECT_EQ(g.technology, FontTechnology::kTrueType);
  EXPECT_FALSE(g.openType);
  EXPECT_FALSE(fonts.Find("NoSuchFont-Regular"));
  // The same face installed under two paths is listed once.
  int gothics = 0;
  for (auto& f : fonts.Faces()) gothics += f.name == kGothic;
  EXPECT_EQ(gothics, 1);
  EXPECT_EQ(fonts.Default(0), ocr) << "digits default to OCR-B";
}

TEST(TextFonts, FacesOfOneFamilyWithTheSameWeightStayApart) {
  // "OCR B Sharp" shares family, weight and slant with "OCR B Regular"; drawing must still use it.
  const FontList& fonts = FontList::Get();
  ASSERT_TRUE(fonts.Find("OCRBS-Sharp"));
  Story sharp = PointText(u"0", Features("OCRBS-Sharp", 10));
  Story regular = PointText(u"0", Features(kOcrB, 10));
  EXPECT_EQ(sharp.Layout().frames[0].lines[0].clusters[0].faceName, "OCRBS-Sharp");
  EXPECT_EQ(regular.Layout().frames[0].lines[0].clusters[0].faceName, kOcrB);
}

TEST(TextFonts, MetricsAndDigitHeight) {
  const FontList& fonts = FontList::Get();
  FontMetrics m;
  ASSERT_EQ(fonts.Metrics(kOcrB, &m), kNoErr);
  EXPECT_GT(m.ascent, 0.5);
  EXPECT_GT(m.descent, 0.0);
  EXPECT_LT(m.ascent + m.descent, 2.0);
  double h = 0;
  ASSERT_EQ(fonts.GlyphHeight(kOcrB, U'0', &h), kNoErr);
  EXPECT_GT(h, 0.6);  // the outline test checks it against the glyph's path
  EXPECT_LT(h, m.ascent);
  EXPECT_EQ(fonts.GlyphHeight(kOcrB, U'組', &h), host::text::kNoGlyphErr);
  EXPECT_EQ(h, 0.0);
  ASSERT_EQ(fonts.GlyphHeight(kGothic, U'組', &h), kNoErr);
  EXPECT_GT(h, 0.5);
  EXPECT_EQ(fonts.Metrics("NoSuchFont-Regular", &m), kNotFoundErr);
}

TEST(TextStory, ReplaceKeepsFeaturesParagraphsAndRuns) {
  Story s;
  s.SetCharFeatures(0, 0, Features(kOcrB, 10));
  ASSERT_EQ(s.Insert(0, u"AB\rCD"), kNoErr);
  EXPECT_EQ(s.ParagraphCount(), 2u);
  ASSERT_EQ(s.SetParaFeatures(3, 1, {Justification::kCenter}), kNoErr);
  ASSERT_EQ(s.SetParaFeatures(0, 3, {Justification::kRight}), kNoErr) << "\"AB\\r\": the first paragraph only";
  EXPECT_EQ(s.Paragraph(1).justification, Justification::kCenter);
  ASSERT_EQ(s.ModifyCharFeatures(1, 1, [](CharFeatures& f) { f.tracking = 50; }), kNoErr);
  ASSERT_EQ(s.Runs().size(), 3u);
  // Text inserted after the tracked B takes its features and its paragraph.
  ASSERT_EQ(s.Insert(2, u"x"), kNoErr);
  EXPECT_EQ(s.Text(), u"ABx\rCD");
  EXPECT_EQ(s.Runs(1, 2).size(), 1u);
  EXPECT_EQ(s.Runs(2, 1)[0].features.tracking, 50);
  // Joining the paragraphs keeps the first paragraph's features.
  ASSERT_EQ(s.Replace(3, 1, u""), kNoErr);
  EXPECT_EQ(s.ParagraphCount(), 1u);
  EXPECT_EQ(s.Paragraph(0).justification, Justification::kRight);
  // Emptied, the story keeps the features of what was removed for the next text.
  s.Clear();
  EXPECT_TRUE(s.Runs().empty());
  ASSERT_EQ(s.Insert(0, u"9"), kNoErr);
  EXPECT_EQ(s.Runs()[0].features.font, kOcrB);
  EXPECT_EQ(s.Replace(2, 0, u"x"), kBadParameterErr);
  EXPECT_EQ(s.Replace(0, 5, u"x"), kBadParameterErr);
}

TEST(TextStory, ReflowSuspensionIsBalancedAndHoldsTheLayout) {
  Story s = PointText(u"12", Features(kOcrB, 10));
  double before = FirstLineWidth(s);
  s.SuspendReflow();
  s.Insert(2, u"34");
  EXPECT_EQ(FirstLineWidth(s), before) << "no reflow while suspended";
  ASSERT_EQ(s.ResumeReflow(), kNoErr);
  EXPECT_NEAR(FirstLineWidth(s), 2 * before, 1e-6) << "OCR-B is monospaced";
  EXPECT_EQ(s.ResumeReflow(), kBadParameterErr);
}

// A line of N characters is N * tracking / 1000 em wider, and the glyphs scale with the
// horizontal scale: the definitions of both features.
TEST(TextLayout, TrackingAndHorizontalScaleWidenTheLine) {
  const std::u16string text = u"4901234567894";
  const double size = 10;
  const double plain = FirstLineWidth(PointText(text, Features(kOcrB, size)));
  ASSERT_GT(plain, 0);
  struct Row {
    std::int32_t tracking;
    double hscale;
  };
  const Row rows[] = {{0, 0.5}, {-100, 1}, {0, 1}, {50, 1}, {100, 1}, {100, 1.2}, {300, 2}};
  double previous = 0;
  for (const Row& r : rows) {
    double w = FirstLineWidth(PointText(text, Features(kOcrB, size, r.tracking, r.hscale)));
    double expected = plain * r.hscale + double(text.size()) * r.tracking * size / 1000;
    EXPECT_NEAR(w, expected, 1e-3) << "tracking " << r.tracking << " scale " << r.hscale;
    EXPECT_GT(w, previous) << "rows grow";
    previous = w;
  }
}

TEST(TextLayout, AreaFrameBreaksAtSpacesAndReportsOverflow) {
  const CharFeatures f = Features(kOcrB, 10);
  const double twoWords = FirstLineWidth(PointText(u"0123 4567", f));
  Story s = PointText(u"0123 4567 89012", f);
  s.Frames()[0] = Area(0, 0, twoWords + 0.5, -100);
  const StoryLayout& all = s.Layout();
  ASSERT_EQ(all.frames[0].lines.size(), 2u);
  EXPECT_EQ(all.frames[0].lines[0].text, u"0123 4567 ");
  EXPECT_NEAR(all.frames[0].lines[0].width, twoWords, 1e-6) << "the trailing space hangs";
  EXPECT_EQ(all.frames[0].lines[1].text, u"89012");
  EXPECT_FALSE(all.overflow);
  // One line high: the second line does not fit.
  s.Frames()[0].area.bottom = -13;
  const StoryLayout& cut = s.Layout();
  ASSERT_EQ(cut.frames[0].lines.size(), 1u);
  EXPECT_TRUE(cut.overflow);
  EXPECT_EQ(cut.laidOut, 10u);
  // A word longer than the line is broken inside; a frame narrower than one character holds none.
  s.Frames()[0] = Area(0, 0, twoWords / 4, -100);
  EXPECT_EQ(s.Layout().frames[0].lines[0].text, u"01");
  s.Frames()[0] = Area(0, 0, 1, -100);
  EXPECT_TRUE(s.Layout().frames[0].lines.empty());
  EXPECT_EQ(s.Layout().laidOut, 0u);
}

// More tracking or a wider scale never lets more text fit: what the text-width fitting relies on.
TEST(TextLayout, MoreTrackingNeverFitsMoreText) {
  Story s = PointText(u"QAVI7 4901234567894 組版 ABC DEF GHI", Features(kOcrB, 9));
  s.Frames()[0] = Area(0, 0, 60, -25);
  std::uint32_t previous = ~0u;
  for (int t = -200; t <= 600; t += 25) {
    s.ModifyCharFeatures(0, s.Size(), [&](CharFeatures& f) { f.tracking = t; });
    std::uint32_t fit = s.Layout().laidOut;
    EXPECT_LE(fit, previous) << "tracking " << t;
    previous = fit;
  }
  previous = ~0u;
  for (double h = 0.3; h <= 3.0; h += 0.1) {
    s.ModifyCharFeatures(0, s.Size(), [&](CharFeatures& f) { f.tracking = 0; f.horizontalScale = h; });
    std::uint32_t fit = s.Layout().laidOut;
    EXPECT_LE(fit, previous) << "scale " << h;
    previous = fit;
  }
}

TEST(TextLayout, ThreadedStoryFlowsIntoItsSecondFrame) {
  Story s = PointText(u"1111 2222 3333 4444", Features(kOcrB, 10));
  const double word = FirstLineWidth(PointText(u"1111", Features(kOcrB, 10)));
  s.Frames()[0] = Area(0, 0, word + 1, -25);     // two lines of 12 pt leading
  s.Frames().push_back(Area(100, 0, 100 + word + 1, -100));
  const StoryLayout& l = s.Layout();
  ASSERT_EQ(l.frames.size(), 2u);
  ASSERT_EQ(l.frames[0].lines.size(), 2u);
  EXPECT_EQ(l.frames[0].lines[1].text, u"2222 ");
  ASSERT_EQ(l.frames[1].lines.size(), 2u);
  EXPECT_EQ(l.frames[1].lines[0].text, u"3333 ");
  EXPECT_EQ(l.frames[1].lines[0].origin.h, 100);
  EXPECT_FALSE(l.overflow);
  s.Frames().pop_back();
  EXPECT_TRUE(s.Layout().overflow);
}

TEST(TextLayout, ParagraphsLineFeedsAndJustification) {
  Story s = PointText(u"A\nB\rC", Features(kOcrB, 10));
  s.SetParaFeatures(4, 1, {Justification::kRight});
  const auto& lines = s.Layout().frames[0].lines;
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].text, u"A\n") << "a line feed stays in its line; a return does not";
  EXPECT_EQ(lines[1].text, u"B");
  EXPECT_NEAR(lines[1].origin.v, -12, 1e-9) << "automatic leading is 120 %";
  EXPECT_NEAR(lines[2].origin.h, -lines[2].width, 1e-9) << "point text ends at its anchor";
  // Line texts add up to the story less its returns.
  std::size_t units = 0;
  for (auto& l : lines) units += l.text.size();
  EXPECT_EQ(units, s.Size() - 1);
}

// Every kind of line break in a frame two lines high, point text and vertical text: CR LF and LF
// CR are one break (the data merge writes every break as CR LF), so the second line holds "B"
// instead of an empty line; line feeds and returns pair from the left.
TEST(TextLayout, EveryLineBreakKindIsOneBreak) {
  struct Row {
    std::u16string_view text;
    std::vector<std::u16string_view> lines;  // the line texts of a frame with room for all of them
  };
  const Row rows[] = {
      {u"A\rB", {u"A", u"B"}},
      {u"A\nB", {u"A\n", u"B"}},
      {u"A\r\nB", {u"A\n", u"B"}},
      {u"A\n\rB", {u"A\n", u"B"}},
      // a pair, then a break of its own (an empty line between)
      {u"A\r\n\rB", {u"A\n", u"", u"B"}},
      {u"A\n\r\nB", {u"A\n", u"\n", u"B"}},
      {u"A\r\r\nB", {u"A", u"\n", u"B"}},
      {u"A\r\n\r\nB", {u"A\n", u"\n", u"B"}},
      // a final pair opens an empty last line, as a final return does
      {u"A\r\n", {u"A\n", u""}},
      {u"\r\nB", {u"\n", u"B"}},
  };
  const CharFeatures f = Features(kOcrB, 10);
  for (const Row& row : rows) {
    const std::string name(row.text.begin(), row.text.end());
    for (Orientation orientation : {Orientation::kHorizontal, Orientation::kVertical}) {
      SCOPED_TRACE(testing::PrintToString(name) + (orientation == Orientation::kVertical ? " vertical" : ""));
      Story point = PointText(row.text, f);
      point.Frames()[0].orientation = orientation;
      std::vector<std::u16string> lines;
      std::size_t units = 0;
      for (const Line& l : point.Layout().frames[0].lines) {
        lines.push_back(l.text);
        units += l.text.size();
      }
      EXPECT_EQ(lines, std::vector<std::u16string>(row.lines.begin(), row.lines.end()));
      EXPECT_EQ(units, row.text.size() - static_cast<std::size_t>(std::count(row.text.begin(), row.text.end(), u'\r')))
          << "the line texts add up to the story less its returns";
      EXPECT_FALSE(point.Layout().overflow);
      // Two lines of room (12 pt leading): only the rows of two lines fit whole; the others
      // overflow unless all that is left is the empty line of a final break.
      Story area = point;
      area.Frames()[0] = orientation == Orientation::kVertical ? Area(0, 0, 25, -100) : Area(0, 0, 100, -25);
      area.Frames()[0].orientation = orientation;
      const StoryLayout& two = area.Layout();
      ASSERT_EQ(two.frames[0].lines.size(), std::min<std::size_t>(row.lines.size(), 2));
      EXPECT_EQ(two.frames[0].lines[0].text, row.lines[0]);
      EXPECT_EQ(two.overflow, row.lines.size() > 2) << "every third line holds a character";
    }
  }
}

// One line of room: the second line's text overflows; a final pair's empty line does not.
TEST(TextLayout, APairAtTheFramesEndLeavesNoOverflowBehind) {
  const CharFeatures f = Features(kOcrB, 10);
  for (std::u16string_view text : {u"A\r\n", u"A\n\r", u"A\r", u"A\r\nB", u"A\n\rB"}) {
    Story s = PointText(text, f);
    s.Frames()[0] = Area(0, 0, 100, -13);
    const StoryLayout& l = s.Layout();
    ASSERT_EQ(l.frames[0].lines.size(), 1u);
    EXPECT_EQ(l.frames[0].lines[0].text, text[1] == u'\r' && text.size() == 2 ? u"A" : u"A\n");
    EXPECT_EQ(l.overflow, text.back() == u'B') << std::string(text.begin(), text.end());
  }
}

TEST(TextLayout, FullJustificationFillsEveryLineButTheLast) {
  Story s = PointText(u"11 22 33 44 55", Features(kOcrB, 10));
  const double twoWords = FirstLineWidth(PointText(u"11 22", Features(kOcrB, 10)));
  s.Frames()[0] = Area(0, 0, twoWords + 20, -100);
  s.SetParaFeatures(0, 0, {Justification::kFullLastLineLeft});
  const auto& lines = s.Layout().frames[0].lines;
  ASSERT_EQ(lines.size(), 3u);
  const PlacedCluster& lastOfFirst = lines[0].clusters[4];  // the second "2"
  EXPECT_NEAR(lastOfFirst.origin.h + lastOfFirst.advance, twoWords + 20, 1e-6) << "spread to the right edge";
  EXPECT_NEAR(lines[2].clusters[1].origin.h, lines[2].clusters[0].advance, 1e-6) << "the last line is set left";
}

TEST(TextLayout, PathTextRunsAlongThePathAndOverflows) {
  Story s = PointText(u"0123456789", Features(kOcrB, 10));
  const double full = FirstLineWidth(s);
  Frame f;
  f.kind = FrameKind::kPath;
  f.path = {{0, 0}, {full / 4, full / 4}, {full / 2, 0}};  // a roof, shorter than the text laid flat
  s.Frames()[0] = f;
  const StoryLayout& l = s.Layout();
  ASSERT_EQ(l.frames[0].lines.size(), 1u);
  EXPECT_TRUE(l.overflow);
  const auto& clusters = l.frames[0].lines[0].clusters;
  EXPECT_NEAR(clusters.front().angle, std::atan2(1, 1), 1e-9);
  EXPECT_NEAR(clusters.back().angle, -std::atan2(1, 1), 1e-9);
  EXPECT_EQ(l.laidOut, static_cast<std::uint32_t>(clusters.size()));
}

TEST(TextLayout, JapaneseTextUsesTheGothicFace) {
  Story s = PointText(u"組版QAVI7", Features(kGothic, 12));
  const auto& lines = s.Layout().frames[0].lines;
  ASSERT_EQ(lines.size(), 1u);
  ASSERT_EQ(lines[0].clusters.size(), 7u);
  for (auto& c : lines[0].clusters) {
    EXPECT_EQ(c.faceName, kGothic);
    EXPECT_FALSE(c.glyphs.empty());
  }
  EXPECT_NEAR(lines[0].clusters[1].origin.h, 12, 1e-6) << "ideographs are one em wide";
  // Vertical text stacks the characters downwards, one em cell each.
  s.Frames()[0].orientation = Orientation::kVertical;
  const auto& v = s.Layout().frames[0].lines[0].clusters;
  EXPECT_NEAR(v[0].origin.v - v[1].origin.v, 12, 1e-6);
}

TEST(TextOutline, DigitZeroIsOneGlyphWithItsCounter) {
  Story s = PointText(u"0 0", Features(kOcrB, 100));
  s.Frames()[0].matrix = {1, 0, 0, 1, 50, 20};
  auto glyphs = OutlineFrame(s, 0);
  ASSERT_EQ(glyphs.size(), 2u) << "the space has no outline";
  EXPECT_EQ(glyphs[0].contours.size(), 2u) << "outer edge and counter";
  double top = -1e9, bottom = 1e9;
  for (auto& c : glyphs[0].contours)
    for (auto& p : c.points) {
      top = std::max(top, p.anchor.v);
      bottom = std::min(bottom, p.anchor.v);
    }
  double h = 0;
  FontList::Get().GlyphHeight(kOcrB, U'0', &h);
  EXPECT_NEAR(top - bottom, 100 * h, 0.5) << "outlines are in document coordinates, y upwards";
  EXPECT_NEAR(bottom, 20, 2.0) << "sitting on the baseline at the frame's origin";
}

}  // namespace
