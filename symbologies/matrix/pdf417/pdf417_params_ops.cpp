/*
 * Builds, initialises and clamps the PDF417 parameter block, and stores its two texts.
 * Pdf417FactoryNumbers makes a block without calling the host. SetPdf417FactoryValues adds the
 * colour slots and the resolved font on top of it, and InitPdf417Params then hands the finished
 * block to the preset store. ClampPdf417Params runs after values come from outside. It takes its
 * fallbacks from a fresh set of factory numbers and ends by passing both texts back through their
 * stores. Those stores copy through a std::string first, so the source may be the field itself.
 */
#include "symbologies/matrix/pdf417/pdf417_params_ops.h"

#include <algorithm>
#include <cstring>

#include "barcode/barcode_limits.h"
#include "barcode/color_settings.h"
#include "barcode/fonts.h"
#include "barcode/panel/field_names.h"
#include "plugin/presets/preset_store.h"
#include "plugin/strings.h"
#include "barcode/control_mnemonics.h"
#include "symbologies/matrix/matrix_geometry.h"

// Value-initialisation leaves every field not named here at zero. The requested columns start at
// 3, while rows and level start automatic. The effective rows, columns and level start at -1. A
// height of -1 is the automatic height.
Pdf417Params Pdf417FactoryNumbers() {
  Pdf417Params p{};
  CopyUtf8Bounded(p.header.presetFile, kPdf417PresetFile);
  p.requestedRows = -1;
  p.rows = -1;
  p.requestedColumns = 3;
  p.columns = -1;
  p.requestedLevel = -1;
  p.level = -1;
  p.compactionMode = kPdf417CompactionAuto;
  StorePdf417Data(p, kPdf417SampleData);
  p.textShown = 1;
  p.moduleWidth = 1.0;
  p.moduleHeight = -1.0;
  p.horizontalQuietZone = 2;
  p.verticalQuietZone = 2;
  p.textStyle.fontIndex = -1;
  p.textStyle.styleKind = -1;
  p.textPlacement = 4;
  p.horizontalScale = 100;
  return p;
}

// The assignment replaces the whole block, header included, so the colour slots and the font must
// be set after it, never before.
void SetPdf417FactoryValues(Pdf417Params& p) {
  p = Pdf417FactoryNumbers();
  InitColorSlots(p.colorSettings.slots);
  ResolveTextFont(p.textStyle, kPdf417TextHeightMm);
}

// The factory values have to be in place before the preset block is initialised, because the
// preset step builds on them.
void InitPdf417Params(Pdf417Params& p) {
  SetPdf417FactoryValues(p);
  InitialisePresetBlock(&p.header);
}

// The block must be the header of a Pdf417Params. The standard-layout assertion keeps the header
// at offset 0, which makes the reinterpretation valid.
void InitPdf417ParamsOf(ParamsHeader* block) { InitPdf417Params(Pdf417Block(*block)); }

namespace {

// A signed count whose negative values mean automatic: negative within [-most, -1] (or exactly
// automaticValue when it is given), positive within [least, most].
// A count past its range (either way) is a number the panel refuses (NoteHeldRead).
std::int16_t HoldPdf417Count(std::int16_t v, std::int16_t least, std::int16_t most, bool oneAutomaticValue,
                             std::string_view field) {
  // With a single automatic value, any negative value becomes -1 and no note is made. Otherwise a
  // negative value keeps its count, floored at -most. For rows, -120 is noted and becomes -90, and
  // -7 stays -7.
  if (v < 0) {
    if (oneAutomaticValue) return -1;
    NoteHeldRead(v < -most, field);
    return std::max<std::int16_t>(v, static_cast<std::int16_t>(-most));
  }
  // Zero and positive values go to HoldReadWithin with [least, most]. For example, a column count
  // of 0 is checked against 1..30.
  HoldReadWithin(v, least, most, field);
  return v;
}

}  // namespace

// A height that is neither below nor above 0 fails this test, which covers both 0 and NaN.
bool Pdf417ModulesDrawable(const Pdf417Params& p) {
  return MatrixModuleDrawable(p.moduleWidth, p.darkModuleCorrection) &&
         (p.moduleHeight < 0 || p.moduleHeight > 0);
}

