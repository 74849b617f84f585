/*
 * Turns QR-family data into codewords. Byte classification decides which bytes are digits,
 * alphanumerics or Shift JIS kanji pairs. OptimizeQrFamilyModes labels each byte with a segment
 * mode, and AppendQrFamilySegments writes each run of equal modes into a QrBitStream as mode
 * indicator, count and packed data. PadQrFamilyBits and QrFamilyBitsToCodewords then close the
 * stream into data codewords. InterleaveQrFamilyBlocks adds Reed–Solomon error correction per
 * block and interleaves the result. AnalyzeQrFamilyModes reuses the optimiser to total the bits of
 * every segment but the last, and to report where that last one starts.
 */
#include "symbologies/matrix/qr_family/qr_coding.h"

#include <algorithm>
#include <array>
#include <memory>
#include <new>

#include "plugin/errors.h"
#include "barcode/text_utils.h"

bool IsQrKanjiPair(std::uint8_t lead, std::uint8_t trail) {
  if (!IsShiftJisLeadByte(lead) || !IsShiftJisTrailByte(trail)) return false;
  // For example, lead 0x88 and trail 0x9F give 0x889F, which lies in the first range; each pair
  // must also pass the separate lead and trail byte tests.
  const int code = lead * 256 + trail;
  return (code >= 0x8140 && code <= 0x9FFC) || (code >= 0xE040 && code <= 0xEBBF);
}

