// The composite component: data check and bit strings (the worked cases, zint 2.11's bit strings
// where they equal ours), the size choice, base-928 and byte compaction read back independently,
// Reed-Solomon by its syndromes, the rows and the row address tables against zint's symbols.
#include "symbologies/databar/composite/composite.h"

#include <gtest/gtest.h>
#include <zint.h>

#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "symbologies/databar/composite/composite_rows.h"
#include "tests/databar/databar_rows.h"
#include "tests/databar/databar_work_record.h"
#include "tests/databar/general_purpose_decoder.h"
#include "tests/support/zint_bars.h"

namespace composite_testing {

using databar_testing::ExpandRuns;

// Component rows as modules: every row starts with a bar.
std::vector<std::string> ExpandComponentRows(std::span<const std::int32_t> elements) {
  std::vector<std::int32_t> runs = {0};  // an empty light run: the first row starts dark too
  runs.insert(runs.end(), elements.begin(), elements.end());
  return ExpandRuns(runs, true);
}
using testing_support::ZintOptions;
using testing_support::ZintSymbol;

const std::string kCcFnc1(1, kGs1Fnc1);

using databar_testing::ToPascalText;
std::string FromPascal(const PascalText& t) { return {reinterpret_cast<const char*>(t.data() + 1), t[0]}; }

// The bit string of typed data, or "" when refused.
std::string CompositeBits(const std::string& typed, std::int32_t kind, int columns, CompositeState* out = nullptr) {
  const CompositeText text = ParseCompositeText(typed, "");
  auto state = std::make_unique<CompositeState>();
  if (!text.ok || BuildCompositeBits(text.encoded, kind, columns, *state) != 0) return "";
  if (out) *out = *state;
  return state->bits;
}

// bits padded to capacity: "0000" then "00100" repeated (numeric at the end), or "00100" repeated.
std::string Padded(const std::string& bits, std::size_t capacity, bool numeric) {
  std::string p = bits + (numeric ? "0000" : "");
  while (p.size() < capacity) p += "00100";
  return p.substr(0, capacity);
}

// ---- data check

using CompositeWorkRecord = databar_testing::DataBarWorkRecord;

TEST_F(CompositeWorkRecord, DataCheckFillsTheTextsAndTheState) {
  struct Row {
    std::string typed;
    std::string excluded{};
    std::int32_t kind;
    int columnIndex;
    int ok;
    std::string display{};
    std::string encoded{};
  };
  const Row rows[] = {
      {.typed = "(17)070401(10)A123456", .kind = kCompositeCcA, .columnIndex = 4, .ok = 1,
       .display = "(17)070401(10)A123456", .encoded = "17070401" "10A123456"},
      // a field of variable length ends with FNC1 before the next AI; the display keeps no FNC1
      {.typed = "[10]ABC[21]12", .kind = kCompositeCcB, .columnIndex = 6, .ok = 1, .display = "[10]ABC[21]12",
       .encoded = "10ABC" + kCcFnc1 + "2112"},
      // excluded characters are shown but not encoded
      {.typed = "(10) AB C", .excluded = " ", .kind = kCompositeCcA, .columnIndex = 8, .ok = 1, .display = "(10) AB C",
       .encoded = "10ABC"},
      // explicit FNC1: brackets merely skipped, no separator inserted
      {.typed = "(10)AB<FNC 1>(21)1", .kind = kCompositeCcA, .columnIndex = 4, .ok = 1, .display = "(10)AB(21)1",
       .encoded = "10AB" + kCcFnc1 + "211"},
      // typed without brackets: one walk, as the Expanded linear data take it
      {.typed = "10ABC", .kind = kCompositeCcA, .columnIndex = 4, .ok = 1, .display = "10ABC", .encoded = "10ABC"},
      {.typed = "17070401", .kind = kCompositeCcA, .columnIndex = 4, .ok = 1, .display = "17070401",
       .encoded = "17070401"},
      // refusals: a byte from 128 up, a character without a general-purpose code, nothing
      {.typed = "(10)A\xC3\xA9", .kind = kCompositeCcA, .columnIndex = 4, .ok = 0},
      {.typed = "(10)A#", .kind = kCompositeCcA, .columnIndex = 4, .ok = 0},
      {.typed = "()", .kind = kCompositeCcA, .columnIndex = 4, .ok = 0},
      // the column entry 11 has no columns
      {.typed = "(10)ABC", .kind = kCompositeCcA, .columnIndex = 11, .ok = 0, .display = "(10)ABC",
       .encoded = "10ABC"},
  };
  for (const Row& row : rows) {
    PascalText data = ToPascalText(row.typed);
    globals_->composite.kind = row.kind;
    globals_->composite.rows = 99;
    EXPECT_EQ(CheckCompositeData(data, row.excluded.c_str(), row.columnIndex), row.ok) << row.typed;
    EXPECT_EQ(FromPascal(globals_->compositeEncodedData), row.encoded) << row.typed;
    EXPECT_EQ(FromPascal(globals_->compositeDisplayText), row.display) << row.typed;
    if (row.ok) {
      EXPECT_EQ(FromPascal(data), row.typed) << row.typed << ": the typed data stay as typed";
      EXPECT_GT(globals_->composite.rows, 0) << row.typed;
    } else {
      EXPECT_EQ(globals_->composite.rows, 0) << row.typed << ": a refusal leaves no component to draw";
    }
  }
}

// ---- bit strings

TEST(CompositeBits, WorkedCases) {
  const std::string date = "0000101011100001";  // 070401: (7 x 12 + 3) x 32 + 1 = 2785
  struct Row {
    std::string typed;
    std::int32_t kind;
    int columns;
    std::string bits;  // the whole string, or its beginning when `prefix`
    bool prefix = false;
    const char* source;
  };
  const Row rows[] = {
      {"(17)070401(10)A123456", kCompositeCcA, 4,
       Padded("10" + date + "1" + "0000" "100000" "000" "0010101" "0101101" "1000101", 78, true), false,
       "method 10, AI 17, then A123456: latch, A, latch, pairs 12 34 56 (zint 2.11 writes the same)"},
      // the date alone: the FNC1 after it is encoded even though nothing follows (a lone FNC1 is the
      // latch 0000 and the alphanumeric FNC1 01111, ending in numeric mode); zint 2.11 writes the same
      {"(11)070401", kCompositeCcA, 4, Padded("10" + date + "0" + "0000" "01111", 78, true), false,
       "the date with nothing after it"},
      {"(11)070401", kCompositeCcB, 4, "10" + date + "0" + "0000" "01111", true, "the same on CC-B"},
      {"(17)070401(21)1", kCompositeCcA, 4, "10" + date + "1" + "1111000" "0010100", true,
       "an FNC1 after the date before any AI but 10: the pairs (FNC1, 2) and (1, 1)"},
      {"(10)ABC", kCompositeCcA, 4, "1011" "0000", true, "AI 10 first: method 10 without a date on CC-A"},
      {"(10)ABC", kCompositeCcB, 4, "0" "0010011" "0000" "100000" "100001" "100010", true,
       "and method 0 on CC-B: the pair 10, latch, A B C"},
      {"(90)12BCQ", kCompositeCcA, 4,
       Padded("11" "11" "0" "01100" "0000" "00010" "10000" "11111", 78, true), false,
       "AI 90, 12 B and a short capital remainder: mode 11 (alpha field), no next AI, 12 B, C Q, the closing 11111"},
  };
  for (const Row& row : rows) {
    const std::string bits = CompositeBits(row.typed, row.kind, row.columns);
    if (row.prefix)
      EXPECT_EQ(bits.substr(0, row.bits.size()), row.bits) << row.source;
    else
      EXPECT_EQ(bits, row.bits) << row.source;
  }
}


TEST(CompositeBits, SizeChoice) {
  struct Row {
    std::int32_t kind;
    int columns;
    std::size_t length;
    int rows, capacity, dataCodewords;
  };
  const Row rows[] = {
      {kCompositeCcA, 3, 167, 8, 167, 0},  // exactly the largest 3-column CC-A
      {kCompositeCcA, 3, 168, 0, 0, 0},    // one bit more: refused
      {kCompositeCcA, 4, 1, 3, 78, 0},
      {kCompositeCcA, 4, 79, 4, 108, 0},
      {kCompositeCcA, 2, 60, 6, 78, 0},
      {kCompositeCcA, 4, 198, 0, 0, 0},
      // CC-B: 7 bytes = 6 byte codewords <= 7 - 1; capacity (6 / 5 x 6 + 6 % 5) x 8 = 56 bits
      {kCompositeCcB, 4, 56, 4, 56, 8},
      {kCompositeCcB, 4, 57, 6, 96, 12},
      {kCompositeCcB, 4, 1184, 44, 1184, 126},  // the largest
      {kCompositeCcB, 4, 1185, 0, 0, 0},
      {kCompositeCcB, 2, 336, 26, 336, 37},
      {kCompositeCcB, 3, 769, 0, 0, 0},
  };
  for (const Row& row : rows) {
    const CompositeSize size = ChooseCompositeSize(row.kind, row.columns, row.length);
    EXPECT_EQ(size.rows, row.rows) << row.kind << " " << row.columns << " " << row.length;
    EXPECT_EQ(size.capacity, row.capacity) << row.kind << " " << row.columns << " " << row.length;
    EXPECT_EQ(size.dataCodewords, row.dataCodewords) << row.kind << " " << row.columns << " " << row.length;
  }
  EXPECT_EQ(CompositeMaxBits(kCompositeCcA, 4), 197);
  EXPECT_EQ(CompositeMaxBits(kCompositeCcB, 3), 768);
}

// ---- codewords

// The received polynomial (data first, highest power) evaluated at 3^1 ... 3^k over GF(929).
std::vector<std::uint32_t> Gf929Syndromes(const std::vector<std::uint32_t>& codewords, int k) {
  std::vector<std::uint32_t> s;
  std::uint32_t alpha = 1;
  for (int i = 1; i <= k; ++i) {
    alpha = alpha * 3 % 929;
    std::uint64_t v = 0;
    for (std::uint32_t c : codewords) v = (v * alpha + c) % 929;
    s.push_back(static_cast<std::uint32_t>(v));
  }
  return s;
}


TEST(CompositeCodewords, Base928ReadsBackAsTheBits) {
  Base928PowerTable powers;
  ComputeBase928Powers(powers);
  std::mt19937 random(24723);  // fixed seed: failures replay
  for (int n = 0; n < 2000; ++n) {
    const std::size_t length = 1 + n % 197;
    std::string bits(length, '0');
    for (char& b : bits) b = random() % 2 ? '1' : '0';
    std::array<std::uint32_t, 32> codewords{};
    const int count = EncodeCompositeBase928(codewords, bits, powers);
    // back to bits: each group of 69 bits (7 codewords), the last of n bits (n / 10 + 1)
    std::string back;
    std::size_t at = 0;
    for (std::size_t g = 0; g < length; g += 69) {
      const std::size_t groupBits = std::min<std::size_t>(69, length - g);
      const std::size_t c = groupBits / 10 + 1;
      unsigned __int128 value = 0;
      for (std::size_t i = 0; i < c; ++i) {
        ASSERT_LT(codewords[at + i], 928u);
        value = value * 928 + codewords[at + i];
      }
      at += c;
      std::string group(groupBits, '0');
      for (std::size_t i = groupBits; i-- > 0; value >>= 1) group[i] = (value & 1) ? '1' : '0';
      ASSERT_EQ(value, 0u) << "case " << n << ": the group's value fits its bits";
      back += group;
    }
    ASSERT_EQ(count, static_cast<int>(at)) << "case " << n;
    ASSERT_EQ(back, bits) << "case " << n;
  }
  // 78 bits (CC-A, 4 columns, 3 rows): 69 bits -> 7 codewords, 9 bits -> 1, and 12 - 8 = 4 for
  // error correction
  CompositeState state{};
  ASSERT_FALSE(CompositeBits("(17)070401(10)A123456", kCompositeCcA, 4, &state).empty());
  ASSERT_EQ(state.rows, 3);
  ASSERT_EQ(state.bitCapacity, 78);
  std::array<std::uint32_t, 12> twelve{};
  EXPECT_EQ(EncodeCompositeBase928(twelve, std::string_view(state.bits, 78), powers), 8);
  EXPECT_EQ(ComputeCompositeCodewords(state, powers, twelve), 12);
  EXPECT_EQ(Gf929Syndromes(std::vector<std::uint32_t>(twelve.begin(), twelve.end()), 4),
            std::vector<std::uint32_t>(4, 0));
}

TEST(CompositeCodewords, ByteCompaction) {
  std::string bits;
  std::vector<std::uint8_t> bytes;
  for (int i = 0; i < 13; ++i) {
    const auto b = static_cast<std::uint8_t>(37 * i + 200);
    bytes.push_back(b);
    for (int k = 7; k >= 0; --k) bits += (b >> k) & 1 ? '1' : '0';
  }
  // the base-900 digits of six bytes, computed here in 64 bits
  const auto base900 = [&](std::size_t first) {
    std::uint64_t v = 0;
    for (std::size_t j = 0; j < 6; ++j) v = v << 8 | bytes[first + j];
    std::vector<std::uint32_t> d(5);
    for (std::size_t j = 5; j-- > 0; v /= 900) d[j] = static_cast<std::uint32_t>(v % 900);
    return d;
  };
  std::vector<std::uint32_t> twelve = {920, 924};
  for (std::size_t g : {0u, 6u})
    for (std::uint32_t d : base900(g)) twelve.push_back(d);
  std::array<std::uint32_t, 16> out{};
  EXPECT_EQ(EncodeCompositeBytes(out, std::string_view(bits).substr(0, 96), 14), 14);
  EXPECT_EQ(std::vector<std::uint32_t>(out.begin(), out.begin() + 12), twelve) << "12 bytes: 920, 924, ten base-900";
  EXPECT_EQ(out[12], 900u);
  EXPECT_EQ(out[13], 900u);

  std::vector<std::uint32_t> thirteen = twelve;
  thirteen[1] = 901;
  thirteen.push_back(bytes[12]);
  EXPECT_EQ(EncodeCompositeBytes(out, bits, 13), 13);
  EXPECT_EQ(std::vector<std::uint32_t>(out.begin(), out.begin() + 13), thirteen) << "13 bytes: 901, one byte more";

  EXPECT_EQ(EncodeCompositeBytes(out, std::string_view(bits).substr(0, 95), 14), 0) << "not whole bytes";
  EXPECT_EQ(EncodeCompositeBytes(out, "", 14), 0) << "no bytes";
  EXPECT_EQ(EncodeCompositeBytes(out, bits, 12), 0) << "13 bytes need 13 codewords";
}

TEST(CompositeCodewords, ErrorCorrectionHasZeroSyndromes) {
  std::mt19937 random(929);  // fixed seed: failures replay
  const int counts[] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18, 21, 26, 32, 38, 44, 50};
  for (int k : counts) {
    const int dataCount = 1 + static_cast<int>(random() % 120);
    std::vector<std::uint32_t> codewords(static_cast<std::size_t>(dataCount + k));
    for (int i = 0; i < dataCount; ++i) codewords[static_cast<std::size_t>(i)] = random() % 929;
    ASSERT_TRUE(ComputeCompositeEcc(codewords, dataCount, k)) << k;
    EXPECT_EQ(Gf929Syndromes(codewords, k), std::vector<std::uint32_t>(static_cast<std::size_t>(k), 0)) << "k = " << k;
  }
  std::vector<std::uint32_t> room(40);
  EXPECT_FALSE(ComputeCompositeEcc(room, 10, 17)) << "no size uses 17";
  EXPECT_FALSE(ComputeCompositeEcc(room, 30, 16)) << "no room";
}

