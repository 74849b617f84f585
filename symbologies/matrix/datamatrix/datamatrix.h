// Data Matrix ECC 200 encoder: the preparation of typed data (mnemonics, Latin-1 folding, excluded
// characters, GS1 element strings with FNC1), the six encodation schemes and their automatic choice,
// the symbol size and the pad codewords. Pure: everything is read from the arguments and written into
// the work record passed in; the panel and the data merge pass the module's own (datamatrix_work.h).
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/host_types.h"
#include "symbologies/matrix/datamatrix/datamatrix_params.h"
#include "symbologies/matrix/datamatrix/datamatrix_tables.h"

// Results of the scheme encoders besides 0 and kOutOfMemoryErr (-108, the work array could not be
// allocated).
inline constexpr AIErr kDataMatrixTooMuchData = FourCC("ToMD");   // more codewords than the symbol holds
inline constexpr AIErr kDataMatrixBadCharacter = FourCC("!mOd");  // a byte the active scheme cannot take

// The largest prepared input: the input buffer of 16,385 bytes holds it and its end zero.
inline constexpr std::size_t kDataMatrixMaxInputBytes = 16384;
// The codeword buffer: 65,540 bytes as 32-bit entries.
inline constexpr std::size_t kDataMatrixCodewordEntries = 16385;
// The least size of a scheme's work array (entries), whatever the input length.
inline constexpr std::size_t kDataMatrixMinWorkEntries = 3372;
// The longest Base 256 segment.
inline constexpr std::int32_t kDataMatrixMaxBase256Segment = 1556;

// What the steps read and write: the prepared input bytes, the codewords, the codeword count and
// the scheme in force at the end of the last encoding (the pad step depends on it).
struct DataMatrixWork {
  std::span<std::uint8_t> input;  // prepared bytes and an end zero; at most kDataMatrixMaxInputBytes used
  std::int32_t inputLength = 0;
  // The prepared bytes are UTF-8 (MatrixCharset::kUtf8): the codewords begin with ECI 000026.
  bool utf8Eci = false;
  std::span<std::uint32_t> codewords;  // one codeword (0-255) per entry
  std::int32_t codewordCount = 0;      // data codewords of the last successful encoding
  DataMatrixScheme finalScheme = DataMatrixScheme::kAscii;
  // Fault injection for tests: the next scheme encoder finds its work array unavailable (-108).
  bool failWorkArray = false;
};

// Symbol shape and size for the scheme encoders: shape 0 square, 1 rectangle; fixedRow the
// attribute row of a size the user fixed (0-29), or negative for the automatic size.
struct DataMatrixTarget {
  bool rectangle = false;
  std::int16_t fixedRow = -1;
  // Counts the codewords the input needs, as if a symbol of the shape held any number (only the
  // codeword buffer bounds them): what refused data need, against what the symbol holds.
  bool measure = false;
};

// ---- preparation

// Copies the element string (up to its end zero or the end of the span) into out with the FNC1 byte
// 232 written before every AI that follows the data field of an AI without predefined length;
// delimiters are copied too. written receives the bytes written. 1 when some run of text was
// followed by a delimiter; 0 for no delimiter after any text, an AI of seven characters or more
// (refused whole, so that no element string is cut short) or an output too small.
int ConvertDataMatrixGs1Data(std::span<const std::uint8_t> elementString, std::span<std::uint8_t> out,
                             std::size_t& written, char delimiter);

// Rebuilds the work record's input bytes and length from the zero-terminated data text held by
// data. In GS1 mode the text is read once (ReadGs1Text, gs1_reading.h, which completes the check
// digit of a key typed without it: a refusal notes its fault, gs1_fault_note.h), the completed text
// kept in data (only for data that pass and fit), and the input becomes the leading FNC1 and the element strings with FNC1 where
// the reading puts a separator; the delimiter found is reported through delimiter (0 when none).
// Otherwise the walk of typed data (WalkMatrixTypedData: comments dropped, mnemonics as their
// bytes, Latin-1 pairs folded) drops the characters typed as themselves that are among the excluded
// characters. 1 when the input holds usable data; 0 for GS1 data the reading refuses, a result
// longer than kDataMatrixMaxInputBytes or an input buffer too small (the input is then empty).
int PrepareDataMatrixData(bool gs1, std::span<char> data, std::string_view excluded, DataMatrixWork& work,
                          char& delimiter);

// ---- encodation

// Each scheme encoder encodes input into work.codewords and on success sets work.codewordCount and
// work.finalScheme. 0, kOutOfMemoryErr, kDataMatrixTooMuchData (more than 1,558 codewords for a
// square, 49 for a rectangle, or an end rule that finds no room) or kDataMatrixBadCharacter.
AIErr EncodeDataMatrixAscii(bool gs1, std::span<const std::uint8_t> input, DataMatrixWork& work,
                            DataMatrixTarget target);
AIErr EncodeDataMatrixC40Text(bool gs1, std::span<const std::uint8_t> input, DataMatrixWork& work,
                              DataMatrixTarget target, DataMatrixScheme scheme);
AIErr EncodeDataMatrixX12(bool gs1, std::span<const std::uint8_t> input, DataMatrixWork& work, DataMatrixTarget target);
AIErr EncodeDataMatrixEdifact(bool gs1, std::span<const std::uint8_t> input, DataMatrixWork& work,
                              DataMatrixTarget target);
// In GS1 mode every FNC1 after the first ends the segment and goes out as the ASCII codeword 232.
AIErr EncodeDataMatrixBase256(bool gs1, std::span<const std::uint8_t> input, DataMatrixWork& work,
                              DataMatrixTarget target);
// Switches between the schemes as LookAheadDataMatrixMode advises.
AIErr EncodeDataMatrixAuto(bool gs1, std::span<const std::uint8_t> input, DataMatrixWork& work,
                           DataMatrixTarget target);

// The scheme to continue in from position p when the current scheme is s (never kAuto).
DataMatrixScheme LookAheadDataMatrixMode(std::span<const std::uint8_t> input, std::size_t p, DataMatrixScheme s);

// Encodes the work record's input with the block's encodation, shape and size, stores the chosen
// attribute row in p.chosenSizeIndex and returns true when the codewords fit it. fillRatio (may be
// null) receives codewords / capacity: 0 when encoding failed, 1.0 when no automatic size holds the
// codewords. A fixed size too small stores its row and returns false.
bool EncodeDataMatrix(DataMatrixParams& p, DataMatrixWork& work, double* fillRatio);

// The pad step of the symbol builder: fills the codewords from count up to capacity (the chosen
// row's data codewords) after the final scheme's unlatch, the first pad 129 and then 129 randomised
// with the 253-state algorithm. Returns the new count (capacity, or count when it is not below it).
std::int32_t PadDataMatrixCodewords(std::span<std::uint32_t> codewords, std::int32_t count,
                                    DataMatrixScheme finalScheme, std::int32_t capacity);

// The codewords the work record's input needs with the block's encodation and shape, counted
// without the symbol's limit (DataMatrixTarget::measure) into a buffer of their own, the work
// record's codewords left as they are; -1 when the scheme cannot encode the input at any length.
std::int32_t DataMatrixCodewordsNeeded(const DataMatrixParams& p, const DataMatrixWork& work);
// What the block's shape and size hold: the fixed size's data codewords, else the shape's largest.
std::int32_t DataMatrixCodewordLimit(const DataMatrixParams& p);

// The data capacity of an attribute row; 0 outside 0-29.
std::int32_t DataMatrixCapacity(std::int32_t row);
