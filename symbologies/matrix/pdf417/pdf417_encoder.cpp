/*
 * Turns typed data into PDF417 codewords in the shared work record. Preparation writes the typed
 * data as bytes into the raw buffer, with their length and whether they are UTF-8; the compaction
 * routines (text, numeric, byte and automatic) append codewords through PutPdf417Codeword, sharing
 * one position counter and failing once the buffer ends. EncodePdf417Codewords chooses the level
 * and matrix, writes the length descriptor and padding and appends error correction; EncodePdf417
 * stores the rows, columns and level in the block, and BuildPdf417Rows turns the codewords into
 * the bar and space widths the art step draws. The order is prepare, encode, then build rows, over
 * the globals' two buffers.
 */
#include "symbologies/matrix/pdf417/pdf417_encoder.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "plugin/globals.h"
#include "symbologies/matrix/matrix_typed_data.h"

namespace {

bool IsPdf417Digit(std::uint8_t b) { return b >= '0' && b <= '9'; }
bool IsPdf417TextByte(std::uint8_t b) { return ClassifyPdf417Text(b).isText; }

// Appends one codeword; false past the buffer (the symbol's encoding hands the compactions its
// first 928 entries).
bool PutPdf417Codeword(std::span<std::uint32_t> codewords, std::int32_t& position, std::uint32_t value) {
  // A negative position or one at the end refuses the codeword and leaves the position unchanged.
  if (position < 0 || static_cast<std::size_t>(position) >= codewords.size()) return false;
  codewords[static_cast<std::size_t>(position++)] = value;
  return true;
}

}  // namespace

// ---- preparation

std::int32_t PreparePdf417Bytes(std::string_view data, std::string_view excluded, std::span<std::uint8_t> out,
                                MatrixCharset* charset) {
  // The excluded characters are cut to their field's size less its terminator; a negative result
  // is a refusal.
  return WalkMatrixTypedData(data, excluded.substr(0, kPdf417ExcludedBytes - 1), out, false, charset);
}

bool PreparePdf417Data(std::string_view data, std::string_view excluded) {
  if (!gQaviGlobals || !gQaviGlobals->rawData_PDF417) return false;
  QaviGlobals& g = *gQaviGlobals;
  // Length and UTF-8 flag are cleared first, so a refusal leaves a length of 0.
  g.rawDataLength_PDF417 = 0;
  g.rawDataUtf8_PDF417 = false;
  MatrixCharset charset = MatrixCharset::kLatin1;
  const std::int32_t n = PreparePdf417Bytes(data, excluded, {g.rawData_PDF417, kRawDataPdf417Bytes}, &charset);
  if (n < 0) {
    g.rawData_PDF417[0] = 0;
    return false;
  }
  g.rawDataLength_PDF417 = n;
  g.rawDataUtf8_PDF417 = charset == MatrixCharset::kUtf8;
  return true;
}

bool PreparePdf417Data(const char* data, const char* excluded) {
  // A null pointer becomes an empty view; each text is bounded by its field's size.
  const std::string_view text = data ? std::string_view(data, strnlen(data, kPdf417DataBytes - 1)) : std::string_view();
  const std::string_view drop =
      excluded ? std::string_view(excluded, strnlen(excluded, kPdf417ExcludedBytes - 1)) : std::string_view();
  return PreparePdf417Data(text, drop);
}

// ---- display form

MatrixDisplayForm EncodePdf417Mnemonics(char* text, std::size_t capacity) {
  if (!text || capacity == 0) return MatrixDisplayForm::kUnchanged;
  std::string out;
  // The limit of capacity - 1 keeps room for the terminator written below; the text is rewritten
  // only when the form changed.
  const MatrixDisplayForm form = MatrixDisplayFormOf({text, strnlen(text, capacity - 1)}, capacity - 1, out);
  if (form == MatrixDisplayForm::kRewritten) {
    std::memcpy(text, out.data(), out.size());
    text[out.size()] = '\0';
  }
  return form;
}

// ---- compaction

