/*
 * Encodes rMQR symbols. Data become codewords through mode segments, padding and error-correction
 * blocks, and the codewords become a module matrix. EncodeRmqrData runs the segments, PadRmqrBits,
 * RmqrBitsToCodewords and BuildRmqrEccBlocks in turn. BuildRmqrMatrix then places the function
 * patterns, the data, the mask and the format information, in that order. Every codeword count
 * comes from the kRmqrBlocks entry for the version and level. The cell types set by the patterns
 * decide where data and the mask may go. GetRmqrCharCapacity uses the same tables to report how
 * many characters a version holds.
 */
#include "symbologies/matrix/rmqr/rmqr_encoder.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "plugin/errors.h"
#include "symbologies/matrix/qr_family/qr_family_symbol.h"

namespace {

// ISO/IEC 23941 Table 2: alignment-pattern centre columns by width.
constexpr std::uint8_t kRmqrAlignment43[] = {21};
constexpr std::uint8_t kRmqrAlignment59[] = {19, 39};
constexpr std::uint8_t kRmqrAlignment77[] = {25, 51};
constexpr std::uint8_t kRmqrAlignment99[] = {23, 49, 75};
// The widest size has four centres, each 28 columns apart: 27, 55, 83 and 111.
constexpr std::uint8_t kRmqrAlignment139[] = {27, 55, 83, 111};

bool IsRmqrChoice(int version, int level) {
  // Versions count from 1 and levels from 0; every table index in this file is valid only after
  // this test passes.
  return version >= 1 && version <= kRmqrVersionCount && level >= 0 && level < kRmqrLevelCount;
}

const QrBlockEntry& RmqrBlockEntry(int version, int level) {
  // Entries are grouped by version, with the levels next to each other: version 3, level 1 with
  // two levels per version is entry (3 - 1) x 2 + 1 = 5. This function does no bounds check, so
  // callers test IsRmqrChoice first.
  return kRmqrBlocks[static_cast<std::size_t>((version - 1) * kRmqrLevelCount + level)];
}

// The FNC1 indicator when asked, then the segments that `segments` appends (1 when appended),
// padded and cut into data codewords.
template <class AppendSegments>
AIErr EncodeRmqrStream(int version, int level, std::span<const std::uint8_t> data, bool fnc1,
                       std::vector<std::uint8_t>& codewords, AppendSegments&& segments) {
  // Empty data and a version or level outside the tables are refused before any stream is built.
  if (data.empty() || !IsRmqrChoice(version, level)) return kCannotEncodeErr;
  try {
    // The stream is made for 8 bits per data codeword of this version and level, the most the
    // symbol holds before error correction.
    QrBitStream bits(static_cast<std::size_t>(8 * CountRmqrCodewords(kRmqrDataCodewords, version, level)));
    // The FNC1 indicator goes first and takes the version's mode-indicator width, so it comes
    // before every segment.
    if (fnc1 && !bits.Append(static_cast<std::uint32_t>(kRmqrCoding.fnc1Indicator), kRmqrCoding.At(version).modeBits))
      return kCannotEncodeErr;
    if (!segments(bits)) return kCannotEncodeErr;
    // Padding must come first: RmqrBitsToCodewords then cuts exactly the data codeword count out
    // of a stream that fills it.
    if (const AIErr e = PadRmqrBits(bits, version, level); e != kNoErr) return e;
    return RmqrBitsToCodewords(bits, version, level, codewords);
  } catch (const std::bad_alloc&) {
    return kOutOfMemoryErr;
  }
}

AIErr EncodeRmqrSingleSegment(int version, int level, SegmentMode mode, std::span<const std::uint8_t> data, bool fnc1,
                              bool gs1Percent, std::vector<std::uint8_t>& codewords) {
  return EncodeRmqrStream(version, level, data, fnc1, codewords, [&](QrBitStream& bits) {
    return AppendQrFamilySegment(bits, kRmqrCoding, version, mode, data, gs1Percent);
  });
}

// Sets a function cell only where no pattern has set one.
void SetFreeRmqrCell(ModuleMatrix& m, int row, int column, bool dark, ModuleType type) {
  // Patterns placed without this test (finder, sub-finder, alignment) win over corner and timing
  // cells placed later. Reordering the placement steps would change the symbol.
  if (!IsQrFunctionCell(m, row, column)) SetQrCell(m, row, column, dark, type);
}

}  // namespace