// ---- rows

TEST(CompositeRows, RowWidthsAndAddressWrap) {
  struct Row {
    std::int32_t kind;
    int columns, rows, modules;
  };
  const Row rows[] = {
      {kCompositeCcA, 3, 4, 73},  // no left row address pattern
      {kCompositeCcA, 2, 5, 56},  {kCompositeCcB, 2, 8, 56}, {kCompositeCcB, 3, 6, 83},
      {kCompositeCcA, 4, 3, 100}, {kCompositeCcB, 4, 44, 100},
  };
  for (const Row& row : rows) {
    std::vector<std::uint32_t> codewords(static_cast<std::size_t>(row.columns * row.rows), 5);
    std::vector<std::int32_t> elements(static_cast<std::size_t>(row.rows * CompositeRowElements(row.kind, row.columns)));
    ASSERT_EQ(BuildCompositeRowElements(row.kind, row.columns, row.rows, codewords, elements),
              static_cast<int>(elements.size()));
    for (const std::string& r : ExpandComponentRows(elements))
      EXPECT_EQ(r.size(), static_cast<std::size_t>(row.modules)) << row.kind << " " << row.columns << " " << row.rows;
  }
  // CC-B with 4 columns and 44 rows: the right patterns start at 49 and wrap after 52 to 1
  const CompositeRowStart start = CompositeRowStartOf(kCompositeCcB, 4, 44);
  ASSERT_EQ(start.right, 49);
  std::vector<std::uint32_t> codewords(176, 0);
  std::vector<std::int32_t> elements(44 * 52);
  ASSERT_GT(BuildCompositeRowElements(kCompositeCcB, 4, 44, codewords, elements), 0);
  const auto rightPattern = [&](int row) {
    std::vector<std::int32_t> p;
    for (int i = 44; i < 50; ++i) p.push_back(std::abs(elements[static_cast<std::size_t>(52 * row + i)]));
    return p;
  };
  const auto side = [](int number) {
    const auto& p = kMicroPdf417SidePatterns[static_cast<std::size_t>(number - 1)];
    return std::vector<std::int32_t>(p.begin(), p.end());
  };
  EXPECT_EQ(rightPattern(3), side(52));
  EXPECT_EQ(rightPattern(4), side(1));
  EXPECT_EQ(BuildCompositeRowElements(kCompositeCcB, 4, 5, codewords, elements), 0) << "no such size";
}

