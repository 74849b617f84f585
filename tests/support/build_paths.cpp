#include "tests/support/build_paths.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace testing_support::build_paths {

namespace {

namespace fs = std::filesystem;

// Whether program was built after every file it is made of last changed: the sources of the module,
// the host, the program and the tools that make its files, its resources and the build's own files.
// A program older than one of them was built from other sources than this build's.
bool NewerThanItsSources(const fs::path& program) {
  std::error_code ec;
  const fs::file_time_type built = fs::last_write_time(program, ec);
  if (ec) return false;
  const fs::path top = SourceDir();
  for (const char* file : {"CMakeLists.txt", "CMakePresets.json"})
    if (fs::last_write_time(top / file, ec) > built || ec) return false;
  for (const char* folder : {"platform", "plugin", "barcode", "symbologies", "merge", "module", "host", "cli", "tools",
                             "resources", "cmake"}) {
    if (!fs::is_directory(top / folder, ec)) continue;
    for (fs::recursive_directory_iterator it(top / folder, ec), end; !ec && it != end; it.increment(ec))
      if (it->is_regular_file(ec) && it->last_write_time(ec) > built) return false;
    if (ec) return false;
  }
  return true;
}

}  // namespace

const char* ReleaseHostProgram() {
  static const std::string program = [] {
    const std::string release = BuiltReleaseHostProgram();
    return release == HostProgram() || NewerThanItsSources(release) ? release : std::string(HostProgram());
  }();
  return program.c_str();
}

}  // namespace testing_support::build_paths