std::span<const std::uint8_t> RmqrAlignmentColumns(int width) {
  switch (width) {
    case 43: return kRmqrAlignment43;
    case 59: return kRmqrAlignment59;
    case 77: return kRmqrAlignment77;
    case 99: return kRmqrAlignment99;
    case 139: return kRmqrAlignment139;
    // A width not in the table has no alignment columns, so no alignment patterns or extra timing
    // columns are placed.
    default: return {};
  }
}

int CountRmqrCodewords(int kind, int version, int level) {
  if (!IsRmqrChoice(version, level)) return 0;
  const QrBlockEntry& e = RmqrBlockEntry(version, level);
  // A version or level outside the tables, or a kind other than total or data, yields 0.
  // PadRmqrBits and RmqrBitsToCodewords treat that 0 as a refusal.
  if (kind == kRmqrTotalCodewords) return e.TotalCodewords();
  if (kind == kRmqrDataCodewords) return e.DataCodewords();
  return 0;
}

std::int32_t GetRmqrCharCapacity(std::span<const std::uint8_t> data, EncodingMode mode, int version, int level,
                                 bool gs1) {
  if (!IsRmqrChoice(version, level)) return 0;
  QrModeAnalysis analysis;
  if (mode == EncodingMode::kAuto || mode == EncodingMode::kAutoKanji) {
    // Automatic modes get the earlier segments' bits, the start of the last segment and its mode
    // from the analysis. A failed analysis reports -1 instead of a capacity.
    if (AnalyzeRmqrModes(data, version, mode == EncodingMode::kAutoKanji, analysis) != kNoErr) return -1;
  } else {
    // A fixed mode is a single segment: the analysis keeps its defaults for the earlier bits and
    // the start.
    analysis.lastMode = static_cast<SegmentMode>(mode);
  }
  const QrVersionCoding& coding = kRmqrCoding.At(version);
  const int earlier = analysis.earlierBits + (gs1 ? coding.modeBits : 0);  // the FNC1 indicator
  // The bits left for the last segment are the data bits minus its count field, the earlier bits
  // and its mode indicator. For example, 20 data codewords, a 9-bit count, 3 mode bits and nothing
  // earlier leave 160 - 9 - 0 - 3 = 148 bits.
  const int bits = 8 * CountRmqrCodewords(kRmqrDataCodewords, version, level) -
                   coding.countBits[static_cast<int>(DataModeOf(analysis.lastMode))] - earlier - coding.modeBits;
  // The characters that fit in those bits are added to the last segment's start. A negative
  // figure, where the overhead exceeds the symbol, is reported as 0.
  return std::max(0, analysis.lastStart + QrCharsInBits(analysis.lastMode, bits));
}

// ---- bit streams

AIErr EncodeRmqrNumericSegment(int version, int level, std::span<const std::uint8_t> data, bool fnc1,
                               std::vector<std::uint8_t>& codewords) {
  return EncodeRmqrSingleSegment(version, level, SegmentMode::kNumeric, data, fnc1, false, codewords);
}
AIErr EncodeRmqrAlphanumericSegment(int version, int level, std::span<const std::uint8_t> data, bool fnc1,
                                    std::vector<std::uint8_t>& codewords) {
  return EncodeRmqrSingleSegment(version, level, SegmentMode::kAlphanumeric, data, fnc1, false, codewords);
}
AIErr EncodeRmqrByteSegment(int version, int level, std::span<const std::uint8_t> data, bool fnc1, bool gs1Percent,
                            std::vector<std::uint8_t>& codewords) {
  // Only the byte segment receives gs1Percent; the other single modes always pass false.
  return EncodeRmqrSingleSegment(version, level, SegmentMode::kByte, data, fnc1, gs1Percent, codewords);
}
AIErr EncodeRmqrKanjiSegment(int version, int level, std::span<const std::uint8_t> data, bool fnc1,
                             std::vector<std::uint8_t>& codewords) {
  return EncodeRmqrSingleSegment(version, level, SegmentMode::kKanji, data, fnc1, false, codewords);
}

