#include "symbologies/matrix/micro_qr/micro_qr_encoder.h"

#include <algorithm>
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

void ApplyMicroQrMask(ModuleMatrix& m, int mask) {
  for (int i = 0; i < m.rows; ++i)
    for (int j = 0; j < m.columns; ++j)
      if (!IsQrFunctionCell(m, i, j) && MicroQrMaskBit(mask, i, j)) m.Value(i, j) ^= kModuleDark;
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
  switch (mask) {
    case 0: return i % 2 == 0;
    case 1: return (i / 2 + j / 3) % 2 == 0;
    case 2: return ((i * j) % 2 + (i * j) % 3) % 2 == 0;
    case 3: return ((i + j) % 2 + (i * j) % 3) % 2 == 0;
    default: return 0;
  }
}

std::uint16_t MicroQrFormatInfoBits(int version, int level, int mask) {
  const int effective = MicroQrEffectiveLevel(version, level);
  if (effective < 0) return 0;
  static constexpr int kFirstSymbolNumber[5] = {0, 0, 1, 3, 5};  // by version; M1 has the one level 0
  const int symbol = kFirstSymbolNumber[version] + effective;
  const std::uint32_t data = static_cast<std::uint32_t>(symbol * 4 + (mask & 3));
  return static_cast<std::uint16_t>(((data << 10) | QrBchRemainder(data, 0x537, 10)) ^ 0x4445u);
}

void PlaceMicroQrFormatInfo(int version, int level, int mask, ModuleMatrix& m) {
  const std::uint16_t bits = MicroQrFormatInfoBits(version, level, mask);
  for (int i = 0; i <= 7; ++i) SetQrCell(m, 1 + i, 8, (bits >> i) & 1, ModuleType::kFormat);
  for (int i = 8; i <= 14; ++i) SetQrCell(m, 8, 15 - i, (bits >> i) & 1, ModuleType::kFormat);
}

int ScoreMicroQrMask(const ModuleMatrix& m, int mask) {
  const int n = m.rows;
  // a cell as the mask leaves it
  const auto dark = [&](int i, int j) {
    const bool d = m.Dark(i, j);
    return IsQrFunctionCell(m, i, j) ? d : d != (MicroQrMaskBit(mask, i, j) != 0);
  };
  int sum1 = 0, sum2 = 0;
  for (int i = 1; i < n; ++i) {
    sum1 += dark(i, n - 1);
    sum2 += dark(n - 1, i);
  }
  return 16 * std::min(sum1, sum2) + std::max(sum1, sum2);
}

AIErr ChooseMicroQrMask(int version, int level, ModuleMatrix& m, int* mask) {
  int best = 0, bestScore = -1;
  for (int k = 0; k < kMicroQrMaskCount; ++k) {
    // the format information of the mask lies in column 8 and row 8, away from the scored edges
    PlaceMicroQrFormatInfo(version, level, k, m);
    const int score = ScoreMicroQrMask(m, k);
    if (score > bestScore) best = k, bestScore = score;
  }
  if (mask) *mask = best;
  return kNoErr;
}

AIErr BuildMicroQrMatrix(int version, int level, std::span<const std::uint8_t> codewords, int maskSetting,
                         ModuleMatrix& m, int* maskUsed) {
  if (MicroQrEffectiveLevel(version, level) < 0) return kBadParameterErr;
  const int n = MicroQrSymbolSize(version);
  try {
    m = ModuleMatrix(n, n);
  } catch (const std::bad_alloc&) {
    return kOutOfMemoryErr;
  }
  PlaceMicroQrFunctionPatterns(m);
  PlaceMicroQrData(m, codewords, version, level);
  int mask = maskSetting;
  if (mask < 0 || mask >= kMicroQrMaskCount)
    if (const AIErr e = ChooseMicroQrMask(version, level, m, &mask); e != kNoErr) return e;
  ApplyMicroQrMask(m, mask);
  PlaceMicroQrFormatInfo(version, level, mask, m);
  if (maskUsed) *maskUsed = mask;
  return kNoErr;
}
