// The QR Code block's values: factory values, the initial values of a new panel, and the limits
// every value read from outside (tags, presets) is brought within.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "barcode/barcode_limits.h"
#include "barcode/serial_start_data.h"
#include "platform/art_types.h"
#include "plugin/params_header.h"
#include "symbologies/matrix/module_shape.h"
#include "symbologies/matrix/qr/qr_params.h"

// The sample data of a new symbol: a secure web address, and for GS1 QR Code the GTIN
// 04901234567894 under AI (01) followed by a web address under AI (8200).
inline constexpr std::string_view kQrSampleData = "https://www.example.com/";
inline constexpr std::string_view kQrGs1SampleData = "(01)04901234567894(8200)https://www.example.com/";
// The character height the label font is resolved for.
inline constexpr double kQrTextHeightMm = 1.75;
// The module size of a block that names none: 1 pt.
inline constexpr double kQrDefaultModulePt = 1.0;
// The dark-module correction's range, 1/1000 mm.
inline constexpr double kQrMaxDarkModuleCorrection = 176388.85;
inline constexpr std::int16_t kQrMaxQuietZone = 10000;
inline constexpr std::int16_t kQrColumnsAutomatic = 17;
// The module size the panel shows in millimetres is held to the artboard's largest length.
inline constexpr double kQrMaxModulePt = kMaxLengthMm * 72.0 / 25.4;
inline constexpr std::int16_t kQrLastDataFormatKind = 17;

// The factory values without touching the host: every field of the table, the sample of the GS1
// flag in the data and entered data, the panel's file names. Colours and text style stay unset.
// The block is large: it is filled in place.
void SetQrFactoryNumbers(QrParams& p, bool gs1);
// Every field to the factory values: the numbers, the document's factory colours and the label
// font resolved for 1.75 mm.
void SetQrFactoryValues(QrParams& p, bool gs1);

// The initial values of a new panel's block: the data-part blocks of an earlier check freed, the
// factory values, then "Last Setting" over them (a missing or broken file is created afresh).
void InitQrParams(QrParams& p);

// The data and the entered data of a QR-family block: text cut at a character boundary to what
// each field holds.
void StoreQrFamilyData(std::span<char> data, std::span<char> enteredData, std::string_view text);
template <class P>
void StoreQrFamilyData(P& p, std::string_view text) {
  StoreQrFamilyData(p.data, p.enteredData, text);
}
// The sample data of the block's GS1 flag into the data and entered data.
template <class P>
void StoreQrFamilySampleData(P& p) {
  StoreQrFamilyData(p, p.gs1 == 1 ? kQrGs1SampleData : kQrSampleData);
}
inline void StoreQrData(QrParams& p, std::string_view text) { StoreQrFamilyData(p, text); }
inline void StoreQrSampleData(QrParams& p) { StoreQrFamilySampleData(p); }
// The data merge's data form: the field made UTF-8 by the block's mode choice
// (MakeQrFamilyFieldUtf8) as the data and the entered data, target the group the drawing replaces.
void PutQrMergeData(ParamsHeader* block, std::string_view field, AIArtHandle target);
// The serial mode's start data: the data (Shift_JIS bytes as UTF-8); the check-digit warning in the
// GS1 mode.
SerialStartData QrSerialStartData(const ParamsHeader& block);

// Brings values read from outside within their ranges: model 0-1; level 0-3; version choices -2
// or in the model's range; mode choice -2 to 6; effective mode 0-5; parts -1 or 1-16; columns
// 1-17; mask -2 or 0-7; shape 0-3; quiet zone 0-10,000; placement 0-11; line-end code 0-2; data
// format kind 0-17. Reals that are not finite take their factory values and are held to the
// panel's limits (module size above 0). Flags become 0 or 1, texts end within their fields.
void ClampQrParams(QrParams& p);

// A choice read from outside: its automatic value, or lo-hi; anything else takes the factory value.
inline void HoldQrFamilyChoice(std::int16_t& v, std::int16_t factory, std::int16_t automatic, std::int16_t lo,
                               std::int16_t hi) {
  if (v != automatic && (v < lo || v > hi)) v = factory;
}

// What ClampQrParams does to the fields every QR-family block has (the quiet zone's factory value
// given): mode choice, effective mode, shape, quiet zone, placement, line-end code, GS1 flag, the
// reals, the flags both blocks have and the texts' ends.
template <class P>
void ClampQrFamilyShared(P& p, std::int16_t quietZoneFactory) {
  HoldReadCode(p.modeChoice, -2, -2, 6);
  HoldReadCode(p.effectiveMode, 0, 0, 5);
  HoldReadCode(p.moduleShape, static_cast<std::int16_t>(ModuleShape::kLine), 0, 3);
  HoldReadCode(p.quietZone, quietZoneFactory, 0, kQrMaxQuietZone);
  HoldReadCode(p.textPlacement, 9, 0, 11);
  HoldReadCode(p.lineEndCode, 2, 0, 2);
  HoldReadCode(p.gs1, 0, 0, 1);

  HoldReadValue(p.moduleSize, kQrDefaultModulePt, 0, kQrMaxModulePt);
  if (p.moduleSize <= 0) p.moduleSize = kQrDefaultModulePt;
  HoldReadValue(p.darkModuleCorrection, 0, -kQrMaxDarkModuleCorrection, kQrMaxDarkModuleCorrection);
  HoldReadValue(p.opacity, 0, 0, 1);
  HoldReadValue(p.textOffsetX, 0, kSignedLengthLimits.lower * 72 / 25.4, kSignedLengthLimits.upper * 72 / 25.4);
  HoldReadValue(p.textOffsetY, 0, kSignedLengthLimits.lower * 72 / 25.4, kSignedLengthLimits.upper * 72 / 25.4);
  HoldReadValue(p.lineSpacing, 1.2, kHorizontalScaleLimits.lower / 100, kHorizontalScaleLimits.upper / 100);
  HoldReadValue(p.tracking, 0, kTrackingLimits);
  HoldReadValue(p.horizontalScale, 100, kHorizontalScaleLimits);
  HoldReadValue(p.textStyle.fontSize, kFontSizeLimits.lower, kFontSizeLimits);
  if (p.textStyle.styleKind < -1 || p.textStyle.styleKind > 1) p.textStyle.styleKind = -1;

  for (std::int32_t* flag : {&p.overprintModules, &p.overprintText, &p.opacityOn, &p.inverted, &p.textShown,
                             &p.outlineText, &p.lineBreakPerAi})
    HoldReadFlag(*flag);
  p.excluded[sizeof p.excluded - 1] = '\0';
  p.data[sizeof p.data - 1] = '\0';
  p.enteredData[sizeof p.enteredData - 1] = '\0';
}

// The table operations (block through its header).
void InitQrParamsOf(ParamsHeader* block);
void SetQrFactoryValuesOf(ParamsHeader& block);
