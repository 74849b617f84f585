// A number the panel refuses is never stored as a preset nor read back as another value; and no
// value a panel's factory settings, the factory files or presets of earlier builds hold is taken
// for one.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "plugin/presets/preset_file_format.h"
#include "plugin/presets/preset_file_ops.h"
#include "plugin/presets/preset_store.h"
#include "plugin/presets/preset_store_table.h"
#include "tests/plugin/presets/preset_test_env.h"

namespace {

namespace fs = std::filesystem;
using preset_test::PresetStoreTest;
using preset_test::ReadBytes;
using preset_test::WriteBytes;

// Every panel's factory values are stored by "add preset", written as "Last Setting" and read back
// from both records without a refusal.
TEST_F(PresetStoreTest, EveryPanelsFactoryValuesAreStoredAndReadBack) {
  for (const PresetFileRow& row : kPresetFiles) {
    if (!row.read || !row.write || !row.factory) continue;
    SCOPED_TRACE(row.fileName);
    FactoryPresetBlock block(row);
    EXPECT_EQ(RefusedPresetNumber(block.header()), "");
    ASSERT_EQ(CreatePresetFile(&block.header()), kNoErr);
    FactoryPresetBlock loaded(row);
    EXPECT_EQ(LoadPreset(&loaded.header(), kLastSettingIndex), kNoErr);
    EXPECT_EQ(LoadPreset(&loaded.header(), kDefaultSettingIndex), kNoErr);
  }
}

// The factory files and the presets of earlier builds kept as fixtures (the general preferences,
// and a record of every linear panel as every fixed record and a user preset) apply: none is
// refused for a number.
TEST_F(PresetStoreTest, FactoryFilesAndPresetsOfEarlierBuildsAreNotRefusedForANumber) {
  const fs::path fixtures(QAVI_TEST_FIXTURES);
  int checked = 0;
  const auto loadEvery = [&](const std::string& fileName, const std::string& bytes) {
    const PresetFileRow* row = FindPresetFileRow(fileName);
    if (!row || !row->read || !row->factory) return;
    WriteBytes(folder() / fileName, bytes);
    std::int32_t users = 0;
    CountUserPresets(PathOf(fileName), &users);
    for (std::int16_t n = kDefaultSettingIndex; n < users; ++n) {
      SCOPED_TRACE(fileName + " preset " + std::to_string(n));
      FactoryPresetBlock block(*row);
      EXPECT_NE(LoadPreset(&block.header(), n), kPresetNumberRefusedErr);
      ++checked;
    }
  };
  // The factory files the build writes, which first use copies into the preset folder.
  for (const auto& entry : fs::directory_iterator(fs::path(QAVI_PLUGIN_DIR) / "QAVI7_Default_Settings"))
    loadEvery(entry.path().filename().string(), ReadBytes(entry.path()));
  // The other files of fixtures/presets are made by hand for the file's layout, their values no
  // panel's (a line-end code of 10 on the QR Code panel).
  loadEvery("QAVI6_PST_Prefs.txt", ReadBytes(fixtures / "presets" / "prefs_factory.txt"));
  for (const auto& entry : fs::directory_iterator(fixtures / "linear_records")) {
    if (entry.path().extension() != ".record") continue;
    const std::string file = entry.path().stem().string() + ".txt";
    const std::string record = ReadBytes(entry.path());
    loadEvery(file, std::string(kPresetHeaderUtf8) + "\t" + file + "\r\n" + record + record + record);
  }
  EXPECT_GT(checked, 40);
}

}  // namespace
