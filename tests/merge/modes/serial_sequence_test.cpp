// The sequence data file of the serial mode: byte-exact lines, values read back by the data-file
// reader as they were advanced (quotes, control characters and a carry beside a mnemonic among
// them), the progress bar of long sequences and its cancel, and a write failure that leaves nothing
// under the name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "merge/data/data_file_io.h"
#include "merge/data/record_tokenizer.h"
#include "merge/fill/text_mnemonics.h"
#include "merge/modes/serial_digits.h"
#include "merge/modes/serial_sequence.h"
#include "plugin/errors.h"
#include "tests/support/merge_templates.h"
#include "tests/support/temp_dir.h"

namespace {

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every record of the file through the data-file reader: tab-separated, unquoted, mnemonics decoded
// as a filled frame gets them.
std::vector<std::vector<std::string>> ReadBack(const std::string& path) {
  std::FILE* stream = OpenFileUtf8Path(path, "rb");
  EXPECT_NE(stream, nullptr);
  std::vector<std::vector<std::string>> lines;
  if (!stream) return lines;
  std::fseek(stream, 3, SEEK_SET);  // after the byte-order mark
  RecordTokenizer tokenizer(stream);
  FieldLimits limits{.cap = 200000, .cutTo = 200000, .trimEncoding = 1, .unquote = true};
  for (bool end = false; !end;) {
    std::vector<RecordField> fields;
    EXPECT_EQ(tokenizer.ReadRecord(FieldSeparator::kTab, limits, nullptr, 100, &fields, &end), kNoErr);
    std::vector<std::string> values;
    for (const RecordField& f : fields) values.push_back(DecodeTextMnemonics(f.text));
    lines.push_back(values);
  }
  std::fclose(stream);
  return lines;
}

std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class SerialSequenceTest : public ::testing::Test {
 protected:
  void TearDown() override { SetDataFileIo(nullptr); }
  std::string PathOf(const char* name = kSequenceDataFileName) { return (folder_.path() / name).string(); }
  testing_support::TempDir folder_{testing_support::TempDir::kMemory};
};

TEST_F(SerialSequenceTest, ThreeValuesFourLinesByteExact) {
  const std::vector<SerialColumn> columns = {{"A-0099", "1"}, {"No.999-A", "1"}, {"x10", "5"}};
  ASSERT_EQ(WriteSequenceData(columns, 4, PathOf()), kNoErr);
  EXPECT_EQ(ReadAll(PathOf()),
            "\xEF\xBB\xBF"
            "A-0099\tNo.999-A\tx10\r\n"
            "A-0100\tNo.1000-A\tx15\r\n"
            "A-0101\tNo.1001-A\tx20\r\n"
            "A-0102\tNo.1002-A\tx25");  // no line break after the last line
  EXPECT_EQ(FilesIn(folder_.path()), std::vector<std::string>{kSequenceDataFileName});
}

TEST_F(SerialSequenceTest, ValuesReadBackAsAdvanced) {
  const std::vector<SerialColumn> columns = {
      {"\"A\" 001", "1"},        // quotes inside a value
      {"\"", ""},                // a value of one double quote, no step
      {"L1\tL2\r\n99", "1"},     // control characters: mnemonics in the file
      {"<\x14>099", "1"},        // a carry beside a generated "<DC4>": its digit is not the number's
      {"plain", "2"},            // no digit: stays
      {"7", "abc"},              // a step without digits: stays
  };
  const int lines = 5;
  ASSERT_EQ(WriteSequenceData(columns, lines, PathOf()), kNoErr);
  const auto read = ReadBack(PathOf());
  ASSERT_EQ(read.size(), static_cast<std::size_t>(lines));
  std::vector<std::string> expected;
  for (const SerialColumn& c : columns) expected.push_back(c.value);
  for (int n = 0; n < lines; ++n) {
    ASSERT_EQ(read[n].size(), columns.size()) << "line " << n + 1;
    for (std::size_t k = 0; k < columns.size(); ++k) {
      EXPECT_EQ(read[n][k], expected[k]) << "line " << n + 1 << ", value " << k + 1;
      AddDecimalStrings(&expected[k], columns[k].step, false);
    }
  }
  EXPECT_EQ(read[4][0], "\"A\" 005");
  EXPECT_EQ(read[4][3], "<\x14>103");
  // the file itself holds the mnemonic, its digit untouched
  EXPECT_NE(ReadAll(PathOf()).find("<<DC4>>103"), std::string::npos);
}

// A text frame's story goes to its copies as it is: what the fill would read as a name or comment
// is kept as text, a CR stays a CR; a barcode's value keeps its names (the symbology reads them).
TEST_F(SerialSequenceTest, AStoryReadsBackExactly) {
  const std::vector<SerialColumn> columns = {
      {"Ref<;A>0999", "1", true},
      {"会員\rTel<TAB>0001", "1", true},
      {"<DEL>-0001", "1", true},
      {"A<CR>0001", "1", false},
  };
  ASSERT_EQ(WriteSequenceData(columns, 2, PathOf()), kNoErr);
  const auto read = ReadBack(PathOf());
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0], (std::vector<std::string>{"Ref<;A>0999", "会員\rTel<TAB>0001", "<DEL>-0001", "A\r0001"}));
  EXPECT_EQ(read[1], (std::vector<std::string>{"Ref<;A>1000", "会員\rTel<TAB>0002", "<DEL>-0002", "A\r0002"}));
  EXPECT_NE(ReadAll(PathOf()).find("\tA<CR>0002"), std::string::npos) << "a barcode's names are written as they are";
}

