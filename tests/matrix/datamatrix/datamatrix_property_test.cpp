// The read-back property of Data Matrix: seeded random data (digits, capitals, the X12 and EDIFACT
// sets, lower case, "0", Latin-1, GS1 element strings) in every encodation scheme, fixed and
// automatic, square and rectangle, automatic and fixed sizes, GS1 on and off, each drawn and read
// by zxing-cpp, must give back exactly the typed data; GS1 data with a byte of 128 or more, and
// element strings the GS1 check refuses, are refused; the automatic scheme refuses no short square
// data.
#include <gtest/gtest.h>

#include <ostream>

#include <random>
#include <string>
#include <vector>

#include "barcode/geometry_context.h"
#include "symbologies/matrix/datamatrix/datamatrix.h"
#include "symbologies/matrix/datamatrix/datamatrix_symbol.h"
#include "symbologies/matrix/datamatrix/datamatrix_work.h"
#include "tests/matrix/datamatrix/datamatrix_codeword_reader.h"
#include "tests/matrix/datamatrix/datamatrix_symbol_support.h"
#include "tests/support/drawing_raster.h"
#include "tests/support/gs1_random.h"
#include "tests/support/property_failures.h"
#include "tests/support/render_decode.h"
#include "tests/support/table_size.h"

namespace dm_property_testing {

using testing_support::kGs1Digits;

using S = DataMatrixScheme;
// The inputs: all of them in the release build, the first quarter under the sanitizers (the same seeds).
constexpr int kInputsPerScheme = static_cast<int>(testing_support::TableSize(2000, 500));

// One typed input and what a reader must give back: the bytes (Latin-1 folded, GS for every FNC1
// after the first in GS1 mode), or a refusal.
struct DmInput {
  std::string typed;
  std::string expected;
  bool gs1 = false;
  bool refused = false;  // GS1 data with a byte of 128 or more, or element strings the GS1 check refuses
};

// Alphabets of the segments a text is made of: each makes another scheme the best.
constexpr std::string_view kX12 = "\r*> 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view kC40 = " 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view kText = " 0123456789abcdefghijklmnopqrstuvwxyz";
// 32-94 without "<", which starts mnemonics and comments
constexpr std::string_view kEdifact = " !\"#$%&'()*+,-./0123456789:;=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^";
constexpr std::string_view kPrintable =
    " !\"#$%&'()*+,-./0123456789:;=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~";

class DmInputs {
 public:
  explicit DmInputs(std::uint32_t seed) : rng_(seed), gs1_(rng_) {}

  DmInput Next(bool gs1) { return gs1 ? NextGs1() : NextPlain(); }

 private:
  DmInput NextPlain() {
    DmInput in;
    if (gs1_.Chance(15)) {
      // X12's separators, which make the automatic scheme choose X12, with one character X12 cannot
      // take among them
      std::string x12 = gs1_.Draw("*****>>>>\r\rA0", 12 + gs1_.Below(30));
      x12.insert(static_cast<std::size_t>(gs1_.Below(static_cast<int>(x12.size()))),
                 gs1_.Draw("abcxyz!#$%&'()+,-./:;=?@[]^_`{|}~", 1));
      Add(in, x12);
      return in;
    }
    const int segments = 1 + gs1_.Below(4);
    for (int k = 0; k < segments; ++k) {
      const int length = 1 + gs1_.Below(gs1_.Chance(70) ? 8 : 24);
      switch (gs1_.Below(9)) {
        case 0: Add(in, gs1_.Draw(kGs1Digits, length)); break;
        case 1:
        case 2: Add(in, gs1_.Draw(kX12, length)); break;
        case 3: Add(in, gs1_.Draw(kC40, length)); break;
        case 4: Add(in, gs1_.Draw(kText, length)); break;
        case 5:
        case 6: Add(in, gs1_.Draw(kEdifact, length)); break;
        case 7: Add(in, gs1_.Draw(kPrintable, length)); break;
        default:
          for (int i = 0; i < 1 + gs1_.Below(3); ++i) AddLatin1(in, static_cast<std::uint8_t>(0xA0 + gs1_.Below(96)));
          break;
      }
    }
    if (gs1_.Chance(15)) Add(in, "0");  // a single last digit
    return in;
  }
  DmInput NextGs1() {
    DmInput in;
    in.gs1 = true;
    const testing_support::Gs1ElementString s = gs1_.Chance(20) ? gs1_.Ai90(12) : gs1_.Elements(4, 16, gs1_.Chance(50));
    in.typed = s.Bracketed();
    in.expected = s.Separated('\x1D');
    if (gs1_.Chance(10)) {
      // element strings the GS1 check refuses (a field of another length, a pair that holds no AI, a
      // character outside the AI's set, a bracket inside data)
      testing_support::Gs1ElementString malformed = s;
      gs1_.Malform(malformed);
      in.typed = malformed.Bracketed();
      in.refused = true;
    } else if (gs1_.Chance(5)) {
      // a Latin-1 letter typed into a value ("è" is the byte 232 of FNC1): refused
      const std::size_t at = in.typed.size() - static_cast<std::size_t>(gs1_.Below(static_cast<int>(s.elements.back().value.size())));
      const std::uint8_t latin1 = gs1_.Chance(50) ? 0xE8 : static_cast<std::uint8_t>(0xA0 + gs1_.Below(96));
      in.typed.insert(at, Utf8(latin1));
      in.refused = true;
    }
    return in;
  }
  static std::string Utf8(std::uint8_t latin1) {
    return {static_cast<char>(0xC0 | latin1 >> 6), static_cast<char>(0x80 | (latin1 & 0x3F))};
  }
  static void Add(DmInput& in, const std::string& s) {
    in.typed += s;
    in.expected += s;
  }
  static void AddLatin1(DmInput& in, std::uint8_t latin1) {
    in.typed += Utf8(latin1);
    in.expected += static_cast<char>(latin1);
  }

