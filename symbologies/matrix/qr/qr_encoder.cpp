/*
 * Encodes QR Code data into codewords for model 0 (Model 1) and Model 2. Capacity comes from a
 * mode analysis of each part, less the header and indicator bits, measured against the block
 * tables' data codeword counts. PlanQrStructuredAppend splits raw data into parts at places that
 * cut no character, and ChooseQrPartsVersion picks one version for every part. EncodeQrPart turns
 * one part into a bit stream (structured append header, FNC1 indicator, segments, padding), cuts
 * it into data codewords and adds error correction by model.
 */
#include "symbologies/matrix/qr/qr_encoder.h"

#include <algorithm>
#include <array>
#include <new>
#include <optional>

#include "barcode/text_utils.h"
#include "plugin/errors.h"

namespace {

// Model 0 is Model 1, which has fewer versions.
int QrLastVersion(int model) { return model == 0 ? kQrModel1MaxVersion : kQrMaxVersion; }

int QrCountBitsOf(SegmentMode mode, int version) {
  // The coding table gives count-indicator lengths per version and data mode.
  return kQrCoding.At(version).countBits[static_cast<int>(DataModeOf(mode))];
}

// The band of count-indicator lengths a version belongs to (ISO/IEC 18004 Table 3).
int QrCountBand(int version) { return version <= 9 ? 0 : version <= 26 ? 1 : 2; }

}  // namespace

bool IsQrSymbolChoice(const QrSymbolChoice& s) {
  // A choice is valid for model 0 or 1, a version from 1 to the model's last, and a level from 0
  // up to but not including kQrLevelCount.
  return (s.model == 0 || s.model == 1) && s.version >= 1 && s.version <= QrLastVersion(s.model) && s.level >= 0 &&
         s.level < kQrLevelCount;
}

int CountQrCodewords(int kind, int model, int version, int level) {
  // Any invalid choice or kind counts 0 codewords.
  if (!IsQrSymbolChoice({model, version, level}) || (kind != kQrTotalCodewords && kind != kQrDataCodewords)) return 0;
  if (model == 0) {
    // Tables run version by version, kQrLevelCount levels each: version 2 at level 1 is entry
    // kQrLevelCount + 1.
    const QrModel1Entry& e = kQrModel1Blocks[(version - 1) * kQrLevelCount + level];
    // Model 1 entries describe one block, so the figure is multiplied by the block count.
    return e.blocks * (kind == kQrTotalCodewords ? e.total : e.data);
  }
  const QrBlockEntry& e = kQrModel2Blocks[(version - 1) * kQrLevelCount + level];
  return kind == kQrTotalCodewords ? e.TotalCodewords() : e.DataCodewords();
}

EncodingMode EffectiveQrMode(std::int16_t engineMode, std::int16_t dataFormatKind) {
  // Data format kind 15 turns automatic kanji into plain byte mode; other kinds keep the engine
  // mode.
  if (engineMode == static_cast<std::int16_t>(EncodingMode::kAutoKanji) && dataFormatKind == 15)
    return EncodingMode::kByte;
  return static_cast<EncodingMode>(engineMode);
}

void OptimizeQrModes(std::span<const std::uint8_t> data, std::span<SegmentMode> modes, int version, bool kanji) {
  // A version missing from the coding table leaves the modes untouched.
  if (kQrCoding.Has(version)) OptimizeQrFamilyModes(data, modes, kQrCoding.At(version), kanji);
}
AIErr AnalyzeQrModes(int model, std::span<const std::uint8_t> data, int version, bool kanji, QrModeAnalysis& result) {
  if (!kQrCoding.Has(version)) return kBadParameterErr;
  // Model 1 passes its 4 leading bits to the analysis, which is why the reserve below applies only
  // to a single segment.
  return AnalyzeQrFamilyModes(data, kQrCoding.At(version), kanji, model == 0 ? 4 : 0, false, result);
}

// ---- character capacity

