// Artboard names from the first artboard's name and the record: the page number's digit run,
// placeholders filled from fields (never renumbered), the 99-character cut and the empty name as
// pure rules; then names built from a data file and the preview of the first name.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "merge/data/data_file.h"
#include "merge/data/data_file_io.h"
#include "merge/run/artboard_names.h"
#include "platform/suites/artboard.h"
#include "tests/support/data_files.h"
#include "tests/support/merge_templates.h"

namespace {

std::string NameRepeat(std::string_view piece, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += piece;
  return s;
}

struct ArtboardNameRow {
  int line;
  std::string base;
  std::int32_t page;
  std::vector<std::string> fields;  // the texts of the placeholders' fields, slot by slot
  std::string name;
};

TEST(ArtboardNameTest, PageNumbersPlaceholdersAndLimits) {
  const std::string kanji120 = NameRepeat("漢", 120);
  const ArtboardNameRow rows[] = {
      {__LINE__, "Page 01", 1, {}, "Page 01"},
      {__LINE__, "Page 01", 2, {}, "Page 02"},
      {__LINE__, "Page 01", 100, {}, "Page 100"},  // a longer number replaces the run whole
      {__LINE__, "Page 7 of 9", 3, {}, "Page 9 of 9"},  // only the first run counts
      {__LINE__, "proof-9-2026", 2, {}, "proof-10-2026"},  // a carry widens the run, the year stays
      {__LINE__, "Lot 99999999999999999999", 2, {}, "Lot 100000000000000000000"},  // beyond 64 bits: exact
      {__LINE__, "Word", 1, {}, "Word 1"},
      {__LINE__, "Word", 2, {}, "Word 2"},
      {__LINE__, "[=2]-[=3]", 4, {"a", "b"}, "a-b"},  // placeholders and no digits: no number
      {__LINE__, "[=2] and [=2]", 1, {"x"}, "x and x"},  // one slot filled twice
      {__LINE__, "No.1 [=2]", 5, {"0042"}, "No.5 0042"},  // the field's digits are not renumbered
      {__LINE__, "[=1]", 3, {"12"}, "12"},
      {__LINE__, "[=]x", 2, {}, "[=]x 2"},  // a placeholder without digits stays as text
      {__LINE__, "[=0]-[=1]", 1, {}, "[=0]-[=1]"},  // field 0 ends the search; "0" is the page run
      {__LINE__, "[=40000]", 2, {}, "[=40001]"},  // above 16 bits: no field, and no overflow
      {__LINE__, "[=1][=2][=3][=4][=5][=6][=7][=8][=9]", 1, {"a", "b", "c", "d", "e", "f", "g", "h"},
       "abcdefgh[=9]"},  // eight slots; the ninth stays as text (its digit is the page run)
      {__LINE__, "[=1]", 1, {kanji120}, NameRepeat("漢", 99)},  // cut at 99 characters, not bytes
      {__LINE__, "A[=1]", 1, {kanji120}, "A" + NameRepeat("漢", 98)},
      {__LINE__, "[=1][=2]", 1, {"", ""}, "________"},
      {__LINE__, "", 1, {}, " 1"},
  };
  for (const ArtboardNameRow& row : rows) {
    SCOPED_TRACE(testing::Message() << "row at line " << row.line << ": \"" << row.base << "\" page " << row.page);
    ArtboardNameState state;
    MakeNameTemplate(row.base, &state);
    EXPECT_EQ(ComposeArtboardName(state, row.page, row.fields), row.name);
  }
}

TEST(ArtboardNameTest, FindNamePlaceholder) {
  std::string text;
  std::int16_t field = 0;
  EXPECT_EQ(FindNamePlaceholder("ab[=12]cd", &text, &field), 0);
  EXPECT_EQ(text, "[=12]");
  EXPECT_EQ(field, 12);
  EXPECT_EQ(FindNamePlaceholder("[=x7y]", &text, &field), 0);
  EXPECT_EQ(text, "[=x7y]");
  EXPECT_EQ(field, 7);
  for (const std::string& name : std::vector<std::string>{"[=]", "[=0]", "none", "[=5", "[=" + std::string(97, '1') + "]", "[=99999]"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(FindNamePlaceholder(name, &text, &field), -1);
    EXPECT_EQ(text, "");
    EXPECT_EQ(field, -1);
  }
  EXPECT_EQ(FindNamePlaceholder("[=" + std::string(95, '0') + "3]", &text, &field), 0) << "96 digits are read";
  EXPECT_EQ(field, 3);
}

TEST(ArtboardNameTest, TemplateIsCutAt1023Bytes) {
  ArtboardNameState state;
  MakeNameTemplate(NameRepeat("あ", 400), &state);  // 1,200 bytes
  EXPECT_EQ(state.nameTemplate.size(), 1023u);
}

class ArtboardNameFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host_ = std::make_unique<testing_support::TemplateHost>();
  }
  void TearDown() override {
    const auto problems = host_->Finish();
    EXPECT_TRUE(problems.empty()) << problems.front();
    host_.reset();
  }
  void UseDataFile(const std::string& bytes, std::int16_t separator) {
    const auto path = testing_support::WriteBytes(folder_.path(), "records.csv", bytes).string();
    auto& g = host_->globals();
    std::strcpy(g.dataFilePath, path.c_str());
    g.separatorInUse = separator;
    g.dataFileEncoding = 1;
  }
  void NameFirstArtboard(const char* name) {
    ASSERT_EQ(HostSuite<AIArtboardSuite>()->SetArtboardName(0, name), kNoErr);
  }
  std::unique_ptr<testing_support::TemplateHost> host_;
  testing_support::TempDir folder_{testing_support::TempDir::kMemory};
};

