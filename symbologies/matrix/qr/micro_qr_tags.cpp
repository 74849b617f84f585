/*
 * Writes a Micro QR parameter block onto an art group as tags and reads it back. The writer emits
 * the marker tag first, then each key of kMicroQrTagOrder, then the colour tags, and stops at the
 * first error. The reader uses the marker to obtain a ParamTagKeys that maps keys. It then
 * restores the mode, then the data, then the keys of kMicroQrTagReadOrder, then the colours. Every
 * exit after the marker read goes through `finish`, so the block is clamped even when reading
 * stops early.
 */
#include "symbologies/matrix/qr/micro_qr_tags.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "barcode/art/art_tags.h"
#include "barcode/color_settings.h"
#include "barcode/fonts.h"
#include "plugin/text_encoding.h"
#include "symbologies/matrix/qr/micro_qr_keys.h"
#include "symbologies/matrix/qr/micro_qr_params_ops.h"
#include "symbologies/matrix/qr/qr_keys.h"

namespace {

constexpr std::string_view kMicroQrCurrentMarkerValue = "QAVI4";

// A few keys are written by hand: the older mode code is derived from engineMode and mode, and the
// module size is written both in points and converted to mm. A wrong-type result on the data tag
// counts as success. Every other key goes through the generic record writer.
AIErr WriteMicroQrTag(AIArtHandle group, std::string_view key, MicroQrParams& p) {
  const std::string k(key);
  if (key == kQrOlderModeKey) return WriteShortTag(group, k.c_str(), QrOlderModeCode(p.engineMode, p.mode));
  if (key == kQrModeKey) return WriteShortTag(group, k.c_str(), p.mode);
  if (key == kQrModuleMmKey) return WriteRealTag(group, k.c_str(), QrModuleMm(p.moduleSize));
  if (key == kQrModulePtKey) return WriteRealTag(group, k.c_str(), p.moduleSize);
  if (key == kQrDataKey) {
    const AIErr err = WriteLongTextTag(group, k.c_str(), std::string_view(p.data, strnlen(p.data, sizeof p.data)));
    return err == kTagWrongTypeErr ? kNoErr : err;
  }
  return WriteRecordKeyTag(group, MicroQrKeyOf(key), p);
}

// Fixed keys are used as they stand; every other key is looked up in the table read from the
// marker.
std::string MicroQrTagKey(const ParamTagKeys& keys, std::string_view key) {
  return IsMicroQrFixedKey(key) ? std::string(key) : keys.Key(key);
}

// The field is zero-filled and at most capacity - 1 bytes are copied, so the text always ends in a
// NUL and is cut at the field size.
void StoreMicroQrTagText(char* field, std::size_t capacity, std::string_view text) {
  std::memset(field, 0, capacity);
  std::memcpy(field, text.data(), std::min(text.size(), capacity - 1));
}

}  // namespace

AIErr WriteMicroQrArtTags(AIArtHandle group, const MicroQrParams* block) {
  // A null block writes nothing and reports success.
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
  bool missing = false;
  // Clamps the block, then turns an otherwise clean read into kPartlyRestoredErr when any tag was
  // missing; a real error is passed through unchanged.
  const auto finish = [&](AIErr err) {
    ClampMicroQrParams(p);
    return err == kNoErr && missing ? kPartlyRestoredErr : err;
  };

  // 1. The mode: J, else the older code E.
  if (ReadShortTag(group, MicroQrTagKey(keys, kQrModeKey).c_str(), &p.mode) != kNoErr) {
    std::int16_t older = 0;
    if (AIErr err = ReadShortTag(group, MicroQrTagKey(keys, kQrOlderModeKey).c_str(), &older); err != kNoErr)
      return finish(err);
    p.mode = QrModeChoiceOfOlderCode(older);
  }
  // Any mode outside -2..6, however it was read, falls back to -2.
  if (p.mode < -2 || p.mode > 6) p.mode = -2;

  // 2. The data (bounded by the field; longer counts as missing), and the typed data in UTF-8.
  std::string text;
  const AIErr dataErr = ReadLongTextTag(group, MicroQrTagKey(keys, kQrDataKey).c_str(), sizeof p.data - 1, &text);
  // A data tag that is absent or longer than the field keeps the existing data and only marks the
  // read as partial.
  if (dataErr == kTagNotFoundErr || dataErr == kTagTooLongErr) {
    missing = true;
  } else if (dataErr != kNoErr) {
    return finish(dataErr);
  } else {
    StoreMicroQrTagText(p.data, sizeof p.data, text);
    StoreMicroQrTagText(p.panelData, sizeof p.panelData, text);
    const bool shiftJis = p.mode == -1 || p.mode == 5 || p.mode == 6;
    // The panel copy is converted for modes 0, -1, 5 and 6; the flag passed is true only for mode
    // 0.
    if (shiftJis || p.mode == 0)
      ConvertTextEncoding(std::span<char>(p.panelData, sizeof p.panelData), !shiftJis, kEncodingShiftJis);
  }

  // 3. The parameters in their order; n (else G from mm, else 1 pt) by hand.
  for (std::string_view key : kMicroQrTagReadOrder) {
    if (key == "k") {
      double mm = 0;
      // The points tag wins; otherwise the mm tag is converted, and if that is also absent the
      // default module size is used. The generic read for this key still follows.
      if (ReadRealTag(group, MicroQrTagKey(keys, kQrModulePtKey).c_str(), &p.moduleSize) != kNoErr)
        p.moduleSize = ReadRealTag(group, MicroQrTagKey(keys, kQrModuleMmKey).c_str(), &mm) == kNoErr
                           ? QrModulePoints(mm)
                           : kMicroQrDefaultModulePt;
    }
    const MicroQrKey& k = MicroQrKeyOf(key);
    if (const AIErr err = ReadRecordKeyTag(group, k, MicroQrTagKey(keys, key), keys.older(), p); err != kNoErr) {
      // A failed tag either aborts (required), takes its declared default, or is left untouched.
      // Key "c" additionally clears the font name and resolves a label font at the Micro QR text
      // height.
      if (k.missing == RecordMissing::kRequired) return finish(err);
      if (k.missing == RecordMissing::kDefault) ApplyRecordMissingDefault(k, p);
      if (key == "c") {
        p.textStyle.fontName[0] = 0;
        ResolveLabelFont(p.textStyle, kMicroQrTextHeightMm);
      }
    }
  }
  return finish(ReadColorTags(group, p.colorSettings));
}

AIErr WriteMicroQrArtTagsOf(AIArtHandle group, const ParamsHeader* block) {
  // A null header passes null on, so nothing is written and success is returned.
  return WriteMicroQrArtTags(group, block ? &MicroQrBlock(*block) : nullptr);
}
AIErr ReadMicroQrArtTagsOf(AIArtHandle group, ParamsHeader* block) {
  return block ? ReadMicroQrArtTags(group, MicroQrBlock(*block)) : kNoErr;
}
