#include "symbologies/matrix/micro_qr/micro_qr_encoder.h"

#include <algorithm>
#include <array>
#include <new>

#include "plugin/errors.h"
#include "symbologies/matrix/qr_family/qr_family_symbol.h"

int MicroQrEffectiveLevel(int version, int level) {
  if (!kMicroQrCoding.Has(version) || level < 0 || level >= kMicroQrLevelCount) return -1;
  if (version == 1) return 0;
  if (version < 4 && level == 2) return 1;
  return level;
}

int CountMicroQrCodewords(int kind, int version, int level) {
  const int effective = MicroQrEffectiveLevel(version, level);
  if (effective < 0) return 0;
  const QrBlockEntry& e = kMicroQrBlocks[static_cast<std::size_t>((version - 1) * kMicroQrLevelCount + effective)];
  if (kind == kMicroQrTotalCodewords) return e.TotalCodewords();
  if (kind == kMicroQrDataCodewords) return e.DataCodewords();
  return 0;
}

int MicroQrDataCapacityBits(int version, int level) {
  const int data = CountMicroQrCodewords(kMicroQrDataCodewords, version, level);
  if (data == 0) return 0;
  return 8 * data - (MicroQrHasHalfCodeword(version) ? 4 : 0);
}

std::int32_t GetMicroQrCharCapacity(std::span<const std::uint8_t> data, EncodingMode mode, int version, int level) {
  if (MicroQrEffectiveLevel(version, level) < 0) return 0;
  QrModeAnalysis analysis;
  if (mode == EncodingMode::kAuto || mode == EncodingMode::kAutoKanji) {
    if (AnalyzeMicroQrModes(data, version, mode == EncodingMode::kAutoKanji, analysis) != kNoErr) return -1;
  } else {
    analysis.lastMode = static_cast<SegmentMode>(mode);
  }
  const QrVersionCoding& coding = kMicroQrCoding.At(version);
  const int countBits = coding.countBits[static_cast<int>(DataModeOf(analysis.lastMode))];
  if (countBits == 0) return 0;
  // the half codeword of M1 and M3 is never placed
  const int bits = MicroQrDataCapacityBits(version, level) - countBits - coding.modeBits - analysis.earlierBits;
  return std::max(0, analysis.lastStart + QrCharsInBits(analysis.lastMode, bits));
}

// ---- bit streams

