// A number the panel refuses is never stored as a preset nor read back as another value; and no
// value a panel's factory settings, the factory files or presets of earlier builds hold is taken
// for one.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "plugin/presets/preset_file_format.h"
#include "plugin/presets/preset_file_ops.h"
#include "plugin/presets/preset_number_rule.h"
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
      const AIErr e = LoadPreset(&block.header(), n);
      EXPECT_NE(e, kPresetNumberRefusedErr);
      EXPECT_NE(e, kPresetRecordBrokenErr) << "every number such a file holds is one whole";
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

// A refused number is named as the panel's label shows its field, wherever the panel has one, so
// that the user finds what to mend; a value under no label of its own is told without a name.
TEST(RefusedNumberField, IsNamedByThePanelsLabel) {
  const struct {
    const char* file;
    const char* key;
    const char* value;
    const char* field;  // "" when told without a name
  } rows[] = {
      {"QAVI5_PST_CODE39.txt", "J", "-1.000000", "バーの高さ"},
      {"QAVI5_PST_CODE39.txt", "D", "0.000000", "拡大縮小率"},
      {"QAVI5_PST_CODE39.txt", "e", "9.000000", "太／細エレメント比"},
      {"QAVI5_PST_CODE39.txt", "Y", "20000.000000", "トラッキング"},
      {"QAVI5_PST_CODE39.txt", "V", "9", "配置"},
      {"QAVI5_PST_CODE39.txt", "B", "9", ""},
      {"QAVI5_PST_JAN13_EAN13.txt", "G", "-1.000000", "データバーの高さ"},
      {"QAVI5_PST_QR.txt", "I", "20000", "余白モジュール数"},
      {"QAVI5_PST_GS1DBType1.txt", "H", "-1.000000", "リニア部バーの高さ"},
      {"QAVI5_PST_Magazine_J.txt", "u", "5", "揃え"},                     // once right-aligned unseen
      {"QAVI5_PST_Post_J.txt", "R", "7", "配置"},  // once set back to its factory value unseen
      {"QAVI5_PST_RecordMtrx.txt", "G", "0", "ヨコ数・タテ数"},
      {"QAVI5_PST_TextAdjust.txt", "J", "-1.000000", "行方向比率の開始値"},
      {"QAVI6_PST_Prefs.txt", "Ff", "9", "シンボル生成時の原点"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.file) + " " + row.key + " " + row.value);
    const PresetFileRow* file = FindPresetFileRow(row.file);
    ASSERT_TRUE(file && file->write && file->read && file->factory);
    FactoryPresetBlock block(*file);
    std::string record;
    WritePresetBlockByFile(record, block.header());
    const std::size_t at = record.find("\r\n" + std::string(row.key) + "\t");
    ASSERT_NE(at, std::string::npos) << record;
    const std::size_t value = at + 3 + std::strlen(row.key);
    record.replace(value, record.find("\r\n", value) - value, row.value);
    const PresetNumberRuleScope rule(PresetNumberRule::kRefuse);
    TakeRefusedPresetField();
    const std::size_t refused = RefusedPresetNumbers();
    FactoryPresetBlock read(*file);
    ReadPresetBlockByFile(record, read.header(), 0);
    EXPECT_GT(RefusedPresetNumbers(), refused) << "refused";
    EXPECT_EQ(TakeRefusedPresetField(), row.field);
  }
}

}  // namespace