void ClampPdf417Params(Pdf417Params& p) {
  // Built on each call and never touching the host, so it supplies only numeric fallbacks and no
  // colours or font.
  const Pdf417Params f = Pdf417FactoryNumbers();
  p.requestedRows = HoldPdf417Count(p.requestedRows, kPdf417MinRows, kPdf417MaxRows, false, kRowsFieldName);
  p.requestedColumns =
      HoldPdf417Count(p.requestedColumns, kPdf417MinColumns, kPdf417MaxColumns, true, kColumnsFieldName);
  p.requestedLevel = HoldPdf417Count(p.requestedLevel, 0, kPdf417MaxLevel, true, kLevelFieldName);
  // The compaction code falls back to the factory -2 (automatic) when it lies outside -2..2.
  HoldReadCode(p.compactionMode, f.compactionMode, kPdf417CompactionAuto, kPdf417CompactionNumeric);
  HoldReadWithin(p.horizontalQuietZone, kPdf417MinQuietZone, kPdf417MaxQuietZone, kAcrossQuietZoneFieldName);
  HoldReadWithin(p.verticalQuietZone, kPdf417MinQuietZone, kPdf417MaxQuietZone, kDownQuietZoneFieldName);
  HoldReadCode(p.textPlacement, f.textPlacement, 0, kPdf417PlacementCount - 1, kPlacementFieldName);

  // A module no reader reads takes the factory width or no correction, a height of 0 the automatic
  // height, as other values outside the ranges are brought back into them.
  HoldReadMatrixModule(p.moduleWidth, p.darkModuleCorrection, f.moduleWidth, kPdf417MaxLengthPt,
                       kBarWidthCorrectionLimits);
  // A height of 0 or below becomes automatic: 0 → -1 and -5 → -1. NaN is not <= 0, so it reaches
  // HoldReadValue with the factory -1 as its fallback.
  if (p.moduleHeight <= 0)
    p.moduleHeight = -1.0;
  else
    HoldReadValue(p.moduleHeight, f.moduleHeight, 0, kPdf417MaxLengthPt, kModuleHeightFieldName);
  HoldReadValue(p.textOffsetX, f.textOffsetX, -kPdf417MaxLengthPt, kPdf417MaxLengthPt, kTextOffsetFieldName);
  HoldReadValue(p.textOffsetY, f.textOffsetY, -kPdf417MaxLengthPt, kPdf417MaxLengthPt, kTextOffsetFieldName);
  HoldReadValue(p.tracking, f.tracking, kTrackingLimits, kTrackingFieldName);
  HoldReadValue(p.horizontalScale, f.horizontalScale, kHorizontalScaleLimits, kHorizontalScaleFieldName);
  HoldReadFontSize(p.textStyle.fontSize, kFontSizeLimits.lower, kFontSizeLimits, kFontSizeFieldName);
  // Opacity has fallback 0 and range 0..1.
  HoldReadValue(p.opacity, 0, 0, 1, kOpacityFieldName);
  HoldReadStyleKind(p.textStyle.styleKind);
  // Each of the seven int32 flags is brought to 0 or 1.
  for (std::int32_t* flag : {&p.overprintModules, &p.overprintText, &p.opacityEnabled, &p.compact, &p.textShown,
                             &p.outlineText, &p.inverted})
    HoldReadFlag(*flag);
  // The field is re-stored through its own view. A field without a terminator yields at most 8,193
  // bytes here, which the store cuts back to 8,192 at a UTF-8 boundary and zero-terminates.
  StorePdf417Data(p, Pdf417DataText(p));
  StorePdf417Excluded(p, Pdf417ExcludedText(p));
}

// strnlen is bounded by the field size, so a field with no zero byte is read only to its end.
std::string_view Pdf417DataText(const Pdf417Params& p) { return {p.data, strnlen(p.data, sizeof p.data)}; }
std::string_view Pdf417ExcludedText(const Pdf417Params& p) {
  return {p.excludedChars, strnlen(p.excludedChars, sizeof p.excludedChars)};
}

// The limit is sizeof p.data - 1, which is 8,192 bytes. Clearing the whole field first means the
// terminator and any bytes past the new text are zero.
void StorePdf417Data(Pdf417Params& p, std::string_view data) {
  // Built aside: data may be the field itself.
  const std::string kept(Utf8Prefix(data, sizeof p.data - 1));
  std::memset(p.data, 0, sizeof p.data);
  std::memcpy(p.data, kept.data(), kept.size());
}

// The text is cut to 31 bytes of the 33-byte field, so the last two bytes always stay zero.
void StorePdf417Excluded(Pdf417Params& p, std::string_view excluded) {
  const std::string kept(Utf8Prefix(excluded, kPdf417PanelExcludedBytes));
  std::memset(p.excludedChars, 0, sizeof p.excludedChars);
  std::memcpy(p.excludedChars, kept.data(), kept.size());
}

// The default maxBytes is 8,192, the data field's text capacity.
std::string Pdf417DataLine(std::string_view data, std::size_t maxBytes) {
  return ControlBytesAsMnemonics(data, maxBytes);
}
