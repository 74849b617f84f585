// BuildQrGeometry's drawing at a fixed text ascent and descent: text placements, the part grid,
// module shapes with the dark-module correction, the logo guide, the path count and the anchor.
#include <gtest/gtest.h>

#include <cmath>

#include "symbologies/matrix/matrix_geometry.h"
#include "tests/matrix/qr_family/qr_symbol_support.h"

namespace {

using qr_symbol_test::QrSymbolTest;

// Fixed text metrics passed to Draw as {kAscent, kDescent}; the expected placements below are
// derived from them, e.g. a side-centred baseline moves by (A + D) / 2 - D = 3.
constexpr double kAscent = 8;
constexpr double kDescent = 2;
// The placement is set back to this identity before each draw, so drawn coordinates are the
// geometry's own and can be compared directly.
const AIRealMatrix kIdentity{1, 0, 0, 1, 0, 0};

// Adds counts of dark modules so that path counts can be checked: each dark module is drawn as one
// path, next to one quiet-zone square per part.
class QrGeometryTest : public QrSymbolTest {
 protected:
  // The dark modules of a part, counted on a matrix built apart from the drawing.
  int DarkModulesOfPart(const QrParams& p, int part) {
    std::vector<std::uint8_t> codewords;
    // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
    // returning void.
    EXPECT_EQ(EncodeQrDataPart(p, part, codewords), kNoErr);
    ModuleMatrix m;
    // Uses the params' model, version, level and mask, so the matrix matches what the drawing
    // used.
    EXPECT_EQ(BuildQrMatrix(p.model, p.chosenVersion, p.level, codewords, p.mask, m), kNoErr);
    int dark = 0;
    for (std::uint8_t v : m.values) dark += v & kModuleDark;
    return dark;
  }
  // Reads globals().dataPartCount, so it gives the right total only after a Prepare or Draw has
  // set up the parts.
  int DarkModules(const QrParams& p) {
    int dark = 0;
    for (int i = 0; i < globals().dataPartCount; ++i) dark += DarkModulesOfPart(p, i);
    return dark;
  }
};

TEST_F(QrGeometryTest, TwelveTextPlacements) {
  // Text placement codes 0 to 11, each checked against its row of the table below.
  for (std::int16_t code = 0; code < 12; ++code) {
    SCOPED_TRACE(code);
    auto p = Block();
    p->textShown = 1;
    p->textPlacement = code;
    // Both offsets are added to every expected position: x + 1.5 and y - 0.5.
    p->textOffsetX = 1.5;
    p->textOffsetY = -0.5;
    BarcodeDrawing d;
    AIRealMatrix placement = kIdentity;
    ASSERT_EQ(Draw(*p, "QAVI", d, placement, {}, {kAscent, kDescent}), kNoErr);
    ASSERT_EQ(d.textCount, 1);
    // Version 1 has 21 modules, so S is 29 modules including a 4-module quiet zone Q on each side;
    // z is the gap between the symbol's bottom edge and the baseline of text placed below it.
    const double M = p->moduleSize, Q = 4 * M, S = (21 + 8) * M, z = 10, A = kAscent, D = kDescent;
    struct Expected {
      double x, y;
      std::int16_t justification;
    };
    // Codes 0-2 put the baseline at D, so the descent sits on the symbol's top edge; codes 3-5 are
    // below the symbol; codes 6-8 are right-justified at x = 0 and codes 9-11 left-justified at x
    // = S, each going top, middle, bottom. For top, the ascent reaches -Q; for middle, the text
    // box is centred on -S/2; for bottom, the descent ends at -(S - Q).
    const Expected table[12] = {
        {Q, D, kJustifyLeft},
        {S / 2, D, kJustifyCentre},
        {S - Q, D, kJustifyRight},
        {Q, -(S + z), kJustifyLeft},
        {S / 2, -(S + z), kJustifyCentre},
        {S - Q, -(S + z), kJustifyRight},
        {0, -(A + Q), kJustifyRight},
        {0, -(S / 2 + (A + D) / 2 - D), kJustifyRight},
        {0, -(S - Q - D), kJustifyRight},
        {S, -(A + Q), kJustifyLeft},
        {S, -(S / 2 + (A + D) / 2 - D), kJustifyLeft},
        {S, -(S - Q - D), kJustifyLeft},
    };
    const TextInfo& t = d.textInfo[0];
    EXPECT_NEAR(t.x, table[code].x + 1.5, 1e-9);
    EXPECT_NEAR(t.y, table[code].y - 0.5, 1e-9);
    EXPECT_EQ(t.justification, table[code].justification);
    // The record's text holds two 0xFF bytes, and the readable data is checked in
    // globals().longOCRText instead.
    EXPECT_EQ(t.text[0], 0xFF);
    EXPECT_EQ(t.text[1], 0xFF);
    EXPECT_STREQ(globals().longOCRText, "QAVI");
  }
}

TEST_F(QrGeometryTest, ThreePartsOnATwoByTwoGrid) {
  // The test asserts three data parts, laid out two per row: parts 0 and 1 side by side, part 2
  // under part 0.
  auto p = Block(1, 0, 3);
  p->textShown = 1;
  p->textPlacement = 4;
  BarcodeDrawing d;
  AIRealMatrix placement = kIdentity;
  ASSERT_EQ(Draw(*p, "THREE PARTS ON A GRID", d, placement, {}, {kAscent, kDescent}), kNoErr);
  ASSERT_EQ(globals().dataPartCount, 3);
  // S is one part's side including its quiet zone, and it is also the grid's step.
  const double S = (QrSymbolSize(p->chosenVersion) + 8) * p->moduleSize;
  // the quiet-zone squares open each part, row by row
  std::vector<AIRealPoint> corners;
  for (std::int32_t i = 0; i < d.pathCount; ++i)
    if (d.paths[i].groupLevel < 2) corners.push_back(d.paths[i].points[0]);
  ASSERT_EQ(corners.size(), 3u);
  EXPECT_EQ(corners[0], (AIRealPoint{0, 0}));
  EXPECT_EQ(corners[1], (AIRealPoint{S, 0}));
  EXPECT_EQ(corners[2], (AIRealPoint{0, -S}));
  EXPECT_NEAR(d.textInfo[0].x, S, 1e-9);  // the middle of the two columns
  // The same 10-point gap as in the single-part table, measured below two rows of parts.
  EXPECT_NEAR(d.textInfo[0].y, -(2 * S + 10), 1e-9);
  // One path per dark module across all three parts, plus three squares.
  EXPECT_EQ(d.pathCount, DarkModules(*p) + 3);
  EXPECT_EQ(d.lastStyledPath, 1);
  EXPECT_EQ(d.paths[0].groupLevel, 1);  // text shown: the square opens a sub-group
}

TEST_F(QrGeometryTest, ShapeTwoAtMinusTwentyMicrons) {
  auto p = Block();
  p->moduleShape = 2;
  // In microns: MmToPoints(-0.02) makes c negative, so each module shrinks by |c|.
  p->darkModuleCorrection = -20;
  BarcodeDrawing d;
  AIRealMatrix placement = kIdentity;
  ASSERT_EQ(Draw(*p, "dots", d, placement), kNoErr);
  const double M = p->moduleSize, c = MmToPoints(-0.02), q = 4 * M;
  EXPECT_EQ(d.pathCount, DarkModules(*p) + 1);
  // With no text the square opens no sub-group, unlike the three-part test.
  EXPECT_EQ(d.paths[0].groupLevel, 0);
  // path 1: the finder's top-left module (row 0, column 0), a line drawn as a square c smaller
  const BarPath& finder = d.paths[1];
  ASSERT_EQ(finder.pointCount, 2);
  EXPECT_NEAR(finder.points[0].h, q + M / 2, 1e-9);
  // Because c is negative, the line starts |c|/2 below the top edge -q and runs M + c down, so the
  // shrunk square stays centred on the module.
  EXPECT_NEAR(finder.points[0].v, -q + c / 2, 1e-9);
  EXPECT_NEAR(finder.points[0].v - finder.points[1].v, M + c, 1e-9);
  EXPECT_NEAR(finder.lineWidth, M + c, 1e-9);
  EXPECT_EQ(finder.lineCap, 0);
  int dots = 0;
  for (std::int32_t i = 1; i < d.pathCount; ++i) {
    const BarPath& path = d.paths[i];
    // A dot is a zero-length, round-capped line whose width is its diameter.
    if (path.pointCount == 2 && path.points[0] == path.points[1]) {
      ++dots;
      EXPECT_NEAR(path.lineWidth, M + c, 1e-9);
      EXPECT_EQ(path.lineCap, 1);
    } else {  // the function modules: butt-capped lines as long as they are wide
      ASSERT_EQ(path.pointCount, 2);
      EXPECT_NEAR(path.points[0].v - path.points[1].v, M + c, 1e-9);
      EXPECT_NEAR(path.lineWidth, M + c, 1e-9);
      EXPECT_EQ(path.lineCap, 0);
    }
  }
  // Shape 2 must draw at least one dot; the other paths go through the square branch.
  EXPECT_GT(dots, 0);
}

TEST_F(QrGeometryTest, ShapeThreeDotsEveryDarkModuleOnItsCentre) {
  auto p = Block();
  p->moduleShape = 3;
  // The mask is fixed so the matrix rebuilt below equals the drawn one.
  p->mask = 3;
  BarcodeDrawing d;
  AIRealMatrix placement = kIdentity;
  ASSERT_EQ(Draw(*p, "all dots", d, placement), kNoErr);
  std::vector<std::uint8_t> codewords;
  ASSERT_EQ(EncodeQrDataPart(*p, 0, codewords), kNoErr);
  ModuleMatrix m;
  ASSERT_EQ(BuildQrMatrix(1, p->chosenVersion, p->level, codewords, 3, m), kNoErr);
  const double M = p->moduleSize, q = 4 * M;
  // Index 0 is the quiet-zone square; module paths follow the matrix row by row, left to right.
  std::int32_t i = 1;
  for (int r = 0; r < m.rows; ++r)
    for (int c = 0; c < m.columns; ++c) {
      if (!m.Dark(r, c)) continue;
      ASSERT_LT(i, d.pathCount);
      const BarPath& path = d.paths[i++];
      ASSERT_EQ(path.pointCount, 2);
      EXPECT_NEAR(path.points[0].h, q + (c + 0.5) * M, 1e-9);
      // For module (0, 0) this is (q + M/2, -(q + M/2)), with y growing negative downward.
      EXPECT_NEAR(path.points[0].v, -(q + (r + 0.5) * M), 1e-9);
      EXPECT_EQ(path.points[0], path.points[1]);
      // With no correction the diameter is a full module.
      EXPECT_NEAR(path.lineWidth, M, 1e-9);
      EXPECT_EQ(path.lineCap, 1);
    }
  // No path remains beyond the dark modules.
  EXPECT_EQ(i, d.pathCount);
}

TEST_F(QrGeometryTest, LogoGuideAtOneHIsThreeModules) {
  // Per the test name, level H at version 1.
  auto p = Block(3);
  p->logoGuide = 1;
  p->model2Version = 0;  // version 1
  BarcodeDrawing d;
  AIRealMatrix placement = kIdentity;
  ASSERT_EQ(Draw(*p, "LOGO", d, placement), kNoErr);
  ASSERT_EQ(p->chosenVersion, 1);
  EXPECT_EQ(QrLogoGuideModules(1, 26), 3);  // sqrt(31.2) = 5.6, but n - 18 = 3
  // sqrt(0.15 * 8 * 346) = sqrt(415.2), which truncates to 20; this is below 23, so the expected
  // value is 20.
  EXPECT_EQ(QrLogoGuideModules(10, 346), std::min(41 - 18, static_cast<int>(std::sqrt(0.15 * 8 * 346))));
  const BarPath& guide = d.paths[d.pathCount];  // the slot after the counted paths
  ASSERT_EQ(guide.pointCount, 4);
  // A guide F = 3 modules wide centred in S = 29: corners at 13 M and 16 M from the square's edge.
  const double M = p->moduleSize, S = 29 * M, F = 3 * M;
  EXPECT_NEAR(guide.points[0].h, (S - F) / 2, 1e-9);
  EXPECT_NEAR(guide.points[0].v, -(S - F) / 2, 1e-9);
  EXPECT_NEAR(guide.points[2].h, (S + F) / 2, 1e-9);
  EXPECT_NEAR(guide.points[2].v, -(S + F) / 2, 1e-9);
  EXPECT_EQ(guide.closed, 1);

  auto m = Block(1);  // level M: no guide
  m->logoGuide = 1;
  BarcodeDrawing noGuide;
  // Reset before the second draw, so both draws start from identity.
  placement = kIdentity;
  ASSERT_EQ(Draw(*m, "LOGO", noGuide, placement), kNoErr);
  EXPECT_EQ(noGuide.paths[noGuide.pathCount].pointCount, 0);
}

TEST_F(QrGeometryTest, AnchorFourCentresTheSymbolOnThePlacementPoint) {
  for (bool regenerating : {true, false}) {
    SCOPED_TRACE(regenerating);
    auto p = Block();
    BarcodeDrawing d;
    // The placement moves the origin to (300, 400).
    AIRealMatrix placement{1, 0, 0, 1, 300, 400};
    SymbolGeometryContext ctx;
    ctx.originAnchor = 4;
    ctx.regenerating = regenerating;
    ASSERT_EQ(Draw(*p, "anchor", d, placement, ctx), kNoErr);
    const BarPath& box = d.paths[0];
    const double S = 29 * p->moduleSize;
    // The centre is taken from opposite corners 0 and 2 of the quiet-zone square.
    const AIRealPoint centre{(box.points[0].h + box.points[2].h) / 2, (box.points[0].v + box.points[2].v) / 2};
    // Only when regenerating does anchor 4 put the square's centre on the placement point.
    if (regenerating) {
      EXPECT_NEAR(centre.h, 300, 1e-9);
      EXPECT_NEAR(centre.v, 400, 1e-9);
    } else {  // a new symbol keeps its top-left corner on the point
      EXPECT_NEAR(box.points[0].h, 300, 1e-9);
      EXPECT_NEAR(box.points[0].v, 400, 1e-9);
      EXPECT_NEAR(centre.h, 300 + S / 2, 1e-9);
    }
  }
}

TEST_F(QrGeometryTest, APartThatFailsKeepsTheEarlierPartsUntransformed) {
  auto p = Block(1, 0, 2);
  p->textShown = 1;
  // The drawing is prepared by hand so BuildQrGeometry can be called directly, with a part altered
  // between planning and drawing.
  ASSERT_EQ(Prepare(*p, "TWO PARTS, THE SECOND LOST"), 1);
  ASSERT_EQ(ChooseQrVersion(*p, nullptr, nullptr), 1);
  ASSERT_EQ(globals().dataPartCount, 2);
  BarcodeDrawing d;
  d.pathCount = QrDrawingPathRoom(p->chosenVersion, 2);
  d.textCount = 1;
  ASSERT_EQ(d.AllocPaths(), kNoErr);
  ASSERT_EQ(d.AllocTextInfo(HeapTextInfoAllocator::Instance()), kNoErr);
  d.textInfo[0].fontSize = -1;  // what the geometry would overwrite
  const std::int32_t keptLength = globals().dataParts[1].length;
  globals().dataParts[1].length = 0;  // the second part holds nothing
  AIRealMatrix placement{1, 0, 0, 1, 100, 700};
  // The empty second part makes the call fail after part 0 has been drawn.
  EXPECT_EQ(BuildQrGeometry(*p, d, placement, {}, {}), kCannotEncodeErr);
  globals().dataParts[1].length = keptLength;
  // Both the length and the count are set back before counting, so the globals hold the planned
  // two-part set again.
  globals().dataPartCount = 2;
  // Only part 0's dark modules and its square were drawn.
  ASSERT_EQ(d.pathCount, DarkModulesOfPart(*p, 0) + 1);
  EXPECT_EQ(d.paths[0].points[0], (AIRealPoint{0, 0}));  // no placement applied
  EXPECT_EQ(d.textInfo[0].fontSize, -1);                // no text record written
  EXPECT_EQ(placement.tx, 100);                         // nor the placement moved
}

TEST_F(QrGeometryTest, StepFlagOrNoVersionBuildsNothing) {
  auto p = Block();
  ASSERT_EQ(Prepare(*p, "nothing"), 1);
  ASSERT_EQ(ChooseQrVersion(*p, nullptr, nullptr), 1);
  BarcodeDrawing d;
  d.pathCount = QrDrawingPathRoom(p->chosenVersion, 1);
  ASSERT_EQ(d.AllocPaths(), kNoErr);
  // A set stepFlag returns kNoErr but draws nothing.
  d.stepFlag = 1;
  AIRealMatrix placement = kIdentity;
  EXPECT_EQ(BuildQrGeometry(*p, d, placement, {}, {}), kNoErr);
  // Not even the quiet-zone square is written.
  EXPECT_EQ(d.paths[0].pointCount, 0);
  d.stepFlag = 0;
  // A version of -1 likewise returns kNoErr without drawing.
  p->chosenVersion = -1;
  EXPECT_EQ(BuildQrGeometry(*p, d, placement, {}, {}), kNoErr);
  EXPECT_EQ(d.paths[0].pointCount, 0);
}

}  // namespace
