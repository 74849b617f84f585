// Code 128 and GS1-128 symbols built through the panel steps into a document, rendered and read by
// zxing-cpp: generated data (fixed seed, printed) of printable ASCII, control characters typed as
// mnemonics and digit runs of odd and even length come back unchanged; GS1 data come back with the
// symbology identifier ]C1 and a GS exactly where a separator belongs; the utility-payment sample
// as ]C1 with its 44 digits. The framework's creation path reaches the symbol through the type's row.
#define ZX_USE_UTF8 1
#include <ZXing/BarcodeFormat.h>
#include <ZXing/ReadBarcode.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "barcode/generate.h"
#include "barcode/symbology_table.h"
#include "symbologies/linear/code128/code128_art.h"
#include "tests/barcode/art/art_builder_support.h"
#include "tests/linear/code128/code128_test_support.h"
#include "tests/support/render_decode.h"

namespace {

struct ReaderRead {
  std::string identifier;  // "]C0", "]C1", ...; "(nothing)" when no symbol was read
  std::string bytes;
};

class Code128ReaderTest : public art_builder_test::ArtBuilderTest {
 protected:
  Code128Params Block(const std::string& data, bool gs1 = false) {
    Code128Params p = code128_test::Params(data, gs1);
    ResolveTextFont(p.textStyle, 1.75);
    return p;
  }
  // Checks and draws the block as the panel does, then reads the new symbol at about six pixels a
  // module.
  ReaderRead CheckBuildAndRead(Code128Params& p, BarcodeKind kind) {
    char check[kCheckTextBytes] = {};
    if (CheckCode128Data(p, check) != 1) return {"(refused)", {}};
    if (BuildCode128Art(p, AIRealMatrix{1, 0, 0, 1, 40, 700}, 0) != kNoErr) return {"(not built)", {}};
    EXPECT_EQ(globals().artKind, static_cast<std::int16_t>(kind));
    return ReadNew(p);
  }
  ReaderRead ReadNew(const Code128Params& p) {
    const double dpi = 600 * 0.254 / (p.moduleWidth * p.scale);
    const auto image = testing_support::RenderForReading(doc(), NewGroup(), dpi);
    ZXing::ImageView view(image.pixels.data(), image.width, image.height, ZXing::ImageFormat::Lum);
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::Code128);
    hints.setTryHarder(true);
    const ZXing::Result r = ZXing::ReadBarcode(view, hints);
    if (!r.isValid()) return {"(nothing)", {}};
    const ZXing::ByteArray& b = r.bytes();
    return {r.symbologyIdentifier(), std::string(b.begin(), b.end())};
  }
};

// Random data in the typed form and the bytes a reader must return.
struct ReaderSample {
  std::string typed;
  std::string content;
};

ReaderSample GenerateReaderSample(std::mt19937& random) {
  ReaderSample s;
  const int pieces = 3 + static_cast<int>(random() % 8);
  for (int i = 0; i < pieces; ++i) {
    switch (random() % 3) {
      case 0: {  // printable ASCII without "<", which would open a mnemonic
        const int n = 1 + static_cast<int>(random() % 6);
        for (int k = 0; k < n; ++k) {
          char c = static_cast<char>(' ' + random() % 95);
          if (c == '<') c = '>';
          s.typed.push_back(c);
          s.content.push_back(c);
        }
        break;
      }
      case 1: {  // a control character by its mnemonic (DEL included)
        const Code128Mnemonic& m = Code128Mnemonics[random() % 33];
        s.typed += m.name;
        s.content.push_back(static_cast<char>(m.code));
        break;
      }
      default: {  // a digit run, odd or even
        const int n = 1 + static_cast<int>(random() % 9);
        for (int k = 0; k < n; ++k) {
          const char c = static_cast<char>('0' + random() % 10);
          s.typed.push_back(c);
          s.content.push_back(c);
        }
      }
    }
  }
  return s;
}

