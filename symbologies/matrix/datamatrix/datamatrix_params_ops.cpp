/*
 * Resets a Data Matrix block to its factory values, fills a new panel's block, brings values read
 * from outside within the panel's limits, and stores the block's two texts.
 * SetDataMatrixFactoryNumbers rebuilds the block from its member initialisers and copies in the
 * panel's preset file names. SetDataMatrixFactoryValues adds the colours and the resolved text
 * font, and InitDataMatrixParams lays the preset block over the result. The Of variants reach the
 * block through its header for the table operations. ClampDataMatrixParams keeps the factory block
 * as its fallback for values it cannot keep.
 */
#include "symbologies/matrix/datamatrix/datamatrix_params_ops.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "barcode/barcode_limits.h"
#include "barcode/color_settings.h"
#include "barcode/fonts.h"
#include "barcode/panel/field_names.h"
#include "barcode/panel/panel_classes.h"
#include "plugin/presets/preset_number_rule.h"
#include "plugin/presets/preset_store.h"
#include "plugin/strings.h"
#include "symbologies/matrix/datamatrix/datamatrix_tables.h"

namespace {

// The panel's row in kBarcodeFactory, the same type number its controller class is registered
// under.
constexpr std::size_t kDataMatrixType = 26;

}  // namespace

void SetDataMatrixFactoryNumbers(DataMatrixParams& p) {
  // Assigning a fresh block resets every field, including the data and excluded texts, so the
  // member initialisers are the factory values.
  p = DataMatrixParams{};
  const BarcodeFactoryRow& files = kBarcodeFactory[kDataMatrixType];
  CopyUtf8Bounded(p.head.header.presetFile, files.presetFile);
  CopyUtf8Bounded(p.head.header.oldPresetFile, files.oldPresetFile);
}

void SetDataMatrixFactoryValues(DataMatrixParams& p) {
  // The numbers come first: their whole-block assignment would otherwise wipe the colours and font
  // set after them.
  SetDataMatrixFactoryNumbers(p);
  InitColorSlots(p.head.colorSettings.slots);
  ResolveTextFont(p.textStyle, kDataMatrixTextHeightMm);
}

void InitDataMatrixParams(DataMatrixParams& p) {
  SetDataMatrixFactoryValues(p);
  // The preset block is initialised only after the factory values are complete, so a missing
  // preset file can be created from them.
  InitialisePresetBlock(&p.head.header);
}

void InitDataMatrixParamsOf(ParamsHeader* block) { InitDataMatrixParams(DataMatrixBlock(*block)); }
void SetDataMatrixFactoryValuesOf(ParamsHeader& block) { SetDataMatrixFactoryValues(DataMatrixBlock(block)); }

