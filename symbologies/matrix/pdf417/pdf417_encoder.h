// The PDF417 encoder: input preparation (mnemonics, comments, Latin-1 pairs, excluded bytes), the
// display form of typed data, text, numeric and byte compaction and the automatic choice between
// them, Reed-Solomon codewords over GF(929), the rows x columns matrix, and the rows of bar and
// space widths with their row indicators.
//
// The core functions take spans and positions and touch no globals; PreparePdf417Data and
// EncodePdf417 fill and read the work record's PDF417 buffers around them, for the panel, the
// create step and the data merge alike.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "symbologies/matrix/matrix_typed_data.h"
#include "symbologies/matrix/pdf417/pdf417_params.h"
#include "symbologies/pdf417_codewords/pdf417_tables.h"

// The largest symbol holds 928 codewords (rows x columns); a compaction that would write a codeword
// at position 928 or later fails, whatever room its buffer has.
inline constexpr std::int32_t kPdf417MaxCodewords = 928;
inline constexpr std::int32_t kPdf417MinRows = 3;
inline constexpr std::int32_t kPdf417MaxRows = 90;
inline constexpr std::int32_t kPdf417MinColumns = 1;
inline constexpr std::int32_t kPdf417MaxColumns = 30;
inline constexpr std::size_t kPdf417InputBytes = 8192;  // prepared bytes; the work buffer adds the end zero
inline constexpr std::size_t kPdf417CodewordEntries = 8193;  // the work record's codeword buffer
// ISO/IEC 15438 5.5.3: ECI 000000-810899 is the codeword 927 and the value.
inline constexpr std::uint32_t kPdf417Eci = 927;

// ---- preparation

// The bytes to encode, into out (terminated; at most out.size() - 1 bytes): the walk of typed data
// (WalkMatrixTypedData) with the excluded characters (at most 32 are looked at) skipped. Returns the
// length, or -1 when the result does not fit in out or the walk refuses the text; charset (may be
// null) receives the form the walk chose.
std::int32_t PreparePdf417Bytes(std::string_view data, std::string_view excluded, std::span<std::uint8_t> out,
                                MatrixCharset* charset = nullptr);

// PreparePdf417Bytes into the work record's PDF417 input (`rawData_PDF417`, its length in
// `rawDataLength_PDF417`, UTF-8 bytes marked in `rawDataUtf8_PDF417`). False (input length 0)
// without a work record or buffer, when the walk refuses the text or when the prepared bytes exceed
// 8,192.
bool PreparePdf417Data(std::string_view data, std::string_view excluded);
// The same for zero-terminated texts of the parameter block; the excluded text may be null.
bool PreparePdf417Data(const char* data, const char* excluded);

// ---- display form

// Rewrites a typed data text into its display form (MatrixDisplayFormOf), written back (terminated)
// only when it fits in capacity bytes; otherwise the text is left as it was and kDoesNotFit
// returned. The text is read up to its zero or capacity - 1 bytes.
MatrixDisplayForm EncodePdf417Mnemonics(char* text, std::size_t capacity = kPdf417DataBytes);

// ---- compaction

// The number of leading bytes that text compaction takes: the run ends before the first byte that is
// no text character, and (unless digitsAsText) before a run of 13 digits, or of 8 or more digits
// that ends the input.
std::int32_t CountPdf417TextRun(std::span<const std::uint8_t> bytes, bool digitsAsText);

// Each appends one run's codewords at position and advances it; no latch codeword of their own.
// False when a codeword would land past the buffer (the symbol's encoding gives them 928 entries).
// Text: from subMode (left as the run ends it); bytes that are no text character are skipped.
bool EncodePdf417Text(std::span<const std::uint8_t> bytes, Pdf417SubMode& subMode, std::span<std::uint32_t> codewords,
                      std::int32_t& position);
// Numeric: digits only (the caller checks), in groups of 44.
bool EncodePdf417Numeric(std::span<const std::uint8_t> digits, std::span<std::uint32_t> codewords,
                         std::int32_t& position);
