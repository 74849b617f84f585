/*
 * Converts a QR-family record field to UTF-8 in a fixed buffer and measures the result against the
 * block's data room for the merge's take step.
 */
#include "barcode/merge_data/merge_text.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "barcode/panel/data_fault.h"
#include "plugin/strings.h"
#include "plugin/text_encoding.h"

std::string MakeQrFamilyFieldUtf8(std::string_view field, std::int16_t textMode) {
  // The field is cut to leave room for the end zero, then at its first zero byte, because the
  // buffer is read back as a C string.
  field = field.substr(0, std::min(field.size(), kQrMergeTextBytes - 1));
  field = field.substr(0, std::min(field.size(), field.find('\0')));
  const bool shiftJisModes = textMode == -1 || textMode == 5;
  if (shiftJisModes && IsValidUtf8(field, 0) == 1) return std::string(field);
  std::vector<char> buffer(kQrMergeTextBytes, '\0');
  std::memcpy(buffer.data(), field.data(), field.size());
  ConvertTextEncoding(buffer, !shiftJisModes, kEncodingShiftJis);
  return std::string(buffer.data());
}

std::optional<std::string> TakeQrFamilyMergeField(std::string_view field, std::int16_t textMode, std::size_t room) {
  // The field itself, not its conversion, is what is taken.
  if (MakeQrFamilyFieldUtf8(field, textMode).size() <= room) return std::string(field);
  NoteDataFault(TooLongFault(room));
  return std::nullopt;
}
