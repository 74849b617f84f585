// Data Matrix input preparation: typed data text to the bytes the encodation schemes take.
#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "barcode/text_utils.h"
#include "symbologies/gs1/gs1_check.h"
#include "symbologies/gs1/gs1_element_strings.h"
#include "symbologies/gs1/gs1_fault_note.h"
#include "symbologies/matrix/datamatrix/datamatrix.h"
#include "symbologies/matrix/matrix_typed_data.h"

namespace {

// The walk of step 4 (WalkMatrixTypedData) into the work record's input, with the form it chose.
// false when the result does not fit the input buffer (its end zero included), or in GS1 mode for a
// mnemonic of a byte of 128 or more (the walk's other bytes of 128 or more are the FNC1s inserted
// before it).
bool WalkDataMatrixText(std::string_view text, std::string_view skipped, DataMatrixWork& work, bool gs1) {
  const std::size_t room = std::min(work.input.size(), kDataMatrixMaxInputBytes + 1);
  MatrixCharset charset = MatrixCharset::kLatin1;
  const std::int32_t n = WalkMatrixTypedData(text, skipped, work.input.first(room), gs1, &charset);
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
  if (!gs1) return WalkDataMatrixText({data.data(), dataLength}, skipped, work, false) ? 1 : 0;

  ClearGs1FaultNote();
  try {
    // 2. The delimiter, and the check digit of an SSCC or GTIN completed (in a copy first: the data
    // text takes it only when the data pass).
    for (std::size_t i = 0; i < dataLength; ++i)
      if (AddAiBracketPair(data[i], skipped)) {
        delimiter = data[i];
        break;
      }
    std::vector<char> completed(data.begin(), data.end());
    CompleteSsccCheckDigit(completed, delimiter, skipped);
    CompleteGtinCheckDigit(completed, delimiter, skipped);
    const std::size_t completedLength = strnlen(completed.data(), completed.size());
    const std::string_view completedText(completed.data(), completedLength);

    // Element strings with AI brackets as the GS1 table has them, checked on the bytes they encode.
    if (delimiter != 0) {
      std::vector<std::uint8_t> bytes(completedLength + 1);
      const std::int32_t n = WalkMatrixTypedData(completedText, {}, bytes);
      const Gs1Fault fault =
          n < 0 ? Gs1Fault{}
                : CheckGs1ElementStrings({reinterpret_cast<const char*>(bytes.data()), static_cast<std::size_t>(n)},
                                         delimiter, skipped);
      NoteGs1Fault(fault);
      if (fault) return 0;
    }
    // GS1 data take no byte of 128 or more: the byte 232 ("è" in Latin-1, the lead byte of many
    // UTF-8 characters) would be written as FNC1, and no GS1 character is above 127.
    if (std::any_of(completedText.begin(), completedText.end(),
                    [](char c) { return static_cast<unsigned char>(c) >= 128; }))
      return 0;
    std::copy(completed.begin(), completed.end(), data.begin());

    // 3. The leading FNC1 and the element strings with their separators (at most one per byte).
    std::vector<std::uint8_t> workText(2 * completedLength + 1);
    workText[0] = kDataMatrixFnc1;
    std::size_t written = 0;
    const std::span<const std::uint8_t> source(reinterpret_cast<const std::uint8_t*>(data.data()), completedLength);
    if (!ConvertDataMatrixGs1Data(source, std::span(workText).subspan(1), written, delimiter)) return 0;

    // 4. and 5.
    return WalkDataMatrixText({reinterpret_cast<const char*>(workText.data()), written + 1}, skipped, work, true) ? 1 : 0;
  } catch (const std::bad_alloc&) {
    return 0;
  }
}
