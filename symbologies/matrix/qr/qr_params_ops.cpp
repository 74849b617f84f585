#include "symbologies/matrix/qr/qr_params_ops.h"

#include <cmath>
#include <cstring>

#include "barcode/barcode_limits.h"
#include "barcode/fonts.h"
#include "barcode/merge_text.h"
#include "plugin/controller_factory.h"
#include "plugin/presets/preset_store.h"
#include "plugin/strings.h"
#include "symbologies/matrix/module_shape.h"
#include "symbologies/matrix/qr/qr_prepare.h"
#include "symbologies/matrix/qr/structured_append.h"

namespace {

constexpr std::size_t kQrPanelType = 23;

// The module size the panel shows in millimetres is held to the artboard's largest length.
constexpr double kQrMaxModulePt = kMaxLengthMm * 72.0 / 25.4;

void HoldQrChoice(std::int16_t& v, std::int16_t factory, std::int16_t automatic, std::int16_t lo, std::int16_t hi) {
  if (v != automatic && (v < lo || v > hi)) v = factory;
}

}  // namespace

void StoreQrData(QrParams& p, std::string_view text) {
  std::memset(p.data, 0, sizeof p.data);
  std::memset(p.enteredData, 0, sizeof p.enteredData);
  CopyUtf8Bounded(p.data, text);
  CopyUtf8Bounded(p.enteredData, text);
}

void PutQrMergeData(ParamsHeader* block, std::string_view field, AIArtHandle target) {
  QrParams& p = QrBlock(*block);
  StoreQrData(p, MakeQrFamilyFieldUtf8(field, p.modeChoice));
  p.targetArt = target;
}

void StoreQrSampleData(QrParams& p) { StoreQrData(p, p.gs1 == 1 ? kQrGs1SampleData : kQrSampleData); }

void SetQrFactoryNumbers(QrParams& p, bool gs1) {
  std::memset(static_cast<void*>(&p), 0, sizeof p);  // trivially copyable; far too large for a temporary
  const BarcodeFactoryRow& files = kBarcodeFactory[kQrPanelType];
  CopyUtf8Bounded(p.header.presetFile, files.presetFile);
  CopyUtf8Bounded(p.header.oldPresetFile, files.oldPresetFile);
  p.colorSettings = ColorSettings{};
  p.textStyle = TextStyle{};
  p.model = 1;
  p.level = 1;
  p.model1Version = kQrVersionAutomatic;
  p.model2Version = kQrVersionAutomatic;
  p.chosenVersion = -1;
  p.modeChoice = -2;
  p.partsChoice = -1;
  p.partsCount = 1;
  p.moduleSize = kQrDefaultModulePt;
  p.moduleShape = static_cast<std::int16_t>(ModuleShape::kLine);
  p.gs1 = gs1 ? 1 : 0;
  p.quietZone = 4;
  p.columns = 16;
  p.lineEndCode = kLineEndCrLf;
  p.mask = -2;
  p.textShown = 1;
  p.textPlacement = 9;
  p.lineSpacing = 1.2;
  p.horizontalScale = 100;
  p.lineBreakPerAi = p.gs1;
  StoreQrSampleData(p);
}

void SetQrFactoryValues(QrParams& p, bool gs1) {
  SetQrFactoryNumbers(p, gs1);
  InitColorSlots(p.colorSettings.slots);
  ResolveLabelFont(p.textStyle, kQrTextHeightMm);
}

void InitQrParams(QrParams& p) {
  // The blocks of the previous check are freed, not forgotten: shutdown would no longer see them.
  FreeStructuredAppendBuffers();
  SetQrFactoryValues(p, p.gs1 == 1);
  InitialisePresetBlock(&p.header);
}

void ClampQrParams(QrParams& p) {
  HoldReadCode(p.model, 1, 0, 1);
  HoldReadCode(p.level, 1, 0, 3);
  HoldQrChoice(p.model1Version, kQrVersionAutomatic, kQrVersionAutomatic, 0, 13);
  HoldQrChoice(p.model2Version, kQrVersionAutomatic, kQrVersionAutomatic, 0, 39);
  HoldReadCode(p.modeChoice, -2, -2, 6);
  HoldReadCode(p.effectiveMode, 0, 0, 5);
  HoldQrChoice(p.partsChoice, -1, -1, 1, 16);
  HoldReadCode(p.partsCount, 1, 1, 16);
  HoldReadCode(p.columns, 16, 1, kQrColumnsAutomatic);
  HoldQrChoice(p.mask, -2, -2, 0, 7);
  HoldReadCode(p.moduleShape, static_cast<std::int16_t>(ModuleShape::kLine), 0, 3);
  HoldReadCode(p.quietZone, 4, 0, kQrMaxQuietZone);
  HoldReadCode(p.textPlacement, 9, 0, 11);
  HoldReadCode(p.lineEndCode, kLineEndCrLf, 0, 2);
  HoldReadCode(p.dataFormatKind, 0, 0, kQrLastDataFormatKind);
  HoldReadCode(p.gs1, 0, 0, 1);
  if (p.chosenVersion != -1 && (p.chosenVersion < 1 || p.chosenVersion > 40)) p.chosenVersion = -1;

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

  for (std::int32_t QrParams::*flag : {&QrParams::overprintModules, &QrParams::overprintText, &QrParams::opacityOn,
                                       &QrParams::logoGuide, &QrParams::inverted, &QrParams::textShown,
                                       &QrParams::outlineText, &QrParams::lineBreakPerAi})
    HoldReadFlag(p.*flag);
  p.excluded[sizeof p.excluded - 1] = '\0';
  p.data[sizeof p.data - 1] = '\0';
  p.formatData[sizeof p.formatData - 1] = '\0';
  p.enteredData[sizeof p.enteredData - 1] = '\0';
}

void InitQrParamsOf(ParamsHeader* block) { InitQrParams(QrBlock(*block)); }

void SetQrFactoryValuesOf(ParamsHeader& block) {
  QrParams& p = QrBlock(block);
  SetQrFactoryValues(p, p.gs1 == 1);
}
