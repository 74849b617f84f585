// The preset folder in the user's home folder, the folder of factory presets beside the plug-in,
// and copying preset files between folders.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/host_types.h"

inline constexpr std::string_view kPresetFolderName = "QAVI7 User Settings";
inline constexpr std::string_view kDefaultSettingsFolderName = "QAVI7_Default_Settings";
inline constexpr char kPathSeparator = '/';

// folder followed by the path separator when it does not end with one.
std::string WithPathSeparator(std::string_view folder);

// out (the 300-byte preset folder field) = the home folder (USERPROFILE) + folderName + separator.
// *flag becomes 1 when the folder holds no valid "QAVI5_PST_JAN13_EAN13.txt", else 0; when it was
// 1 on entry and the folder holds none, the folder is created. Returns 0, or -1 after an alert
// when the home folder is unknown, the path would not fit 300 bytes or the folder cannot be made.
AIErr FindOrCreatePresetFolder(std::string_view folderName, std::span<char> out, std::int32_t* flag);

// The folder "QAVI7_Default_Settings" beside the plug-in file, with a trailing separator; 'InvI'
// when it does not exist.
AIErr FindDefaultSettingsFolder(std::string_view pluginFile, std::string* out);

// Copies each preset file of the copied file-name table from one folder to another, keeping a
// target that is already a valid preset file. A source that is missing, broken or larger than
// 327,680 bytes is skipped; in strict mode (the factory presets) it clears the preset-store-usable
// flag and stops with its code, and only the files of panels whose record is built are required
// and copied (the files WriteFactoryPresetFiles writes). A target that exists but cannot be read
// is kept; one that exists but is no preset file this version reads is kept aside
// (KeepUnreadablePresetFile) and told; one that cannot be written is told (the preset file alert).
// Returns 0 or the first failure.
AIErr CopyPresetFiles(std::string_view from, std::string_view to, bool strict);

// Writes the factory preset file of every copied panel whose record is built into folder (the build's
// "QAVI7_Default_Settings"). Returns 0 or -1 on the first file that cannot be written.
AIErr WriteFactoryPresetFiles(std::string_view folder);
