// QR Code's part encoders judged by their own figures: the capacity says yes exactly when the
// encoder fits the data, and mixed-mode streams read back (by a reader written from ISO/IEC
// 18004 7.4 in qr_stream_reader.h) to the data they were made from.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "plugin/errors.h"
#include "symbologies/matrix/qr/qr_encoder.h"
#include "tests/matrix/qr_family/qr_stream_reader.h"
#include "tests/matrix/qr_family/qr_test_env.h"

namespace {

using qr_test::BitsOf;
using qr_test::Bytes;
using qr_test::ReadQrStream;

// Random text of runs: digits, upper-case letters and symbols, lower-case letters, kanji characters.
std::string RandomQrMixedText(std::mt19937& rng, std::size_t length) {
  // Each entry is two bytes, so one kanji character adds two bytes to the string.
  static constexpr std::string_view kKanji[] = {"\x93\x5F", "\xE4\xAA", "\x88\x9F", "\x9F\xFC", "\xEB\xBF"};
  std::string s;
  while (s.size() < length) {
    const int kind = static_cast<int>(rng() % 4);
    const std::size_t run = 1 + rng() % 12;
    // The run stops early once the length is reached. A kanji pair can still carry the string one
    // byte past it.
    for (std::size_t i = 0; i < run && s.size() < length; ++i) switch (kind) {
        case 0: s += static_cast<char>('0' + rng() % 10); break;
        case 1: s += "ABCXYZ $*+-./:"[rng() % 14]; break;
        case 2: s += static_cast<char>('a' + rng() % 26); break;
        default: s += kKanji[rng() % 5]; break;
      }
  }
  // Trims to the exact length, even when that splits the last kanji pair, so the data length is
  // always the one asked for.
  s.resize(length);
  return s;
}

TEST(QrEncoder, CapacitySaysYesExactlyWhenThePartFits) {
  std::mt19937 rng(34);  // fixed seed: every failure can be replayed
  int fitted = 0, refused = 0;
  for (int round = 0; round < 600; ++round) {
    QrSymbolChoice s;
    s.model = static_cast<int>(rng() % 2);
    // Model 1 (model 0) has versions 1 to 14, and Model 2 has 1 to 40.
    s.version = 1 + static_cast<int>(rng() % (s.model == 0 ? 14 : 40));
    s.level = static_cast<int>(rng() % 4);
    const EncodingMode mode = rng() % 2 ? EncodingMode::kAuto : EncodingMode::kAutoKanji;
    const bool multi = rng() % 3 == 0, gs1 = rng() % 3 == 0;
    const int room = CountQrCodewords(kQrDataCodewords, s.model, s.version, s.level);
    // Lengths run from 1 to twice the data codeword count. This spreads the rounds across both
    // fitting and overflowing data.
    const std::string data = RandomQrMixedText(rng, 1 + rng() % static_cast<std::size_t>(2 * room));
    SCOPED_TRACE(testing::Message() << "round " << round << " model " << s.model << " version " << s.version
                                    << " level " << s.level << " length " << data.size());
    const std::int32_t capacity = GetQrCharCapacity(Bytes(data), s.model, mode, s.version, s.level, multi, gs1);
    // The header values are the same every round; only the structured-append and FNC1 flags vary,
    // and they must match what the capacity call was told.
    const QrPartHeader header{.structuredAppend = multi, .positionAndTotal = 0x01, .parity = 0x5A, .fnc1 = gs1};
    std::vector<std::uint8_t> codewords;
    const AIErr e = EncodeQrMixedSegments(s, mode, Bytes(data), header, false, codewords);
    // This is the property under test: the encoder succeeds exactly when the measured capacity
    // covers every byte of the data.
    ASSERT_EQ(e == kNoErr, capacity >= static_cast<std::int32_t>(data.size())) << "capacity " << capacity;
    ASSERT_TRUE(e == kNoErr || e == kCannotEncodeErr);
    if (e != kNoErr) {
      ++refused;
      continue;
    }
    ++fitted;
    // Only Model 2 streams are given to the stream reader.
    if (s.model == 1) {
      const auto back = ReadQrStream(BitsOf(codewords, codewords.size()), s.version);
      ASSERT_TRUE(back.has_value());
      EXPECT_EQ(*back, data);
    }
  }
  // Both outcomes must occur often, so the equivalence is checked from both sides.
  EXPECT_GT(fitted, 100);
  EXPECT_GT(refused, 100);
}

TEST(QrEncoder, Gs1PercentRunsReadBackAsTheirMeaning) {
  // "(10)a%b": the byte segment carries "a", GS, "b"; doubled "%" carries one "%"
  std::vector<std::uint8_t> codewords;
  // The choice is Model 2, version 2, level L. The data has no parentheses: the application
  // identifier digits lead directly.
  ASSERT_EQ(EncodeQrMixedSegments({1, 2, 0}, EncodingMode::kAuto, Bytes("10a%b%%c"), {.fnc1 = true}, true, codewords),
            kNoErr);
  const auto back = ReadQrStream(BitsOf(codewords, codewords.size()), 2);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, "10a\x1D" "b%c");
}

TEST(QrEncoder, SingleModeEncodersRefuseWhatTheirModeCannotHold) {
  std::vector<std::uint8_t> codewords;
  // Each single-mode encoder gets data its mode cannot represent, and each must return
  // kCannotEncodeErr, not a partial stream.
  EXPECT_EQ(EncodeQrNumericSegment({1, 1, 0}, Bytes("12a"), {}, codewords), kCannotEncodeErr);
  EXPECT_EQ(EncodeQrAlphanumericSegment({1, 1, 0}, Bytes("ab"), {}, codewords), kCannotEncodeErr);
  EXPECT_EQ(EncodeQrKanjiSegment({1, 1, 0}, Bytes("\x93\x7F"), {}, codewords), kCannotEncodeErr);
  EXPECT_EQ(EncodeQrByteSegment({1, 1, 0}, {}, {}, false, codewords), kCannotEncodeErr) << "an empty part";
  EXPECT_EQ(EncodeQrByteSegment({1, 1, 0}, Bytes(std::string(18, 'a')), {}, false, codewords), kCannotEncodeErr)
      << "1-L holds 17 bytes";
  // Exactly 17 bytes fit 1-L, one below the 18 just refused, so this pins the limit.
  EXPECT_EQ(EncodeQrByteSegment({1, 1, 0}, Bytes(std::string(17, 'a')), {}, false, codewords), kNoErr);
  EXPECT_EQ(EncodeQrByteSegment({0, 15, 0}, Bytes("a"), {}, false, codewords), kCannotEncodeErr)
      << "Model 1 has no version 15";
  // EncodeQrPart refuses the mode value 9 with the same error the single-mode encoders use.
  EXPECT_EQ(EncodeQrPart({1, 1, 0}, static_cast<EncodingMode>(9), Bytes("a"), {}, false, codewords), kCannotEncodeErr);
}

}  // namespace
