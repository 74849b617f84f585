/*
 * Converts the typed data for the chosen mode, prepares the raw data, notes refusals and marks the
 * work record for the QR-family checks. ConvertQrFamilyData runs first: it rewrites the data field
 * to Shift_JIS where the mode choice asks for it and keeps a copy in the entered data for choice
 * 0. PrepareQrFamilyRawData then reads that same field. Refusals go to data_fault.h, and the
 * encoded mark goes to gQaviGlobals.
 */
#include "symbologies/matrix/qr_family/qr_family_art.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "barcode/panel/data_fault.h"
#include "plugin/globals.h"
#include "plugin/strings.h"
#include "symbologies/matrix/qr_family/qr_prepare.h"
#include "symbologies/matrix/qr_family/qr_shift_jis.h"
#include "symbologies/matrix/matrix_geometry.h"

namespace {

// The view stops at the first NUL or at capacity, whichever comes first, so a field that fills its
// buffer without a terminator is still read within bounds.
std::string_view QrCText(const char* text, std::size_t capacity) { return {text, strnlen(text, capacity)}; }

}  // namespace

// For example, -1 gives 1 and 6 gives 5; any choice not listed, such as 4 or 7, falls to byte mode
// 4.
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

bool QrModeHolds(std::int16_t modeChoice, char c) {
  const bool digit = c >= '0' && c <= '9';
  if (modeChoice == 2) return digit;
  if (modeChoice == 3) return digit || (c >= 'A' && c <= 'Z') || std::string_view(" $%*+-./:").find(c) != std::string_view::npos;
  // Every choice other than 2, 3 and 6 holds any byte.
  return modeChoice != 6;  // kanji mode holds no single byte
}

void NoteQrFamilyRefusal(std::string_view data, std::int16_t modeChoice, bool gs1, std::int32_t capacity,
                         std::int32_t length) {
  if (data.empty()) {
    NoteDataFault(EmptyFault("データ"));
    return;
  }
  // GS1 data are skipped because the typed text is not what gets encoded.
  if (!gs1 && (modeChoice == 2 || modeChoice == 3)) {
    // these modes take the data as typed: the first character they cannot hold, where it is typed
    const auto at = std::find_if(data.begin(), data.end(), [&](char c) { return !QrModeHolds(modeChoice, c); });
    if (at != data.end()) {
      NoteDataFault(CharacterFault(modeChoice == 2 ? "数字モード" : "英数字モード", data,
                                   static_cast<std::size_t>(at - data.begin())));
      return;
    }
  }
  // Fits is passed as 0 because this is a refusal. A capacity fault is noted only when the
  // capacity is known (0 or more) and the length passes it.
  if (QrFamilyOverCapacity(0, capacity, length))
    NoteDataFault(CapacityFault(static_cast<std::size_t>(length), static_cast<std::size_t>(capacity), ""));
}

void SetQrFamilyEncoded(bool encoded) {
  if (!gQaviGlobals) return;
  PascalText& e = gQaviGlobals->encodedData;
  // The Pascal text holds its length byte first: length 1 with "?", or length 0.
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
  // Other choices keep the data exactly as typed.
  if (modeChoice != 0 && modeChoice != -1 && modeChoice != 5 && modeChoice != 6) return true;
  const std::string_view typed = QrCText(data.data(), data.size());
  if (modeChoice == 0 && !enteredData.empty()) {
    std::fill(enteredData.begin(), enteredData.end(), '\0');
    // The copy is cut one byte short so the final NUL of enteredData stays.
    std::memcpy(enteredData.data(), typed.data(), std::min(typed.size(), enteredData.size() - 1));
  }
  // Shift_JIS only when every character reads back as typed (ConvertQrShiftJis); "UTF-8 または
  // Shift_JIS" then takes UTF-8, the other modes refuse the data.
  std::string sjis;
  if (const auto refusal = ConvertQrShiftJis(typed, modeChoice, &sjis)) {
    if (modeChoice != 0) {
      NoteDataFault("データ: " + QrShiftJisRefusalNote(*refusal));
      return false;
    }
    // Choice 0 falls back to UTF-8 with the data left unchanged.
    effectiveMode = 0;
    return true;
  }
  // The bytes are never longer than the text they replace.
  std::fill(data.begin(), data.end(), '\0');
  std::memcpy(data.data(), sjis.data(), std::min(sjis.size(), data.size() - 1));
  return true;
}

int PrepareQrFamilyRawData(std::span<char> data, std::int16_t gs1, std::int16_t lineEndCode, const char* excluded,
                           std::int32_t& aiDelimiter) {
  // Without GS1 the aiDelimiter output is not written.
  if (gs1 != 1) return DecodeControlMnemonics(QrCText(data.data(), data.size()), lineEndCode);
  char delimiter = 0;
  const int prepared = PrepareQrData(data, lineEndCode, excluded, &delimiter);
  // Casting through uint8_t makes a delimiter byte above 0x7F read as 128 to 255, not as a
  // negative value.
  aiDelimiter = static_cast<std::uint8_t>(delimiter);
  return prepared;
}

bool QrFamilyDrawable(double moduleSize, double correctionMicrons, const QrFamilyExtent& extent) {
  return MatrixModuleDrawable(moduleSize, correctionMicrons) &&
         extent.width <= kQrFamilyCanvasPt && extent.height <= kQrFamilyCanvasPt;
}
