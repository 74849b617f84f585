// Images from record data: the placement geometry of image placeholders against hand-computed
// boxes (PNG files of known pixel size and density written here), failures that leave nothing
// behind, and relinking template images to the files a field names.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "merge/fill/image_fill.h"
#include "plugin/text_encoding.h"
#include "platform/suites/art.h"
#include "platform/suites/blend_style.h"
#include "platform/suites/path.h"
#include "platform/suites/placed.h"
#include "platform/suites/tag.h"
#include "platform/suites/text.h"
#include "tests/support/image_files.h"
#include "tests/support/merge_templates.h"

namespace image_fill_test {

namespace fs = std::filesystem;
using testing_support::TemplateHost;
using testing_support::WritePng;

const AIArtSuite* Arts() { return HostSuite<AIArtSuite>(); }

class ImageFillTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = host.home.path() / "merge";
    fs::create_directories(folder / "images");
    dataFile = (folder / "data.txt").string();
    std::ofstream(dataFile) << "image\n";
    std::strncpy(host.globals().dataFilePath, dataFile.c_str(), kDataFilePathBytes - 1);
    // 100 x 50 pixels at 144 dpi: 50 x 25 points.
    WritePng(folder / "images" / "a.png", 100, 50, 144);
  }

  AIArtHandle PointText(AIRealPoint at, AITextOrientation orientation, ATEParagraphJustification justification) {
    AIArtHandle frame = nullptr;
    EXPECT_EQ(HostSuite<AITextFrameSuite>()->NewPointText(kPlaceAbove, nullptr, orientation, at, &frame), kNoErr);
    testing_support::SetStoryText(frame, "=IMAGE");
    Justify(frame, justification);
    return frame;
  }

  AIArtHandle AreaText(const AIRealRect& r, ATEParagraphJustification justification) {
    AIArtHandle path = nullptr, frame = nullptr;
    EXPECT_EQ(Arts()->NewArt(kPathArt, kPlaceAbove, nullptr, &path), kNoErr);
    const AIPathSegment corners[4] = {{{r.left, r.top}, {r.left, r.top}, {r.left, r.top}},
                                      {{r.right, r.top}, {r.right, r.top}, {r.right, r.top}},
                                      {{r.right, r.bottom}, {r.right, r.bottom}, {r.right, r.bottom}},
                                      {{r.left, r.bottom}, {r.left, r.bottom}, {r.left, r.bottom}}};
    EXPECT_EQ(HostSuite<AIPathSuite>()->SetPathSegmentCount(path, 4), kNoErr);
    EXPECT_EQ(HostSuite<AIPathSuite>()->SetPathSegments(path, 0, 4, corners), kNoErr);
    EXPECT_EQ(HostSuite<AIPathSuite>()->SetPathClosed(path, 1), kNoErr);
    EXPECT_EQ(HostSuite<AITextFrameSuite>()->NewInPathText(kPlaceAbove, nullptr, kHorizontalTextOrientation, path,
                                                            &frame),
              kNoErr);
    testing_support::SetStoryText(frame, "=IMAGE");
    Justify(frame, justification);
    return frame;
  }

  static void Justify(AIArtHandle frame, ATEParagraphJustification justification) {
    ATETextRange range;
    ASSERT_EQ(HostSuite<AITextFrameSuite>()->GetStoryRange(frame, &range), kNoErr);
    ATEParaFeatures features;
    features.justification = justification;
    ASSERT_EQ(HostSuite<ATETextRangeSuite>()->SetLocalParaFeatures(range, features), kNoErr);
  }

  static AIRealRect Bounds(AIArtHandle art) {
    AIRealRect r{};
    EXPECT_EQ(Arts()->GetArtBounds(art, &r), kNoErr);
    return r;
  }

  static std::string Tag(AIArtHandle art, const char* key) {
    std::string value;
    if (HostSuite<AITagSuite>()->GetTag(art, key, kTagString, &value) != kNoErr) return "(none)";
    return value;
  }

  static std::size_t ObjectCount() { return testing_support::AllTemplateObjects().size(); }

  TemplateHost host;
  fs::path folder;
  std::string dataFile;
};

// PNG records its density per metre: 144 dpi is stored as 5669 per metre (143.99 dpi), so a
// 100-pixel side measures 50.0026 points. Boxes are compared to 0.01 point.
void ExpectBox(const AIRealRect& got, const AIRealRect& want) {
  EXPECT_NEAR(got.left, want.left, 0.01);
  EXPECT_NEAR(got.top, want.top, 0.01);
  EXPECT_NEAR(got.right, want.right, 0.01);
  EXPECT_NEAR(got.bottom, want.bottom, 0.01);
}

