// Filling a new preset folder at first use: the offer to take over the presets of an older
// version's folder, and the copy of the default presets installed beside the plug-in.
#pragma once
#include <string>
#include <string_view>

#include "platform/host_types.h"

inline constexpr std::string_view kQavi6PresetFolderName = "QAVI6 User Settings";
inline constexpr std::string_view kQavi5PresetFolderName = "QAVI5 User Settings";

// A folder holds presets when its JAN-13 preset file can be opened.
bool FolderHoldsPresets(std::string_view folder);

// With the default-settings folder missing: the preset store is marked unusable and nothing else
// happens. Otherwise, when "QAVI7 User Settings" holds no presets yet, offers to copy those of
// "QAVI6 User Settings", or else of "QAVI5 User Settings" (home folder first, then the host's
// support folder); then adds every default preset file the folder lacks. Files already in the
// user's folder are never replaced. 0, or the host's error of finding the folders.
AIErr MigratePresetFolders();
