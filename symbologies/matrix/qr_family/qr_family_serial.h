// The serial mode's rules of the QR-family blocks (QR Code, Micro QR, rMQR): the start data, the
// data of each copy and the reading of typed data that says which digits form the serial number.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "barcode/merge_data/serial_start_data.h"
#include "plugin/text_encoding.h"
#include "symbologies/gs1/gs1_serial.h"
#include "symbologies/matrix/qr_family/qr_prepare.h"

// The start data of a block with a GS1 mode: the data (Shift_JIS bytes as UTF-8); in the GS1 mode
// with the check-digit warning.
template <class P>
SerialStartData QrFamilySerialStartData(const P& p) {
  return SerialStartData{Utf8OrShiftJis(BoundedFieldText(p.data)), p.gs1 == 1};
}

// The data of a copy of a block with a GS1 mode: in the GS1 mode the one GS1 serial rule
// (Gs1SerialCopy: every key's check digit computed for the copy, the start's AIs kept; "%" is the
// symbol's own separator); otherwise the value as it is.
template <class P>
std::optional<std::string> QrFamilySerialCopyData(const P& p, std::string_view value) {
  if (p.gs1 != 1) return std::string(value);
  return Gs1SerialCopy(QrFamilySerialStartData(p).value, value, BoundedFieldText(p.excluded), '%');
}

// The characters a block with a GS1 mode shows but does not encode: its excluded characters, which
// only the GS1 mode leaves out.
template <class P>
std::string_view QrFamilySerialExcluded(const P& p) {
  return p.gs1 == 1 ? BoundedFieldText(p.excluded) : std::string_view();
}

// The reading of typed data: GS1 element strings by the one GS1 serial rule (the digits of element
// values that are no date), other data with their control mnemonics as the encoder decodes them
// (QrLiteralBytes).
template <class P>
std::vector<bool> QrFamilySerialLiteralBytes(const P& p, std::string_view typed, bool gs1) {
  if constexpr (requires { p.excluded; }) {
    if (gs1) return Gs1SerialNumberBytes(typed, BoundedFieldText(p.excluded), '%', QrFamilySerialStartData(p).value);
  }
  return QrLiteralBytes(typed, p.lineEndCode);
}

// What a step typed as a number counts: in the GS1 mode the data's serial number
// (Gs1SerialCountedBytes); otherwise any digit.
template <class P>
std::optional<std::vector<bool>> QrFamilySerialCountedBytes(const P& p, std::string_view typed) {
  if (p.gs1 != 1) return std::nullopt;
  return Gs1SerialCountedBytes(typed, BoundedFieldText(p.excluded), '%');
}
