// The field list of a record (ReadRecordFieldLines): byte-exact lines for both encodings and both
// separators, the cut of long fields, the line ends, and how a record past the end is clamped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "merge/data/record_tokenizer.h"
#include "merge/modes/record_field_lines.h"
#include "plugin/strings.h"
#include "tests/merge/data/data_file_env.h"

namespace {

using testing_support::Utf8ToCp932;

struct FieldLinesRow {
  const char* name;
  std::string bytes;
  std::int32_t encoding = 1;  // 1 UTF-8, 256 Shift_JIS
  std::int32_t bom = 0;
  std::int16_t separatorChoice = 0;  // 0 by the name ".txt" and the content
  std::int32_t record = 1;
  // Passed in as the clamp flag and compared after the call against clampAfter.
  bool clamp = false;
  std::vector<std::string> lines;
  // The value currentRecord must hold after the call. The default of 1 applies to rows that start
  // at record 1 and stay there.
  std::int32_t recordAfter = 1;
  bool clampAfter = false;
  // Most rows expect success. Only reads past the end of the data expect kDataEndOfFileErr.
  AIErr result = kNoErr;
};

// Concatenates n copies. n ≤ 0 gives an empty string.
std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// 0x88 0x9F: a kanji whose second byte is also a first byte's value.
const std::string kSjisA = "\x88\x9F";

// Field lines are cut at 124 bytes, prefix included. "あ" is 3 UTF-8 bytes, so with "1: " 121 bytes
// remain and 40 whole characters (120 bytes) are kept before "...". The field-10 prefix "10: "
// leaves 120 bytes, which is 60 two-byte kanji.
std::vector<FieldLinesRow> FieldLinesRows() {
  // A 124-byte field fits whole after "1: ", but 125 bytes are cut to 121 plus "...". Record −1
  // selects the last record, and a record number past the last is clamped to the last when clamp
  // is set.
  return {
      {.name = "UTF-8 with a mark, tabs",
       .bytes = "\xEF\xBB\xBF名前\t住所\r\n田中\t東京\r\n",
       .bom = 1,
       .record = 2,
       .clamp = true,
       .lines = {"1: 田中", "2: 東京"},
       .recordAfter = 2},
      {.name = "Shift_JIS: 0x5C shown as the yen sign, a trail byte 0x5C kept in its kanji",
       .bytes = Utf8ToCp932("ソ表") + "\\100\t" + Utf8ToCp932("ｶﾀｶﾅ"),
       .encoding = 256,
       .lines = {"1: ソ表¥100", "2: ｶﾀｶﾅ"}},
      {.name = "commas: a quoted comma does not split, a doubled quote stays one",
       .bytes = "\"a,b\",\"say \"\"hi\"\"\",\"\",c\n",
       .separatorChoice = 2,
       .lines = {"1: a,b", "2: say \"hi\"", "3: ", "4: c"}},
      // Until now every quote was dropped and no quote kept a tab in its field.
      {.name = "tabs: a quoted field keeps its tab, a quote inside a field stays as typed",
       .bytes = "\"x\ty\"\ta\"\"b\n",
       .separatorChoice = 1,
       .lines = {"1: x\ty", "2: a\"\"b"}},
      {.name = "a quoted line break stays in its field", .bytes = "\"a\r\nb\",1\r\nc,2\r\n", .separatorChoice = 2,
       .lines = {"1: a\nb", "2: 1"}},
      {.name = "the record after it", .bytes = "\"a\r\nb\",1\r\nc,2\r\n", .separatorChoice = 2, .record = 2,
       .clamp = true, .lines = {"1: c", "2: 2"}, .recordAfter = 2},
      {.name = "CR, LF and CR LF mixed: record 3", .bytes = "r1\rr2\nr3\r\nr4", .record = 3, .clamp = true,
       .lines = {"1: r3"}, .recordAfter = 3},
      {.name = "CR, LF and CR LF mixed: record 4", .bytes = "r1\rr2\nr3\r\nr4", .record = 4, .clamp = true,
       .lines = {"1: r4"}, .recordAfter = 4},
      {.name = "200 bytes of UTF-8 cut to 124 less the prefix at a character, then \"...\"",
       .bytes = Repeat("あ", 67) + "\n",
       .lines = {"1: " + Repeat("あ", 40) + "..."}},
      {.name = "124 bytes with the prefix fit whole", .bytes = Repeat("x", 124), .lines = {"1: " + Repeat("x", 124)}},
      {.name = "one byte more is cut", .bytes = Repeat("x", 125), .lines = {"1: " + Repeat("x", 121) + "..."}},
      {.name = "Shift_JIS field 10 cut after a whole kanji whose last byte looks like a first byte",
       .bytes = Repeat("a\t", 9) + Repeat(kSjisA, 100),
       .encoding = 256,
       .lines = {"1: a", "2: a", "3: a", "4: a", "5: a", "6: a", "7: a", "8: a", "9: a", "10: " + Repeat("亜", 60) + "..."}},
      {.name = "Shift_JIS cut in the middle of a kanji", .bytes = Repeat(kSjisA, 100), .encoding = 256,
       .lines = {"1: " + Repeat("亜", 60) + "..."}},
      {.name = "a trailing line end gives an empty last record", .bytes = "a\tb\nc\td\n", .record = -1, .clamp = true,
       .lines = {"1: "}, .recordAfter = 3, .clampAfter = true},
      {.name = "-1 gives the last line", .bytes = "a\nb\nlast\tx", .record = -1, .clamp = true,
       .lines = {"1: last", "2: x"}, .recordAfter = 3, .clampAfter = true},
      {.name = "the next after the last keeps the last and flags it", .bytes = "a\nb\nc", .record = 4, .clamp = true,
       .lines = {"1: c"}, .recordAfter = 3, .clampAfter = true},
      // The first record past the data: the line end as the file's last bytes starts no record.
      {.name = "a record past the end without the clamp", .bytes = "a\nb\n", .record = 5, .clamp = false,
       .lines = {}, .recordAfter = 3, .clampAfter = true, .result = kDataEndOfFileErr},
      {.name = "past the end of a file without a final line end", .bytes = "a\nb", .record = 5, .clamp = false,
       .lines = {}, .recordAfter = 3, .clampAfter = true, .result = kDataEndOfFileErr},
      {.name = "the last line of a file with a mark is read after the mark", .bytes = "\xEF\xBB\xBFonly", .bom = 1,
       .record = -1, .clamp = true, .lines = {"1: only"}, .recordAfter = 1, .clampAfter = true},
  };
}

class RecordFieldLinesTest : public data_file_test::DataFileTest {};

// Every row rewrites the same data.txt and resets the shared settings in g(), so no row depends on
// the one before it.
TEST_F(RecordFieldLinesTest, Table) {
  for (const FieldLinesRow& row : FieldLinesRows()) {
    SCOPED_TRACE(row.name);
    const std::string path = Write("data.txt", row.bytes);
    CopyUtf8Bounded(g().dataFilePath, path);
    g().separatorChoice = row.separatorChoice;
    g().dataFileEncoding = row.encoding;
    g().dataFileBom = row.bom;
    g().currentRecord = row.record;
    // Passed in and read back, because the call can set it when it clamps the record.
    bool clamp = row.clamp;
    std::vector<std::string> lines;
    EXPECT_EQ(ReadRecordFieldLines(&lines, &clamp), row.result);
    EXPECT_EQ(lines, row.lines);
    // Record −1 and records past the end are rewritten to the record actually read, such as 3 for
    // a three-record file.
    EXPECT_EQ(g().currentRecord, row.recordAfter);
    EXPECT_EQ(clamp, row.clampAfter);
  }
}

TEST_F(RecordFieldLinesTest, SeparatorDecidedFromTheChoiceAndTheFile) {
  // The file is named .csv but its first record contains a tab.
  const std::string path = Write("data.csv", "a\tb,c\n");
  CopyUtf8Bounded(g().dataFilePath, path);
  g().currentRecord = 1;
  bool clamp = false;
  std::vector<std::string> lines;
  g().separatorChoice = 0;  // a tab in the first record decides
  ASSERT_EQ(ReadRecordFieldLines(&lines, &clamp), kNoErr);
  // With choice 0, the tab in the first record sets separatorInUse to 1 despite the ".csv" name,
  // so the comma stays inside field 2.
  EXPECT_EQ(g().separatorInUse, 1);
  EXPECT_EQ(lines, (std::vector<std::string>{"1: a", "2: b,c"}));
  // Choice 2 overrides the content check and splits on the comma, which leaves the tab inside
  // field 1.
  g().separatorChoice = 2;
  ASSERT_EQ(ReadRecordFieldLines(&lines, &clamp), kNoErr);
  EXPECT_EQ(lines, (std::vector<std::string>{"1: a\tb", "2: c"}));
}

TEST_F(RecordFieldLinesTest, AMissingFileStartsOver) {
  CopyUtf8Bounded(g().dataFilePath, (folder() / "gone.txt").string());
  // Stale position and end state are planted to show that the failed open resets them.
  g().currentRecord = 7;
  g().dataEnded = 1;
  bool clamp = true;
  std::vector<std::string> lines{"old"};
  // The open fails, so the call clears the lines and returns the position to record 1 with the end
  // flag off.
  EXPECT_EQ(ReadRecordFieldLines(&lines, &clamp), kDataOpenErr);
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(g().currentRecord, 1);
  EXPECT_EQ(g().dataEnded, 0);
}

TEST_F(RecordFieldLinesTest, AtMost32767Lines) {
  // A record of 40000 fields, each "1".
  const std::string path = Write("wide.txt", Repeat("1\t", 40000));
  CopyUtf8Bounded(g().dataFilePath, path);
  g().separatorChoice = 1;
  g().currentRecord = 1;
  bool clamp = false;
  std::vector<std::string> lines;
  ASSERT_EQ(ReadRecordFieldLines(&lines, &clamp), kNoErr);
  // Only the first 32767 fields are listed, which is the largest value of a std::int16_t. The last
  // listed line carries the number 32767.
  ASSERT_EQ(lines.size(), 32767u);
  EXPECT_EQ(lines.back(), "32767: 1");
}

}  // namespace
