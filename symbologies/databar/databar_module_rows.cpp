#include "symbologies/databar/databar_module_rows.h"

#include <algorithm>

#include "symbologies/databar/databar_drawing.h"

std::vector<std::string> DataBarModuleRows(std::span<const std::int32_t> elements) {
  std::vector<std::string> rows(1);
  for (std::size_t i = 0; i < elements.size(); ++i) {
    std::int32_t w = elements[i];
    if (w < 0) {
      rows.emplace_back();
      w = -w;
    }
    rows.back().append(static_cast<std::size_t>(w), i % 2 == 1 ? '1' : '0');
  }
  return rows;
}

std::string DataBarSeparatorModules(std::string_view row, std::span<const DataBarFinderSpan> wide, int leading,
                                    int trailing) {
  std::string sep(row.size(), '0');
  const int last = static_cast<int>(row.size()) - trailing;
  for (int k = std::max(leading, 0); k < last; ++k) {
    const auto i = static_cast<std::size_t>(k);
    const bool overFinder =
        std::any_of(wide.begin(), wide.end(), [k](DataBarFinderSpan f) { return k >= f.first && k <= f.last; });
    if (!overFinder)
      sep[i] = row[i] == '1' ? '0' : '1';
    else
      sep[i] = row[i] == '1' ? '0' : i > 0 && sep[i - 1] == '1' ? '0' : '1';
  }
  return sep;
}

bool AppendDataBarRuns(std::string_view modules, bool furtherRow, std::span<std::int32_t> runs, int& count) {
  char colour = '0';
  std::int32_t run = 0;
  bool first = true;
  const auto flush = [&] {
    if (count < 0 || static_cast<std::size_t>(count) >= runs.size()) return false;
    runs[static_cast<std::size_t>(count++)] = first && furtherRow ? -run : run;
    first = false;
    return true;
  };
  for (char m : modules) {
    if (m != colour) {
      if (!flush()) return false;
      colour = m;
      run = 0;
    }
    ++run;
  }
  return flush();
}

bool DrawDataBarModuleRow(BarcodeDrawing& d, std::int32_t& path, std::string_view modules, double x0,
                          double moduleWidth, double top, double height) {
  for (std::size_t i = 0; i < modules.size();) {
    std::size_t j = i;
    while (j < modules.size() && modules[j] == modules[i]) ++j;
    if (modules[i] == '1') {
      const double width = static_cast<double>(j - i) * moduleWidth;
      const double x = x0 + static_cast<double>(i) * moduleWidth;
      if (!AddDataBarBar(d, path, x + width / 2, width, top, top - height)) return false;
    }
    i = j;
  }
  return true;
}
