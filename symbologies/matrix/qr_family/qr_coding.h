// The coding layer shared by the QR-family engines (QR Code, Micro QR, rMQR): character classes,
// the per-character mode optimiser and its segment analysis, the bounded bit stream and the four
// data-mode packers, the terminator and padding, Reed-Solomon over GF(256) and the interleaving of
// blocks, and the module matrix the symbols are built in. Every engine drives the same routines
// through its descriptor (qr_coding_tables.h). Pure: work blocks are ordinary allocations, and
// their exhaustion reads kOutOfMemoryErr (-108).
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host_types.h"
#include "symbologies/matrix/qr_family/qr_coding_tables.h"

// The value of `QaviGlobals::qrMode` while a QR-family symbol is checked or built. Kanji characters
// are recognised by the optimiser only in kAutoKanji and kKanji (the data are Shift_JIS then).
enum class EncodingMode : std::int16_t {
  kAuto = 0,
  kAutoKanji = 1,
  kNumeric = 2,
  kAlphanumeric = 3,
  kByte = 4,
  kKanji = 5,
};

// The mode of one input byte in a mode array ("dataMode"); both bytes of a kanji character carry
// kKanji. A segment is a maximal run of equal codes.
enum class SegmentMode : std::uint8_t { kNumeric = 2, kAlphanumeric = 3, kByte = 4, kKanji = 5, kUnset = 0xFF };

constexpr QrDataMode DataModeOf(SegmentMode m) {
  return m == SegmentMode::kNumeric        ? QrDataMode::kNumeric
         : m == SegmentMode::kAlphanumeric ? QrDataMode::kAlphanumeric
         : m == SegmentMode::kKanji        ? QrDataMode::kKanji
                                           : QrDataMode::kByte;
}

// ---- character classes

// A Shift_JIS double-byte character of the kanji mode: lead 0x81-0x9F or 0xE0-0xFC, trail
// 0x40-0x7E or 0x80-0xFC, the code within 0x8140-0x9FFC or 0xE040-0xEBBF.
bool IsQrKanjiPair(std::uint8_t lead, std::uint8_t trail);
// A Shift_JIS lead byte followed by a trail byte (the structured-append split keeps them together).
bool IsShiftJisLeadByte(std::uint8_t b);
bool IsShiftJisTrailByte(std::uint8_t b);
constexpr bool IsQrDigit(std::uint8_t b) { return b >= '0' && b <= '9'; }
constexpr bool IsQrAlphanumeric(std::uint8_t b) { return b < 128 && kQrAlphanumericValues[b] >= 0; }

// ---- bit costs
// N(a), A(r): data bits of a digits and of r alphanumeric characters.
constexpr int QrNumericBits(int a) { return 10 * (a / 3) + (a % 3 == 0 ? 0 : a % 3 == 1 ? 4 : 7); }
constexpr int QrAlphanumericBits(int r) { return 11 * (r / 2) + 6 * (r % 2); }

// The characters (bytes for kanji: two a character) a segment of the mode holds in bits: bits x
// 3/10 numeric, x 2/11 alphanumeric, x 2/13 kanji, / 8 byte, rounded toward zero.
constexpr int QrCharsInBits(SegmentMode mode, int bits) {
  return mode == SegmentMode::kNumeric        ? bits * 3 / 10
         : mode == SegmentMode::kAlphanumeric ? bits * 2 / 11
         : mode == SegmentMode::kKanji        ? bits * 2 / 13
                                              : bits / 8;
}

// ---- bit stream ("bitBuffer")

// A bit stream held as text, one '0' or '1' per bit, most significant bit of every field first,
// never longer than the capacity it was made with: an append that would pass it writes nothing.
class QrBitStream {
 public:
  // Throws std::bad_alloc when the room cannot be had.
  explicit QrBitStream(std::size_t capacityBits);
  // Appends value in width bits (width 0-32, value below 2^width). False, nothing appended, when
  // the bits would pass the capacity or the value does not fit the width.
  bool Append(std::uint32_t value, int width);
  std::size_t size() const { return bits_.size(); }
  std::size_t capacity() const { return capacity_; }
  std::string_view text() const { return bits_; }

 private:
  std::string bits_;
  std::size_t capacity_;
};

// ---- packers: each appends the data bits (not the mode or count indicator). 1, or 0 when the
// stream's capacity would be passed or a byte is outside the packer's character set (nothing
// written past the capacity; bits already appended stay).

