// Data Matrix ECC 200's fixed facts: the encodation schemes with their latch and function
// codewords, the symbol attribute table, the character classes and the C40, Text and X12 value
// sets.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>


// ---- encodation schemes and fixed codewords

// The encodation scheme of the data (the `encodation` field's codes); -1 is the list separator of
// the panel and selects nothing.
enum class DataMatrixScheme : std::int16_t {
  kAuto = -2,
  kAscii = 0,
  kC40 = 1,
  kText = 2,
  kX12 = 3,
  kEdifact = 4,
  kBase256 = 5,
};
// The `encodation` code of the panel list's separator: the panel holds it when it is picked and
// encodes nothing with it.
inline constexpr std::int16_t kDataMatrixSeparatorScheme = -1;
// What the fault line says while the separator is picked.
inline constexpr const char* kDataMatrixSeparatorFault = "符号化スキームを選んでください（区切り線が選ばれています）";

// ISO/IEC 16022 Table 2 (ASCII encodation values).
inline constexpr std::uint8_t kDataMatrixFirstPad = 129;
inline constexpr std::uint8_t kDataMatrixDigitPairBase = 130;  // 130 + 00 ... 99
inline constexpr std::uint8_t kDataMatrixLatchC40 = 230;
inline constexpr std::uint8_t kDataMatrixLatchBase256 = 231;
inline constexpr std::uint8_t kDataMatrixFnc1 = 232;
inline constexpr std::uint8_t kDataMatrixUpperShift = 235;
inline constexpr std::uint8_t kDataMatrixEci = 241;  // an ECI designator follows
inline constexpr std::uint8_t kDataMatrixLatchX12 = 238;
inline constexpr std::uint8_t kDataMatrixLatchText = 239;
inline constexpr std::uint8_t kDataMatrixLatchEdifact = 240;
inline constexpr std::uint8_t kDataMatrixUnlatch = 254;  // ends a C40, Text or X12 segment
// EDIFACT: the unlatch value 31, and the codeword that holds it alone in its first six bits.
inline constexpr std::uint8_t kDataMatrixEdifactUnlatchValue = 31;
inline constexpr std::uint8_t kDataMatrixEdifactUnlatch = 31 << 2;  // 124
// C40 and Text: the shift values of the basic set and the upper shift of Shift 2.
inline constexpr std::uint8_t kDataMatrixShift1 = 0;
inline constexpr std::uint8_t kDataMatrixShift2 = 1;
inline constexpr std::uint8_t kDataMatrixShift3 = 2;
inline constexpr std::uint8_t kDataMatrixC40UpperShift = 30;

// The codeword that enters a scheme from ASCII; ASCII (and any other value) yields the unlatch 254.
constexpr std::uint8_t GetDataMatrixLatchCodeword(DataMatrixScheme scheme) {
  switch (scheme) {
    case DataMatrixScheme::kC40: return kDataMatrixLatchC40;
    case DataMatrixScheme::kText: return kDataMatrixLatchText;
    case DataMatrixScheme::kX12: return kDataMatrixLatchX12;
    case DataMatrixScheme::kEdifact: return kDataMatrixLatchEdifact;
    case DataMatrixScheme::kBase256: return kDataMatrixLatchBase256;
    default: return kDataMatrixUnlatch;
  }
}

// ---- symbol attributes

// Columns of DataMatrixSymbolAttributes.
enum DataMatrixAttribute : std::size_t {
  kDmSymbolRows,
  kDmSymbolColumns,
  kDmRegionRows,
  kDmRegionColumns,
  kDmRegionsVertical,
  kDmRegionsHorizontal,
  kDmMappingRows,
  kDmMappingColumns,
  kDmDataCodewords,
  kDmErrorCodewords,
  kDmDataPerBlock,
  kDmErrorPerBlock,
  kDmBlocks,
  kDmAttributeCount
};

inline constexpr std::size_t kDataMatrixSquareRows = 24;  // rows 0-23
inline constexpr std::size_t kDataMatrixRectRows = 6;     // rows 24-29
inline constexpr std::size_t kDataMatrixFirstRectRow = kDataMatrixSquareRows;