TEST_F(CompositeWorkRecord, DrawingStepsDownByRows) {
  // CC-B with 4 columns and 4 rows
  PascalText data = ToPascalText("(21)A");
  globals_->composite.kind = kCompositeCcB;
  ASSERT_EQ(CheckCompositeData(data, "", 4), 1);
  ASSERT_EQ(globals_->composite.rows, 4);
  BarcodeDrawing d;
  d.pathCount = 1 + CountCompositeBars();
  ASSERT_EQ(d.AllocPaths(), 0);
  AIRealPoint position{10, -20};
  DataBarBars bars(d, DataBarGeometryParams{}, {}, AIRealMatrix{1, 0, 0, 1, 0, 0});  // scale 1, no reduction
  ASSERT_EQ(DrawCompositeComponent(position, bars, 0.5, 3), 0);
  const std::int32_t path = bars.Next();
  EXPECT_EQ(path, d.pathCount);
  EXPECT_DOUBLE_EQ(position.h, 10 + 100 * 0.5);
  EXPECT_DOUBLE_EQ(position.v, -20 - 3 * 3) << "the top of the fourth row";
  double lowest = 0;
  for (int i = 1; i < path; ++i) lowest = std::min(lowest, d.paths[i].points[1].v);
  EXPECT_DOUBLE_EQ(lowest, -20 - 4 * 3) << "rows drawn down to y - 4 x row height";
  EXPECT_DOUBLE_EQ(d.paths[1].points[0].h, 10 + 0.5) << "the first bar, 2 modules wide, on its centre line";
  EXPECT_DOUBLE_EQ(d.paths[1].lineWidth, 1.0);

  // no room for the bars: nothing drawn
  BarcodeDrawing small;
  small.pathCount = 10;
  ASSERT_EQ(small.AllocPaths(), 0);
  DataBarBars smallBars(small, DataBarGeometryParams{}, {}, AIRealMatrix{1, 0, 0, 1, 0, 0});
  AIRealPoint p{0, 0};
  EXPECT_NE(DrawCompositeComponent(p, smallBars, 0.5, 3), 0);
  EXPECT_EQ(smallBars.Next(), 1);
}

