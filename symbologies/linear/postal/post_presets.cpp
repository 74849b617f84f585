/*
 * Writes and reads the preset records of the shared block. Both panels use one key table and one
 * key order, and each record read is held to its panel's limits.
 */
#include "symbologies/linear/postal/post_presets.h"

#include <cstring>
#include <string>

#include "barcode/color_settings.h"
#include "barcode/fonts.h"
#include "plugin/presets/preset_file_format.h"
#include "symbologies/linear/postal/post_keys.h"

void WritePostPreset(std::string& text, const ParamsHeader& block) {
  WriteRecordPreset<PostParams>(text, PostBlock(block), kPostKeys, kPostPresetKeyOrder);
}

void ReadPostPreset(std::string_view record, PostParams& p, std::int16_t n, PostPanel panel) {
  const bool initial = n == kDefaultSettingIndex;
  const bool japan = panel == PostPanel::kJapanPost;
  // POSTNET's initial settings always take the reset text.
  bool textRead = !(initial && !japan);
  for (std::string_view key : kPostPresetKeyOrder) {
    const PostKey& k = *FindPostKey(key);
    if (k.text && !textRead) continue;
    if (k.key == "O" && initial && japan) {
      p.textStyle.fontName[0] = 0;
      ResolveTextFont(p.textStyle, PostReferenceHeightMm(panel));
    }
    const bool found = ReadRecordKeyPreset(record, k, p);
    // A record without the font key counts as having no text, so the reset text replaces any text
    // keys read before or after it.
    if (!found && k.key == "O") textRead = false;
    if (!found && k.missing == RecordMissing::kDefault) ApplyRecordMissingDefault(k, p);
    // For the Japan Post initial settings the data read from L is overwritten with the 7-byte
    // factory data.
    if (k.key == "L" && initial && japan) {
      p.data[0] = static_cast<std::uint8_t>(std::strlen(kPostFactoryData));
      std::memcpy(p.data + 1, kPostFactoryData, p.data[0]);
    }
  }
  if (!textRead) ResetPostText(p, panel);
  // The colours are read after this and the clamp runs last, so the opacity forced here is the
  // value that is kept.
  if (initial) p.opacity = 0;
  ReadColorPreset(record, p.colors);
  ClampPostParams(p, panel);
}
