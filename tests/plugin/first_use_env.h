// What first use finds on disk: the default-settings folder beside the plug-in, older preset
// folders copied from tests/fixtures/migration, and reading files back.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "plugin/presets/preset_file_format.h"
#include "plugin/presets/preset_store_folder.h"
#include "plugin/presets/preset_store_table.h"
#include "tests/plugin/presets/preset_test_env.h"

namespace first_use_test {

namespace fs = std::filesystem;

using preset_test::ReadBytes;
using preset_test::WriteBytes;

// "QAVI7_Default_Settings" beside the plug-in file as the build installs it: the factory files
// the module writes itself, one for each panel whose record is built.
inline fs::path InstallDefaultSettings(const fs::path& pluginFile) {
  const fs::path folder = pluginFile.parent_path() / std::string(kDefaultSettingsFolderName);
  fs::create_directories(folder);
  EXPECT_EQ(WriteFactoryPresetFiles(folder.string()), kNoErr);
  return folder;
}

// A preset file of a panel whose record is not built (a stand-in's): the header, the two fixed
// records every preset file begins with, then the given records. Nothing makes such a file, so a
// test writes it before the panel that lists it is shown.
inline std::string StandInPresetFile(const std::string& name, const std::string& presets = "") {
  return std::string(kPresetHeaderUtf8) + "\t" + name + "\r\n$\tDefault Setting\r\nA\t0\r\n$\tLast Setting\r\nA\t0\r\n" +
         presets;
}
// Writes it into the preset folder of the running module's first use.
inline void WriteStandInPresetFile(const std::string& folder, const std::string& name, const std::string& presets = "") {
  WriteBytes(fs::path(folder) / name, StandInPresetFile(name, presets));
}

inline fs::path MigrationFixture(const std::string& folder) {
  return fs::path(QAVI_TEST_FIXTURES) / "migration" / folder;
}

// Copies a fixture folder of an older generation into parent.
inline fs::path InstallOlderFolder(const std::string& folder, const fs::path& parent) {
  fs::create_directories(parent);
  fs::copy(MigrationFixture(folder), parent / folder, fs::copy_options::recursive);
  return parent / folder;
}

// Whether every file of the fixture folder is still byte for byte in the installed copy.
inline void ExpectUnchanged(const std::string& folder, const fs::path& installed) {
  for (const auto& entry : fs::directory_iterator(MigrationFixture(folder)))
    EXPECT_EQ(ReadBytes(installed / entry.path().filename()), ReadBytes(entry.path())) << entry.path();
}

}  // namespace first_use_test
