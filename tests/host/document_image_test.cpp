// Placed and raster images: files, natural boxes, matrices and their drawing.
#include <gtest/gtest.h>

#include <cairo.h>

#include "host/render/render.h"
#include "platform/suites/art.h"
#include "platform/suites/placed.h"
#include "platform/suites/transform_art.h"
#include "tests/support/doc_fixture.h"

namespace {

using testing_support::DocumentHost;

// A black PNG of w x h pixels.
std::string WritePng(const std::filesystem::path& file, int w, int h) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_write_to_png(s, file.c_str());
  cairo_surface_destroy(s);
  return file.string();
}

TEST(DocumentImages, APlacedImageTakesItsFilesSizeAndDrawsThroughItsMatrix) {
  DocumentHost h;
  auto* art = h.Suite<AIArtSuite>();
  auto* placed = h.Suite<AIPlacedSuite>();
  auto* transform = h.Suite<AITransformArtSuite>();
  AIArtHandle image = nullptr;
  ASSERT_EQ(art->NewArt(kPlacedArt, kPlaceAbove, nullptr, &image), kNoErr);
  EXPECT_EQ(placed->SetPlacedFilePath(image, (h.home.path() / "missing.png").c_str()), kFileErr);
  const std::string file = WritePng(h.home.path() / "black.png", 40, 20);
  ASSERT_EQ(placed->SetPlacedFilePath(image, file.c_str()), kNoErr);
  std::string back;
  ASSERT_EQ(placed->GetPlacedFilePath(image, &back), kNoErr);
  EXPECT_EQ(back, file);
  AIRealRect box;
  ASSERT_EQ(placed->GetPlacedBoundingBox(image, &box), kNoErr);
  // The natural box comes from the file's 40 x 20 pixels with its origin at 0, read as left, top,
  // right, bottom: {0, 20, 40, 0}.
  EXPECT_EQ(box, (AIRealRect{0, 20, 40, 0}));
  // Half size, moved to (100, 200).
  ASSERT_EQ(transform->TransformArt(image, AIRealMatrix{0.5, 0, 0, 0.5, 100, 200}, 1, kTransformObjects), kNoErr);
  ASSERT_EQ(art->GetArtBounds(image, &box), kNoErr);
  // Half of 40 x 20 is 20 x 10, moved by (100, 200): left 100, right 120, bottom 200, top 210.
  EXPECT_EQ(box, (AIRealRect{100, 210, 120, 200}));
  // At 72 per inch one pixel is one point, so the 40 x 30 point area renders to 40 x 30 pixels
  // with its top-left corner at (90, 220). Pixel (20, 15) is the point (110, 205), inside the
  // image. Pixel (5, 15) is x = 95, left of 100, so it stays white at 255.
  const auto gray = host::render::RenderGray(h.doc, nullptr, {90, 220, 130, 190}, 72);
  EXPECT_EQ(gray.At(20, 15), 0) << "inside the image";
  EXPECT_EQ(gray.At(5, 15), 255) << "left of it";
}

TEST(DocumentImages, ARasterImageRecordsItsSourceOnlyOnceEmbedded) {
  DocumentHost h;
  auto* art = h.Suite<AIArtSuite>();
  auto* raster = h.Suite<AIRasterSuite>();
  AIArtHandle image = nullptr, path = nullptr;
  ASSERT_EQ(art->NewArt(kRasterArt, kPlaceAbove, nullptr, &image), kNoErr);
  // Seeding the string with "?" makes the empty result below prove that the call wrote an empty
  // path rather than leaving the string untouched.
  std::string source = "?";
  ASSERT_EQ(raster->GetRasterFilePath(image, &source), kNoErr);
  EXPECT_EQ(source, "");
  const std::string file = WritePng(h.home.path() / "black.png", 8, 8);
  ASSERT_EQ(raster->SetRasterFilePath(image, file.c_str()), kNoErr);
  ASSERT_EQ(raster->GetRasterFilePath(image, &source), kNoErr);
  EXPECT_EQ(source, file);
  ASSERT_EQ(art->NewArt(kPathArt, kPlaceAbove, nullptr, &path), kNoErr);
  // A path handle is refused with kBadArtErr, so the raster calls check the art's type and do not
  // return a default path.
  EXPECT_EQ(raster->GetRasterFilePath(path, &source), kBadArtErr) << "not a raster image";
}

}  // namespace