void ClampDataMatrixParams(DataMatrixParams& p) {
  // Supplies the fallback values the hold helpers restore.
  const DataMatrixParams f{};  // the member initialisers are the factory values
  const auto sizeIndex = [](std::int16_t& v, std::size_t rows) {
    // Only -2 is allowed below zero. For example, square index 24 with 24 rows, or -1, is outside
    // and becomes automatic (-2).
    const bool outside = v != kDataMatrixAutomaticSize && (v < 0 || v >= static_cast<std::int16_t>(rows));
    NoteHeldRead(outside);
    if (outside) v = kDataMatrixAutomaticSize;
  };
  sizeIndex(p.squareSizeIndex, kDataMatrixSquareRows);
  sizeIndex(p.rectSizeIndex, kDataMatrixRectRows);
  HoldReadCode(p.symbolShape, f.symbolShape, 0, 1);
  // The list's separator (-1) the panel holds when it is picked, encoding nothing (the fault line
  // says so): "Last Setting" brings it back so, a preset holding it is refused by the list's label.
  const bool separator = p.encodation == kDataMatrixSeparatorScheme;
  // Under the as-saved number rule, the separator (-1) is kept as picked. In every other case the
  // encodation is held within 0 to kBase256, unless it is automatic.
  if (!separator || CurrentPresetNumberRule() != PresetNumberRule::kAsSaved) {
    if (p.encodation != static_cast<std::int16_t>(DataMatrixScheme::kAuto))
      HoldReadCode(p.encodation, f.encodation, 0, static_cast<std::int16_t>(DataMatrixScheme::kBase256),
                   kEncodationFieldName);
  }
  HoldReadCode(p.moduleShape, f.moduleShape, 0, 3);
  HoldReadCode(p.textPlacement, f.textPlacement, 0, kDataMatrixLastPlacement, kPlacementFieldName);
  HoldReadWithin<std::int16_t>(p.quietZone, 0, kDataMatrixMaxQuietZone, kQuietZoneFieldName);
  // Any valid chosen row lies in -1 up to the square and rectangle rows together, less one.
  // Anything else means no size has been chosen.
  if (p.chosenSizeIndex < -1 ||
      p.chosenSizeIndex >= static_cast<std::int16_t>(kDataMatrixSquareRows + kDataMatrixRectRows)) {
    NoteHeldRead(true);
    p.chosenSizeIndex = -1;
  }

  HoldReadMatrixModule(p.moduleSize, p.darkModuleCorrection, f.moduleSize, kDataMatrixMaxLengthPt,
                       {-kDataMatrixMaxCorrection, kDataMatrixMaxCorrection});
  HoldReadValue(p.lineSpacing, f.lineSpacing, kDataMatrixMinLineSpacing, kDataMatrixMaxLineSpacing,
                kLineSpacingFieldName);
  HoldReadValue(p.textOffsetX, f.textOffsetX, -kDataMatrixMaxLengthPt, kDataMatrixMaxLengthPt, kTextOffsetFieldName);
  HoldReadValue(p.textOffsetY, f.textOffsetY, -kDataMatrixMaxLengthPt, kDataMatrixMaxLengthPt, kTextOffsetFieldName);
  HoldReadValue(p.tracking, f.tracking, kTrackingLimits, kTrackingFieldName);
  HoldReadValue(p.horizontalScale, f.horizontalScale, kHorizontalScaleLimits, kHorizontalScaleFieldName);
  HoldReadValue(p.head.opacity, 0, 0, 1, kOpacityFieldName);
  HoldReadFontSize(p.textStyle.fontSize, kFontSizeLimits.lower, kFontSizeLimits, kFontSizeFieldName);
  HoldReadStyleKind(p.textStyle.styleKind);

  // Each of these eight flags is held to 0 or 1.
  for (std::int32_t* flag : {&p.head.overprintBars, &p.head.overprintText, &p.head.opacityOn, &p.gs1Mode, &p.textShown,
                             &p.outlineText, &p.inverted, &p.gs1LineBreak})
    HoldReadFlag(*flag);
  // A block read from outside may fill its fields to the last byte. Zeroing that byte keeps
  // C-string readers within the field.
  p.data[sizeof p.data - 1] = '\0';
  p.excludedChars[sizeof p.excludedChars - 1] = '\0';
}

bool StoreDataMatrixData(DataMatrixParams& p, std::string_view data) {
  // Storing stops at the first zero. For example, "AB\0C" stores 2 bytes.
  const std::size_t n = std::min(data.size(), data.find('\0'));
  // 16386 - 3 = 16383, the panel's longest data text. The memset below zeroes the whole tail so no
  // earlier bytes remain.
  if (n > kDataMatrixDataBytes - 3) return false;  // 16,383 bytes of text at most
  std::memcpy(p.data, data.data(), n);
  std::memset(p.data + n, 0, sizeof p.data - n);
  return true;
}

void StoreDataMatrixExcluded(DataMatrixParams& p, std::string_view excluded) {
  std::memset(p.excludedChars, 0, sizeof p.excludedChars);
  std::string kept;
  for (char c : excluded.substr(0, std::min(excluded.size(), excluded.find('\0'))))
    if (c != '\r' && c != '\n') kept.push_back(c);
  // CR and LF are dropped before counting. For example, 32 kept bytes exceed 31, so the field
  // stays all zeros.
  if (kept.size() > sizeof p.excludedChars - 1) return;  // an over-long list counts as empty
  std::memcpy(p.excludedChars, kept.data(), kept.size());
}
