// Micro QR's encoder and matrix (M1 to M4, ISO/IEC 18004): capacities, the bit stream of one mode or
// the optimised segments, padding with the half codeword of M1 and M3, the single error-correction
// block, function patterns, placement, the four masks with their evaluation and the format
// information. Pure: the version choice that fills the work record is micro_qr_symbol.h.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "platform/host_types.h"
#include "symbologies/matrix/qr_family/qr_coding.h"

inline constexpr int kMicroQrMaxVersion = 4;
inline constexpr int kMicroQrLevelCount = 3;  // L, M, Q
inline constexpr int kMicroQrMaskCount = 4;

// Modules a side: 2 x version + 9.
constexpr int MicroQrSymbolSize(int version) { return 2 * version + 9; }

// The level a version encodes at: M1 has error detection only (0); M2 and M3 have no Q, which they
// take at M; M4 keeps L, M and Q. -1 for a version or level outside Micro QR.
int MicroQrEffectiveLevel(int version, int level);

inline constexpr int kMicroQrTotalCodewords = 1;
inline constexpr int kMicroQrDataCodewords = 2;
// Total (kind 1) or data (kind 2) codewords of the version at the level (its effective level); 0
// outside the table.
int CountMicroQrCodewords(int kind, int version, int level);
// Whether the last data codeword holds only four bits (M1 and M3).
constexpr bool MicroQrHasHalfCodeword(int version) { return version == 1 || version == 3; }
// The data bits the symbol places: 8 x data codewords, 4 fewer in M1 and M3. 0 outside the table.
int MicroQrDataCapacityBits(int version, int level);

// The characters (bytes) of data the version holds in the mode: for the automatic modes the last
// segment of the optimised data starts at S after segments taking E bits, and S plus what the
// bits left hold; never negative. 0 when the mode has no count indicator in the version; -1 when
// the analysis finds a segment the version cannot have or its memory cannot be had.
std::int32_t GetMicroQrCharCapacity(std::span<const std::uint8_t> data, EncodingMode mode, int version, int level);

// ---- bit streams

// Each encodes the data in one segment of its mode (the mixed encoder: the optimised segments,
// kanji characters recognised with kAutoKanji) and leaves the data codewords of the version and
// level, padded. 0; kCannotEncodeErr for empty data, a version outside M1-M4, a character or mode
// the version cannot have, or a stream longer than the symbol places; kOutOfMemoryErr.
AIErr EncodeMicroQrNumericSegment(int version, int level, std::span<const std::uint8_t> data,
                                  std::vector<std::uint8_t>& codewords);
AIErr EncodeMicroQrAlphanumericSegment(int version, int level, std::span<const std::uint8_t> data,
                                       std::vector<std::uint8_t>& codewords);
AIErr EncodeMicroQrByteSegment(int version, int level, std::span<const std::uint8_t> data,
                               std::vector<std::uint8_t>& codewords);
AIErr EncodeMicroQrKanjiSegment(int version, int level, std::span<const std::uint8_t> data,
                                std::vector<std::uint8_t>& codewords);
AIErr EncodeMicroQrMixedSegments(int version, int level, EncodingMode mode, std::span<const std::uint8_t> data,
                                 std::vector<std::uint8_t>& codewords);

// The terminator (3, 5, 7 or 9 zero bits, as far as they fit the symbol's data capacity), then zero
// bits to a codeword boundary (in M1 and M3 the unplaced low half of the last data codeword).
// kCannotEncodeErr when the stream is longer than MicroQrDataCapacityBits.
AIErr PadMicroQrBits(QrBitStream& bits, int version, int level);
// The padded stream as the data codewords, filled with 0xEC, 0x11 alternately; in M1 and M3 a last
// data codeword that is padding is 0x00. kCannotEncodeErr when the stream is not whole codewords.
AIErr MicroQrBitsToCodewords(const QrBitStream& bits, int version, int level, std::vector<std::uint8_t>& codewords);
// The data codewords followed by the error-correction codewords of the single block.
AIErr BuildMicroQrEccBlocks(int version, int level, std::vector<std::uint8_t>& codewords);
// The symbol's final codeword sequence in the engine mode.
AIErr EncodeMicroQrData(int version, int level, EncodingMode mode, std::span<const std::uint8_t> data,
                        std::vector<std::uint8_t>& codewords);

// ---- matrix

// The finder with its separator (rows and columns 0-7, type 3), the format area reserved light
// (column 8 rows 1-8, row 8 columns 1-8, type 1) and the timing patterns (row 0 and column 0 from 8,
// dark at even positions, type 5). The matrix is n x n and cleared.
void PlaceMicroQrFunctionPatterns(ModuleMatrix& m);
// The codewords' bits, most significant first, in two-module columns from the right edge leftwards
// to columns 2 and 1, alternately upward (first) and downward, right cell before left; in M1 and M3
// the last data codeword gives its upper four bits only. Stops after the last codeword.
void PlaceMicroQrData(ModuleMatrix& m, std::span<const std::uint8_t> codewords, int version, int level);
// 1 where mask 0-3 inverts the cell at row i, column j.
int MicroQrMaskBit(int mask, int row, int column);
// The 15 format bits: symbol number (M1 0, M2 1-2, M3 3-4, M4 5-7 by effective level) x 4 + mask,
// BCH(15, 5) with generator 0x537, XOR 0x4445; 0 for a version or level outside Micro QR.
std::uint16_t MicroQrFormatInfoBits(int version, int level, int mask);
// Writes the format bits: bits 0-7 down column 8 from row 1, bits 8-14 along row 8 from column 7
// to column 1.
void PlaceMicroQrFormatInfo(int version, int level, int mask, ModuleMatrix& m);
// The evaluation of the matrix as mask 0-3 would leave it: 16 x min(SUM1, SUM2) + max(SUM1, SUM2),
// SUM1 the dark cells of the right column and SUM2 of the bottom row, the timing cells left out.
// Only those two edges count, so they alone are masked, packed as bits. 0 for a matrix of no Micro
// QR size or a mask outside 0-3.
int ScoreMicroQrMask(const ModuleMatrix& m, int mask);
// The automatic mask: each mask scored (its format information, in column 8 and row 8, does not
// reach the scored edges); the highest score wins, an equal one goes to the earlier mask. The
// format information of mask 3 is left placed. 0; kBadParameterErr for a version or level outside
// Micro QR or a matrix not of the version's size.
AIErr ChooseMicroQrMask(int version, int level, ModuleMatrix& m, int* mask);
// The whole matrix of a final codeword sequence: patterns, data, the mask (maskSetting 0-3, or
// chosen) and the format information. kBadParameterErr for a version outside M1-M4.
AIErr BuildMicroQrMatrix(int version, int level, std::span<const std::uint8_t> codewords, int maskSetting,
                         ModuleMatrix& m, int* maskUsed = nullptr);
