/*
 * Writes and reads the NW-7 parameter block as tags on an art group. Writing puts down the record
 * marker, then one tag per entry of kNw7Keys in table order, with the excluded characters right
 * after the data tag, then the colours. Reading runs in a fixed order: the data, the check option
 * and kind (or one boolean switch in older symbols), the remaining keys, the excluded characters,
 * the wide ratio, the keys read last, and the colours. A missing data tag does not stop the read
 * but turns the result into kPartlyRestoredErr.
 */
#include "symbologies/linear/nw7/nw7_tags.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "barcode/art/art_tags.h"
#include "plugin/strings.h"
#include "barcode/barcode_limits.h"
#include "barcode/color_settings.h"
#include "symbologies/linear/nw7/nw7_keys.h"
#include "symbologies/linear/nw7/nw7_params_ops.h"

namespace {

constexpr const char* kMarkerKey = "VKT_pvdla_NW7__";
// The check tags of the current layout; older symbols had one switch for a modulus 16 digit.
constexpr std::string_view kCheckOptionKey = "d";
constexpr std::string_view kCheckKindKey = "e";
constexpr std::string_view kOlderCheckKey = "E";
// Older symbols kept the wide element width instead of the ratio.
constexpr std::string_view kOlderWideWidthKey = "J";
constexpr std::string_view kRatioKey = "f";
constexpr std::string_view kBearerKey = "Q";

// Keys the main loop of ReadNw7ArtTags skips because they are read in their own steps before it.
bool ReadFirst(std::string_view key) { return key == kNw7DataKey || key == kCheckOptionKey || key == kCheckKindKey; }
// Keys read only after the excluded characters and the ratio. kRatioKey is listed so the main loop
// skips it, and the final loop skips it as well because the ratio has its own step.
bool ReadLast(std::string_view key) {
  return key == kRatioKey || key == "g" || key == "h" || key == "A2" || key == "A3" || key == "A4";
}

// When the text is empty, a kTagWrongTypeErr counts as success, so an empty excluded set never
// fails the write.
AIErr WriteExcluded(AIArtHandle group, const Nw7Params& p) {
  const std::string_view text = p.excludedText();
  const AIErr err = WriteStringTag(group, std::string(kNw7ExcludedKey).c_str(), text);
  return err == kTagWrongTypeErr && text.empty() ? kNoErr : err;
}

}  // namespace

// Stops at the first failing write; tags already written stay on the group.
AIErr WriteNw7ArtTags(AIArtHandle group, const Nw7Params* block) {
  if (!block) return kNoErr;
  Nw7Params p = *block;  // the key table hands out writable fields
  if (AIErr err = WriteRecordMarker(group, kMarkerKey); err != kNoErr) return err;
  for (const Nw7Key& k : kNw7Keys) {
    if (AIErr err = WriteRecordKeyTag(group, k, p); err != kNoErr) return err;
    // The excluded characters are written directly after the data tag.
    if (k.key == kNw7DataKey)
      if (AIErr err = WriteExcluded(group, p); err != kNoErr) return err;
  }
  return WriteColorTags(group, p.colors);
}

