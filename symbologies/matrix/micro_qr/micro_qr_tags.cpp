/*
 * Writes a Micro QR block as art tags on a group and reads it back. Writing puts the marker first,
 * then the tags in kMicroQrTagOrder, hand-written QR-family tags ahead of the key table, then the
 * colours, stopping at the first error. Reading needs the marker, maps each key through the
 * marker's key set, and reads mode, data, parameters and colours in that order; every exit goes
 * through finish, which clamps the block and turns a success with missing data into
 * kPartlyRestoredErr.
 */
#include "symbologies/matrix/micro_qr/micro_qr_tags.h"

#include <memory>
#include <string>
#include <string_view>

#include "barcode/art/art_tags.h"
#include "barcode/color_settings.h"
#include "barcode/fonts.h"
#include "symbologies/matrix/micro_qr/micro_qr_keys.h"
#include "symbologies/matrix/micro_qr/micro_qr_params_ops.h"
#include "symbologies/matrix/qr_family/qr_family_records.h"
#include "symbologies/matrix/qr_family/qr_family_keys.h"

namespace {

// Written as the marker and given to the reader as the current layout's value.
constexpr std::string_view kMicroQrCurrentMarkerValue = "QAVI4";

AIErr WriteMicroQrTag(AIArtHandle group, std::string_view key, MicroQrParams& p) {
  // A hand-written tag gives its result; an empty optional falls through to the key table.
  if (const auto written = qr_family::WriteHandTag(group, key, MicroQrHandFields(p))) return *written;
  return WriteRecordKeyTag(group, MicroQrKeyOf(key), p);
}

}  // namespace

AIErr WriteMicroQrArtTags(AIArtHandle group, const MicroQrParams* block) {
  if (!block) return kNoErr;
  // The key table hands out writable fields; the block is far too large for the stack.
  const auto p = std::make_unique<MicroQrParams>(*block);
  if (AIErr err = WriteStringTag(group, kMicroQrMarkerKey, kMicroQrCurrentMarkerValue); err != kNoErr) return err;
  for (std::string_view key : kMicroQrTagOrder)
    if (AIErr err = WriteMicroQrTag(group, key, *p); err != kNoErr) return err;
  return WriteColorTags(group, p->colorSettings);
}

AIErr ReadMicroQrArtTags(AIArtHandle group, MicroQrParams& p) {
  ParamTagKeys keys;
  if (AIErr err = ParamTagKeys::Read(group, kMicroQrMarkerKey, &keys, kMicroQrCurrentMarkerValue); err != kNoErr)
    return err;
  // Fixed keys are used as given; every other key is mapped through the marker's key set, which
  // covers the older long keys.
  const auto tagKey = [&](std::string_view key) { return IsMicroQrFixedKey(key) ? std::string(key) : keys.Key(key); };
  bool missing = false;
  // The block is clamped on every exit, errors included, so a partly read block is still within
  // range; missing only turns a success into the partly-restored error.
  const auto finish = [&](AIErr err) {
    ClampMicroQrParams(p);
    return err == kNoErr && missing ? kPartlyRestoredErr : err;
  };

  // 1. The mode: J, else the older code E.
  if (AIErr err = qr_family::ReadModeTags(group, tagKey, p.mode); err != kNoErr) return finish(err);
  // The mode is set within range before the data are read, since the data reading depends on it.
  if (p.mode < -2 || p.mode > 6) p.mode = -2;

  // 2. The data (bounded by the field; longer counts as missing), and the typed data in UTF-8.
  if (AIErr err = qr_family::ReadDataTagInto(group, tagKey, p.mode, p.data, p.panelData, &missing); err != kNoErr)
    return finish(err);

  // 3. The parameters in their order; n (else G from mm, else 1 pt) before k.
  for (std::string_view key : kMicroQrTagReadOrder) {
    // Module size is read from its own tags just before k is handled.
    if (key == "k") qr_family::ReadModuleSizeTags(group, tagKey, p.moduleSize, kMicroQrDefaultModulePt);
    const MicroQrKey& k = MicroQrKeyOf(key);
    if (const AIErr err = ReadRecordKeyTag(group, k, tagKey(key), keys.older(), p); err != kNoErr) {
      // A missing required key ends the reading with its error.
      if (k.missing == RecordMissing::kRequired) return finish(err);
      if (k.missing == RecordMissing::kDefault) ApplyRecordMissingDefault(k, p);
      // A missing c resolves the label font afresh.
      if (key == "c") {
        p.textStyle.fontName[0] = 0;
        ResolveLabelFont(p.textStyle, kMicroQrTextHeightMm);
      }
    }
  }
  // The colours' error, if any, still goes through finish.
  return finish(ReadColorTags(group, p.colorSettings));
}

AIErr WriteMicroQrArtTagsOf(AIArtHandle group, const ParamsHeader* block) {
  return WriteMicroQrArtTags(group, block ? &MicroQrBlock(*block) : nullptr);
}
AIErr ReadMicroQrArtTagsOf(AIArtHandle group, ParamsHeader* block) {
  // A null block reads nothing and succeeds.
  return block ? ReadMicroQrArtTags(group, MicroQrBlock(*block)) : kNoErr;
}
