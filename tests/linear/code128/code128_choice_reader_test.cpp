// The code-set choice judged by a reader over many generated inputs: typed data mixing printable
// ASCII, control characters by mnemonic, digit runs and excluded characters (also inside digit
// runs), and in a second property Latin-1 characters typed as FNC4 and their character (alone or a
// run between FNC4 pairs, often before digits) and FNC1-3, in each of the modes best, A, B and C
// (fixed seeds, printed). Best mode accepts every input with something to encode; every input the
// check accepts is drawn through BuildCode128Geometry, rasterised and read by zxing-cpp, which must
// return exactly the data's characters that are not excluded.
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
#include "tests/support/table_size.h"

namespace {

struct Sample {
  std::string typed;
  std::string content;  // what a reader returns
};

constexpr char kExcluded[] = "-/";

// A character 0-127 as typed (printable ASCII other than "<" and the excluded characters, or a
// control character by its mnemonic), appended to typed and, shifted by `high`, to content.
void AddCharacter(std::mt19937& random, Sample& s, int high) {
  if (random() % 4 == 0) {
    const Code128Mnemonic& m = Code128Mnemonics[random() % 33];
    s.typed += m.name;
    s.content.push_back(static_cast<char>(m.code + high));
    return;
  }
  char c;
  do c = static_cast<char>(' ' + random() % 95);
  while (c == '<' || std::strchr(kExcluded, c));
  s.typed.push_back(c);
  s.content.push_back(static_cast<char>(c + high));
}

// withExtended: also Latin-1 characters by FNC4 and the function characters FNC1-3.
Sample Generate(std::mt19937& random, bool withExtended = false) {
  Sample s;
  const int pieces = 1 + static_cast<int>(random() % 10);
  bool runOpen = false;  // a run between FNC4 pairs waits for its closing pair
  // Mnemonics make the extended pieces long: stopping at 100 bytes keeps the data and the chosen
  // codes within 249.
  for (int i = 0; i < pieces && (!withExtended || s.typed.size() <= 100); ++i) {
    if (runOpen) s.typed += "<FNC 4><FNC 4>";
    runOpen = false;
    switch (random() % (withExtended ? 8 : 5)) {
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
      case 5:  // one Latin-1 character: FNC4 and the character 128 below it
        s.typed += "<FNC 4>";
        if (random() % 2 == 0) {
          s.typed.push_back(static_cast<char>('0' + random() % 10));
          s.content.push_back(static_cast<char>(s.typed.back() + 128));
        } else {
          AddCharacter(random, s, 128);
        }
        break;
      case 6: {  // a run of Latin-1 characters between FNC4 pairs, digits among them; the closing pair
                 // written before what follows, and at the end or not
        s.typed += "<FNC 4><FNC 4>";
        const int n = 1 + static_cast<int>(random() % 6);
        for (int k = 0; k < n; ++k) {
          if (random() % 2 == 0) {
            s.typed.push_back(static_cast<char>('0' + random() % 10));
            s.content.push_back(static_cast<char>(s.typed.back() + 128));
          } else {
            AddCharacter(random, s, 128);
          }
        }
        runOpen = true;
        break;
      }
      case 7:  // FNC2 and FNC3 read as nothing, FNC1 as GS once three characters stand before it
        if (s.content.size() >= 3 && random() % 2 == 0) {
          s.typed += "<FNC 1>";
          s.content.push_back('\x1d');
        } else {
          s.typed += random() % 2 == 0 ? "<FNC 2>" : "<FNC 3>";
        }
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
  if (runOpen && random() % 2 == 0) s.typed += "<FNC 4><FNC 4>";
  return s;
}

std::string ReadDrawing(const Code128Params& p, const Code128Check& c) {
  auto d = std::make_unique<BarcodeDrawing>();
  d->pathCount = Code128PathCount(p, c.encoding.values.size());
  if (d->AllocPaths() != kNoErr) return "(no paths)";
  AIRealMatrix placement;
  if (BuildCode128Geometry(p, c.encoding.text, c.encoding.values, {}, *d, placement) != kNoErr) return "(not built)";
  // About 5 pixels a module; the drawing's bounds hold its quiet zones, 4 points of white around them.
  const testing_support::GrayImage image =
      testing_support::RasterizeDrawing(*d, {.pixelsPerPoint = 5 / MmToPoints(p.moduleWidth), .marginPoints = 4});
  ZXing::ImageView view(image.pixels.data(), image.width, image.height, ZXing::ImageFormat::Lum);
  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormat::Code128);
  const ZXing::Result r = ZXing::ReadBarcode(view, hints);
  if (!r.isValid()) return "(nothing)";
  return std::string(r.bytes().begin(), r.bytes().end());
}

// 400 generated inputs (seed printed; the first 100 under the sanitizers), each checked in the modes
// best, A, B and C; every one a mode accepts read back. Only the preferred sets refuse these data (a
// first character outside the set), and every mode data of excluded characters alone; each mode
// accepts more than a tenth of them.
void EveryAcceptedInputReadsBack(unsigned seed, bool withExtended) {
  std::printf("Code 128 choice reader test seed %u\n", seed);
  std::mt19937 random(seed);
  int accepted[4] = {};
  const int inputs = static_cast<int>(testing_support::TableSize(400, 100));
  for (int i = 0; i < inputs; ++i) {
    const Sample s = Generate(random, withExtended);
    for (std::int16_t mode = 0; mode <= 3; ++mode) {
      Code128Params p = code128_test::Params(s.typed, false, mode);
      std::strcpy(p.excluded, kExcluded);
      p.textShown = 0;
      const Code128Check c = CheckCode128(p);
      if (!c.encoding.valid) {
        EXPECT_TRUE(mode != 0 || s.content.empty()) << s.typed;
        continue;
      }
      ++accepted[mode];
      EXPECT_EQ(ReadDrawing(p, c), s.content) << "mode " << mode << ": " << s.typed;
    }
  }
  for (int mode = 0; mode <= 3; ++mode) EXPECT_GT(accepted[mode], inputs / 10) << "mode " << mode;
}

TEST(Code128ChoiceReader, EveryAcceptedInputReadsBackInEveryMode) { EveryAcceptedInputReadsBack(23015, false); }

TEST(Code128ChoiceReader, LatinOneAndFunctionCharactersReadBackInEveryModeThatTakesThem) {
  EveryAcceptedInputReadsBack(96128, true);
}

}  // namespace