std::int32_t CountPdf417TextRun(std::span<const std::uint8_t> bytes, bool digitsAsText) {
  std::int32_t digits = 0;
  const auto n = static_cast<std::int32_t>(bytes.size());
  for (std::int32_t i = 0; i < n; ++i) {
    const std::uint8_t b = bytes[static_cast<std::size_t>(i)];
    if (!digitsAsText && IsPdf417Digit(b)) {
      ++digits;
      // Stops before 13 digits, or before 8 or more that end the input, so numeric compaction can
      // take them. Example: "AB" and 13 digits return 2.
      if (digits == 13 || (i == n - 1 && digits >= 8)) return i + 1 - digits;
      continue;
    }
    digits = 0;
    // The first byte that is no text ends the run before it.
    if (!IsPdf417TextByte(b)) return i;
  }
  return n;
}

bool EncodePdf417Text(std::span<const std::uint8_t> bytes, Pdf417SubMode& subMode, std::span<std::uint32_t> codewords,
                      std::int32_t& position) {
  // Each codeword holds two base-30 values as 30 x first + second; values 1 and 2 make 32.
  std::int32_t pending = -1;  // the first value of a pair
  auto value = [&](std::int32_t v) {
    if (pending < 0) {
      pending = v;
      return true;
    }
    const auto cw = static_cast<std::uint32_t>(30 * pending + v);
    pending = -1;
    return PutPdf417Codeword(codewords, position, cw);
  };
  for (const std::uint8_t b : bytes) {
    const Pdf417TextClass cls = ClassifyPdf417Text(b);
    if (!cls.isText) continue;
    // A character of the current sub-mode needs no latch or shift.
    if (const std::int32_t own = Pdf417TextValueIn(subMode, b); own >= 0) {
      if (!value(own)) return false;
      continue;
    }
    // Punctuation is reached by a one-value shift, so the sub-mode is kept.
    if (cls.subMode == Pdf417SubMode::kPunctuation) {
      if (!value(kPdf417PunctuationShift) || !value(cls.value)) return false;
      continue;
    }
    bool ok = true;
    switch (subMode) {
      case Pdf417SubMode::kAlpha:  // Lower: latch 27; Mixed: latch 28
        ok = value(cls.subMode == Pdf417SubMode::kLower ? kPdf417SubModeControl27 : kPdf417SubModeControl28);
        subMode = cls.subMode;
        break;
      case Pdf417SubMode::kLower:
        if (cls.subMode == Pdf417SubMode::kAlpha) {  // alpha shift for the one capital
          ok = value(kPdf417SubModeControl27);
        } else {  // Mixed latch
          ok = value(kPdf417SubModeControl28);
          subMode = Pdf417SubMode::kMixed;
        }
        break;
      default:  // Mixed: Alpha latch 28, Lower latch 27
        ok = value(cls.subMode == Pdf417SubMode::kAlpha ? kPdf417SubModeControl28 : kPdf417SubModeControl27);
        subMode = cls.subMode;
        break;
    }
    if (!ok || !value(cls.value)) return false;
  }
  // An odd number of values is completed with a punctuation shift.
  return pending < 0 || value(kPdf417PunctuationShift);
}

