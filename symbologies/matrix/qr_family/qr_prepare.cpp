#include "symbologies/matrix/qr_family/qr_prepare.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "barcode/control_mnemonics.h"
#include "barcode/text_utils.h"
#include "plugin/globals.h"
#include "symbologies/gs1/gs1_check.h"
#include "symbologies/gs1/gs1_fault_note.h"
#include "symbologies/gs1/gs1_reading.h"

namespace {

constexpr std::size_t kQrRawRoom = kRawDataQrBytes - 1;  // raw bytes before the zero byte

std::string_view QrTextOf(std::span<const char> buffer) { return {buffer.data(), strnlen(buffer.data(), buffer.size())}; }

// The byte of the mnemonic of `length` characters at the start of s, or -1.
int QrMnemonicByte(std::string_view s, std::size_t length) {
  if (s.size() < length) return -1;
  const std::string_view name = s.substr(0, length);
  for (std::size_t e = 0; e < kTypedDataMnemonics.size(); ++e)
    if (kTypedDataMnemonics[e] == name || kTypedDataMnemonicAlternatives[e] == name)
      return static_cast<unsigned char>(TypedDataMnemonicCode(e));
  return -1;
}

// Decodes text into out (without its zero byte); leaveOut: ordinary characters dropped. False when
// the bytes would pass out's size. literal (when given) gets one flag per byte of text: false for a
// byte of a mnemonic.
bool DecodeQrText(std::string_view text, std::int16_t lineEndCode, std::string_view leaveOut,
                  std::span<std::uint8_t> out, std::size_t& length, std::vector<bool>* literal = nullptr) {
  if (literal) literal->assign(text.size(), true);
  std::size_t o = 0;
  const auto put = [&](std::uint8_t b) {
    if (o == out.size()) return false;
    out[o++] = b;
    return true;
  };
  const bool convertLineEnds = lineEndCode >= kLineEndCr && lineEndCode <= kLineEndCrLf;
  for (std::size_t i = 0; i < text.size() && text[i] != 0;) {
    const char c = text[i];
    if (c == '<') {
      int byte = -1;
      std::size_t length = 0;
      if (i + 3 < text.size() && text[i + 3] == '>') {
        byte = QrMnemonicByte(text.substr(i), 4);
        length = 4;
      } else if (i + 4 < text.size() && text[i + 4] == '>') {
        byte = QrMnemonicByte(text.substr(i), 5);
        length = 5;
      }
      if (byte >= 0) {
        if (!put(static_cast<std::uint8_t>(byte))) return false;
        if (literal) std::fill_n(literal->begin() + static_cast<std::ptrdiff_t>(i), length, false);
        i += length;
        continue;
      }
    }
    if (convertLineEnds && (c == '\r' || c == '\n')) {
      const char next = i + 1 < text.size() ? text[i + 1] : 0;
      i += (next == '\r' || next == '\n') && next != c ? 2 : 1;
      if (lineEndCode != kLineEndLf && !put('\r')) return false;
      if (lineEndCode != kLineEndCr && !put('\n')) return false;
      continue;
    }
    ++i;
    if (leaveOut.find(c) != std::string_view::npos) continue;
    if (!put(static_cast<std::uint8_t>(c))) return false;
  }
  length = o;
  return true;
}

// Decodes into the work record's raw data; empty raw data when it does not fit.
int DecodeIntoQrRawData(std::string_view text, std::int16_t lineEndCode, std::string_view leaveOut) {
  QaviGlobals* g = gQaviGlobals;
  if (!g || !g->rawData_QR) return 0;
  g->rawDataLength = 0;
  g->rawData_QR[0] = 0;
  std::size_t length = 0;
  if (!DecodeQrText(text, lineEndCode, leaveOut, {g->rawData_QR, kQrRawRoom}, length)) {
    g->rawData_QR[0] = 0;
    return 0;
  }
  g->rawData_QR[length] = 0;
  g->rawDataLength = static_cast<std::int32_t>(length);
  return 1;
}

void ClearQrRawData() {
  if (QaviGlobals* g = gQaviGlobals; g && g->rawData_QR) {
    g->rawDataLength = 0;
    g->rawData_QR[0] = 0;
  }
}

}  // namespace

int DecodeControlMnemonics(std::string_view text, std::int16_t lineEndCode) {
  return DecodeIntoQrRawData(text, lineEndCode, {});
}

