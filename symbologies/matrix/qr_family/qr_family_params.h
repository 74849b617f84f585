// The values every QR-family block (QR Code, Micro QR, rMQR) shares: the sample data, the label's
// character height, the module size and the limits of what is read from outside, the data stored
// into the data and entered data, and the clamp of the fields the blocks name alike.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "barcode/barcode_limits.h"
#include "barcode/color_settings.h"
#include "barcode/panel/field_names.h"
#include "barcode/panel/panel_classes.h"
#include "barcode/text_style.h"
#include "plugin/strings.h"
#include "symbologies/matrix/matrix_geometry.h"
#include "symbologies/matrix/module_shape.h"
#include "symbologies/matrix/qr_family/qr_family_art.h"
#include "symbologies/matrix/qr_family/qr_prepare.h"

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
// The module size the panel shows in millimetres is held to the artboard's largest length.
inline constexpr double kQrMaxModulePt = kMaxLengthMm * 72.0 / 25.4;

// The data and the entered data of a QR-family block: text cut at a character boundary to what
// each field holds.
void StoreQrFamilyData(std::span<char> data, std::span<char> enteredData, std::string_view text);
// A data-merge field as converted (MakeQrFamilyFieldUtf8) for a data field of room bytes: the text
// whole, or none when the conversion made it longer than the field holds (refused, never cut).
inline std::string_view QrFamilyMergeText(const std::string& converted, std::size_t room) {
  return converted.size() <= room ? std::string_view(converted) : std::string_view();
}
template <class P>
void StoreQrFamilyData(P& p, std::string_view text) {
  StoreQrFamilyData(p.data, p.enteredData, text);
}
// The sample data of the block's GS1 flag into the data and entered data.
template <class P>
void StoreQrFamilySampleData(P& p) {
  StoreQrFamilyData(p, p.gs1 == 1 ? kQrGs1SampleData : kQrSampleData);
}
// The start of a QR-family block's factory values: every byte zeroed, the panel's preset file
// names, colours and text style unset, then what every QR-family panel starts with: line-shaped
// modules, CR LF line ends, the text shown below the symbol at 100 % horizontal scale.
template <class P>
void StartQrFamilyFactoryNumbers(P& p, std::size_t panelType) {
  std::memset(static_cast<void*>(&p), 0, sizeof p);  // trivially copyable; far too large for a temporary
  const BarcodeFactoryRow& files = kBarcodeFactory[panelType];
  CopyUtf8Bounded(p.header.presetFile, files.presetFile);
  CopyUtf8Bounded(p.header.oldPresetFile, files.oldPresetFile);
  p.colorSettings = ColorSettings{};
  p.textStyle = TextStyle{};
  p.moduleShape = static_cast<std::int16_t>(ModuleShape::kLine);
  p.lineEndCode = kLineEndCrLf;
  p.textShown = 1;
  p.textPlacement = 9;
  p.horizontalScale = 100;
}

// The module size (points) and dark-module correction (1/1000 mm) read from outside, held by the
// rule of every 2-D panel (HoldReadMatrixModule) to the canvas and the field's limits.
inline void HoldReadQrFamilyModule(double& moduleSize, double& correction, double defaultModulePt) {
  HoldReadMatrixModule(moduleSize, correction, defaultModulePt, kQrMaxModulePt,
                       {-kQrMaxDarkModuleCorrection, kQrMaxDarkModuleCorrection});
}

// A choice read from outside: its automatic value, or lo-hi; anything else takes the factory value.
inline void HoldQrFamilyChoice(std::int16_t& v, std::int16_t factory, std::int16_t automatic, std::int16_t lo,
                               std::int16_t hi) {
  const bool outside = v != automatic && (v < lo || v > hi);
  NoteHeldRead(outside);
  if (outside) v = factory;
}

// The longest module size and text offset the panels take, in points.
inline constexpr double kQrPanelMaxLengthPt = 16383;

// The background opacity and the text's values of a block read from outside (every QR-family block
// names them alike): values that are not finite take their factory values, the others are held to
// the panel's limits; a style kind outside -1 to 1 becomes -1.
template <class P>
void ClampQrFamilyText(P& p) {
  HoldReadValue(p.opacity, 0, 0, 1, kOpacityFieldName);
  // The offsets as the panel takes them (TakeOffset), to the point.
  HoldReadValue(p.textOffsetX, 0, -kQrPanelMaxLengthPt, kQrPanelMaxLengthPt, kTextOffsetFieldName);
  HoldReadValue(p.textOffsetY, 0, -kQrPanelMaxLengthPt, kQrPanelMaxLengthPt, kTextOffsetFieldName);
  HoldReadValue(p.tracking, 0, kTrackingLimits, kTrackingFieldName);
  HoldReadValue(p.horizontalScale, 100, kHorizontalScaleLimits, kHorizontalScaleFieldName);
  HoldReadFontSize(p.textStyle.fontSize, kFontSizeLimits.lower, kFontSizeLimits, kFontSizeFieldName);
  HoldReadStyleKind(p.textStyle.styleKind);
}

// What ClampQrParams does to the fields every QR-family block has (the quiet zone's factory value
// given): mode choice, effective mode, shape, quiet zone, placement, line-end code, GS1 flag, the
// reals, the flags both blocks have and the texts' ends.
template <class P>
void ClampQrFamilyShared(P& p, std::int16_t quietZoneFactory) {
  HoldReadCode(p.modeChoice, -2, -2, 6);
  HoldReadCode(p.effectiveMode, 0, 0, 5);
  HoldReadCode(p.moduleShape, static_cast<std::int16_t>(ModuleShape::kLine), 0, 3);
  HoldReadCode(p.quietZone, quietZoneFactory, 0, kQrMaxQuietZone, kQuietZoneFieldName);
  HoldReadCode(p.textPlacement, 9, 0, 11, kPlacementFieldName);
  HoldReadCode(p.lineEndCode, 2, 0, 2);
  HoldReadCode(p.gs1, 0, 0, 1);

  HoldReadQrFamilyModule(p.moduleSize, p.darkModuleCorrection, kQrDefaultModulePt);
  ClampQrFamilyText(p);
  HoldReadValue(p.lineSpacing, 1.2, kHorizontalScaleLimits.lower / 100, kHorizontalScaleLimits.upper / 100,
                kLineSpacingFieldName);

  for (std::int32_t* flag : {&p.overprintModules, &p.overprintText, &p.opacityOn, &p.inverted, &p.textShown,
                             &p.outlineText, &p.lineBreakPerAi})
    HoldReadFlag(*flag);
  p.excluded[sizeof p.excluded - 1] = '\0';
  p.data[sizeof p.data - 1] = '\0';
  p.enteredData[sizeof p.enteredData - 1] = '\0';
}
