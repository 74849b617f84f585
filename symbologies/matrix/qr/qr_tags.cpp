#include "symbologies/matrix/qr/qr_tags.h"

#include <memory>
#include <string>
#include <string_view>

#include "barcode/art/art_tags.h"
#include "barcode/barcode_limits.h"
#include "symbologies/matrix/qr_family/qr_family_records.h"
#include "symbologies/matrix/qr/qr_keys.h"
#include "symbologies/matrix/qr/qr_params_ops.h"

namespace {

constexpr std::string_view kQrCurrentMarkerValue = "QAVI4";

AIErr WriteQrTag(AIArtHandle group, std::string_view key, QrParams& p) {
  if (key == kQrDataKey && QrKeepsFormatData(p.dataFormatKind))
    return qr_family::TextTagResult(WriteLongTextTag(group, std::string(kQrFormatDataKey).c_str(),
                                                     qr_family::FieldText(p.formatData, sizeof p.formatData)));
  return qr_family::WriteTag(group, key, p, QrKeyOf);
}

}  // namespace

AIErr WriteQrArtTags(AIArtHandle group, const QrParams* block) {
  if (!block) return kNoErr;
  // The key table hands out writable fields; the block is far too large for the stack.
  const auto p = std::make_unique<QrParams>(*block);
  if (AIErr err = WriteStringTag(group, kQrMarkerKey, kQrCurrentMarkerValue); err != kNoErr) return err;
  for (std::string_view key : kQrTagOrder)
    if (AIErr err = WriteQrTag(group, key, *p); err != kNoErr) return err;
  return WriteColorTags(group, p->colorSettings);
}

AIErr ReadQrArtTags(AIArtHandle group, QrParams& p) {
  ParamTagKeys keys;
  if (ParamTagKeys::Read(group, kQrMarkerKey, &keys, kQrCurrentMarkerValue) != kNoErr)
    if (AIErr err = ParamTagKeys::Read(group, kQrOlderMarkerKey, &keys, kQrCurrentMarkerValue); err != kNoErr)
      return err;
  // The tag key of a parameter in the symbol's layout.
  const auto tagKey = [&](std::string_view key) {
    return IsQrFamilyFixedKey(key) ? std::string(key) : keys.Key(key);
  };
  bool missing = false;
  const auto finish = [&](AIErr err) {
    ClampQrParams(p);
    return err == kNoErr && missing ? kPartlyRestoredErr : err;
  };

  // 3. The data format kind, the reserved value, then the mode (J, else the older code E).
  for (std::string_view key : {std::string_view("N"), std::string_view("O")}) {
    const QrKey& k = QrKeyOf(key);
    if (ReadRecordKeyTag(group, k, tagKey(key), keys.older(), p) != kNoErr) ApplyRecordMissingDefault(k, p);
  }
  if (AIErr err = qr_family::ReadModeTags(group, tagKey, p.modeChoice); err != kNoErr) return finish(err);

  // 4. The format data, or the data with the entered data in UTF-8.
  HoldReadCode(p.dataFormatKind, 0, 0, kQrLastDataFormatKind);
  if (p.dataFormatKind != 0 && p.dataFormatKind != kQrLastDataFormatKind) {
    std::string text;
    const AIErr err = qr_family::ReadDataTag(group, tagKey(kQrFormatDataKey), sizeof p.formatData - 1, &text, &missing);
    if (err == kNoErr) {
      qr_family::StoreText(p.formatData, sizeof p.formatData, text);
    } else if (!missing) {
      p.data[0] = '\0';
      p.formatData[0] = '\0';
    }
  } else {
    if (AIErr err = qr_family::ReadDataIntoBlock(group, tagKey, p, &missing); err != kNoErr)
      return finish(err);
    if (!missing) p.formatData[0] = '\0';
  }

  // 5. The parameters in their order, then the colour tags.
  return finish(qr_family::ReadTagRows(group, std::span<const std::string_view>(kQrTagReadOrder), QrKeyOf, tagKey,
                                       keys.older(), p));
}

AIErr WriteQrArtTagsOf(AIArtHandle group, const ParamsHeader* block) {
  return WriteQrArtTags(group, block ? &QrBlock(*block) : nullptr);
}
AIErr ReadQrArtTagsOf(AIArtHandle group, ParamsHeader* block) {
  return block ? ReadQrArtTags(group, QrBlock(*block)) : kNoErr;
}