TEST_F(SerialSequenceTest, ReplacesAnOldFileAndNeverFollowsALink) {
  const std::filesystem::path target = folder_.path() / "elsewhere.txt";
  std::ofstream(target) << "keep me";
  std::filesystem::create_symlink(target, PathOf());
  ASSERT_EQ(WriteSequenceData(std::vector<SerialColumn>{{"1", "1"}}, 2, PathOf()), kNoErr);
  EXPECT_FALSE(std::filesystem::is_symlink(PathOf()));
  EXPECT_EQ(ReadAll(PathOf()), "\xEF\xBB\xBF" "1\r\n2");
  EXPECT_EQ(ReadAll(target), "keep me");
  ASSERT_EQ(WriteSequenceData(std::vector<SerialColumn>{{"5", "1"}}, 1, PathOf()), kNoErr);
  EXPECT_EQ(ReadAll(PathOf()), "\xEF\xBB\xBF" "5");
}

// Fails every write from the n-th on.
class FailingWrites final : public DataFileIo {
 public:
  explicit FailingWrites(int failFrom) : failFrom_(failFrom) {}
  std::size_t Write(std::FILE* stream, const void* bytes, std::size_t size) override {
    return ++writes_ >= failFrom_ ? 0 : DataFileIo::Write(stream, bytes, size);
  }

 private:
  int failFrom_;
  int writes_ = 0;
};

TEST_F(SerialSequenceTest, WriteFailureLeavesNoPartialFile) {
  std::ofstream(PathOf()) << "the previous sequence";
  for (int failFrom : {1, 3}) {
    FailingWrites io(failFrom);
    SetDataFileIo(&io);
    EXPECT_EQ(WriteSequenceData(std::vector<SerialColumn>{{"A1", "1"}, {"B1", "1"}}, 10, PathOf()), kFileWriteErr)
        << failFrom;
    SetDataFileIo(nullptr);
    // Nothing written under the name or beside it; the previous file is untouched.
    EXPECT_EQ(FilesIn(folder_.path()), std::vector<std::string>{kSequenceDataFileName});
    EXPECT_EQ(ReadAll(PathOf()), "the previous sequence");
  }
}

TEST_F(SerialSequenceTest, UnwritableFolderIsAnOpenError) {
  EXPECT_EQ(WriteSequenceData(std::vector<SerialColumn>{{"1", "1"}}, 1, (folder_.path() / "no/such/folder.txt").string()),
            kDataOpenErr);
}

TEST_F(SerialSequenceTest, FieldText) {
  EXPECT_EQ(SequenceFieldText("\""), "\"\"\"\"");
  EXPECT_EQ(SequenceFieldText("\"\""), "\"\"\"\"\"\"");
  EXPECT_EQ(SequenceFieldText("27\" wide"), "\"27\"\" wide\"");
  EXPECT_EQ(SequenceFieldText("a\tb"), "a<HT>b");
  EXPECT_EQ(SequenceFieldText(""), "");
}

// ---- the progress bar, in a host

class SerialSequenceProgressTest : public ::testing::Test {
 protected:
  std::vector<std::string> ProgressEntries() {
    std::vector<std::string> seen;
    for (const std::string& e : host_.app.journal.Entries())
      if (e.rfind("progress.text", 0) == 0 || e == "progress.close") seen.push_back(e);
    return seen;
  }
  static std::vector<SerialColumn> Columns(int n) { return std::vector<SerialColumn>(n, SerialColumn{"No.0001", "1"}); }
  testing_support::TemplateHost host_;
  testing_support::TempDir folder_{testing_support::TempDir::kMemory};
};

TEST_F(SerialSequenceProgressTest, ShownAboveAThousandValues) {
  const std::string path = (folder_.path() / kSequenceDataFileName).string();
  ASSERT_EQ(WriteSequenceData(Columns(25), 40, path), kNoErr);  // 1,000 values
  EXPECT_EQ(ProgressEntries(), std::vector<std::string>{});
  ASSERT_EQ(WriteSequenceData(Columns(30), 40, path), kNoErr);  // 1,200 values
  EXPECT_EQ(ProgressEntries(), (std::vector<std::string>{"progress.text 処理中... ［組版QAVI7］", "progress.close"}));
  EXPECT_TRUE(host_.Finish().empty());
}

// A cancel while the lines are written ends the sequence: the run makes no copy of it, so nothing
// of it is left, and the file of the last run stays as it was (at the first line and the last).
TEST_F(SerialSequenceProgressTest, ACancelLeavesTheLastFileAsItWas) {
  const std::string path = (folder_.path() / kSequenceDataFileName).string();
  std::ofstream(path) << "the previous sequence";
  for (int cancelAt : {1, 3, 40}) {
    host_.app.events.cancelAfter = cancelAt;
    host_.app.events.cancelQueries = 0;
    ASSERT_EQ(WriteSequenceData(Columns(30), 40, path), kStopErr) << cancelAt;
    EXPECT_EQ(ReadAll(path), "the previous sequence") << cancelAt;
    EXPECT_EQ(FilesIn(folder_.path()), std::vector<std::string>{kSequenceDataFileName}) << cancelAt;
    EXPECT_EQ(ProgressEntries().back(), "progress.close");
  }
  host_.app.events.cancelAfter.reset();
  EXPECT_TRUE(host_.Finish().empty());
}

}  // namespace
