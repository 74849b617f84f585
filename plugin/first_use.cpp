#include "plugin/first_use.h"

#include <cstdint>
#include <exception>

#include "plugin/data_merge_part.h"
#include "plugin/errors.h"
#include "plugin/globals.h"
#include "plugin/plugin_object.h"
#include "plugin/presets/prefs_preset.h"
#include "plugin/presets/preset_manager.h"
#include "plugin/presets/preset_migration.h"
#include "plugin/presets/preset_store.h"
#include "plugin/presets/preset_store_folder.h"
#include "platform/win/services.h"

namespace {

AIErr RunFirstUse(QAVI4Plugin& plugin, SPPluginRef self) {
  QaviGlobals& g = *gQaviGlobals;
  // A preset file that fails in two steps (its factory copy, then its creation) is told once.
  const PresetAlertsOnce once;
  g.presetFolder[0] = '\0';
  std::int32_t create = 1;
  if (FindOrCreatePresetFolder(kPresetFolderName, g.presetFolder, &create) != kNoErr) return kPluginStartErr;
  // What writes of preset files stopped by a crash or a power cut left there.
  os::RemoveLeftoverFiles(g.presetFolder);

  if (CheckHostAndAllocateWorkBuffers(self, nullptr) != kNoErr) return kPluginStartErr;
  if (MigratePresetFolders() != kNoErr) return kPluginStartErr;

  // A repeated first use (the host version was wrong, or a later step failed) keeps what the
  // earlier attempt made: the controllers and panels already point to it.
  if (!plugin.presetManager) plugin.presetManager = new PresetManager;
  const auto createTextAdjust = TheDataMergePart().createTextAdjust;
  if (!plugin.textAdjustCtrlr && createTextAdjust) {
    TextAdjustCtrlr* ctrlr = nullptr;
    if (createTextAdjust(&ctrlr) != kNoErr) return kPluginStartErr;
    plugin.textAdjustCtrlr = ctrlr;
  }

  // A preferences file that cannot be made (a full disk, a file in its way) is told naming the file
  // and why; the preferences keep their factory values and the start goes on, so that a folder
  // that takes no file never stops every start.
  InitPrefsFromPresets(plugin.prefsData);
  g.fallbackEncoding = 256;
  return kNoErr;
}

}  // namespace

AIErr LazyInitialize(QAVI4Plugin* plugin, SPPluginRef self) {
  if (!plugin || !gQaviGlobals || !plugin->prefsData) return kPluginStartErr;
  try {
    return RunFirstUse(*plugin, self);
  } catch (const std::exception&) {  // a host error raised inside, or memory
  }
  return kPluginStartErr;
}
