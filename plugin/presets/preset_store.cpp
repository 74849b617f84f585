#include "plugin/presets/preset_store.h"

#include <cstring>
#include <string_view>

#include "plugin/globals.h"
#include "plugin/plugin_base.h"
#include "plugin/plugin_object.h"
#include "plugin/presets/preset_file_format.h"
#include "plugin/presets/preset_file_io.h"
#include "plugin/presets/preset_file_ops.h"
#include "plugin/presets/preset_store_table.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "platform/suites/user.h"

namespace {

void SetPresetName(ParamsHeader* block, std::string_view name) {
  CopyUtf8Bounded(block->presetName, name);
}

}  // namespace

void ShowBrokenPresetFileAlert(std::string_view file) {
  std::string text = kBrokenPresetFileMessage;
  if (!file.empty()) text.append("\n").append(file);
  if (const auto* user = HostSuite<AIUserSuite>()) user->MessageAlert(ToHostText(text).c_str());
}

bool PresetStoreActive() { return gQaviGlobals && (gQaviGlobals->presetStoreUsable || gQaviGlobals->shiftAltHeld); }

AIErr LoadPreset(ParamsHeader* block, std::int16_t n) {
  if (!PresetStoreActive()) return kPresetStoreUnusableErr;
  std::string path;
  if (!MakePresetFilePath(PresetFileName(*block), &path)) return kPresetOpenErr;
  std::string record;
  if (AIErr e = ReadPresetBlock(path, &record, n); e != kNoErr) return e;
  // Texts of a record reach the host's Unicode strings: a record that is not well-formed UTF-8 is
  // as broken as an oversized one.
  const PresetFileRow* row = FindPresetFileRow(PresetFileName(*block));
  if (!PresetRecordWithinLimits(record, row ? row->valueMaxBytes : kPresetValueMaxBytes) || !IsWellFormedUtf8(record))
    return kPresetFileErr;
  ReadPresetBlockByFile(record, *block, n);
  return kNoErr;
}

AIErr LoadPresetOrAlert(ParamsHeader* block, std::int16_t n) {
  AppContext context(gPlugin ? gPlugin->PluginRef() : nullptr);
  const AIErr e = LoadPreset(block, n);
  if (e != kNoErr) ShowBrokenPresetFileAlert();
  return e;
}

AIErr SavePreset(ParamsHeader* block, std::int16_t n) {
  if (n == kLastSettingIndex) SetPresetName(block, kLastSettingName);
  std::string record;
  WritePresetBlockByFile(record, *block);
  std::string path;
  if (!MakePresetFilePath(PresetFileName(*block), &path)) return kPresetOpenErr;
  const std::string_view text(record);
  const std::int16_t indices[] = {n};
  return RewritePresetBlock(path, &text, indices);
}

AIErr SaveLastSettingOrAlert(ParamsHeader* block) {
  const AIErr e = SavePreset(block, kLastSettingIndex);
  // A panel whose record is not written yet has nothing to lose.
  const PresetFileRow* row = FindPresetFileRow(PresetFileName(*block));
  if (e != kNoErr && PresetStoreActive() && row && row->write) {
    std::string path;
    ShowBrokenPresetFileAlert(MakePresetFilePath(PresetFileName(*block), &path) ? path : PresetFileName(*block));
  }
  return e;
}

std::string BuildPresetFile(ParamsHeader* block) {
  std::string file(kPresetHeaderUtf8);
  file += '\t';
  file.append(PresetFileName(*block));
  file.append("\r\n");
  for (std::string_view name : {kDefaultSettingName, kLastSettingName}) {
    SetPresetName(block, name);
    std::string record;
    WritePresetBlockByFile(record, *block);
    if (record.empty() || record.size() > kPresetRecordMaxBytes) return {};
    file.append(record);
  }
  return file;
}

AIErr CreatePresetFile(ParamsHeader* block) {
  if (!PresetStoreActive()) return kNoErr;
  std::string path;
  if (!MakePresetFilePath(PresetFileName(*block), &path)) return kPresetFileErr;
  const std::string file = BuildPresetFile(block);
  if (file.empty()) return kPresetFileErr;
  if (PresetFiles().Write(path, file)) return kNoErr;
  ShowBrokenPresetFileAlert(path);
  return kPresetFileErr;
}

AIErr InitialisePresetBlock(ParamsHeader* block) {
  const AIErr loaded = LoadPreset(block, kLastSettingIndex);
  if (loaded == kNoErr || loaded == kPresetStoreUnusableErr) return kNoErr;
  std::string path;
  if (!MakePresetFilePath(PresetFileName(*block), &path)) return CreatePresetFile(block);
  // Re-create only what is missing or broken in its header or layout, never a file that merely
  // could not be opened or read: that one may still hold the user's presets.
  const bool recreate =
      !PresetFiles().Exists(path) || HasBrokenPresetHeader(path) || loaded == kPresetEndOfFileErr;
  if (recreate) return CreatePresetFile(block);
  ShowBrokenPresetFileAlert();
  return kNoErr;
}
