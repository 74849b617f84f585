// QR Code's part encoders judged by their own figures: the capacity says yes exactly when the
// encoder fits the data, and mixed-mode streams read back (by a reader written here from ISO/IEC
// 18004 7.4) to the data they were made from.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "plugin/errors.h"
#include "symbologies/matrix/qr/qr_encoder.h"
#include "tests/matrix/qr_family/qr_test_env.h"

namespace {

using qr_test::BitsOf;
using qr_test::Bytes;

// Reads the data back from a Model 2 stream: segments until the terminator or the end of the bits.
// Nothing for a mode it does not know or a segment cut short.
std::optional<std::string> ReadQrStream(std::string_view bits, int version) {
  static constexpr int kCounts[3][4] = {{10, 9, 8, 8}, {12, 11, 16, 10}, {14, 13, 16, 12}};  // Table 3
  const int band = version <= 9 ? 0 : version <= 26 ? 1 : 2;
  static constexpr std::string_view kAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";
  std::size_t at = 0;
  bool cut = false;
  const auto read = [&](int n) {
    int v = 0;
    for (int i = 0; i < n; ++i) {
      if (at >= bits.size()) {
        cut = true;
        return 0;
      }
      v = v * 2 + (bits[at++] == '1');
    }
    return v;
  };
  std::string out;
  while (at + 4 <= bits.size()) {
    const int mode = read(4);
    if (mode == 0) break;
    if (mode == 3) {  // structured append
      read(16);
      continue;
    }
    if (mode == 5) continue;  // FNC1 in first position
    const int which = mode == 1 ? 0 : mode == 2 ? 1 : mode == 4 ? 2 : mode == 8 ? 3 : -1;
    if (which < 0) return std::nullopt;
    int count = read(kCounts[band][which]);
    switch (mode) {
      case 1:
        for (; count >= 3; count -= 3) out += std::to_string(1000 + read(10)).substr(1);
        if (count == 2) out += std::to_string(100 + read(7)).substr(1);
        if (count == 1) out += std::to_string(read(4));
        break;
      case 2:
        for (; count >= 2; count -= 2) {
          const int v = read(11);
          out += kAlphabet[v / 45 % 45];
          out += kAlphabet[v % 45];
        }
        if (count == 1) out += kAlphabet[read(6) % 45];
        break;
      case 4:
        for (int i = 0; i < count; ++i) out += static_cast<char>(read(8));
        break;
      case 8:
        for (int i = 0; i < count; ++i) {
          const int v = read(13);
          const int d = (v / 0xC0) << 8 | (v % 0xC0);
          const int code = d + 0x8140 <= 0x9FFC ? d + 0x8140 : d + 0xC140;
          out += static_cast<char>(code >> 8);
          out += static_cast<char>(code & 0xFF);
        }
        break;
    }
    if (cut) return std::nullopt;
  }
  return out;
}

// Random text of runs: digits, upper-case letters and symbols, lower-case letters, kanji characters.
std::string RandomQrMixedText(std::mt19937& rng, std::size_t length) {
  static constexpr std::string_view kKanji[] = {"\x93\x5F", "\xE4\xAA", "\x88\x9F", "\x9F\xFC", "\xEB\xBF"};
  std::string s;
  while (s.size() < length) {
    const int kind = static_cast<int>(rng() % 4);
    const std::size_t run = 1 + rng() % 12;
    for (std::size_t i = 0; i < run && s.size() < length; ++i) switch (kind) {
        case 0: s += static_cast<char>('0' + rng() % 10); break;
        case 1: s += "ABCXYZ $*+-./:"[rng() % 14]; break;
        case 2: s += static_cast<char>('a' + rng() % 26); break;
        default: s += kKanji[rng() % 5]; break;
      }
  }
  s.resize(length);
  return s;
}

TEST(QrEncoder, CapacitySaysYesExactlyWhenThePartFits) {
  std::mt19937 rng(34);  // fixed seed: every failure can be replayed
  int fitted = 0, refused = 0;
  for (int round = 0; round < 600; ++round) {
    QrSymbolChoice s;
    s.model = static_cast<int>(rng() % 2);
    s.version = 1 + static_cast<int>(rng() % (s.model == 0 ? 14 : 40));
    s.level = static_cast<int>(rng() % 4);
    const EncodingMode mode = rng() % 2 ? EncodingMode::kAuto : EncodingMode::kAutoKanji;
    const bool multi = rng() % 3 == 0, gs1 = rng() % 3 == 0;
    const int room = CountQrCodewords(kQrDataCodewords, s.model, s.version, s.level);
    const std::string data = RandomQrMixedText(rng, 1 + rng() % static_cast<std::size_t>(2 * room));
    SCOPED_TRACE(testing::Message() << "round " << round << " model " << s.model << " version " << s.version
                                    << " level " << s.level << " length " << data.size());
    const std::int32_t capacity = GetQrCharCapacity(Bytes(data), s.model, mode, s.version, s.level, multi, gs1);
    const QrPartHeader header{.structuredAppend = multi, .positionAndTotal = 0x01, .parity = 0x5A, .fnc1 = gs1};
    std::vector<std::uint8_t> codewords;
    const AIErr e = EncodeQrMixedSegments(s, mode, Bytes(data), header, false, codewords);
    ASSERT_EQ(e == kNoErr, capacity >= static_cast<std::int32_t>(data.size())) << "capacity " << capacity;
    ASSERT_TRUE(e == kNoErr || e == kCannotEncodeErr);
    if (e != kNoErr) {
      ++refused;
      continue;
    }
    ++fitted;
    if (s.model == 1) {
      const auto back = ReadQrStream(BitsOf(codewords, codewords.size()), s.version);
      ASSERT_TRUE(back.has_value());
      EXPECT_EQ(*back, data);
    }
  }
  EXPECT_GT(fitted, 100);
  EXPECT_GT(refused, 100);
}

TEST(QrEncoder, Gs1PercentRunsReadBackAsTheirMeaning) {
  // "(10)a%b": the byte segment carries "a", GS, "b"; doubled "%" carries one "%"
  std::vector<std::uint8_t> codewords;
  ASSERT_EQ(EncodeQrMixedSegments({1, 2, 0}, EncodingMode::kAuto, Bytes("10a%b%%c"), {.fnc1 = true}, true, codewords),
            kNoErr);
  const auto back = ReadQrStream(BitsOf(codewords, codewords.size()), 2);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, "10a\x1D" "b%c");
}