bool EncodePdf417Numeric(std::span<const std::uint8_t> digits, std::span<std::uint32_t> codewords,
                         std::int32_t& position) {
  for (std::size_t start = 0; start < digits.size(); start += 44) {
    const std::size_t n = std::min<std::size_t>(44, digits.size() - start);
    // "1" and the n digits as base-1,000,000 pieces, most significant first; the first piece holds
    // (n + 1) mod 6 digits (6 when that is 0). 45 digits make at most 8 pieces.
    std::array<std::uint32_t, 8> pieces{};
    std::size_t pieceCount = 0;
    // Example: 44 digits plus the leading 1 are 45 digits; 45 mod 6 is 3, so the first piece holds
    // 3 digits and seven pieces of 6 follow.
    std::size_t firstLength = (n + 1) % 6 == 0 ? 6 : (n + 1) % 6;
    std::uint32_t piece = 1;
    std::size_t inPiece = 1;
    for (std::size_t i = 0; i < n; ++i) {
      // A full piece is stored and every later piece takes 6 digits.
      if (inPiece == firstLength) {
        pieces[pieceCount++] = piece;
        piece = 0;
        inPiece = 0;
        firstLength = 6;
      }
      piece = piece * 10 + static_cast<std::uint32_t>(digits[start + i] - '0');
      ++inPiece;
    }
    pieces[pieceCount++] = piece;
    // Repeated long division by 900; the remainders are the base-900 digits, least significant first.
    std::array<std::uint32_t, 16> base900{};
    std::size_t count = 0;
    // Runs until the quotient is all zero, so at least one base-900 digit is written. Example:
    // "000" makes the piece 1000, which gives remainders 100 then 1, written as 1, 100.
    for (bool zero = false; !zero;) {
      std::uint64_t rest = 0;
      zero = true;
      for (std::size_t p = 0; p < pieceCount; ++p) {
        // rest is below 900, so the value stays below 900 x 1,000,000 and fits in 64 bits.
        const std::uint64_t v = rest * 1'000'000 + pieces[p];
        pieces[p] = static_cast<std::uint32_t>(v / 900);
        rest = v % 900;
        if (pieces[p]) zero = false;
      }
      base900[count++] = static_cast<std::uint32_t>(rest);
    }
    while (count > 0)
      if (!PutPdf417Codeword(codewords, position, base900[--count])) return false;
  }
  return true;
}

bool EncodePdf417Bytes(std::span<const std::uint8_t> bytes, std::span<std::uint32_t> codewords, std::int32_t& position) {
  std::size_t i = 0;
  // Each full group of 6 bytes becomes the codewords of its 48-bit value; the bytes left over are
  // written one codeword each with their byte value.
  for (; i + 6 <= bytes.size(); i += 6) {
    std::uint64_t value = 0;  // 48 bits, big-endian
    for (std::size_t j = 0; j < 6; ++j) value = value << 8 | bytes[i + j];
    for (const std::uint32_t cw : Pdf417ByteGroupCodewords(value))
      if (!PutPdf417Codeword(codewords, position, cw)) return false;
  }
  for (; i < bytes.size(); ++i)
    if (!PutPdf417Codeword(codewords, position, bytes[i])) return false;
  return true;
}

namespace {

// The length of a byte run at the start of rest: it ends before five text characters that are no
// digits, before 13 digits, or before a run of 6 or more digits that ends the input.
std::size_t Pdf417ByteRunLength(std::span<const std::uint8_t> rest) {
  std::size_t text = 0;
  std::size_t digits = 0;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    const std::uint8_t b = rest[i];
    if (IsPdf417Digit(b)) {
      text = 0;
      ++digits;
      // Example: a byte 0x80 followed by "ABCDE" gives a run of 1, the text taking over at its
      // fifth letter.
      if (digits == 13 || (i + 1 == rest.size() && digits >= 6)) return i + 1 - digits;
    } else if (IsPdf417TextByte(b)) {
      digits = 0;
      if (++text == 5) return i + 1 - 5;
    } else {
      text = 0;
      digits = 0;
    }
  }
  return rest.size();
}

}  // namespace

