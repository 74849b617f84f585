// GS1 bit fields: the worked values of each encoder, and general-purpose compaction read back by a
// decoder written here from ISO/IEC 24724 (its alphanumeric and ISO/IEC 646 tables, latches and
// numeric pairs), independent of the encoder's table.
#include "symbologies/databar/gs1_bit_fields.h"

#include <gtest/gtest.h>

#include "tests/databar/general_purpose_decoder.h"

#include <optional>
#include <random>
#include <string>

namespace {

using databar_testing::DecodeGeneralPurpose;

// A one-character string holding the FNC1 byte, so rows can splice FNC1 into their data by
// concatenation.
const std::string kFnc1(1, kGs1Fnc1);

// ---- worked values

TEST(Gs1BitFields, GeneralNumericWorkedValues) {
  // One EncodeGeneralNumeric case: `run` is the digit run, `bitOffset` is where it starts in the
  // stream, `target` is a bit length to fill up to (0 in rows that test the ending rules instead),
  // and `ok` is the expected return. A target already passed, as offset 10 with target 5, is
  // refused.
  struct Row {
    std::string run;
    std::size_t bitOffset, target;
    int ok;
    std::string bits;
    const char* source;
    bool oddDataCharacters = false;  // the stacked Expanded symbols
  };
  // Pairs are checked as 7-bit values: "12" gives 11 x 1 + 2 + 8 = 21, written 0010101. The ending
  // rows show a lone last digit taking 4 bits (7 becomes 1000) or being padded to the pair "7
  // FNC1" (95), depending on the offset and on the stacked flag.
  const Row rows[] = {
      {"12", 0, 0, 1, "0010101", "pair 1 2: 11 x 1 + 2 + 8 = 21"},
      {kFnc1 + "5", 0, 0, 1, "1111011", "pair FNC1 5: 110 + 5 + 8 = 123"},
      {"7", 31, 0, 1, "1000", "last 7, 5 bits before the boundary at 36: 4 bits, 7 + 1"},
      {"7", 28, 0, 1, "1011111", "last 7, 8 bits before 36: the pair 7 FNC1 (95)"},
      {"7", 19, 0, 1, "1011111", "last 7 at 19: 5 bits to 24, but the stream cannot end before 36"},
      {"0", 0, 6, 1, "000100", "target with 6 bits left: 0001 then 00"},
      {"0", 0, 5, 1, "00010", "target with 5 bits left: 0001 then 0"},
      {"0", 10, 5, 0, "", "target already passed"},
      {"1" + kFnc1 + kFnc1, 0, 0, 0, "0011001", "odd run ending in FNC1"},
      // stacked: 3 data characters end at 36, an odd count: the 4 bits stand at the end
      {"7", 31, 0, 1, "1000", "stacked, last 7 at 31: 36 is 3 data characters", true},
      // stacked: 48 would be 4 data characters, padded with a fifth, where a reader takes 7 bits
      {"7", 43, 0, 1, "1011111", "stacked, last 7 at 43: 48 is an even count, the pair", true},
      {"7", 43, 0, 1, "1000", "the same one row symbol: 4 bits (unchanged)"},
  };
  // The bits are compared only for accepted runs; refused rows assert just the return value.
  for (const Row& row : rows) {
    BitString out;
    EXPECT_EQ(EncodeGeneralNumeric(row.run, row.bitOffset, out, row.target, row.oddDataCharacters), row.ok)
        << row.source;
    if (row.ok) {
      EXPECT_EQ(out.view(), row.bits) << row.source;
    }
  }
}

// Each row starts in `mode`, and the row records the mode the encoder says it ended in. For "ABC"
// from numeric the 4-bit latch 0000 comes first, then A, B and C as 32, 33 and 34 in 6 bits each.
TEST(Gs1BitFields, GeneralPurposeWorkedValues) {
  struct Row {
    std::string data;
    std::int16_t mode;
    std::string bits;
    std::int16_t finalMode;
    const char* source;
  };
  const Row rows[] = {
      {"ABC", kGpNumeric,
       "0000"
       "100000"
       "100001"
       "100010",
       kGpAlphanumeric, "latch to alphanumeric, three 6-bit letters, no closing latch"},
      {"AB123456", kGpAlphanumeric,
       "100000"
       "100001"
       "000"
       "0010101"
       "0101101"
       "1000101",
       kGpNumeric, "six digits end the alphanumeric run"},
      {"AB12", kGpAlphanumeric,
       "100000"
       "100001"
       "00110"
       "00111",
       kGpAlphanumeric, "two digits at the end stay alphanumeric"},
      {"AB1234", kGpAlphanumeric,
       "100000"
       "100001"
       "000"
       "0010101"
       "0101101",
       kGpNumeric, "four digits at the end switch"},
      {"a", kGpNumeric,
       "0000"
       "00100"
       "1011010",
       kGpIso646, "numeric to ISO/IEC 646 through alphanumeric"},
      {"A" + kFnc1, kGpAlphanumeric,
       "100000"
       "01111",
       kGpNumeric, "FNC1 in alphanumeric returns to numeric"},
  };
  for (const Row& row : rows) {
    BitString out;
    // finalMode starts at -2, a value no row expects, so the check below shows that the encoder
    // wrote it.
    std::int16_t mode = row.mode, finalMode = -2;
    ASSERT_EQ(EncodeGeneralPurpose(row.data, 0, &out, 0, mode, finalMode), 1) << row.source;
    EXPECT_EQ(out.view(), row.bits) << row.source;
    EXPECT_EQ(finalMode, row.finalMode) << row.source;
  }
}

// With a null output the call still updates `mode`, which these checks read as the mode of the
// first run: alphanumeric for "AB1", numeric for "12a", and -1 for empty data.
TEST(Gs1BitFields, GeneralPurposeProbeAndRefusals) {
  std::int16_t mode = kGpNumeric, finalMode = 0;
  EXPECT_EQ(EncodeGeneralPurpose("AB1", 0, nullptr, 0, mode, finalMode), 1);
  EXPECT_EQ(mode, kGpAlphanumeric) << "the first non-empty run is alphanumeric";
  mode = kGpNumeric;
  EncodeGeneralPurpose("12a", 0, nullptr, 0, mode, finalMode);
  EXPECT_EQ(mode, kGpNumeric);
  mode = kGpNumeric;
  EncodeGeneralPurpose("", 0, nullptr, 0, mode, finalMode);
  EXPECT_EQ(mode, -1) << "no run in empty data";

  BitString out;
  mode = kGpNumeric;
  EXPECT_EQ(EncodeGeneralPurpose("A\x01", 0, &out, 0, mode, finalMode), 0) << "a control character has no code";
  mode = kGpNumeric;
  EXPECT_EQ(EncodeGeneralPurpose("A\xC3\xA9", 0, &out, 0, mode, finalMode), 0) << "bytes above 127 have no code";
  mode = kGpNumeric;
  out.Clear();
  // The run limit is 255 characters, so 300 ISO/IEC 646 letters are refused even though the bit
  // string has not filled yet.
  EXPECT_EQ(EncodeGeneralPurpose(std::string(300, 'a'), 0, &out, 0, mode, finalMode), 0) << "a run over 255";
  mode = kGpNumeric;
  out.Clear();
  EXPECT_EQ(EncodeGeneralPurpose(std::string(255, '!'), 0, &out, 0, mode, finalMode), 0)
      << "255 x 8 bits and the latches do not fit the 2048-byte bit string";
  out.Clear();
  mode = kGpNumeric;
  // 250 digits form 125 numeric pairs of 7 bits each, so 875 bits, with no latch or padding.
  EXPECT_EQ(EncodeGeneralPurpose(std::string(250, '1'), 0, &out, 0, mode, finalMode), 1);
  EXPECT_EQ(out.size(), 125u * 7);
}

// Filling to kCapacity - 3 leaves room for exactly 3 bits. The 4-bit append fails without writing
// anything, value 5 then fills the room as 101, and after that even a single bit is refused.
TEST(Gs1BitFields, BitStringRefusesWhatWouldNotFit) {
  BitString s;
  EXPECT_TRUE(s.Append(std::string(BitString::kCapacity - 3, '1')));
  EXPECT_FALSE(s.AppendValue(0, 4));
  EXPECT_EQ(s.size(), BitString::kCapacity - 3) << "a refused append changes nothing";
  EXPECT_TRUE(s.AppendValue(5, 3));
  EXPECT_EQ(s.view().substr(s.size() - 3), "101");
  EXPECT_FALSE(s.Append("0"));
}

// In EncodeAi90Alpha, `used` counts the input characters taken into the field and `all` is 1 when
// the whole input was taken. In the FNC1 case it stops after "AB", writes 11111 for the FNC1 and
// reports all = 0.
TEST(Gs1BitFields, Ai90Fields) {
  {
    BitString out;
    int all = -1;
    std::int16_t used = -1;
    EXPECT_EQ(EncodeAi90Alpha("ABC1", out, all, used), 1) << "three capitals, one digit";
    EXPECT_EQ(out.view(),
              "00000"
              "00001"
              "00010"
              "110101");
    EXPECT_EQ(all, 1);
    EXPECT_EQ(used, 4);
    out.Clear();
    EXPECT_EQ(EncodeAi90Alpha("AB12", out, all, used), 0) << "digits not fewer than capitals";
    EXPECT_EQ(EncodeAi90Alpha("AB" + kFnc1 + "21", out, all, used), 1);
    EXPECT_EQ(out.view(),
              "00000"
              "00001"
              "11111");
    EXPECT_EQ(all, 0);
    EXPECT_EQ(used, 2);
  }
  // `dataAfter` is the data once EncodeAi90Data has rewritten it in place. Rows where AI 21 or
  // 8004 follows an FNC1 show the AI removed while its FNC1 stays. `gpStart` is the index where
  // general-purpose compaction begins, 5 for "9012B".
  struct Row {
    std::string data;
    int ok;
    std::string bits;
    std::string dataAfter;
    std::int16_t gpStart;
    const char* source;
  };
  const Row rows[] = {
      {"9012B", 1,
       "00"
       "01100"
       "0000",
       "9012B", 5, "number 12, letter B: the short field"},
      {"90123B", 1,
       "00"
       "11111"
       "0001111011"
       "00001",
       "90123B", 6, "number 123: the long field"},
      {"9012BXYZ", 1,
       "11"
       "0"
       "01100"
       "0000"
       "10111"
       "11000"
       "11001",
       "9012BXYZ", 8, "alpha field to the end"},
      {"9012B12a" + kFnc1 + "21X", 1,
       "10"
       "10"
       "01100"
       "0000",
       "9012B12a" + kFnc1 + "X", 5, "numeric first run; AI 21 moves into the indicator, its FNC1 stays"},
      {"9012B*" + kFnc1 + "8004X", 1,
       "0"
       "11"
       "01100"
       "0000",
       "9012B*" + kFnc1 + "X", 5, "alphanumeric first run; AI 8004"},
      {"9012Ba" + kFnc1 + "21", 1,
       "0"
       "0"
       "01100"
       "0000",
       "9012Ba" + kFnc1 + "21", 5,
       "ISO/IEC 646 first run: the data start alphanumeric and latch to it (it was once flagged numeric, "
       "and the ISO/IEC 646 codes then read as digits); nothing after 21: kept"},
      // the alpha field's "11111" encodes the FNC1 that closes it: general purpose starts after it
      // (zint 2.11 writes the same bits for (90)12BCQ(10)12 and (90)12BCQ(21)12)
      {"9012BCQ" + kFnc1 + "1012", 1,
       "11"
       "0"
       "01100"
       "0000"
       "00010"
       "10000"
       "11111",
       "9012BCQ" + kFnc1 + "1012", 8, "alpha field closed by FNC1"},
      {"9012BCQ" + kFnc1 + "2112", 1,
       "11"
       "10"
       "01100"
       "0000"
       "00010"
       "10000"
       "11111",
       "9012BCQ" + kFnc1 + "12", 8, "alpha field closed by FNC1 (\"11111\"), AI 21 moves into the indicator"},
      {"9001B", 0, "", "9001B", 0, "first digit 0"},
      {"901234B", 0, "", "901234B", 0, "four digits"},
      {"9012b", 0, "", "9012b", 0, "no capital"},
  };
  for (const Row& row : rows) {
    std::string data = row.data;
    BitString out;
    // Sentinels of -1 make sure the accepted rows really set gpStart.
    std::int16_t gpStart = -1, gpMode = -1;
    int alphaAll = -1;
    // `data` is a copy because the encoder may shorten it. The next check shows that refused rows
    // leave it untouched.
    ASSERT_EQ(EncodeAi90Data(data, out, gpStart, alphaAll, gpMode), row.ok) << row.source;
    EXPECT_EQ(data, row.dataAfter) << row.source;
    if (!row.ok) continue;
    EXPECT_EQ(out.view(), row.bits) << row.source;
    EXPECT_EQ(gpStart, row.gpStart) << row.source;
  }
}

TEST(Gs1BitFields, WeightPriceAndDateFields) {
  struct Row {
    const char* field;
    std::string data;
    int ok;
    std::string bits;
    const char* source;
  };
  // Expected bits are built with BitString::AppendValue, which BitStringRefusesWhatWouldNotFit
  // checks on its own.
  const auto bits = [](std::uint32_t v, int n) {
    BitString b;
    b.AppendValue(v, n);
    return std::string(b.view());
  };
  // Dates pack as (yy x 12 + mm - 1) x 32 + dd: 991231 gives (99 x 12 + 11) x 32 + 31 = 38399. The
  // 3203 weight is stored plus 10 000, so 22 767 is its largest value (32 767).
  const Row rows[] = {
      {"date", "000229", 1, bits(61, 16), "2000 is a leap year: (0 x 12 + 1) x 32 + 29"},
      {"date", "010229", 0, "", "2001 is not"},
      {"date", "991231", 1, bits(38399, 16), "the largest date"},
      {"date", "991200", 1, bits((99 * 12 + 11) * 32, 16), "day 00: a month without its day"},
      {"date", "991331", 0, "", "month 13"},
      {"3103", "3103032767", 1, bits(32767, 15), "the largest 3103 weight"},
      {"3103", "3103032768", 0, "", "over 32 767"},
      {"320x", "3202009999", 1, bits(9999, 15), "3202 written as is"},
      {"320x", "3203022767", 1, bits(32767, 15), "3203 written as weight + 10 000"},
      {"320x", "3203022768", 0, "", "3203 over 22 767"},
      {"20bit", "3012345", 1, bits(3 * 100000 + 12345, 20), "x x 100 000 + the last five digits"},
      {"20bit", "3112345", 0, "", "weight not starting with 0"},
      {"393x", "39320011", 1, "10" + bits(1, 10) + "0011101", "x 2, currency 001, price 1 as the pair 1 FNC1 (29)"},
      {"393x", "39340011", 0, "", "x over 3"},
      {"weightdate",
       "3103012345"
       "11"
       "991231",
       1, bits(312345, 20) + bits(38399, 16), "310X11 with a date"},
      {"weightdate", "3102012345", 1, bits(212345, 20) + bits(38400, 16), "no date: 38 400"},
      {"weightdate", "3103012345", 0, "", "3103 without a date is refused"},
      {"weightdate",
       "3103012345"
       "13"
       "991231",
       0, "", "date AI 13 where the pattern says 11"},
  };
  for (const Row& row : rows) {
    BitString out;
    out.Append("1");  // a field appends to what precedes it
    const std::string field = row.field;
    int ok = 0;
    if (field == "date") ok = EncodeDate16(row.data, out);
    if (field == "3103") ok = EncodeWeight3103(row.data, out);
    if (field == "320x") ok = EncodeWeight320x(row.data, out);
    if (field == "20bit") ok = EncodeWeight20Bit(row.data, out);
    if (field == "393x") ok = EncodePrice393x(row.data, 0, out);
    // "310X11" is the pattern argument: a 310x weight followed by date AI 11. The rows show 38
    // 400, one above the largest date, standing for no date.
    if (field == "weightdate") ok = EncodeWeightDate("310X11", row.data, out);
    EXPECT_EQ(ok, row.ok) << row.source;
    if (row.ok) {
      EXPECT_EQ(out.view(), "1" + row.bits) << row.source;
    } else if (field == "weightdate") {
      EXPECT_EQ(out.view(), "1") << row.source << ": the partial field is removed";
    }
  }
}

// ---- round trip through an independent decoder

TEST(Gs1BitFields, GeneralPurposeReadsBackThroughAnIndependentDecoder) {
  const std::string numeric = "0123456789" + kFnc1;
  const std::string alphanumeric = "ABCDEFGHIJKLMNOPQRSTUVWXYZ*,-./";
  const std::string iso646 = "abcdefghijklmnopqrstuvwxyz!\"%&'()+:;<=>?_ ";
  const std::string* sets[] = {&numeric, &alphanumeric, &iso646};
  std::mt19937 random(45045);  // fixed seed: failures replay
  for (int n = 0; n < 4000; ++n) {
    // runs from the three sets, so that every mode change occurs
    std::string data;
    // Runs of 1 to 8 characters are added until the length is reached, so data can overshoot it by
    // up to 7 characters.
    const int length = std::uniform_int_distribution<int>(1, 40)(random);
    while (static_cast<int>(data.size()) < length) {
      const std::string& set = *sets[std::uniform_int_distribution<int>(0, 2)(random)];
      const int run = std::uniform_int_distribution<int>(1, 8)(random);
      for (int i = 0; i < run; ++i) data += set[std::uniform_int_distribution<std::size_t>(0, set.size() - 1)(random)];
    }
    while (!data.empty() && data.back() == kGs1Fnc1) data.pop_back();  // element strings never end in FNC1
    if (data.empty()) continue;
    // The start mode is chosen at random, so every mode is tried as the first one.
    const auto startMode = static_cast<std::int16_t>(std::uniform_int_distribution<int>(0, 2)(random));
    std::int16_t mode = startMode, finalMode = -1;
    BitString bits;
    ASSERT_EQ(EncodeGeneralPurpose(data, 0, &bits, 0, mode, finalMode), 1) << "case " << n;
    // The decoder is given the same start mode as the encoder; finalMode plays no part in reading
    // back.
    const auto decoded = DecodeGeneralPurpose(bits.view(), startMode);
    ASSERT_TRUE(decoded.has_value()) << "case " << n << ": " << bits.view();
    ASSERT_EQ(*decoded, data) << "case " << n << " from mode " << startMode << ": " << bits.view();
  }
}

// Typed data reaches the encoders unfiltered: any bytes are refused or encoded readably, and the AI
// 90 fields only ever shorten the data.
TEST(Gs1BitFields, AnyBytesAreRefusedOrReadBack) {
  std::mt19937 random(24724);  // fixed seed: failures replay
  for (int n = 0; n < 3000; ++n) {
    // Lengths 0 to 60 include empty data, and the bytes span 0 to 255, so control characters and
    // bytes above 127 occur.
    std::string data(static_cast<std::size_t>(std::uniform_int_distribution<int>(0, 60)(random)), '\0');
    for (char& c : data) c = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random));
    // Odd cases lead with a valid AI 90 start, "9012B", so EncodeAi90Data gets past its first
    // checks on random tails.
    if (n % 2) data.insert(0, "9012B");
    std::int16_t mode = static_cast<std::int16_t>(n % 3), finalMode = -1;
    BitString bits;
    // Readback is checked only for accepted data that does not end in FNC1, the same case the
    // round-trip test excludes by construction.
    if (EncodeGeneralPurpose(data, 0, &bits, 0, mode, finalMode) && (data.empty() || data.back() != kGs1Fnc1)) {
      ASSERT_EQ(DecodeGeneralPurpose(bits.view(), n % 3), data) << "case " << n;
    }
    std::string ai90 = data;
    BitString fields;
    std::int16_t gpStart = 0, gpMode = 0;
    int alphaAll = 0;
    // An accepted AI 90 encoding may only remove characters, and its general-purpose start index
    // must lie within what remains.
    if (EncodeAi90Data(ai90, fields, gpStart, alphaAll, gpMode)) {
      EXPECT_LE(ai90.size(), data.size());
      EXPECT_LE(static_cast<std::size_t>(gpStart), ai90.size());
    }
  }
}

}  // namespace
