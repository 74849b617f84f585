/*
 * Stores a CODE128 or GS1-128 parameter block as tags on a symbol's art group and reads it back.
 * Reading accepts either marker and lets ParamTagKeys report the older layout through older().
 * Reading takes the data first, then the required keys, the optional keys, the excluded
 * characters, the mode and the colours. After the marker, every path ends in one step that settles
 * the GS1 data and clamps the block.
 */
#include "symbologies/linear/code128/code128_tags.h"

#include <cstring>
#include <string>

#include "barcode/art/art_tags.h"
#include "barcode/color_settings.h"
#include "symbologies/linear/code128/code128_keys.h"
#include "symbologies/linear/code128/code128_params_ops.h"

namespace {

constexpr const char* kMarker = "VKT_pvdla_CODE128_2__";
constexpr const char* kOlderMarker = "VKT_pvdla_CODE128__";

// The best-mode key is not written by the table's writer: it is a bool taken from codeSetMode,
// true for every mode but the edited one.
AIErr WriteKey(AIArtHandle group, const Code128Key& k, Code128Params& p) {
  if (k.key != kCode128BestModeKey) return WriteRecordKeyTag(group, k, p);
  return WriteBoolTag(group, std::string(k.key).c_str(),
                      p.codeSetMode != static_cast<std::int16_t>(Code128CodeSetMode::kEdited));
}

// The data under the layout's key; the older layout stores codes as bytes after its code-set type.
AIErr ReadData(AIArtHandle group, const ParamTagKeys& keys, Code128Params& p, bool* partly) {
  // Zero-filled so that the bytes past the stored string are 0 when the whole buffer is copied
  // into p.data.
  std::uint8_t text[256] = {};
  const AIErr err = ReadPascalTag(group, keys.Key("W").c_str(), text);
  // A missing data tag does not stop the read: p.data keeps what it held, and the flag later turns
  // the result into kPartlyRestoredErr.
  if (err == kTagNotFoundErr) {
    *partly = true;
  } else if (err != kNoErr) {
    return err;
  }
  if (!keys.older()) {
    if (err == kNoErr) std::memcpy(p.data, text, sizeof text);
    return kNoErr;
  }
  std::int16_t codeSetType = 0;
  if (AIErr typeErr = ReadShortTag(group, keys.Key("E").c_str(), &codeSetType); typeErr != kNoErr) return typeErr;
  if (err == kNoErr) {
    // text[0] is the Pascal length byte, so a stored length of 5 yields the bytes text[1] to
    // text[5].
    std::string data(reinterpret_cast<const char*>(text + 1), text[0]);
    ExpandCode128StoredData(data, codeSetType);
    StoreCode128Data(p, data);
  }
  return kNoErr;
}

}  // namespace

AIErr WriteCode128ArtTags(AIArtHandle group, const Code128Params* block) {
  if (!block) return kNoErr;
  Code128Params p = *block;  // the key table hands out writable fields
  if (AIErr err = WriteRecordMarker(group, kMarker); err != kNoErr) return err;
  for (const Code128Key& k : kCode128Keys)
    if (AIErr err = WriteKey(group, k, p); err != kNoErr) return err;
  return WriteColorTags(group, p.colors);
}

AIErr ReadCode128ArtTags(AIArtHandle group, Code128Params& p) {
  ParamTagKeys keys;
  // The older marker is tried only when the current one fails, and then its error is the one
  // returned.
  if (ParamTagKeys::Read(group, kMarker, &keys) != kNoErr)
    if (AIErr err = ParamTagKeys::Read(group, kOlderMarker, &keys); err != kNoErr) return err;
  bool partly = false;
  // Even a read that stops early leaves a settled, clamped block. A missing data tag outranks any
  // other error, a required key's included.
  const auto finish = [&](AIErr err) {
    SettleCode128Gs1(p);
    ClampCode128Params(p);
    return partly ? kPartlyRestoredErr : err;
  };
  if (AIErr err = ReadData(group, keys, p, &partly); err != kNoErr) return finish(err);

  // The required keys first, in their order, then the optional ones.
  for (RecordMissing pass : {RecordMissing::kRequired, RecordMissing::kDefault}) {
    for (const Code128Key& k : kCode128Keys) {
      if (k.missing != pass) continue;
      const AIErr err = ReadRecordKeyTag(group, k, keys.Key(k.key), keys.older(), p);
      if (err == kNoErr) continue;
      if (pass == RecordMissing::kRequired) return finish(err);
      // An optional key that fails for any reason takes its table default instead of ending the
      // read.
      ApplyRecordMissingDefault(k, p);
    }
  }
  char excluded[sizeof p.excluded] = {};
  if (ReadStringTag(group, keys.Key("X").c_str(), excluded) != kNoErr) excluded[0] = '\0';
  StoreCode128Excluded(p, excluded);
  // Without the mode tag, the bool best key decides: true gives kBest, and false or a missing key
  // gives kEdited.
  if (ReadShortTag(group, keys.Key("g").c_str(), &p.codeSetMode) != kNoErr) {
    bool best = false;
    if (ReadBoolTag(group, keys.Key("b").c_str(), &best) != kNoErr) best = false;
    p.codeSetMode = static_cast<std::int16_t>(best ? Code128CodeSetMode::kBest : Code128CodeSetMode::kEdited);
  }
  return finish(ReadColorTags(group, p.colors));
}

AIErr WriteCode128ArtTagsOf(AIArtHandle group, const ParamsHeader* block) {
  return WriteCode128ArtTags(group, block ? &Code128Block(*block) : nullptr);
}
AIErr ReadCode128ArtTagsOf(AIArtHandle group, ParamsHeader* block) { return ReadCode128ArtTags(group, Code128Block(*block)); }