bool EncodePdf417Auto(std::span<const std::uint8_t> bytes, std::span<std::uint32_t> codewords, std::int32_t& position) {
  Pdf417SubMode subMode = Pdf417SubMode::kAlpha;
  // The mode starts as text, so a leading text run needs no latch.
  std::uint32_t mode = kPdf417TextLatch;
  bool first = true;
  for (std::size_t at = 0; at < bytes.size();) {
    const std::span<const std::uint8_t> rest = bytes.subspan(at);
    std::size_t d = 0;
    while (d < rest.size() && IsPdf417Digit(rest[d])) ++d;
    std::size_t run = 0;
    // Numeric when 13 or more digits lead, or the rest is all digits and at least 8.
    if (d >= 13 || (d == rest.size() && d >= 8)) {
      if (mode != kPdf417NumericLatch && !PutPdf417Codeword(codewords, position, kPdf417NumericLatch)) return false;
      mode = kPdf417NumericLatch;
      run = d;
      if (!EncodePdf417Numeric(rest.first(run), codewords, position)) return false;
    } else if (const auto t = static_cast<std::size_t>(CountPdf417TextRun(rest, false));
               t >= 5 || (first && t >= 1) || t == rest.size()) {
      if (mode != kPdf417TextLatch) {
        if (!PutPdf417Codeword(codewords, position, kPdf417TextLatch)) return false;
        // A text latch always restarts in Alpha.
        subMode = Pdf417SubMode::kAlpha;
      }
      mode = kPdf417TextLatch;
      run = t;
      if (!EncodePdf417Text(rest.first(run), subMode, codewords, position)) return false;
    } else {
      run = Pdf417ByteRunLength(rest);
      // A single byte inside text mode is shifted, so text mode continues after it.
      if (run == 1 && mode == kPdf417TextLatch) {
        if (!PutPdf417Codeword(codewords, position, kPdf417ByteShift)) return false;
      } else if (run == 1 || run % 6 != 0) {
        if (mode != kPdf417ByteLatch && !PutPdf417Codeword(codewords, position, kPdf417ByteLatch)) return false;
        mode = kPdf417ByteLatch;
      } else {
        if (mode != kPdf417ByteLatch6 && !PutPdf417Codeword(codewords, position, kPdf417ByteLatch6)) return false;
        mode = kPdf417ByteLatch6;
      }
      if (run > 0 && !EncodePdf417Bytes(rest.first(run), codewords, position)) return false;
    }
    // Every run consumes at least one byte; one that would not fails instead of looping.
    if (run == 0) return false;
    at += run;
    first = false;
  }
  return true;
}

// ---- error correction

bool ComputePdf417Ecc(std::span<std::uint32_t> codewords, std::int32_t count, std::int32_t level) {
  // Levels outside the table or a negative count are refused before any codeword is written.
  if (level < 0 || level > kPdf417MaxLevel || count < 0) return false;
  const std::int32_t k = Pdf417EccCount(level);
  if (static_cast<std::size_t>(count) + static_cast<std::size_t>(k) > codewords.size()) return false;
  const auto& a = Pdf417Coefficients(level);
  // The k error-correction codewords go right after the count data codewords.
  AppendGf929Remainder(codewords, static_cast<std::size_t>(count),
                       std::span<const std::uint32_t>(a.data(), static_cast<std::size_t>(k)));
  return true;
}

// ---- the symbol's codewords

namespace {

std::int32_t CeilDiv(std::int32_t a, std::int32_t b) { return (a + b - 1) / b; }

struct Pdf417Matrix {
  std::int32_t rows = 0, columns = 0;
};

// Both counts automatic: the fewest columns whose rows stay within 90. When that matrix passes 928
// codewords (it can by up to a row's worth), the matrix of the fewest codewords (then the fewest
// columns) that holds need within 928 codewords; none when no matrix does.
Pdf417Matrix AutomaticPdf417Matrix(std::int32_t need) {
  std::int32_t columns = 1;
  while (CeilDiv(need, columns) > kPdf417MaxRows && columns < kPdf417MaxColumns) ++columns;
  const std::int32_t rows = std::max(kPdf417MinRows, CeilDiv(need, columns));
  // Example: need 928 with 11 columns gives 85 rows and 935 codewords, so the search below takes
  // 58 x 16.
  if (rows <= kPdf417MaxRows && rows * columns <= kPdf417MaxCodewords) return {rows, columns};
  Pdf417Matrix best;
  for (std::int32_t c = kPdf417MinColumns; c <= kPdf417MaxColumns; ++c) {
    const std::int32_t r = std::max(kPdf417MinRows, CeilDiv(need, c));
    if (r > kPdf417MaxRows || r * c > kPdf417MaxCodewords) continue;
    // Only a strictly smaller total replaces the best, so equal totals keep the fewer columns.
    if (best.rows == 0 || r * c < best.rows * best.columns) best = {r, c};
  }
  // The oversized matrix is returned so the caller can show its clipped counts.
  if (best.rows == 0) return {rows, columns};  // too large for any matrix: refused below
  return best;
}

}  // namespace