std::int32_t QrCharCapacityFrom(const QrModeAnalysis& analysis, int model, int version, int level, bool multiPart,
                                bool gs1) {
  int earlier = analysis.earlierBits;
  if (gs1) earlier += 4;  // the FNC1 indicator
  // Model 1 carries 4 bits in the high half of its first codeword. The analysis counts them with
  // the first of several segments; a single segment reserves them here, with or without FNC1.
  const int model1Reserve = (model == 0 && analysis.lastStart == 0) ? 4 : 0;
  // Bits left for the last segment's characters are the data bits less the 4-bit mode indicator,
  // its count indicator, the earlier segments, the Model 1 reserve and a 20-bit structured append
  // header. Model 2 version 1 at M has 16 data codewords, so one byte segment with an 8-bit count
  // on a single part leaves 128 - 4 - 8 = 116 bits.
  const int bits = 8 * CountQrCodewords(kQrDataCodewords, model, version, level) - 4 -
                   QrCountBitsOf(analysis.lastMode, version) - earlier - model1Reserve - (multiPart ? 20 : 0);
  // The result is the characters before the last segment plus those that fit in its bits, never
  // below 0.
  return std::max(0, analysis.lastStart + QrCharsInBits(analysis.lastMode, bits));
}

std::int32_t GetQrCharCapacity(std::span<const std::uint8_t> part, int model, EncodingMode mode, int version,
                               int level, bool multiPart, bool gs1) {
  if (!IsQrSymbolChoice({model, version, level})) return 0;
  QrModeAnalysis analysis;
  if (mode == EncodingMode::kAuto || mode == EncodingMode::kAutoKanji) {
    // A failed analysis gives -1, which the version fit reports as out of memory.
    if (AnalyzeQrModes(model, part, version, mode == EncodingMode::kAutoKanji, analysis) != kNoErr) return -1;
  } else {
    // A fixed mode sets only the last segment's mode; the rest of the analysis keeps its defaults.
    analysis.lastMode = static_cast<SegmentMode>(mode);
  }
  return QrCharCapacityFrom(analysis, model, version, level, multiPart, gs1);
}

// ---- structured append

namespace {

// The places from 1 to n - 1 where a part may end under the rules, in order.
std::vector<std::size_t> QrSplitPlaces(std::span<const std::uint8_t> raw, QrSplitRules rules) {
  const std::size_t n = raw.size();
  std::vector<bool> kept(n + 1, false);  // kept[i]: a boundary before byte i would cut a character
  if (rules.shiftJis)
    for (std::size_t i = 0; i + 1 < n; ++i)
      if (IsShiftJisLeadByte(raw[i]) && IsShiftJisTrailByte(raw[i + 1])) kept[++i] = true;
  if (rules.utf8)
    for (std::size_t i = 0; i < n;) {
      const std::uint8_t b = raw[i];
      // the lead bytes of 2-, 3- and 4-byte sequences (RFC 3629); any other byte stands alone
      const std::size_t length = b >= 0xC2 && b <= 0xDF   ? 2
                                 : b >= 0xE0 && b <= 0xEF ? 3
                                 : b >= 0xF0 && b <= 0xF4 ? 4
                                                          : 1;
      // Only a sequence with all its continuation bytes protects its inner places: E3 81 82 at i
      // sets kept[i + 1] and kept[i + 2]. A cut-short sequence just advances past the bytes it
      // has.
      std::size_t whole = 1;
      while (whole < length && i + whole < n && (raw[i + whole] & 0xC0) == 0x80) ++whole;
      if (whole == length)
        for (std::size_t j = 1; j < length; ++j) kept[i + j] = true;
      i += whole;
    }
  if (rules.gs1Percent)
    for (std::size_t i = 0; i < n;) {
      // A run of four at i keeps i + 1 and i + 3, which leaves i + 2 between the pairs free.
      std::size_t run = 0;
      while (i + run < n && raw[i + run] == '%') ++run;
      // a run is read in pairs from its start: an odd offset into it would part a pair
      for (std::size_t j = 1; j < run; j += 2) kept[i + j] = true;
      // A byte that is not '%' advances by one.
      i += run ? run : 1;
    }
  std::vector<std::size_t> places;
  // Places 0 and n are never listed, so each part gets at least one byte.
  for (std::size_t i = 1; i < n; ++i)
    if (!kept[i]) places.push_back(i);
  return places;
}

}  // namespace

