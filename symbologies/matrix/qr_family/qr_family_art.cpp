#include "symbologies/matrix/qr_family/qr_family_art.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "barcode/text_utils.h"
#include "plugin/globals.h"
#include "plugin/strings.h"
#include "plugin/text_encoding.h"
#include "symbologies/matrix/qr_family/qr_prepare.h"

namespace {

// The host encoding code whose conversion is accepted only when it reads back unchanged.
constexpr std::int32_t kQrRoundTripEncoding = 17;

std::string_view QrCText(const char* text, std::size_t capacity) { return {text, strnlen(text, capacity)}; }
std::span<const std::uint8_t> QrBytes(std::span<const char> text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), strnlen(text.data(), text.size())};
}

}  // namespace

std::int16_t QrEffectiveModeOf(std::int16_t modeChoice) {
  switch (modeChoice) {
    case -2: return 0;
    case -1: return 1;
    case 0: return 1;
    case 2: return 2;
    case 3: return 3;
    case 6: return 5;
    default: return 4;  // 1 (the list's separator), 4, 5 and any other value
  }
}

void SetQrFamilyEncoded(bool encoded) {
  if (!gQaviGlobals) return;
  PascalText& e = gQaviGlobals->encodedData;
  e[0] = encoded ? 1 : 0;
  e[1] = encoded ? '?' : 0;
}

void RestoreQrFamilyData(std::span<char> data, std::span<const char> enteredData) {
  std::fill(data.begin(), data.end(), '\0');
  CopyUtf8Bounded(data, QrCText(enteredData.data(), enteredData.size()));
}

bool ConvertQrFamilyData(std::span<char> data, std::span<char> enteredData, std::int16_t modeChoice,
                         std::int16_t& effectiveMode) {
  effectiveMode = QrEffectiveModeOf(modeChoice);
  switch (modeChoice) {
    case 0: {
      std::fill(enteredData.begin(), enteredData.end(), '\0');
      std::memcpy(enteredData.data(), data.data(), std::min(strnlen(data.data(), data.size()), enteredData.size() - 1));
      // Shift_JIS only when readers decode it as typed: no half-width katakana, and no character
      // beyond JIS X 0208 and JIS X 0201 (the Windows extensions ①, ㈱, 髙, 﨑 ...).
      if (!ConvertIfEncodable(data, true, kQrRoundTripEncoding) || HasHalfWidthKana(QrCText(data.data(), data.size())) ||
          !IsJisX0208Text(QrBytes(data))) {
        RestoreQrFamilyData(data, enteredData);
        effectiveMode = 0;
      }
      return true;
    }
    case -1:
    case 5:
    case 6: {
      if (std::memchr(data.data(), '\\', strnlen(data.data(), data.size()))) return false;
      if (ConvertTextInPlace(data) != kNoErr) return false;
      if (modeChoice == 5)
        for (const char c : QrCText(data.data(), data.size())) {
          const auto b = static_cast<std::uint8_t>(c);
          if (b >= 0x80 && (b < 0xA1 || b > 0xDF)) return false;
        }
      // Kanji mode holds what readers decode as typed; "Shift_JIS" itself keeps the extensions.
      if (modeChoice == 6 && !IsJisX0208Text(QrBytes(data))) return false;
      return true;
    }
    default:
      return true;
  }
}

int PrepareQrFamilyRawData(std::span<char> data, std::int16_t gs1, std::int16_t lineEndCode, const char* excluded,
                           std::int32_t& aiDelimiter) {
  if (gs1 != 1) return DecodeControlMnemonics(QrCText(data.data(), data.size()), lineEndCode);
  char delimiter = 0;
  const int prepared = PrepareQrData(data, lineEndCode, excluded, &delimiter);
  aiDelimiter = static_cast<std::uint8_t>(delimiter);
  return prepared;
}

bool QrFamilyDrawable(double moduleSize, const QrFamilyExtent& extent) {
  return moduleSize > 0 && extent.width <= kQrFamilyCanvasPt && extent.height <= kQrFamilyCanvasPt;
}
