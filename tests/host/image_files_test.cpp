// Image files with their resolution: PNG pHYs and JPEG JFIF density give the natural box; embedded
// pixels outlive their file through save and open; exports draw PNG and JPEG images where their
// matrices say; relinking keeps the object and a failed one changes nothing.
#include <gtest/gtest.h>

#include <cairo.h>
#include <jpeglib.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "host/doc/persist.h"
#include "host/render/render.h"
#include "platform/suites/art.h"
#include "platform/suites/placed.h"
#include "tests/support/doc_fixture.h"
#include "tests/support/image_files.h"

namespace image_files_test {

using testing_support::DocumentHost;

using testing_support::WritePng;

// A JPEG of w x h gray pixels; with dpi > 0 its JFIF density records it (dots per inch).
std::string WriteJpeg(const std::filesystem::path& file, int w, int h, int dpi, unsigned char gray = 0) {
  // Uses libjpeg's standard error manager. With dpi 0, density unit 0 and a 1:1 density record
  // only the aspect ratio, with no resolution.
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  FILE* out = std::fopen(file.c_str(), "wb");
  jpeg_stdio_dest(&info, out);
  info.image_width = static_cast<JDIMENSION>(w);
  info.image_height = static_cast<JDIMENSION>(h);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  info.write_JFIF_header = TRUE;
  // A density unit of 1 means dots per inch, so X_density and Y_density carry dpi directly.
  info.density_unit = dpi > 0 ? 1 : 0;
  info.X_density = static_cast<UINT16>(dpi > 0 ? dpi : 1);
  info.Y_density = static_cast<UINT16>(dpi > 0 ? dpi : 1);
  jpeg_start_compress(&info, TRUE);
  // One row of w RGB pixels, all set to the same gray byte, is written for every scanline.
  std::vector<unsigned char> row(static_cast<std::size_t>(w) * 3, gray);
  while (info.next_scanline < info.image_height) {
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&info, &r, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::fclose(out);
  return file.string();
}

// A document host with the art, placed and raster suites. Link and Box choose the placed or raster
// call by the art's type, so each test can run over both kinds.
struct ImageHost : DocumentHost {
  const AIArtSuite* art = Suite<AIArtSuite>();
  const AIPlacedSuite* placed = Suite<AIPlacedSuite>();
  const AIRasterSuite* raster = Suite<AIRasterSuite>();
  AIArtHandle New(AIArtType type) {
    AIArtHandle h = nullptr;
    EXPECT_EQ(art->NewArt(type, kPlaceAbove, nullptr, &h), kNoErr);
    return h;
  }
  AIErr Link(AIArtHandle h, const std::string& file) {
    host::doc::Art* a = Art(h);
    return a->type == kPlacedArt ? placed->SetPlacedFilePath(h, file.c_str()) : raster->SetRasterFilePath(h, file.c_str());
  }
  AIRealRect Box(AIArtHandle h) {
    AIRealRect box;
    if (Art(h)->type == kPlacedArt) EXPECT_EQ(placed->GetPlacedBoundingBox(h, &box), kNoErr);
    else EXPECT_EQ(raster->GetRasterBoundingBox(h, &box), kNoErr);
    return box;
  }
};

TEST(ImageFiles, TheResolutionOfTheFileGivesTheNaturalBoxLinkedAndEmbedded) {
  struct Row {
    const char* name;
    std::function<std::string(const std::filesystem::path&)> write;
    double width, height, dpi;
  };
  // The natural box is pixels times 72 over dpi, with 72 used when the file gives no resolution.
  // 40 x 20 at 144 gives 20 x 10, 100 x 50 at 300 gives 24 x 12, and the two files without a
  // resolution keep their pixel sizes.
  const Row rows[] = {
      {"png-144", [](auto& d) { return WritePng(d / "a.png", 40, 20, 144); }, 20, 10, 144},
      {"png-none", [](auto& d) { return WritePng(d / "b.png", 40, 20, 0); }, 40, 20, 72},
      {"jpeg-300", [](auto& d) { return WriteJpeg(d / "c.jpg", 100, 50, 300); }, 24, 12, 300},
      {"jpeg-none", [](auto& d) { return WriteJpeg(d / "d.jpg", 30, 10, 0); }, 30, 10, 72},
  };
  for (const Row& r : rows) {
    for (AIArtType type : {kPlacedArt, kRasterArt}) {
      // A fresh host for every row and type keeps each file and document apart.
      ImageHost h;
      const std::string file = r.write(h.home.path());
      AIArtHandle image = h.New(type);
      ASSERT_EQ(h.Link(image, file), kNoErr) << r.name;
      const AIRealRect box = h.Box(image);
      EXPECT_NEAR(box.right, r.width, 0.01) << r.name << " " << type;
      EXPECT_NEAR(box.top, r.height, 0.01) << r.name << " " << type;
      EXPECT_EQ(box.left, 0);
      EXPECT_EQ(box.bottom, 0);
      EXPECT_NEAR(h.Art(image)->EditDetail().dpiX, r.dpi, 1e-2) << r.name;
      EXPECT_EQ(h.Art(image)->EditDetail().pixels != nullptr, type == kRasterArt) << r.name << ": only raster art embeds";
    }
  }
}

TEST(ImageFiles, TheExportedPngShowsEachImageWhereItsMatrixSays) {
  ImageHost h;
  // A black JPEG of 40 x 40 pt at (100, 700); a black PNG of 20 x 10 pt (144 dpi) doubled at (300, 500).
  AIArtHandle jpeg = h.New(kPlacedArt);
  // At 72 dpi the 40 x 40 pixel JPEG is 40 pt square, so at (100, 700) it covers x 100 to 140 and
  // y 700 to 740.
  ASSERT_EQ(h.Link(jpeg, WriteJpeg(h.home.path() / "black.jpg", 40, 40, 72)), kNoErr);
  ASSERT_EQ(h.art->SetArtMatrix(jpeg, {1, 0, 0, 1, 100, 700}), kNoErr);
  AIArtHandle png = h.New(kRasterArt);
  ASSERT_EQ(h.Link(png, WritePng(h.home.path() / "black.png", 40, 20, 144)), kNoErr);
  // The 20 x 10 pt PNG scaled by 2 covers 40 x 20 pt, from (300, 500) to (340, 520).
  ASSERT_EQ(h.art->SetArtMatrix(png, {2, 0, 0, 2, 300, 500}), kNoErr);
  const auto out = h.home.path() / "page.png";
  std::string why;
  // Exporting at 72 dpi makes one pixel per point, so page coordinates map to pixels directly.
  ASSERT_TRUE(host::render::ExportPng(h.doc, out.string(), 72, &why)) << why;

  cairo_surface_t* s = cairo_image_surface_create_from_png(out.c_str());
  ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
  const unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  // The page is 841.89 pt high; the PNG's rows run downwards from its top.
  auto green = [&](double x, double y) {
    // The row is the page height minus y. The byte at offset 1 within each 4-byte pixel is read;
    // for black and white pixels any color byte gives the same answer.
    const int px = static_cast<int>(x), py = static_cast<int>(841.8898 - y);
    return data[static_cast<std::size_t>(py) * stride + static_cast<std::size_t>(px) * 4 + 1];
  };
  EXPECT_LT(green(120, 720), 40) << "inside the JPEG";
  // Each "outside" point lies just past an edge: 150 is past the JPEG's 140, 750 past 740, 345
  // past the PNG's 340 and 525 past 520.
  EXPECT_GT(green(150, 720), 215) << "right of the JPEG";
  EXPECT_GT(green(120, 750), 215) << "above the JPEG";
  EXPECT_LT(green(320, 510), 40) << "inside the PNG";
  EXPECT_LT(green(338, 518), 40) << "inside the PNG, at the far corner of its doubled box";
  EXPECT_GT(green(345, 510), 215) << "right of the PNG";
  EXPECT_GT(green(320, 525), 215) << "above the PNG";
  cairo_surface_destroy(s);
}

TEST(ImageFiles, AnEmbeddedImageStillRendersAfterItsFileIsGoneThroughSaveAndOpen) {
  ImageHost h;
  const std::string file = WritePng(h.home.path() / "gone.png", 40, 20, 144);
  AIArtHandle image = h.New(kRasterArt);
  ASSERT_EQ(h.Link(image, file), kNoErr);
  ASSERT_EQ(h.art->SetArtMatrix(image, {1, 0, 0, 1, 100, 200}), kNoErr);
  // A second embedded image without a recorded source.
  host::doc::Art* copy = h.doc.Duplicate(*h.Art(image), kPlaceAbove, h.Art(image));
  copy->EditDetail().file.clear();
  copy->EditDetail().matrix = {1, 0, 0, 1, 300, 200};
  // Removing the file before saving shows that the pixels rendered after opening come from the
  // document itself.
  std::filesystem::remove(file);

  const std::string saved = (h.home.path() / "doc.svg").string();
  ASSERT_EQ(h.docs.Save(h.doc, saved), kNoErr);
  host::doc::Document* opened = nullptr;
  std::string why;
  ASSERT_EQ(h.docs.Open(saved, &opened, &why), kNoErr) << why;
  EXPECT_EQ(host::doc::CanonicalJson(*opened), host::doc::CanonicalJson(h.doc));
  // The rectangle runs from x 90 to 330 and from y 220 down to 190. Pixel (20, 15) is page point
  // (110, 205) inside the first image, (220, 15) is (310, 205) inside the copy, and (5, 15) is
  // (95, 205), left of both.
  const auto gray = host::render::RenderGray(*opened, nullptr, {90, 220, 330, 190}, 72);
  EXPECT_EQ(gray.At(20, 15), 0) << "the image whose file is gone";
  EXPECT_EQ(gray.At(220, 15), 0) << "the image without a source";
  EXPECT_EQ(gray.At(5, 15), 255);
  auto art = opened->AllArt();
  ASSERT_EQ(art.size(), 2u);
  std::string source = "?";
  // art[0] is the copy placed above, with its cleared source; art[1] is the original, which still
  // records the path of its removed file.
  ASSERT_EQ(h.raster->GetRasterFilePath(h.docs.Handle(*opened, *art[0]), &source), kNoErr);
  EXPECT_EQ(source, "");
  ASSERT_EQ(h.raster->GetRasterFilePath(h.docs.Handle(*opened, *art[1]), &source), kNoErr);
  EXPECT_EQ(source, file);
}

TEST(ImageFiles, DamagedEmbeddedPixelsRefuseTheFile) {
  ImageHost h;
  AIArtHandle image = h.New(kRasterArt);
  ASSERT_EQ(h.Link(image, WritePng(h.home.path() / "p.png", 4, 4, 0)), kNoErr);
  auto j = host::doc::ToJson(h.doc);
  std::string pixels = j["layers"][0]["children"][0]["pixels"];
  // The stored pixels are replaced in turn with invalid characters, with the first half cut to a
  // multiple of four characters, and with an empty string. Each is refused with a message naming
  // pixels.
  for (const std::string& bad : {std::string("!!!!"), pixels.substr(0, pixels.size() / 2 & ~std::size_t{3}), std::string()}) {
    j["layers"][0]["children"][0]["pixels"] = bad;
    std::unique_ptr<host::doc::Document> doc;
    std::string why;
    EXPECT_FALSE(host::doc::FromJson(j, &doc, &why)) << bad;
    EXPECT_NE(why.find("pixels"), std::string::npos) << why;
  }
}

TEST(ImageFiles, RelinkingKeepsTagsAndMatrixAndAFailedOneChangesNothing) {
  for (AIArtType type : {kPlacedArt, kRasterArt}) {
    ImageHost h;
    AIArtHandle image = h.New(type);
    ASSERT_EQ(h.Link(image, WritePng(h.home.path() / "first.png", 40, 20, 0)), kNoErr);
    // A quarter turn with a translation; the relink must keep it as it is.
    const AIRealMatrix m{0, 1, -1, 0, 150, 250};
    ASSERT_EQ(h.art->SetArtMatrix(image, m), kNoErr);
    h.Art(image)->tags.push_back({"field", host::doc::Tag::Type::kString, "photo", 0, 0});
    // Closing the step makes the successful relink below its own undo step.
    h.docs.CloseSteps();

    const std::string second = WriteJpeg(h.home.path() / "second.jpg", 60, 30, 144);
    ASSERT_EQ(h.Link(image, second), kNoErr);
    EXPECT_EQ(h.Art(image)->EditDetail().file, second);
    EXPECT_EQ(h.Art(image)->EditDetail().matrix, m);
    ASSERT_EQ(h.Art(image)->tags.size(), 1u);
    EXPECT_EQ(h.Art(image)->tags[0].text, "photo");
    // The second JPEG is 60 x 30 pixels at 144 dpi, which gives 30 x 15 pt. The box is therefore
    // left 0, top 15, right 30, bottom 0.
    EXPECT_EQ(h.Box(image), (AIRealRect{0, 15, 30, 0}));
    h.docs.CloseSteps();

    // The document and its step count are captured so the failed relinks can be shown to change
    // neither.
    const std::string before = host::doc::CanonicalJson(h.doc);
    const std::size_t steps = h.docs.PastSteps(h.doc);
    std::ofstream(h.home.path() / "damaged.png", std::ios::binary) << "\x89PNG\r\n\x1a\n garbage";
    // A missing file, a file with a PNG signature followed by garbage, and a directory all fail
    // with kFileErr.
    for (const auto& bad : {h.home.path() / "missing.png", h.home.path() / "damaged.png", h.home.path()}) {
      EXPECT_EQ(h.Link(image, bad.string()), kFileErr) << bad;
      EXPECT_EQ(host::doc::CanonicalJson(h.doc), before) << bad;
    }
    h.docs.CloseSteps();
    EXPECT_EQ(h.docs.PastSteps(h.doc), steps) << "a failed relink opens no undo step";

    // Undo gives back the first file, its box and (embedded) its pixels.
    ASSERT_TRUE(h.docs.UndoLastStep(h.doc));
    // The lookup falls back to id 0 if the handle no longer resolves, so the assertion below
    // catches it instead of a null dereference.
    host::doc::Art* back = h.doc.Find(h.Art(image) ? h.Art(image)->id : 0);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->EditDetail().file, (h.home.path() / "first.png").string());
    // 40 is the pixel width of first.png, which the undo has restored.
    EXPECT_EQ(back->EditDetail().width, 40);
    if (type == kRasterArt) {
      ASSERT_NE(back->EditDetail().pixels, nullptr);
      EXPECT_EQ(back->EditDetail().pixels->width, 40);
    }
  }
}

}  // namespace image_files_test
