// The QR Code panel's steps (panel type 23, kind 16): the data check that converts the data for the
// chosen mode and chooses version and parts, the drawing of the symbol through the art builder,
// and the logo guide added to a drawn symbol.
#pragma once
#include <cstdint>
#include <span>

#include "barcode/art/art_builder.h"
#include "barcode/barcode_limits.h"
#include "barcode/drawing.h"
#include "plugin/params_header.h"
#include "platform/art_types.h"
#include "platform/host_types.h"
#include "symbologies/matrix/module_shape.h"
#include "symbologies/matrix/qr/qr_params.h"

// The effective mode of each mode choice (-2 to 6) before any data are looked at: mode choice 0
// (UTF-8 or Shift_JIS) gives 1 here, and the check may fall back to 0.
std::int16_t QrEffectiveModeOf(std::int16_t modeChoice);

// ---- shared by the QR-family checks (QR Code, rMQR)

// The work record's encoded data: "?" after a successful check, emptied after a failed one.
void SetQrFamilyEncoded(bool encoded);
// The data field takes the entered data again (as much as it holds, at a character boundary).
void RestoreQrFamilyData(std::span<char> data, std::span<const char> enteredData);
// The data converted in place for the mode choice and the effective mode set: Shift_JIS for -1, 5
// and 6 (false for a backslash, a character without a Shift_JIS code, or, under 5, a double-byte
// character), and for 0 when the text comes back unchanged from Shift_JIS and holds no half-width
// katakana (the entered data then take a copy of the data first).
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
// Whether a symbol can be drawn: a module size above 0 (a module size of 0 draws nothing readable)
// and an extent within the canvas (a larger one lies outside it). The checks refuse the others as
// data that cannot be encoded.
bool QrFamilyDrawable(double moduleSize, const QrFamilyExtent& extent);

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

// ---- QR Code

// Checks the block's data: converts it in place for the mode choice (Shift_JIS for -1, 5 and 6,
// and for 0 when the text comes back unchanged from Shift_JIS and holds no half-width katakana),
// prepares the raw data (GS1 element strings or control mnemonics), and chooses the parts count
// (1, 2, ... 16 in turn when automatic) and version. capacity and length (either may be null)
// receive the engine's figures. 1 with the work record's encoded data "?"; 0 with the encoded data
// emptied (and, for a refused conversion, the data restored from the entered data).
// A symbol of the parts too large for the canvas, or of a module size of 0, is refused (0).
int CheckQrData(QrParams& p, std::int32_t* capacity, std::int32_t* length);

// The set of the last check: one symbol is s = (4 x version + 17 + 2 x quiet zone) x module size;
// n parts in c columns (the setting, or 1, 2, 3, 4 for 1, 2-4, 5-9, 10-16 parts) take n x s by s
// when n < c, else c x s by ceil(n / c) x s. Nothing (0 x 0) before a check chose a version.
QrFamilyExtent QrSetExtent(const QrParams& p);

// Draws the last successful check's symbol at the placement as kind 16 (mergeRun 1 from a
// data-merge run, which draws with the automatic mask whatever the block holds), with the logo
// guide at level H when it is on. 0 without drawing when no version was chosen; the geometry's
// error (nothing built), an allocation's error or the art builder's.
AIErr BuildQrArt(QrParams& p, const AIRealMatrix& placement, std::int32_t mergeRun);

// The logo guide of the drawing (its entry after the last path) as a closed guide path on top
// inside the group, with its centre point visible; the first document view shows its guides.
// Any failure ends the step silently.
void AddQrLogoGuide(AIArtHandle group, const BarcodeDrawing& d);

// The operations of the symbology table's row: the check first restores the data from the entered
// data.
int CheckQrDataOf(ParamsHeader* block, char* checkText);
AIErr BuildQrArtOf(ParamsHeader* block, const AIRealMatrix& placement, std::int32_t mergeRun);