AIErr EncodeRmqrMixedSegments(int version, int level, EncodingMode mode, std::span<const std::uint8_t> data, bool fnc1,
                              bool gs1Percent, std::vector<std::uint8_t>& codewords) {
  return EncodeRmqrStream(version, level, data, fnc1, codewords, [&](QrBitStream& bits) {
    // One mode per input byte, all unset until OptimizeRmqrModes fills them, so modes.size()
    // always matches data.size().
    std::vector<SegmentMode> modes(data.size(), SegmentMode::kUnset);
    OptimizeRmqrModes(data, modes, version, mode == EncodingMode::kAutoKanji);
    return AppendQrFamilySegments(bits, kRmqrCoding, version, data, modes, gs1Percent);
  });
}

AIErr PadRmqrBits(QrBitStream& bits, int version, int level) {
  const int data = CountRmqrCodewords(kRmqrDataCodewords, version, level);
  // 0 data codewords means the version or level is outside the tables: the stream is refused
  // instead of padded to nothing.
  if (data == 0) return kCannotEncodeErr;
  // The stream is padded to exactly 8 x the data codewords, using the version's terminator width.
  return PadQrFamilyBits(bits, static_cast<std::size_t>(8 * data), kRmqrCoding.At(version).terminatorBits);
}

AIErr RmqrBitsToCodewords(const QrBitStream& bits, int version, int level, std::vector<std::uint8_t>& codewords) {
  const int data = CountRmqrCodewords(kRmqrDataCodewords, version, level);
  if (data == 0) return kCannotEncodeErr;
  return QrFamilyBitsToCodewords(bits, data, codewords);
}

AIErr BuildRmqrEccBlocks(int version, int level, std::vector<std::uint8_t>& codewords) {
  if (!IsRmqrChoice(version, level)) return kCannotEncodeErr;
  return InterleaveQrFamilyBlocks(RmqrBlockEntry(version, level), codewords);
}

AIErr EncodeRmqrData(int version, int level, EncodingMode mode, std::span<const std::uint8_t> data, bool gs1,
                     std::vector<std::uint8_t>& codewords) {
  AIErr e;
  switch (mode) {
    case EncodingMode::kNumeric: e = EncodeRmqrNumericSegment(version, level, data, gs1, codewords); break;
    case EncodingMode::kAlphanumeric: e = EncodeRmqrAlphanumericSegment(version, level, data, gs1, codewords); break;
    // The gs1 flag drives both the FNC1 indicator and gs1Percent in the byte and mixed modes.
    case EncodingMode::kByte: e = EncodeRmqrByteSegment(version, level, data, gs1, gs1, codewords); break;
    case EncodingMode::kKanji: e = EncodeRmqrKanjiSegment(version, level, data, gs1, codewords); break;
    case EncodingMode::kAuto:
    case EncodingMode::kAutoKanji: e = EncodeRmqrMixedSegments(version, level, mode, data, gs1, gs1, codewords); break;
    default: return kCannotEncodeErr;
  }
  if (e != kNoErr) return e;
  // Error correction is added only after the data codewords were produced without error; codewords
  // then hold the blocks as InterleaveQrFamilyBlocks leaves them.
  return BuildRmqrEccBlocks(version, level, codewords);
}

