/*
 * Moves an ITF block to and from a symbol group's art tags. Writing hands the marker key, the
 * block and kItfKeys to the shared record writer. Reading gets the marker's key set first, then
 * the data tag, then every key not marked kPartly, each with its own missing rule, and finally the
 * colour tags. Every exit after the marker goes through finish, which clamps the block and returns
 * kPartlyRestoredErr once the data were missing or refused.
 */
#include "symbologies/linear/itf/itf_tags.h"

#include <cstring>
#include <string>

#include "barcode/art/art_tags.h"
#include "barcode/barcode_types.h"
#include "barcode/color_settings.h"
#include "symbologies/linear/itf/itf.h"
#include "symbologies/linear/itf/itf_keys.h"
#include "symbologies/linear/itf/itf_params_ops.h"

namespace {

std::string MarkerKey() { return std::string(MarkerOf(BarcodeKind::kItf).written); }

}  // namespace

AIErr WriteItfArtTags(AIArtHandle group, const ItfParams* block) {
  if (!block) return kNoErr;
  return WriteRecordTags<ItfParams>(group, MarkerKey().c_str(), *block, kItfKeys);
}

AIErr ReadItfArtTags(AIArtHandle group, ItfParams& p) {
  ParamTagKeys keys;
  if (AIErr err = ParamTagKeys::Read(group, MarkerKey(), &keys); err != kNoErr) return err;
  // One-letter keys follow the layout; the two-character keys came later and keep their names.
  const auto keyOf = [&](std::string_view shortKey) {
    // A one-letter key is mapped through the marker's layout (current or older), while a longer
    // key such as "A4" is used as written.
    return shortKey.size() == 1 ? keys.Key(shortKey) : std::string(shortKey);
  };
  bool partly = false;
  const auto finish = [&](AIErr err) {
    ClampItfParams(p);
    return partly ? kPartlyRestoredErr : err;
  };

  // The data first: it may be missing, and data longer than the encoder takes is refused.
  {
    std::uint8_t text[256] = {};
    const AIErr err = ReadPascalTag(group, keyOf("b").c_str(), text);
    // Data read without error but over kItfMaxDataBytes are treated like a missing tag: p.data
    // stays as it was and the result becomes partial.
    if (err == kTagNotFoundErr || (err == kNoErr && text[0] > kItfMaxDataBytes))
      partly = true;
    else if (err != kNoErr)
      return finish(err);
    else
      std::memcpy(p.data, text, sizeof text);
  }

  for (const ItfKey& k : kItfKeys) {
    if (k.missing == RecordMissing::kPartly) continue;
    const AIErr err = ReadRecordKeyTag(group, k, keyOf(k.key), keys.older(), p);
    if (err == kNoErr) continue;
    switch (k.missing) {
      case RecordMissing::kDefault: ApplyRecordMissingDefault(k, p); break;
      case RecordMissing::kRatio: {
        double wide = 0;
        // The ratio comes from the older wide-width tag and the block's narrow width at this
        // point; without that tag it is 2.5.
        p.wideRatio = ReadRealTag(group, keyOf("H").c_str(), &wide) == kNoErr
                          ? ItfRatioFromWideWidth(wide, p.narrowWidth)
                          : 2.5;
        break;
      }
      // A missing required key, or any other error, stops the reading, but still through finish,
      // so the block is clamped.
      default: return finish(err);
    }
  }
  return finish(ReadColorTags(group, p.colors));
}

AIErr WriteItfArtTagsOf(AIArtHandle group, const ParamsHeader* block) {
  return WriteItfArtTags(group, block ? &reinterpret_cast<const ItfParams&>(*block) : nullptr);
}
AIErr ReadItfArtTagsOf(AIArtHandle group, ParamsHeader* block) { return ReadItfArtTags(group, ItfBlock(*block)); }