TEST_F(Code128ReaderTest, GeneratedDataAreReadBack) {
  const unsigned seed = 23128;
  std::printf("Code 128 reader test seed %u\n", seed);
  std::mt19937 random(seed);
  for (int i = 0; i < 24; ++i) {
    const ReaderSample s = GenerateReaderSample(random);
    SCOPED_TRACE(s.typed);
    DeleteAll();
    globals().replacedGroup = nullptr;
    Code128Params p = Block(s.typed);
    if (i % 4 == 1) {
      p.bearerKind = 0;
      p.bearerWidth = 0.5;
    }
    if (i % 4 == 2) p.scale = 0.6;
    if (i % 4 == 3) {
      p.barWidthCorrection = -15;
      p.roundBarEnds = 1;
    }
    const ReaderRead r = CheckBuildAndRead(p, BarcodeKind::kCode128);
    EXPECT_EQ(r.identifier, "]C0");
    EXPECT_EQ(r.bytes, s.content);
  }
}

TEST_F(Code128ReaderTest, Gs1DataReadWithIdentifierAndSeparators) {
  struct Gs1Case {
    const char* typed;
    const char* content;
  };
  const Gs1Case cases[] = {
      {"(01)04901234567894(17)060721(30)05(10)XYZ", "0104901234567894170607213005\x1D" "10XYZ"},
      {"(421)3921234(10)AB(17)060721", "4213921234\x1D" "10AB\x1D" "17060721"},
      {"(01)0490123456789(10)ABC", "010490123456789410ABC"},
      {"[00]04901234567890123[10]12", "0004901234567890123010" "12"},
      {"0104912345678904", "0104912345678904"},
      {"(10)123", "10123"},
  };
  for (const Gs1Case& c : cases) {
    SCOPED_TRACE(c.typed);
    DeleteAll();
    globals().replacedGroup = nullptr;
    Code128Params p = Block(c.typed, true);
    const ReaderRead r = CheckBuildAndRead(p, BarcodeKind::kGs1_128);
    EXPECT_EQ(r.identifier, "]C1");
    EXPECT_EQ(r.bytes, c.content);
  }
}

TEST_F(Code128ReaderTest, PaymentSampleReadAsItsFortyFourDigits) {
  Code128Params p = Block(std::string(kUtilityPaymentSampleData), true);
  p.utilityPayment = 1;
  p.moduleWidth = 0.169;
  const ReaderRead r = CheckBuildAndRead(p, BarcodeKind::kGs1_128);
  EXPECT_EQ(r.identifier, "]C1");
  EXPECT_EQ(r.bytes, "91912345012345678901234567890125082109999993");
}

TEST_F(Code128ReaderTest, TheFrameworkCreatesTheSymbolThroughTheTypesRow) {
  for (const BarcodeType type : {BarcodeType::kCode128, BarcodeType::kGs1_128}) {
    DeleteAll();
    globals().replacedGroup = nullptr;
    const bool gs1 = type == BarcodeType::kGs1_128;
    Code128Params p = Block(gs1 ? "(01)0490123456789(10)ABC" : "Code 128<TAB>42", gs1);
    globals().currentParams = &p;
    globals().encodedData[0] = 1;  // something was encoded before: the creation path runs
    ASSERT_EQ(GenerateBarcodeByType(type, nullptr, nullptr), kNoErr);
    const ReaderRead r = ReadNew(p);
    EXPECT_EQ(r.bytes, gs1 ? "010490123456789410ABC" : "Code 128\t42");
    // The GS1 data were stored back completed.
    if (gs1) {
      EXPECT_EQ(p.dataText(), "(01)04901234567894(10)ABC");
    }
    // Refused data: -1, the encoded data emptied, nothing drawn; then with nothing encoded, 0.
    const std::string bad = "ABC\xE6\x97\xA5";
    p.data[0] = static_cast<std::uint8_t>(bad.size());
    std::copy(bad.begin(), bad.end(), p.data + 1);
    EXPECT_EQ(GenerateBarcodeByType(type, nullptr, nullptr), -1);
    EXPECT_EQ(globals().encodedData[0], 0);
    EXPECT_EQ(GenerateBarcodeByType(type, nullptr, nullptr), kNoErr);
    globals().currentParams = nullptr;
  }
}

}  // namespace
