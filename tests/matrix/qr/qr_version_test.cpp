// QR Code's version choice at its edge: the data parts in host blocks, the chosen version and
// capacity, the fit rule, the part encoders reading the slots, and bad input and failed
// allocations that must never yield codewords.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "plugin/errors.h"
#include "symbologies/matrix/qr/qr_encoder.h"
#include "symbologies/matrix/qr/qr_version.h"
#include "tests/matrix/qr_family/qr_test_env.h"

namespace {

using qr_test::BitsOf;
using qr_test::Bytes;
using qr_test::QrBlockFor;
using qr_test::QrEngineEnv;

constexpr std::int16_t kL = 0, kM = 1, kH = 3;
constexpr std::int16_t kModeAuto = 0, kModeAutoKanji = 1, kModeNumeric = 2, kModeByte = 4, kModeKanji = 5;

std::string QrPartText(int i) {
  const auto bytes = QrDataPartBytes(i);
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The data check's loop over an automatic part count: 1, 2, ... 16 parts until one fits.
int ChooseQrWithAutomaticParts(QrParams& p, std::int32_t& capacity, std::int32_t& length) {
  for (std::int16_t parts = 1; parts <= 16; ++parts) {
    p.partsCount = parts;
    if (ChooseQrVersion(p, &capacity, &length)) return 1;
  }
  return 0;
}

TEST(QrVersion, SeventeenDigitsAtMFitVersion1) {
  QrEngineEnv env;
  env.SetRaw("12345678901234567");
  for (std::int16_t mode : {kModeAuto, kModeNumeric}) {
    auto p = QrBlockFor(1, kM, mode);
    std::int32_t capacity = 0, length = 0;
    EXPECT_EQ(ChooseQrVersion(*p, &capacity, &length), 1);
    EXPECT_EQ(p->chosenVersion, 1);
    EXPECT_EQ(capacity, 34);
    EXPECT_EQ(length, 17);
    EXPECT_EQ(env.globals().qrMode, mode);
    EXPECT_EQ(env.globals().dataPartCount, 1);
    EXPECT_EQ(QrPartText(0), "12345678901234567");
    EXPECT_TRUE(env.app().blocks.IsLive("QRDataInfo_rawData"));
  }
}

// A fixed version too small refuses the data and hands back its capacity and the data's length, so
// that the panel shows "? 35 / 34 （型番: 1　単独）" and the fault line names the count.
TEST(QrVersion, FixedVersionTooSmallHandsBackItsCapacityAndTheLength) {
  QrEngineEnv env;
  env.SetRaw(std::string(35, '1'));  // 1-M holds 34 digits
  auto p = QrBlockFor(1, kM, kModeNumeric);
  p->model2Version = 0;  // version 1
  p->chosenVersion = 7;
  std::int32_t capacity = -5, length = -5;
  EXPECT_EQ(ChooseQrVersion(*p, &capacity, &length), 0);
  EXPECT_EQ(p->chosenVersion, 1);
  EXPECT_EQ(capacity, 34);
  EXPECT_EQ(length, 35);
  p->model2Version = 1;  // version 2 holds 63
  EXPECT_EQ(ChooseQrVersion(*p, &capacity, &length), 1);
  EXPECT_EQ(p->chosenVersion, 2);
  EXPECT_EQ(capacity, 63);
  p->model2Version = -1;  // the list's separator, never kept: automatic
  EXPECT_EQ(ChooseQrVersion(*p, &capacity, &length), 1);
  EXPECT_EQ(p->chosenVersion, 2);
}

TEST(QrVersion, SplitsDropPartsThatWouldBeEmpty) {
  QrEngineEnv env;
  env.SetRaw("abc");
  auto p = QrBlockFor(1, kL, kModeByte, 5);
  std::int32_t capacity = 0, length = 0;
  EXPECT_EQ(ChooseQrVersion(*p, &capacity, &length), 1);
  EXPECT_EQ(p->partsCount, 3);
  EXPECT_EQ(env.globals().dataPartCount, 3);
  EXPECT_EQ(QrPartText(0) + "|" + QrPartText(1) + "|" + QrPartText(2), "a|b|c");
  EXPECT_EQ(QrDataPartBytes(3).size(), 0u);
}

TEST(QrVersion, KanjiAwareSplitKeepsCharactersWhole) {
  QrEngineEnv env;
  const std::string kanji = "\x93\x5F\xE4\xAA\x93\x5F\xE4\xAA";  // 点茗点茗: planned 3, 3, 2 bytes
  env.SetRaw(kanji);
  auto p = QrBlockFor(1, kL, kModeAutoKanji, 3);
  std::int32_t capacity = 0, length = 0;
  EXPECT_EQ(ChooseQrVersion(*p, &capacity, &length), 1);
  // the first end moves from 3 to 4 (a tie with 2 goes to the later place), the second stays at 6
  EXPECT_EQ(p->partsCount, 3);
  EXPECT_EQ(QrPartText(0), kanji.substr(0, 4));
  EXPECT_EQ(QrPartText(1), kanji.substr(4, 2));
  EXPECT_EQ(QrPartText(2), kanji.substr(6, 2));
  // five parts of four characters: the count drops to four
  p = QrBlockFor(1, kL, kModeAutoKanji, 5);
  EXPECT_EQ(ChooseQrVersion(*p, &capacity, &length), 1);
  EXPECT_EQ(p->partsCount, 4);
  // bytes of JIS X 0201 ("8ビットバイト（JIS X 0201）") are cut where the sizes say
  p = QrBlockFor(1, kL, kModeByte, 3);
  p->modeChoice = 5;
  EXPECT_EQ(ChooseQrVersion(*p, &capacity, &length), 1);
  EXPECT_EQ(p->partsCount, 3);
  EXPECT_EQ(QrPartText(0).size(), 3u);
  EXPECT_EQ(QrPartText(1).size(), 3u);
  EXPECT_EQ(QrPartText(2).size(), 2u);
}

// Where the planned ends fall inside what a rule keeps whole, and where they do not.
TEST(QrVersion, PlannedEndsMoveOutOfCharactersAndPercentPairs) {
  const std::string kanjiUtf8 = "漢字漢字";                                // 12 bytes, 3 a character
  const std::string kanjiSjis = "\x93\x5F\xE4\xAA\x93\x5F\xE4\xAA";  // 8 bytes, 2 a character
  const std::string gs1 = "10ABCDEF%21GH%%IJ%91KLMNOPQR";                  // a literal "%" at 13-14
  struct Row {
    const char* what;
    std::string raw;
    int parts;
    QrSplitRules rules;
    std::vector<int> lengths;
  } rows[] = {
      {"bytes: sizes n / parts, the first n mod parts one more", "abcdefgh", 3, {}, {3, 3, 2}},
      {"fewer bytes than parts", "abc", 5, {}, {1, 1, 1}},
      {"UTF-8 kept whole: 4 and 8 move to 3 and 9", kanjiUtf8, 3, {.utf8 = true}, {3, 6, 3}},
      {"UTF-8 bytes without the rule", kanjiUtf8, 3, {}, {4, 4, 4}},
      {"UTF-8, more parts than characters", kanjiUtf8, 6, {.utf8 = true}, {3, 3, 3, 3}},
      {"a cut sequence is bytes", "\xE6\xBC" "abc", 2, {.utf8 = true}, {3, 2}},
      {"Shift_JIS kept whole: a tie goes to the later place", kanjiSjis, 3, {.shiftJis = true}, {4, 2, 2}},
      {"GS1: the pair stays in the first part", gs1, 2, {.gs1Percent = true}, {15, 13}},
      {"GS1 bytes without the rule", gs1, 2, {}, {14, 14}},
      {"a run of three: the pair first, then FNC1", "%%%", 2, {.gs1Percent = true}, {2, 1}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    std::vector<int> lengths;
    int at = 0;
    for (const QrPartPlan& part : PlanQrStructuredAppend(Bytes(r.raw), r.parts, r.rules)) {
      EXPECT_EQ(part.offset, at);
      at += part.length;
      lengths.push_back(part.length);
    }
    EXPECT_EQ(lengths, r.lengths);
  }
}

// Random texts of 1- to 4-byte UTF-8 characters, or of Shift_JIS characters, with GS1 "%" runs,
// in every part count: the parts cover the text in order, none cuts what its rules keep whole and
// the count is the one asked for when the text has characters enough. A text of characters of one
// length is shared out evenly: part sizes in characters differ by at most one.
TEST(QrVersion, RandomTextsSplitIntoWholeCharacters) {
  const std::uint32_t seed = 72;
  std::mt19937 random(seed);
  const std::string utf8Pieces[] = {"a", "%", "é", "漢", "ｱ", "😀", "1"};
  const std::string sjisPieces[] = {"a", "\x93\x5F", "\xB1", "\x82\xA0", "%"};
  const std::string kanjiPieces[] = {"漢", "字", "凜", "ア"};
  for (int round = 0; round < 600; ++round) {
    SCOPED_TRACE("seed " + std::to_string(seed) + " round " + std::to_string(round));
    const int kind = round % 3;  // 0 UTF-8 with GS1 runs, 1 Shift_JIS, 2 UTF-8 kanji only
    const QrSplitRules rules{.shiftJis = kind == 1, .utf8 = kind != 1, .gs1Percent = kind == 0};
    std::vector<std::string> characters;
    const int count = 1 + static_cast<int>(random() % 60);
    std::string raw;
    for (int i = 0; i < count; ++i) {
      std::string c = kind == 0   ? utf8Pieces[random() % std::size(utf8Pieces)]
                      : kind == 1 ? sjisPieces[random() % std::size(sjisPieces)]
                                  : kanjiPieces[random() % std::size(kanjiPieces)];
      // GS1 data: a lone "%" (FNC1) or a pair (a literal "%"), never next to another "%"
      if (c == "%" && rules.gs1Percent && !raw.empty() && raw.back() == '%') c = "a";
      if (c == "%" && rules.gs1Percent && random() % 2) c = "%%";
      characters.push_back(c);
      raw += c;
    }
    std::vector<std::size_t> places;  // between characters
    for (std::size_t i = 0, at = 0; i + 1 < characters.size(); ++i) places.push_back(at += characters[i].size());
    const int parts = 1 + static_cast<int>(random() % 16);
    const auto plan = PlanQrStructuredAppend(Bytes(raw), parts, rules);
    const std::size_t made = std::min<std::size_t>(static_cast<std::size_t>(parts), places.size() + 1);
    ASSERT_EQ(plan.size(), made);
    std::size_t at = 0;
    std::vector<std::size_t> sizes;
    for (std::size_t k = 0; k < plan.size(); ++k) {
      ASSERT_EQ(static_cast<std::size_t>(plan[k].offset), at);
      ASSERT_GT(plan[k].length, 0);
      at += static_cast<std::size_t>(plan[k].length);
      sizes.push_back(static_cast<std::size_t>(plan[k].length));
      if (k + 1 < plan.size()) {
        EXPECT_TRUE(std::find(places.begin(), places.end(), at) != places.end()) << "end " << at << " in " << raw;
      }
    }
    EXPECT_EQ(at, raw.size());
    if (kind == 2) {
      const auto [least, most] = std::minmax_element(sizes.begin(), sizes.end());
      EXPECT_LE(*most - *least, 3u) << "one character of 3 bytes at the most";
    }
  }
}

TEST(QrVersion, TextJustOverVersion40GoesIntoTwoPartsWithOneParity) {
  QrEngineEnv env;
  std::string text;
  for (int i = 0; i < 2954; ++i) text.push_back(static_cast<char>('a' + (i * 7) % 26));  // 40-L holds 2,953 bytes
  env.SetRaw(text);
  auto p = QrBlockFor(1, kL, kModeByte);
  std::int32_t capacity = 0, length = 0;
  ASSERT_EQ(ChooseQrWithAutomaticParts(*p, capacity, length), 1);
  EXPECT_EQ(p->partsCount, 2);
  EXPECT_EQ(length, 1477);
  std::uint8_t parity = 0;
  for (char c : text) parity ^= static_cast<std::uint8_t>(c);
  for (int part = 0; part < 2; ++part) {
    SCOPED_TRACE(part);
    std::vector<std::uint8_t> codewords;
    ASSERT_EQ(EncodeQrByteSegment({1, p->chosenVersion, kL}, QrDataPartBytes(part),
                                  {.structuredAppend = true,
                                   .positionAndTotal = static_cast<std::uint8_t>(part << 4 | 1),
                                   .parity = QrStructuredAppendParity(Bytes(text))},
                                  false, codewords),
              kNoErr);
    std::string expected = "0011";
    for (int b = 3; b >= 0; --b) expected += (part >> b) & 1 ? '1' : '0';
    expected += "0001";
    for (int b = 7; b >= 0; --b) expected += (parity >> b) & 1 ? '1' : '0';
    expected += "0100";  // then the byte segment
    EXPECT_EQ(BitsOf(codewords, 3).substr(0, 24), expected);
    // the part encoder reading the slots writes the same header
    std::vector<std::uint8_t> fromSlot;
    ASSERT_EQ(EncodeQrDataPart(*p, part, fromSlot), kNoErr);
    ASSERT_EQ(BuildQrEccBlocks(p->chosenVersion, kL, codewords), kNoErr);
    EXPECT_EQ(fromSlot, codewords);
  }
}

TEST(QrVersion, Model1StaysWithinVersion14) {
  QrEngineEnv env;
  env.SetRaw(std::string(600, 'a'));  // more than Model 1 14-L holds, less than Model 2 40-L
  auto p = QrBlockFor(0, kL, kModeAuto);
  std::int32_t capacity = 0, length = 0;
  EXPECT_EQ(ChooseQrVersion(*p, &capacity, &length), 0);
  EXPECT_EQ(p->chosenVersion, 14);
  EXPECT_EQ(capacity, (8 * 3 * 163 - 4 - 16 - 4) / 8);  // 14-L: 3 blocks of 163 data codewords, 16-bit count
  p->model1Version = 20;  // outside Model 1's versions: automatic
  EXPECT_EQ(ChooseQrVersion(*p, &capacity, &length), 0);
  EXPECT_EQ(p->chosenVersion, 14);
  p = QrBlockFor(0, kL, kModeAuto, 4);
  EXPECT_EQ(ChooseQrVersion(*p, &capacity, &length), 1);
  EXPECT_LE(p->chosenVersion, 14);
}

TEST(QrVersion, Model1ByteModeStartsWithFourZeroBits) {
  QrEngineEnv env;
  env.SetRaw("a");
  auto p = QrBlockFor(0, kL, kModeByte);
  std::int32_t capacity = 0, length = 0;
  ASSERT_EQ(ChooseQrVersion(*p, &capacity, &length), 1);
  ASSERT_EQ(p->chosenVersion, 1);
  std::vector<std::uint8_t> codewords;
  ASSERT_EQ(EncodeQrDataPart(*p, 0, codewords), kNoErr);
  EXPECT_EQ(BitsOf(codewords, 1), "00000100");  // 0000, then the byte mode indicator
  EXPECT_EQ(BitsOf(codewords, 3).substr(8, 16), "00000001" "01100001");  // count 1, "a"
  EXPECT_EQ(codewords.size(), 26u);
}

// Every part of a GS1 set carries FNC1 in first position, so that each reads as GS1 on its own
// (zint marks every part alike); each part's capacity counts its 4 bits.
TEST(QrVersion, Gs1TakesFourBitsAndWritesFnc1OnEveryPart) {
  QrEngineEnv env;
  env.SetRaw(std::string(28, 'x'));
  std::int32_t plain = 0, gs1 = 0, length = 0;
  auto p = QrBlockFor(1, kL, kModeByte, 2);
  p->model2Version = 0;
  ASSERT_EQ(ChooseQrVersion(*p, &plain, &length), 1);
  p->gs1 = 1;
  ASSERT_EQ(ChooseQrVersion(*p, &gs1, &length), 1);
  EXPECT_EQ(plain, 15);  // (152 - 4 - 8 - 20) / 8
  EXPECT_EQ(gs1, 14);    // 4 bits less: 116 / 8
  for (int part : {0, 1}) {
    std::vector<std::uint8_t> codewords;
    ASSERT_EQ(EncodeQrDataPart(*p, part, codewords), kNoErr);
    EXPECT_EQ(BitsOf(codewords, 4).substr(20, 8), "01010100") << "part " << part << ": FNC1 0101, then byte mode 0100";
  }
}

TEST(QrVersion, FitRuleMeasuresEveryPartAtTheChosenVersion) {
  // capacity 60 + 10 k for both parts, versions 1-4
  const QrCapacityAt linear = [](std::size_t, int k) { return 60 + 10 * k; };
  const std::int32_t fitting[] = {100, 100};
  QrFit fit = FitQrPartsToVersion(fitting, 4, 0, linear);
  EXPECT_EQ(fit.fits, 1);
  EXPECT_EQ(fit.version, 4);
  EXPECT_EQ(fit.capacity, 100);
  EXPECT_EQ(fit.length, 100);
  // a later part one byte over its capacity at the chosen version, an earlier part exactly filling it
  const std::int32_t over[] = {100, 101};
  fit = FitQrPartsToVersion(over, 4, 0, linear);
  EXPECT_EQ(fit.fits, 0);
  EXPECT_EQ(fit.version, 4);
  // a later part whose capacity falls at the version an earlier part needs
  const QrCapacityAt dipping = [](std::size_t part, int k) { return part == 1 && k >= 3 ? 79 : 60 + 10 * k; };
  const std::int32_t lengths[] = {90, 80};
  fit = FitQrPartsToVersion(lengths, 4, 0, dipping);
  EXPECT_EQ(fit.version, 3);
  EXPECT_EQ(fit.fits, 0);
  EXPECT_EQ(fit.capacity, 79);
  EXPECT_EQ(fit.length, 80);
  // a fixed version
  fit = FitQrPartsToVersion(fitting, 4, 3, linear);
  EXPECT_EQ(fit.fits, 0);
  EXPECT_EQ(fit.version, 3) << "the version asked for, whether or not the parts fit";
  EXPECT_EQ(fit.capacity, 90);
  EXPECT_EQ(fit.length, 100);
  // the part that overflows the most is the one shown, not the one of the smallest capacity
  const QrCapacityAt uneven = [](std::size_t part, int) { return part == 0 ? 80 : 90; };
  const std::int32_t unevenLengths[] = {80, 95};
  fit = FitQrPartsToVersion(unevenLengths, 4, 2, uneven);
  EXPECT_EQ(fit.fits, 0);
  EXPECT_EQ(fit.capacity, 90);
  EXPECT_EQ(fit.length, 95);
  fit = FitQrPartsToVersion(fitting, 4, 4, linear);
  EXPECT_EQ(fit.fits, 1);
  // a capacity that cannot be computed
  fit = FitQrPartsToVersion(fitting, 4, 0, [](std::size_t, int) { return -1; });
  EXPECT_EQ(fit.error, kOutOfMemoryErr);
}

TEST(QrVersion, BadInputNeverYieldsCodewords) {
  struct Row {
    const char* why;
    std::int16_t mode;
    std::string data;
  } rows[] = {
      {"digits-only mode with a letter", kModeNumeric, "123A5"},
      {"alphanumeric mode with a lower-case letter", 3, "ABc"},
      {"kanji mode with an odd byte count", kModeKanji, "\x93\x5F\xE4"},
      {"kanji mode with a trail byte 0x7F", kModeKanji, "\x93\x7F"},
      {"empty byte data", kModeByte, ""},
      {"empty automatic data", kModeAuto, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    QrEngineEnv env;
    env.SetRaw(r.data);
    auto p = QrBlockFor(1, kM, r.mode);
    std::int32_t capacity = 0, length = 0;
    EXPECT_EQ(ChooseQrVersion(*p, &capacity, &length), 0);
    EXPECT_EQ(p->chosenVersion, -1);
    std::vector<std::uint8_t> codewords;
    EXPECT_EQ(EncodeQrDataPart(*p, 0, codewords), kCannotEncodeErr);
  }
}

TEST(QrVersion, TextTooLongForSixteenPartsAt40H) {
  QrEngineEnv env;
  env.SetRaw(std::string(16 * 1273, 'a'));  // 40-H holds 1,273 bytes alone, fewer with the header
  auto p = QrBlockFor(1, kH, kModeByte);
  std::int32_t capacity = 0, length = 0;
  EXPECT_EQ(ChooseQrWithAutomaticParts(*p, capacity, length), 0);
  EXPECT_EQ(p->partsCount, 16);
  EXPECT_EQ(p->chosenVersion, 40);
  EXPECT_LT(capacity, length);
}

TEST(QrVersion, RecordFieldsOutsideTheirRangesAreRefused) {
  QrEngineEnv env;
  env.SetRaw("123");
  std::int32_t capacity = 0, length = 0;
  for (auto tweak : {+[](QrParams& p) { p.model = 2; }, +[](QrParams& p) { p.level = 4; },
                     +[](QrParams& p) { p.level = -1; }, +[](QrParams& p) { p.effectiveMode = 6; },
                     +[](QrParams& p) { p.partsCount = 0; }, +[](QrParams& p) { p.partsCount = 17; }}) {
    auto p = QrBlockFor(1, kM, kModeAuto);
    tweak(*p);
    EXPECT_EQ(ChooseQrVersion(*p, &capacity, &length), 0);
  }
  env.globals().rawDataLength = static_cast<std::int32_t>(kRawDataQrBytes);  // past the buffer's data
  auto p = QrBlockFor(1, kM, kModeByte);
  EXPECT_EQ(ChooseQrVersion(*p, &capacity, &length), 0);
}

TEST(QrVersion, FailedPartBlockReturnsZeroAndLeavesNoCount) {
  QrEngineEnv env;
  env.SetRaw("abcdef");
  env.app().faults.Fail("block:QRDataInfo_rawData", kOutOfMemoryErr, 2);
  auto p = QrBlockFor(1, kL, kModeByte, 3);
  std::int32_t capacity = 0, length = 0;
  EXPECT_EQ(ChooseQrVersion(*p, &capacity, &length), 0);
  EXPECT_EQ(env.globals().dataPartCount, 0);
  std::vector<std::uint8_t> codewords;
  EXPECT_EQ(EncodeQrDataPart(*p, 0, codewords), kCannotEncodeErr);
  FreeStructuredAppendBuffers();
  EXPECT_FALSE(env.app().blocks.IsLive("QRDataInfo_rawData")) << "the block made before the failure is freed";
}

TEST(QrVersion, FreeingThePartsResetsTheCount) {
  QrEngineEnv env;
  env.SetRaw("abcdef");
  auto p = QrBlockFor(1, kL, kModeByte, 2);
  std::int32_t capacity = 0, length = 0;
  ASSERT_EQ(ChooseQrVersion(*p, &capacity, &length), 1);
  ASSERT_EQ(env.globals().dataPartCount, 2);
  FreeStructuredAppendBuffers();
  EXPECT_EQ(env.globals().dataPartCount, 0);
  EXPECT_FALSE(env.app().blocks.IsLive("QRDataInfo_rawData"));
  std::vector<std::uint8_t> codewords;
  EXPECT_EQ(EncodeQrDataPart(*p, 0, codewords), kCannotEncodeErr) << "an empty slot encodes nothing";
  // a count standing beside an empty slot is refused too
  env.globals().dataPartCount = 1;
  EXPECT_EQ(EncodeQrDataPart(*p, 0, codewords), kCannotEncodeErr);
}

}  // namespace
