// Preset records of the CODE128 and GS1-128 panels through the preset store's dispatch by file
// name: the round trip, the initial settings of both panels (with utility payment), the keys older
// records lack, values from outside, and the initialisation from factory values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugin/presets/preset_file_format.h"
#include "plugin/presets/preset_store.h"
#include "plugin/presets/preset_store_table.h"
#include "plugin/strings.h"
#include "symbologies/linear/code128/code128_presets.h"
#include "tests/linear/code128/code128_params_support.h"
#include "tests/plugin/presets/preset_test_env.h"

namespace {

using preset_test::PresetStoreTest;

class Code128PresetsTest : public PresetStoreTest {};

// Writes only the header's block through the store's dispatch by file name, so the same helper
// yields a CODE128 or a GS1-128 record depending on the block; the round-trip test expects it to
// open with the "$" name line and the "~" line.
std::string RecordOf(const Code128Params& p) {
  std::string text;
  WritePresetBlockByFile(text, p.header);
  return text;
}

using preset_test::RecordKeys;

// The record without the lines of the keys.
std::string Without(std::string record, const std::vector<std::string>& keys) {
  // A key is matched only where a line opens with CRLF, the key and a tab, so dropping "O" leaves
  // "O0" and dropping "Q" leaves "Q0"; the first line has no CRLF before it and can't be removed.
  // The erase runs from that CRLF up to the next one, so the following line keeps its own CRLF,
  // and keys not found are skipped.
  for (const std::string& k : keys) {
    const std::size_t at = record.find("\r\n" + k + "\t");
    if (at != std::string::npos) record.erase(at, record.find("\r\n", at + 2) - at);
  }
  return record;
}

TEST_F(Code128PresetsTest, EveryFieldRoundTripsInRecordOrder) {
  // Only a prefix of the record's keys is checked; further keys follow these, hence ASSERT_GT and
  // the prefix comparison.
  const std::vector<std::string> order = {"A", "B", "C", "D",  "F", "G", "H", "I",  "J",  "K",  "L", "M",
                                          "N", "O0", "O", "P", "Q", "Q0", "R", "S", "T", "U", "V", "W", "X",
                                          "a", "b", "d", "e", "f", "g", "h", "A2", "A3", "A4"};
  for (bool gs1 : {false, true}) {
    SCOPED_TRACE(gs1 ? "GS1-128" : "CODE128");
    Code128Params written = code128_test::Distinctive(gs1);
    CopyUtf8Bounded(written.header.presetName, "Cartons");
    const std::string record = RecordOf(written);
    ASSERT_TRUE(record.starts_with("$\tCartons\r\n~\t1\r\n"));
    const std::vector<std::string> keys = RecordKeys(record);
    ASSERT_GT(keys.size(), order.size());
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(order.size())), order);
    // Read into factory values, so a field the record fails to set shows up as a difference from
    // the distinctive block.
    Code128Params read = Code128FactoryNumbers(gs1);
    ReadPresetBlockByFile(record, read.header, 1);
    code128_test::ExpectSameFields(written, read);
  }
}

TEST_F(Code128PresetsTest, KeysOlderRecordsLack) {
  Code128Params written = code128_test::Distinctive(false);
  written.codeSetMode = 4;
  const std::string record = Without(RecordOf(written), {"O0", "Q0", "d", "f", "g", "h", "A2", "A3", "A4", "e"});
  Code128Params read = code128_test::Distinctive(false);
  ReadPresetBlockByFile(record, read.header, 1);
  // Each dropped key falls back to a default: opacity 0, style kind -1, the five flags off and
  // line spacing 1.2.
  EXPECT_EQ(read.opacity, 0);
  EXPECT_EQ(read.textStyle.styleKind, -1);
  EXPECT_EQ(read.outlineText + read.roundBarEnds + read.inverted + read.overprintBars + read.overprintText, 0);
  EXPECT_EQ(read.lineSpacing, 1.2);
  EXPECT_EQ(read.codeSetMode, 4) << "\"b\" 0 gives the edited mode";
  ReadPresetBlockByFile(Without(record, {"b"}), read.header, 1);
  EXPECT_EQ(read.codeSetMode, 4);
}

