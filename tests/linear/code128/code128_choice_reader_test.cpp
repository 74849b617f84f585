// The code-set choice judged by a reader over many generated inputs: typed data mixing printable
// ASCII, control characters by mnemonic, digit runs and excluded characters (also inside digit
// runs), in each of the modes best, A, B and C (fixed seed, printed). Best mode accepts every input
// with something to encode; every input the check accepts is drawn through BuildCode128Geometry,
// rasterised and read by zxing-cpp, which must return exactly the data's characters that are not
// excluded.
#define ZX_USE_UTF8 1
#include <ZXing/BarcodeFormat.h>
#include <ZXing/ReadBarcode.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "tests/linear/code128/code128_test_support.h"
#include "tests/support/drawing_raster.h"

namespace {

struct Sample {
  std::string typed;
  std::string content;  // what a reader returns
};

constexpr char kExcluded[] = "-/";

Sample Generate(std::mt19937& random) {
  Sample s;
  const int pieces = 1 + static_cast<int>(random() % 10);
  for (int i = 0; i < pieces; ++i) {
    switch (random() % 5) {
      case 0: {  // printable ASCII without "<"
        const int n = 1 + static_cast<int>(random() % 4);
        for (int k = 0; k < n; ++k) {
          char c = static_cast<char>(' ' + random() % 95);
          if (c == '<') c = '>';
          s.typed.push_back(c);
          if (!std::strchr(kExcluded, c)) s.content.push_back(c);
        }
        break;
      }
      case 1: {  // a control character by its mnemonic
        const Code128Mnemonic& m = Code128Mnemonics[random() % 33];
        s.typed += m.name;
        s.content.push_back(static_cast<char>(m.code));
        break;
      }
      case 2:  // an excluded character
        s.typed.push_back(kExcluded[random() % 2]);
        break;
      default: {  // a digit run, odd or even, sometimes with an excluded character inside
        const int n = 1 + static_cast<int>(random() % 9);
        for (int k = 0; k < n; ++k) {
          const char c = static_cast<char>('0' + random() % 10);
          s.typed.push_back(c);
          s.content.push_back(c);
          if (random() % 7 == 0) s.typed.push_back('-');
        }
      }
    }
  }
  return s;
}

std::string ReadDrawing(const Code128Params& p, const Code128Check& c) {
  auto d = std::make_unique<BarcodeDrawing>();
  d->pathCount = Code128PathCount(p, c.encoding.values.size());
  if (d->AllocPaths() != kNoErr) return "(no paths)";
  AIRealMatrix placement;
  if (BuildCode128Geometry(p, c.encoding.text, c.encoding.values, {}, *d, placement) != kNoErr) return "(not built)";
  // About 5 pixels a module.
  const testing_support::GrayImage image =
      testing_support::RasterizeDrawing(*d, {.pixelsPerPoint = 5 / MmToPoints(p.moduleWidth)});
  ZXing::ImageView view(image.pixels.data(), image.width, image.height, ZXing::ImageFormat::Lum);
  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormat::Code128);
  const ZXing::Result r = ZXing::ReadBarcode(view, hints);
  if (!r.isValid()) return "(nothing)";
  return std::string(r.bytes().begin(), r.bytes().end());
}

TEST(Code128ChoiceReader, EveryAcceptedInputReadsBackInEveryMode) {
  const unsigned seed = 23015;
  std::printf("Code 128 choice reader test seed %u\n", seed);
  std::mt19937 random(seed);
  int accepted[4] = {};
  for (int i = 0; i < 400; ++i) {
    const Sample s = Generate(random);
    for (std::int16_t mode = 0; mode <= 3; ++mode) {
      Code128Params p = code128_test::Params(s.typed, false, mode);
      std::strcpy(p.excluded, kExcluded);
      p.textShown = 0;
      const Code128Check c = CheckCode128(p);
      if (!c.encoding.valid) {
        // Only the preferred sets refuse these data (a first character outside the set), and every
        // mode data of excluded characters alone.
        EXPECT_TRUE(mode != 0 || s.content.empty()) << s.typed;
        continue;
      }
      ++accepted[mode];
      EXPECT_EQ(ReadDrawing(p, c), s.content) << "mode " << mode << ": " << s.typed;
    }
  }
  for (int mode = 0; mode <= 3; ++mode) EXPECT_GT(accepted[mode], 40) << "mode " << mode;
}

}  // namespace
