/*
 * Writes a Code 11 block to art tags and reads it back, and reads preset records into a block.
 * Both readers walk the record tables of code11_record, so a key's missing-value policy decides
 * whether an absent tag is defaulted, kept or fatal, and both end with ClampCode11Params. Tag
 * reading also turns the single check flag of older symbols into the current option and count, and
 * derives the character gap for them.
 */
#include "symbologies/linear/code11/code11_tags.h"

#include <cstring>

#include "barcode/art/art_tags.h"
#include "barcode/color_settings.h"
#include "barcode/fonts.h"
#include "barcode/text_style.h"
#include "plugin/presets/preset_file_format.h"
#include "symbologies/linear/code11/code11_record.h"

namespace {

// Tag name that marks a group as a Code 11 symbol; ParamTagKeys::Read starts from it to find the
// keys.
constexpr const char* kMarkerKey = "VKT_pvdla_CODE11__";

}  // namespace

AIErr WriteCode11ArtTags(AIArtHandle group, const Code11Params* block) {
  // A null block is not an error: nothing is written and kNoErr comes back.
  if (!block) return kNoErr;
  return WriteRecordTags<Code11Params>(group, kMarkerKey, *block, kCode11Keys);
}

AIErr ReadCode11ArtTags(AIArtHandle group, Code11Params* block) {
  if (!block) return kNoErr;
  Code11Params& p = *block;
  ParamTagKeys keys;
  // This failure returns before any field is touched, so it skips the clamping that finish does.
  if (AIErr err = ParamTagKeys::Read(group, kMarkerKey, &keys); err != kNoErr) return err;
  // One-letter keys follow the layout; the two-character keys came later and keep their names.
  const auto keyOf = [&](std::string_view shortKey) {
    // For older symbols Key() maps the letter through the marker; two-character keys such as "P0"
    // are used as written.
    return shortKey.size() == 1 ? keys.Key(shortKey) : std::string(shortKey);
  };
  bool dataMissed = false;
  // Every exit after this point clamps the block, and a missing data tag overrides any later
  // result with kPartlyRestoredErr.
  const auto finish = [&](AIErr err) {
    ClampCode11Params(p);
    return dataMissed ? kPartlyRestoredErr : err;
  };

  // The data first: without it the reading goes on and ends with '!rSc'.
  std::uint8_t data[256] = {};
  // The data is read into a zeroed local buffer and copied only on success, so a failed read
  // leaves p.data as it was.
  if (const AIErr err = ReadPascalTag(group, keyOf("X").c_str(), data); err == kTagNotFoundErr)
    dataMissed = true;
  else if (err != kNoErr)
    return finish(err);
  else
    std::memcpy(p.data, data, sizeof data);

  // In older symbols "E" is a check flag. A set flag becomes option 2 (the third radio button,
  // "append") with both check characters.
  if (keys.older()) {
    // Older symbols keep one check flag under "E": on, both check characters appended.
    bool check = false;
    if (AIErr err = ReadBoolTag(group, keyOf("E").c_str(), &check); err != kNoErr) return finish(err);
    p.checkOption = check ? 2 : 0;
    p.checkCount = static_cast<std::int16_t>(Code11CheckCount::kCAndK);
  }
  for (const Code11Key& k : kCode11Keys) {
    if (k.key == "X") continue;
    // "X" has already been read. For older symbols "E" means the check flag rather than the gap,
    // and "Y" and "Z" do not exist.
    if (keys.older() && (k.key == "E" || k.key == "Y" || k.key == "Z")) continue;
    const AIErr err = ReadRecordKeyTag(group, k, keyOf(k.key), keys.older(), p);
    if (err == kNoErr) continue;
    // A kDefault key takes its listed default, a kRequired key aborts with the read error, and a
    // kKeep key leaves the field unchanged.
    if (k.missing == RecordMissing::kDefault)
      ApplyRecordMissingDefault(k, p);
    else if (k.missing == RecordMissing::kRequired)
      return finish(err);
  }
  // Older symbols had no gap of their own: the gap is one narrow element.
  if (keys.older()) p.charGap = p.narrowWidth;
  return finish(ReadColorTags(group, p.colors));
}

void WriteCode11Preset(std::string& text, const ParamsHeader& block) {
  WriteRecordPreset<Code11Params>(text, Code11Block(block), kCode11Keys, kCode11PresetKeyOrder);
}

// Preset keys are read in record order; a key that is absent keeps its field unless its policy is
// kDefault.
void ReadCode11Preset(std::string_view record, Code11Params& p, std::int16_t n) {
  for (std::string_view key : kCode11PresetKeyOrder) {
    const Code11Key& k = *FindCode11Key(key);
    if (!ReadRecordKeyPreset(record, k, p) && k.missing == RecordMissing::kDefault)
      ApplyRecordMissingDefault(k, p);
  }
  // For the default setting, opacity is zeroed and the font name is cleared so that
  // ResolveTextFont looks the font up again, then the standard text size is applied.
  if (n == kDefaultSettingIndex) {
    p.opacity = 0;
    p.textStyle.fontName[0] = 0;
    ResolveTextFont(p.textStyle, 0);
    p.textStyle.fontSize = StandardTextSize(0, kCode11StandardCapHeightPt);
  }
  ReadColorPreset(record, p.colors);
  // Colours are read before clamping, and the clamp runs whatever the index.
  ClampCode11Params(p);
}