namespace {

// The data codewords of input by the request's compaction and ECI, from position 1 (codeword 0 is
// the length descriptor), into codewords: their count with the length descriptor, or -1 when the
// compaction cannot take the input or the codewords pass the buffer.
std::int32_t CompactPdf417(std::span<const std::uint8_t> input, const Pdf417Request& request,
                           std::span<std::uint32_t> codewords) {
  // UTF-8 data are announced first; text compaction stays in its initial Alpha sub-mode across the ECI.
  std::int32_t n = 1;
  // n starts at 1, keeping codeword 0 for the length descriptor.
  if (input.empty() || codewords.empty()) return -1;
  if (request.utf8Eci && !(PutPdf417Codeword(codewords, n, kPdf417Eci) &&
                           PutPdf417Codeword(codewords, n, kMatrixUtf8Eci)))
    return -1;
  bool ok = false;
  switch (request.compactionMode) {
    case kPdf417CompactionAuto:
      ok = EncodePdf417Auto(input, codewords, n);
      break;
    case kPdf417CompactionText: {
      // Digits count as text here, so every byte must be text.
      if (CountPdf417TextRun(input, true) != static_cast<std::int32_t>(input.size())) return -1;
      Pdf417SubMode subMode = Pdf417SubMode::kAlpha;
      ok = EncodePdf417Text(input, subMode, codewords, n);
      break;
    }
    case kPdf417CompactionByte:
      // The latch is chosen by whether the length is a multiple of 6.
      ok = PutPdf417Codeword(codewords, n, input.size() % 6 == 0 ? kPdf417ByteLatch6 : kPdf417ByteLatch) &&
           EncodePdf417Bytes(input, codewords, n);
      break;
    case kPdf417CompactionNumeric:
      if (!std::all_of(input.begin(), input.end(), IsPdf417Digit)) return -1;
      ok = PutPdf417Codeword(codewords, n, kPdf417NumericLatch) && EncodePdf417Numeric(input, codewords, n);
      break;
    default:
      return -1;
  }
  return ok ? n : -1;
}

// The error-correction level of n data codewords: the request's, or the recommended one, which grows
// with the data (-1 past 863, which no symbol holds with its level).
std::int32_t Pdf417LevelFor(std::int32_t n, std::int32_t requested) {
  // A requested level is used as it is; only -1 or less asks for the recommended one. Example: 41
  // data codewords get level 3.
  if (requested >= 0) return requested;
  if (n <= 40) return 2;
  if (n <= 160) return 3;
  if (n <= 320) return 4;
  if (n <= 863) return 5;
  return -1;
}

}  // namespace

Pdf417Need Pdf417CodewordsNeeded(std::span<const std::uint8_t> input, const Pdf417Request& request) {
  // no compaction writes more than one codeword a byte, with a latch or shift before each at most
  std::vector<std::uint32_t> codewords(2 * input.size() + 8);
  const std::int32_t n = CompactPdf417(input, request, codewords);
  if (n < 0 || request.level > kPdf417MaxLevel) return {};
  std::int32_t level = Pdf417LevelFor(n, request.level);
  if (level < 0) level = 5;  // past what the recommended levels cover, the highest of them
  // Example: 10 requested rows alone allow 10 x 30 = 300 codewords; the limit is never above 928.
  const std::int32_t limit =
      request.rows > 0 && request.columns > 0 ? request.rows * request.columns
      : request.rows > 0                      ? request.rows * kPdf417MaxColumns
      : request.columns > 0                   ? kPdf417MaxRows * request.columns
                                              : kPdf417MaxCodewords;
  // The need counts the data with the length descriptor plus the error-correction codewords.
  return {n + Pdf417EccCount(level), std::min(limit, kPdf417MaxCodewords)};
}

