// The record tokenizer: its counting, seeking and whole-record modes agree with SeekRecord and
// ReadField on every record and field boundary of random short files; whole records with a cap,
// a set of fields kept and unquoting off; block reads; offsets past 4 GB.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "merge/data/data_file.h"
#include "merge/data/data_text.h"
#include "merge/data/record_tokenizer.h"
#include "plugin/strings.h"
#include "plugin/text_encoding.h"
#include "tests/merge/data/data_file_env.h"

namespace data_file_test {
namespace {

// One record as the whole-record mode saw it: where it starts and its fields, each with the offset
// and text that the seeking mode and ReadField are checked against.
struct RecordSeen {
  std::int64_t start = 0;
  std::vector<RecordField> fields;
};

// The records of bytes by the whole-record mode, from offset 0 to the end of the file.
std::vector<RecordSeen> WholeRecords(std::FILE* f, FieldSeparator separator, std::int64_t size) {
  RecordTokenizer reader(f);
  std::vector<RecordSeen> records;
  // The random files are at most 12 bytes, so no field reaches the cap of 255 and every text comes
  // back whole and unquoted.
  const FieldLimits limits{.cap = 255, .cutTo = 251, .trimEncoding = 1, .unquote = true};
  // The loop runs at least once, so an empty file still gives one record, matching the one record
  // more than the counted starts.
  do {
    RecordSeen r;
    r.start = reader.Offset();
    bool endOfData = false;
    EXPECT_EQ(reader.ReadRecord(separator, limits, nullptr, 32767, &r.fields, &endOfData), kNoErr);
    records.push_back(std::move(r));
    // Stopping at the end of data or at the size means a line end that is the file's last bytes
    // adds no empty record after it.
    if (endOfData) break;
  } while (reader.Offset() < size);
  return records;
}

// The starts of records 2, 3, ... by the counting mode: after every record end that is not the
// file's last bytes.
std::vector<std::int64_t> CountedStarts(std::FILE* f, FieldSeparator separator, std::int64_t size) {
  RecordTokenizer reader(f);
  std::vector<std::int64_t> starts;
  EXPECT_EQ(reader.ScanRecordEnds(separator, [&](const LineEnd& end) {
    // A line end that closes the file starts no record: in "a\nb\n" the ends lead to 2 and 4, and
    // only 2 is kept, for two records.
    if (end.next < size) starts.push_back(end.next);
    return true;
  }),
            kDataEndOfFileErr);
  return starts;
}

// ReadField's text for a field read whole: the data files' rule (its cases in data_text_test).
std::string AsReadFieldText(const std::string& raw) {
  return DataTextToUtf8(raw, DataTextRuleOf(CurrentDataFileFormat()));
}

class RecordTokenizerTest : public DataFileTest {};

TEST_F(RecordTokenizerTest, ModesAgreeOnRandomFiles) {
  // Every kind of boundary can appear: both separators, a quote, CR and LF apart or together, and
  // two bytes above 0x7F.
  const char alphabet[] = {'a', '\t', ',', '"', '\r', '\n', '\x82', '\xA0'};
  std::mt19937 random(20261213);  // fixed: a failure replays
  const std::string path = Write("fuzz.txt", "");
  for (int round = 0; round < 1500; ++round) {
    // Lengths run from 0 to 12, so empty files and files of a single byte come up too.
    std::string bytes(random() % 13, 'a');
    for (char& c : bytes) c = alphabet[random() % sizeof alphabet];
    // Rounds alternate between codes 1 and 2. The same code sets the tokenizer's separator and the
    // format that ReadField's text is read by.
    const std::int16_t code = round % 2 ? 2 : 1;
    const FieldSeparator separator = SeparatorOfCode(code);
    UseFormat(code);
    Write("fuzz.txt", bytes);
    OpenFile file(path);
    ASSERT_NE(file.stream, nullptr);
    const auto size = static_cast<std::int64_t>(bytes.size());
    SCOPED_TRACE(testing::Message() << "round " << round << " separator " << code << " bytes "
                                    << testing::PrintToString(bytes));

    const std::vector<RecordSeen> records = WholeRecords(file.stream, separator, size);
    // WholeRecords left the stream at the end; the counting mode must start from offset 0 too.
    ASSERT_EQ(fseeko(file.stream, 0, SEEK_SET), 0);
    const std::vector<std::int64_t> starts = CountedStarts(file.stream, separator, size);
    // Record 1 starts at 0 and no record end announces it, so the counting mode reports one start
    // fewer.
    ASSERT_EQ(records.size(), starts.size() + 1) << "one record more than the record ends inside the file";
    for (std::size_t r = 1; r < records.size(); ++r) EXPECT_EQ(records[r].start, starts[r - 1]);

    for (std::size_t r = 0; r < records.size(); ++r) {
      const std::int64_t n = static_cast<std::int64_t>(r + 1);
      ASSERT_EQ(fseeko(file.stream, 0, SEEK_SET), 0);
      // The stream already stands at record 1, so SeekRecord is asked only for records 2 and up.
      if (n >= 2) {
        std::int64_t at = -1;
        ASSERT_EQ(SeekRecord(file.stream, n, &at), kNoErr) << "record " << n;
        ASSERT_EQ(at, records[r].start);
      }
      const auto& fields = records[r].fields;
      // k goes one past the last field to check how ReadField answers for a field the record does
      // not have.
      for (std::size_t k = 1; k <= fields.size() + 1; ++k) {
        SCOPED_TRACE(testing::Message() << "record " << n << " field " << k);
        // The seeking mode lands where the whole-record mode saw the field start.
        if (k <= fields.size()) {
          RecordTokenizer reader(file.stream);
          std::int64_t passed = 0;
          FieldEnd end{};
          ASSERT_EQ(reader.SkipSeparators(separator, static_cast<std::int64_t>(k - 1), &passed, &end), kNoErr);
          EXPECT_EQ(reader.Offset(), fields[k - 1].offset);
          EXPECT_EQ(passed, static_cast<std::int64_t>(k - 1));
          // The skip moved the stream; ReadField must start at the record's start, like the
          // whole-record mode.
          ASSERT_EQ(fseeko(file.stream, records[r].start, SEEK_SET), 0);
        }
        for (bool fallback : {false, true}) {
          std::string text = "?";
          std::int32_t number = static_cast<std::int32_t>(k);
          const AIErr e = ReadField(file.stream, &number, &text, fallback);
          // ReadField leaves the stream at the record start whatever it read, so the next k starts
          // from the same place.
          EXPECT_EQ(ftello(file.stream), records[r].start);
          if (k <= fields.size()) {
            // In a file whose last byte is a separator, the empty field after it starts at the
            // size; ReadField reports the end of file there and leaves the text untouched.
            const bool endsRightAfterSeparator = k >= 2 && fields[k - 1].offset == size;
            EXPECT_EQ(e, endsRightAfterSeparator ? kDataEndOfFileErr : kNoErr);
            EXPECT_EQ(text, endsRightAfterSeparator ? "?" : AsReadFieldText(fields[k - 1].text));
            EXPECT_EQ(number, static_cast<std::int32_t>(k));
          } else {
            EXPECT_EQ(e, kNoErr);
            EXPECT_EQ(text, fallback ? AsReadFieldText(fields.back().text) : "");
            EXPECT_EQ(number, static_cast<std::int32_t>(fallback ? fields.size() : k));
          }
        }
      }
    }
    if (records.size() >= 1) {
      ASSERT_EQ(fseeko(file.stream, 0, SEEK_SET), 0);
      std::int64_t at = -1;
      // Asking for one record past the last one reports the end of file.
      EXPECT_EQ(SeekRecord(file.stream, static_cast<std::int64_t>(records.size() + 1), &at), kDataEndOfFileErr);
    }
  }
}

TEST_F(RecordTokenizerTest, WholeRecordWithCapKeptFieldsAndUnquotingOff) {
  // Record 1 has a quoted comma, a doubled quote, 40 x's and "last", then CR LF and "next" with no
  // line end.
  const std::string bytes = "\"a,b\",\"c\"\"d\"," + std::string(40, 'x') + ",last\r\nnext";
  OpenFile file(Write("r.csv", bytes));
  RecordTokenizer reader(file.stream);
  std::vector<RecordField> fields;
  bool endOfData = true;
  const FieldLimits raw{.cap = 10, .cutTo = 8, .trimEncoding = 0, .unquote = false};
  // The predicate drops field 2, so the three fields kept are numbered 1, 3 and 4.
  ASSERT_EQ(reader.ReadRecord(FieldSeparator::kComma, raw, [](std::int32_t n) { return n != 2; }, 32767, &fields,
                              &endOfData),
            kNoErr);
  EXPECT_FALSE(endOfData);
  ASSERT_EQ(fields.size(), 3u);
  EXPECT_EQ(fields[0].number, 1);
  EXPECT_EQ(fields[0].text, "\"a,b\"") << "unquoting off keeps the quotes";
  EXPECT_EQ(fields[1].number, 3);
  EXPECT_EQ(fields[1].text, "xxxxxxxx") << "40 bytes over a cap of 10 are cut to 8";
  EXPECT_EQ(fields[1].length, 40);
  EXPECT_EQ(fields[2].text, "last");
  // bytes.size() - 4 is where "next" begins.
  EXPECT_EQ(reader.Offset(), static_cast<std::int64_t>(bytes.size() - 4)) << "past CR LF";

  const FieldLimits unquoted{.cap = 100, .cutTo = 100, .trimEncoding = 0, .unquote = true};
  ASSERT_EQ(reader.SeekTo(0), kNoErr);
  ASSERT_EQ(reader.ReadRecord(FieldSeparator::kComma, unquoted, nullptr, 2, &fields, &endOfData), kNoErr);
  ASSERT_EQ(fields.size(), 2u) << "fields after the most asked for are read past";
  EXPECT_EQ(fields[0].text, "a,b");
  EXPECT_EQ(fields[1].text, "c\"d");
  // With no separator the line is one field; "next" runs to the end of the file, so endOfData is
  // set.
  ASSERT_EQ(reader.ReadRecord(FieldSeparator::kNone, unquoted, nullptr, 1, &fields, &endOfData), kNoErr);
  EXPECT_TRUE(endOfData);
  EXPECT_EQ(fields.at(0).text, "next");
}

// Counting from inside a record also follows each line end: the trailing-line-end rule of the
// record count needs to know which line ends follow another.
TEST_F(RecordTokenizerTest, LineEndsTellWhichFollowAnother) {
  OpenFile file(Write("l.txt", "a\r\n\r\n\nb\n"));
  RecordTokenizer reader(file.stream);
  std::vector<std::string> seen;
  EXPECT_EQ(reader.ScanLineEnds([&](const LineEnd& end) {
    seen.push_back(std::to_string(end.line) + "@" + std::to_string(end.next) + (end.afterLineEnd ? "+" : ""));
    return true;
  }),
            kDataEndOfFileErr);
  // Traced: CR LF at 1 leads to 3; CR LF at 3 leads to 5 and follows another end; LF at 5 leads to
  // 6, following one too; LF at 7 leads to 8.
  EXPECT_EQ(seen, (std::vector<std::string>{"1@3", "2@5+", "3@6+", "4@8"}));
  ASSERT_EQ(reader.SeekTo(0), kNoErr);
  std::int64_t count = 0;
  bool atEnd = false;
  EXPECT_EQ(reader.CountLineEnds(FieldSeparator::kNone, &count, &atEnd), kDataEndOfFileErr);
  EXPECT_EQ(count, 4);
  EXPECT_TRUE(atEnd);
}

// Reads come in blocks, never a call per byte; a read error is -1 for every reader.
TEST_F(RecordTokenizerTest, ReadsInBlocksAndReportsReadErrors) {
  // Counts every block read and, once fail is set, reports each read as failed with no bytes.
  struct CountingIo : DataFileIo {
    int reads = 0;
    bool fail = false;
    std::size_t Read(std::FILE* stream, void* bytes, std::size_t size, bool* failed) override {
      ++reads;
      if (fail) {
        *failed = true;
        return 0;
      }
      return DataFileIo::Read(stream, bytes, size, failed);
    }
  } io;
  SetDataFileIo(&io);
  std::string bytes;
  // Each record is 8 bytes, so record 100000 starts at 99999 × 8 = 799992.
  for (int i = 0; i < 100000; ++i) bytes += "abc\tdef\n";  // 800,000 bytes
  OpenFile file(Write("big.txt", bytes));
  std::int64_t at = 0;
  ASSERT_EQ(SeekRecord(file.stream, 100000, &at), kNoErr);
  EXPECT_EQ(at, 799992);
  // 800,000 / 65,536 is about 12.2, so 13 block reads cover the file and 14 leaves one to spare.
  EXPECT_LE(io.reads, 14) << "800,000 bytes in 64 KiB blocks";

  // From here on every read fails, and each entry point, including those that open a file by path,
  // must return kDataReadErr.
  io.fail = true;
  ASSERT_EQ(fseeko(file.stream, 0, SEEK_SET), 0);
  EXPECT_EQ(SeekRecord(file.stream, 2, &at), kDataReadErr);
  std::string text = "";
  std::int32_t field = 2;
  EXPECT_EQ(ReadField(file.stream, &field, &text, false), kDataReadErr);
  std::int32_t encoding = 0, bom = 0;
  EXPECT_EQ(DetectTextEncoding(Write("e.txt", "abc"), 0, &encoding, &bom), kDataReadErr);
  std::int16_t separator = 0;
  EXPECT_EQ(DetectSeparator(Write("s.txt", "a,b"), 0, &separator), kDataReadErr);
}

// Offsets are 64-bit: a record past 4 GB in a sparse file is found and read.
TEST_F(RecordTokenizerTest, OffsetsPastFourGigabytes) {
  const std::int64_t far = (std::int64_t{5} << 30) + 7;  // 5 GiB + 7
  const std::string path = Write("sparse.txt", "");
  std::FILE* w = std::fopen(path.c_str(), "wb");
  ASSERT_NE(w, nullptr);
  // Seeking past the end and writing makes a 5 GiB file that the file system may store sparsely;
  // where that cannot be done, the test is skipped.
  const bool made = fseeko(w, far, SEEK_SET) == 0 && std::fputs("x\ty\nz\t\\", w) >= 0;
  std::fclose(w);
  if (!made) GTEST_SKIP() << "no sparse file of 5 GiB here";
  // Format 1 splits "z\t\\" at the tab, so field 2 of record 2 is the backslash.
  UseFormat(1);
  OpenFile file(path);
  ASSERT_EQ(fseeko(file.stream, far, SEEK_SET), 0);
  std::int64_t at = 0;
  // SeekRecord counts from the stream's position, so record 2 is the one after "x\ty\n", at far +
  // 4.
  ASSERT_EQ(SeekRecord(file.stream, 2, &at), kNoErr);
  EXPECT_EQ(at, far + 4);
  std::string text;
  std::int32_t field = 2;
  EXPECT_EQ(ReadField(file.stream, &field, &text, false), kNoErr);
  EXPECT_EQ(text, "\\");
  // As in the random files, ReadField returns the stream to the record's start, here an offset
  // beyond 32 bits.
  EXPECT_EQ(ftello(file.stream), far + 4);
}

}  // namespace
}  // namespace data_file_test