// Groups of three digits in 10 bits, a last two in 7, a last one in 4.
int PackNumericBits(std::span<const std::uint8_t> data, QrBitStream& bits);
// Pairs as 45 x first + second in 11 bits, a last single character in 6.
int PackAlphanumericBits(std::span<const std::uint8_t> data, QrBitStream& bits);
// 8 bits a byte. With gs1Percent (GS1 data) the bytes first pass through Gs1ByteSegmentBytes.
int PackByteBits(std::span<const std::uint8_t> data, QrBitStream& bits, bool gs1Percent);
// 13 bits a kanji character; 0 at a pair outside the kanji ranges or an odd byte count.
int PackKanjiBits(std::span<const std::uint8_t> data, QrBitStream& bits);

// What a byte segment of GS1 data carries: the data's "%" stands doubled for a literal "%" and
// alone for FNC1, a convention readers apply in alphanumeric segments only. In a byte segment every
// run of n "%" becomes n / 2 "%" followed, when n is odd, by GS (0x1D). The caller's data are not
// touched, so a build can run twice on one data part.
std::string Gs1ByteSegmentBytes(std::span<const std::uint8_t> data);
// The count indicator of a byte segment: its byte count after the GS1 change when gs1Percent.
int QrByteSegmentCount(std::span<const std::uint8_t> data, bool gs1Percent);

// ---- mode optimiser

// Fills modes (one per data byte, same length, set to SegmentMode::kUnset by the caller) with the
// mode of every byte by the family's two-phase heuristic at one version of one engine: the leading
// run, then position by position with look-backs over the digits and alphanumeric characters just
// counted; on equal cost a position keeps the mode it has. kanji: kanji characters are recognised.
// The engines' forms leave the array as it is for a version the engine does not have.
void OptimizeQrFamilyModes(std::span<const std::uint8_t> data, std::span<SegmentMode> modes,
                           const QrVersionCoding& coding, bool kanji);
void OptimizeMicroQrModes(std::span<const std::uint8_t> data, std::span<SegmentMode> modes, int version, bool kanji);
void OptimizeRmqrModes(std::span<const std::uint8_t> data, std::span<SegmentMode> modes, int version, bool kanji);

// The last segment of the optimised data and the bits the segments before it take.
struct QrModeAnalysis {
  SegmentMode lastMode = SegmentMode::kByte;
  std::int32_t lastStart = 0;   // index of the last segment's first byte
  std::int32_t earlierBits = 0;  // mode indicator, count and data bits of every earlier segment
};

// Optimises the data on a fresh mode array (OptimizeQrFamilyModes at one version of one engine)
// and reports the last segment. With one segment (or a single byte) start and bits are 0.
// model1Bits are added once with the first of several segments (QR Model 1 adds 4). 0,
// kOutOfMemoryErr when the mode array cannot be had, or -1 when allowedOnly and a segment's mode
// has no count indicator in the version.
AIErr AnalyzeQrFamilyModes(std::span<const std::uint8_t> data, const QrVersionCoding& coding, bool kanji,
                           int model1Bits, bool allowedOnly, QrModeAnalysis& result);
// The engines' forms: kBadParameterErr for a version the engine does not have. Micro QR's reports
// -1 when a segment's mode is not allowed in the version (QR Code's form is in qr_encoder.h).
AIErr AnalyzeMicroQrModes(std::span<const std::uint8_t> data, int version, bool kanji, QrModeAnalysis& result);
AIErr AnalyzeRmqrModes(std::span<const std::uint8_t> data, int version, bool kanji, QrModeAnalysis& result);

// The whole raw data's validation by mode: numeric needs digits only, alphanumeric the 45
// characters only, byte any byte, all three at least one; kanji whole kanji-mode Shift_JIS
// characters only. The automatic modes are not checked here. False for a mode outside 0-5.
bool ValidateQrRawData(std::span<const std::uint8_t> raw, EncodingMode mode);

// The end of a one-symbol version choice (Micro QR, rMQR): capacity and length out, a capacity of
// 65,536 or more reported as 65,536 with length 0. 1 when the length is not 0 and the capacity
// holds it, else 0.
int ReportQrFamilyFit(std::int32_t capacity, std::int32_t length, std::int32_t* capacityOut, std::int32_t* lengthOut);