namespace {

// The segments that `segments` appends (1 when appended), padded and cut into data codewords.
template <class AppendSegments>
AIErr EncodeMicroQrStream(int version, int level, std::span<const std::uint8_t> data,
                          std::vector<std::uint8_t>& codewords, AppendSegments&& segments) {
  if (data.empty() || MicroQrEffectiveLevel(version, level) < 0) return kCannotEncodeErr;
  try {
    QrBitStream bits(static_cast<std::size_t>(8 * CountMicroQrCodewords(kMicroQrDataCodewords, version, level)));
    if (!segments(bits)) return kCannotEncodeErr;
    if (const AIErr e = PadMicroQrBits(bits, version, level); e != kNoErr) return e;
    return MicroQrBitsToCodewords(bits, version, level, codewords);
  } catch (const std::bad_alloc&) {
    return kOutOfMemoryErr;
  }
}

AIErr EncodeMicroQrSingleSegment(int version, int level, SegmentMode mode, std::span<const std::uint8_t> data,
                                 std::vector<std::uint8_t>& codewords) {
  return EncodeMicroQrStream(version, level, data, codewords, [&](QrBitStream& bits) {
    return AppendQrFamilySegment(bits, kMicroQrCoding, version, mode, data, false);
  });
}

// 1 where mask 0-3 inverts the cell at row i, column j.
constexpr int MicroQrMaskBitOf(int mask, int i, int j) {
  switch (mask) {
    case 0: return i % 2 == 0;
    case 1: return (i / 2 + j / 3) % 2 == 0;
    case 2: return ((i * j) % 2 + (i * j) % 3) % 2 == 0;
    case 3: return ((i + j) % 2 + (i * j) % 3) % 2 == 0;
    default: return 0;
  }
}

// Every mask repeats every 12 rows and every 12 columns (periods 2 and 3, and 2 x 3 for i / 2 and
// j / 3).
constexpr int kMicroQrMaskPeriod = 12;

// The masks over one period, and along the two edges the evaluation reads (bit i the cell of row
// i in the right column, bit j the cell of column j in the bottom row) for each version.
struct MicroQrMaskTables {
  std::uint8_t bit[kMicroQrMaskCount][kMicroQrMaskPeriod][kMicroQrMaskPeriod] = {};
  std::uint32_t rightColumn[kMicroQrMaxVersion + 1][kMicroQrMaskCount] = {};
  std::uint32_t bottomRow[kMicroQrMaxVersion + 1][kMicroQrMaskCount] = {};
  constexpr MicroQrMaskTables() {
    for (int k = 0; k < kMicroQrMaskCount; ++k) {
      for (int i = 0; i < kMicroQrMaskPeriod; ++i)
        for (int j = 0; j < kMicroQrMaskPeriod; ++j) bit[k][i][j] = static_cast<std::uint8_t>(MicroQrMaskBitOf(k, i, j));
      for (int v = 1; v <= kMicroQrMaxVersion; ++v) {
        const int n = MicroQrSymbolSize(v);
        for (int c = 0; c < n; ++c) {
          rightColumn[v][k] |= static_cast<std::uint32_t>(MicroQrMaskBitOf(k, c, n - 1)) << c;
          bottomRow[v][k] |= static_cast<std::uint32_t>(MicroQrMaskBitOf(k, n - 1, c)) << c;
        }
      }
    }
  }
};
constexpr MicroQrMaskTables kMicroQrMasks;
static_assert(MicroQrSymbolSize(kMicroQrMaxVersion) <= 32, "an edge fits one 32-bit word");

// The cells of an edge, as bits by position: the dark ones, and the ones a mask inverts (not
// function cells).
struct MicroQrEdge {
  std::uint32_t dark = 0;
  std::uint32_t free = 0;
};

// The right column and the bottom row of m, from cell 1 on (the timing cells at 0 left out).
void PackMicroQrEdges(const ModuleMatrix& m, MicroQrEdge& right, MicroQrEdge& bottom) {
  const int n = m.rows;
  const std::uint8_t* values = m.values.data();
  for (int c = 1; c < n; ++c) {
    const std::uint8_t r = values[static_cast<std::size_t>(c) * n + (n - 1)];
    const std::uint8_t b = values[static_cast<std::size_t>(n - 1) * n + c];
    right.dark |= static_cast<std::uint32_t>(r & kModuleDark) << c;
    right.free |= static_cast<std::uint32_t>((r & kModuleFunction) == 0) << c;
    bottom.dark |= static_cast<std::uint32_t>(b & kModuleDark) << c;
    bottom.free |= static_cast<std::uint32_t>((b & kModuleFunction) == 0) << c;
  }
}

// The set bits of an edge, counted in the word (the build targets no processor with a counting
// instruction, and the library's count is a call).
constexpr int MicroQrEdgeCount(std::uint32_t x) {
  x = x - ((x >> 1) & 0x55555555u);
  x = (x & 0x33333333u) + ((x >> 2) & 0x33333333u);
  x = (x + (x >> 4)) & 0x0F0F0F0Fu;
  return static_cast<int>((x * 0x01010101u) >> 24);
}
static_assert(MicroQrEdgeCount(0xFFFFFFFFu) == 32 && MicroQrEdgeCount(0x80000001u) == 2);

// 16 x min(SUM1, SUM2) + max(SUM1, SUM2) of the packed edges as mask k leaves them.
int ScorePackedMicroQrEdges(const MicroQrEdge& right, const MicroQrEdge& bottom, int version, int k) {
  const int sum1 = MicroQrEdgeCount(right.dark ^ (kMicroQrMasks.rightColumn[version][k] & right.free));
  const int sum2 = MicroQrEdgeCount(bottom.dark ^ (kMicroQrMasks.bottomRow[version][k] & bottom.free));
  return 16 * std::min(sum1, sum2) + std::max(sum1, sum2);
}

// The version of a Micro QR matrix by its size; 0 for another size.
int MicroQrVersionOfSize(int n) {
  for (int v = 1; v <= kMicroQrMaxVersion; ++v)
    if (MicroQrSymbolSize(v) == n) return v;
  return 0;
}

// Inverts the data cells under mask k, a row at a time against the mask's period.
void ApplyMicroQrMask(ModuleMatrix& m, int mask) {
  if (mask < 0 || mask >= kMicroQrMaskCount) return;
  for (int i = 0; i < m.rows; ++i) {
    const std::uint8_t* pattern = kMicroQrMasks.bit[mask][i % kMicroQrMaskPeriod];
    std::uint8_t* values = m.values.data() + static_cast<std::size_t>(i) * m.columns;
    for (int j = 0, phase = 0; j < m.columns; ++j, phase = phase == kMicroQrMaskPeriod - 1 ? 0 : phase + 1)
      values[j] ^= static_cast<std::uint8_t>(pattern[phase] & ~(values[j] >> 7));  // not function cells
  }
}

}  // namespace