bool IsShiftJisLeadByte(std::uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
// 0x7F is excluded from trail bytes, so the trail range has a gap between 0x7E and 0x80.
bool IsShiftJisTrailByte(std::uint8_t b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

// ---- bit stream

QrBitStream::QrBitStream(std::size_t capacityBits) : capacity_(capacityBits) { bits_.reserve(capacityBits); }

// Bits are stored as '0'/'1' characters, most significant first. For example, Append(5, 4) adds
// "0101". A failed call adds nothing.
bool QrBitStream::Append(std::uint32_t value, int width) {
  if (width < 0 || width > 32) return false;
  // The shift is skipped at width 32, because shifting a 32-bit value by 32 is undefined; any
  // value fits then.
  if (width < 32 && (value >> width) != 0) return false;
  // The stream never grows past the capacity given at construction.
  if (bits_.size() + static_cast<std::size_t>(width) > capacity_) return false;
  for (int i = width - 1; i >= 0; --i) bits_.push_back(((value >> i) & 1) ? '1' : '0');
  return true;
}

// ---- packers

int PackNumericBits(std::span<const std::uint8_t> data, QrBitStream& bits) {
  // Each group of three digits takes 10 bits, and a trailing group of two or one takes 7 or 4. For
  // example, "12345" packs 123 in 10 bits and 45 in 7. Bits already appended stay in the stream
  // when a later group fails.
  for (std::size_t i = 0; i < data.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, data.size() - i);
    std::uint32_t value = 0;
    for (std::size_t j = 0; j < n; ++j) {
      if (!IsQrDigit(data[i + j])) return 0;
      value = value * 10 + (data[i + j] - '0');
    }
    if (!bits.Append(value, n == 3 ? 10 : n == 2 ? 7 : 4)) return 0;
  }
  return 1;
}

int PackAlphanumericBits(std::span<const std::uint8_t> data, QrBitStream& bits) {
  for (std::size_t i = 0; i < data.size(); i += 2) {
    if (!IsQrAlphanumeric(data[i])) return 0;
    // Pairs are packed as 45 × first + second in 11 bits; the largest value, 44 × 45 + 44 = 2024,
    // fits below 2048. A lone last character takes 6 bits.
    const std::uint32_t first = static_cast<std::uint32_t>(kQrAlphanumericValues[data[i]]);
    if (i + 1 == data.size()) return bits.Append(first, 6) ? 1 : 0;
    if (!IsQrAlphanumeric(data[i + 1])) return 0;
    if (!bits.Append(45 * first + static_cast<std::uint32_t>(kQrAlphanumericValues[data[i + 1]]), 11)) return 0;
  }
  return 1;
}

// Within each run of '%', every pair becomes one literal '%', and an odd '%' left over becomes the
// GS byte 0x1D after them. For example, "%%%" becomes "%" followed by 0x1D.
std::string Gs1ByteSegmentBytes(std::span<const std::uint8_t> data) {
  std::string out;
  out.reserve(data.size());
  for (std::size_t i = 0; i < data.size();) {
    if (data[i] != '%') {
      out.push_back(static_cast<char>(data[i++]));
      continue;
    }
    std::size_t run = 0;
    while (i < data.size() && data[i] == '%') ++run, ++i;
    out.append(run / 2, '%');
    if (run % 2) out.push_back('\x1D');
  }
  return out;
}

// Counts the bytes Gs1ByteSegmentBytes would produce without building them: a run of 3 '%' counts
// 3 / 2 + 3 % 2 = 2.
int QrByteSegmentCount(std::span<const std::uint8_t> data, bool gs1Percent) {
  if (!gs1Percent) return static_cast<int>(data.size());
  int count = 0;
  for (std::size_t i = 0; i < data.size();) {
    if (data[i] != '%') {
      ++count, ++i;
      continue;
    }
    int run = 0;
    while (i < data.size() && data[i] == '%') ++run, ++i;
    count += run / 2 + run % 2;
  }
  return count;
}

int PackByteBits(std::span<const std::uint8_t> data, QrBitStream& bits, bool gs1Percent) {
  if (gs1Percent) {
    const std::string changed = Gs1ByteSegmentBytes(data);
    // The converted bytes are packed by the plain path, so the '%' folding happens only once.
    return PackByteBits({reinterpret_cast<const std::uint8_t*>(changed.data()), changed.size()}, bits, false);
  }
  for (std::uint8_t b : data)
    if (!bits.Append(b, 8)) return 0;
  return 1;
}

int PackKanjiBits(std::span<const std::uint8_t> data, QrBitStream& bits) {
  // Kanji data must be whole pairs, so an odd length fails before any bits are added.
  if (data.size() % 2) return 0;
  for (std::size_t i = 0; i < data.size(); i += 2) {
    if (!IsQrKanjiPair(data[i], data[i + 1])) return 0;
    const int code = data[i] * 256 + data[i + 1];
    // The pair is rebased from 0x8140 or 0xC140, then its high byte × 0xC0 plus its low byte is
    // packed in 13 bits. For example, 0x935F gives 0x121F, and 18 × 192 + 31 = 3487.
    const int d = code - (code <= 0x9FFC ? 0x8140 : 0xC140);
    if (!bits.Append(static_cast<std::uint32_t>((d >> 8) * 0xC0 + (d & 0xFF)), 13)) return 0;
  }
  return 1;
}

// ---- mode optimiser

namespace {

enum class QrCharClass : std::uint8_t { kDigit, kAlphanumeric, kKanji, kByte };

QrCharClass QrClassAt(std::span<const std::uint8_t> data, std::size_t i, bool kanji) {
  const std::uint8_t b = data[i];
  // Past the end, 0 stands in as the trail, and 0 is no trail byte, so the last byte is never
  // taken as kanji; a kanji position always has a partner at i + 1.
  if (kanji && IsQrKanjiPair(b, i + 1 < data.size() ? data[i + 1] : 0)) return QrCharClass::kKanji;
  if (IsQrDigit(b)) return QrCharClass::kDigit;
  if (IsQrAlphanumeric(b)) return QrCharClass::kAlphanumeric;
  return QrCharClass::kByte;
}

}  // namespace

// SN(a) and SA(r) give the full cost of a numeric or alphanumeric segment: mode bits, count bits
// and data bits. relabel rewrites the count positions just before i, moving a run of digits or
// alphanumerics that has already passed into its own segment when that costs fewer bits.
void OptimizeQrFamilyModes(std::span<const std::uint8_t> data, std::span<SegmentMode> modes,
                           const QrVersionCoding& coding, bool kanji) {
  const std::size_t n = data.size();
  // Empty data, or too few mode slots, leaves modes untouched.
  if (n == 0 || modes.size() < n) return;
  const int m = coding.modeBits;
  const int countN = coding.countBits[0], countA = coding.countBits[1], countB = coding.countBits[2];
  const auto SN = [&](int a) { return m + countN + QrNumericBits(a); };
  const auto SA = [&](int r) { return m + countA + QrAlphanumericBits(r); };
  // "the last count positions before i become mode"
  const auto relabel = [&](std::size_t i, int count, SegmentMode mode) {
    for (std::size_t j = i - static_cast<std::size_t>(count); j < i; ++j) modes[j] = mode;
  };

  // Phase 1: the leading run.
  int a = 0, r = 0;
  SegmentMode initial = SegmentMode::kByte;
  std::size_t covered = 0;
  std::size_t j = 0;
  bool decided = false;
  // Counts a leading run of digits only (a) or alphanumerics only (r), stopping at the first byte
  // of another class. A kanji pair or a byte at position 0 decides the first mode at once.
  for (; j < n; ++j) {
    const QrCharClass c = QrClassAt(data, j, kanji);
    if (c == QrCharClass::kKanji) {
      if (a == 0 && r == 0) initial = SegmentMode::kKanji, covered = 2, decided = true;
      break;
    }
    if (c == QrCharClass::kDigit) {
      if (r == 0) {
        ++a;
        continue;
      }
      break;
    }
    if (c == QrCharClass::kAlphanumeric) {
      if (a == 0) {
        ++r;
        continue;
      }
      break;
    }
    if (a == 0 && r == 0) initial = SegmentMode::kByte, covered = 1, decided = true;
    break;
  }
  if (!decided) {
    const bool numeric = a > 0;
    initial = numeric ? SegmentMode::kNumeric : SegmentMode::kAlphanumeric;
    covered = numeric ? a : r;
    if (j < n) {
      // The run stopped on byte t: it keeps its mode, or merges with t.
      const QrCharClass t = QrClassAt(data, j, kanji);
      // A digit run followed by an alphanumeric joins it as one alphanumeric run unless the
      // numeric segment costs fewer bits than the same digits in alphanumeric mode.
      if (numeric && t == QrCharClass::kAlphanumeric && !(SN(a) < QrAlphanumericBits(a))) {
        initial = SegmentMode::kAlphanumeric, covered = a + 1, r = a + 1, a = 0;
      } else if (t == QrCharClass::kByte && numeric && !(SN(a) < 8 * a)) {
        initial = SegmentMode::kByte, covered = a + 1, a = 0;
      } else if (t == QrCharClass::kByte && !numeric && !(SA(r) < 8 * r)) {
        initial = SegmentMode::kByte, covered = r + 1, r = 0;
      }
    }
  }
  // Every position starts with the first mode; phase 2 overwrites them from position covered
  // onward.
  for (std::size_t i = 0; i < n; ++i) modes[i] = initial;

  // Phase 2: position by position; a and r count the digits and the other alphanumeric characters
  // since the last character of another class.
  SegmentMode g = initial;
  // a and r carry over from phase 1, so a run that continues past covered keeps counting its
  // earlier characters.
  std::size_t i = covered;
  while (i < n) {
    switch (QrClassAt(data, i, kanji)) {
      case QrCharClass::kKanji:
        if (g == SegmentMode::kByte) {
          // Before a kanji pair, trailing digits or alphanumerics inside a byte segment are split
          // out when their own segment costs less than 8 bits each.
          if (a > 0 && SN(a) < 8 * a)
            relabel(i, a, SegmentMode::kNumeric);
          else if (r > 0 && SA(r) < 8 * r)
            relabel(i, r, SegmentMode::kAlphanumeric);
        } else if (g == SegmentMode::kAlphanumeric) {
          if (a > 0 && SN(a) < QrAlphanumericBits(a)) relabel(i, a, SegmentMode::kNumeric);
        }
        // Both bytes of the pair are labelled here, and continue skips the single-position write
        // below, because i moves by 2.
        modes[i] = modes[i + 1] = SegmentMode::kKanji;
        g = SegmentMode::kKanji;
        a = r = 0;
        i += 2;
        continue;
      case QrCharClass::kDigit:
        // A digit after kanji starts a numeric segment; in the other modes, digits take the
        // current mode until a later relabel.
        if (g == SegmentMode::kKanji) g = SegmentMode::kNumeric;
        ++a, r = 0;
        break;
      case QrCharClass::kAlphanumeric:
        if (g == SegmentMode::kByte) {
          // Inside byte mode, an alphanumeric starts an alphanumeric segment only when the digits
          // before it are split out as numeric; otherwise it stays a byte.
          if (a > 0 && SN(a) < 8 * a) {
            relabel(i, a, SegmentMode::kNumeric);
            g = SegmentMode::kAlphanumeric;
          }
        } else if (g == SegmentMode::kAlphanumeric) {
          if (a > 0 && m + countA + SN(a) < QrAlphanumericBits(a)) relabel(i, a, SegmentMode::kNumeric);
        } else {
          g = SegmentMode::kAlphanumeric;
        }
        ++r, a = 0;
        break;
      case QrCharClass::kByte:
        if (g == SegmentMode::kByte) {
          // Leaving alphanumeric or numeric text for a byte, the trailing digits, or failing that
          // the alphanumerics, are split out when that beats keeping them as bytes.
          if (a > 0 && m + countB + SN(a) < 8 * a)
            relabel(i, a, SegmentMode::kNumeric);
          else if (r > 0 && m + countB + SA(r) < 8 * r)
            relabel(i, r, SegmentMode::kAlphanumeric);
        }
        g = SegmentMode::kByte;
        a = r = 0;
        break;
    }
    modes[i] = g;
    ++i;
  }
  // At the end of the data.
  if (g == SegmentMode::kByte) {
    if (r > 0 && SA(r) < 8 * r)
      relabel(n, r, SegmentMode::kAlphanumeric);
    else if (a > 0 && SN(a) < 8 * a)
      relabel(n, a, SegmentMode::kNumeric);
  } else if (g == SegmentMode::kAlphanumeric) {
    if (a > 0 && SN(a) < QrAlphanumericBits(a)) relabel(n, a, SegmentMode::kNumeric);
  }
}

void OptimizeMicroQrModes(std::span<const std::uint8_t> data, std::span<SegmentMode> modes, int version, bool kanji) {
  // A version absent from the table leaves modes untouched.
  if (kMicroQrCoding.Has(version)) OptimizeQrFamilyModes(data, modes, kMicroQrCoding.At(version), kanji);
}
void OptimizeRmqrModes(std::span<const std::uint8_t> data, std::span<SegmentMode> modes, int version, bool kanji) {
  if (kRmqrCoding.Has(version)) OptimizeQrFamilyModes(data, modes, kRmqrCoding.At(version), kanji);
}

// ---- segment analysis

namespace {

int QrSegmentDataBits(SegmentMode mode, int length) {
  switch (mode) {
    case SegmentMode::kNumeric: return QrNumericBits(length);
    case SegmentMode::kAlphanumeric: return QrAlphanumericBits(length);
    // Length counts bytes here, so each two-byte kanji character costs 13 bits.
    case SegmentMode::kKanji: return 13 * (length / 2);
    default: return 8 * length;
  }
}

}  // namespace

AIErr AnalyzeQrFamilyModes(std::span<const std::uint8_t> data, const QrVersionCoding& coding, bool kanji,
                           int model1Bits, bool allowedOnly, QrModeAnalysis& result) {
  // The result is reset first, so empty data reports no bits and the default last mode and start.
  result = {};
  if (data.empty()) return kNoErr;
  std::vector<SegmentMode> modes;
  try {
    modes.assign(data.size(), SegmentMode::kUnset);
  } catch (const std::bad_alloc&) {
    return kOutOfMemoryErr;
  }
  OptimizeQrFamilyModes(data, modes, coding, kanji);
  // With allowedOnly set, -1 is returned when any chosen mode has a count width of 0 for this
  // version.
  if (allowedOnly)
    for (SegmentMode mode : modes)
      if (coding.countBits[static_cast<int>(DataModeOf(mode))] == 0) return -1;
  std::size_t start = 0;
  // Only segments that end before the data ends are summed. For example, modes N N A A B add the N
  // and A segments, and report B from position 4 for the caller to cost. model1Bits is added once,
  // with the first segment.
  for (std::size_t i = 1; i < modes.size(); ++i) {
    if (modes[i] == modes[start]) continue;
    const int length = static_cast<int>(i - start);
    result.earlierBits += coding.modeBits + coding.countBits[static_cast<int>(DataModeOf(modes[start]))] +
                          QrSegmentDataBits(modes[start], length) + (start == 0 ? model1Bits : 0);
    start = i;
  }
  result.lastMode = modes[start];
  result.lastStart = static_cast<std::int32_t>(start);
  return kNoErr;
}

AIErr AnalyzeMicroQrModes(std::span<const std::uint8_t> data, int version, bool kanji, QrModeAnalysis& result) {
  if (!kMicroQrCoding.Has(version)) return kBadParameterErr;
  // Micro QR versions may lack some modes, so the mode check is on here and off for rMQR.
  return AnalyzeQrFamilyModes(data, kMicroQrCoding.At(version), kanji, 0, true, result);
}
AIErr AnalyzeRmqrModes(std::span<const std::uint8_t> data, int version, bool kanji, QrModeAnalysis& result) {
  if (!kRmqrCoding.Has(version)) return kBadParameterErr;
  return AnalyzeQrFamilyModes(data, kRmqrCoding.At(version), kanji, 0, false, result);
}

// ---- segments

int AppendQrFamilySegment(QrBitStream& bits, const QrFamilyCoding& engine, int version, SegmentMode mode,
                          std::span<const std::uint8_t> data, bool gs1Percent) {
  // Returns 0 for an unknown version or a mode this version cannot count (width 0).
  if (!engine.Has(version)) return 0;
  const QrVersionCoding& coding = engine.At(version);
  const QrDataMode dm = DataModeOf(mode);
  const int countBits = coding.countBits[static_cast<int>(dm)];
  if (countBits == 0) return 0;
  int count = static_cast<int>(data.size());
  // The count field holds characters: bytes after '%' folding, or kanji pairs, so 6 kanji bytes
  // give count 3.
  if (dm == QrDataMode::kByte) count = QrByteSegmentCount(data, gs1Percent);
  if (dm == QrDataMode::kKanji) count /= 2;
  if (!bits.Append(engine.modeIndicators[static_cast<int>(dm)], coding.modeBits)) return 0;
  if (!bits.Append(static_cast<std::uint32_t>(count), countBits)) return 0;
  switch (dm) {
    case QrDataMode::kNumeric: return PackNumericBits(data, bits);
    case QrDataMode::kAlphanumeric: return PackAlphanumericBits(data, bits);
    case QrDataMode::kKanji: return PackKanjiBits(data, bits);
    default: return PackByteBits(data, bits, gs1Percent);
  }
}

int AppendQrFamilySegments(QrBitStream& bits, const QrFamilyCoding& engine, int version,
                           std::span<const std::uint8_t> data, std::span<const SegmentMode> modes, bool gs1Percent) {
  if (modes.size() < data.size()) return 0;
  std::size_t start = 0;
  // i runs to data.size() inclusive, so the last run is written too. For example, modes N N B give
  // segments [0, 2) and [2, 3).
  for (std::size_t i = 1; i <= data.size(); ++i) {
    if (i < data.size() && modes[i] == modes[start]) continue;
    if (!AppendQrFamilySegment(bits, engine, version, modes[start], data.subspan(start, i - start), gs1Percent))
      return 0;
    start = i;
  }
  return 1;
}

// ---- terminator and padding

AIErr PadQrFamilyBits(QrBitStream& bits, std::size_t capacityBits, int terminatorBits) {
  if (bits.size() > capacityBits) return kCannotEncodeErr;
  // The terminator is cut short when the capacity runs out first.
  const std::size_t terminator = std::min<std::size_t>(static_cast<std::size_t>(terminatorBits), capacityBits - bits.size());
  if (!bits.Append(0, static_cast<int>(terminator))) return kCannotEncodeErr;
  // Zero bits then fill to a byte boundary. For example, with capacity 100, size 95 and a 4-bit
  // terminator: 99 bits, then 5 more would make 104, above 100, so kCannotEncodeErr is returned.
  const int toByte = static_cast<int>((8 - bits.size() % 8) % 8);
  if (bits.size() + toByte > capacityBits || !bits.Append(0, toByte)) return kCannotEncodeErr;
  return kNoErr;
}

AIErr QrFamilyBitsToCodewords(const QrBitStream& bits, int dataCodewords, std::vector<std::uint8_t>& codewords) {
  const std::string_view text = bits.text();
  // The bits must be whole bytes and no more than dataCodewords of them; each byte is read with
  // its first bit most significant.
  if (text.size() % 8 || text.size() / 8 > static_cast<std::size_t>(dataCodewords)) return kCannotEncodeErr;
  try {
    codewords.assign(static_cast<std::size_t>(dataCodewords), 0);
  } catch (const std::bad_alloc&) {
    return kOutOfMemoryErr;
  }
  std::size_t k = 0;
  for (; k < text.size() / 8; ++k) {
    std::uint8_t c = 0;
    for (int b = 0; b < 8; ++b) c = static_cast<std::uint8_t>((c << 1) | (text[k * 8 + b] == '1'));
    codewords[k] = c;
  }
  // pad codewords 0xEC, 0x11 alternately
  for (std::size_t p = 0; k < codewords.size(); ++k, ++p) codewords[k] = (p % 2) ? 0x11 : 0xEC;
  return kNoErr;
}

// ---- Reed-Solomon

namespace {

// At most 255 error-correction codewords a block (a block is at most 255 codewords long).
constexpr int kQrMaxEcc = 255;
using QrGenerator = std::array<int, kQrMaxEcc + 1>;

// Exponents of g(x)'s coefficients below the leading 1, highest power first (-1 for a zero).
QrGenerator QrGeneratorExponents(int k) {
  const auto& gf = kQrGaloisField;
  QrGenerator g{};  // values, highest power first; g(x) = 1
  g[0] = 1;
  // g(x) is kept as values with the highest power first; multiplying a coefficient by α^i adds i
  // to its logarithm modulo 255.
  for (int i = 0; i < k; ++i)  // multiply by (x - α^i); minus is plus in GF(2^8)
    for (int j = i + 1; j >= 1; --j)
      if (g[j - 1]) g[j] ^= gf.exp[(gf.log[g[j - 1]] + i) % 255];
  QrGenerator exponents{};
  for (int j = 0; j < k; ++j) exponents[j] = gf.log[g[j + 1]];
  return exponents;
}

// α^i for i in 0 ... 509, so that the sum of two logarithms needs no reduction.
struct QrDoubledExp {
  std::array<std::uint8_t, 2 * 255> exp{};
  constexpr QrDoubledExp() {
    // The table repeats exp[0 … 254] twice, because a sum of two logarithms is at most 254 + 254 =
    // 508.
    for (int i = 0; i < 2 * 255; ++i) exp[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(kQrGaloisField.exp[i % 255]);
  }
};
constexpr QrDoubledExp kQrDoubledExp{};

// The remainder of D(x)·x^k by g(x), computed in the logarithm domain: each step shifts the
// remainder by one place and adds the feedback times the generator (a zero feedback adds nothing,
// and so do the generator's zero coefficients, logarithm -1).
template <class Codeword>
void QrRemainderInto(const QrGenerator& generator, int k, const Codeword* data, int dataCount, Codeword* out) {
  const auto& gf = kQrGaloisField;
  const std::uint8_t* exp = kQrDoubledExp.exp.data();
  bool zeroCoefficient = false;
  // Checked once, so the common case without zero coefficients runs the loop that needs no test.
  for (int j = 0; j < k; ++j) zeroCoefficient = zeroCoefficient || generator[j] < 0;
  std::array<std::uint8_t, kQrMaxEcc + 1> rem{};  // one place more: the shift reads rem[k]
  for (int i = 0; i < dataCount; ++i) {
    // Codewords may be 16-bit block cells, so only the low byte takes part.
    const int factor = (data[i] & 0xFF) ^ rem[0];
    if (factor == 0) {
      // A zero feedback only shifts; rem[k] stays 0 and shifts in as the new last place.
      for (int j = 0; j < k; ++j) rem[j] = rem[j + 1];
      continue;
    }
    const int lf = gf.log[factor];
    if (!zeroCoefficient) {
      for (int j = 0; j < k; ++j) rem[j] = static_cast<std::uint8_t>(rem[j + 1] ^ exp[generator[j] + lf]);
    } else {
      for (int j = 0; j < k; ++j)
        rem[j] = static_cast<std::uint8_t>(rem[j + 1] ^ (generator[j] >= 0 ? exp[generator[j] + lf] : 0));
    }
  }
  for (int j = 0; j < k; ++j) out[j] = rem[j];
}

// The generator's exponents for k error-correction codewords, made once per k up to the longest
// a QR-family block has; longer ones are made at each call.
constexpr int kQrKeptGenerators = 68;
const QrGenerator& QrGeneratorFor(int k, QrGenerator& made) {
  if (k <= kQrKeptGenerators) {
    // Built on the first call with k up to 68, then shared by later calls.
    static const auto kept = [] {
      auto t = std::make_unique<std::array<QrGenerator, kQrKeptGenerators + 1>>();
      for (int j = 1; j <= kQrKeptGenerators; ++j) (*t)[static_cast<std::size_t>(j)] = QrGeneratorExponents(j);
      return t;
    }();
    return (*kept)[static_cast<std::size_t>(k)];
  }
  // A longer generator is built into the caller's made, so the returned reference stays valid only
  // while made lives.
  made = QrGeneratorExponents(k);
  return made;
}

}  // namespace

// Each row holds a block's data from column 0 and receives its error correction at column
// dataRowLength. The first blocks1 rows hold data1 codewords, and the rest hold data2. A k outside
// 1 … 255 leaves the rows unchanged.
void ComputeReedSolomonEcc(const QrBlockEntry& entry, QrRsBlocks& blocks, int blockCount, int dataRowLength) {
  const int k = entry.EccPerBlock();
  if (k <= 0 || k > kQrMaxEcc) return;
  QrGenerator made;
  const QrGenerator& generator = QrGeneratorFor(k, made);
  for (int i = 0; i < blockCount; ++i) {
    std::uint16_t* row = blocks.Row(i);
    const int dataCount = i < entry.blocks1 ? entry.data1 : entry.data2;
    QrRemainderInto(generator, k, row, dataCount, row + dataRowLength);
  }
}

AIErr InterleaveQrFamilyBlocks(const QrBlockEntry& entry, std::vector<std::uint8_t>& codewords) {
  // The input must be exactly the data codewords; it is replaced by the full interleaved sequence.
  if (static_cast<int>(codewords.size()) != entry.DataCodewords()) return kCannotEncodeErr;
  const int rows = entry.BlockCount();
  const int dataRow = std::max<int>(entry.data1, entry.data2);
  const int k = entry.EccPerBlock();
  // A single block needs no interleaving, so its error correction is simply appended after the
  // data.
  if (rows == 1 && k > 0 && k <= kQrMaxEcc) {
    // one block: its error-correction codewords follow the data in place
    const int data = entry.DataCodewords();
    try {
      codewords.resize(static_cast<std::size_t>(data + k));
    } catch (const std::bad_alloc&) {
      return kOutOfMemoryErr;
    }
    QrGenerator made;
    QrRemainderInto(QrGeneratorFor(k, made), k, codewords.data(), data, codewords.data() + data);
    return kNoErr;
  }
  QrRsBlocks blocks;
  std::vector<std::uint8_t> out;
  try {
    blocks.rows = rows;
    blocks.rowLength = dataRow + k;
    // Unused places keep kQrNoCodeword, which is how shorter blocks are skipped when the blocks
    // are read.
    blocks.cells.assign(static_cast<std::size_t>(rows) * blocks.rowLength, kQrNoCodeword);
    out.reserve(static_cast<std::size_t>(entry.TotalCodewords()));
  } catch (const std::bad_alloc&) {
    return kOutOfMemoryErr;
  }
  // deal the data codewords into the rows in order
  std::size_t next = 0;
  for (int i = 0; i < rows; ++i) {
    const int count = i < entry.blocks1 ? entry.data1 : entry.data2;
    std::uint16_t* row = blocks.Row(i);
    for (int j = 0; j < count; ++j) row[j] = codewords[next++];
  }
  ComputeReedSolomonEcc(entry, blocks, rows, dataRow);
  // read column by column, skipping the empty places of the shorter blocks
  for (int c = 0; c < blocks.rowLength; ++c)
    for (int i = 0; i < rows; ++i) {
      const std::uint16_t v = blocks.Row(i)[c];
      if (v != kQrNoCodeword) out.push_back(static_cast<std::uint8_t>(v));
    }
  codewords.swap(out);
  return kNoErr;
}

bool ValidateQrRawData(std::span<const std::uint8_t> raw, EncodingMode mode) {
  switch (mode) {
    case EncodingMode::kAuto:
    // The automatic modes accept any input, empty input included; the fixed modes other than kanji
    // reject empty input.
    case EncodingMode::kAutoKanji: return true;
    case EncodingMode::kNumeric: return !raw.empty() && std::all_of(raw.begin(), raw.end(), IsQrDigit);
    case EncodingMode::kAlphanumeric: return !raw.empty() && std::all_of(raw.begin(), raw.end(), IsQrAlphanumeric);
    case EncodingMode::kByte: return !raw.empty();
    case EncodingMode::kKanji: return IsShiftJisKanjiOnly(raw) != 0;
  }
  return false;
}

int ReportQrFamilyFit(std::int32_t capacity, std::int32_t length, std::int32_t* capacityOut, std::int32_t* lengthOut) {
  // A capacity of 65536 or more is reported as 65536 with length 0, which makes the result 0.
  if (capacity >= 65536) capacity = 65536, length = 0;
  if (capacityOut) *capacityOut = capacity;
  if (lengthOut) *lengthOut = length;
  // Returns 1 only when there is data and it fits; for example, capacity 100 with length 120 gives
  // 0.
  return length != 0 && capacity >= length ? 1 : 0;
}
