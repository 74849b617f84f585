// What the checks and drawings of the QR-family panels (QR Code, Micro QR, rMQR) share: the mode
// choice's effective mode, the data converted for it and prepared into the work record, the encoded
// data's mark, the canvas limit of a symbol and the art builder's options of a block.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "barcode/art/art_builder.h"
#include "barcode/barcode_limits.h"
#include "platform/art_types.h"
#include "symbologies/gs1/gs1_fault_note.h"
#include "symbologies/matrix/matrix_geometry.h"
#include "symbologies/matrix/module_shape.h"

// The effective mode of each mode choice (-2 to 6) before any data are looked at: mode choice 0
// (UTF-8 or Shift_JIS) gives 1 here, and the check may fall back to 0.
std::int16_t QrEffectiveModeOf(std::int16_t modeChoice);

// The work record's encoded data: "?" after a successful check, emptied after a failed one.
void SetQrFamilyEncoded(bool encoded);

// Whether a fixed mode (2 numeric, 3 alphanumeric, 6 kanji) holds the raw byte c; every other
// mode holds any byte.
bool QrModeHolds(std::int16_t modeChoice, char c);
// Whether a failed check's capacity and length tell of data over what the symbol holds (its
// capacity known and passed).
inline bool QrFamilyOverCapacity(int fits, std::int32_t capacity, std::int32_t length) {
  return !fits && capacity >= 0 && length > capacity;
}
// Notes why a check refused the data (data_fault.h), unless a fault is noted already: none typed,
// the first typed character a fixed numeric or alphanumeric mode cannot hold (GS1 data are judged
// by their reading), or data over the capacity, with the count and the limit.
void NoteQrFamilyRefusal(std::string_view data, std::int16_t modeChoice, bool gs1, std::int32_t capacity,
                         std::int32_t length);
// The data field takes the entered data again (as much as it holds, at a character boundary).
void RestoreQrFamilyData(std::span<char> data, std::span<const char> enteredData);
// The data converted in place for the mode choice and the effective mode set: Shift_JIS for -1, 5
// and 6 (false when ConvertQrShiftJis refuses a character), and for 0 when ConvertQrShiftJis takes
// every character, else UTF-8 (the entered data take a copy of the data first; an empty
// `enteredData` takes none).
bool ConvertQrFamilyData(std::span<char> data, std::span<char> enteredData, std::int16_t modeChoice,
                         std::int16_t& effectiveMode);
// The raw data in the work record: GS1 element strings (the AI delimiter found into aiDelimiter) or
// the data with control mnemonics decoded. Nonzero when prepared.
int PrepareQrFamilyRawData(std::span<char> data, std::int16_t gs1, std::int16_t lineEndCode, const char* excluded,
                           std::int32_t& aiDelimiter);

// Steps 1 and 2 of a QR-family check: the data converted for the mode choice (restored from the
// entered data when refused), then prepared into the work record. Nonzero when both went through.
template <class P>
int ConvertAndPrepareQrFamilyData(P& p) {
  ClearDataFault();  // a conversion that refuses leaves no fault of an earlier check behind
  p.data[sizeof p.data - 1] = '\0';
  p.enteredData[sizeof p.enteredData - 1] = '\0';
  if (!ConvertQrFamilyData(p.data, p.enteredData, p.modeChoice, p.effectiveMode)) {
    RestoreQrFamilyData(p.data, p.enteredData);
    return 0;
  }
  return PrepareQrFamilyRawData(p.data, p.gs1, p.lineEndCode, p.excluded, p.aiDelimiter);
}

// The width and height of a symbol (all parts of a set), quiet zones included, in points.
struct QrFamilyExtent {
  double width = 0;
  double height = 0;
};
// The side of the host's canvas (16,383 pt): no symbol may be longer across or down.
inline constexpr double kQrFamilyCanvasPt = kMaxLengthMm * 72.0 / 25.4;
// What a digital proof of QR Code, Micro QR and rMQR reads, in modules: -3 % to +45 %. zxing-cpp
// reads QR Code and Micro QR grown by up to 50 % at 0.1 mm (1200 dpi) and at the factory 0.3528 mm
// (600 dpi), Micro QR not from 55 %. A shrink opens light seams between neighbouring dark modules
// that break the finder patterns on a screen image (a press's ink spread closes them): from 5 %
// Micro QR fails at some positions of the symbol on the raster, from 10 % both do at 0.1 mm. rMQR,
// drawn alike, takes the same range. Beyond it the panel notes the value.
inline constexpr CorrectionProofRange kQrFamilyProofRange{0.03, 0.45};
// Whether a symbol can be drawn: a module size and correction MatrixModuleDrawable takes and an
// extent within the canvas (a larger one lies outside it). The checks refuse the others as data
// that cannot be encoded.
bool QrFamilyDrawable(double moduleSize, double correctionMicrons, const QrFamilyExtent& extent);

// The art builder's options of a QR-family block (QR Code, rMQR, Micro QR): target, opacity, text,
// inversion, overprint, data dots drawn with round caps per entry, colours.
template <class P>
BarcodeArtOptions QrFamilyArtOptions(const P& p) {
  BarcodeArtOptions o;
  o.targetArt = static_cast<AIArtHandle>(p.targetArt);
  if constexpr (requires { p.opacityOn; })
    o.opacityOn = p.opacityOn;
  else
    o.opacityOn = p.opacityEnabled;  // the Micro QR block's name of the same flag
  o.opacity = p.opacity;
  o.textOn = p.textShown;
  o.outlineText = p.outlineText;
  o.inverted = p.inverted;
  o.overprintBars = p.overprintModules;
  o.overprintText = p.overprintText;
  o.perEntryCaps = p.moduleShape == static_cast<std::int16_t>(ModuleShape::kDataDots) ? 1 : 0;
  o.colorSettings = p.colorSettings;
  return o;
}