// ISO/IEC 16022 Table 7 (ECC 200 symbol attributes), square sizes then the rectangles; no DMRE.
// Columns: symbol rows, columns; data-region rows, columns; regions vertically, horizontally;
// mapping-matrix rows, columns; data codewords, error-correction codewords; data and error-correction
// codewords per interleaved block; blocks. 144x144 has 10 blocks of which 8 hold 156 and 2 hold 155
// data codewords (8 x 156 + 2 x 155 = 1558); the symbol builder treats that row specially.
inline constexpr std::array<std::array<std::int16_t, kDmAttributeCount>, 30> DataMatrixSymbolAttributes = {{
    {10, 10, 8, 8, 1, 1, 8, 8, 3, 5, 3, 5, 1},
    {12, 12, 10, 10, 1, 1, 10, 10, 5, 7, 5, 7, 1},
    {14, 14, 12, 12, 1, 1, 12, 12, 8, 10, 8, 10, 1},
    {16, 16, 14, 14, 1, 1, 14, 14, 12, 12, 12, 12, 1},
    {18, 18, 16, 16, 1, 1, 16, 16, 18, 14, 18, 14, 1},
    {20, 20, 18, 18, 1, 1, 18, 18, 22, 18, 22, 18, 1},
    {22, 22, 20, 20, 1, 1, 20, 20, 30, 20, 30, 20, 1},
    {24, 24, 22, 22, 1, 1, 22, 22, 36, 24, 36, 24, 1},
    {26, 26, 24, 24, 1, 1, 24, 24, 44, 28, 44, 28, 1},
    {32, 32, 14, 14, 2, 2, 28, 28, 62, 36, 62, 36, 1},
    {36, 36, 16, 16, 2, 2, 32, 32, 86, 42, 86, 42, 1},
    {40, 40, 18, 18, 2, 2, 36, 36, 114, 48, 114, 48, 1},
    {44, 44, 20, 20, 2, 2, 40, 40, 144, 56, 144, 56, 1},
    {48, 48, 22, 22, 2, 2, 44, 44, 174, 68, 174, 68, 1},
    {52, 52, 24, 24, 2, 2, 48, 48, 204, 84, 102, 42, 2},
    {64, 64, 14, 14, 4, 4, 56, 56, 280, 112, 140, 56, 2},
    {72, 72, 16, 16, 4, 4, 64, 64, 368, 144, 92, 36, 4},
    {80, 80, 18, 18, 4, 4, 72, 72, 456, 192, 114, 48, 4},
    {88, 88, 20, 20, 4, 4, 80, 80, 576, 224, 144, 56, 4},
    {96, 96, 22, 22, 4, 4, 88, 88, 696, 272, 174, 68, 4},
    {104, 104, 24, 24, 4, 4, 96, 96, 816, 336, 136, 56, 6},
    {120, 120, 18, 18, 6, 6, 108, 108, 1050, 408, 175, 68, 6},
    {132, 132, 20, 20, 6, 6, 120, 120, 1304, 496, 163, 62, 8},
    {144, 144, 22, 22, 6, 6, 132, 132, 1558, 620, 156, 62, 10},
    // rectangles (rows x columns)
    {8, 18, 6, 16, 1, 1, 6, 16, 5, 7, 5, 7, 1},
    {8, 32, 6, 14, 1, 2, 6, 28, 10, 11, 10, 11, 1},
    {12, 26, 10, 24, 1, 1, 10, 24, 16, 14, 16, 14, 1},
    {12, 36, 10, 16, 1, 2, 10, 32, 22, 18, 22, 18, 1},
    {16, 36, 14, 16, 1, 2, 14, 32, 32, 24, 32, 24, 1},
    {16, 48, 14, 22, 1, 2, 14, 44, 49, 28, 49, 28, 1},
}};
static_assert(DataMatrixSymbolAttributes.size() == kDataMatrixSquareRows + kDataMatrixRectRows);

// The largest data capacity of each shape: 144x144 and 16x48.
inline constexpr std::int32_t kDataMatrixMaxSquareCodewords = 1558;
inline constexpr std::int32_t kDataMatrixMaxRectCodewords = 49;
static_assert(DataMatrixSymbolAttributes[23][kDmDataCodewords] == kDataMatrixMaxSquareCodewords);
static_assert(DataMatrixSymbolAttributes[29][kDmDataCodewords] == kDataMatrixMaxRectCodewords);

// ---- character classes

// Classes of ClassifyDataMatrixChar.
enum class DataMatrixCharClass : int {
  kAscii = 0,         // below 128
  kC40Basic = 1,      // space, "0"-"9", "A"-"Z"
  kTextBasic = 2,     // space, "0"-"9", "a"-"z"
  kX12Special = 3,    // CR, "*", ">"
  kEdifact = 4,       // 32-94
  kBase256Heavy = 5,  // 232, 233, 234, 241: counted as four by the Base 256 estimate
  kDigit = 6,         // "0"-"9"
  kExtended = 7,      // 128 and above
  kX12 = 8,           // CR, "*", ">", space, "0"-"9", "A"-"Z"
};

constexpr bool ClassifyDataMatrixChar(std::uint8_t c, DataMatrixCharClass cls) {
  const bool digit = c >= '0' && c <= '9';
  switch (cls) {
    case DataMatrixCharClass::kAscii: return c < 128;
    case DataMatrixCharClass::kC40Basic: return c == ' ' || digit || (c >= 'A' && c <= 'Z');
    case DataMatrixCharClass::kTextBasic: return c == ' ' || digit || (c >= 'a' && c <= 'z');
    case DataMatrixCharClass::kX12Special: return c == 13 || c == '*' || c == '>';
    case DataMatrixCharClass::kEdifact: return c >= 32 && c <= 94;
    case DataMatrixCharClass::kBase256Heavy: return c == 232 || c == 233 || c == 234 || c == 241;
    case DataMatrixCharClass::kDigit: return digit;
    case DataMatrixCharClass::kExtended: return c >= 128;
    case DataMatrixCharClass::kX12:
      return c == 13 || c == '*' || c == '>' || c == ' ' || digit || (c >= 'A' && c <= 'Z');
  }
  return false;
}

