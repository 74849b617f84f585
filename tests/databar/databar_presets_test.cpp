// Preset records of the GS1 DataBar panels through the preset store's dispatch by file name: the
// round trip of each family in the preset order, the initial settings, the missing-key rules,
// hostile lines, and a new record's defaults with "Last Setting" over them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "plugin/presets/preset_file_format.h"
#include "plugin/presets/preset_store.h"
#include "plugin/presets/preset_store_table.h"
#include "plugin/strings.h"
#include "symbologies/databar/databar_keys.h"
#include "symbologies/databar/databar_presets.h"
#include "tests/databar/databar_record_support.h"
#include "tests/plugin/presets/preset_test_env.h"

namespace databar_presets_testing {

using databar_testing::Distinctive;
using databar_testing::ExpectSameStoredFields;
using databar_testing::TextOf;

// An empty subclass, so that TEST_F files these cases under their own suite name while they run on
// the shared preset store fixture.
class DataBarPresetsTest : public preset_test::PresetStoreTest {};

// Writes p's header as one preset block through the dispatch by file name. In the first test the
// text begins with the "$" name line and a "~" line of 1.
std::string RecordOf(const Params_RSS& p) {
  std::string text;
  WritePresetBlockByFile(text, p.header);
  return text;
}

using preset_test::RecordKeys;
using preset_test::RecordWithout;

// Each family writes its distinctive values and reads them back over its factory numbers at index
// 2. Index 2 is not the initial-settings index, so every field has to come from the record itself.
TEST_F(DataBarPresetsTest, EveryFamilyRoundTripsInPresetOrder) {
  for (RssFamily f : {RssFamily::k14, RssFamily::kExpanded, RssFamily::kLimited}) {
    SCOPED_TRACE(static_cast<int>(f));
    Params_RSS written = Distinctive(f);
    CopyUtf8Bounded(written.header.presetName, "Cases");
    const std::string record = RecordOf(written);
    ASSERT_TRUE(record.starts_with("$\tCases\r\n~\t1\r\n"));
    const std::vector<std::string> keys = RecordKeys(record);
    const auto order = RssPresetOrder(f);
    // Further keys may follow the preset order, so only the leading keys are compared in order.
    ASSERT_GE(keys.size(), order.size());
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(order.size())),
              std::vector<std::string>(order.begin(), order.end()));
    // Reading into factory numbers rather than into a copy of written means any field the reader
    // skips fails the comparison as a factory value.
    Params_RSS read = RssFactoryNumbers(f);
    ReadPresetBlockByFile(record, read.header, 2);
    ExpectSameStoredFields(written, read, f);
  }
}

// Reading at kDefaultSettingIndex over the distinctive values resets some fields. The linear data
// goes back to the family's factory data, the exclusions empty, opacity to 0, both placements to 4
// and both font sizes to 5.6. The composite data stays "(21)ABC-123".
TEST_F(DataBarPresetsTest, InitialSettingsResetTheLinearDataAndTexts) {
  for (RssFamily f : {RssFamily::k14, RssFamily::kExpanded, RssFamily::kLimited}) {
    const Params_RSS written = Distinctive(f);
    Params_RSS read = written;
    ReadPresetBlockByFile(RecordOf(written), read.header, kDefaultSettingIndex);
    EXPECT_EQ(TextOf(read.linearData), RssFactoryLinearData(f));
    EXPECT_EQ(TextOf(read.compositeData), "(21)ABC-123");
    EXPECT_STREQ(RssExcludedOf(read, f), "");
    EXPECT_EQ(read.opacity, 0);
    EXPECT_EQ(read.linearPlacement, 4);
    EXPECT_EQ(read.compositePlacement, 4);
    EXPECT_NE(TextOf(read.linearStyle.fontName), "OCRB") << "looked up again from an empty name";
    EXPECT_EQ(read.linearStyle.fontSize, 5.6);
    EXPECT_EQ(read.compositeStyle.fontSize, 5.6);
  }
}

TEST_F(DataBarPresetsTest, MissingKeys) {
  const Params_RSS written = Distinctive(RssFamily::k14);
  const std::string record = RecordOf(written);
  // "T" = 7 without "t": placement 4; without "u" both placements 4.
  Params_RSS read = written;
  ReadPresetBlockByFile(preset_test::WithLines(RecordWithout(record, {"t"}), "T\t7\r\n"), read.header, 2);
  EXPECT_EQ(read.linearPlacement, 4);
  // "u" is still in the record, so the composite placement keeps Distinctive's 2.
  EXPECT_EQ(read.compositePlacement, 2);
  read = written;
  ReadPresetBlockByFile(preset_test::WithLines(RecordWithout(record, {"t", "u"}), "T\t3\r\n"), read.header, 2);
  // Both placements are 4 exactly when 4 × 100 + 4 = 404.
  EXPECT_EQ(read.linearPlacement * 100 + read.compositePlacement, 404);
  // The 2-D horizontal offset, tracking and ratio follow the linear ones; the vertical offset is
  // -1.2 x the linear font size.
  read = written;
  // With Distinctive's linear values this gives X 1.5, Y -1.2 × 7.5 = -9, tracking 50 and ratio
  // 90.
  ReadPresetBlockByFile(RecordWithout(record, {"i", "j", "v", "w"}), read.header, 2);
  EXPECT_EQ(read.compositeOffsetX, written.linearOffsetX);
  EXPECT_DOUBLE_EQ(read.compositeOffsetY, -1.2 * 7.5);
  EXPECT_EQ(read.compositeTracking, 50);
  EXPECT_EQ(read.compositeRatio, 90);
  // A missing required key leaves its field.
  read = RssFactoryNumbers(RssFamily::k14);
  // Without "H" and "X", barHeight and linearData keep the DataBar-14 factory values that read
  // started with: 8.382 and "(01)0490123456789".
  ReadPresetBlockByFile(RecordWithout(record, {"H", "X"}), read.header, 2);
  EXPECT_EQ(read.barHeight, 8.382);
  EXPECT_EQ(TextOf(read.linearData), "(01)0490123456789");
}

