// The symbol size of an encoding, and the pad codewords that fill the chosen symbol.
#include <algorithm>
#include <vector>

#include "symbologies/matrix/datamatrix/datamatrix.h"

// Row indices run over one table, with rectangle rows starting at kDataMatrixFirstRectRow. Any row
// outside it answers 0 instead of reading past the table.
std::int32_t DataMatrixCapacity(std::int32_t row) {
  if (row < 0 || static_cast<std::size_t>(row) >= DataMatrixSymbolAttributes.size()) return 0;
  return DataMatrixSymbolAttributes[static_cast<std::size_t>(row)][kDmDataCodewords];
}

namespace {

// C40 and Text share one encoder, told apart by the scheme passed on. An encodation value outside
// the enum answers kDataMatrixBadCharacter.
AIErr EncodeDataMatrixScheme(std::int16_t encodation, bool gs1, std::span<const std::uint8_t> input,
                             DataMatrixWork& work, DataMatrixTarget target) {
  switch (static_cast<DataMatrixScheme>(encodation)) {
    case DataMatrixScheme::kAuto: return EncodeDataMatrixAuto(gs1, input, work, target);
    case DataMatrixScheme::kAscii: return EncodeDataMatrixAscii(gs1, input, work, target);
    case DataMatrixScheme::kC40:
    case DataMatrixScheme::kText:
      return EncodeDataMatrixC40Text(gs1, input, work, target, static_cast<DataMatrixScheme>(encodation));
    case DataMatrixScheme::kX12: return EncodeDataMatrixX12(gs1, input, work, target);
    case DataMatrixScheme::kEdifact: return EncodeDataMatrixEdifact(gs1, input, work, target);
    case DataMatrixScheme::kBase256: return EncodeDataMatrixBase256(gs1, input, work, target);
    default: return kDataMatrixBadCharacter;
  }
}

// The usable input is the least of inputLength (negative taken as 0), the span's size and
// kDataMatrixMaxInputBytes: inputLength 10 over an 8-byte span gives 8 bytes.
std::span<const std::uint8_t> DataMatrixWorkInput(const DataMatrixWork& work) {
  const std::size_t length = std::min<std::size_t>(
      {static_cast<std::size_t>(std::max(work.inputLength, 0)), work.input.size(), kDataMatrixMaxInputBytes});
  return work.input.first(length);
}

}  // namespace

std::int32_t DataMatrixCodewordsNeeded(const DataMatrixParams& p, const DataMatrixWork& work) {
  const std::span<const std::uint8_t> input = DataMatrixWorkInput(work);
  if (input.empty()) return -1;
  // at most two codewords a byte (an upper shift), the ECI and a latch or two
  std::vector<std::uint32_t> codewords(2 * input.size() + 8);
  // The encoder runs on a copy with its own buffer, so the caller's codewords and count stay as
  // they were.
  DataMatrixWork counted = work;
  counted.codewords = codewords;
  counted.codewordCount = 0;
  // Automatic size (-1) with the measure flag set makes the writer's limit the scratch buffer, not
  // the shape's largest capacity, so the count is found even when no symbol holds it.
  const DataMatrixTarget target{p.symbolShape == 1, -1, true};
  if (EncodeDataMatrixScheme(p.encodation, p.gs1Mode != 0, input, counted, target) != kNoErr) return -1;
  return counted.codewordCount;
}

std::int32_t DataMatrixCodewordLimit(const DataMatrixParams& p) {
  const bool rectangle = p.symbolShape == 1;
  const std::int16_t index = rectangle ? p.rectSizeIndex : p.squareSizeIndex;
  const std::size_t rows = rectangle ? kDataMatrixRectRows : kDataMatrixSquareRows;
  if (index >= 0 && static_cast<std::size_t>(index) < rows)
    return DataMatrixCapacity(static_cast<std::int32_t>(index + (rectangle ? kDataMatrixFirstRectRow : 0)));
  // A size index outside the shape's rows, including a negative one for automatic size, falls back
  // to the shape's largest capacity.
  return rectangle ? kDataMatrixMaxRectCodewords : kDataMatrixMaxSquareCodewords;
}

