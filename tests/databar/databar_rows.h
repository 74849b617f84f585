// Test tooling of the DataBar family: element and separator run lists expanded into module rows,
// and module rows drawn into a gray image for the reader (`testing_support::Decode`).
#pragma once
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "host/render/render.h"

namespace databar_testing {

// Expands a signed run list into module rows of "0" (light) and "1" (dark). Runs alternate light and
// dark; the first row starts light; a negative run starts a new row, which starts dark when
// newRowsStartDark (element lists) and light otherwise (separator run lists).
inline std::vector<std::string> ExpandRuns(std::span<const std::int32_t> runs, bool newRowsStartDark) {
  std::vector<std::string> rows(1);
  char colour = '0';
  for (std::int32_t w : runs) {
    if (w < 0) {
      rows.emplace_back();
      colour = newRowsStartDark ? '1' : '0';
    }
    rows.back().append(static_cast<std::size_t>(std::abs(w)), colour);
    colour = colour == '0' ? '1' : '0';
  }
  return rows;
}
inline std::vector<std::string> ExpandElementRows(std::span<const std::int32_t> elements) {
  return ExpandRuns(elements, true);
}
inline std::vector<std::string> ExpandSeparatorRows(std::span<const std::int32_t> runs) {
  return ExpandRuns(runs, false);
}

// Draws module rows (all as wide as the first) at pixelsPerModule, each row heights[i] modules high,
// inside a light quiet zone of quietModules on every side.
inline host::render::GrayImage DrawModuleRows(const std::vector<std::string>& rows, const std::vector<int>& heights,
                                              int pixelsPerModule, int quietModules = 10) {
  host::render::GrayImage image;
  const int width = rows.empty() ? 0 : static_cast<int>(rows.front().size());
  int height = 0;
  for (int h : heights) height += h;
  image.width = (width + 2 * quietModules) * pixelsPerModule;
  image.height = (height + 2 * quietModules) * pixelsPerModule;
  image.pixels.assign(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height), 255);
  int top = quietModules;
  for (std::size_t r = 0; r < rows.size() && r < heights.size(); ++r) {
    for (int y = top * pixelsPerModule; y < (top + heights[r]) * pixelsPerModule; ++y)
      for (int m = 0; m < static_cast<int>(rows[r].size()) && m < width; ++m) {
        if (rows[r][static_cast<std::size_t>(m)] != '1') continue;
        for (int x = (quietModules + m) * pixelsPerModule; x < (quietModules + m + 1) * pixelsPerModule; ++x)
          image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                       static_cast<std::size_t>(x)] = 0;
      }
    top += heights[r];
  }
  return image;
}

}  // namespace databar_testing
