// QR Code's encoder (Model 1 and Model 2): data validation by mode, the structured-append split
// plan, the character capacity and the version choice, and for each part its bit stream
// (structured-append header, FNC1 indicator, segments), padding and error-correction blocks. Pure:
// the version choice that fills the work record and the part blocks is qr_version.h.
#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "platform/host_types.h"
#include "symbologies/matrix/qr_family/qr_coding.h"
#include "symbologies/matrix/qr/qr_tables.h"

inline constexpr int kQrMaxParts = 16;

// One symbol of a set: model (0 Model 1, 1 Model 2), version (1-40, Model 1 1-14), level (0 L,
// 1 M, 2 Q, 3 H).
struct QrSymbolChoice {
  int model = 1;
  int version = 1;
  int level = 0;
};

// Whether model, version and level name an entry of the model's block table.
bool IsQrSymbolChoice(const QrSymbolChoice& s);

inline constexpr int kQrTotalCodewords = 1;
inline constexpr int kQrDataCodewords = 2;
// Total (kind 1) or data (kind 2) codewords from the block table of the model; Model 1 counts the
// b·t codewords of its blocks. 0 for a kind, model, version or level outside the tables.
int CountQrCodewords(int kind, int model, int version, int level);

// The mode a part is encoded in: the engine mode, except that automatic-with-kanji under the
// content-recognition data format is byte mode.
EncodingMode EffectiveQrMode(std::int16_t engineMode, std::int16_t dataFormatKind);

// The mode optimiser and segment analysis of the coding layer at a QR Code version (the array left
// as it is, or kBadParameterErr, for a version outside 1-40); Model 1 (model 0) adds 4 bits once
// with the first of several segments.
void OptimizeQrModes(std::span<const std::uint8_t> data, std::span<SegmentMode> modes, int version, bool kanji);
AIErr AnalyzeQrModes(int model, std::span<const std::uint8_t> data, int version, bool kanji, QrModeAnalysis& result);

// ---- character capacity

// The data bytes a part can have in the version (mode analysis on the part for the automatic
// modes): the last segment's start plus what the bits left after the earlier segments, the count
// indicator, the FNC1 indicator (gs1), the Model 1 reserve and the structured-append header
// (multiPart) hold; never negative. -1 when the mode analysis cannot have its block.
std::int32_t GetQrCharCapacity(std::span<const std::uint8_t> part, int model, EncodingMode mode, int version,
                               int level, bool multiPart, bool gs1);
// The same from an analysis already made (for modes 2-5 pass {mode, 0, 0}).
std::int32_t QrCharCapacityFrom(const QrModeAnalysis& analysis, int model, int version, int level, bool multiPart,
                                bool gs1);

// ---- structured append

struct QrPartPlan {
  std::int32_t offset = 0;
  std::int32_t length = 0;
};
// What a part boundary may not cut, so that each part reads on its own.
struct QrSplitRules {
  bool shiftJis = false;    // a Shift_JIS lead byte and its trail byte
  bool utf8 = false;        // a UTF-8 sequence (a lead byte and the continuation bytes it calls for)
  bool gs1Percent = false;  // a "%%" pair of GS1 data (a literal "%"; a lone "%" is FNC1)
};
// The parts of raw asked to be made into `parts` (1-16): part k ends where k x (n / parts) plus the
// first k of the n mod parts extra bytes end, so the sizes differ by at most one byte. Where that
// end would cut what the rules keep together, it moves to the nearest place that cuts nothing
// (the later one on a tie), never onto or past its neighbours; with fewer places than parts the
// count drops to the number of characters. Empty for empty data or a count outside 1-16.
std::vector<QrPartPlan> PlanQrStructuredAppend(std::span<const std::uint8_t> raw, int parts, QrSplitRules rules);

// The structured-append parity: the XOR of every byte of the whole raw data.
std::uint8_t QrStructuredAppendParity(std::span<const std::uint8_t> raw);

// ---- version choice

struct QrFit {
  int fits = 0;                 // 1 when every part fits at version
  int version = 0;              // the version all parts use (0 when the choice could not be made)
  std::int32_t capacity = 0;    // the smallest capacity of a part at version
  std::int32_t length = 0;      // the length of that part
  AIErr error = kNoErr;         // kOutOfMemoryErr when a capacity could not be computed
};

// The capacity of part i at a version; -1 when it cannot be computed.
using QrCapacityAt = std::function<std::int32_t(std::size_t part, int version)>;