std::vector<QrPartPlan> PlanQrStructuredAppend(std::span<const std::uint8_t> raw, int parts, QrSplitRules rules) {
  std::vector<QrPartPlan> plan;
  // No data, or a parts count outside 1 to kQrMaxParts, gives an empty plan.
  if (raw.empty() || parts < 1 || parts > kQrMaxParts) return plan;
  const std::size_t n = raw.size();
  const std::vector<std::size_t> places = QrSplitPlaces(raw, rules);
  // There are no more parts than the free places allow: 3 bytes with places {1, 2} give at most 3
  // parts even when 16 are asked for.
  const std::size_t count = std::min(static_cast<std::size_t>(parts), places.size() + 1);
  // Shares are even, with the first r parts one byte longer: 10 bytes in 3 parts plan ends at 4
  // and 7.
  const std::size_t q = n / count, r = n % count;
  std::size_t start = 0, next = 0;  // next: the first place still free
  for (std::size_t k = 1; k < count; ++k) {
    const std::size_t planned = k * q + std::min(k, r);
    // the places left for this end: after the last one, leaving one for each end still to come
    const std::size_t last = places.size() - (count - 1 - k) - 1;
    const auto from = places.begin() + static_cast<std::ptrdiff_t>(next);
    const auto to = places.begin() + static_cast<std::ptrdiff_t>(last) + 1;
    auto at = std::lower_bound(from, to, planned);
    // Picks the place nearest the planned end, with ties going to the later one: places {3, 5}
    // with planned 4 choose 5.
    if (at == to || (at != from && planned - *(at - 1) < *at - planned)) --at;
    plan.push_back({static_cast<std::int32_t>(start), static_cast<std::int32_t>(*at - start)});
    start = *at;
    // The next end must use a later place, so parts never overlap or come out empty.
    next = static_cast<std::size_t>(at - places.begin()) + 1;
  }
  // The last part takes what remains.
  plan.push_back({static_cast<std::int32_t>(start), static_cast<std::int32_t>(n - start)});
  return plan;
}

std::uint8_t QrStructuredAppendParity(std::span<const std::uint8_t> raw) {
  // The parity is the XOR of every raw byte; empty data gives 0.
  std::uint8_t parity = 0;
  for (std::uint8_t b : raw) parity ^= b;
  return parity;
}

// ---- version choice

QrFit FitQrPartsToVersion(std::span<const std::int32_t> lengths, int lastVersion, int fixedVersion,
                          const QrCapacityAt& capacity) {
  QrFit fit;
  // With no parts, the fit is returned as constructed.
  if (lengths.empty()) return fit;
  // Version 0 means automatic: the set uses the largest of the parts' smallest versions.
  if (fixedVersion == 0) {
    // each part's smallest version, the last when none holds it
    for (std::size_t i = 0; i < lengths.size(); ++i) {
      int k = 1;
      for (;; ++k) {
        const std::int32_t h = capacity(i, k);
        // A negative capacity marks a failed analysis, reported as out of memory.
        if (h < 0) return QrFit{.error = kOutOfMemoryErr};
        if (h >= lengths[i] || k == lastVersion) break;
      }
      fit.version = std::max(fit.version, k);
    }
  } else {
    fit.version = fixedVersion;
  }
  // every part measured at the version all of them use: the smallest capacity and its part's length,
  // or, when a part does not fit, the one that overflows the most (what the panel shows beside "?")
  fit.capacity = 65536;
  fit.fits = 1;
  std::int32_t worst = 0;
  for (std::size_t i = 0; i < lengths.size(); ++i) {
    const std::int32_t h = capacity(i, fit.version);
    if (h < 0) return QrFit{.error = kOutOfMemoryErr};
    if (fit.fits && h < fit.capacity) fit.capacity = h, fit.length = lengths[i];
    // Take lengths 30 and 50 against capacities 40 and 45. The first part gives 40 and 30; the
    // second overflows by 5, replacing them with 45 and 50 and setting fits to 0.
    if (h < lengths[i] && (fit.fits || lengths[i] - h > worst)) {
      fit.fits = 0;
      worst = lengths[i] - h;
      fit.capacity = h;
      fit.length = lengths[i];
    }
  }
  return fit;
}

