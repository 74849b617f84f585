/*
 * Fills, restores and range-holds the Micro QR parameter block, and adapts it to the symbology
 * table's generic operations through its header. Factory numbers are set without the host, and
 * colours and the label font are added after them; a new panel first frees earlier data parts and
 * then lays its preset block over the factory values. Data always go into the working and typed
 * fields together, and RestoreMicroQrData copies the typed field back over the working one. Values
 * read from tags or presets pass through ClampMicroQrParams, which pulls each stray value back to
 * a fixed value and notes every held read.
 */
#include "symbologies/matrix/micro_qr/micro_qr_params_ops.h"

#include <algorithm>
#include <cstring>

#include "barcode/barcode_limits.h"
#include "barcode/fonts.h"
#include "barcode/merge_data/merge_text.h"
#include "barcode/panel/field_names.h"
#include "barcode/panel/panel_classes.h"
#include "plugin/presets/preset_store.h"
#include "plugin/strings.h"
#include "plugin/text_encoding.h"
#include "symbologies/matrix/module_shape.h"
#include "symbologies/matrix/qr_family/qr_family_params.h"
#include "symbologies/matrix/qr_family/qr_family_serial.h"
#include "symbologies/matrix/qr_family/qr_prepare.h"
#include "symbologies/matrix/qr_family/structured_append.h"

namespace {

// Panel type handed to the shared QR-family factory setup.
constexpr std::size_t kMicroQrPanelType = 24;

// A value is held only when it is neither the automatic choice nor within lo to hi: with lo 0 and
// hi 3, a 4 becomes kMicroQrAutomatic, while 2 or the automatic value pass unchanged.
void HoldMicroQrChoice(std::int16_t& v, std::int16_t lo, std::int16_t hi) {
  const bool outside = v != kMicroQrAutomatic && (v < lo || v > hi);
  // Called for every value, telling whether this one had to be held.
  NoteHeldRead(outside);
  if (outside) v = kMicroQrAutomatic;
}

}  // namespace

void StoreMicroQrData(MicroQrParams& p, std::string_view text) {
  // Both fields are zeroed whole first, so no tail of earlier, longer data is left past the new
  // text.
  std::memset(p.data, 0, sizeof p.data);
  std::memset(p.panelData, 0, sizeof p.panelData);
  CopyUtf8Bounded(p.data, text);
  CopyUtf8Bounded(p.panelData, text);
}

void RestoreMicroQrData(MicroQrParams& p) {
  std::memset(p.data, 0, sizeof p.data);
  // strnlen keeps the read inside panelData even when it holds no terminator.
  CopyUtf8Bounded(p.data, std::string_view(p.panelData, strnlen(p.panelData, sizeof p.panelData)));
}

void SetMicroQrFactoryNumbers(MicroQrParams& p) {
  StartQrFamilyFactoryNumbers(p, kMicroQrPanelType);
  p.level = 0;
  p.requestedVersion = kMicroQrAutomatic;
  // -1 means no version chosen yet; BuildMicroQrGeometry draws nothing for it.
  p.version = -1;
  p.mode = -2;
  p.engineMode = 0;
  p.moduleSize = kMicroQrDefaultModulePt;
  p.quietZone = kMicroQrMinQuietZone;
  p.mask = kMicroQrAutomatic;
  // The sample text becomes both the working and the typed data.
  StoreMicroQrData(p, kMicroQrSampleData);
}

void SetMicroQrFactoryValues(MicroQrParams& p) {
  SetMicroQrFactoryNumbers(p);
  InitColorSlots(p.colorSettings.slots);
  ResolveLabelFont(p.textStyle, kMicroQrTextHeightMm);
}

void InitMicroQrParams(MicroQrParams& p) {
  // The data-part blocks of the previous check are freed, not forgotten.
  FreeStructuredAppendBuffers();
  SetMicroQrFactoryValues(p);
  // Comes after the factory values so the preset block is laid over them.
  InitialisePresetBlock(&p.header);
}

void ClampMicroQrParams(MicroQrParams& p) {
  // Arguments read as value, fallback, low, high: a level outside 0-2 becomes 0.
  HoldReadCode(p.level, 0, 0, 2, kLevelFieldName);
  HoldMicroQrChoice(p.requestedVersion, 0, 3);
  HoldMicroQrChoice(p.mask, 0, 3);
  HoldReadCode(p.mode, -2, -2, 6);
  HoldReadCode(p.engineMode, 0, 0, 5);
  // The chosen version is 1-4 or -1, unlike the requested one, which is an index 0-3.
  if (p.version != -1 && (p.version < 1 || p.version > 4)) {
    NoteHeldRead(true);
    p.version = -1;
  }
  HoldReadCode(p.moduleShape, static_cast<std::int16_t>(ModuleShape::kLine), 0, 3);
  HoldReadCode(p.textPlacement, 9, 0, 11, kPlacementFieldName);
  HoldReadWithin(p.quietZone, kMicroQrMinQuietZone, kMicroQrMaxQuietZone, kQuietZoneFieldName);
  HoldReadCode(p.lineEndCode, kLineEndCrLf, 0, 2);

  // Module size and dark-module correction are held together, with 1 pt as the size's fallback.
  HoldReadQrFamilyModule(p.moduleSize, p.darkModuleCorrection, kMicroQrDefaultModulePt);
  ClampQrFamilyText(p);

  // Each flag field is reached through a member pointer and held by the same call.
  for (std::int32_t MicroQrParams::*flag : {&MicroQrParams::overprintModules, &MicroQrParams::overprintText,
                                            &MicroQrParams::opacityEnabled, &MicroQrParams::inverted,
                                            &MicroQrParams::textShown, &MicroQrParams::outlineText})
    HoldReadFlag(p.*flag);
  // The last byte is forced to zero so both texts end within their fields even when data read from
  // outside filled them.
  p.data[sizeof p.data - 1] = '\0';
  p.panelData[sizeof p.panelData - 1] = '\0';
}

void InitMicroQrParamsOf(ParamsHeader* block) { InitMicroQrParams(MicroQrBlock(*block)); }
void SetMicroQrFactoryValuesOf(ParamsHeader& block) { SetMicroQrFactoryValues(MicroQrBlock(block)); }

std::optional<std::string> TakeMicroQrMergeField(const ParamsHeader& templ, std::string_view field) {
  // One byte of the data field is kept for the terminator.
  return TakeQrFamilyMergeField(field, MicroQrBlock(templ).mode, kMicroQrDataBytes - 1);
}

void PutMicroQrMergeData(ParamsHeader* block, std::string_view field, AIArtHandle target) {
  MicroQrParams& p = MicroQrBlock(*block);
  // The field is converted by the block's mode, then stored as both working and typed data.
  StoreMicroQrData(p, QrFamilyMergeText(MakeQrFamilyFieldUtf8(field, p.mode), kMicroQrDataBytes - 1));
  p.targetArt = target;
}

SerialStartData MicroQrSerialStartData(const ParamsHeader& block) {
  // The false is the no-warning flag of the start data.
  return {Utf8OrShiftJis(BoundedFieldText(MicroQrBlock(block).data)), false};
}

std::vector<bool> MicroQrSerialLiteralBytes(const ParamsHeader& block, std::string_view typed) {
  return QrFamilySerialLiteralBytes(MicroQrBlock(block), typed, false);
}
