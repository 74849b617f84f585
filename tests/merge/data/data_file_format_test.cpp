// The data-file format through SeekRecord and ReadField: one small byte fixture per row, and the
// separator decided by name and content.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "merge/data/data_file.h"
#include "tests/merge/data/data_file_env.h"

namespace data_file_test {
namespace {

using testing_support::DataTable;

std::string Repeat(std::string_view s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

struct FormatCase {
  const char* name;
  std::string bytes;
  std::int16_t separator = 1;  // separatorInUse: 1 tab, 2 comma
  std::int32_t encoding = 1;   // dataFileEncoding
  std::int32_t bom = 0;
  std::int64_t record = 1;
  std::int32_t field = 1;
  bool fallback = false;
  AIErr seek = kNoErr;     // SeekRecord's result for record >= 2
  std::int64_t start = 0;  // where the record starts
  AIErr result = kNoErr;   // ReadField's result
  std::string text = "";   // its text
  std::int32_t fieldAfter = 0;  // the field number afterwards (0: as asked)
};

const std::string kUnchanged = "(unchanged)";

const FormatCase kFormatCases[] = {
    {.name = "byte-order mark: record 1 starts at offset 3",
     .bytes = "\xEF\xBB\xBF" "a\tb\nc", .bom = 1, .field = 2, .start = 3, .text = "b"},
    {.name = "byte-order mark: record 2", .bytes = "\xEF\xBB\xBF" "a\tb\nc", .bom = 1, .record = 2, .start = 7,
     .text = "c"},
    {.name = "a CR CR b: record 2 is empty", .bytes = "a\r\rb", .record = 2, .start = 2, .text = ""},
    {.name = "a CR CR b: record 3 is b", .bytes = "a\r\rb", .record = 3, .start = 3, .text = "b"},
    {.name = "a CR LF: record 1", .bytes = "a\r\n", .text = "a"},
    {.name = "a CR LF: no record 2", .bytes = "a\r\n", .record = 2, .seek = kDataEndOfFileErr},
    {.name = "LF CR is two line ends", .bytes = "a\n\rb", .record = 2, .start = 2, .text = ""},
    {.name = "LF CR: record 3", .bytes = "a\n\rb", .record = 3, .start = 3, .text = "b"},
    {.name = "CR LF counts once", .bytes = "a\r\nb\r\nc", .record = 3, .start = 6, .text = "c"},
    {.name = "quoted comma, comma separator: field 2",
     .bytes = "x,\"p,q\",y\n", .separator = 2, .field = 2, .text = "p,q"},
    {.name = "quoted comma, comma separator: field 3", .bytes = "x,\"p,q\",y\n", .separator = 2, .field = 3,
     .text = "y"},
    // Quotes count only where they open a field: with the tab, the line is one field as written.
    {.name = "quoted comma, tab separator: one field", .bytes = "x,\"p,q\",y\n", .field = 1, .text = "x,\"p,q\",y"},
    {.name = "quoted comma, tab separator: no field 2", .bytes = "x,\"p,q\",y\n", .field = 2, .text = ""},
    {.name = "two quotes read empty", .bytes = "a,\"\",b", .separator = 2, .field = 2, .text = ""},
    {.name = "a quote inside a field is a plain character", .bytes = "27\" monitor,a\"\"b", .separator = 2,
     .text = "27\" monitor"},
    {.name = "so is a doubled one", .bytes = "27\" monitor,a\"\"b", .separator = 2, .field = 2, .text = "a\"\"b"},
    {.name = "a doubled quote in a quoted field reads one", .bytes = "\"a\"\"b\"\tc", .text = "a\"b"},
    {.name = "a tab inside a quoted field is text", .bytes = "\"a\tb\"\tc", .text = "a\tb"},
    {.name = "the field after it", .bytes = "\"a\tb\"\tc", .field = 2, .text = "c"},
    {.name = "a comma inside a quoted field of a tab-separated file is text", .bytes = "\"a,b\"\tc", .text = "a,b"},
    {.name = "what follows the closing quote is kept", .bytes = "\"ab\"c\"d,e", .separator = 2, .text = "abc\"d"},
    {.name = "a quoted line break stays in its field", .bytes = "\"a\r\nb\",c\r\nd", .separator = 2, .text = "a\nb"},
    {.name = "the field after a quoted line break", .bytes = "\"a\r\nb\",c\r\nd", .separator = 2, .field = 2,
     .text = "c"},
    {.name = "the record after a quoted line break", .bytes = "\"a\r\nb\",c\r\nd", .separator = 2, .record = 2,
     .start = 10, .text = "d"},
    {.name = "a quoted line break in a tab-separated file", .bytes = "\"a\nb\"\tc\nd", .record = 2, .start = 8,
     .text = "d"},
    // A quote that never closes: the field is read by the line rule from its quote.
    {.name = "an unclosed quote: its field by the line rule", .bytes = "\"a,b\nc,d", .separator = 2, .text = "\"a"},
    {.name = "an unclosed quote: the next field", .bytes = "\"a,b\nc,d", .separator = 2, .field = 2, .text = "b"},
    {.name = "an unclosed quote: the next record", .bytes = "\"a,b\nc,d", .separator = 2, .record = 2, .field = 2,
     .start = 5, .text = "d"},
    {.name = "two quotes at the end of the file close nothing", .bytes = "x\t\"a\nb\"\"", .field = 2, .text = "\"a"},
    {.name = "a quote as the last byte closes", .bytes = "x\t\"a\nb\"", .field = 2, .text = "a\nb"},
    {.name = "field 5 of 3", .bytes = "a\tb\tc\nd", .field = 5, .text = ""},
    {.name = "field 5 of 3 with the fallback", .bytes = "a\tb\tc\nd", .field = 5, .fallback = true, .text = "c",
     .fieldAfter = 3},
    {.name = "field 2 of 1 with the fallback", .bytes = "a\nb", .field = 2, .fallback = true, .text = "a",
     .fieldAfter = 1},
    {.name = "field -1 is empty", .bytes = "a\tb", .field = -1, .text = ""},
    {.name = "field 0 reads field 1", .bytes = "a\tb", .field = 0, .text = "a"},
    {.name = "the file ends right after the separator",
     .bytes = "a\tb\t", .field = 3, .result = kDataEndOfFileErr, .text = kUnchanged},
    {.name = "an empty last field before a line end", .bytes = "a\tb\t\n", .field = 3, .text = ""},
    // A long field is read whole: each name made of it keeps what its own rule keeps (until now
    // every field was cut to 251 bytes on reading, 83 kanji of an artboard name's 99 characters).
    {.name = "300 bytes of UTF-8 are read whole", .bytes = Repeat("あ", 100), .text = Repeat("あ", 100)},
    {.name = "a UTF-8 character across byte 251 stays", .bytes = Repeat("a", 249) + Repeat("あ", 20),
     .text = Repeat("a", 249) + Repeat("あ", 20)},
    {.name = "a Shift_JIS pair across byte 251 stays", .bytes = Repeat("a", 250) + Repeat("\x82\xA0", 25),
     .encoding = 256, .text = Repeat("a", 250) + Repeat("あ", 25)},
    {.name = "254 bytes are read whole", .bytes = Repeat("b", 254) + "\tc", .text = Repeat("b", 254)},
    {.name = "4,000 bytes are read whole", .bytes = Repeat("b", 4000) + "\tc", .text = Repeat("b", 4000)},
    {.name = "50,000 kanji are read whole", .bytes = Repeat("あ", 50000), .text = Repeat("あ", 50000)},
    {.name = "past the most a field keeps, more than any story takes", .bytes = Repeat("あ", 140000) + "a",
     .text = Repeat("あ", 132096)},
    // A UTF-8 file's backslash is a backslash, as the copies have always printed it.
    {.name = "a backslash in ASCII of a UTF-8 file stays", .bytes = "C:\\dir", .text = "C:\\dir"},
    {.name = "a backslash in ASCII of a Shift_JIS file reads as the yen sign", .bytes = "C:\\dir~", .encoding = 256,
     .text = "C:\xC2\xA5" "dir~"},
    {.name = "Shift_JIS kana", .bytes = "\x82\xA0\t\xB1", .encoding = 256, .field = 2, .text = "ｱ"},
};

class FormatTable : public DataFileTest {};

TEST_F(FormatTable, SeekRecordAndReadField) {
  int n = 0;
  for (const FormatCase& c : kFormatCases) {
    SCOPED_TRACE(c.name);
    UseFormat(c.separator, c.encoding, c.bom);
    OpenFile file(Write("case" + std::to_string(n++) + ".txt", c.bytes));
    ASSERT_NE(file.stream, nullptr);
    ASSERT_EQ(fseeko(file.stream, c.bom ? 3 : 0, SEEK_SET), 0);
    if (c.record >= 2) {
      std::int64_t at = -1;
      ASSERT_EQ(SeekRecord(file.stream, c.record, &at), c.seek);
      if (c.seek != kNoErr) continue;
      EXPECT_EQ(at, c.start);
      EXPECT_EQ(ftello(file.stream), c.start) << "the stream stands at the record";
    }
    std::string text;
    text = kUnchanged;
    std::int32_t field = c.field;
    EXPECT_EQ(ReadField(file.stream, &field, &text, c.fallback), c.result);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(field, c.fieldAfter ? c.fieldAfter : c.field);
    EXPECT_EQ(ftello(file.stream), c.start) << "ReadField sets the stream back";
  }
}

TEST_F(FormatTable, SeekRecordFromTheFirstRecordOnlyReadsToTheEnd) {
  OpenFile file(Write("d.txt", "a\nb\n"));
  std::int64_t at = -7;
  EXPECT_EQ(SeekRecord(file.stream, 1, &at), kDataEndOfFileErr);
  EXPECT_EQ(at, -7);
}

// A spreadsheet cell holding a line break stays one cell of one record (until now it made two).
TEST_F(FormatTable, AQuotedLineBreakStaysInItsCell) {
  const DataTable table = {{"1行目\n2行目", "x"}};
  const std::string bytes = testing_support::SpreadsheetUtf8Csv(table);
  ASSERT_EQ(bytes, "\xEF\xBB\xBF\"1行目\n2行目\",x\r\n");
  UseFormat(2, 1, 1);
  OpenFile file(Write("break.csv", bytes));
  ASSERT_EQ(fseeko(file.stream, 3, SEEK_SET), 0);
  std::string text;
  std::int32_t field = 2;
  EXPECT_EQ(ReadField(file.stream, &field, &text, false), kNoErr);
  EXPECT_EQ(text, "x");
  field = 1;
  EXPECT_EQ(ReadField(file.stream, &field, &text, false), kNoErr);
  EXPECT_EQ(text, "1行目\n2行目");
  std::int64_t at = 0;
  EXPECT_EQ(SeekRecord(file.stream, 2, &at), kDataEndOfFileErr) << "the final CR LF starts no record";
}

// The exports users make read back cell for cell.
TEST_F(FormatTable, ExportsReadBackCellForCell) {
  const DataTable table = {{"品名", "価格", "備考"},
                           {"りんご, 青森", "\"特選\" 100", "x"},
                           {"", "2", "a\tb"}};
  struct Export {
    const char* name;
    std::string bytes;
    std::int16_t separator;
    std::int32_t encoding;
    std::int32_t bom;
  };
  const Export exports[] = {
      {"utf8.csv", testing_support::SpreadsheetUtf8Csv(table), 2, 1, 1},
      {"sjis.csv", testing_support::SpreadsheetCp932Csv(table), 2, 256, 0},
  };
  for (const Export& x : exports) {
    SCOPED_TRACE(x.name);
    UseFormat(x.separator, x.encoding, x.bom);
    OpenFile file(Write(x.name, x.bytes));
    for (std::size_t r = 0; r < table.size(); ++r) {
      ASSERT_EQ(fseeko(file.stream, x.bom ? 3 : 0, SEEK_SET), 0);
      std::int64_t at = 0;
      if (r > 0) {
        ASSERT_EQ(SeekRecord(file.stream, static_cast<std::int64_t>(r + 1), &at), kNoErr);
      }
      for (std::size_t f = 0; f < table[r].size(); ++f) {
        std::string text;
        std::int32_t field = static_cast<std::int32_t>(f + 1);
        EXPECT_EQ(ReadField(file.stream, &field, &text, false), kNoErr);
        EXPECT_EQ(text, table[r][f]) << "record " << r + 1 << " field " << f + 1;
      }
    }
  }
  // Tab-separated without quoting, as an editor writes it.
  const DataTable plain = {{"a", "漢字"}, {"", "c"}};
  UseFormat(1);
  OpenFile tsv(Write("plain.tsv", testing_support::Utf8Tsv(plain)));
  std::int64_t at = 0;
  ASSERT_EQ(SeekRecord(tsv.stream, 2, &at), kNoErr);
  EXPECT_EQ(at, 9);  // "a", TAB, six bytes of kanji, LF
  std::string text;
  std::int32_t field = 2;
  EXPECT_EQ(ReadField(tsv.stream, &field, &text, false), kNoErr);
  EXPECT_EQ(text, "c");
}

// The separator: a tab, else a comma, outside quotes in every record that holds anything (up to the
// first 100), or in a file not named .csv any tab outside quotes unless the records show a CSV (a
// comma in each, most not before a space, and as many in each or a tab in fewer than half of them),
// wins over the name's extension.
TEST_F(FormatTable, DetectSeparator) {
  struct Case {
    const char* file;
    std::string bytes;
    std::int16_t choice;
    AIErr result;
    std::int16_t separator;
  };
  std::string hundred;
  for (int i = 0; i < 100; ++i) hundred += "a,b\n";
  const Case cases[] = {
      {"x.tab", "abc", 0, kDataEndOfFileErr, 1},
      {"x.csv", "abc", 0, kDataEndOfFileErr, 2},
      {"x.CSV", "abc", 0, kDataEndOfFileErr, 1},  // the extension is compared case-sensitively
      {"x.TXT", "abc", 0, kDataEndOfFileErr, 1},
      {"x.csv", "a\tb,c", 0, kNoErr, 1},  // both in every record: the tab
      {"x.tab", "a,b\tc", 0, kNoErr, 1},
      {"names.txt", "Smith, John\t4901234567894\n山田 太郎\t4900000000023\nDoe\t4900000000030\n", 0, kNoErr, 1},
      // Until now the first record decided: a header cell's tab made a CSV one field a record, and a
      // text list's commas split its addresses.
      {"x.csv", "Name\t,Code\n山田,4900000000016\n", 0, kNoErr, 2},
      {"addresses.txt", "Tokyo, Chiyoda 1-1\nOsaka, Kita 2-2\nNagoya\n", 0, kDataEndOfFileErr, 1},
      {"addresses.csv", "Tokyo\tChiyoda\nNagoya\n", 0, kDataEndOfFileErr, 2},
      // Until now a tab-separated list whose cells hold commas was read at its commas when one
      // record lacked its last tab (an empty last cell the exporter left out).
      {"list.txt", "Tokyo, Chiyoda\t1-1\nOsaka, Kita\t2-2\nNagoya, Naka\n", 0, kNoErr, 1},
      {"list.csv", "Tokyo, Chiyoda\t1-1\nOsaka, Kita\t2-2\nNagoya, Naka\n", 0, kNoErr, 2},  // not in a .csv
      {"list.txt", "a,b\tc\nd,e\tf\ng,h\n\"i\tj\",k\n", 0, kNoErr, 2},  // a tab in quotes: a CSV's cell
      {"list.txt", "a,b\tc\nd,e\ng,h\n", 0, kNoErr, 2},  // the records show a CSV: a comma each, none before a space
      // Until now a tab had to be in most records: a list whose last column is optional (half its
      // records without their last tab) and whose cells hold commas was cut at the commas.
      {"list.txt", "Tokyo, Chiyoda\t1-1\nOsaka, Kita\nNagoya, Naka\t3-3\nKobe, Chuo\n", 0, kNoErr, 1},
      {"list.txt", "Smith, John\nDoe, Jane\tVIP\nRoe, Max\n", 0, kNoErr, 1},
      {"list.txt", "a,b,c\td\ne,f\n", 0, kNoErr, 1},  // commas not alike in every record: no CSV shown
      // Until now one tab anywhere made the tab the separator unless the commas were alike: a comma
      // list whose last column is optional, a tab pasted into one cell, was read one field a record.
      {"list.txt", "a,b,c\nd,e\tx,f\ng,h\ni,j,k\n", 0, kNoErr, 2},
      {"list.txt", "a,b,c\nd,e\tx,f\ng,h\ti\ni,j,k\n", 0, kNoErr, 1},  // a tab in half the records
      {"x.txt", "a,b\r\n\r\nc,d\r\n", 0, kNoErr, 2},  // an empty record says nothing
      {"x.txt", hundred + "c\n", 0, kNoErr, 2},        // the 101st record is not read
      {"x.txt", "\"a\tb\",c", 0, kNoErr, 2},  // the quoted tab does not count
      {"x.txt", "\"a\nb\tc\",d\ne,f", 0, kNoErr, 2},  // a quoted field runs across lines
      {"x.txt", "27\" wide,\"a\tb\"", 0, kNoErr, 2},  // a quote inside a field opens nothing
      {"x.csv", "ab\nc\td", 0, kDataEndOfFileErr, 2},  // a record without either: the extension
      {"x.txt", "\"a\tb", 0, kNoErr, 1},  // an unclosed quote: the line rule
      {"ab", "a,b", 0, kNoErr, 2},   // a two-byte path
      {"ab", "", 0, kDataEndOfFileErr, 1},
      {"x.csv", "\n\n", 0, kDataEndOfFileErr, 2},
      {"x.csv", "a,b", 1, kNoErr, 1},  // a choice is taken as it is
      {"x.tab", "a\tb", 2, kNoErr, 2},
  };
  // Relative names, read from the data folder.
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(folder());
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.bytes.substr(0, 60));
    Write(c.file, c.bytes);
    std::int16_t separator = -1;
    EXPECT_EQ(DetectSeparator(c.file, c.choice, &separator), c.result);
    EXPECT_EQ(separator, c.separator);
  }
  std::int16_t separator = -1;
  EXPECT_EQ(DetectSeparator("q", 0, &separator), kDataReadErr) << "a one-byte path that names no file";
  EXPECT_EQ(separator, 1);
  std::filesystem::current_path(previous);
}

TEST_F(FormatTable, DetectSeparatorSkipsTheByteOrderMarkItNotes) {
  UseFormat(1, 1, 1);
  std::int16_t separator = 0;
  EXPECT_EQ(DetectSeparator(Write("m.txt", "\xEF\xBB\xBF" "a,b"), 0, &separator), kNoErr);
  EXPECT_EQ(separator, 2);
}

// The work record's data file opened at record 1: the mark is told by the file's bytes, so that a
// file saved again with or without a mark since dataFileBom was noted loses none of record 1 and
// never shows the mark as data. Then the look-ahead from there tells whether the data ends. Every
// stream goes back through the data-file I/O that opened it.
TEST_F(FormatTable, OpenDataFileAtFirstRecordAndPeekDataEnd) {
  struct CountingIo : DataFileIo {
    int opens = 0, closes = 0;
    std::FILE* Open(const std::string& path, const char* mode) override {
      std::FILE* stream = DataFileIo::Open(path, mode);
      if (stream) ++opens;
      return stream;
    }
    bool Close(std::FILE* stream) override {
      ++closes;
      return DataFileIo::Close(stream);
    }
  } io;
  SetDataFileIo(&io);
  const struct {
    const char* name;
    std::string bytes;
    std::int32_t bom;   // dataFileBom as noted when the file was chosen
    std::string rest;   // what is read from the opened stream
  } cases[] = {
      {"no mark", "a\tb\n", 0, "a\tb\n"},
      {"a mark, noted", "\xEF\xBB\xBF" "a\n", 1, "a\n"},
      {"a mark since saved again, not noted", "\xEF\xBB\xBF" "a\n", 0, "a\n"},
      {"noted, the mark since gone", "abc\n", 1, "abc\n"},
      {"only a mark", "\xEF\xBB\xBF", 1, ""},
      {"empty", "", 0, ""},
      {"shorter than a mark", "ab", 1, "ab"},
      {"the start of a mark only", "\xEF\xBB", 0, "\xEF\xBB"},
      {"no final line end", "a\nb", 0, "a\nb"},
      {"UTF-16 read as the UTF-8 it holds", std::string("\xFF\xFE" "a\0\n\0", 6), 2, "a\n"},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Write("open" + std::to_string(n++) + ".txt", c.bytes);
    std::strcpy(g().dataFilePath, path.c_str());
    g().dataFileBom = c.bom;
    DataFileHandle file;
    ASSERT_EQ(OpenDataFileAtFirstRecord(g(), &file), kNoErr);
    ASSERT_TRUE(file);
    bool atEnd = true;
    ASSERT_EQ(PeekDataEnd(file.get(), &atEnd), kNoErr);
    EXPECT_EQ(atEnd, c.rest.empty());
    std::string rest;
    for (int byte = std::fgetc(file.get()); byte != EOF; byte = std::fgetc(file.get())) rest += static_cast<char>(byte);
    EXPECT_EQ(rest, c.rest) << "the look-ahead takes no byte";
    ASSERT_EQ(PeekDataEnd(file.get(), &atEnd), kNoErr);
    EXPECT_TRUE(atEnd);
  }
  std::strcpy(g().dataFilePath, (folder() / "gone.txt").c_str());
  DataFileHandle file;
  EXPECT_EQ(OpenDataFileAtFirstRecord(g(), &file), kDataOpenErr);
  EXPECT_FALSE(file);
  SetDataFileIo(nullptr);
  EXPECT_EQ(io.opens, n);
  EXPECT_EQ(io.closes, n + 1) << "each stream, and the UTF-16 file once it is converted";
}

}  // namespace
}  // namespace data_file_test