// ---- against zint

// zint's component rows (the rows above the linear symbol) and ours, each cut to the columns
// between the first and the last dark module of any row.
std::vector<std::string> TrimLightColumns(std::vector<std::string> rows) {
  std::size_t first = std::string::npos, last = 0;
  for (const std::string& r : rows) {
    const std::size_t f = r.find('1');
    if (f == std::string::npos) continue;
    first = std::min(first, f);
    last = std::max(last, r.rfind('1'));
  }
  if (first == std::string::npos) return rows;
  for (std::string& r : rows) r = r.substr(first, last + 1 - first);
  return rows;
}

struct ZintComponent {
  std::vector<std::string> rows;
  std::string error;
};
// symbology 132 (one linear row and its separator), 133 (Limited: the same), 137 (Stacked: three
// rows and the separator), 138 (Stacked Omnidirectional: five rows and the separator).
ZintComponent ZintCompositeRows(int symbology, int mode, const std::string& data) {
  ZintOptions options;
  options.primary = "0490123456789";
  options.option1 = mode;
  const auto symbol = ZintSymbol(symbology, data, options);
  if (!symbol.error.empty()) return {{}, symbol.error};
  const std::size_t linearRows = symbology == 137 ? 4 : symbology == 138 ? 6 : 2;
  std::vector<std::string> rows(symbol.rows.begin(), symbol.rows.end() - static_cast<std::ptrdiff_t>(linearRows));
  return {TrimLightColumns(rows), ""};
}

