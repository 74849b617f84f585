/*
 * Sets, initialises and bounds the rMQR parameter block, and passes the data-merge and serial
 * hooks to their QR-family counterparts through the block seen from its header. Factory values
 * build in layers: the numbers only, then colours and the label font, then for a new panel the
 * structured-append buffers freed and the preset store's initialisation laid over them.
 * ClampRmqrParams brings values read from outside within range and resets a chosen version that
 * cannot be valid.
 */
#include "symbologies/matrix/rmqr/rmqr_params_ops.h"

#include <cstring>

#include "barcode/fonts.h"
#include "barcode/merge_data/merge_text.h"
#include "barcode/panel/field_names.h"
#include "barcode/panel/panel_classes.h"
#include "plugin/presets/preset_store.h"
#include "plugin/strings.h"
#include "plugin/text_encoding.h"
#include "symbologies/matrix/qr_family/qr_family_params.h"
#include "symbologies/matrix/qr_family/qr_family_serial.h"
#include "symbologies/matrix/qr_family/qr_prepare.h"
#include "symbologies/matrix/qr_family/structured_append.h"
#include "symbologies/matrix/rmqr/rmqr_encoder.h"

namespace {

constexpr std::size_t kRmqrPanelType = 25;

}  // namespace

void StoreRmqrData(RmqrParams& p, std::string_view text) { StoreQrFamilyData(p, text); }

void StoreRmqrSampleData(RmqrParams& p) { StoreQrFamilySampleData(p); }

std::optional<std::string> TakeRmqrMergeField(const ParamsHeader& templ, std::string_view field) {
  // The limit is one less than the data field, which leaves room for its terminating zero.
  return TakeQrFamilyMergeField(field, RmqrBlock(templ).modeChoice, kRmqrDataBytes - 1);
}

void PutRmqrMergeData(ParamsHeader* block, std::string_view field, AIArtHandle target) {
  RmqrParams& p = RmqrBlock(*block);
  StoreRmqrData(p, QrFamilyMergeText(MakeQrFamilyFieldUtf8(field, p.modeChoice), kRmqrDataBytes - 1));
  p.targetArt = target;
}

SerialStartData RmqrSerialStartData(const ParamsHeader& block) { return QrFamilySerialStartData(RmqrBlock(block)); }

std::optional<std::string> RmqrSerialCopyData(const ParamsHeader& block, std::string_view value) {
  return QrFamilySerialCopyData(RmqrBlock(block), value);
}

std::vector<bool> RmqrSerialLiteralBytes(const ParamsHeader& block, std::string_view typed) {
  const RmqrParams& p = RmqrBlock(block);
  // Only a gs1 of exactly 1 counts as the GS1 mode, as throughout the block.
  return QrFamilySerialLiteralBytes(p, typed, p.gs1 == 1);
}

std::optional<std::vector<bool>> RmqrSerialCountedBytes(const ParamsHeader& block, std::string_view typed) {
  return QrFamilySerialCountedBytes(RmqrBlock(block), typed);
}

std::string_view RmqrSerialExcluded(const ParamsHeader& block) { return QrFamilySerialExcluded(RmqrBlock(block)); }

void SetRmqrFactoryNumbers(RmqrParams& p, bool gs1) {
  StartQrFamilyFactoryNumbers(p, kRmqrPanelType);
  p.level = 0;
  p.requestedVersion = kRmqrVersionAutomatic;
  // A chosenVersion of -1 marks that no check has run yet, and BuildRmqrGeometry draws nothing
  // while it holds.
  p.chosenVersion = -1;
  p.versionOrder = static_cast<std::int16_t>(RmqrVersionOrder::kHeight);
  p.modeChoice = -2;
  p.moduleSize = kQrDefaultModulePt;
  p.gs1 = gs1 ? 1 : 0;
  p.quietZone = kRmqrFactoryQuietZone;
  p.lineSpacing = 1.2;
  // Line break per AI follows the GS1 flag: 1 in the GS1 mode, 0 otherwise.
  p.lineBreakPerAi = p.gs1;
  StoreRmqrSampleData(p);
}

void SetRmqrFactoryValues(RmqrParams& p, bool gs1) {
  SetRmqrFactoryNumbers(p, gs1);
  InitColorSlots(p.colorSettings.slots);
  ResolveLabelFont(p.textStyle, kQrTextHeightMm);
}

void InitRmqrParams(RmqrParams& p) {
  // The data-part blocks of the previous check are freed, not forgotten: shutdown would no longer
  // see them.
  FreeStructuredAppendBuffers();
  // The GS1 flag is read before the reset, so the block keeps it.
  SetRmqrFactoryValues(p, p.gs1 == 1);
  InitialisePresetBlock(&p.header);
}

void ClampRmqrParams(RmqrParams& p) {
  ClampQrFamilyShared(p, kRmqrFactoryQuietZone);
  HoldReadCode(p.level, 0, 0, kRmqrLevelCount - 1, kLevelFieldName);
  HoldQrFamilyChoice(p.requestedVersion, kRmqrVersionAutomatic, kRmqrVersionAutomatic, 0, kRmqrVersionCount - 1);
  HoldReadCode(p.versionOrder, 0, 0, 3);
  // chosenVersion may only be -1 or 1-32. Anything else, such as 0 or 33, is noted as a held read
  // and reset to -1, so nothing is drawn until a check chooses again.
  if (p.chosenVersion != -1 && (p.chosenVersion < 1 || p.chosenVersion > kRmqrVersionCount)) {
    NoteHeldRead(true);
    p.chosenVersion = -1;
  }
}

void InitRmqrParamsOf(ParamsHeader* block) { InitRmqrParams(RmqrBlock(*block)); }

void SetRmqrFactoryValuesOf(ParamsHeader& block) {
  RmqrParams& p = RmqrBlock(block);
  SetRmqrFactoryValues(p, p.gs1 == 1);
}