Pdf417Encoding EncodePdf417Codewords(std::span<const std::uint8_t> input, const Pdf417Request& request,
                                     std::span<std::uint32_t> codewords) {
  Pdf417Encoding out;
  // no codeword at position 928 or later, whatever room the buffer has
  const std::int32_t n =
      CompactPdf417(input, request, codewords.first(std::min<std::size_t>(codewords.size(), kPdf417MaxCodewords)));
  if (n < 0) return out;
  out.dataCount = n;

  std::int32_t level = request.level;
  if (level > kPdf417MaxLevel) return out;
  level = Pdf417LevelFor(n, level);
  // Past what the recommended levels cover, the encoding is refused.
  if (level < 0) return out;
  const std::int32_t k = Pdf417EccCount(level);

  // Matrix: every combination keeps 3-90 rows and 1-30 columns.
  std::int32_t rows = request.rows;
  std::int32_t columns = request.columns;
  const std::int32_t need = n + k;
  if (rows < 0 && columns < 0) {
    const Pdf417Matrix m = AutomaticPdf417Matrix(need);
    rows = m.rows;
    columns = m.columns;
  } else if (rows < 0) {
    if (columns < kPdf417MinColumns || columns > kPdf417MaxColumns) return out;
    // Example: need 100 with 4 columns gives 25 rows, never below 3.
    rows = std::max(kPdf417MinRows, CeilDiv(need, columns));
  } else if (columns < 0) {
    if (rows < kPdf417MinRows || rows > kPdf417MaxRows) return out;
    columns = std::max(kPdf417MinColumns, CeilDiv(need, rows));
  } else if (rows < kPdf417MinRows || rows > kPdf417MaxRows || columns < kPdf417MinColumns ||
             columns > kPdf417MaxColumns) {
    return out;
  }
  // Counts past their maximum are reported clipped, without ok, so the panel can still show a
  // matrix.
  if (rows > kPdf417MaxRows || columns > kPdf417MaxColumns) {
    out.rows = std::min(rows, kPdf417MaxRows);
    out.columns = std::min(columns, kPdf417MaxColumns);
    return out;
  }
  out.rows = rows;
  out.columns = columns;
  const std::int32_t total = rows * columns;
  // A fixed matrix too small for the need, or a total past 928 or the buffer, is refused with its
  // rows and columns kept.
  if (total < need || total > kPdf417MaxCodewords || static_cast<std::size_t>(total) > codewords.size()) return out;

  // Length descriptor, padding, error correction.
  codewords[0] = static_cast<std::uint32_t>(total - k);
  for (std::int32_t i = n; i < total - k; ++i) codewords[static_cast<std::size_t>(i)] = kPdf417Pad;
  if (!ComputePdf417Ecc(codewords, total - k, level)) return out;
  out.ok = true;
  out.level = level;
  out.totalCount = total;
  // The ratio leaves out the descriptor: 21 codewords with it in 41 data slots give 20 / 40 = 0.5.
  out.ratio = static_cast<double>(n - 1) / static_cast<double>(total - k - 1);
  return out;
}

std::span<std::uint32_t> Pdf417WorkCodewords() {
  if (!gQaviGlobals || !gQaviGlobals->codewords_PDF417) return {};
  return {reinterpret_cast<std::uint32_t*>(gQaviGlobals->codewords_PDF417), kPdf417CodewordEntries};
}

std::span<const std::uint8_t> Pdf417WorkInput() {
  if (!gQaviGlobals || !gQaviGlobals->rawData_PDF417) return {};
  // A stored length out of range is clamped to the buffer.
  const std::int32_t n = std::clamp<std::int32_t>(gQaviGlobals->rawDataLength_PDF417, 0, kPdf417InputBytes);
  return {gQaviGlobals->rawData_PDF417, static_cast<std::size_t>(n)};
}

namespace {

Pdf417Request Pdf417RequestOf(const Pdf417Params& p) {
  const bool utf8 = gQaviGlobals && gQaviGlobals->rawDataUtf8_PDF417;
  // The ECI is requested when preparation found UTF-8.
  return {p.compactionMode, p.requestedRows, p.requestedColumns, p.requestedLevel, utf8};
}

}  // namespace

Pdf417Need Pdf417WorkNeed(const Pdf417Params& p) { return Pdf417CodewordsNeeded(Pdf417WorkInput(), Pdf417RequestOf(p)); }