// Our component rows for typed data and a column count.
std::vector<std::string> OurCompositeRows(const std::string& typed, std::int32_t kind, int columns,
                                          std::string* bits = nullptr) {
  auto state = std::make_unique<CompositeState>();
  const CompositeText text = ParseCompositeText(typed, "");
  if (!text.ok || BuildCompositeBits(text.encoded, kind, columns, *state) != 0) return {};
  if (bits) *bits = state->bits;
  Base928PowerTable powers;
  ComputeBase928Powers(powers);
  std::array<std::uint32_t, 176> codewords{};
  const int total = ComputeCompositeCodewords(*state, powers, codewords);
  std::vector<std::int32_t> elements(static_cast<std::size_t>(state->rows * CompositeRowElements(kind, columns)));
  if (total == 0 || BuildCompositeRowElements(kind, columns, state->rows,
                                              std::span<const std::uint32_t>(codewords.data(), total), elements) == 0)
    return {};
  return TrimLightColumns(ExpandComponentRows(elements));
}

TEST(CompositeAgainstZint, ModuleRowsEqualZints) {
  // zint 2.11 writes these bit strings exactly as we do (its debug output), so the whole component
  // must match module for module: codewords, error correction, clusters and row address patterns
  struct Row {
    int symbology;
    int mode;  // 1 CC-A, 2 CC-B
    std::string data;
  };
  const std::string cases[] = {"(17)070401(10)A123456", "(11)070401"};
  std::vector<Row> rows;
  for (int symbology : {132, 137, 138})
    for (int mode : {1, 2})
      for (const std::string& c : cases) rows.push_back({symbology, mode, c});
  rows.push_back({132, 1, "(90)12BCQ41"});
  rows.push_back({137, 1, "(90)12BCQ41"});
  rows.push_back({132, 1, "(90)12BCQ(10)12"});  // the alpha field closed by FNC1, then AI 10
  rows.push_back({132, 2, "(90)12BCQ(21)12"});  // AI 21 moved into the next-AI indicator
  // AI 90's remainder outside the alpha field: the FNC1 that ends it stays, only the AI that the
  // next-AI indicator stands for goes (read as (90)12BCQ411234 and an empty AI 21 before the mend)
  for (int mode : {1, 2})
    for (const char* data : {"(90)12BCQ41(21)1234", "(90)12BCQ41(8004)1234", "(90)3H12(21)ABC"})
      rows.push_back({132, mode, data});
  rows.push_back({132, 1, "(10)12345678"});
  rows.push_back({138, 1, "(10)12345678"});
  for (const Row& row : rows) {
    std::string zintData = row.data;
    for (char& c : zintData) c = c == '(' ? '[' : c == ')' ? ']' : c;
    const ZintComponent zint = ZintCompositeRows(row.symbology, row.mode, zintData);
    ASSERT_EQ(zint.error, "") << row.data;
    const int columns = row.symbology == 132 ? 4 : 2;
    const auto ours = OurCompositeRows(row.data, row.mode == 1 ? kCompositeCcA : kCompositeCcB, columns);
    EXPECT_EQ(ours, zint.rows) << row.data << " on " << row.symbology << " mode " << row.mode;
  }
}