QrFit ChooseQrPartsVersion(std::span<const std::span<const std::uint8_t>> parts, int model, EncodingMode mode,
                           int level, int fixedVersion, bool gs1) try {
  const bool automatic = mode == EncodingMode::kAuto || mode == EncodingMode::kAutoKanji;
  const bool multi = parts.size() > 1;
  // The optimiser's choices depend on the version only through the count-indicator lengths: one
  // analysis per part and band.
  std::vector<std::array<std::optional<QrModeAnalysis>, 3>> analyses(parts.size());
  std::vector<std::int32_t> lengths;
  for (auto part : parts) lengths.push_back(static_cast<std::int32_t>(part.size()));
  const QrCapacityAt capacity = [&](std::size_t i, int version) -> std::int32_t {
    if (!IsQrSymbolChoice({model, version, level})) return 0;
    QrModeAnalysis fixed;
    const QrModeAnalysis* analysis = &fixed;
    if (automatic) {
      // Analyses are made only when first needed and reused for every version of the same band.
      std::optional<QrModeAnalysis>& slot = analyses[i][QrCountBand(version)];
      if (!slot) {
        QrModeAnalysis made;
        if (AnalyzeQrModes(model, parts[i], version, mode == EncodingMode::kAutoKanji, made) != kNoErr) return -1;
        slot = made;
      }
      analysis = &*slot;
    } else {
      fixed.lastMode = static_cast<SegmentMode>(mode);
    }
    return QrCharCapacityFrom(*analysis, model, version, level, multi, gs1);
  };
  return FitQrPartsToVersion(lengths, QrLastVersion(model), fixedVersion, capacity);
} catch (const std::bad_alloc&) {
  // An allocation failure in the cache or the lengths gives out of memory.
  return QrFit{.error = kOutOfMemoryErr};
}

// ---- bit streams of one part

QrBitStream NewQrBitStream(const QrSymbolChoice& s) {
  QrBitStream bits(static_cast<std::size_t>(8 * CountQrCodewords(kQrDataCodewords, s.model, s.version, s.level)));
  // Model 1 streams begin with the 4 zero bits that its capacity reserves.
  if (s.model == 0) bits.Append(0, 4);
  return bits;
}

int AppendStructuredAppendHeader(QrBitStream& bits, std::uint8_t positionAndTotal, std::uint8_t parity) {
  // Mode 3 in 4 bits, then the position-and-total byte and the parity byte: the 20 bits that
  // capacity reserves when there are several parts.
  return bits.Append(3, 4) && bits.Append(positionAndTotal, 8) && bits.Append(parity, 8) ? 1 : 0;
}

