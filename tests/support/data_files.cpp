#include "tests/support/data_files.h"

#include <iconv.h>

#include <cerrno>
#include <fstream>
#include <stdexcept>

namespace testing_support {

namespace {

std::string QuotedCsvCell(std::string_view cell) {
  if (cell.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(cell);
  std::string out = "\"";
  for (char c : cell) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::string JoinRecords(const DataTable& table, char separator, std::string_view lineEnd, bool quote) {
  std::string out;
  for (const auto& row : table) {
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (i > 0) out += separator;
      out += quote ? QuotedCsvCell(row[i]) : row[i];
    }
    out += lineEnd;
  }
  return out;
}

std::string Iconv(const char* to, const char* from, std::string_view in) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv_open");
  std::string out(in.size() * 4 + 16, '\0');
  char* ip = const_cast<char*>(in.data());
  std::size_t il = in.size();
  char* op = out.data();
  std::size_t ol = out.size();
  const std::size_t r = iconv(cd, &ip, &il, &op, &ol);
  iconv_close(cd);
  if (r == static_cast<std::size_t>(-1)) throw std::runtime_error(std::string("iconv ") + from + " to " + to);
  out.resize(out.size() - ol);
  return out;
}

}  // namespace

std::string SpreadsheetUtf8Csv(const DataTable& table) { return "\xEF\xBB\xBF" + JoinRecords(table, ',', "\r\n", true); }

std::string SpreadsheetCp932Csv(const DataTable& table) { return Utf8ToCp932(JoinRecords(table, ',', "\r\n", true)); }

std::string Utf8Tsv(const DataTable& table) { return JoinRecords(table, '\t', "\n", false); }

std::string Utf8ToCp932(std::string_view utf8) { return Iconv("CP932", "UTF-8", utf8); }

std::string Cp932ToUtf8(std::string_view cp932) { return Iconv("UTF-8", "CP932", cp932); }

std::filesystem::path WriteBytes(const std::filesystem::path& folder, std::string_view name, std::string_view bytes) {
  const std::filesystem::path path = folder / std::string(name);
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path;
}

}  // namespace testing_support
