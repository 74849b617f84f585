// The composite component of GS1 DataBar (ISO/IEC 24723 CC-A and CC-B, MicroPDF417-structured): the
// data check of the typed 2-D data, the bit string of the encodation methods "10", "11" and "0", the
// size for the linear component's column count, and the codewords (CC-A base-928 compaction, CC-B
// byte compaction, Reed-Solomon over GF(929)).
//
// The cores are pure; CheckCompositeData and BuildCompositeBitStream fill the work record's composite
// texts and `CompositeState` at the edge, which the drawing of the same symbol reads right after.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "plugin/globals.h"
#include "symbologies/databar/composite/base928.h"
#include "symbologies/gs1/gs1_check.h"
#include "symbologies/gs1/gs1_reading.h"

inline constexpr std::int32_t kCompositeCcB = 0;
inline constexpr std::int32_t kCompositeCcA = 1;

// Column counts by linear-component number. The DataBar engines use entries 4 (Omnidirectional),
// 5 (Truncated), 6 (Stacked), 7 (Stacked Omnidirectional), 8 (Limited), 9 (Expanded) and 10
// (Expanded Stacked); the others are not used.
inline constexpr std::array<std::int16_t, 13> kCompositeColumnTable = {4, 3, 2, 4, 4, 4, 2, 2, 3, 4, 4, 0, 4};
static_assert(kCompositeColumnTable.size() == 13);
// The column count of an entry; 0 outside the table.
std::int16_t CompositeColumnsOf(int columnIndex);

// The longest bit string of a kind and column count (2-4), the target of general-purpose
// compaction: the data bits of the largest size. 0 for other column counts.
int CompositeMaxBits(std::int32_t kind, int columns);

inline constexpr int kCcaMostRows = 12;
inline constexpr int kCcbMostRows = 44;
// ISO/IEC 24723 CC-A sizes: data bits by row count (index rows - 1), per column count 2, 3, 4; 0 where
// a row count does not exist.
extern const std::array<std::array<std::int16_t, kCcaMostRows>, 3> kCcaDataBits;
// ISO/IEC 24728 MicroPDF417 sizes of CC-B: data codewords without the 920 by row count (index rows -
// 1), per column count 2, 3, 4; 0 where a row count does not exist.
extern const std::array<std::array<std::int16_t, kCcbMostRows>, 3> kCcbDataCodewords;

// The smallest size of a kind and column count that holds a bit string of length bits: CC-A by its
// data bits; CC-B by its byte codewords (five per six bytes, one per further byte) against the
// size's codewords less the 920 and the byte latch. rows 0 when none does.
struct CompositeSize {
  int rows = 0;
  int capacity = 0;       // data bits of the size: CC-A its table value, CC-B whole bytes of its codewords
  int dataCodewords = 0;  // CC-B: the table value + 1 (the 920 included); 0 for CC-A
};
CompositeSize ChooseCompositeSize(std::int32_t kind, int columns, std::size_t length);

// ---- data check

struct CompositeText {
  bool ok = false;
  std::string display;  // the typed data without "<FNC 1>": the component's readable line
  std::string encoded;  // element strings without brackets, FNC1 = 127
  Gs1Fault gs1Fault;    // the fault when the GS1 check refused the element strings
};
// Steps 1-5 of the data check: the one reading of the typed element strings (ReadGs1Text,
// gs1_reading.h, with the excluded characters, which completes a key typed without its check digit):
// display is its printed text, encoded its element strings with FNC1 (127) where a separator is
// needed. linear: the element strings of the symbol's linear data, which the 2-D data's continue as
// one list (an AI of the linear data given again with another value is refused). Refuses what the
// reading refuses (the fault goes to gs1Fault).
CompositeText ParseCompositeText(std::string_view data, std::string_view excluded,
                                 std::span<const Gs1Element> linear = {});

// The bit string and size of encoded data for a kind and column count, written into state (kind,
// columns, rows, bitCapacity, dataCodewords, bits). A last single digit of general-purpose data is
// written in 4 bits when 4 to 6 bits remain to the end of the size chosen (the smallest that holds
// the string so written). 0, or -1 when the data cannot be encoded or does not fit the largest size
// (state.rows then 0).
int BuildCompositeBits(std::string_view encoded, std::int32_t kind, int columns, CompositeState& state);

// The data check at the edge: data is the panel's 2-D data as typed, which it leaves as they are (the
// printed text goes to the work record); excluded the panel's excluded characters (null or at most 31); columnIndex the
// linear component's entry of kCompositeColumnTable; linear the element strings of the linear data
// (ParseCompositeText). Reads the kind from the work record's state,
// rewrites its composite texts and state, and notes a GS1 fault (gs1_fault_note.h; kComponentFull for
// data no size of the kind holds). 1 when accepted,
// 0 otherwise (also without a work record).
int CheckCompositeData(const PascalText& data, const char* excluded, int columnIndex,
                       std::span<const Gs1Element> linear = {});
// The bit string and size of the work record's composite encoded data: 0, -1 refused.
int BuildCompositeBitStream(int columns);

// ---- codewords

// CC-A base-928 compaction of bits: groups of 69 bits give 7 codewords, a last group of n bits n / 10
// + 1, each group's value the sum of the power-table rows of its set bits (its last bit 2^0).
// Returns the codeword count, 0 when codewords has no room.
int EncodeCompositeBase928(std::span<std::uint32_t> codewords, std::string_view bits, const Base928PowerTable& powers);

// CC-B byte compaction into count codewords: 920, 924 (whole groups of six bytes) or 901, five
// base-900 codewords per six bytes, one per remaining byte, then 900 up to count. Returns count, or 0
// when bits is not 1 to 255 whole bytes or the bytes need more than count codewords (or the buffer).
int EncodeCompositeBytes(std::span<std::uint32_t> codewords, std::string_view bits, int count);

// The generator coefficients a0 ... a(k-1) of the error-correction counts 3-16, 18, 21, 26, 32, 38,
// 44 and 50; empty for any other count.
std::span<const std::uint32_t> CompositeEccCoefficients(int eccCount);
// Appends eccCount error-correction codewords after codewords[0, dataCount). False (nothing written)
// for a count without coefficients or without room.
bool ComputeCompositeEcc(std::span<std::uint32_t> codewords, int dataCount, int eccCount);
