// Preset records of the PDF417 panel through the preset store's dispatch by file name: the round
// trip in record order, the data as one line whatever it holds, the keys older records lack, the
// initial settings, values from outside and the factory values of a fresh store.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "plugin/presets/preset_file_format.h"
#include "plugin/presets/preset_store.h"
#include "plugin/presets/preset_store_table.h"
#include "plugin/strings.h"
#include "symbologies/matrix/pdf417/pdf417_params_ops.h"
#include "symbologies/matrix/pdf417/pdf417_presets.h"
#include "tests/matrix/pdf417/pdf417_params_support.h"
#include "tests/plugin/presets/preset_test_env.h"

namespace {

using preset_test::PresetStoreTest;

class Pdf417PresetsTest : public PresetStoreTest {};

std::string Pdf417RecordOf(const Pdf417Params& p) {
  std::string text;
  WritePresetBlockByFile(text, p.header);
  return text;
}

TEST_F(Pdf417PresetsTest, EveryFieldRoundTripsInRecordOrder) {
  const std::vector<std::string> order = {"A", "B", "C", "D", "E", "F", "G", "H", "I0", "I", "J", "K", "L", "M",
                                          "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "A3", "A4"};
  Pdf417Params written = pdf417_test::Distinctive();
  CopyUtf8Bounded(written.header.presetName, "Labels");
  const std::string record = Pdf417RecordOf(written);
  ASSERT_TRUE(record.starts_with("$\tLabels\r\n~\t1\r\n"));
  const std::vector<std::string> keys = preset_test::RecordKeys(record);
  ASSERT_GT(keys.size(), order.size());
  EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(order.size())), order);
  Pdf417Params read = Pdf417FactoryNumbers();
  ReadPresetBlockByFile(record, read.header, 1);
  pdf417_test::ExpectSameFields(written, read);
}

// Control bytes of the data are written as their mnemonics, the record escapes "$" and the CR, LF
// and TAB of the excluded characters: no value can end its line early, a "$" TAB after a line break
// cannot start a forged record, and both texts read back whole.
TEST_F(Pdf417PresetsTest, DataStaysOneLine) {
  Pdf417Params written = pdf417_test::Distinctive();
  StorePdf417Data(written, "a\r\n$\tForged\r\nK\t_5\x01\x7f" "b");
  StorePdf417Excluded(written, "x\r\n$\ty");
  const std::string record = Pdf417RecordOf(written);
  EXPECT_NE(record.find("\r\nE\ta<CR><LF>\\d<HT>Forged<CR><LF>K<HT>_5<SOH><DEL>b\r\nF\tx\\r\\n\\d\\ty\r\n"), std::string::npos) << record;
  EXPECT_EQ(record.find("$\tForged"), std::string::npos);
  EXPECT_EQ(record.find("$\ty"), std::string::npos);
  EXPECT_TRUE(PresetRecordWithinLimits(record, kPresetRecordMaxBytes));
  Pdf417Params read = Pdf417FactoryNumbers();
  ReadPresetBlockByFile(record, read.header, 1);
  EXPECT_DOUBLE_EQ(read.moduleWidth, 0.75);
  EXPECT_EQ(Pdf417DataText(read), "a<CR><LF>$<HT>Forged<CR><LF>K<HT>_5<SOH><DEL>b");
  EXPECT_EQ(Pdf417ExcludedText(read), "x\r\n$\ty");
}

TEST_F(Pdf417PresetsTest, DataLineKeepsWholeMnemonicsAndCharacters) {
  EXPECT_EQ(Pdf417DataLine("\t\xc3\xa9z", 5), "<HT>");
  EXPECT_EQ(Pdf417DataLine("\t\xc3\xa9z", 6), "<HT>\xc3\xa9");
  EXPECT_EQ(Pdf417DataLine(std::string(3000, '\x01')).size(), 8190u) << "1,638 whole mnemonics";
}

