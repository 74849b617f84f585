/*
 * Writes and reads a symbol's parameter tags under a marker key chosen by the panel. Reading makes
 * two passes over kPostKeys. The first pass reads the kPartly keys, whose absence only marks a
 * partial restore. The second reads the rest: missing text keys are replaced by the reset text and
 * missing kDefault keys by their defaults. The colours are read last, and every exit after the
 * marker read clamps the block.
 */
#include "symbologies/linear/postal/post_tags.h"

#include <cstring>
#include <string>

#include "barcode/art/art_tags.h"
#include "barcode/color_settings.h"
#include "symbologies/linear/postal/post_keys.h"

namespace {

const char* MarkerKey(PostPanel panel) {
  return panel == PostPanel::kJapanPost ? "VKT_pvdla_POST__" : "VKT_pvdla_PostNet__";
}

}  // namespace

AIErr WritePostArtTags(AIArtHandle group, const PostParams* block, PostPanel panel) {
  // A null block writes nothing and succeeds.
  if (!block) return kNoErr;
  return WriteRecordTags<PostParams>(group, MarkerKey(panel), *block, kPostKeys);
}

AIErr ReadPostArtTags(AIArtHandle group, PostParams* block, PostPanel panel) {
  if (!block) return kNoErr;
  PostParams& p = *block;
  ParamTagKeys keys;
  // If this read fails, the function returns before any field is read or clamped.
  if (AIErr err = ParamTagKeys::Read(group, MarkerKey(panel), &keys); err != kNoErr) return err;
  // Two-character keys came later and stand as they are in either layout.
  const auto keyOf = [&](std::string_view shortKey) {
    return shortKey.size() == 1 ? keys.Key(shortKey) : std::string(shortKey);
  };
  bool dataMissed = false;
  const auto finish = [&](AIErr err) {
    ClampPostParams(p, panel);
    // A missing kPartly tag turns success into kPartlyRestoredErr, but any other error is returned
    // as it is.
    return dataMissed && err == kNoErr ? kPartlyRestoredErr : err;
  };
  for (const PostKey& k : kPostKeys) {
    if (k.missing != RecordMissing::kPartly) continue;
    const AIErr err = ReadRecordKeyTag(group, k, keyOf(k.key), false, p);
    // A missing kPartly tag is only noted, and the loop goes on.
    if (err == kTagNotFoundErr)
      dataMissed = true;
    else if (err != kNoErr)
      return finish(err);
  }
  bool textTagged = true;
  for (const PostKey& k : kPostKeys) {
    if (k.missing == RecordMissing::kPartly || (k.text && !textTagged)) continue;
    const AIErr err = ReadRecordKeyTag(group, k, keyOf(k.key), false, p);
    if (err == kNoErr) continue;
    // Once the font tag is missing, textTagged stays false and the remaining text keys are
    // skipped, so the reset text stands.
    if (err == kTagNotFoundErr && k.key == "O") {
      // A symbol without text tags: the text as a new symbol has it.
      textTagged = false;
      ResetPostText(p, panel);
      continue;
    }
    // Any failure other than a missing kDefault key ends the read, but the fields already read are
    // still clamped by finish.
    if (k.missing != RecordMissing::kDefault || err != kTagNotFoundErr) return finish(err);
    ApplyRecordMissingDefault(k, p);
  }
  // The colour read's result becomes the final error, unless it succeeds and the data tag was
  // missing.
  return finish(ReadColorTags(group, p.colors));
}

AIErr WritePostNetArtTags(AIArtHandle group, const ParamsHeader* block) { return WritePostNetArtTagsOf(group, block); }

AIErr ReadPostNetArtTags(AIArtHandle group, ParamsHeader* block, std::int32_t) {
  return ReadPostNetArtTagsOf(group, block);
}
