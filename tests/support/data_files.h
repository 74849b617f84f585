// Data files as users' tools write them, for the data-merge tests: a spreadsheet's UTF-8 CSV
// export, its plain CSV in CP932, and tab-separated UTF-8.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// Rows of cells, UTF-8.
using DataTable = std::vector<std::vector<std::string>>;

// A spreadsheet's "CSV UTF-8" export: byte-order mark, CR LF after every record, a cell quoted when
// it holds a comma, a double quote, CR or LF, its quotes doubled.
std::string SpreadsheetUtf8Csv(const DataTable& table);
// The same spreadsheet's plain "CSV": no mark, CR LF, the same quoting, the text in CP932.
std::string SpreadsheetCp932Csv(const DataTable& table);
// Tab-separated UTF-8 without a mark, LF after every record, no quoting.
std::string Utf8Tsv(const DataTable& table);

// glibc iconv between UTF-8 and CP932; throws std::runtime_error when a text does not convert.
std::string Utf8ToCp932(std::string_view utf8);
std::string Cp932ToUtf8(std::string_view cp932);
// glibc iconv from UTF-8 to Windows-1252, as a Western program saves text; throws as above.
std::string Utf8ToCp1252(std::string_view utf8);

// A data file whose text is not well-formed UTF-8 by the host's rule, as some exporters write them:
// three tab-separated records of a name and 12 JAN-13 digits, LF after each, one name holding the
// sequence, and the records as a reader gives them.
struct IllFormedDataFile {
  std::string name;  // what it holds, for messages and file names: "cesu8-record3-mark"
  std::string bytes;
  int record = 1;     // the record with the sequence
  DataTable expected;  // the records as read, UTF-8
  // Opening it asks about its encoding: with or without the mark, a record that does not read whole
  // as UTF-8 is told (all but the surrogate pair, which reads whole as UTF-8).
  bool told = false;
};
// The five sequences (a surrogate pair written as two three-byte forms, an overlong C0 80, a
// five-byte form, a code point above U+10FFFF, and a record in Shift_JIS among UTF-8 ones), each
// in record 1 and in record 3, each with and without the UTF-8 byte-order mark (the Shift_JIS
// record only with it, which makes the file UTF-8): 18 files.
std::vector<IllFormedDataFile> IllFormedUtf8DataFiles();

// A spreadsheet's "Unicode text" export: UTF-16 with its byte-order mark (FF FE little-endian, FE FF
// big-endian), tab-separated, CR LF after every record, a cell quoted when it holds a tab, a double
// quote, CR or LF, its quotes doubled.
std::string SpreadsheetUtf16Text(const DataTable& table, bool bigEndian);

// Tab-separated UTF-16 without a mark (little- or big-endian), each record ended by lineEnd (CR,
// LF or CR LF), the last one's left out unless lastLineEnd, no quoting: as some exports write it.
std::string Utf16TextWithoutMark(const DataTable& table, bool bigEndian, std::string_view lineEnd,
                                 bool lastLineEnd = true);

// Writes bytes to folder/name and returns the path.
std::filesystem::path WriteBytes(const std::filesystem::path& folder, std::string_view name, std::string_view bytes);
// The bytes of the file at path (none when it cannot be read).
std::string ReadBytes(const std::filesystem::path& path);

}  // namespace testing_support