// ---- geometry

// Point text anchored at (100, 500), the cell offset (10, 20): the reference point is (110, 480).
// The image is 50 x 25 points at scales 2 and 1: a 100 x 25 box. A negative scale mirrors the
// image within the same box.
TEST_F(ImageFillTest, PointTextBoxesByAlignmentPlacementOrientationAndScaleSign) {
  constexpr std::int16_t L = 2, C = 3, B = 4, R = 5;
  struct Row {
    AITextOrientation orientation;
    ATEParagraphJustification alignment;
    std::int16_t placement;
    double left, top;  // of the 100 x 25 box
  } rows[] = {
      // horizontal: alignment moves along x (right: right edge at the anchor), C and B along y
      {kHorizontalTextOrientation, kLeftJustify, L, 110, 480},
      {kHorizontalTextOrientation, kLeftJustify, C, 110, 492.5},
      {kHorizontalTextOrientation, kLeftJustify, B, 110, 505},
      {kHorizontalTextOrientation, kLeftJustify, R, 110, 480},
      {kHorizontalTextOrientation, kRightJustify, L, 10, 480},
      {kHorizontalTextOrientation, kRightJustify, C, 10, 492.5},
      {kHorizontalTextOrientation, kRightJustify, B, 10, 505},
      {kHorizontalTextOrientation, kRightJustify, R, 10, 480},
      {kHorizontalTextOrientation, kCenterJustify, L, 60, 480},
      {kHorizontalTextOrientation, kCenterJustify, C, 60, 492.5},
      {kHorizontalTextOrientation, kCenterJustify, B, 60, 505},
      {kHorizontalTextOrientation, kCenterJustify, R, 60, 480},
      // vertical: alignment moves along y (right: bottom at the anchor), C and R along x
      {kVerticalTextOrientation, kLeftJustify, L, 110, 480},
      {kVerticalTextOrientation, kLeftJustify, C, 60, 480},
      {kVerticalTextOrientation, kLeftJustify, B, 110, 480},
      {kVerticalTextOrientation, kLeftJustify, R, 10, 480},
      {kVerticalTextOrientation, kRightJustify, L, 110, 505},
      {kVerticalTextOrientation, kRightJustify, C, 60, 505},
      {kVerticalTextOrientation, kRightJustify, B, 110, 505},
      {kVerticalTextOrientation, kRightJustify, R, 10, 505},
      {kVerticalTextOrientation, kCenterJustify, L, 110, 492.5},
      {kVerticalTextOrientation, kCenterJustify, C, 60, 492.5},
      {kVerticalTextOrientation, kCenterJustify, B, 110, 492.5},
      {kVerticalTextOrientation, kCenterJustify, R, 10, 492.5},
  };
  const std::string png = (folder / "images" / "a.png").string();
  for (const Row& r : rows) {
    for (double sign : {1.0, -1.0}) {
      SCOPED_TRACE(testing::Message() << (r.orientation == kVerticalTextOrientation ? "vertical" : "horizontal")
                                      << " alignment " << r.alignment << " placement " << r.placement << " sign "
                                      << sign);
      const AIArtHandle frame = PointText({100, 500}, r.orientation, r.alignment);
      AssignmentInfo info;
      info.target = kTargetLinkedPlaceholder;
      info.imagePlacement = r.placement;
      info.imageScaleX = 2 * sign;
      info.imageScaleY = 1 * sign;
      AIArtHandle image = nullptr;
      ASSERT_EQ(PlaceImageAtTextFrame(frame, &image, png, 10, 20, info), kNoErr);
      ExpectBox(Bounds(image), {r.left, r.top, r.left + 100, r.top - 25});
      AIRealMatrix m;
      ASSERT_EQ(Arts()->GetArtMatrix(image, &m), kNoErr);
      EXPECT_EQ(m.a < 0, sign < 0) << "mirrored across";
      EXPECT_EQ(m.d < 0, sign < 0) << "mirrored up and down";
      ASSERT_EQ(Arts()->DisposeArt(image), kNoErr);
      ASSERT_EQ(Arts()->DisposeArt(frame), kNoErr);
    }
  }
}