// ---- C40, Text and X12 values

// The set a value belongs to: the basic set (one value) or a shift set (shift value, then value).
enum class DataMatrixValueSet : std::uint8_t { kBasic = 0, kShift1 = 1, kShift2 = 2, kShift3 = 3, kInvalid = 4 };

struct DataMatrixValue {
  DataMatrixValueSet set = DataMatrixValueSet::kInvalid;
  std::uint8_t value = 0;  // 0-39
};

namespace datamatrix_detail {

// ISO/IEC 16022 Tables C.1 (C40) and C.2 (Text): the basic set holds space 3, digits 4-13 and
// capitals (C40) or small letters (Text) 14-39; Shift 1 the controls 0-31; Shift 2 "!"-"/" 0-14,
// ":"-"@" 15-21, "["-"_" 22-26; Shift 3 the bytes 96-127 (Text: "`" 0, capitals 1-26, "{"-DEL 27-31).
constexpr std::array<DataMatrixValue, 128> MakeC40TextValues(bool text) {
  std::array<DataMatrixValue, 128> t{};
  using S = DataMatrixValueSet;
  for (int c = 0; c < 128; ++c) {
    const auto u = static_cast<std::uint8_t>(c);
    DataMatrixValue v;
    const int letterA = text ? 'a' : 'A';
    const int otherA = text ? 'A' : 'a';
    if (c < 32)
      v = {S::kShift1, u};
    else if (c == ' ')
      v = {S::kBasic, 3};
    else if (c >= '0' && c <= '9')
      v = {S::kBasic, static_cast<std::uint8_t>(c - '0' + 4)};
    else if (c >= letterA && c < letterA + 26)
      v = {S::kBasic, static_cast<std::uint8_t>(c - letterA + 14)};
    else if (c >= 33 && c <= 47)
      v = {S::kShift2, static_cast<std::uint8_t>(c - 33)};
    else if (c >= 58 && c <= 64)
      v = {S::kShift2, static_cast<std::uint8_t>(c - 58 + 15)};
    else if (c >= 91 && c <= 95)
      v = {S::kShift2, static_cast<std::uint8_t>(c - 91 + 22)};
    else if (c == 96)
      v = {S::kShift3, 0};
    else if (c >= otherA && c < otherA + 26)
      v = {S::kShift3, static_cast<std::uint8_t>(c - otherA + 1)};
    else
      v = {S::kShift3, static_cast<std::uint8_t>(c - 96)};  // "{" "|" "}" "~" DEL: 27-31
    t[static_cast<std::size_t>(c)] = v;
  }
  return t;
}

// ISO/IEC 16022 Table C.3 (X12): CR 0, "*" 1, ">" 2, space 3, digits 4-13, capitals 14-39.
constexpr std::array<DataMatrixValue, 128> MakeX12Values() {
  std::array<DataMatrixValue, 128> t{};
  using S = DataMatrixValueSet;
  t[13] = {S::kBasic, 0};
  t['*'] = {S::kBasic, 1};
  t['>'] = {S::kBasic, 2};
  t[' '] = {S::kBasic, 3};
  for (int c = '0'; c <= '9'; ++c) t[static_cast<std::size_t>(c)] = {S::kBasic, static_cast<std::uint8_t>(c - '0' + 4)};
  for (int c = 'A'; c <= 'Z'; ++c)
    t[static_cast<std::size_t>(c)] = {S::kBasic, static_cast<std::uint8_t>(c - 'A' + 14)};
  return t;
}

}  // namespace datamatrix_detail

inline constexpr std::array<DataMatrixValue, 128> kDataMatrixC40Values = datamatrix_detail::MakeC40TextValues(false);
inline constexpr std::array<DataMatrixValue, 128> kDataMatrixTextValues = datamatrix_detail::MakeC40TextValues(true);
inline constexpr std::array<DataMatrixValue, 128> kDataMatrixX12Values = datamatrix_detail::MakeX12Values();
static_assert(kDataMatrixC40Values['Z'].value == 39 && kDataMatrixC40Values['_'].value == 26);
static_assert(kDataMatrixTextValues['z'].value == 39 && kDataMatrixTextValues['Z'].value == 26);
static_assert(kDataMatrixC40Values[127].set == DataMatrixValueSet::kShift3 && kDataMatrixC40Values[127].value == 31);
static_assert(kDataMatrixX12Values['a'].set == DataMatrixValueSet::kInvalid);