AIErr EncodeMicroQrNumericSegment(int version, int level, std::span<const std::uint8_t> data,
                                  std::vector<std::uint8_t>& codewords) {
  return EncodeMicroQrSingleSegment(version, level, SegmentMode::kNumeric, data, codewords);
}
AIErr EncodeMicroQrAlphanumericSegment(int version, int level, std::span<const std::uint8_t> data,
                                       std::vector<std::uint8_t>& codewords) {
  return EncodeMicroQrSingleSegment(version, level, SegmentMode::kAlphanumeric, data, codewords);
}
AIErr EncodeMicroQrByteSegment(int version, int level, std::span<const std::uint8_t> data,
                               std::vector<std::uint8_t>& codewords) {
  return EncodeMicroQrSingleSegment(version, level, SegmentMode::kByte, data, codewords);
}
AIErr EncodeMicroQrKanjiSegment(int version, int level, std::span<const std::uint8_t> data,
                                std::vector<std::uint8_t>& codewords) {
  return EncodeMicroQrSingleSegment(version, level, SegmentMode::kKanji, data, codewords);
}

AIErr EncodeMicroQrMixedSegments(int version, int level, EncodingMode mode, std::span<const std::uint8_t> data,
                                 std::vector<std::uint8_t>& codewords) {
  return EncodeMicroQrStream(version, level, data, codewords, [&](QrBitStream& bits) {
    std::vector<SegmentMode> modes(data.size(), SegmentMode::kUnset);
    OptimizeMicroQrModes(data, modes, version, mode == EncodingMode::kAutoKanji);
    return AppendQrFamilySegments(bits, kMicroQrCoding, version, data, modes, false);
  });
}

AIErr PadMicroQrBits(QrBitStream& bits, int version, int level) {
  const int capacity = MicroQrDataCapacityBits(version, level);
  if (capacity == 0 || bits.size() > static_cast<std::size_t>(capacity)) return kCannotEncodeErr;
  const int terminator =
      std::min<int>(kMicroQrCoding.At(version).terminatorBits, capacity - static_cast<int>(bits.size()));
  if (!bits.Append(0, terminator)) return kCannotEncodeErr;
  // to the codeword boundary: in M1 and M3 this fills the unplaced low half of the last codeword
  if (!bits.Append(0, static_cast<int>((8 - bits.size() % 8) % 8))) return kCannotEncodeErr;
  return kNoErr;
}

AIErr MicroQrBitsToCodewords(const QrBitStream& bits, int version, int level, std::vector<std::uint8_t>& codewords) {
  const int data = CountMicroQrCodewords(kMicroQrDataCodewords, version, level);
  if (data == 0) return kCannotEncodeErr;
  if (const AIErr e = QrFamilyBitsToCodewords(bits, data, codewords); e != kNoErr) return e;
  // the four-bit last codeword of M1 and M3 is 0000 when it is padding
  if (MicroQrHasHalfCodeword(version) && bits.size() / 8 < static_cast<std::size_t>(data))
    codewords[static_cast<std::size_t>(data) - 1] = 0x00;
  return kNoErr;
}

AIErr BuildMicroQrEccBlocks(int version, int level, std::vector<std::uint8_t>& codewords) {
  const int effective = MicroQrEffectiveLevel(version, level);
  if (effective < 0) return kCannotEncodeErr;
  return InterleaveQrFamilyBlocks(
      kMicroQrBlocks[static_cast<std::size_t>((version - 1) * kMicroQrLevelCount + effective)], codewords);
}

AIErr EncodeMicroQrData(int version, int level, EncodingMode mode, std::span<const std::uint8_t> data,
                        std::vector<std::uint8_t>& codewords) {
  AIErr e;
  switch (mode) {
    case EncodingMode::kNumeric: e = EncodeMicroQrNumericSegment(version, level, data, codewords); break;
    case EncodingMode::kAlphanumeric: e = EncodeMicroQrAlphanumericSegment(version, level, data, codewords); break;
    case EncodingMode::kByte: e = EncodeMicroQrByteSegment(version, level, data, codewords); break;
    case EncodingMode::kKanji: e = EncodeMicroQrKanjiSegment(version, level, data, codewords); break;
    case EncodingMode::kAuto:
    case EncodingMode::kAutoKanji: e = EncodeMicroQrMixedSegments(version, level, mode, data, codewords); break;
    default: return kCannotEncodeErr;
  }
  if (e != kNoErr) return e;
  return BuildMicroQrEccBlocks(version, level, codewords);
}

