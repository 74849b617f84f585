// Data Matrix input preparation: typed data text to the bytes the encodation schemes take.
#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "barcode/text_utils.h"
#include "symbologies/gs1/gs1_check.h"
#include "symbologies/gs1/gs1_element_strings.h"
#include "symbologies/gs1/gs1_fault_note.h"
#include "symbologies/gs1/gs1_reading.h"
#include "symbologies/matrix/datamatrix/datamatrix.h"
#include "symbologies/matrix/matrix_typed_data.h"

namespace {

// The walk of typed data (WalkMatrixTypedData) into the work record's input, with the form it chose.
// false when the result does not fit the input buffer (its end zero included).
bool WalkDataMatrixText(std::string_view text, std::string_view skipped, DataMatrixWork& work) {
  const std::size_t room = std::min(work.input.size(), kDataMatrixMaxInputBytes + 1);
  MatrixCharset charset = MatrixCharset::kLatin1;
  const std::int32_t n = WalkMatrixTypedData(text, skipped, work.input.first(room), false, &charset);
  if (n < 0) return false;
  work.inputLength = n;
  work.utf8Eci = charset == MatrixCharset::kUtf8;
  return true;
}

}  // namespace

int ConvertDataMatrixGs1Data(std::span<const std::uint8_t> elementString, std::span<std::uint8_t> out,
                             std::size_t& written, char delimiter) {
  const auto end = std::find(elementString.begin(), elementString.end(), std::uint8_t{0});
  const auto length = static_cast<std::size_t>(end - elementString.begin());
  return CopyWithGs1Separators(elementString.first(length), out, written, kDataMatrixFnc1, delimiter) ==
                 Gs1SeparatorWalk::kSeparated
             ? 1
             : 0;
}

int PrepareDataMatrixData(bool gs1, std::span<char> data, std::string_view excluded, DataMatrixWork& work,
                          char& delimiter) {
  delimiter = 0;
  work.inputLength = 0;
  work.utf8Eci = false;
  if (work.input.empty()) return 0;
  work.input[0] = 0;
  const std::size_t dataLength = strnlen(data.data(), data.size());
  if (dataLength == data.size()) return 0;  // no end zero: not a text

  // 1. The private set: the excluded characters (at most 31 bytes), and the GS1 delimiter pair.
  std::string skipped(excluded.substr(0, kDataMatrixExcludedBytes - 1));
  if (!gs1) return WalkDataMatrixText({data.data(), dataLength}, skipped, work) ? 1 : 0;

  ClearDataFault();
  try {
    // 2. The one reading of the element strings: what it approves is what the symbol holds. The
    // data text takes the check digits it completed only when the data pass.
    const Gs1Reading reading = ReadGs1Text({data.data(), dataLength}, skipped);
    NoteGs1Reading(reading);
    if (!reading.Ok() || reading.completed.size() + 1 > data.size()) return 0;
    delimiter = reading.delimiter;
    std::copy(reading.completed.begin(), reading.completed.end(), data.begin());
    data[reading.completed.size()] = '\0';

    // 3. The leading FNC1 and the element strings with their separators, as bytes.
    const std::string encoded = static_cast<char>(kDataMatrixFnc1) + reading.Encoded(static_cast<char>(kDataMatrixFnc1));
    const std::size_t room = std::min(work.input.size(), kDataMatrixMaxInputBytes + 1);
    if (encoded.size() + 1 > room) return 0;
    std::copy(encoded.begin(), encoded.end(), work.input.begin());
    work.input[encoded.size()] = 0;
    work.inputLength = static_cast<std::int32_t>(encoded.size());
    work.utf8Eci = false;  // GS1 data are ASCII
    return 1;
  } catch (const std::bad_alloc&) {
    return 0;
  }
}