TEST(CompositeAgainstZint, RowAddressPatternsOfEverySize) {
  // For every size zint reaches with growing data, the row address patterns in its rows are the ones
  // our start table and pattern tables give (its codewords may differ from ours for such data).
  struct Layout {
    int symbology, mode, columns;
  };
  const Layout layouts[] = {{137, 1, 2}, {133, 1, 3}, {132, 1, 4}, {137, 2, 2}, {133, 2, 3}, {132, 2, 4}};
  for (const Layout& layout : layouts) {
    const std::int32_t kind = layout.mode == 1 ? kCompositeCcA : kCompositeCcB;
    std::set<std::size_t> seen;
    for (int length = 1; length < 400; ++length) {
      std::string data;
      for (int i = 0; i < length; ++i) {
        if (i % 60 == 0) data += "[9" + std::to_string(1 + i / 60) + "]";
        data += static_cast<char>('a' + i % 26);
      }
      const ZintComponent zint = ZintCompositeRows(layout.symbology, layout.mode, data);
      if (!zint.error.empty()) break;
      const std::size_t rows = zint.rows.size();
      // zint moves CC-A data that does not fit to CC-B: past the largest CC-A, stop
      if (kind == kCompositeCcA && (rows > kCcaMostRows || kCcaDataBits[static_cast<std::size_t>(layout.columns - 2)][rows - 1] == 0))
        break;
      if (!seen.insert(rows).second) continue;
      const int perRow = CompositeRowElements(kind, layout.columns);
      std::vector<std::uint32_t> codewords(rows * static_cast<std::size_t>(layout.columns), 0);
      std::vector<std::int32_t> elements(rows * static_cast<std::size_t>(perRow));
      ASSERT_GT(BuildCompositeRowElements(kind, layout.columns, static_cast<int>(rows), codewords, elements), 0)
          << "a size zint uses: " << layout.columns << " columns, " << rows << " rows";
      const auto ours = TrimLightColumns(ExpandComponentRows(elements));
      // compare the 10-module row address patterns where ours has them
      std::vector<std::size_t> at;
      const bool ccA3 = kind == kCompositeCcA && layout.columns == 3;
      if (!ccA3) at.push_back(0);
      if (layout.columns == 3) at.push_back(ccA3 ? 17 : 27);
      if (layout.columns == 4) at.push_back(44);
      at.push_back(ours[0].size() - 12);  // the right pattern before the stop
      for (std::size_t r = 0; r < rows; ++r)
        for (std::size_t a : at)
          EXPECT_EQ(ours[r].substr(a, 10), zint.rows[r].substr(a, 10))
              << layout.columns << " columns, " << rows << " rows, row " << r << " at module " << a;
    }
    EXPECT_EQ(seen.size(), layout.mode == 1 ? (layout.columns == 2 ? 7u : 5u)
                                            : (layout.columns == 2 ? 7u : layout.columns == 3 ? 10u : 11u))
        << "every size reached: " << layout.columns << " columns";
  }
}