const testing_support::DataTable kRecords = {
    {"code", "name", "city"}, {"001", "Aoki", "Osaka"}, {"002", "Baba", "Kyoto"}, {"003", "千葉", "Nara"}};

TEST_F(ArtboardNameFileTest, PreviewOfRecordThreeInAFileWithAByteOrderMark) {
  UseDataFile(testing_support::SpreadsheetUtf8Csv(kRecords), 2);
  host_->globals().dataFileBom = 1;
  NameFirstArtboard("[=2]-[=3]");
  char name[kArtboardNamePreviewBytes + 1] = "?";
  ASSERT_EQ(PreviewArtboardName(3, name), kNoErr);
  EXPECT_STREQ(name, "Baba-Kyoto");
  ASSERT_EQ(PreviewArtboardName(1, name), kNoErr);
  EXPECT_STREQ(name, "name-city") << "record 1 starts after the mark";
  EXPECT_EQ(PreviewArtboardName(9, name), kDataEndOfFileErr);
}

// A field is read whole: 120 kanji of a UTF-8 file give the name its own 99 characters (the field
// was cut to 251 bytes on reading, 83 kanji), however often the name repeats it.
TEST_F(ArtboardNameFileTest, ALongFieldGivesTheNameItsOwnLimit) {
  UseDataFile(NameRepeat("漢", 120) + "\tx\n", 1);
  char name[kArtboardNamePreviewBytes + 1] = "?";
  for (const char* base : {"[=1]", "[=1][=1][=1][=1][=1][=1][=1][=1]"}) {
    NameFirstArtboard(base);
    ASSERT_EQ(PreviewArtboardName(1, name), kNoErr);
    EXPECT_EQ(std::string(name), NameRepeat("漢", 99)) << base;
  }
}

TEST_F(ArtboardNameFileTest, PreviewOfAFileThatIsGone) {
  UseDataFile("a\tb\n", 1);
  NameFirstArtboard("Page 1");
  std::filesystem::remove(host_->globals().dataFilePath);
  char name[kArtboardNamePreviewBytes + 1] = "unchanged";
  EXPECT_EQ(PreviewArtboardName(1, name), kDataOpenErr);
  EXPECT_STREQ(name, "unchanged");
}

TEST_F(ArtboardNameFileTest, NamesFromPageToPageAndAnUnreadableField) {
  UseDataFile(testing_support::Utf8Tsv(kRecords), 1);
  std::FILE* stream = OpenFileUtf8Path(host_->globals().dataFilePath, "rb");
  ASSERT_NE(stream, nullptr);
  ArtboardNameState state;
  state.baseName = "Sheet 01 [=2]";
  std::string name;
  std::int64_t position = 0;
  ASSERT_EQ(SeekRecord(stream, 2, &position), kNoErr);
  ASSERT_EQ(BuildArtboardName(&state, 1, stream, &name), kNoErr);
  EXPECT_EQ(name, "Sheet 01 Aoki");
  ASSERT_EQ(SeekRecord(stream, 2, &position), kNoErr);  // from record 2 to record 3
  ASSERT_EQ(BuildArtboardName(&state, 2, stream, &name), kNoErr);
  EXPECT_EQ(name, "Sheet 02 Baba");
  // The data end right after a separator: the field cannot be read and the base name stays.
  std::fclose(stream);
  UseDataFile("x\t", 1);
  stream = OpenFileUtf8Path(host_->globals().dataFilePath, "rb");
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(BuildArtboardName(&state, 3, stream, &name), kDataEndOfFileErr);
  EXPECT_EQ(name, "Sheet 01 [=2]");
  std::fclose(stream);
}

}  // namespace