// ---- matrix

void PlaceMicroQrFunctionPatterns(ModuleMatrix& m) {
  const int n = m.rows;
  PlaceQrFinderAt(m, 0, 0);
  for (int i = 1; i <= 8; ++i) {
    SetQrCell(m, i, 8, false, ModuleType::kFormat);
    SetQrCell(m, 8, i, false, ModuleType::kFormat);
  }
  for (int i = 8; i < n; ++i) {
    SetQrCell(m, 0, i, i % 2 == 0, ModuleType::kTiming);
    SetQrCell(m, i, 0, i % 2 == 0, ModuleType::kTiming);
  }
}

void PlaceMicroQrData(ModuleMatrix& m, std::span<const std::uint8_t> codewords, int version, int level) {
  const int n = m.rows;
  const std::size_t halfAt = MicroQrHasHalfCodeword(version)
                                 ? static_cast<std::size_t>(CountMicroQrCodewords(kMicroQrDataCodewords, version, level)) - 1
                                 : codewords.size();
  std::size_t word = 0;
  int bit = 0;  // next bit of the codeword, from the most significant
  bool upward = true;
  for (int right = n - 1; right >= 2 && word < codewords.size(); right -= 2) {
    for (int step = 0; step < n && word < codewords.size(); ++step) {
      const int row = upward ? n - 1 - step : step;
      for (int c = 0; c < 2 && word < codewords.size(); ++c) {
        const int column = right - c;
        if (IsQrFunctionCell(m, row, column)) continue;
        const bool dark = (codewords[word] >> (7 - bit)) & 1;
        m.Value(row, column) = dark ? kModuleDark : 0;
        m.Type(row, column) = ModuleType::kData;
        if (++bit == (word == halfAt ? 4 : 8)) ++word, bit = 0;
      }
    }
    upward = !upward;
  }
}

int MicroQrMaskBit(int mask, int i, int j) {
  if (mask < 0 || mask >= kMicroQrMaskCount || i < 0 || j < 0) return 0;
  return kMicroQrMasks.bit[mask][i % kMicroQrMaskPeriod][j % kMicroQrMaskPeriod];
}

std::uint16_t MicroQrFormatInfoBits(int version, int level, int mask) {
  const int effective = MicroQrEffectiveLevel(version, level);
  if (effective < 0) return 0;
  static constexpr int kFirstSymbolNumber[5] = {0, 0, 1, 3, 5};  // by version; M1 has the one level 0
  // the 32 words of the 8 symbol numbers and 4 masks, made once
  static const auto kWords = [] {
    std::array<std::uint16_t, 32> words{};
    for (std::uint32_t data = 0; data < words.size(); ++data)
      words[data] = static_cast<std::uint16_t>(((data << 10) | QrBchRemainder(data, 0x537, 10)) ^ 0x4445u);
    return words;
  }();
  const int symbol = kFirstSymbolNumber[version] + effective;
  return kWords[static_cast<std::size_t>(symbol * 4 + (mask & 3))];
}

void PlaceMicroQrFormatInfo(int version, int level, int mask, ModuleMatrix& m) {
  const std::uint16_t bits = MicroQrFormatInfoBits(version, level, mask);
  for (int i = 0; i <= 7; ++i) SetQrCell(m, 1 + i, 8, (bits >> i) & 1, ModuleType::kFormat);
  for (int i = 8; i <= 14; ++i) SetQrCell(m, 8, 15 - i, (bits >> i) & 1, ModuleType::kFormat);
}

int ScoreMicroQrMask(const ModuleMatrix& m, int mask) {
  const int version = MicroQrVersionOfSize(m.rows);
  if (version == 0 || m.columns != m.rows || mask < 0 || mask >= kMicroQrMaskCount) return 0;
  MicroQrEdge right, bottom;
  PackMicroQrEdges(m, right, bottom);
  return ScorePackedMicroQrEdges(right, bottom, version, mask);
}

