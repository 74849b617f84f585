/*
 * Reaches the QR Code block through its ParamsHeader and hands it to the shared QR-family helpers,
 * adding this panel's own limits: the data size, the mode choice and the GS1 flag. Factory values
 * are set in two layers. The numbers and sample data come first, with no host calls, and then the
 * colour slots and the label font. A new panel's initial values free the earlier structured-append
 * buffers, reapply the factory values while keeping the block's GS1 flag, and then let preset
 * initialisation write over them. ClampQrParams brings every value read from tags or presets back
 * within range.
 */
#include "symbologies/matrix/qr/qr_params_ops.h"

#include <algorithm>
#include <cmath>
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
#include "symbologies/matrix/qr_family/qr_family_serial.h"
#include "symbologies/matrix/qr_family/qr_prepare.h"
#include "symbologies/matrix/qr_family/structured_append.h"

namespace {

// The type the factory numbers are stamped with; it matches the 23 the panel is registered under.
constexpr std::size_t kQrPanelType = 23;

}  // namespace

std::optional<std::string> TakeQrMergeField(const ParamsHeader& templ, std::string_view field) {
  // The limit is one byte under the data field, which leaves room for the terminating zero.
  return TakeQrFamilyMergeField(field, QrBlock(templ).modeChoice, kQrDataBytes - 1);
}

void PutQrMergeData(ParamsHeader* block, std::string_view field, AIArtHandle target) {
  QrParams& p = QrBlock(*block);
  // The field is made UTF-8 according to the mode choice, cut to the data field's room, and stored
  // as both the data and the entered data.
  StoreQrData(p, QrFamilyMergeText(MakeQrFamilyFieldUtf8(field, p.modeChoice), kQrDataBytes - 1));
  // A later data-merge regeneration replaces this group; the pointer is not part of the stored
  // record.
  p.targetArt = target;
}

// A partsCount of 0 or below still counts as one symbol, so max(0, 1) gives 1.
std::int32_t QrSymbolCount(const ParamsHeader& checked) { return std::max<std::int32_t>(QrBlock(checked).partsCount, 1); }

SerialStartData QrSerialStartData(const ParamsHeader& block) { return QrFamilySerialStartData(QrBlock(block)); }

std::optional<std::string> QrSerialCopyData(const ParamsHeader& block, std::string_view value) {
  return QrFamilySerialCopyData(QrBlock(block), value);
}

std::vector<bool> QrSerialLiteralBytes(const ParamsHeader& block, std::string_view typed) {
  const QrParams& p = QrBlock(block);
  // Only a gs1 value of exactly 1 selects the GS1 reading of typed data.
  return QrFamilySerialLiteralBytes(p, typed, p.gs1 == 1);
}

std::optional<std::vector<bool>> QrSerialCountedBytes(const ParamsHeader& block, std::string_view typed) {
  return QrFamilySerialCountedBytes(QrBlock(block), typed);
}

std::string_view QrSerialExcluded(const ParamsHeader& block) { return QrFamilySerialExcluded(QrBlock(block)); }

void SetQrFactoryNumbers(QrParams& p, bool gs1) {
  StartQrFamilyFactoryNumbers(p, kQrPanelType);
  p.model = 1;
  p.level = 1;
  p.model1Version = kQrVersionAutomatic;
  p.model2Version = kQrVersionAutomatic;
  // -1 marks a block that has never been checked; ClampQrParams keeps it and BuildQrGeometry draws
  // nothing for it.
  p.chosenVersion = -1;
  p.modeChoice = -2;
  p.partsChoice = -1;
  p.partsCount = 1;
  p.moduleSize = kQrDefaultModulePt;
  p.gs1 = gs1 ? 1 : 0;
  p.quietZone = 4;
  // This is 16 columns, not the automatic value kQrColumnsAutomatic (17).
  p.columns = 16;
  p.mask = -2;
  p.lineSpacing = 1.2;
  // The per-AI line break follows the GS1 flag: it is 1 in the GS1 mode and 0 otherwise.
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
  // The GS1 flag is read before the reset, so the block keeps its GS1 flag through initialisation.
  SetQrFactoryValues(p, p.gs1 == 1);
  // This runs after the factory values, so whatever it restores overrides them.
  InitialisePresetBlock(&p.header);
}

void ClampQrParams(QrParams& p) {
  ClampQrFamilyShared(p, 4);
  HoldReadCode(p.model, 1, 0, 1);
  HoldReadCode(p.level, 1, 0, 3, kLevelFieldName);
  HoldQrFamilyChoice(p.model1Version, kQrVersionAutomatic, kQrVersionAutomatic, 0, 13);
  HoldQrFamilyChoice(p.model2Version, kQrVersionAutomatic, kQrVersionAutomatic, 0, 39);
  HoldQrFamilyChoice(p.partsChoice, -1, -1, 1, 16);
  HoldReadCode(p.partsCount, 1, 1, 16);
  HoldReadCode(p.columns, 16, 1, kQrColumnsAutomatic);
  HoldQrFamilyChoice(p.mask, -2, -2, 0, 7);
  HoldReadCode(p.dataFormatKind, 0, 0, kQrLastDataFormatKind);
  // chosenVersion has no choice list. -1 is kept, any other value outside 1-40 (for example 41)
  // becomes -1, and the held read is noted.
  if (p.chosenVersion != -1 && (p.chosenVersion < 1 || p.chosenVersion > 40)) {
    NoteHeldRead(true);
    p.chosenVersion = -1;
  }
  HoldReadFlag(p.logoGuide);
  // Forcing the last byte to zero keeps every later strnlen and string read inside the field.
  p.formatData[sizeof p.formatData - 1] = '\0';
}

void InitQrParamsOf(ParamsHeader* block) { InitQrParams(QrBlock(*block)); }

void SetQrFactoryValuesOf(ParamsHeader& block) {
  QrParams& p = QrBlock(block);
  SetQrFactoryValues(p, p.gs1 == 1);
}