TEST_F(DataBarPresetsTest, HostileLinesAreBounded) {
  const Params_RSS written = Distinctive(RssFamily::kExpanded);
  // The record's own lines for the six keys are removed first, so that only the hostile lines
  // below are read for them.
  const std::string record = RecordWithout(RecordOf(written), {"X", "d", "b", "D", "G", "C"});
  Params_RSS read = written;
  // The fault counter is taken before the read, so the check below sees only this record's faults.
  const std::size_t faults = PresetValueFaults();
  ReadPresetBlockByFile(preset_test::WithLines(record, "X\t" + std::string(70000, '9') + "\r\nd\t" +
                                                          std::string(40, '-') +
                                                          "\r\nb\t7\r\nD\t1e308\r\nG\t0\r\nC\tnan\r\n"),
                        read.header, 2);
  EXPECT_EQ(TextOf(read.linearData), TextOf(written.linearData)) << "a value past 255 bytes is not taken";
  EXPECT_EQ(std::string(read.expandedExcluded), std::string(written.expandedExcluded))
      << "a list longer than its field is not taken";
  EXPECT_GT(PresetValueFaults(), faults) << "the store refuses such a record whole";
  // The number lines end at bounded values: 4 segments per row, scale 200 and module width 0.1 /
  // 200 = 0.0005. totalHeight keeps written's value.
  EXPECT_EQ(read.segmentsPerRow, 4);
  EXPECT_EQ(read.scale, 200);
  EXPECT_DOUBLE_EQ(read.moduleWidth, 0.1 / 200);
  EXPECT_EQ(read.totalHeight, written.totalHeight);
}

TEST_F(DataBarPresetsTest, ANewRecordTakesLastSettingOverTheFactoryValues) {
  // Each family's init function and the preset file it reads. Type1 belongs to DataBar-14, Type2
  // to Limited and Type3 to Expanded.
  const struct {
    RssFamily family;
    void (*init)(Params_RSS&);
    const char* file;
  } families[] = {{RssFamily::k14, InitRss14Params, "QAVI5_PST_GS1DBType1.txt"},
                  {RssFamily::kExpanded, InitRssExpandedParams, "QAVI5_PST_GS1DBType3.txt"},
                  {RssFamily::kLimited, InitRssLimitedParams, "QAVI5_PST_GS1DBType2.txt"}};
  for (const auto& fam : families) {
    SCOPED_TRACE(fam.file);
    // p is value-initialised before init, so anything init leaves alone is zero.
    Params_RSS p{};
    fam.init(p);
    EXPECT_EQ(PresetFileName(p.header), fam.file);
    EXPECT_TRUE(std::filesystem::exists(PathOf(fam.file)));
    // A new record has version -1 and lastValidVersion 0.
    EXPECT_EQ(p.version, -1);
    EXPECT_EQ(p.lastValidVersion, 0);
    EXPECT_EQ(p.linearStyle.fontSize, 5.6);
    EXPECT_EQ(p.compositeStyle.fontSize, 5.6);
    // -6.72 is -1.2 × the 5.6 font size, the same rule MissingKeys checks.
    EXPECT_DOUBLE_EQ(p.compositeOffsetY, -6.72);
    EXPECT_DOUBLE_EQ(p.totalHeight, p.barHeight);
    // "Last Setting" without "G" and "D" keeps the factory module width and scale.
    p.barHeight = 12;
    // Saving at kLastSettingIndex writes barHeight 12 into the family's file under "Last Setting".
    ASSERT_EQ(SavePreset(&p.header, kLastSettingIndex), kNoErr);
    std::string bytes = preset_test::ReadBytes(PathOf(fam.file));
    const std::size_t last = bytes.find("$\tLast Setting\r\n");
    ASSERT_NE(last, std::string::npos);
    // Only the "Last Setting" record loses "G" and "D"; the bytes before it are kept as they were.
    bytes = bytes.substr(0, last) + RecordWithout(bytes.substr(last), {"G", "D"});
    preset_test::WriteBytes(PathOf(fam.file), bytes);
    Params_RSS again{};
    fam.init(again);
    // A fresh init takes barHeight 12 from "Last Setting". Module width 0.254 and scale 1.0 are
    // factory values, because their keys are gone.
    EXPECT_EQ(again.barHeight, 12);
    EXPECT_EQ(again.moduleWidth, 0.254);
    EXPECT_EQ(again.scale, 1.0);
  }
}

}  // namespace databar_presets_testing