bool EncodePdf417(Pdf417Params& p, float* ratio) {
  if (ratio) *ratio = 0;
  const Pdf417Encoding e = EncodePdf417Codewords(Pdf417WorkInput(), Pdf417RequestOf(p), Pdf417WorkCodewords());
  // Rows and columns are stored even on failure when reported, so the size readout and row builder
  // see the attempted matrix.
  if (e.rows >= 0) p.rows = static_cast<std::int16_t>(e.rows);
  if (e.columns >= 0) p.columns = static_cast<std::int16_t>(e.columns);
  if (!e.ok) return false;
  p.level = static_cast<std::int16_t>(e.level);
  if (ratio) *ratio = static_cast<float>(e.ratio);
  return true;
}

// ---- rows

namespace {

bool Pdf417MatrixInRange(const Pdf417Params& p) {
  return p.rows >= kPdf417MinRows && p.rows <= kPdf417MaxRows && p.columns >= kPdf417MinColumns &&
         p.columns <= kPdf417MaxColumns && p.level >= 0 && p.level <= kPdf417MaxLevel;
}

}  // namespace

std::int32_t Pdf417ElementCount(const Pdf417Params& p) {
  if (p.rows < kPdf417MinRows || p.rows > kPdf417MaxRows || p.columns < kPdf417MinColumns ||
      p.columns > kPdf417MaxColumns)
    return 0;
  // Per row, 8 widths per column plus 17 (compact) or 33 (full). Example: 3 rows, 2 columns, full
  // give 3 x 49 = 147.
  return p.rows * (8 * p.columns + (p.compact ? 17 : 33));
}

std::int32_t BuildPdf417Rows(const Pdf417Params& p, std::span<const std::uint32_t> codewords,
                             std::span<std::int32_t> elements) {
  if (!Pdf417MatrixInRange(p)) return 0;
  const std::int32_t rows = p.rows;
  const std::int32_t columns = p.columns;
  const std::int32_t level = p.level;
  if (elements.size() < static_cast<std::size_t>(Pdf417ElementCount(p))) return 0;
  std::size_t o = 0;
  auto pattern = [&](std::int32_t cluster, std::uint32_t value) {
    const std::uint32_t bits = Pdf417CodewordPatterns[static_cast<std::size_t>(cluster)][value];
    for (std::size_t i = 0; i < kPdf417PatternWidths; ++i) elements[o++] = Pdf417PatternWidth(bits, i);
  };
  for (std::int32_t r = 0; r < rows; ++r) {
    // Rows cycle through the three clusters, and the indicator values grow by 30 every three rows.
    const std::int32_t cluster = r % 3;
    const std::int32_t base = 30 * (r / 3);
    for (std::size_t i = 0; i < kPdf417StartPattern.size(); ++i) elements[o++] = kPdf417StartPattern[i];
    // The first start width of each later row is negated as the row marker the geometry reads.
    if (r > 0) elements[o - kPdf417StartPattern.size()] = -kPdf417StartPattern[0];  // a new row
    // Row indicators: at most 30 x 29 + 29 = 899 with 90 rows, 30 columns and level 8.
    const std::int32_t rowsPart = (rows - 1) / 3;
    // Example: 10 rows at level 2 give a rows part of 3 and a level part of 6.
    const std::int32_t levelPart = 3 * level + (rows - 1) % 3;
    const std::int32_t columnsPart = columns - 1;
    const std::int32_t left[3] = {rowsPart, levelPart, columnsPart};
    // The right indicator rotates the same three parts by one place.
    const std::int32_t right[3] = {columnsPart, rowsPart, levelPart};
    pattern(cluster, static_cast<std::uint32_t>(base + left[cluster]));
    for (std::int32_t c = 0; c < columns; ++c) {
      const std::size_t at = static_cast<std::size_t>(r * columns + c);
      // A row stops at the end of the codewords or at a value with no pattern.
      if (at >= codewords.size() || codewords[at] >= kPdf417CodewordValues) break;
      pattern(cluster, codewords[at]);
    }
    if (p.compact) {
      // Compact rows end with a single width of 1 instead of the right indicator and stop pattern.
      elements[o++] = 1;
      continue;
    }
    pattern(cluster, static_cast<std::uint32_t>(base + right[cluster]));
    for (std::size_t i = 0; i < kPdf417StopPattern.size(); ++i) elements[o++] = kPdf417StopPattern[i];
  }
  // The number of widths written, which the geometry walks.
  return static_cast<std::int32_t>(o);
}