// ---- segments

// Appends one segment: the mode indicator and count indicator of the version, then the packed
// data. 1, or 0 when a packer refuses or the stream's capacity would be passed.
int AppendQrFamilySegment(QrBitStream& bits, const QrFamilyCoding& engine, int version, SegmentMode mode,
                          std::span<const std::uint8_t> data, bool gs1Percent);
// One segment per run of equal codes of modes, in data order.
int AppendQrFamilySegments(QrBitStream& bits, const QrFamilyCoding& engine, int version,
                           std::span<const std::uint8_t> data, std::span<const SegmentMode> modes, bool gs1Percent);

// ---- terminator and padding

// Up to terminatorBits zero bits as fit the capacity, then zero bits to the next multiple of 8.
// kCannotEncodeErr when the stream already passes capacityBits or does not end on a codeword.
AIErr PadQrFamilyBits(QrBitStream& bits, std::size_t capacityBits, int terminatorBits);
// Cuts a padded stream into codewords, most significant bit first, and fills up to dataCodewords
// with 0xEC, 0x11 alternately. kCannotEncodeErr when the stream is not whole codewords or longer.
AIErr QrFamilyBitsToCodewords(const QrBitStream& bits, int dataCodewords, std::vector<std::uint8_t>& codewords);

// ---- Reed-Solomon and blocks

// "rsBlock": one row per block, its data codewords (0xFFFF where a shorter block has none) then
// its error-correction codewords; every row dataRowLength + k entries.
struct QrRsBlocks {
  std::vector<std::uint16_t> cells;
  int rows = 0;
  int rowLength = 0;
  std::uint16_t* Row(int i) { return cells.data() + static_cast<std::size_t>(i) * rowLength; }
  const std::uint16_t* Row(int i) const { return cells.data() + static_cast<std::size_t>(i) * rowLength; }
};
inline constexpr std::uint16_t kQrNoCodeword = 0xFFFF;

// Computes the k = total1 - data1 error-correction codewords of every row in place, after
// dataRowLength data places: the remainder of D(x)·x^k by g(x) = (x - α^0)(x - α^1)...(x - α^(k-1))
// over GF(256) (0x11D), highest power first. Group 1 rows hold entry.data1 data codewords, the rest
// entry.data2.
void ComputeReedSolomonEcc(const QrBlockEntry& entry, QrRsBlocks& blocks, int blockCount, int dataRowLength);

// Deals the data codewords into the blocks of entry, adds their error correction and reads the
// final sequence column by column over all rows, skipping empty places (ISO/IEC 18004 8.6).
// kCannotEncodeErr when the codeword count is not the entry's data count; kOutOfMemoryErr.
AIErr InterleaveQrFamilyBlocks(const QrBlockEntry& entry, std::vector<std::uint8_t>& codewords);

// ---- module matrix

// The part of a symbol a module belongs to.
enum class ModuleType : std::uint16_t {
  kData = 0,
  kFormat = 1,  // format information and QR Code's dark module
  kVersion = 2,
  kFinder = 3,  // finder pattern with its separator
  kTiming = 5,
  kAlignment = 6,
  kExtension = 7,   // QR Code Model 1
  kSubFinder = 8,   // rMQR
  kCorner = 9,      // rMQR
};

// Module value bits.
inline constexpr std::uint8_t kModuleDark = 0x01;
inline constexpr std::uint8_t kModuleFromTemplate = 0x40;  // copied from a pattern template
inline constexpr std::uint8_t kModuleFunction = 0x80;      // skipped by data placement and masking

// The cells a symbol is built in, rows x columns, row by row.
struct ModuleMatrix {
  int rows = 0;
  int columns = 0;
  std::vector<std::uint8_t> values;
  std::vector<ModuleType> types;

  ModuleMatrix() = default;
  ModuleMatrix(int r, int c)
      : rows(r), columns(c), values(static_cast<std::size_t>(r) * c), types(static_cast<std::size_t>(r) * c) {}
  std::uint8_t& Value(int row, int column) { return values[static_cast<std::size_t>(row) * columns + column]; }
  ModuleType& Type(int row, int column) { return types[static_cast<std::size_t>(row) * columns + column]; }
  bool Dark(int row, int column) const {
    return values[static_cast<std::size_t>(row) * columns + column] & kModuleDark;
  }
};