// Byte: five codewords per six bytes, one per remaining byte.
bool EncodePdf417Bytes(std::span<const std::uint8_t> bytes, std::span<std::uint32_t> codewords, std::int32_t& position);
// Automatic compaction of the whole input from position (text compaction in force at the start, so
// no latch before a first text run). False on a run that would consume nothing or on overflow.
bool EncodePdf417Auto(std::span<const std::uint8_t> bytes, std::span<std::uint32_t> codewords, std::int32_t& position);

// ---- error correction

// Appends the level's 2 << level Reed-Solomon codewords after the first count codewords. False when
// the level is outside 0-8 or they do not fit in the buffer.
bool ComputePdf417Ecc(std::span<std::uint32_t> codewords, std::int32_t count, std::int32_t level);

// ---- the symbol's codewords

struct Pdf417Request {
  std::int32_t compactionMode = kPdf417CompactionAuto;  // -2 automatic, 0 text, 1 byte, 2 numeric
  std::int32_t rows = -1;                               // 3-90, negative automatic
  std::int32_t columns = -1;                            // 1-30, negative automatic
  std::int32_t level = -1;                              // 0-8, negative recommended
  bool utf8Eci = false;  // the input is UTF-8: ECI 000026 goes first (codewords 927, 26)
};

struct Pdf417Encoding {
  bool ok = false;
  // The effective matrix and level; rows and columns also after a failure that capped them (90, 30),
  // else -1 where not reached.
  std::int32_t rows = -1;
  std::int32_t columns = -1;
  std::int32_t level = -1;
  std::int32_t dataCount = 0;   // n: data codewords with the length descriptor, before padding
  std::int32_t totalCount = 0;  // rows x columns on success
  double ratio = 0;             // (n - 1) / (rows x columns - k - 1) on success
};

// Encodes input into codewords (length descriptor, data, padding, error correction). With rows and
// columns both automatic the matrix has the fewest columns whose rows stay within 90, unless that
// passes 928 codewords: then the matrix of the fewest codewords (then columns) within 928.
Pdf417Encoding EncodePdf417Codewords(std::span<const std::uint8_t> input, const Pdf417Request& request,
                                     std::span<std::uint32_t> codewords);

// What refused input needs against what the request's matrix holds, in codewords: the data
// codewords counted without the symbol's limit, with the length descriptor and the error
// correction of the request's level (the recommended one, 5 past it); the limit is the fixed
// matrix's, 30 columns or 90 rows with one count fixed, else 928. {-1, -1} when the compaction
// cannot take the input at any length.
struct Pdf417Need {
  std::int32_t needed = -1;
  std::int32_t limit = -1;
};
Pdf417Need Pdf417CodewordsNeeded(std::span<const std::uint8_t> input, const Pdf417Request& request);

// Encodes the work record's prepared input by the block's compaction mode, level, rows and columns
// into its codeword buffer; writes the effective rows, columns and level into the block (rows and
// columns also when capped at 90 or 30). True on success, with the usage ratio when asked for.
bool EncodePdf417(Pdf417Params& p, float* ratio = nullptr);

// Pdf417CodewordsNeeded of the work record's prepared input with the block's request.
Pdf417Need Pdf417WorkNeed(const Pdf417Params& p);

// ---- rows

// Entries of the element list of the block's matrix: rows x (8 x columns + 33), 8 x columns + 17 per
// row for compact PDF417; 0 when the matrix is outside 3-90 rows or 1-30 columns.
std::int32_t Pdf417ElementCount(const Pdf417Params& p);

// Fills elements with the bar and space widths (modules) of every row: start pattern (its first
// width negated from the second row on), left row indicator, the row's codewords, then the right row
// indicator and stop pattern, or for compact PDF417 one one-module bar. A codeword above 928 ends
// the row's data. Returns the entries written; 0 when the block's matrix or level is out of range or
// elements is too small.
std::int32_t BuildPdf417Rows(const Pdf417Params& p, std::span<const std::uint32_t> codewords,
                             std::span<std::int32_t> elements);

// The work record's codeword buffer as 32-bit entries; empty without one.
std::span<std::uint32_t> Pdf417WorkCodewords();
// The work record's prepared input; empty without one.
std::span<const std::uint8_t> Pdf417WorkInput();