// ---- matrix

void PlaceRmqrFunctionPatterns(ModuleMatrix& m) {
  // The order matters: cells set unconditionally come first, SetFreeRmqrCell fills only what is
  // left, and PlaceRmqrData later skips every cell set here.
  const int h = m.rows, w = m.columns;
  // finder with its separator column 7 and, below height 7, its separator row 7
  PlaceQrFinderAt(m, 0, 0);
  // sub-finder: dark outer ring, light ring, dark centre
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c)
      SetQrCell(m, h - 5 + r, w - 5 + c, std::max(std::abs(r - 2), std::abs(c - 2)) != 1, ModuleType::kSubFinder);
  // alignment patterns at the top and bottom edges: dark ring, light centre
  const std::span<const std::uint8_t> centres = RmqrAlignmentColumns(w);
  for (const int centre : centres)
    for (int r = 0; r < 3; ++r)
      for (int c = -1; c <= 1; ++c) {
        // A 3 x 3 block with only its middle cell light, drawn at rows 0-2 and again at rows h-3
        // to h-1.
        const bool dark = !(r == 1 && c == 0);
        SetQrCell(m, r, centre + c, dark, ModuleType::kAlignment);
        SetQrCell(m, h - 3 + r, centre + c, dark, ModuleType::kAlignment);
      }
  // corner patterns: top right and bottom left
  for (int c = w - 3; c < w; ++c) SetFreeRmqrCell(m, 0, c, true, ModuleType::kCorner);
  SetFreeRmqrCell(m, 1, w - 2, false, ModuleType::kCorner);
  SetFreeRmqrCell(m, 1, w - 1, true, ModuleType::kCorner);
  SetFreeRmqrCell(m, 2, w - 1, true, ModuleType::kCorner);
  SetFreeRmqrCell(m, h - 3, 0, true, ModuleType::kCorner);
  SetFreeRmqrCell(m, h - 2, 0, true, ModuleType::kCorner);
  SetFreeRmqrCell(m, h - 2, 1, false, ModuleType::kCorner);
  for (int c = 0; c < 3; ++c) SetFreeRmqrCell(m, h - 1, c, true, ModuleType::kCorner);
  // timing: the top and bottom rows, the side columns and every alignment column
  for (int c = 0; c < w; ++c) {
    // Even positions are dark: row 0, column 0 dark, column 1 light. Cells that earlier patterns
    // already set are left as they are.
    SetFreeRmqrCell(m, 0, c, c % 2 == 0, ModuleType::kTiming);
    SetFreeRmqrCell(m, h - 1, c, c % 2 == 0, ModuleType::kTiming);
  }
  for (int r = 0; r < h; ++r) {
    SetFreeRmqrCell(m, r, 0, r % 2 == 0, ModuleType::kTiming);
    SetFreeRmqrCell(m, r, w - 1, r % 2 == 0, ModuleType::kTiming);
    for (const int centre : centres) SetFreeRmqrCell(m, r, centre, r % 2 == 0, ModuleType::kTiming);
  }
  // format areas beside the finder and the sub-finder
  for (int r = 1; r <= 5; ++r)
    for (int c = 8; c <= 10; ++c) SetQrCell(m, r, c, false, ModuleType::kFormat);
  for (int r = 1; r <= 3; ++r) SetQrCell(m, r, 11, false, ModuleType::kFormat);
  for (int r = h - 6; r <= h - 2; ++r)
    for (int c = w - 8; c <= w - 6; ++c) SetQrCell(m, r, c, false, ModuleType::kFormat);
  for (int c = w - 5; c <= w - 3; ++c) SetQrCell(m, h - 6, c, false, ModuleType::kFormat);
}

