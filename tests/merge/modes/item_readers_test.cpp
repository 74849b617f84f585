// The one-item readers: the line view's pages (ReadLinePage), one line (ReadItemLine) and one field
// (ReadItemField), with the missing file and the missing item told apart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "merge/assign/assign_values.h"
#include "merge/data/data_file.h"
#include "merge/data/record_tokenizer.h"
#include "merge/modes/item_readers.h"
#include "plugin/strings.h"
#include "tests/merge/data/data_file_env.h"

namespace {

using testing_support::Utf8ToCp932;

// Builds count lines "lineN\ta,b", numbered from 1, each holding both a tab and a comma; with
// count 2 it gives "line1\ta,b\nline2\ta,b\n".
std::string NumberedLines(int count) {
  std::string out;
  for (int i = 1; i <= count; ++i) out += "line" + std::to_string(i) + "\ta,b\n";
  return out;
}

// The record and field numbers go into the AssignmentInfo as given; ReadItemLine reads them as
// page and line, and ReadItemField as record and field.
AssignmentInfo Item(std::int32_t record, std::int16_t field) {
  AssignmentInfo item;
  item.recordNumber = record;
  item.fieldNumber = field;
  return item;
}

class ItemReadersTest : public data_file_test::DataFileTest {
 protected:
  // Each call rewrites data.txt and sets dataFilePath, dataFileEncoding and dataFileBom to it, so
  // a later call replaces the file an earlier one set up.
  void UseFile(const std::string& bytes, std::int32_t encoding = 1, std::int32_t bom = 0) {
    path_ = Write("data.txt", bytes);
    CopyUtf8Bounded(g().dataFilePath, path_);
    g().dataFileEncoding = encoding;
    g().dataFileBom = bom;
  }
  std::string path_;
};

// One ReadLinePage case: the page and clamp flag set before the call, and the page number, flag,
// result and entries expected after it.
struct LinePageRow {
  const char* name;
  std::int32_t lines;  // in the file
  std::int32_t perPage;
  std::int32_t page;
  bool clamp;
  std::int32_t pageAfter;
  bool clampAfter;
  AIErr result;
  std::vector<std::string> first;  // the first entries expected (all of them when short)
  std::size_t count;
};

TEST_F(ItemReadersTest, LinePages) {
  // With 40 lines at 32 a page, page 2 holds line33 to line40, 8 entries numbered from 1 within
  // the page. Page 99 is moved back to 2 and the flag is set. Without the clamp, the same move
  // comes with kDataEndOfFileErr and no entries.
  const std::vector<LinePageRow> rows = {
      {"page 1", 40, 32, 1, false, 1, false, kNoErr, {"1: line1\ta,b", "2: line2\ta,b"}, 32},
      {"page 2 holds the rest", 40, 32, 2, true, 2, false, kNoErr, {"1: line33\ta,b"}, 8},
      {"page 99 shows the last page, marked", 40, 32, 99, true, 2, true, kNoErr, {"1: line33\ta,b"}, 8},
      {"page 99 without the clamp", 40, 32, 99, false, 2, true, kDataEndOfFileErr, {}, 0},
      {"one page only, clamped", 10, 32, 5, true, 1, true, kNoErr, {"1: line1\ta,b"}, 10},
      {"one line a page", 5, 1, 3, true, 3, false, kNoErr, {"1: line3\ta,b"}, 1},
  };
  for (const LinePageRow& row : rows) {
    SCOPED_TRACE(row.name);
    UseFile(NumberedLines(row.lines));
    g().oneByOneListLines = row.perPage;
    g().oneByOneNumber = row.page;
    bool clamp = row.clamp;
    std::vector<std::string> lines;
    EXPECT_EQ(ReadLinePage(&lines, &clamp), row.result);
    EXPECT_EQ(g().oneByOneNumber, row.pageAfter);
    EXPECT_EQ(clamp, row.clampAfter);
    EXPECT_EQ(lines.size(), row.count);
    // Only the leading entries a row lists are compared; the size was already checked against
    // count.
    for (std::size_t i = 0; i < row.first.size() && i < lines.size(); ++i) EXPECT_EQ(lines[i], row.first[i]);
  }
}

TEST_F(ItemReadersTest, LongLinesAreCutAndShiftJisIsShownAsUtf8) {
  std::string longLine(200, 'x');
  UseFile("\xEF\xBB\xBF" + longLine + "\r\nshort", 1, 1);
  g().oneByOneListLines = 32;
  g().oneByOneNumber = 1;
  bool clamp = false;
  std::vector<std::string> lines;
  ASSERT_EQ(ReadLinePage(&lines, &clamp), kNoErr);
  ASSERT_EQ(lines.size(), 2u);
  // The BOM is skipped and "\r\n" ends the line; the 200-byte line is cut to 121 characters
  // followed by "...".
  EXPECT_EQ(lines[0], "1: " + std::string(121, 'x') + "...");
  EXPECT_EQ(lines[1], "2: short");

  // These lines end with a lone "\r", and CP932's backslash byte reads back as "¥". The vector is
  // reused, so the call must replace its entries rather than add to them.
  UseFile(Utf8ToCp932("ソ表") + "\\1\r" + Utf8ToCp932("二行目"), 256);
  ASSERT_EQ(ReadLinePage(&lines, &clamp), kNoErr);
  EXPECT_EQ(lines, (std::vector<std::string>{"1: ソ表¥1", "2: 二行目"}));
}

// The mark noted when the file was chosen may be stale (the file saved again with or without one):
// the panels' readers go by the file's own first bytes, so record 1 is never read 3 bytes short nor
// with the mark as data.
TEST_F(ItemReadersTest, AByteOrderMarkIsToldByTheFileNotByTheNotedFlag) {
  // All four pairs of a present or absent mark and a noted flag of 0 or 1 must give the same
  // lines, fields and separator.
  for (const bool mark : {false, true}) {
    for (const std::int32_t noted : {0, 1}) {
      SCOPED_TRACE(std::string(mark ? "mark" : "no mark") + (noted ? ", noted" : ", not noted"));
      UseFile(std::string(mark ? "\xEF\xBB\xBF" : "") + "ab,c\td\nsecond\tx\n", 1, noted);
      g().oneByOneListLines = 32;
      g().oneByOneNumber = 1;
      bool clamp = false;
      std::vector<std::string> lines;
      ASSERT_EQ(ReadLinePage(&lines, &clamp), kNoErr);
      EXPECT_EQ(lines, (std::vector<std::string>{"1: ab,c\td", "2: second\tx"}));
      std::string text;
      EXPECT_EQ(ReadItemLine(path_, Item(1, 1), &text), kNoErr);
      EXPECT_EQ(text, "ab,c\td");
      EXPECT_EQ(ReadItemField(path_, Item(1, 1), &text, ','), kNoErr);
      EXPECT_EQ(text, "ab");
      std::int16_t separator = 0;
      EXPECT_EQ(DetectSeparator(path_, 0, &separator), kNoErr);
      // The comma is only in record 1 while the tab is in both, so separator 1 is expected.
      EXPECT_EQ(separator, 1) << "a tab in every record";
    }
  }
}

TEST_F(ItemReadersTest, ItemLines) {
  UseFile(NumberedLines(40));
  g().oneByOneListLines = 32;
  std::string text;
  // With 32 lines a page, record 2 field 5 is line (2 - 1) * 32 + 5 = 37.
  EXPECT_EQ(ReadItemLine(path_, Item(2, 5), &text), kNoErr);
  EXPECT_EQ(text, "line37\ta,b");
  // A zero record and field read as the first line.
  EXPECT_EQ(ReadItemLine(path_, Item(0, 0), &text), kNoErr);
  EXPECT_EQ(text, "line1\ta,b");
  // Line (2 - 1) * 32 + 20 = 52 is past the 40 lines, so the end-of-file error comes with the text
  // emptied.
  EXPECT_EQ(ReadItemLine(path_, Item(2, 20), &text), kDataEndOfFileErr);
  EXPECT_EQ(text, "");
}

TEST_F(ItemReadersTest, ItemFields) {
  UseFile("a,b\nc,d\n\"x,1\",\"say \"\"hi\"\"\"\nonly\n");
  std::string text;
  // The quotes around a field are taken off and doubled quotes inside become one, so "x,1" keeps
  // its comma as data.
  EXPECT_EQ(ReadItemField(path_, Item(3, 2), &text, ','), kNoErr);
  EXPECT_EQ(text, "say \"hi\"");
  EXPECT_EQ(ReadItemField(path_, Item(3, 1), &text, ','), kNoErr);
  EXPECT_EQ(text, "x,1");
  EXPECT_EQ(ReadItemField(path_, Item(0, 0), &text, ','), kNoErr);
  EXPECT_EQ(text, "a");
  // The stale text shows that a missing field clears the output instead of leaving it as it was.
  text = "stale";
  EXPECT_EQ(ReadItemField(path_, Item(4, 2), &text, ','), kNoErr) << "a record with one field";
  EXPECT_EQ(text, "");
  EXPECT_EQ(ReadItemField(path_, Item(9, 1), &text, ','), kDataEndOfFileErr);
  EXPECT_EQ(text, "");
  // With the tab as separator, "a,b" is a single field, so field 2 of record 1 is empty.
  EXPECT_EQ(ReadItemField(path_, Item(1, 2), &text, '\t'), kNoErr) << "with tabs the comma is a byte";
  EXPECT_EQ(text, "");
}

// An item past the most a field keeps (more than a story takes) loses a cut character.
TEST_F(ItemReadersTest, AFullItemLosesACutCharacter) {
  // The x's fill all but one byte, so the three-byte "あ" does not fit and is dropped whole instead
  // of split.
  UseFile(std::string(kItemTextMaxBytes - 1, 'x') + "あ\n");
  std::string text;
  ASSERT_EQ(ReadItemLine(path_, Item(1, 1), &text), kNoErr);
  EXPECT_EQ(text, std::string(kItemTextMaxBytes - 1, 'x'));
}

// A file that cannot be opened is an error, not an empty item: callers must not delete objects.
TEST_F(ItemReadersTest, AMissingFileIsNotAnEmptyItem) {
  const std::string gone = (folder() / "gone.txt").string();
  std::string text = "stale";
  EXPECT_EQ(ReadItemLine(gone, Item(1, 1), &text), kDataOpenErr);
  EXPECT_EQ(text, "");
  EXPECT_EQ(ReadItemField(gone, Item(1, 1), &text, '\t'), kDataOpenErr);
  // The page reader takes its file from dataFilePath, so the missing path is set there; the open
  // error also resets the page number from 4 to 1.
  CopyUtf8Bounded(g().dataFilePath, gone);
  g().oneByOneNumber = 4;
  bool clamp = false;
  std::vector<std::string> lines;
  EXPECT_EQ(ReadLinePage(&lines, &clamp), kDataOpenErr);
  EXPECT_EQ(g().oneByOneNumber, 1);
}

}  // namespace
