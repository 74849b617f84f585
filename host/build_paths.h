// The folders of this build that the host program needs at run time: where the plug-in file "lives"
// (the installed resources beside it) and the source tree's resources/. They are defined in one
// source that CMake generates, not as compile definitions: an absolute path in the compile flags
// would make every compile differ between two checkouts and defeat the compiler cache.
#pragma once

namespace host::build_paths {
const char* PluginDir();
const char* ResourceDir();
}  // namespace host::build_paths

#define QAVI_PLUGIN_DIR (::host::build_paths::PluginDir())
#define QAVI_RESOURCE_DIR (::host::build_paths::ResourceDir())