namespace {

// The mask with the highest score, an equal one going to the earlier mask. Only the two edges
// count and every mask reads them alike: packed once, each mask is two population counts. The
// format information lies in column 8 and row 8, away from them. -1 for a version or level
// outside Micro QR or a matrix not of the version's size.
int BestMicroQrMask(int version, int level, const ModuleMatrix& m) {
  const int n = MicroQrSymbolSize(version);
  if (MicroQrEffectiveLevel(version, level) < 0 || m.rows != n || m.columns != n) return -1;
  MicroQrEdge right, bottom;
  PackMicroQrEdges(m, right, bottom);
  int best = 0, bestScore = -1;
  for (int k = 0; k < kMicroQrMaskCount; ++k) {
    const int score = ScorePackedMicroQrEdges(right, bottom, version, k);
    if (score > bestScore) best = k, bestScore = score;
  }
  return best;
}

}  // namespace

AIErr ChooseMicroQrMask(int version, int level, ModuleMatrix& m, int* mask) {
  const int best = BestMicroQrMask(version, level, m);
  if (best < 0) return kBadParameterErr;
  // the format information of the last mask scored, as each was written in turn
  PlaceMicroQrFormatInfo(version, level, kMicroQrMaskCount - 1, m);
  if (mask) *mask = best;
  return kNoErr;
}

namespace {

// Each version's function patterns, placed once, and its data cells (row x n + column) in the order
// PlaceMicroQrData fills them.
struct MicroQrLayout {
  ModuleMatrix functions;
  std::vector<std::uint16_t> dataCells;
};

const MicroQrLayout& MicroQrLayoutOf(int version) {
  static const std::array<MicroQrLayout, kMicroQrMaxVersion + 1> layouts = [] {
    std::array<MicroQrLayout, kMicroQrMaxVersion + 1> t;
    for (int v = 1; v <= kMicroQrMaxVersion; ++v) {
      const int n = MicroQrSymbolSize(v);
      MicroQrLayout& l = t[static_cast<std::size_t>(v)];
      l.functions = ModuleMatrix(n, n);
      PlaceMicroQrFunctionPatterns(l.functions);
      // the placement's walk, every cell that is no function cell
      bool upward = true;
      for (int right = n - 1; right >= 2; right -= 2, upward = !upward)
        for (int step = 0; step < n; ++step) {
          const int row = upward ? n - 1 - step : step;
          for (int c = 0; c < 2; ++c)
            if (!IsQrFunctionCell(l.functions, row, right - c))
              l.dataCells.push_back(static_cast<std::uint16_t>(row * n + right - c));
        }
    }
    return t;
  }();
  return layouts[static_cast<std::size_t>(version)];
}

}  // namespace

AIErr BuildMicroQrMatrix(int version, int level, std::span<const std::uint8_t> codewords, int maskSetting,
                         ModuleMatrix& m, int* maskUsed) {
  if (MicroQrEffectiveLevel(version, level) < 0) return kBadParameterErr;
  // the version's function patterns copied, then the codewords' bits along its data cells (what
  // PlaceMicroQrFunctionPatterns and PlaceMicroQrData do cell by cell)
  try {
    const MicroQrLayout& layout = MicroQrLayoutOf(version);
    m = layout.functions;
    const std::size_t halfAt = MicroQrHasHalfCodeword(version)
                                   ? static_cast<std::size_t>(CountMicroQrCodewords(kMicroQrDataCodewords, version, level)) - 1
                                   : codewords.size();
    const std::size_t cells = layout.dataCells.size();
    std::size_t next = 0;
    for (std::size_t w = 0; w < codewords.size() && next < cells; ++w) {
      const int bits = w == halfAt ? 4 : 8;
      for (int b = 0; b < bits && next < cells; ++b) {
        const std::size_t at = layout.dataCells[next++];
        m.values[at] = (codewords[w] >> (7 - b)) & 1 ? kModuleDark : 0;
        m.types[at] = ModuleType::kData;
      }
    }
  } catch (const std::bad_alloc&) {
    return kOutOfMemoryErr;
  }
  int mask = maskSetting;
  // the chosen mask's format information is written below, over what a choice would leave
  if (mask < 0 || mask >= kMicroQrMaskCount)
    if (mask = BestMicroQrMask(version, level, m); mask < 0) return kBadParameterErr;
  ApplyMicroQrMask(m, mask);
  PlaceMicroQrFormatInfo(version, level, mask, m);
  if (maskUsed) *maskUsed = mask;
  return kNoErr;
}