namespace {

// Header, then the segments that `segments` appends; padded and cut into data codewords.
template <class AppendSegments>
AIErr EncodeQrStream(const QrSymbolChoice& s, std::span<const std::uint8_t> part, const QrPartHeader& h,
                     std::vector<std::uint8_t>& codewords, AppendSegments&& segments) {
  if (part.empty() || !IsQrSymbolChoice(s)) return kCannotEncodeErr;
  try {
    QrBitStream bits = NewQrBitStream(s);
    // The order matters: structured append header first, then the FNC1 indicator, the segments,
    // padding, and the cut into codewords.
    if (h.structuredAppend && !AppendStructuredAppendHeader(bits, h.positionAndTotal, h.parity))
      return kCannotEncodeErr;
    if (h.fnc1 && !bits.Append(static_cast<std::uint32_t>(kQrCoding.fnc1Indicator), 4)) return kCannotEncodeErr;
    if (AIErr e = segments(bits); e != kNoErr) return e;
    if (AIErr e = PadQrBits(bits, s); e != kNoErr) return e;
    return QrBitsToCodewords(bits, s, codewords);
  } catch (const std::bad_alloc&) {
    return kOutOfMemoryErr;
  }
}

AIErr EncodeQrSingleSegment(const QrSymbolChoice& s, SegmentMode mode, std::span<const std::uint8_t> part,
                            const QrPartHeader& h, bool gs1Percent, std::vector<std::uint8_t>& codewords) {
  return EncodeQrStream(s, part, h, codewords, [&](QrBitStream& bits) {
    // The whole part is encoded as one segment in the given mode.
    return AppendQrFamilySegment(bits, kQrCoding, s.version, mode, part, gs1Percent) ? kNoErr : kCannotEncodeErr;
  });
}

}  // namespace

AIErr EncodeQrNumericSegment(const QrSymbolChoice& s, std::span<const std::uint8_t> part, const QrPartHeader& h,
                             std::vector<std::uint8_t>& codewords) {
  return EncodeQrSingleSegment(s, SegmentMode::kNumeric, part, h, false, codewords);
}
AIErr EncodeQrAlphanumericSegment(const QrSymbolChoice& s, std::span<const std::uint8_t> part, const QrPartHeader& h,
                                  std::vector<std::uint8_t>& codewords) {
  return EncodeQrSingleSegment(s, SegmentMode::kAlphanumeric, part, h, false, codewords);
}
AIErr EncodeQrByteSegment(const QrSymbolChoice& s, std::span<const std::uint8_t> part, const QrPartHeader& h,
                          bool gs1Percent, std::vector<std::uint8_t>& codewords) {
  return EncodeQrSingleSegment(s, SegmentMode::kByte, part, h, gs1Percent, codewords);
}
AIErr EncodeQrKanjiSegment(const QrSymbolChoice& s, std::span<const std::uint8_t> part, const QrPartHeader& h,
                           std::vector<std::uint8_t>& codewords) {
  return EncodeQrSingleSegment(s, SegmentMode::kKanji, part, h, false, codewords);
}

AIErr EncodeQrMixedSegments(const QrSymbolChoice& s, EncodingMode mode, std::span<const std::uint8_t> part,
                            const QrPartHeader& h, bool gs1Percent, std::vector<std::uint8_t>& codewords) {
  return EncodeQrStream(s, part, h, codewords, [&](QrBitStream& bits) {
    std::vector<SegmentMode> modes(part.size(), SegmentMode::kUnset);  // "dataMode"
    // One mode per byte, filled in by the optimiser for the version's count lengths and then
    // appended as segments.
    OptimizeQrModes(part, modes, s.version, mode == EncodingMode::kAutoKanji);
    return AppendQrFamilySegments(bits, kQrCoding, s.version, part, modes, gs1Percent) ? kNoErr : kCannotEncodeErr;
  });
}

AIErr PadQrBits(QrBitStream& bits, const QrSymbolChoice& s) {
  if (!IsQrSymbolChoice(s)) return kCannotEncodeErr;
  // Pads to the data codewords' bits, using the version's terminator length.
  return PadQrFamilyBits(bits, static_cast<std::size_t>(8 * CountQrCodewords(kQrDataCodewords, s.model, s.version, s.level)),
                         kQrCoding.At(s.version).terminatorBits);
}

