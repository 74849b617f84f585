// The serial mode's preset record: its keys and their order, the values of absent keys, the
// initial-settings rule, the copy count and mode read back within their ranges, and the record
// chosen through the preset store by its file name.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "merge/modes/serial_presets.h"
#include "plugin/presets/preset_store_table.h"

namespace {

std::vector<std::string> KeysOf(const std::string& record) {
  std::vector<std::string> keys;
  for (std::size_t at = record.find("\r\n"); at != std::string::npos && at + 2 < record.size();
       at = record.find("\r\n", at + 2))
    keys.push_back(record.substr(at + 2, record.find('\t', at + 2) - at - 2));
  return keys;
}

PageSettings Sample() {
  PageSettings s;
  SetSerialStartValues(&s);
  std::strcpy(s.header.presetName, "Sheet");
  s.unitWidth = 40.5;
  s.columns = 2;
  s.rows = 3;
  s.copyCount = 12;
  s.artboardsPerDocument = 4;
  s.fixedAtUnitSize = 1;
  s.serialMode = kSerialModeDuplicates;
  s.arrayColumns = 2;
  s.keepAssignment = 0;
  s.cutAndStack = 1;
  return s;
}

TEST(SerialPresetsTest, KeysInTheirOrder) {
  std::string text;
  WriteSerialPreset(text, Sample());
  EXPECT_EQ(text.rfind("$\t\tSheet\r\n", 0), 0u);
  EXPECT_EQ(KeysOf(text), (std::vector<std::string>{"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "L", "M",
                                                    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "a"}));
  EXPECT_NE(text.find("\r\nL\t12\r\nM\t4\r\nN\t1\r\nO\t1\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\nY\t0\r\na\t1\r\n"), std::string::npos);
}

TEST(SerialPresetsTest, ReadsBackWhatItWrote) {
  const PageSettings written = Sample();
  std::string text;
  WriteSerialPreset(text, written);
  PageSettings read;
  SetSerialStartValues(&read);
  read.keepStartRecord = 1;
  EXPECT_EQ(ReadSerialPreset(text, &read, 0), 1);
  EXPECT_EQ(read.unitWidth, 40.5);
  EXPECT_EQ(read.rows, 3);
  EXPECT_EQ(read.copyCount, 12);
  EXPECT_EQ(read.artboardsPerDocument, 4);
  EXPECT_EQ(read.fixedAtUnitSize, 1);
  EXPECT_EQ(read.serialMode, kSerialModeDuplicates);
  EXPECT_EQ(read.arrayColumns, 2);
  EXPECT_EQ(read.keepAssignment, 0);
  EXPECT_EQ(read.cutAndStack, 1);
  EXPECT_EQ(read.keepStartRecord, 0);  // always cleared
}

struct ReadCase {
  const char* record;
  std::int16_t index;
  std::int32_t copyCount;
  std::int16_t artboards;
  std::int32_t keepAssignment;
  std::int16_t serialMode;
  std::int32_t cutAndStack;
};

TEST(SerialPresetsTest, AbsentKeysAndRanges) {
  const ReadCase cases[] = {
      // missing M and Y give 1; a missing a clears cut-and-stack; a missing L leaves the count
      {"$\tx\r\nA\t1\r\n", 0, 55, 1, 1, 0, 0},
      {"$\tx\r\nL\t0\r\nM\t3\r\nY\t0\r\n", 0, 1, 3, 0, 0, 0},       // copy count 0 becomes 1
      {"$\tx\r\nL\t-3\r\nO\t7\r\nY\t0\r\na\t1\r\n", 0, 1, 1, 0, 0, 1},  // -3 becomes 1; mode 7 becomes 0
      {"$\tx\r\nL\t20\r\nM\t3\r\nO\t1\r\nY\t0\r\n", -2, 20, 1, 1, 1, 0},  // the initial settings: M 1, Y 1
      {"$\tx\r\nM\t0\r\n", 0, 55, 1, 1, 0, 0},  // an artboard count out of range leaves the field
  };
  for (const ReadCase& c : cases) {
    PageSettings s;
    SetSerialStartValues(&s);
    s.copyCount = 55;
    s.cutAndStack = 1;
    ReadSerialPreset(c.record, &s, c.index);
    EXPECT_EQ(s.copyCount, c.copyCount) << c.record;
    EXPECT_EQ(s.artboardsPerDocument, c.artboards) << c.record;
    EXPECT_EQ(s.keepAssignment, c.keepAssignment) << c.record;
    EXPECT_EQ(s.serialMode, c.serialMode) << c.record;
    EXPECT_EQ(s.cutAndStack, c.cutAndStack) << c.record;
  }
}

TEST(SerialPresetsTest, StartValuesAndStoreRow) {
  PageSettings s;
  SetSerialStartValues(&s);
  EXPECT_EQ(s.copyCount, 100);
  EXPECT_EQ(s.serialMode, 0);
  EXPECT_EQ(s.keepAssignment, 1);
  EXPECT_EQ(s.artboardsPerDocument, 1);
  EXPECT_STREQ(s.header.presetFile, "QAVI5_PST_SerialMtrx.txt");
  EXPECT_STREQ(s.header.oldPresetFile, "QAVI4_PST_Serial.txt");
  // The preset store chooses the serial record by the block's file name.
  std::string text;
  PageSettings written = Sample();
  WritePresetBlockByFile(text, written.header);
  EXPECT_NE(text.find("\r\nO\t1\r\n"), std::string::npos);
  PageSettings factory{};
  std::strcpy(factory.header.presetFile, kSerialPresetFile);
  FindPresetFileRow(kSerialPresetFile)->factory(factory.header);
  EXPECT_EQ(factory.copyCount, 100);
}

}  // namespace
