// docs/panels.md as a reader uses it: the rows of each dialog's table, and the id of the control
// a row's "what it is" names. A script built from it uses the ids a new user would copy.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace panel_page {

struct Row {
  int id = 0;
  std::string kind, label, what;
};

class Page {
 public:
  // The page at docs/panels.md of the source tree.
  Page() {
    std::ifstream in(std::filesystem::path(QAVI_RESOURCE_DIR).parent_path() / "docs" / "panels.md", std::ios::binary);
    int dialog = 0;
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("## ", 0) == 0) {
        dialog = std::stoi(line.substr(3));
        continue;
      }
      if (dialog == 0 || line.rfind("| ", 0) != 0) continue;
      std::vector<std::string> cells;
      std::istringstream cellsOf(line.substr(1));
      for (std::string cell; std::getline(cellsOf, cell, '|');) {
        const std::size_t first = cell.find_first_not_of(' '), last = cell.find_last_not_of(' ');
        cells.push_back(first == std::string::npos ? std::string() : cell.substr(first, last - first + 1));
      }
      if (cells.size() < 4 || cells[0].empty() || cells[0].find_first_not_of("0123456789") != std::string::npos) continue;
      rows_[dialog].push_back({std::stoi(cells[0]), cells[1], cells[2], cells[3]});
    }
  }

  // The id of dialog's one row whose "what it is" is `what`, or starts with it followed by ";", ":"
  // or " (" ("step" names the row "step: a number, or the start's form"); -1, and the test failed,
  // when there is none or more than one.
  int Id(int dialog, std::string_view what) const {
    int found = -1, count = 0;
    const auto it = rows_.find(dialog);
    if (it != rows_.end())
      for (const Row& r : it->second) {
        const std::string_view w = r.what;
        if (!w.starts_with(what)) continue;
        const std::string_view rest = w.substr(what.size());
        if (rest.empty() || rest.starts_with(";") || rest.starts_with(":") || rest.starts_with(" (")) {
          found = r.id;
          ++count;
        }
      }
    if (count != 1) {
      ADD_FAILURE() << "docs/panels.md, dialog " << dialog << ": " << count << " rows are \"" << what << "\"";
      return -1;
    }
    return found;
  }
  // Id() as a script's word.
  std::string operator()(int dialog, std::string_view what) const { return std::to_string(Id(dialog, what)); }

 private:
  std::map<int, std::vector<Row>> rows_;
};

}  // namespace panel_page