  std::mt19937 rng_;
  testing_support::RandomGs1 gs1_;
};

class DmReadBack : public ::testing::TestWithParam<S> {
 protected:
  // Prepares and encodes p; false when refused.
  static bool Encode(DataMatrixParams& p) {
    DataMatrixWork& work = ModuleDataMatrixWork();
    char delimiter = 0;
    if (!PrepareDataMatrixData(p.gs1Mode != 0, p.data, p.excludedText(), work, delimiter)) return false;
    p.aiDelimiter = static_cast<unsigned char>(delimiter);
    return EncodeDataMatrix(p, work, nullptr);
  }
  // What the scheme's encoder answers for the prepared input.
  static AIErr SchemeResult(S scheme, bool gs1, bool rectangle) {
    DataMatrixWork& work = ModuleDataMatrixWork();
    const std::vector<std::uint8_t> input(work.input.begin(), work.input.begin() + work.inputLength);
    const DataMatrixTarget target{.rectangle = rectangle, .fixedRow = -1};
    switch (scheme) {
      case S::kAuto: return EncodeDataMatrixAuto(gs1, input, work, target);
      case S::kAscii: return EncodeDataMatrixAscii(gs1, input, work, target);
      case S::kC40:
      case S::kText: return EncodeDataMatrixC40Text(gs1, input, work, target, scheme);
      case S::kX12: return EncodeDataMatrixX12(gs1, input, work, target);
      case S::kEdifact: return EncodeDataMatrixEdifact(gs1, input, work, target);
      default: return EncodeDataMatrixBase256(gs1, input, work, target);
    }
  }
};


// The data codewords of the drawn symbol (pads included) as the test-side reader reads them.
std::string DmCodewordReading(const DataMatrixParams& p) {
  const DataMatrixWork& work = ModuleDataMatrixWork();
  const auto n = static_cast<std::size_t>(DataMatrixCapacity(p.chosenSizeIndex));
  const dm_reader::Reading r = dm_reader::ReadDataCodewords(work.codewords.first(n));
  return r.ok ? ::testing::PrintToString(std::string(r.bytes.begin(), r.bytes.end())) : r.error;
}

// Latches into C40, Text or X12 followed at once by the unlatch in the drawn symbol's codewords.
int DmLatchUnlatchPairs(const DataMatrixParams& p) {
  const DataMatrixWork& work = ModuleDataMatrixWork();
  const auto n = static_cast<std::size_t>(DataMatrixCapacity(p.chosenSizeIndex));
  return dm_reader::ReadDataCodewords(work.codewords.first(n)).latchUnlatchPairs;
}

TEST_P(DmReadBack, RandomDataReadBackAsTyped) {
  const S scheme = GetParam();
  dm_symbol_test::DmWorkRecord record;
  DmInputs inputs(7100 + static_cast<std::uint32_t>(static_cast<int>(scheme) + 2));  // fixed: failures replay
  std::mt19937 choice(71);
  int read = 0, refusedGs1 = 0, tooLarge = 0;
  testing_support::PropertyFailures failures;
  for (int n = 0; n < kInputsPerScheme; ++n) {
    const bool gs1 = choice() % 4 == 0;
    const DmInput in = inputs.Next(gs1);
    auto p = dm_symbol_test::DrawableParams(in.typed, gs1);
    p->moduleShape = static_cast<std::int16_t>(ModuleShape::kLine);  // stroked: the rasteriser fills no module
    p->encodation = static_cast<std::int16_t>(scheme);
    const bool rectangle = choice() % 5 < 2;
    p->symbolShape = rectangle ? 1 : 0;
    const unsigned size = choice() % 4;  // automatic, or fixed to the chosen size or the next one
    const std::string what = ::testing::PrintToString(in.typed) + (gs1 ? " GS1" : "") +
                             (rectangle ? " rectangle" : " square") + " input " + std::to_string(n);
    if (!Encode(*p)) {
      if (in.refused) {
        ++refusedGs1;
      } else if (const AIErr err = SchemeResult(scheme, gs1, rectangle); err != kDataMatrixTooMuchData && err != kNoErr) {
        failures.Add("refused a character", what + ", result " + std::to_string(err));
      } else if (!rectangle) {
        failures.Add("refused", what);  // square data of this length fit the largest symbol in every scheme
      } else {
        ++tooLarge;
      }
      continue;
    }
    if (in.refused) {
      failures.Add("GS1 data the check must refuse accepted", what);
      continue;
    }
    if (size >= 2) {
      // The end rules then measure against the fixed size's capacity.
      const int fixed = p->chosenSizeIndex - (rectangle ? 24 : 0) + static_cast<int>(size - 2);
      if (fixed < (rectangle ? 6 : 24)) {
        (rectangle ? p->rectSizeIndex : p->squareSizeIndex) = static_cast<std::int16_t>(fixed);
        if (!Encode(*p)) continue;  // the end rules may need a codeword more than the chosen size has
      }
    }
    const dm_symbol_test::DmDrawn drawn = dm_symbol_test::DrawAndReadDataMatrix(*p);
    const auto& found = drawn.read;
    const std::string where = what + " size row " + std::to_string(p->chosenSizeIndex) + ", drawn " + drawn.Described();
    // libdmtx reads such a pair as other data; a segment that ends where it starts is taken back.
    if (DmLatchUnlatchPairs(*p) > 0)
      failures.Add("a latch followed by its unlatch", where + ", the codewords read " + DmCodewordReading(*p));
    if (found.size() != 1) {
      failures.Add("read nothing", where + ", the codewords read " + DmCodewordReading(*p));
    } else if (found[0].bytes != in.expected || found[0].symbologyIdentifier != (gs1 ? "]d2" : "]d1")) {
      failures.Add("read other data", where + " reads " + ::testing::PrintToString(found[0].bytes) + " " +
                                          found[0].symbologyIdentifier);
    } else {
      ++read;
    }
  }
  EXPECT_EQ(failures.Total(), 0) << failures.Summary();
  // Enough of the inputs were drawn and read for the property to say something.
  EXPECT_GT(read, kInputsPerScheme * 3 / 4) << "too large for a rectangle: " << tooLarge;
  EXPECT_GT(refusedGs1, 0);
}

const char* DmSchemeText(S scheme) {
  static const char* const names[] = {"Auto", "", "Ascii", "C40", "Text", "X12", "Edifact", "Base256"};
  return names[static_cast<int>(scheme) + 2];
}

std::string DmSchemeName(const ::testing::TestParamInfo<S>& info) { return DmSchemeText(info.param); }

}  // namespace dm_property_testing

// gtest prints a scheme by its name (the test list shows it beside the test).
static void PrintTo(DataMatrixScheme scheme, std::ostream* os) { *os << dm_property_testing::DmSchemeText(scheme); }

namespace dm_property_testing {

INSTANTIATE_TEST_SUITE_P(EveryScheme, DmReadBack,
                         ::testing::Values(S::kAuto, S::kAscii, S::kC40, S::kText, S::kX12, S::kEdifact, S::kBase256),
                         DmSchemeName);

}  // namespace dm_property_testing
