#include "symbologies/matrix/qr/qr_tags.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "barcode/art/art_tags.h"
#include "barcode/barcode_limits.h"
#include "barcode/color_settings.h"
#include "barcode/fonts.h"
#include "plugin/text_encoding.h"
#include "symbologies/matrix/qr/qr_keys.h"
#include "symbologies/matrix/qr/qr_params_ops.h"

namespace {

constexpr std::string_view kQrCurrentMarkerValue = "QAVI4";

std::string_view QrFieldText(const char* text, std::size_t capacity) { return {text, strnlen(text, capacity)}; }

// 'TGDT' (the key holds another type) counts as written for the text tags.
AIErr QrTextTagResult(AIErr err) { return err == kTagWrongTypeErr ? kNoErr : err; }

AIErr WriteQrTag(AIArtHandle group, std::string_view key, QrParams& p) {
  const std::string k(key);
  if (key == kQrOlderModeKey) return WriteShortTag(group, k.c_str(), QrOlderModeCode(p.effectiveMode, p.modeChoice));
  if (key == kQrModeKey) return WriteShortTag(group, k.c_str(), p.modeChoice);
  if (key == kQrModuleMmKey) return WriteRealTag(group, k.c_str(), QrModuleMm(p.moduleSize));
  if (key == kQrModulePtKey) return WriteRealTag(group, k.c_str(), p.moduleSize);
  if (key == kQrLineBreakKey) return WriteBoolTag(group, k.c_str(), p.lineBreakPerAi != 0);
  if (key == kQrExcludedKey)
    return QrTextTagResult(WriteStringTag(group, k.c_str(), QrFieldText(p.excluded, sizeof p.excluded)));
  if (key == kQrDataKey) {
    if (QrKeepsFormatData(p.dataFormatKind))
      return QrTextTagResult(WriteLongTextTag(group, std::string(kQrFormatDataKey).c_str(),
                                              QrFieldText(p.formatData, sizeof p.formatData)));
    return QrTextTagResult(WriteLongTextTag(group, k.c_str(), QrFieldText(p.data, sizeof p.data)));
  }
  return WriteRecordKeyTag(group, QrKeyOf(key), p);
}

// The tag key of a parameter in the symbol's layout.
std::string QrTagKey(const ParamTagKeys& keys, std::string_view key) {
  return IsQrFamilyFixedKey(key) ? std::string(key) : keys.Key(key);
}

// A data tag of at most capacity bytes into value. Missing or over-long: *missing set, 0.
AIErr ReadQrDataTag(AIArtHandle group, const std::string& key, std::size_t capacity, std::string* value,
                    bool* missing) {
  const AIErr err = ReadLongTextTag(group, key.c_str(), capacity, value);
  if (err == kTagNotFoundErr || err == kTagTooLongErr) *missing = true;
  return err;
}

void StoreQrText(char* field, std::size_t capacity, std::string_view text) {
  std::memset(field, 0, capacity);
  std::memcpy(field, text.data(), std::min(text.size(), capacity - 1));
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
  bool missing = false;
  const auto finish = [&](AIErr err) {
    ClampQrParams(p);
    return err == kNoErr && missing ? kPartlyRestoredErr : err;
  };
  const auto readRow = [&](std::string_view key) {
    const QrKey& k = QrKeyOf(key);
    return ReadRecordKeyTag(group, k, QrTagKey(keys, key), keys.older(), p);
  };

  // 3. The data format kind, the reserved value, then the mode (J, else the older code E).
  for (std::string_view key : {std::string_view("N"), std::string_view("O")})
    if (readRow(key) != kNoErr) ApplyRecordMissingDefault(QrKeyOf(key), p);
  if (ReadShortTag(group, QrTagKey(keys, kQrModeKey).c_str(), &p.modeChoice) != kNoErr) {
    std::int16_t older = 0;
    if (AIErr err = ReadShortTag(group, QrTagKey(keys, kQrOlderModeKey).c_str(), &older); err != kNoErr)
      return finish(err);
    p.modeChoice = QrModeChoiceOfOlderCode(older);
  }

  // 4. The format data, or the data with the entered data in UTF-8.
  std::string text;
  HoldReadCode(p.dataFormatKind, 0, 0, kQrLastDataFormatKind);
  if (p.dataFormatKind != 0 && p.dataFormatKind != kQrLastDataFormatKind) {
    const AIErr err = ReadQrDataTag(group, QrTagKey(keys, kQrFormatDataKey), sizeof p.formatData - 1, &text, &missing);
    if (err == kNoErr) {
      StoreQrText(p.formatData, sizeof p.formatData, text);
    } else if (!missing) {
      p.data[0] = '\0';
      p.formatData[0] = '\0';
    }
  } else {
    const AIErr err = ReadQrDataTag(group, QrTagKey(keys, kQrDataKey), sizeof p.data - 1, &text, &missing);
    if (err != kNoErr && !missing) return finish(err);
    if (err == kNoErr) {
      StoreQrText(p.data, sizeof p.data, text);
      StoreQrText(p.enteredData, sizeof p.enteredData, text);
      const bool shiftJis = p.modeChoice == -1 || p.modeChoice == 5 || p.modeChoice == 6;
      if (shiftJis || p.modeChoice == 0)
        ConvertTextEncoding(std::span<char>(p.enteredData, sizeof p.enteredData), !shiftJis, kEncodingShiftJis);
      p.formatData[0] = '\0';
    }
  }

  // 5. The parameters in their order; n (else G from mm) and o by hand.
  for (std::string_view key : kQrTagReadOrder) {
    const QrKey& k = QrKeyOf(key);
    if (const AIErr err = readRow(key); err != kNoErr) {
      if (k.missing == RecordMissing::kRequired) return finish(err);
      if (k.missing == RecordMissing::kDefault) ApplyRecordMissingDefault(k, p);
      if (key == "c") {
        p.textStyle.fontName[0] = 0;
        ResolveLabelFont(p.textStyle, kQrTextHeightMm);
      }
    }
    if (key == "U") {
      char excluded[sizeof p.excluded] = {};
      if (ReadStringTag(group, QrTagKey(keys, kQrExcludedKey).c_str(), excluded) != kNoErr) excluded[0] = '\0';
      std::memcpy(p.excluded, excluded, sizeof excluded);
    }
    if (key == "j") {
      double mm = 0;
      if (ReadRealTag(group, QrTagKey(keys, kQrModulePtKey).c_str(), &p.moduleSize) != kNoErr)
        p.moduleSize = ReadRealTag(group, QrTagKey(keys, kQrModuleMmKey).c_str(), &mm) == kNoErr
                           ? QrModulePoints(mm)
                           : kQrDefaultModulePt;
      if (ReadBoolTag(group, QrTagKey(keys, kQrLineBreakKey).c_str(), &p.lineBreakPerAi) != kNoErr)
        p.lineBreakPerAi = p.gs1 == 1 ? 1 : 0;
    }
  }
  return finish(ReadColorTags(group, p.colorSettings));
}

AIErr WriteQrArtTagsOf(AIArtHandle group, const ParamsHeader* block) {
  return WriteQrArtTags(group, block ? &QrBlock(*block) : nullptr);
}
AIErr ReadQrArtTagsOf(AIArtHandle group, ParamsHeader* block) {
  return block ? ReadQrArtTags(group, QrBlock(*block)) : kNoErr;
}
