#include "plugin/presets/preset_store_folder.h"

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "plugin/globals.h"
#include "plugin/presets/preset_file_format.h"
#include "plugin/presets/preset_file_io.h"
#include "plugin/presets/preset_file_ops.h"
#include "plugin/presets/preset_store.h"
#include "plugin/presets/preset_store_table.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "platform/suites/user.h"
#include "platform/win/os.h"

namespace {

constexpr const char* kCreateFolderFailed =
    "バーコードQAVI7または組版QAVI7は %s にプリセット・フォルダを作成することができませんでした。\n[errno:%d]";
constexpr std::string_view kProbeFile = "QAVI5_PST_JAN13_EAN13.txt";

void MessageAlert(const std::string& text) {
  if (const auto* user = HostSuite<AIUserSuite>()) user->MessageAlert(ToHostText(text).c_str());
}

void FolderCreationAlert(const std::string& folder, int error) {
  MessageAlert(FormatToString(kCreateFolderFailed, ToHostText(folder), error));
}

// A panel has a factory file once its record is built: its writer, reader and factory values are in
// its row. Until then its file is neither generated nor required among the factory presets; it is
// still taken over from an older generation's folder.
bool HasFactoryFile(const PresetFileRow& row) {
  return row.copied && row.write && row.read && row.factory && row.blockSize >= sizeof(ParamsHeader);
}

}  // namespace

std::string WithPathSeparator(std::string_view folder) {
  std::string out(folder);
  if (out.empty() || out.back() != kPathSeparator) out += kPathSeparator;
  return out;
}

AIErr FindOrCreatePresetFolder(std::string_view folderName, std::span<char> out, std::int32_t* flag) {
  if (!out.empty()) out[0] = '\0';
  std::string profile;
  if (!os::GetEnvironment("USERPROFILE", &profile) || profile.empty()) {
    MessageAlert("Preset Folder Error: not such environment variable");
    return kPresetFileErr;
  }
  const std::string folder = WithPathSeparator(WithPathSeparator(profile) + std::string(folderName));
  // The folder must leave room for the end zero of the 300-byte field.
  if (folder.size() >= out.size()) {
    FolderCreationAlert(folder, ENAMETOOLONG);
    return kPresetFileErr;
  }
  std::memcpy(out.data(), folder.c_str(), folder.size() + 1);
  const bool holdsPresets = CheckPresetFileHeader(folder + std::string(kProbeFile)) == kNoErr;
  const bool create = *flag != 0;
  *flag = holdsPresets ? 0 : 1;
  if (create && !holdsPresets) {
    std::error_code ec;
    std::filesystem::create_directory(std::filesystem::path(folder), ec);
    if (ec && ec != std::errc::file_exists) {
      FolderCreationAlert(folder, ec.value());
      return kPresetFileErr;
    }
  }
  return kNoErr;
}

AIErr FindDefaultSettingsFolder(std::string_view pluginFile, std::string* out) {
  out->clear();
  const std::filesystem::path folder =
      std::filesystem::path(std::string(pluginFile)).parent_path() / std::string(kDefaultSettingsFolderName);
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return kPresetStoreUnusableErr;  // 'InvI': the installation is incomplete
  *out = WithPathSeparator(folder.string());
  return kNoErr;
}

AIErr CopyPresetFiles(std::string_view from, std::string_view to, bool strict) {
  PresetFileIo& io = PresetFiles();
  for (const PresetFileRow& row : kPresetFiles) {
    if (!row.copied || (strict && !HasFactoryFile(row))) continue;
    const std::string src = WithPathSeparator(from) + row.fileName;
    AIErr e = CheckPresetFileHeader(src);
    std::string bytes;
    if (e == kNoErr) {
      switch (io.Read(src, &bytes, kPresetCopyMaxBytes)) {
        case PresetReadResult::kOk: break;
        case PresetReadResult::kTooLarge: e = kPresetFileErr; break;  // a broken file, like a bad header
        default: return kPresetFileErr;
      }
    }
    if (e != kNoErr) {
      if (!strict) continue;
      MarkPresetStoreUnusable(src, e);
      return e;
    }
    const std::string dst = WithPathSeparator(to) + row.fileName;
    // Looked at and written with no other running copy changing it between: one that is making the
    // same file at its first start finishes first, and its file is then kept.
    const PresetChangeGuard guard(dst);
    if (guard.Failure() != kNoErr) {
      ShowBrokenPresetFileAlert(dst, guard.Failure());
      continue;
    }
    RecoverPresetFile(dst);
    // Only where no preset file is, one is written. A target that cannot be opened may still hold
    // the user's presets and stays; one this version cannot read as a preset file is kept aside.
    std::string kept;
    if (io.Exists(dst)) {
      if (!HasBrokenPresetHeader(dst)) continue;
      if (KeepUnreadablePresetFile(dst, &kept) != kNoErr) {
        ShowBrokenPresetFileAlert(dst, kPresetFileErr);
        continue;
      }
    }
    // A copy that cannot be written (a full disk, a folder that takes no files) is told: the user's
    // folder then lacks the panel's presets. A file in the way of this one name (another writer's,
    // or one not known as a leftover of ours) costs that name only: the others are still copied.
    if (!io.Write(dst, bytes)) {
      const AIErr failure = io.writeFailure;
      if (!kept.empty()) ShowKeptPresetFileAlert(dst, kPresetFileErr, kept, false);
      ShowBrokenPresetFileAlert(dst, failure);
      if (failure == kPresetInTheWayErr || failure == kPresetOtherWriterErr) continue;
      return kPresetFileErr;
    }
    if (!kept.empty()) ShowKeptPresetFileAlert(dst, kPresetFileErr, kept, true);
  }
  return kNoErr;
}

AIErr WriteFactoryPresetFiles(std::string_view folder) {
  for (const PresetFileRow& row : kPresetFiles) {
    if (!HasFactoryFile(row)) continue;
    FactoryPresetBlock block(row);
    const std::string file = BuildPresetFile(&block.header());
    if (file.empty() || !PresetFiles().Write(WithPathSeparator(folder) + row.fileName, file)) return kPresetFileErr;
  }
  return kNoErr;
}