TEST(CompositeAgainstZint, WhereBitsDifferTheDecoderReadsOursBack) {
  // zint differs from us here (it keeps "10" + "11" for AI 10 on CC-B, and chooses its own modes for
  // mixed data); the independent general-purpose decoder reads our method-"0" strings back, and the
  // codewords have zero syndromes
  struct Row {
    std::string typed;
    std::int32_t kind;
    int columns;
    std::string element;  // the element string without brackets, FNC1 = 127
  };
  const Row rows[] = {
      {"(10)ABC123", kCompositeCcB, 4, "10ABC123"},
      {"(10)12345678", kCompositeCcB, 2, "1012345678"},
      {"(21)aB-3/x(240)Z9z", kCompositeCcB, 4, "21aB-3/x" + kCcFnc1 + "240Z9z"},
      {"(21)1234abcDEF*,(91)x", kCompositeCcA, 4, "211234abcDEF*," + kCcFnc1 + "91x"},
      {"(400)ORDER.12/B(22)7", kCompositeCcB, 3, "400ORDER.12/B" + kCcFnc1 + "227"},
  };
  Base928PowerTable powers;
  ComputeBase928Powers(powers);
  for (const Row& row : rows) {
    CompositeState state{};
    const std::string bits = CompositeBits(row.typed, row.kind, row.columns, &state);
    ASSERT_FALSE(bits.empty()) << row.typed;
    ASSERT_EQ(bits[0], '0') << row.typed << ": method 0";
    const auto decoded = databar_testing::DecodeGeneralPurpose(std::string_view(bits).substr(1), kGpNumeric);
    ASSERT_TRUE(decoded.has_value()) << row.typed << ": " << bits;
    EXPECT_EQ(*decoded, row.element) << row.typed << ": " << bits;

    std::array<std::uint32_t, 176> codewords{};
    const int total = ComputeCompositeCodewords(state, powers, codewords);
    ASSERT_GT(total, 0) << row.typed;
    const int data = row.kind == kCompositeCcB ? state.dataCodewords : EncodeCompositeBase928(codewords, std::string_view(bits).substr(0, state.bitCapacity), powers);
    EXPECT_EQ(Gf929Syndromes(std::vector<std::uint32_t>(codewords.begin(), codewords.begin() + total), total - data),
              std::vector<std::uint32_t>(static_cast<std::size_t>(total - data), 0))
        << row.typed;
  }
}

}  // namespace composite_testing