TEST_F(Code128PresetsTest, InitialSettings) {
  struct Case {
    bool gs1, payment;
    std::string_view data;
  };
  const Case cases[] = {{false, false, kCode128SampleData},
                        {true, false, kGs1_128SampleData},
                        {true, true, kUtilityPaymentSampleData}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.data));
    // The record comes from the other panel's distinctive block, so any value taken from it
    // instead of the initial settings would show below.
    const std::string record = RecordOf(code128_test::Distinctive(!c.gs1));
    Code128Params p = Code128FactoryNumbers(c.gs1);
    p.utilityPayment = c.payment ? 1 : 0;
    // Excluded text is stored first, so the check below proves the initial settings clear it.
    StoreCode128Excluded(p, "x");
    // With kDefaultSettingIndex the read applies the initial settings chosen by the block's gs1
    // and utilityPayment flags, and keeps both flags.
    ReadPresetBlockByFile(record, p.header, kDefaultSettingIndex);
    EXPECT_EQ(p.gs1, c.gs1 ? 1 : 0) << "the panel's flag stays";
    EXPECT_EQ(p.utilityPayment, c.payment ? 1 : 0);
    EXPECT_EQ(p.dataText(), c.data);
    EXPECT_EQ(p.excludedText(), "");
    EXPECT_EQ(p.codeSetMode, 0);
    EXPECT_EQ(p.opacity, 0);
    if (c.payment) {
      EXPECT_EQ(p.moduleWidth, 0.169);
      EXPECT_EQ(p.barHeight, 10.0);
      EXPECT_EQ(p.topMargin, 0);
      EXPECT_EQ(p.bottomMargin, 0);
      EXPECT_EQ(p.textStyle.fontSize, 8.0);
      EXPECT_EQ(p.textOffset, 3.2);
      EXPECT_EQ(p.textPlacement, 1);
    } else {
      EXPECT_EQ(p.moduleWidth, 0.3) << "the record's values stay";
    }
  }
}

TEST_F(Code128PresetsTest, ValuesFromOutsideAreClamped) {
  // Each key is removed and typed again so it appears once with an outside value: scale 0.01 comes
  // back as 0.1, inf leaves the factory module width 0.254, bearer kind -3 becomes 2, horizontal
  // scale 1 becomes 2 and line spacing 0 becomes 0.02.
  std::string record = Without(RecordOf(Code128FactoryNumbers(false)), {"D", "G", "M", "V", "f"});
  record = preset_test::WithLines(record, "D\t0.01\r\nG\tinf\r\nM\t-3\r\nV\t1\r\nf\t0\r\n");
  Code128Params p = Code128FactoryNumbers(false);
  ReadPresetBlockByFile(record, p.header, 1);
  EXPECT_EQ(p.scale, 0.1);
  EXPECT_EQ(p.moduleWidth, 0.254) << "a non-finite value is refused";
  EXPECT_EQ(p.bearerKind, 2);
  EXPECT_EQ(p.horizontalScale, 2);
  EXPECT_EQ(p.lineSpacing, 0.02);
}

TEST_F(Code128PresetsTest, InitialisationCreatesTheFileByTheGs1Flag) {
  for (bool gs1 : {false, true}) {
    Code128Params p{};
    p.gs1 = gs1 ? 1 : 0;
    InitCode128Params(p);
    const std::string file = gs1 ? "QAVI5_PST_EAN128.txt" : "QAVI5_PST_CODE128.txt";
    EXPECT_EQ(PresetFileName(p.header), file);
    EXPECT_TRUE(std::filesystem::exists(PathOf(file)));
    EXPECT_EQ(p.dataText(), gs1 ? kGs1_128SampleData : kCode128SampleData);
    // "Last Setting" is applied over the factory values the next time.
    p.moduleWidth = 0.5;
    // A fresh block with the same gs1 flag must come up with the 0.5 saved here at index -1.
    ASSERT_EQ(SavePreset(&p.header, -1), kNoErr);
    Code128Params again{};
    again.gs1 = p.gs1;
    InitCode128Params(again);
    EXPECT_EQ(again.moduleWidth, 0.5);
  }
}

}  // namespace
