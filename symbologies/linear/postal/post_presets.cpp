#include "symbologies/linear/postal/post_presets.h"

#include <cstring>
#include <string>

#include "barcode/color_settings.h"
#include "barcode/fonts.h"
#include "plugin/presets/preset_file_format.h"
#include "symbologies/linear/postal/post_keys.h"

namespace {

PresetValueType PresetTypeOf(PostKeyValue v) {
  switch (v) {
    case PostKeyValue::kFlag: return PresetValueType::kFlag;
    case PostKeyValue::kShort: return PresetValueType::kShort;
    case PostKeyValue::kLong: return PresetValueType::kLong;
    case PostKeyValue::kReal: return PresetValueType::kDouble;
    case PostKeyValue::kPascal: break;
  }
  return PresetValueType::kPascal;
}

void* Address(const PostFieldRef& field) {
  return std::visit([](auto* f) -> void* { return f; }, field);
}

}  // namespace

void WritePostPreset(std::string& text, const ParamsHeader& block) {
  PostParams p = PostBlock(block);  // the key table hands out writable fields
  StartPresetRecord(text, std::string_view(p.header.presetName, strnlen(p.header.presetName, sizeof p.header.presetName)));
  for (std::string_view key : kPostPresetKeyOrder) {
    const PostKey& k = *FindPostKey(key);
    WritePresetValue(text, k.key, PresetTypeOf(k.value), Address(k.field(p)));
  }
  WriteColorPreset(text, p.colors);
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
    const bool found = ReadPresetValue(record, k.key, PresetTypeOf(k.value), Address(k.field(p)), sizeof p.data);
    if (!found && k.key == "O") textRead = false;
    if (!found && k.missing == PostKeyMissing::kDefault) ApplyPostMissingDefault(k, p);
    if (k.key == "L" && initial && japan) {
      p.data[0] = static_cast<std::uint8_t>(std::strlen(kPostFactoryData));
      std::memcpy(p.data + 1, kPostFactoryData, p.data[0]);
    }
  }
  if (!textRead) ResetPostText(p, panel);
  if (initial) p.opacity = 0;
  ReadColorPreset(record, p.colors);
  ClampPostParams(p, panel);
}
