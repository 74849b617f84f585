// Test tooling of the DataBar family: element and separator run lists expanded into module rows,
// and module rows drawn into a gray image for the reader (`testing_support::Decode`).
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "barcode/drawing.h"
#include "host/render/render.h"
#include "tests/support/drawing_raster.h"
#include "tests/support/render_decode.h"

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

// A drawing's module rows (bars one module = modulePt points wide): one per horizontal band between
// the bars' ends, bars as their covered modules.
inline std::vector<std::string> DrawnRows(const BarcodeDrawing& d, double modulePt = 1.0) {
  std::set<double, std::greater<>> edges;
  double right = 0;
  for (int i = 1; i < d.pathCount; ++i) {
    edges.insert(std::round(d.paths[i].points[0].v * 1000) / 1000);
    edges.insert(std::round(d.paths[i].points[1].v * 1000) / 1000);
    right = std::max(right, d.paths[i].points[0].h + d.paths[i].lineWidth / 2);
  }
  const std::vector<double> ys(edges.begin(), edges.end());
  std::vector<std::string> rows;
  for (std::size_t b = 0; b + 1 < ys.size(); ++b) {
    const double mid = (ys[b] + ys[b + 1]) / 2;
    std::string row(static_cast<std::size_t>(std::lround(right / modulePt)) + 1, '0');
    for (int i = 1; i < d.pathCount; ++i) {
      const BarPath& bar = d.paths[i];
      if (mid > std::max(bar.points[0].v, bar.points[1].v) || mid < std::min(bar.points[0].v, bar.points[1].v)) continue;
      const long first = std::lround((bar.points[0].h - bar.lineWidth / 2) / modulePt);
      const long last = std::lround((bar.points[0].h + bar.lineWidth / 2) / modulePt);
      for (long m = first; m < last; ++m) row[static_cast<std::size_t>(m)] = '1';
    }
    rows.push_back(row);
  }
  return rows;
}

// Rows cut to the columns between the first and the last dark module of any row, all as wide.
inline std::vector<std::string> Trimmed(std::vector<std::string> rows) {
  std::size_t first = std::string::npos, last = 0;
  for (const std::string& r : rows) {
    if (r.find('1') == std::string::npos) continue;
    first = std::min(first, r.find('1'));
    last = std::max(last, r.rfind('1'));
  }
  for (std::string& r : rows) {
    r.resize(std::max(r.size(), last + 1), '0');
    r = r.substr(first, last + 1 - first);
  }
  return rows;
}

// Rows without their repeats and without light rows, cut to the columns that hold dark modules: a
// symbol's module bands whatever the heights of its rows.
inline std::vector<std::string> Bands(const std::vector<std::string>& rows) {
  std::vector<std::string> out;
  for (const std::string& r : rows) {
    if (r.find('1') == std::string::npos) continue;
    if (out.empty() || out.back() != r) out.push_back(r);
  }
  return Trimmed(out);
}

// What zxing-cpp reads in a drawing rasterised at pixelsPerPoint.
inline std::vector<testing_support::Decoded> DecodeDrawing(const BarcodeDrawing& d, double pixelsPerPoint) {
  const testing_support::GrayImage image = testing_support::RasterizeDrawing(d, {.pixelsPerPoint = pixelsPerPoint});
  host::render::GrayImage gray;
  gray.width = image.width;
  gray.height = image.height;
  gray.pixels = image.pixels;
  return testing_support::Decode(gray);
}

}  // namespace databar_testing
