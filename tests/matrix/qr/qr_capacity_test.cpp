// QR Code's character capacity: single-mode figures at every version and level against the
// standard's data-capacity table, and the adjustments for FNC1, Model 1 and structured append.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "symbologies/matrix/qr/qr_encoder.h"
#include "tests/matrix/qr_family/qr_test_env.h"

namespace {

using qr_test::Bytes;

// One row per Model 2 version. The capacity is indexed [level][mode], with levels L, M, Q, H as 0
// to 3 and modes in the order of the modes array in the single-mode test, so the same two indices
// read both sides of each comparison.
struct QrCapacityRow {
  int version;
  // by level L, M, Q, H: numeric, alphanumeric, byte, kanji characters
  std::array<std::array<int, 4>, 4> capacity;
};

// ISO/IEC 18004 Table 7 (number of symbol characters and input data capacity), Model 2; every
// figure also checked as the longest single-mode data zint 2.11 fits at the fixed version.
constexpr QrCapacityRow kQrStandardCapacity[] = {
    {1, {{{41, 25, 17, 10}, {34, 20, 14, 8}, {27, 16, 11, 7}, {17, 10, 7, 4}}}},
    {2, {{{77, 47, 32, 20}, {63, 38, 26, 16}, {48, 29, 20, 12}, {34, 20, 14, 8}}}},
    {3, {{{127, 77, 53, 32}, {101, 61, 42, 26}, {77, 47, 32, 20}, {58, 35, 24, 15}}}},
    {4, {{{187, 114, 78, 48}, {149, 90, 62, 38}, {111, 67, 46, 28}, {82, 50, 34, 21}}}},
    {5, {{{255, 154, 106, 65}, {202, 122, 84, 52}, {144, 87, 60, 37}, {106, 64, 44, 27}}}},
    {6, {{{322, 195, 134, 82}, {255, 154, 106, 65}, {178, 108, 74, 45}, {139, 84, 58, 36}}}},
    {7, {{{370, 224, 154, 95}, {293, 178, 122, 75}, {207, 125, 86, 53}, {154, 93, 64, 39}}}},
    {8, {{{461, 279, 192, 118}, {365, 221, 152, 93}, {259, 157, 108, 66}, {202, 122, 84, 52}}}},
    {9, {{{552, 335, 230, 141}, {432, 262, 180, 111}, {312, 189, 130, 80}, {235, 143, 98, 60}}}},
    {10, {{{652, 395, 271, 167}, {513, 311, 213, 131}, {364, 221, 151, 93}, {288, 174, 119, 74}}}},
    {11, {{{772, 468, 321, 198}, {604, 366, 251, 155}, {427, 259, 177, 109}, {331, 200, 137, 85}}}},
    {12, {{{883, 535, 367, 226}, {691, 419, 287, 177}, {489, 296, 203, 125}, {374, 227, 155, 96}}}},
    {13, {{{1022, 619, 425, 262}, {796, 483, 331, 204}, {580, 352, 241, 149}, {427, 259, 177, 109}}}},
    {14, {{{1101, 667, 458, 282}, {871, 528, 362, 223}, {621, 376, 258, 159}, {468, 283, 194, 120}}}},
    {15, {{{1250, 758, 520, 320}, {991, 600, 412, 254}, {703, 426, 292, 180}, {530, 321, 220, 136}}}},
    {16, {{{1408, 854, 586, 361}, {1082, 656, 450, 277}, {775, 470, 322, 198}, {602, 365, 250, 154}}}},
    {17, {{{1548, 938, 644, 397}, {1212, 734, 504, 310}, {876, 531, 364, 224}, {674, 408, 280, 173}}}},
    {18, {{{1725, 1046, 718, 442}, {1346, 816, 560, 345}, {948, 574, 394, 243}, {746, 452, 310, 191}}}},
    {19, {{{1903, 1153, 792, 488}, {1500, 909, 624, 384}, {1063, 644, 442, 272}, {813, 493, 338, 208}}}},
    {20, {{{2061, 1249, 858, 528}, {1600, 970, 666, 410}, {1159, 702, 482, 297}, {919, 557, 382, 235}}}},
    {21, {{{2232, 1352, 929, 572}, {1708, 1035, 711, 438}, {1224, 742, 509, 314}, {969, 587, 403, 248}}}},
    {22, {{{2409, 1460, 1003, 618}, {1872, 1134, 779, 480}, {1358, 823, 565, 348}, {1056, 640, 439, 270}}}},
    {23, {{{2620, 1588, 1091, 672}, {2059, 1248, 857, 528}, {1468, 890, 611, 376}, {1108, 672, 461, 284}}}},
    {24, {{{2812, 1704, 1171, 721}, {2188, 1326, 911, 561}, {1588, 963, 661, 407}, {1228, 744, 511, 315}}}},
    {25, {{{3057, 1853, 1273, 784}, {2395, 1451, 997, 614}, {1718, 1041, 715, 440}, {1286, 779, 535, 330}}}},
    {26, {{{3283, 1990, 1367, 842}, {2544, 1542, 1059, 652}, {1804, 1094, 751, 462}, {1425, 864, 593, 365}}}},
    {27, {{{3517, 2132, 1465, 902}, {2701, 1637, 1125, 692}, {1933, 1172, 805, 496}, {1501, 910, 625, 385}}}},
    {28, {{{3669, 2223, 1528, 940}, {2857, 1732, 1190, 732}, {2085, 1263, 868, 534}, {1581, 958, 658, 405}}}},
    {29, {{{3909, 2369, 1628, 1002}, {3035, 1839, 1264, 778}, {2181, 1322, 908, 559}, {1677, 1016, 698, 430}}}},
    {30, {{{4158, 2520, 1732, 1066}, {3289, 1994, 1370, 843}, {2358, 1429, 982, 604}, {1782, 1080, 742, 457}}}},
    {31, {{{4417, 2677, 1840, 1132}, {3486, 2113, 1452, 894}, {2473, 1499, 1030, 634}, {1897, 1150, 790, 486}}}},
    {32, {{{4686, 2840, 1952, 1201}, {3693, 2238, 1538, 947}, {2670, 1618, 1112, 684}, {2022, 1226, 842, 518}}}},
    {33, {{{4965, 3009, 2068, 1273}, {3909, 2369, 1628, 1002}, {2805, 1700, 1168, 719}, {2157, 1307, 898, 553}}}},
    {34, {{{5253, 3183, 2188, 1347}, {4134, 2506, 1722, 1060}, {2949, 1787, 1228, 756}, {2301, 1394, 958, 590}}}},
    {35, {{{5529, 3351, 2303, 1417}, {4343, 2632, 1809, 1113}, {3081, 1867, 1283, 790}, {2361, 1431, 983, 605}}}},
    {36, {{{5836, 3537, 2431, 1496}, {4588, 2780, 1911, 1176}, {3244, 1966, 1351, 832}, {2524, 1530, 1051, 647}}}},
    {37, {{{6153, 3729, 2563, 1577}, {4775, 2894, 1989, 1224}, {3417, 2071, 1423, 876}, {2625, 1591, 1093, 673}}}},
    {38, {{{6479, 3927, 2699, 1661}, {5039, 3054, 2099, 1292}, {3599, 2181, 1499, 923}, {2735, 1658, 1139, 701}}}},
    {39, {{{6743, 4087, 2809, 1729}, {5313, 3220, 2213, 1362}, {3791, 2298, 1579, 972}, {2927, 1774, 1219, 750}}}},
    {40, {{{7089, 4296, 2953, 1817}, {5596, 3391, 2331, 1435}, {3993, 2420, 1663, 1024}, {3057, 1852, 1273, 784}}}},
};
// The loops walk the rows, not the versions, so a dropped or doubled row would go untested without
// this count of exactly 40.
static_assert(std::size(kQrStandardCapacity) == 40);

TEST(QrCapacity, SingleModeCapacitiesEqualTheStandardsTable) {
  // The order here must match the column order of the table rows: numeric, alphanumeric, byte,
  // kanji.
  const EncodingMode modes[] = {EncodingMode::kNumeric, EncodingMode::kAlphanumeric, EncodingMode::kByte,
                                EncodingMode::kKanji};
  for (const QrCapacityRow& row : kQrStandardCapacity)
    for (int level = 0; level < 4; ++level)
      for (int m = 0; m < 4; ++m) {
        // "LMQH"[level] turns the level index into its letter, so a failure reads as, for example,
        // "1-H mode 3".
        SCOPED_TRACE(testing::Message() << row.version << "-" << "LMQH"[level] << " mode " << m);
        // With empty data and a fixed mode, the figure depends only on model, version and level.
        // Model 1 here is Model 2, as in the codeword counts below. Both the structured-append and
        // FNC1 flags are off, so no header bits are taken.
        int capacity = GetQrCharCapacity({}, 1, modes[m], row.version, level, false, false);
        // Integer division: at 1-L the kanji capacity is 21 bytes, and 21 / 2 gives the table's 10
        // characters.
        if (modes[m] == EncodingMode::kKanji) capacity /= 2;  // the capacity counts kanji bytes
        EXPECT_EQ(capacity, row.capacity[level][m]);
      }
  // The automatic modes measure the same for single-mode data.
  EXPECT_EQ(GetQrCharCapacity(Bytes(std::string(17, '7')), 1, EncodingMode::kAuto, 1, 3, false, false), 17);
  // The result is 2953, the 40-L byte figure from the table, not the data's length of 100.
  // Lower-case letters take the automatic measure into byte mode, and the capacity is that of the
  // whole symbol.
  EXPECT_EQ(GetQrCharCapacity(Bytes(std::string(100, 'a')), 1, EncodingMode::kAuto, 40, 0, false, false), 2953);
}

// Every row is measured at version 1, level L, with empty data, so the differences come only from
// the header bits each case adds or the mode it uses.
TEST(QrCapacity, AdjustmentsForFnc1Model1AndStructuredAppend) {
  struct Row {
    const char* why;
    // Model is 1 for Model 2 and 0 for Model 1, the same numbering CountQrCodewords takes.
    int model;
    EncodingMode mode;
    bool multi, gs1;
    int expected;
  } rows[] = {
      // 1-L: 19 data codewords, 152 bits
      {"numeric", 1, EncodingMode::kNumeric, false, false, 41},           // (152 - 4 - 10) x 3/10 = 41.4
      {"numeric, FNC1", 1, EncodingMode::kNumeric, false, true, 40},      // 134 x 3/10 = 40.2
      {"numeric, two parts", 1, EncodingMode::kNumeric, true, false, 35},  // 118 x 3/10 = 35.4
      {"byte, two parts", 1, EncodingMode::kByte, true, false, 15},       // 120 / 8
      {"byte, two parts, FNC1", 1, EncodingMode::kByte, true, true, 14},  // 116 / 8 = 14.5
      {"Model 1 numeric", 0, EncodingMode::kNumeric, false, false, 40},   // 4 bits in the first codeword: 134
      {"Model 1 byte", 0, EncodingMode::kByte, false, false, 17},         // 136 / 8
      // The FNC1 indicator does not stand in for Model 1's 4 bits: both are taken, 132 / 8 = 16.5
      {"Model 1 byte, FNC1", 0, EncodingMode::kByte, false, true, 16},
      {"Model 1 numeric, FNC1", 0, EncodingMode::kNumeric, false, true, 39},  // 130 x 3/10
      {"kanji bytes", 1, EncodingMode::kKanji, false, false, 21},          // 140 x 2/13 = 21.5
  };
  // Each expected figure is the bits left after the headers, divided by the mode's bits per
  // character and rounded down. Numeric runs count 10 bits per 3 digits, bytes 8, and kanji 13 per
  // 2 bytes.
  for (const Row& r : rows)
    EXPECT_EQ(GetQrCharCapacity({}, r.model, r.mode, 1, 0, r.multi, r.gs1), r.expected) << r.why;
  // The last segment starts after the bytes and digits before it: 10 + (152 - 64 - 4 - 8) / 8.
  EXPECT_EQ(GetQrCharCapacity(Bytes("a123456789b"), 1, EncodingMode::kAuto, 1, 0, false, false), 19);
}

// Ties the encoder to the "Model 1 byte, FNC1" capacity row above: at Model 1 1-L, 16 bytes must
// encode and 17 must not.
TEST(QrCapacity, Model1WithFnc1EncodesExactlyWhatItsCapacitySays) {
  std::vector<std::uint8_t> codewords;
  // The designated initializer sets only FNC1, leaving the structured-append fields at their
  // defaults, so only the FNC1 bits are added to the count.
  const QrPartHeader fnc1{.fnc1 = true};
  EXPECT_EQ(EncodeQrByteSegment({0, 1, 0}, Bytes(std::string(16, 'a')), fnc1, true, codewords), kNoErr);
  EXPECT_NE(EncodeQrByteSegment({0, 1, 0}, Bytes(std::string(17, 'a')), fnc1, true, codewords), kNoErr)
      << "17 bytes need 4 + 4 + 4 + 8 + 136 = 156 bits of 152";
}

// Arguments are the kind of count, model, version and level. Any choice outside the tables yields
// 0 rather than a count.
TEST(QrCapacity, CodewordCountsByModel) {
  EXPECT_EQ(CountQrCodewords(kQrTotalCodewords, 1, 40, 3), 3706);
  EXPECT_EQ(CountQrCodewords(kQrDataCodewords, 1, 40, 3), 1276);
  // For Model 1, the totals are summed over the blocks of the version and level: 7-H has 210
  // codewords in all, 72 of them data.
  EXPECT_EQ(CountQrCodewords(kQrTotalCodewords, 0, 7, 3), 210) << "Model 1 counts its blocks' codewords";
  EXPECT_EQ(CountQrCodewords(kQrDataCodewords, 0, 7, 3), 72);
  // Each of these steps just past a range. Model 1 goes to version 15, Model 2 to version 41, the
  // level to 4, and the kind to 3, a value neither constant can hold since both give nonzero
  // counts at 1-L.
  EXPECT_EQ(CountQrCodewords(kQrDataCodewords, 0, 15, 0), 0) << "Model 1 ends at version 14";
  EXPECT_EQ(CountQrCodewords(kQrDataCodewords, 1, 41, 0), 0);
  EXPECT_EQ(CountQrCodewords(kQrDataCodewords, 1, 1, 4), 0);
  EXPECT_EQ(CountQrCodewords(3, 1, 1, 0), 0);
}

}  // namespace