// The version all parts use. Automatic (fixedVersion 0): for each part the smallest version up to
// lastVersion whose capacity holds it (the last version when none does), the largest of these;
// every part is then measured at that version, and the set fits only when each part does. A fixed
// version is the version whether or not the parts fit. Capacity and length: the smallest capacity
// of a part and that part's length when all fit, else those of the part that overflows the most.
QrFit FitQrPartsToVersion(std::span<const std::int32_t> lengths, int lastVersion, int fixedVersion,
                          const QrCapacityAt& capacity);

// FitQrPartsToVersion over the parts' own capacities (the mode analysis made once per band of
// count-indicator lengths). fixedVersion 0: automatic.
QrFit ChooseQrPartsVersion(std::span<const std::span<const std::uint8_t>> parts, int model, EncodingMode mode,
                           int level, int fixedVersion, bool gs1);

// ---- bit streams of one part

// What precedes the segments of a part.
struct QrPartHeader {
  bool structuredAppend = false;     // the set has at least two parts
  std::uint8_t positionAndTotal = 0;  // high nibble the part's position, low nibble parts - 1
  std::uint8_t parity = 0;           // QrStructuredAppendParity of the whole raw data
  bool fnc1 = false;                 // GS1 data, first part: FNC1 in first position
};

// A part's empty stream: data codewords x 8 bits of room; Model 1 begins with the 4 zero bits that
// are the high half of its first codeword. Throws std::bad_alloc.
QrBitStream NewQrBitStream(const QrSymbolChoice& s);

// "0011", the position-and-total byte and the parity byte (20 bits). 1, or 0 when it does not fit.
int AppendStructuredAppendHeader(QrBitStream& bits, std::uint8_t positionAndTotal, std::uint8_t parity);

// Each builds the part's stream (header, one segment of its mode or the optimised segments),
// pads it and cuts it into the data codewords. 0; kCannotEncodeErr for an empty part, a model,
// version or level outside the tables, a character outside the mode, or a stream that does not
// fit; kOutOfMemoryErr.
AIErr EncodeQrNumericSegment(const QrSymbolChoice& s, std::span<const std::uint8_t> part, const QrPartHeader& h,
                             std::vector<std::uint8_t>& codewords);
AIErr EncodeQrAlphanumericSegment(const QrSymbolChoice& s, std::span<const std::uint8_t> part, const QrPartHeader& h,
                                  std::vector<std::uint8_t>& codewords);
AIErr EncodeQrByteSegment(const QrSymbolChoice& s, std::span<const std::uint8_t> part, const QrPartHeader& h,
                          bool gs1Percent, std::vector<std::uint8_t>& codewords);
AIErr EncodeQrKanjiSegment(const QrSymbolChoice& s, std::span<const std::uint8_t> part, const QrPartHeader& h,
                           std::vector<std::uint8_t>& codewords);
// mode kAuto or kAutoKanji (kanji characters recognised).
AIErr EncodeQrMixedSegments(const QrSymbolChoice& s, EncodingMode mode, std::span<const std::uint8_t> part,
                            const QrPartHeader& h, bool gs1Percent, std::vector<std::uint8_t>& codewords);

// The terminator (at most 4 zero bits) and the zero bits to a codeword boundary. kCannotEncodeErr
// when the stream passes the symbol's capacity.
AIErr PadQrBits(QrBitStream& bits, const QrSymbolChoice& s);
// The padded stream as the symbol's data codewords, filled with 0xEC, 0x11.
AIErr QrBitsToCodewords(const QrBitStream& bits, const QrSymbolChoice& s, std::vector<std::uint8_t>& codewords);

// Model 2: the data codewords dealt into the blocks, error correction added, interleaved.
AIErr BuildQrEccBlocks(int version, int level, std::vector<std::uint8_t>& codewords);
// Model 1: the blocks' data codewords in order, then their error-correction codewords block by
// block, then the e extra codewords as 0xEC, 0x11: b·t + e codewords, one per codeword place.
AIErr BuildQrModel1EccBlocks(int version, int level, std::vector<std::uint8_t>& codewords);

// A part's final codeword sequence: the encoder of the mode, then the blocks of the model.
AIErr EncodeQrPart(const QrSymbolChoice& s, EncodingMode mode, std::span<const std::uint8_t> part,
                   const QrPartHeader& h, bool gs1, std::vector<std::uint8_t>& codewords);
