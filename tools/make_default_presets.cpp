// Writes the factory preset files into the folder given as the only argument: each panel's file
// with "Default Setting" and "Last Setting" holding the factory values of its record writer. The
// build runs it to fill "QAVI7_Default_Settings" beside the plug-in.
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "plugin/presets/preset_store_folder.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  std::error_code ec;
  std::filesystem::create_directories(argv[1], ec);
  if (ec || WriteFactoryPresetFiles(argv[1]) != kNoErr) {
    std::fprintf(stderr, "%s: cannot write the factory presets into %s\n", argv[0], argv[1]);
    return 1;
  }
  return 0;
}