// Area text in a 200 x 60 frame (and a 60 x 200 one) at (300, 400), moved by (10, 20); the image
// is 50 x 25 points. "W" fits the width (x4), "H" the height (x2.4), automatic the height of a
// wide frame and the width (x1.2) of a tall one; justify-all fills the frame.
TEST_F(ImageFillTest, AreaTextBoxesByFitAndAlignment) {
  constexpr std::int16_t W = 6, H = 7, Auto = 0;
  const AIRealRect wide{300, 400, 500, 340}, tall{300, 400, 360, 200};
  struct Row {
    AIRealRect frame;
    std::int16_t placement;
    ATEParagraphJustification alignment;
    AIRealRect box;
  } rows[] = {
      {wide, W, kLeftJustify, {310, 380, 510, 280}},
      {wide, W, kRightJustify, {310, 420, 510, 320}},  // "down" by 60 - 100: up by 40
      {wide, W, kCenterJustify, {310, 400, 510, 300}},
      {wide, W, kFullJustify, {310, 380, 510, 320}},
      {wide, H, kLeftJustify, {310, 380, 430, 320}},
      {wide, H, kRightJustify, {390, 380, 510, 320}},  // right by 200 - 120
      {wide, H, kCenterJustify, {350, 380, 470, 320}},
      {wide, H, kFullJustify, {310, 380, 510, 320}},
      {wide, Auto, kLeftJustify, {310, 380, 430, 320}},
      {wide, Auto, kRightJustify, {390, 380, 510, 320}},
      {wide, Auto, kCenterJustify, {350, 380, 470, 320}},
      {wide, Auto, kFullJustify, {310, 380, 510, 320}},
      {tall, Auto, kLeftJustify, {310, 380, 370, 350}},
      {tall, Auto, kRightJustify, {310, 210, 370, 180}},  // down by 200 - 30
      {tall, Auto, kCenterJustify, {310, 295, 370, 265}},
      {tall, Auto, kFullJustify, {310, 380, 370, 180}},
  };
  const std::string png = (folder / "images" / "a.png").string();
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "frame " << r.frame.right - r.frame.left << " placement " << r.placement
                                    << " alignment " << r.alignment);
    const AIArtHandle frame = AreaText(r.frame, r.alignment);
    AssignmentInfo info;
    info.target = kTargetEmbeddedPlaceholder;
    info.imagePlacement = r.placement;
    AIArtHandle image = nullptr;
    ASSERT_EQ(PlaceImageAtTextFrame(frame, &image, png, 10, 20, info), kNoErr);
    std::int16_t type = 0;
    ASSERT_EQ(Arts()->GetArtType(image, &type), kNoErr);
    EXPECT_EQ(type, kRasterArt) << "target 5 embeds";
    ExpectBox(Bounds(image), r.box);
    ASSERT_EQ(Arts()->DisposeArt(image), kNoErr);
    ASSERT_EQ(Arts()->DisposeArt(frame), kNoErr);
  }
}

// The new image takes the frame's opacity, blend mode and opacity mask, and its string tags with
// each value cut at its first ":".
TEST_F(ImageFillTest, PlacedImageTakesTheFramesBlendStyleMaskAndTags) {
  const AIArtHandle frame = PointText({100, 500}, kHorizontalTextOrientation, kLeftJustify);
  ASSERT_EQ(HostSuite<AIBlendStyleSuite>()->SetOpacity(frame, 0.4), kNoErr);
  ASSERT_EQ(HostSuite<AIBlendStyleSuite>()->SetBlendingMode(frame, kAIMultiplyBlendingMode), kNoErr);
  AIArtHandle maskArt = nullptr;
  ASSERT_EQ(Arts()->NewArt(kGroupArt, kPlaceAbove, nullptr, &maskArt), kNoErr);
  ASSERT_EQ(HostSuite<AIMaskSuite>()->MakeMask(frame, maskArt), kNoErr);
  ASSERT_EQ(HostSuite<AITagSuite>()->SetTag(frame, "VKT_pvdla_Assign_L", kTagString, "9:images\\"), kNoErr);
  AssignmentInfo info;
  info.target = kTargetLinkedPlaceholder;
  AIArtHandle image = nullptr;
  ASSERT_EQ(PlaceImageForTextFrame(frame, "a.png", dataFile, 0, 0, info, &image), -1) << "not in the data folder";
  info.imageFolder = "images\\";
  ASSERT_EQ(PlaceImageForTextFrame(frame, "a.png", dataFile, 0, 0, info, &image), kNoErr);
  AIReal opacity = 0;
  std::int32_t mode = 0;
  AIBoolean masked = 0;
  ASSERT_EQ(HostSuite<AIBlendStyleSuite>()->GetOpacity(image, &opacity), kNoErr);
  ASSERT_EQ(HostSuite<AIBlendStyleSuite>()->GetBlendingMode(image, &mode), kNoErr);
  ASSERT_EQ(HostSuite<AIMaskSuite>()->HasMask(image, &masked), kNoErr);
  EXPECT_DOUBLE_EQ(opacity, 0.4);
  EXPECT_EQ(mode, kAIMultiplyBlendingMode);
  EXPECT_TRUE(masked);
  EXPECT_EQ(Tag(image, "VKT_pvdla_Assign_L"), "9");
  std::string file;
  ASSERT_EQ(HostSuite<AIPlacedSuite>()->GetPlacedFilePath(image, &file), kNoErr);
  EXPECT_EQ(fs::path(file), folder / "images" / "a.png");
}