void PlaceRmqrData(ModuleMatrix& m, std::span<const std::uint8_t> codewords) {
  const int h = m.rows, w = m.columns;
  const std::size_t bits = codewords.size() * 8;
  std::size_t k = 0;
  bool upward = true;
  // Data run in two-column strips from column w-2 leftward, alternating upward and downward,
  // starting upward from the bottom. Column w-1 is timing and is never a strip. For a width of 43,
  // the strips start at columns 41, 39, ..., 1.
  for (int right = w - 2; right >= 1 && k < bits; right -= 2) {
    for (int step = 0; step < h && k < bits; ++step) {
      const int row = upward ? h - 1 - step : step;
      // In each row the right column of the strip is filled before the left one; function cells
      // are skipped without using a bit.
      for (int c = 0; c < 2 && k < bits; ++c) {
        const int column = right - c;
        if (IsQrFunctionCell(m, row, column)) continue;
        // Bits are taken from the most significant bit down: k = 0 is bit 7 of codeword 0, and k =
        // 9 is bit 6 of codeword 1.
        const bool dark = (codewords[k / 8] >> (7 - k % 8)) & 1;
        ++k;
        m.Value(row, column) = dark ? kModuleDark : 0;
        m.Type(row, column) = ModuleType::kData;
      }
    }
    upward = !upward;
  }
}

std::uint32_t RmqrFormatInfoBits(int version, int level, bool subFinderSide) {
  // The level bit sits above five version bits: version 32 at level 1 gives 32 + 31 = 63.
  const std::uint32_t data = static_cast<std::uint32_t>((level & 1) * 32 + ((version - 1) & 31));
  // The same value gets a different XOR mask for each side, so the finder side and the sub-finder
  // side carry different patterns.
  return QrVersionInfoBits(static_cast<int>(data)) ^ (subFinderSide ? 0x20A7Bu : 0x1FAB2u);
}

void PlaceRmqrFormatInfo(int version, int level, ModuleMatrix& m) {
  const int h = m.rows, w = m.columns;
  const std::uint32_t finder = RmqrFormatInfoBits(version, level, false);
  const std::uint32_t subFinder = RmqrFormatInfoBits(version, level, true);
  for (int i = 0; i < 18; ++i) {
    // finder side: columns 8-10 rows 1-5, column 11 rows 1-3
    if ((finder >> i) & 1) SetQrCell(m, 1 + i % 5, 8 + i / 5, true, ModuleType::kFormat);
    // sub-finder side: columns w-8 ... w-6 rows h-6 ... h-2, then row h-6 columns w-5 ... w-3
    if ((subFinder >> i) & 1) {
      // Bits 0-14 fill the 5 x 3 block. Bits 15-17 continue along row h-6, so bit 15 lands at
      // column w-5.
      if (i < 15)
        SetQrCell(m, h - 6 + i % 5, w - 8 + i / 5, true, ModuleType::kFormat);
      else
        SetQrCell(m, h - 6, w - 5 + (i - 15), true, ModuleType::kFormat);
    }
  }
}

AIErr BuildRmqrMatrix(int version, int level, std::span<const std::uint8_t> codewords, ModuleMatrix& m) {
  if (!IsRmqrChoice(version, level)) return kBadParameterErr;
  const RmqrSize size = kRmqrSizes[static_cast<std::size_t>(version - 1)];
  // Allocation failure leaves the error code, not an exception, to the caller.
  try {
    m = ModuleMatrix(size.height, size.width);
  } catch (const std::bad_alloc&) {
    return kOutOfMemoryErr;
  }
  PlaceRmqrFunctionPatterns(m);
  PlaceRmqrData(m, codewords);
  // The mask is applied after the data and only to non-function cells. Format information is
  // placed afterwards, so it stays unmasked.
  for (int i = 0; i < m.rows; ++i)
    for (int j = 0; j < m.columns; ++j)
      if (!IsQrFunctionCell(m, i, j) && RmqrMaskBit(i, j)) m.Value(i, j) ^= kModuleDark;
  PlaceRmqrFormatInfo(version, level, m);
  return kNoErr;
}