bool EncodeDataMatrix(DataMatrixParams& p, DataMatrixWork& work, double* fillRatio) {
  // Each early return leaves the ratio at 0, except that finding no fitting size sets it to 1.
  if (fillRatio) *fillRatio = 0;
  // 1.
  const std::span<const std::uint8_t> input = DataMatrixWorkInput(work);
  if (input.empty()) return false;

  // The shape and a fixed size; rows outside the shape's table (stored blocks are outside input)
  // encode nothing.
  const bool rectangle = p.symbolShape == 1;
  const std::int16_t index = rectangle ? p.rectSizeIndex : p.squareSizeIndex;
  const std::size_t rows = rectangle ? kDataMatrixRectRows : kDataMatrixSquareRows;
  const std::size_t firstRow = rectangle ? kDataMatrixFirstRectRow : 0;
  if (index >= 0 && static_cast<std::size_t>(index) >= rows) return false;
  // A negative index means automatic size; a rectangle index 2 becomes the table row
  // kDataMatrixFirstRectRow + 2.
  const DataMatrixTarget target{rectangle, static_cast<std::int16_t>(index < 0 ? -1 : index + firstRow)};

  // 2.
  if (EncodeDataMatrixScheme(p.encodation, p.gs1Mode != 0, input, work, target) != kNoErr) return false;

  // 3. and 4.
  std::int32_t row = target.fixedRow;
  if (row < 0) {
    // The first row of the shape, in table order, whose capacity holds the count is taken.
    for (std::size_t r = firstRow; r < firstRow + rows; ++r)
      if (DataMatrixCapacity(static_cast<std::int32_t>(r)) >= work.codewordCount) {
        row = static_cast<std::int32_t>(r);
        break;
      }
    if (row < 0) {
      if (fillRatio) *fillRatio = 1.0;
      return false;
    }
  }
  // 5.
  p.chosenSizeIndex = static_cast<std::int16_t>(row);
  const std::int32_t capacity = DataMatrixCapacity(row);
  if (fillRatio) *fillRatio = static_cast<double>(work.codewordCount) / capacity;
  return work.codewordCount <= capacity;
}

std::int32_t PadDataMatrixCodewords(std::span<std::uint32_t> codewords, std::int32_t count,
                                    DataMatrixScheme finalScheme, std::int32_t capacity) {
  capacity = std::min<std::int32_t>(capacity, static_cast<std::int32_t>(codewords.size()));
  // Capacity is cut to the buffer size. A negative count answers 0, and a full or overfull symbol
  // gets no pad.
  if (count < 0 || count >= capacity) return std::max(count, 0);
  std::int32_t n = count;
  const auto put = [&](std::uint32_t codeword) { codewords[static_cast<std::size_t>(n++)] = codeword; };
  // 1. Leave the final scheme.
  switch (finalScheme) {
    case DataMatrixScheme::kEdifact:
      // The EDIFACT unlatch goes in only with more than two codewords left. The triplet schemes
      // always get 254, since the early return leaves room for at least one codeword.
      if (capacity - n > 2) put(kDataMatrixEdifactUnlatch);
      break;
    case DataMatrixScheme::kC40:
    case DataMatrixScheme::kText:
    case DataMatrixScheme::kX12: put(kDataMatrixUnlatch); break;
    default: break;
  }
  // 2. ISO/IEC 16022 Annex B.1 (253-state randomising): pad = 129 + ((149 p) mod 253) + 1, less 254
  // above 254, p the 1-based position; the first pad is 129 as it is.
  if (n < capacity) put(kDataMatrixFirstPad);
  while (n < capacity) {
    // n + 1 is the 1-based position of the codeword about to be written. At position 3, 149 * 3
    // mod 253 = 194 and 129 + 194 + 1 = 324, less 254 gives 70.
    const std::uint32_t r = (149u * static_cast<std::uint32_t>(n + 1)) % 253u;
    std::uint32_t pad = kDataMatrixFirstPad + r + 1u;
    if (pad > 254) pad -= 254;
    put(pad);
  }
  return n;
}
