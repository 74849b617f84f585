/*
 * Writes a Code 93 block to a symbol group as tags and reads it back. Reading resolves each key
 * through the marker's key layout. It reads the data key first, then every other key, then the
 * colours. Whatever the outcome, the block is clamped before returning.
 */
#include "symbologies/linear/code93/code93_tags.h"

#include <cstring>
#include <string>

#include "barcode/art/art_tags.h"
#include "barcode/color_settings.h"
#include "symbologies/linear/code93/code93_keys.h"
#include "symbologies/linear/code93/code93_params_ops.h"

namespace {

constexpr const char* kMarkerKey = "VKT_pvdla_CODE93__";

}  // namespace

AIErr WriteCode93ArtTags(AIArtHandle group, const Code93Params* block) {
  if (!block) return kNoErr;
  return WriteRecordTags<Code93Params>(group, kMarkerKey, *block, kCode93Keys);
}

AIErr ReadCode93ArtTags(AIArtHandle group, Code93Params* block) {
  if (!block) return kNoErr;
  Code93Params& p = *block;
  ParamTagKeys keys;
  if (AIErr err = ParamTagKeys::Read(group, kMarkerKey, &keys); err != kNoErr) return err;
  // Two-character keys came later and stand as they are in either layout.
  const auto keyOf = [&](std::string_view shortKey) {
    // One-letter keys are translated by the layout read from the marker; longer keys are used
    // verbatim.
    return shortKey.size() == 1 ? keys.Key(shortKey) : std::string(shortKey);
  };
  // A missing data tag means the data could not be restored, whatever else is read.
  bool dataMissed = false;
  // Every exit goes through this step, so a partly read block is still clamped. A missing data tag
  // turns success into kPartlyRestoredErr but never masks a real error.
  const auto finish = [&](AIErr err) {
    ClampCode93Params(p);
    return dataMissed && err == kNoErr ? kPartlyRestoredErr : err;
  };
  // The first pass reads only the data row. A missing data tag is noted and does not stop the
  // read.
  for (const Code93Key& k : kCode93Keys) {
    if (k.missing != RecordMissing::kPartly) continue;
    const AIErr err = ReadRecordKeyTag(group, k, keyOf(k.key), keys.older(), p);
    if (err == kTagNotFoundErr)
      dataMissed = true;
    else if (err != kNoErr)
      return finish(err);
  }
  for (const Code93Key& k : kCode93Keys) {
    if (k.missing == RecordMissing::kPartly) continue;
    const AIErr err = ReadRecordKeyTag(group, k, keyOf(k.key), keys.older(), p);
    if (err == kNoErr) continue;
    // A missing key with a default takes the default. Any other failure stops the read.
    if (k.missing != RecordMissing::kDefault || err != kTagNotFoundErr) return finish(err);
    ApplyRecordMissingDefault(k, p);
  }
  return finish(ReadColorTags(group, p.colors));
}