std::vector<bool> QrLiteralBytes(std::string_view text, std::int16_t lineEndCode) {
  std::vector<bool> literal;
  // A line end becomes at most two bytes; a mnemonic one byte.
  std::vector<std::uint8_t> scratch(2 * text.size() + 1);
  std::size_t length = 0;
  DecodeQrText(text, lineEndCode, {}, scratch, length, &literal);
  return literal;
}

int PrepareQrData(std::span<char> text, std::int16_t lineEndCode, const char* excluded, char* delimiterFound) {
  if (delimiterFound) *delimiterFound = 0;
  if (!excluded) return DecodeControlMnemonics(QrTextOf(text), lineEndCode);
  ClearQrRawData();
  ClearDataFault();
  QaviGlobals* g = gQaviGlobals;
  if (!g || !g->rawData_QR || text.empty()) return 0;

  const std::string_view excludedText(excluded, strnlen(excluded, 31));
  std::string raw;
  try {
    // The one reading, which completes the check digits of keys typed without them: "%" is the
    // symbol's own FNC1, so it is neither a delimiter nor excluded.
    const Gs1Reading reading = ReadGs1Text(QrTextOf(text), excludedText, '%');
    NoteGs1Reading(reading);
    // Refused element strings keep the text as typed; so does a text whose check digit has no room.
    if (!reading.Ok() || reading.completed.size() + 1 > text.size()) return 0;
    std::copy(reading.completed.begin(), reading.completed.end(), text.begin());
    text[reading.completed.size()] = '\0';
    // The FNC1 convention of the raw data: "%" is FNC1, "%%" a "%" of a value.
    for (const Gs1Element& e : reading.elements) {
      raw += e.ai.view();
      for (char c : e.value) raw.append(c == '%' ? 2 : 1, c);
      if (e.separatorAfter) raw += '%';
    }
    if (delimiterFound) *delimiterFound = reading.delimiter;
  } catch (const std::bad_alloc&) {
    return 0;
  }
  if (raw.size() > kQrRawRoom) return 0;
  std::memcpy(g->rawData_QR, raw.data(), raw.size());
  g->rawData_QR[raw.size()] = 0;
  g->rawDataLength = static_cast<std::int32_t>(raw.size());
  return 1;
}

std::string QrMnemonicText(std::string_view source, std::int16_t lineEndCode, int dropBackslash, int* mnemonics) {
  std::string out;
  out.reserve(source.size());
  int count = 0;
  const std::size_t n = source.size();
  const bool convertLineEnds = lineEndCode >= kLineEndCr && lineEndCode <= kLineEndCrLf;
  for (std::size_t i = 0; i < n;) {
    const auto b = static_cast<std::uint8_t>(source[i]);
    if (convertLineEnds && (b == '\r' || b == '\n')) {
      const std::uint8_t next = i + 1 < n ? static_cast<std::uint8_t>(source[i + 1]) : 0;
      i += (next == '\r' || next == '\n') && next != b ? 2 : 1;
      out += lineEndCode == kLineEndCr ? "<CR>" : lineEndCode == kLineEndLf ? "<LF>" : "<CR><LF>";
      ++count;
      continue;
    }
    ++i;
    if (b < 0x20 || b == 0x7F) {
      out += kTypedDataMnemonics[b == 0x7F ? 32 : b];
      ++count;
    } else if (!(dropBackslash && b == 0x5C)) {
      out.push_back(static_cast<char>(b));
    }
  }
  if (mnemonics) *mnemonics = count;
  return out;
}

int EncodeControlMnemonics(std::span<char> text, std::int16_t lineEndCode, int dropBackslash) {
  QaviGlobals* g = gQaviGlobals;
  if (text.empty() || !g || !g->rawData_QR) return -1;
  const std::string_view source = QrTextOf(text);
  if (source.size() == text.size() || source.size() > kQrRawRoom) return -1;
  std::memcpy(g->rawData_QR, source.data(), source.size());
  g->rawData_QR[source.size()] = 0;
  g->rawDataLength = static_cast<std::int32_t>(source.size());
  if (source.empty()) return 0;

  int mnemonics = 0;
  const std::string out = QrMnemonicText(source, lineEndCode, dropBackslash, &mnemonics);
  // The text keeps what it was when its display form does not fit.
  if (out.size() + 1 > text.size()) return -1;
  std::memcpy(text.data(), out.data(), out.size());
  text[out.size()] = 0;
  return mnemonics ? 1 : 0;
}