AIErr ReadNw7ArtTags(AIArtHandle group, Nw7Params* block) {
  if (!block) return kNoErr;
  Nw7Params& p = *block;
  ParamTagKeys keys;
  if (AIErr err = ParamTagKeys::Read(group, kMarkerKey, &keys); err != kNoErr) return err;
  // Single-character keys are mapped through keys.Key; longer keys such as "A2" are used as they
  // stand.
  const auto keyOf = [&](std::string_view shortKey) {
    return shortKey.size() == 1 ? keys.Key(shortKey) : std::string(shortKey);
  };
  bool dataMissed = false;
  // Every return after the marker goes through here, so the block is clamped even after an error,
  // and a missed data tag outranks any later error code.
  const auto finish = [&](AIErr err) {
    ClampNw7Params(p);
    return dataMissed ? kPartlyRestoredErr : err;
  };

  // The data first: without it the rest is still read, and the symbol reported as partly restored.
  if (AIErr err = ReadRecordKeyTag(group, FindNw7Key(kNw7DataKey), keyOf(kNw7DataKey), false, p); err == kTagNotFoundErr)
    dataMissed = true;
  else if (err != kNoErr)
    return finish(err);

  // Older layout: switch on gives option 2 with kind 6 (modulus 16); switch off or missing gives
  // option 0.
  if (keys.older()) {
    bool modulus16 = false;
    if (AIErr err = ReadBoolTag(group, keyOf(kOlderCheckKey).c_str(), &modulus16);
        err != kNoErr && err != kTagNotFoundErr)
      return finish(err);
    // Without the switch there is no check character; the kind the block had stays.
    if (modulus16) p.checkKind = 6;
    p.checkOption = modulus16 ? std::int16_t{2} : std::int16_t{0};
  } else {
    // Current layout: a missing option or kind tag leaves the block's value.
    for (std::string_view key : {kCheckOptionKey, kCheckKindKey})
      if (AIErr err = ReadRecordKeyTag(group, FindNw7Key(key), keyOf(key), false, p); err != kNoErr && err != kTagNotFoundErr)
        return finish(err);
  }

  // A failed read of a required key ends the read. For any other key, every error, not only a
  // missing tag, applies the key's missing default.
  for (const Nw7Key& k : kNw7Keys) {
    if (ReadFirst(k.key) || ReadLast(k.key)) continue;
    AIErr err = kNoErr;
    // Older bearer tag: frame on gives bearerKind 0, off gives 2.
    if (keys.older() && k.key == kBearerKey) {
      // Older symbols knew only the frame.
      bool frame = false;
      err = ReadBoolTag(group, keyOf(k.key).c_str(), &frame);
      if (err == kNoErr) p.bearerKind = frame ? std::int16_t{0} : std::int16_t{2};
    } else {
      err = ReadRecordKeyTag(group, k, keyOf(k.key), keys.older(), p);
    }
    if (err == kNoErr) continue;
    if (k.missing == RecordMissing::kRequired) return finish(err);
    ApplyRecordMissingDefault(k, p);
  }

  std::string excluded;
  if (AIErr err = ReadStringTag(group, keyOf(kNw7ExcludedKey).c_str(), &excluded); err == kTagNotFoundErr)
    excluded.clear();
  else if (err != kNoErr)
    return finish(err);
  // The field is zeroed first so no tail of an earlier, longer text survives the bounded copy.
  std::fill(std::begin(p.excludedChars), std::end(p.excludedChars), '\0');
  CopyUtf8Bounded(p.excludedChars, excluded);

  // The ratio; older symbols kept the wide element width.
  if (AIErr err = ReadRealTag(group, keyOf(kRatioKey).c_str(), &p.wideRatio); err == kTagNotFoundErr) {
    double wide = 0;
    if (ReadRealTag(group, keyOf(kOlderWideWidthKey).c_str(), &wide) == kNoErr && p.narrowWidth > 0)
      p.wideRatio = *ClampToLimits(wide / p.narrowWidth, kWideToNarrowLimits);
    else
      p.wideRatio = 2.5;
  } else if (err != kNoErr) {
    return finish(err);
  }
  // Here any error other than a missing tag ends the read, even for keys not marked required.
  for (const Nw7Key& k : kNw7Keys) {
    if (!ReadLast(k.key) || k.key == kRatioKey) continue;
    if (AIErr err = ReadRecordKeyTag(group, k, keyOf(k.key), keys.older(), p); err == kTagNotFoundErr)
      ApplyRecordMissingDefault(k, p);
    else if (err != kNoErr)
      return finish(err);
  }
  // The colours come last, and their error code also passes through finish.
  return finish(ReadColorTags(group, p.colors));
}
