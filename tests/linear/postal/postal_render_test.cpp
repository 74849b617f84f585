// Japan Post and POSTNET symbols built through the panels' steps into a document, rendered as the
// document is exported, and read back module by module along lines through the bar zones; the
// rows equal zint's module rows (libzint 2.11, BARCODE_JAPANPOST = 76 and BARCODE_POSTNET = 40)
// where no reader decodes these symbologies. Also the framework's creation path through the
// types' rows, and the origin anchor under the legacy bearer origin.
#include <gtest/gtest.h>
#include <zint.h>

#include <cstring>
#include <string>

#include "barcode/generate.h"
#include "barcode/symbology_table.h"
#include "symbologies/linear/postal/japan_post.h"
#include "symbologies/linear/postal/japan_post_art.h"
#include "symbologies/linear/postal/postnet_art.h"
#include "tests/barcode/art/art_builder_support.h"
#include "tests/support/drawing_checks.h"
#include "tests/support/render_decode.h"
#include "tests/support/zint_bars.h"

namespace {

template <class Params>
void SetData(Params& p, std::string_view data) {
  p.data[0] = static_cast<std::uint8_t>(data.size());
  std::memcpy(p.data + 1, data.data(), data.size());
  ResolveTextFont(p.textStyle, 3.6);
}

constexpr AIRealMatrix kAt{1, 0, 0, 1, 60, 700};

class PostalRenderTest : public art_builder_test::ArtBuilderTest {
 protected:
  // The modules along the line at depth yDown (points below the symbol's top edge).
  std::string Row(double leftPt, double yDown, double modulePt, int count) {
    return testing_support::ReadModules(doc(), NewGroup(), {kAt.tx + leftPt, kAt.ty - yDown}, modulePt, count);
  }
};

TEST_F(PostalRenderTest, JapanPostRowsEqualZints) {
  for (const char* data : {"1008799", "26300233-30-8-403", "1008799A1-Z9-Q"}) {
    SCOPED_TRACE(data);
    DeleteAll();
    globals().replacedGroup = nullptr;
    PostParams p;
    SetData(p, data);
    char check[kCheckTextBytes] = {};
    ASSERT_EQ(CheckPostData(p, check), 0);
    ASSERT_EQ(BuildPostArt(p, kAt, 0), kNoErr);
    EXPECT_EQ(globals().artKind, static_cast<std::int16_t>(BarcodeKind::kJapanPost));
    const testing_support::ReferenceSymbol z = testing_support::ZintSymbol(BARCODE_JAPANPOST, data);
    ASSERT_EQ(z.rows.size(), 3u);
    const PostLengths l = PostLengthsOf(p);
    const double module = l.pitch / 2;  // bar width 0.6 mm, pitch 1.2 mm: bar, space, bar, ...
    EXPECT_EQ(Row(l.left, l.top + l.extension / 2, module, z.width), z.rows[0]);
    EXPECT_EQ(Row(l.left, l.top + l.longBar / 2, module, z.width), z.rows[1]);
    EXPECT_EQ(Row(l.left, l.top + l.longBar - l.extension / 2, module, z.width), z.rows[2]);
  }
}

TEST_F(PostalRenderTest, PostNetRowsEqualZints) {
  for (const char* data : {"12345", "123456789", "12345678901"}) {
    SCOPED_TRACE(data);
    DeleteAll();
    globals().replacedGroup = nullptr;
    PostParams p = PostNetDefaults();
    SetData(p, data);
    p.barPitch = 1;  // space as wide as a bar: one module each
    char check[kCheckTextBytes] = {};
    ASSERT_EQ(CheckPostNetData(p, check), 0);
    ASSERT_EQ(BuildPostNetArt(p, kAt, 0), kNoErr);
    EXPECT_EQ(globals().artKind, static_cast<std::int16_t>(BarcodeKind::kPostNet));
    const testing_support::ReferenceSymbol z = testing_support::ZintSymbol(BARCODE_POSTNET, data);
    ASSERT_EQ(z.rows.size(), 2u);
    const double module = MmToPoints(p.barWidth);
    const double top = MmToPoints(p.topMargin);
    const double full = MmToPoints(p.longBarHeight);
    const double half = MmToPoints(p.timingBarHeight);
    const double left = MmToPoints(p.leftMargin);
    EXPECT_EQ(Row(left, top + (full - half) / 2, module, z.width), z.rows[0]);
    EXPECT_EQ(Row(left, top + full - half / 2, module, z.width), z.rows[1]);
  }
}

TEST_F(PostalRenderTest, TheFrameworkCreatesBothTypesThroughTheirRows) {
  PostParams post;
  SetData(post, "1008799");
  globals().currentParams = &post;
  globals().encodedData[0] = 1;  // something was encoded before: the creation path runs
  ASSERT_EQ(GenerateBarcodeByType(BarcodeType::kJapanPost, nullptr, nullptr), kNoErr);
  EXPECT_EQ(globals().artKind, static_cast<std::int16_t>(BarcodeKind::kJapanPost));
  SetData(post, "1008799a");
  EXPECT_EQ(GenerateBarcodeByType(BarcodeType::kJapanPost, nullptr, nullptr), -1);
  EXPECT_EQ(globals().encodedData[0], 0);

  PostParams postNet = PostNetDefaults();
  SetData(postNet, "12345");
  globals().currentParams = &postNet;
  globals().encodedData[0] = 1;
  for (int round = 0; round < 2; ++round) {  // the block's data gains no check digit
    ASSERT_EQ(GenerateBarcodeByType(BarcodeType::kPostNet, nullptr, nullptr), kNoErr);
    EXPECT_EQ(postNet.dataText(), "12345");
  }
  EXPECT_EQ(globals().artKind, static_cast<std::int16_t>(BarcodeKind::kPostNet));
  globals().currentParams = nullptr;
}

TEST(PostalAnchor, TheLegacyBearerOriginCountsAsTopLeft) {
  const PostParams p;
  const std::string encoded = EncodePost("1008799").encoded;
  const auto build = [&](const SymbolGeometryContext& ctx, BarcodeDrawing& d, AIRealMatrix& at) {
    d.pathCount = kPostPathCount;
    ASSERT_EQ(d.AllocPaths(), kNoErr);
    ASSERT_EQ(BuildPostGeometry(p, encoded, ctx, d, at), kNoErr);
  };
  BarcodeDrawing topLeft, legacy, centred;
  AIRealMatrix at0 = kAt, atLegacy = kAt, atCentre = kAt;
  build({}, topLeft, at0);
  SymbolGeometryContext ctx;
  ctx.originAnchor = 4;
  build(ctx, centred, atCentre);
  ctx.legacyBearerOrigin = true;
  build(ctx, legacy, atLegacy);
  testing_support::ExpectSameDrawing(topLeft, legacy);
  EXPECT_EQ(at0, atLegacy);
  // Anchor 4 without the legacy origin: a new symbol's placement moves by half its size.
  EXPECT_NE(atCentre, at0);
  EXPECT_NEAR(atCentre.tx - at0.tx, MeasurePostSize(p).width * kPointsPerMm / 2, 1e-9);
}

}  // namespace