// ---- failures

// An empty name, a missing file and a file that is no image leave no new object.
TEST_F(ImageFillTest, APlacementThatFailsLeavesNoNewObject) {
  std::ofstream(folder / "broken.png") << "no image";
  const AIArtHandle frame = PointText({100, 500}, kHorizontalTextOrientation, kLeftJustify);
  AssignmentInfo info;
  info.target = kTargetEmbeddedPlaceholder;
  const std::size_t before = ObjectCount();
  AIArtHandle image = frame;
  EXPECT_EQ(PlaceImageForTextFrame(frame, "", dataFile, 0, 0, info, &image), -1);
  EXPECT_EQ(PlaceImageForTextFrame(frame, "missing.png", dataFile, 0, 0, info, &image), -1);
  EXPECT_EQ(PlaceImageForTextFrame(frame, "broken.png", dataFile, 0, 0, info, &image), kFileErr);
  EXPECT_EQ(PlaceImageAtTextFrame(frame, &image, (folder / "broken.png").string(), 0, 0, info), kFileErr);
  EXPECT_EQ(image, nullptr);
  EXPECT_EQ(ObjectCount(), before);
}

// A Shift_JIS data file's conversion turns the "\" of "images\a.png" into the yen sign; the image
// is still found below the data file's folder.
TEST_F(ImageFillTest, AShiftJisFieldWithABackslashPathIsPlaced) {
  host.globals().dataFileEncoding = kEncodingShiftJis;
  char field[64] = "images\\a.png";  // the same bytes in Shift_JIS
  ConvertTextEncoding(field, false, kEncodingShiftJis);
  ASSERT_EQ(std::string(field), "images\xC2\xA5" "a.png") << "the conversion's yen sign";
  const AIArtHandle frame = PointText({100, 500}, kHorizontalTextOrientation, kLeftJustify);
  AssignmentInfo info;
  info.target = kTargetLinkedPlaceholder;
  AIArtHandle image = nullptr;
  ASSERT_EQ(PlaceImageForTextFrame(frame, field, dataFile, 0, 0, info, &image), kNoErr);
  ExpectBox(Bounds(image), {100, 500, 150, 475});
}

// ---- relinking

// A placed image with tags and a matrix of its own, linked to old/a.png.
class RelinkTest : public ImageFillTest {
 protected:
  AIArtHandle Placed(const fs::path& file) {
    AIArtHandle image = nullptr;
    EXPECT_EQ(Arts()->NewArt(kPlacedArt, kPlaceAbove, nullptr, &image), kNoErr);
    EXPECT_EQ(HostSuite<AIPlacedSuite>()->SetPlacedFilePath(image, file.c_str()), kNoErr);
    EXPECT_EQ(Arts()->SetArtMatrix(image, kMatrix), kNoErr);
    EXPECT_EQ(HostSuite<AITagSuite>()->SetTag(image, "VKT_pvdla_Assign_L", kTagString, "8"), kNoErr);
    return image;
  }
  static std::string FileOf(AIArtHandle image) {
    std::string file;
    EXPECT_EQ(HostSuite<AIPlacedSuite>()->GetPlacedFilePath(image, &file), kNoErr);
    return file;
  }
  static constexpr AIRealMatrix kMatrix{0, 1, -1, 0, 200, 300};  // turned a quarter
};