AIErr QrBitsToCodewords(const QrBitStream& bits, const QrSymbolChoice& s, std::vector<std::uint8_t>& codewords) {
  if (!IsQrSymbolChoice(s)) return kCannotEncodeErr;
  return QrFamilyBitsToCodewords(bits, CountQrCodewords(kQrDataCodewords, s.model, s.version, s.level), codewords);
}

AIErr BuildQrEccBlocks(int version, int level, std::vector<std::uint8_t>& codewords) {
  // Model 2 entries go through the shared interleaving routine.
  if (!IsQrSymbolChoice({1, version, level})) return kCannotEncodeErr;
  return InterleaveQrFamilyBlocks(kQrModel2Blocks[(version - 1) * kQrLevelCount + level], codewords);
}

AIErr BuildQrModel1EccBlocks(int version, int level, std::vector<std::uint8_t>& codewords) {
  if (!IsQrSymbolChoice({0, version, level})) return kCannotEncodeErr;
  const QrModel1Entry& e = kQrModel1Blocks[(version - 1) * kQrLevelCount + level];
  // The input must hold exactly blocks x data codewords.
  if (static_cast<int>(codewords.size()) != e.blocks * e.data) return kCannotEncodeErr;
  // b equal blocks, each its data then its error correction, not interleaved
  const QrBlockEntry entry{e.blocks, e.total, e.data, 0, 0, 0};
  const int k = e.total - e.data;
  try {
    QrRsBlocks blocks;
    blocks.rows = e.blocks;
    blocks.rowLength = e.total;
    // Every cell starts as kQrNoCodeword and each row gets its block's data; the error correction
    // then fills the rest of the row.
    blocks.cells.assign(static_cast<std::size_t>(e.blocks) * e.total, kQrNoCodeword);
    for (int i = 0; i < e.blocks; ++i)
      for (int j = 0; j < e.data; ++j) blocks.Row(i)[j] = codewords[static_cast<std::size_t>(i) * e.data + j];
    ComputeReedSolomonEcc(entry, blocks, e.blocks, e.data);
    std::vector<std::uint8_t> out;
    out.reserve(static_cast<std::size_t>(e.blocks) * e.total + e.extra);
    // The output is all data codewords in input order, then each block's error correction in turn.
    out.insert(out.end(), codewords.begin(), codewords.end());
    for (int i = 0; i < e.blocks; ++i)
      for (int j = 0; j < k; ++j) out.push_back(static_cast<std::uint8_t>(blocks.Row(i)[e.data + j]));
    // Extra codewords alternate 0xEC and 0x11, starting with 0xEC.
    for (int x = 0; x < e.extra; ++x) out.push_back(x % 2 ? 0x11 : 0xEC);
    codewords.swap(out);
  } catch (const std::bad_alloc&) {
    return kOutOfMemoryErr;
  }
  return kNoErr;
}

AIErr EncodeQrPart(const QrSymbolChoice& s, EncodingMode mode, std::span<const std::uint8_t> part,
                   const QrPartHeader& h, bool gs1, std::vector<std::uint8_t>& codewords) {
  AIErr e;
  switch (mode) {
    case EncodingMode::kNumeric: e = EncodeQrNumericSegment(s, part, h, codewords); break;
    case EncodingMode::kAlphanumeric: e = EncodeQrAlphanumericSegment(s, part, h, codewords); break;
    case EncodingMode::kByte: e = EncodeQrByteSegment(s, part, h, gs1, codewords); break;
    case EncodingMode::kKanji: e = EncodeQrKanjiSegment(s, part, h, codewords); break;
    case EncodingMode::kAuto:
    case EncodingMode::kAutoKanji: e = EncodeQrMixedSegments(s, mode, part, h, gs1, codewords); break;
    default: return kCannotEncodeErr;
  }
  // After the data codewords are built, the model picks the error-correction layout.
  if (e != kNoErr) return e;
  return s.model == 0 ? BuildQrModel1EccBlocks(s.version, s.level, codewords)
                      : BuildQrEccBlocks(s.version, s.level, codewords);
}
