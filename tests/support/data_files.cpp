/*
 * Builds the bytes of data files the way users' tools write them, for the data-merge tests.
 * JoinRecords turns a table into text with a given separator and line end, quoting cells through
 * QuotedCell when asked. The public writers add a byte-order mark or pass that text through Iconv
 * to change its encoding. IllFormedUtf8DataFiles assembles three-record files with one bad name,
 * together with the records a reader should give. WriteBytes and ReadBytes move bytes to and from
 * disk.
 */
#include "tests/support/data_files.h"

#include <iconv.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace testing_support {

namespace {

// A cell is quoted only when it holds one of special's characters; inside the quotes each double
// quote is doubled, so a"b becomes "a""b".
std::string QuotedCell(std::string_view cell, std::string_view special) {
  if (cell.find_first_of(special) == std::string_view::npos) return std::string(cell);
  std::string out = "\"";
  for (char c : cell) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::string JoinRecords(const DataTable& table, char separator, std::string_view lineEnd, bool quote) {
  // The characters that force quoting are the separator, the double quote, CR and LF.
  const std::string special = std::string(1, separator) + "\"\r\n";
  std::string out;
  for (const auto& row : table) {
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (i > 0) out += separator;
      // Without quoting, cells are written as they are.
      out += quote ? QuotedCell(row[i], special) : row[i];
    }
    // Every record, the last one included, ends with lineEnd.
    out += lineEnd;
  }
  return out;
}

std::string Iconv(const char* to, const char* from, std::string_view in) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv_open");
  // The output gets four bytes per input byte plus 16. The single iconv call has only that much
  // room, and any failure, including running out of room, throws.
  std::string out(in.size() * 4 + 16, '\0');
  char* ip = const_cast<char*>(in.data());
  std::size_t il = in.size();
  char* op = out.data();
  std::size_t ol = out.size();
  const std::size_t r = iconv(cd, &ip, &il, &op, &ol);
  iconv_close(cd);
  if (r == static_cast<std::size_t>(-1)) throw std::runtime_error(std::string("iconv ") + from + " to " + to);
  // ol is the room left unused, so this trims the buffer to the bytes actually written.
  out.resize(out.size() - ol);
  return out;
}

}  // namespace

std::string SpreadsheetUtf8Csv(const DataTable& table) { return "\xEF\xBB\xBF" + JoinRecords(table, ',', "\r\n", true); }

std::string SpreadsheetCp932Csv(const DataTable& table) { return Utf8ToCp932(JoinRecords(table, ',', "\r\n", true)); }

std::string Utf8Tsv(const DataTable& table) { return JoinRecords(table, '\t', "\n", false); }

std::string Utf8ToCp932(std::string_view utf8) { return Iconv("CP932", "UTF-8", utf8); }

std::string Cp932ToUtf8(std::string_view cp932) { return Iconv("UTF-8", "CP932", cp932); }

std::string Utf8ToCp1252(std::string_view utf8) { return Iconv("CP1252", "UTF-8", utf8); }

std::vector<IllFormedDataFile> IllFormedUtf8DataFiles() {
  struct Sequence {
    const char* name;
    std::string bytes;     // after "田中" in the name
    std::string readAs;    // what a reader gives of the whole name
    bool shiftJisRecord;   // the whole record is Shift_JIS
  };
  // The UTF-8 bytes of the replacement character, which a reader gives for a sequence it rejects.
  const std::string replacement = "\xEF\xBF\xBD";
  const Sequence sequences[] = {
      {"cesu8", "\xED\xA0\xBD\xED\xB8\x80", "田中\xF0\x9F\x98\x80", false},  // U+1F600 as a surrogate pair
      {"overlong", "\xC0\x80", "田中" + replacement, false},
      {"five-byte", "\xF8\x88\x80\x80\x80", "田中" + replacement, false},
      {"above-10ffff", "\xF4\x90\x80\x80", "田中" + replacement, false},
      // 93 63 92 86 89 D4 8E 71 in a file that the mark makes UTF-8: D4 8E is U+050E.
      {"shift-jis", "花子", replacement + "c" + replacement + replacement + replacement + "\xD4\x8Eq", true},
  };
  const std::vector<std::string> others = {"佐藤", "鈴木", "高橋"};
  std::vector<IllFormedDataFile> files;
  for (const Sequence& sequence : sequences) {
    // Each sequence goes in record 1 and record 3, with and without the mark, except that the
    // Shift_JIS one comes only with it: 5 × 2 × 2 − 2 = 18 files.
    for (int record : {1, 3}) {
      for (bool mark : {false, true}) {
        // A Shift_JIS record among UTF-8 ones without a mark: the whole file is decided one way.
        if (sequence.shiftJisRecord && !mark) continue;
        IllFormedDataFile file;
        file.name = std::string(sequence.name) + "-record" + std::to_string(record) + (mark ? "-mark" : "");
        file.record = record;
        // Only the surrogate-pair files open without the encoding question.
        file.told = std::string_view(sequence.name) != "cesu8";
        file.bytes = mark ? "\xEF\xBB\xBF" : "";
        for (int r = 1; r <= 3; ++r) {
          // Records 1 to 3 get the 12 digits 490000000001, 490000000002 and 490000000003.
          const std::string digits = "49000000000" + std::to_string(r);
          // The chosen record's name is 田中 followed by the sequence; the other records take their
          // names from others by position.
          std::string name = r == record ? "田中" + sequence.bytes : others[static_cast<std::size_t>(r - 1)];
          std::string line = name + "\t" + digits + "\n";
          // The Shift_JIS case converts the whole line, including the tab, digits and LF, not only
          // the name.
          if (r == record && sequence.shiftJisRecord) line = Utf8ToCp932(line);
          file.bytes += line;
          // Expected rows hold what a reader gives: readAs for the chosen record, the plain name
          // for the others.
          file.expected.push_back({r == record ? sequence.readAs : name, digits});
        }
        files.push_back(std::move(file));
      }
    }
  }
  return files;
}

std::string SpreadsheetUtf16Text(const DataTable& table, bool bigEndian) {
  // The cells are quoted as in the CSV writers but separated by tabs. With an explicit byte order,
  // iconv writes no mark, so the mark is prepended here.
  const std::string utf16 = Iconv(bigEndian ? "UTF-16BE" : "UTF-16LE", "UTF-8", JoinRecords(table, '\t', "\r\n", true));
  return (bigEndian ? std::string("\xFE\xFF") : std::string("\xFF\xFE")) + utf16;
}

std::string Utf16TextWithoutMark(const DataTable& table, bool bigEndian, std::string_view lineEnd, bool lastLineEnd) {
  std::string text = JoinRecords(table, '\t', lineEnd, false);
  // Removes lineEnd's length from the end, for example two bytes for CR LF.
  if (!lastLineEnd) text.resize(text.size() - lineEnd.size());
  return Iconv(bigEndian ? "UTF-16BE" : "UTF-16LE", "UTF-8", text);
}

std::filesystem::path WriteBytes(const std::filesystem::path& folder, std::string_view name, std::string_view bytes) {
  const std::filesystem::path path = folder / std::string(name);
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before the path is returned.
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path;
}

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // Reads up to the end of the file; a stream that failed to open gives an empty string.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace testing_support
