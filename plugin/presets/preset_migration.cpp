#include "plugin/presets/preset_migration.h"

#include <cstdint>
#include <filesystem>

#include "plugin/globals.h"
#include "plugin/plugin_object.h"
#include "plugin/presets/preset_file_io.h"
#include "plugin/presets/preset_store.h"
#include "plugin/presets/preset_store_folder.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "platform/suites/folders.h"
#include "platform/suites/plugins.h"
#include "platform/suites/user.h"
#include "platform/win/os.h"

namespace {

constexpr std::string_view kProbeFile = "QAVI5_PST_JAN13_EAN13.txt";

constexpr const char* kAskQavi6 = "前バージョン QAVI6 のプリセット（ユーザ設定）を継続使用しますか？。\n［QAVI7］";
constexpr const char* kCopiedQavi6 =
    "前バージョンのプリセットフォルダ「QAVI6 User Settings」のファイルを、ホームディレクトリの QAVI7 "
    "のプリセットフォルダ「QAVI7 User Settings」へ複製しました。\n"
    "前バージョンのものは残っていますがこのバージョンでは使用されません。\n［QAVI7］";
constexpr const char* kAskQavi5 = "旧バージョン QAVI5 のプリセット（ユーザ設定）を継続使用しますか？。\n［QAVI7］";
constexpr const char* kCopiedQavi5 =
    "旧バージョンのプリセットフォルダ「QAVI5 User Settings」のファイルを、ホームディレクトリの QAVI7 "
    "のプリセットフォルダ「QAVI7 User Settings」へ複製しました。\n"
    "旧バージョンのものは残っていますがこのバージョンでは使用されません。\n［QAVI7］";

std::string HomeFolder() {
  std::string home;
  if (!os::GetEnvironment("USERPROFILE", &home)) home.clear();
  return home;
}

// An older folder that holds presets, or empty.
std::string OlderFolderWithPresets(const std::string& parent, std::string_view name) {
  if (parent.empty()) return {};
  const std::string folder = WithPathSeparator(WithPathSeparator(parent) + std::string(name));
  return FolderHoldsPresets(folder) ? folder : std::string();
}

// Asks whether to take over the older folder's presets; on yes copies them (keeping every file the
// new folder already has) and, when that worked, says so. A failed copy is not reported: the
// default presets are still added afterwards.
void OfferOlderPresets(const std::string& from, const std::string& to, const char* question, const char* done) {
  const auto* user = HostSuite<AIUserSuite>();
  AIBoolean yes = false;
  if (user->YesNoAlert(ToHostText(question).c_str(), &yes) != kNoErr || !yes) return;
  if (CopyPresetFiles(from, to, false) == kNoErr) user->MessageAlert(ToHostText(done).c_str());
}

}  // namespace

bool FolderHoldsPresets(std::string_view folder) {
  std::string probe;
  return PresetFiles().Read(WithPathSeparator(folder) + std::string(kProbeFile), &probe, 1, true) ==
         PresetReadResult::kOk;
}

AIErr MigratePresetFolders() {
  QaviGlobals& g = *gQaviGlobals;
  std::string pluginFile;
  if (AIErr e = HostSuite<SPPluginsSuite>()->GetPluginFilePath(gPlugin->PluginRef(), &pluginFile);
      e != kNoErr)
    return e;
  std::string defaults;
  if (FindDefaultSettingsFolder(pluginFile, &defaults) != kNoErr) {
    MarkPresetStoreUnusable(
        WithPathSeparator((std::filesystem::path(pluginFile).parent_path() / std::string(kDefaultSettingsFolderName)).string()),
        kNotFoundErr);
    return kNoErr;
  }

  std::int32_t holdsNone = 1;  // create the folder when it is missing
  if (AIErr e = FindOrCreatePresetFolder(kPresetFolderName, g.presetFolder, &holdsNone); e != kNoErr) return e;
  const std::string target(g.presetFolder);

  if (holdsNone) {
    const std::string home = HomeFolder();
    if (const std::string qavi6 = OlderFolderWithPresets(home, kQavi6PresetFolderName); !qavi6.empty()) {
      OfferOlderPresets(qavi6, target, kAskQavi6, kCopiedQavi6);
    } else {
      std::string qavi5 = OlderFolderWithPresets(home, kQavi5PresetFolderName);
      if (qavi5.empty()) {
        std::string support;
        if (HostSuite<AIFoldersSuite>()->FindFolder(AIFolderType::kUserSupport, false, &support) == kNoErr)
          qavi5 = OlderFolderWithPresets(support, kQavi5PresetFolderName);
      }
      if (!qavi5.empty()) OfferOlderPresets(qavi5, target, kAskQavi5, kCopiedQavi5);
    }
  }
  // Strict: a default file that fails its check marks the store unusable. Whatever it gave, first
  // use goes on.
  CopyPresetFiles(defaults, target, true);
  return kNoErr;
}