TEST_F(RelinkTest, KeepsTagsAndPositionAndFindsABareNameBesideTheOldFileThenInTheDataFolder) {
  fs::create_directories(folder / "old");
  WritePng(folder / "old" / "a.png", 10, 10, 72);
  WritePng(folder / "old" / "b.png", 20, 10, 72);
  WritePng(folder / "b.png", 30, 10, 72);
  const AIArtHandle image = Placed(folder / "old" / "a.png");

  ASSERT_EQ(RelinkPlacedImage(image, nullptr, dataFile, 5, 7), kNoErr) << "no name: only moved";
  EXPECT_EQ(fs::path(FileOf(image)), folder / "old" / "a.png");

  const std::string bare = "b.png";
  ASSERT_EQ(RelinkPlacedImage(image, &bare, dataFile, 0, 0), kNoErr);
  EXPECT_EQ(fs::path(FileOf(image)), folder / "old" / "b.png") << "beside the old file";
  AIRealMatrix m;
  ASSERT_EQ(Arts()->GetArtMatrix(image, &m), kNoErr);
  EXPECT_EQ(m, (AIRealMatrix{0, 1, -1, 0, 205, 293}));
  EXPECT_EQ(Tag(image, "VKT_pvdla_Assign_L"), "8");

  fs::remove(folder / "old" / "b.png");
  ASSERT_EQ(RelinkPlacedImage(image, &bare, dataFile, 0, 0), kNoErr);
  EXPECT_EQ(fs::path(FileOf(image)), folder / "b.png") << "the old file is gone: the data folder";

  const std::string relative = "images\\a.png";
  ASSERT_EQ(RelinkPlacedImage(image, &relative, dataFile, 0, 0), kNoErr);
  EXPECT_EQ(fs::path(FileOf(image)), folder / "images" / "a.png");

  const std::string missing = "none.png";
  EXPECT_EQ(RelinkPlacedImage(image, &missing, dataFile, 0, 0), -1);
  EXPECT_EQ(Tag(image, "VKT_pvdla_Assign_L"), "8");
  const std::size_t before = ObjectCount();
  const std::string besideCurrent = "a.png";
  ASSERT_EQ(RelinkPlacedImage(image, &besideCurrent, dataFile, 0, 0), kNoErr);
  EXPECT_EQ(ObjectCount(), before) << "the path that kept the tags is gone";
}

// An embedded image that records no source file cannot be relinked: three copies keep their
// image (moved to their cells) and the message is shown once.
TEST_F(RelinkTest, ARasterImageWithoutSourceWarnsOnceForThreeCopies) {
  AIArtHandle raster = nullptr;
  ASSERT_EQ(Arts()->NewArt(kRasterArt, kPlaceAbove, nullptr, &raster), kNoErr);
  ASSERT_EQ(Arts()->SetArtMatrix(raster, kMatrix), kNoErr);
  host.app.user.Queue({});
  const std::string name = "a.png";
  for (int copy = 0; copy < 3; ++copy) {
    AIArtHandle duplicate = nullptr;
    ASSERT_EQ(Arts()->DuplicateArt(raster, kPlaceAbove, raster, &duplicate), kNoErr);
    ASSERT_EQ(RelinkRasterImage(duplicate, &name, dataFile, 10.0 * (copy + 1), 0), kNoErr);
    std::string file;
    ASSERT_EQ(HostSuite<AIRasterSuite>()->GetRasterFilePath(duplicate, &file), kNoErr);
    EXPECT_EQ(file, "");
    AIRealMatrix m;
    ASSERT_EQ(Arts()->GetArtMatrix(duplicate, &m), kNoErr);
    EXPECT_EQ(m.tx, 200 + 10.0 * (copy + 1));
  }
  const auto& shown = host.app.user.Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], std::string("warning: ") + kImageRelinkWarning);
  EXPECT_EQ(host.globals().imageWarningShown, 1);
}

// An embedded image with a source is embedded again from the named file, beside its old one.
TEST_F(RelinkTest, ARasterImageIsEmbeddedAgain) {
  fs::create_directories(folder / "old");
  WritePng(folder / "old" / "a.png", 10, 10, 72);
  WritePng(folder / "old" / "c.png", 40, 10, 72);
  AIArtHandle raster = nullptr;
  ASSERT_EQ(Arts()->NewArt(kRasterArt, kPlaceAbove, nullptr, &raster), kNoErr);
  ASSERT_EQ(HostSuite<AIRasterSuite>()->SetRasterFilePath(raster, (folder / "old" / "a.png").c_str()), kNoErr);
  const std::string name = "c.png";
  ASSERT_EQ(RelinkRasterImage(raster, &name, dataFile, 0, 0), kNoErr);
  AIRealRect box{};
  ASSERT_EQ(HostSuite<AIRasterSuite>()->GetRasterBoundingBox(raster, &box), kNoErr);
  EXPECT_NEAR(box.right, 40, 0.01);
  fs::remove(folder / "old" / "c.png");
  std::int16_t type = 0;
  ASSERT_EQ(Arts()->GetArtType(raster, &type), kNoErr);
  EXPECT_EQ(type, kRasterArt);
  EXPECT_TRUE(host.app.user.Shown().empty());
}

}  // namespace image_fill_test
