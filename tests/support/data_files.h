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

// Writes bytes to folder/name and returns the path.
std::filesystem::path WriteBytes(const std::filesystem::path& folder, std::string_view name, std::string_view bytes);

}  // namespace testing_support