TEST(QrEncoder, SingleModeEncodersRefuseWhatTheirModeCannotHold) {
  std::vector<std::uint8_t> codewords;
  EXPECT_EQ(EncodeQrNumericSegment({1, 1, 0}, Bytes("12a"), {}, codewords), kCannotEncodeErr);
  EXPECT_EQ(EncodeQrAlphanumericSegment({1, 1, 0}, Bytes("ab"), {}, codewords), kCannotEncodeErr);
  EXPECT_EQ(EncodeQrKanjiSegment({1, 1, 0}, Bytes("\x93\x7F"), {}, codewords), kCannotEncodeErr);
  EXPECT_EQ(EncodeQrByteSegment({1, 1, 0}, {}, {}, false, codewords), kCannotEncodeErr) << "an empty part";
  EXPECT_EQ(EncodeQrByteSegment({1, 1, 0}, Bytes(std::string(18, 'a')), {}, false, codewords), kCannotEncodeErr)
      << "1-L holds 17 bytes";
  EXPECT_EQ(EncodeQrByteSegment({1, 1, 0}, Bytes(std::string(17, 'a')), {}, false, codewords), kNoErr);
  EXPECT_EQ(EncodeQrByteSegment({0, 15, 0}, Bytes("a"), {}, false, codewords), kCannotEncodeErr)
      << "Model 1 has no version 15";
  EXPECT_EQ(EncodeQrPart({1, 1, 0}, static_cast<EncodingMode>(9), Bytes("a"), {}, false, codewords), kCannotEncodeErr);
}

}  // namespace