TEST_F(Pdf417PresetsTest, KeysOlderRecordsLackAndInitialSettings) {
  const std::string record = preset_test::RecordWithout(Pdf417RecordOf(pdf417_test::Distinctive()), {"I0", "A3", "A4"});
  Pdf417Params read = pdf417_test::Distinctive();
  ReadPresetBlockByFile(record, read.header, 1);
  EXPECT_EQ(read.opacity, 0);
  EXPECT_EQ(read.overprintModules + read.overprintText, 0);
  read = pdf417_test::Distinctive();
  ReadPresetBlockByFile(Pdf417RecordOf(pdf417_test::Distinctive()), read.header, kDefaultSettingIndex);
  EXPECT_EQ(read.opacity, 0) << "the initial settings";
  EXPECT_EQ(read.requestedColumns, 7);
}

TEST_F(Pdf417PresetsTest, ValuesFromOutsideAreBounded) {
  std::string record = preset_test::RecordWithout(Pdf417RecordOf(pdf417_test::Distinctive()), {"A", "B", "S", "V", "O", "K"});
  record = preset_test::WithLines(record, "A\t300\r\nB\t0\r\nS\t2000\r\nV\t1\r\nO\t-1500\r\nK\tnan\r\n");
  Pdf417Params read = Pdf417FactoryNumbers();
  ReadPresetBlockByFile(record, read.header, 1);
  EXPECT_EQ(read.requestedRows, 90);
  EXPECT_EQ(read.requestedColumns, 1);
  EXPECT_EQ(read.textStyle.fontSize, 1296);
  EXPECT_EQ(read.horizontalScale, 2);
  EXPECT_EQ(read.darkModuleCorrection, 0) << "held to -1000, which leaves no bar of the 1-pt module";
  EXPECT_EQ(read.moduleWidth, 1.0);

  // Data longer than the field are no data of this panel, nor 50 excluded characters: both fields
  // stay, and the store refuses such a record whole.
  record = preset_test::WithLines(preset_test::RecordWithout(record, {"E", "F"}),
                                  "E\t" + std::string(9000, 'q') + "\r\nF\t" + std::string(50, '#') + "\r\n");
  read = Pdf417FactoryNumbers();
  const std::size_t faults = PresetValueFaults();
  ReadPresetBlockByFile(record, read.header, 1);
  EXPECT_EQ(Pdf417DataText(read), kPdf417SampleData);
  EXPECT_EQ(Pdf417ExcludedText(read), "");
  EXPECT_GE(PresetValueFaults(), faults + 2) << "the store refuses such a record whole";
}

// A fresh store: the factory values become "Default Setting" and "Last Setting", and a long data
// text saved as "Last Setting" loads back whole.
TEST_F(Pdf417PresetsTest, FactoryValuesAndLongDataThroughTheFile) {
  Pdf417Params p{};
  InitPdf417Params(p);
  EXPECT_EQ(Pdf417DataText(p), "PDF417 Symbology Standard");
  EXPECT_EQ(p.requestedColumns, 3);
  EXPECT_EQ(p.requestedRows, -1);
  EXPECT_EQ(p.requestedLevel, -1);
  EXPECT_EQ(p.compactionMode, -2);
  EXPECT_EQ(p.moduleWidth, 1.0);
  EXPECT_EQ(p.moduleHeight, -1.0);
  EXPECT_EQ(p.textPlacement, 4);
  EXPECT_EQ(p.textShown, 1);
  const std::string data = std::string(6000, 'd') + "<HT>";
  StorePdf417Data(p, data);
  ASSERT_EQ(SavePreset(&p.header, kLastSettingIndex), kNoErr);
  Pdf417Params back{};
  CopyUtf8Bounded(back.header.presetFile, kPdf417PresetFile);
  ASSERT_EQ(LoadPreset(&back.header, kLastSettingIndex), kNoErr);
  EXPECT_EQ(Pdf417DataText(back), data);
}

}  // namespace
