/*
 * Writes and reads the PDF417 parameter tags on a symbol's art group. Writing puts the marker
 * first, then each table key with "E" and "F" inserted just before "G", then the colour tags.
 * Reading resolves the key names from the marker, reads "E" first, then walks the same key order
 * with "F" before "G", and ends with the colours. Every exit after the marker goes through finish,
 * which clamps the block and reports lost data.
 */
#include "symbologies/matrix/pdf417/pdf417_tags.h"

#include <string>

#include "barcode/art/art_tags.h"
#include "barcode/color_settings.h"
#include "symbologies/matrix/pdf417/pdf417_keys.h"
#include "symbologies/matrix/pdf417/pdf417_params_ops.h"

namespace {

// Only the "E" and "F" writes pass through this, so a wrong-type result counts as success for
// those two tags alone.
AIErr IgnoreWrongType(AIErr err) { return err == kTagWrongTypeErr ? kNoErr : err; }

}  // namespace

AIErr WritePdf417ArtTags(AIArtHandle group, const Pdf417Params* block) {
  if (!block) return kNoErr;
  // A copy, because the key table hands out writable fields and the caller's block is const.
  Pdf417Params p = *block;  // the key table hands out writable fields
  if (AIErr err = WriteStringTag(group, kPdf417MarkerKey, kPdf417MarkerValue); err != kNoErr) return err;
  const std::string data(kPdf417DataKey), excluded(kPdf417ExcludedKey);
  for (const Pdf417Key& k : kPdf417Keys) {
    // "E" and "F" are written just before "G"'s own tag, so they land between "D" and "G".
    if (k.key == "G") {
      // "E" and "F" stand between "D" and "G".
      if (AIErr err = IgnoreWrongType(WriteLongTextTag(group, data.c_str(), Pdf417DataText(p))); err != kNoErr)
        return err;
      if (AIErr err = IgnoreWrongType(WriteStringTag(group, excluded.c_str(), Pdf417ExcludedText(p))); err != kNoErr)
        return err;
    }
    if (AIErr err = WriteRecordKeyTag(group, k, p); err != kNoErr) return err;
  }
  return WriteColorTags(group, p.colorSettings);
}

AIErr ReadPdf417ArtTags(AIArtHandle group, Pdf417Params& p) {
  ParamTagKeys keys;
  // A failed marker read returns before finish, so the block is neither changed nor clamped.
  if (AIErr err = ParamTagKeys::Read(group, kPdf417MarkerKey, &keys, kPdf417MarkerValue); err != kNoErr) return err;
  bool dataMissing = false;
  // Every later exit clamps whatever was read so far. A missing or too-long "E" replaces any other
  // result, kNoErr included, with kPartlyRestoredErr.
  const auto finish = [&](AIErr err) {
    ClampPdf417Params(p);
    return dataMissing ? kPartlyRestoredErr : err;
  };
  std::string data;
  // The limit is 8,192 bytes. A longer value counts as missing, and the block's data stays as it
  // was.
  const AIErr dataErr = ReadLongTextTag(group, keys.Key(kPdf417DataKey).c_str(), kPdf417DataBytes - 1, &data);
  if (dataErr == kNoErr)
    StorePdf417Data(p, data);
  else if (dataErr == kTagNotFoundErr || dataErr == kTagTooLongErr)
    dataMissing = true;
  else
    return finish(dataErr);

  for (const Pdf417Key& k : kPdf417Keys) {
    if (k.key == "G") {
      // A zeroed 33-byte buffer receives the read. The store then cuts it to 31 bytes.
      char excluded[kPdf417ExcludedBytes] = {};
      if (AIErr err = ReadStringTag(group, keys.Key(kPdf417ExcludedKey).c_str(), excluded); err != kNoErr)
        return finish(err);
      StorePdf417Excluded(p, excluded);
    }
    const AIErr err = ReadRecordKeyTag(group, k, keys.Key(k.key), keys.older(), p);
    if (err == kNoErr) continue;
    // For example, a missing "I0" marked kDefault gets its default and the loop goes on. A missing
    // key without that mark, or any other error, ends the reading through finish.
    if (k.missing != RecordMissing::kDefault || err != kTagNotFoundErr) return finish(err);
    ApplyRecordMissingDefault(k, p);
  }
  return finish(ReadColorTags(group, p.colorSettings));
}

AIErr WritePdf417ArtTagsOf(AIArtHandle group, const ParamsHeader* block) {
  return WritePdf417ArtTags(group, block ? &Pdf417Block(*block) : nullptr);
}
// Unlike the write wrapper, this one dereferences block without a null check.
AIErr ReadPdf417ArtTagsOf(AIArtHandle group, ParamsHeader* block) {
  return ReadPdf417ArtTags(group, Pdf417Block(*block));
}
