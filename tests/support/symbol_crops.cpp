/*
 * Finds the barcode groups of a page dumped as JSON and reads them from a PNG of the same page.
 * ReadDumpedPage keeps each top-level layer child tagged as a barcode parent, with its bounds in
 * document points. CropPage turns those bounds into a pixel window measured from the artboard's
 * top-left corner at a given dpi, and ReadDumpedSymbol chains the two into Decode. The other
 * functions sample pixels directly against 128, or edit saved documents and preset files as text.
 */
#include "tests/support/symbol_crops.h"
#include "tests/support/dump_symbols.h"

#define ZX_USE_UTF8 1
#include <ZXing/BarcodeFormat.h>
#include <ZXing/ReadBarcode.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <regex>

namespace testing_support {
namespace {

using Json = nlohmann::json;

// The first point seeds a rectangle of zero size; later points widen it, top taking the greatest y
// and bottom the least, since document y grows upward.
void Grow(AIRealRect& r, bool& any, double x, double y) {
  if (!any) {
    r = {x, y, x, y};
    any = true;
    return;
  }
  r.left = std::min(r.left, x);
  r.right = std::max(r.right, x);
  r.top = std::max(r.top, y);
  r.bottom = std::min(r.bottom, y);
}

// Only each segment's anchor (its first two numbers) and a text's origin (the matrix translation)
// count, so glyph extents and strokes are left to the crop's margin.
void Measure(const Json& art, AIRealRect& r, bool& any) {
  if (art.contains("segments"))
    for (const Json& s : art["segments"]) Grow(r, any, s[0].get<double>(), s[1].get<double>());
  if (art.contains("text") && art.contains("matrix"))
    Grow(r, any, art["matrix"][4].get<double>(), art["matrix"][5].get<double>());
  if (art.contains("children"))
    for (const Json& c : art["children"]) Measure(c, r, any);
}

}  // namespace

DumpedPage ReadDumpedPage(const std::string& path) {
  DumpedPage page;
  std::ifstream in(path);
  // Parsing runs with exceptions off: a file that cannot be parsed, or is not a JSON object, gives
  // a page with no symbols.
  const Json doc = Json::parse(in, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return page;
  const Json& board = doc["artboards"][doc.value("activeArtboard", 0)]["rect"];
  page.artboard = {board[0].get<double>(), board[1].get<double>(), board[2].get<double>(), board[3].get<double>()};
  for (const Json& layer : doc["layers"]) {
    for (const Json& art : layer["children"]) {
      DumpedSymbol symbol;
      bool parent = false;
      for (const Json& tag : art.value("tags", Json::array())) {
        const std::string key = tag[0].get<std::string>(), value = TagValueOf(tag[2]);
        symbol.tags[key] = value;
        if (key == "VKT_pvdla_Barcode" && value == "Parent") parent = true;
        // The marker is another tag of this prefix whose value is one of the three names; when
        // several qualify, the last one read wins.
        if (key.starts_with("VKT_pvdla_") && key != "VKT_pvdla_Barcode" &&
            (value == "QAVI4" || value == "QAVI5" || value == "QAVI7"))
          symbol.marker = key;
      }
      // Symbols keep the order of layers and then of their children; ReadDumpedSymbol's index
      // counts in this order.
      if (!parent) continue;
      bool any = false;
      Measure(art, symbol.bounds, any);
      page.symbols.push_back(std::move(symbol));
    }
  }
  return page;
}

host::render::GrayImage CropPage(const host::render::GrayImage& page, const AIRealRect& artboard, const AIRealRect& area,
                                 double dpi, double marginPt) {
  // k is pixels per point. With dpi 300, area left 100, margin 4 and artboard left 0, x0 is
  // round(96 times 4.1667), 400; y counts downward from the artboard's top.
  const double k = dpi / 72;
  const auto clampX = [&](double v) { return std::clamp(static_cast<int>(std::lround(v)), 0, page.width); };
  const auto clampY = [&](double v) { return std::clamp(static_cast<int>(std::lround(v)), 0, page.height); };
  const int x0 = clampX((area.left - marginPt - artboard.left) * k), x1 = clampX((area.right + marginPt - artboard.left) * k);
  const int y0 = clampY((artboard.top - area.top - marginPt) * k), y1 = clampY((artboard.top - area.bottom + marginPt) * k);
  host::render::GrayImage out;
  // An area off the page clamps to an empty crop.
  out.width = std::max(0, x1 - x0);
  out.height = std::max(0, y1 - y0);
  out.pixels.reserve(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) out.pixels.push_back(page.At(x, y));
  return out;
}

std::vector<Decoded> DecodeWithAddOn(const host::render::GrayImage& image) {
  std::vector<Decoded> out;
  // An empty image returns at once instead of reaching the reader; only format and text of each
  // result are filled.
  if (image.width <= 0 || image.height <= 0) return out;
  ZXing::ImageView view(image.pixels.data(), image.width, image.height, ZXing::ImageFormat::Lum);
  ZXing::DecodeHints hints;
  hints.setTryHarder(true);
  hints.setTryRotate(true);
  hints.setMaxNumberOfSymbols(1);
  hints.setEanAddOnSymbol(ZXing::EanAddOnSymbol::Read);
  for (auto& r : ZXing::ReadBarcodes(view, hints))
    if (r.isValid()) out.push_back({ZXing::ToString(r.format()), r.text()});
  return out;
}

namespace {

// The dark runs along image row y, as [start, end) pixel pairs.
std::vector<std::pair<int, int>> PostalDarkRuns(const host::render::GrayImage& image, int y) {
  std::vector<std::pair<int, int>> runs;
  for (int x = 0; x < image.width; ++x) {
    if (image.At(x, y) >= 128) continue;
    const int start = x;
    while (x < image.width && image.At(x, y) < 128) ++x;
    runs.emplace_back(start, x);
  }
  return runs;
}

}  // namespace

std::vector<std::string> PostalBarRows(const host::render::GrayImage& image, const std::vector<double>& depths) {
  // top and bottom are the first and last rows with a dark pixel; if none has one, bottom stays
  // below top and no rows are returned.
  int top = image.height, bottom = -1;
  for (int y = 0; y < image.height; ++y)
    if (!PostalDarkRuns(image, y).empty()) top = std::min(top, y), bottom = y;
  std::vector<std::string> rows;
  if (bottom < top) return rows;
  int widest = top;  // the row where every bar is present: the most runs
  // The strict comparison keeps the upper row on ties; this row's runs give the bar columns for
  // every depth.
  for (int y = top; y <= bottom; ++y)
    if (PostalDarkRuns(image, y).size() > PostalDarkRuns(image, widest).size()) widest = y;
  const auto bars = PostalDarkRuns(image, widest);
  for (double depth : depths) {
    // A depth is a fraction of the bars' height: with top 10 and bottom 49, depth 0.5 samples row
    // 30.
    const int y = top + static_cast<int>(depth * (bottom - top + 1));
    std::string row;
    for (const auto& [start, end] : bars) {
      // A '0' stands between neighbouring bars, like one light module.
      if (!row.empty()) row += '0';
      row += image.At((start + end) / 2, y) < 128 ? '1' : '0';
    }
    rows.push_back(row);
  }
  return rows;
}

std::string ElementClassesOfMiddleRow(const host::render::GrayImage& image, double narrowPx) {
  const int y = image.height / 2;
  std::string row;
  for (int x = 0; x < image.width; ++x) row.push_back(image.At(x, y) < 128 ? '1' : '0');
  std::string out;
  std::size_t begin = row.find('1');
  const std::size_t end = row.rfind('1');
  // Light pixels outside the first and last dark ones are left out; an all-light row gives an
  // empty text.
  if (begin == std::string::npos) return out;
  while (begin <= end) {
    std::size_t j = begin;
    while (j <= end && row[j] == row[begin]) ++j;
    // A run is wide when longer than 1.6 narrow widths: with narrowPx 4, a 6-pixel run is narrow
    // and a 7-pixel run wide. Upper case marks dark runs, lower case light ones.
    const bool wide = static_cast<double>(j - begin) > 1.6 * narrowPx;
    const bool dark = row[begin] == '1';
    out.push_back(wide ? (dark ? 'W' : 'w') : (dark ? 'N' : 'n'));
    begin = j;
  }
  return out;
}

std::vector<Decoded> ReadDumpedSymbol(const std::string& out, const char* dump, const char* png, double dpi,
                                      std::size_t index) {
  const DumpedPage page = ReadDumpedPage(out + "/" + dump);
  // An index past the dumped symbols gives no results. The PNG is taken as the active artboard at
  // dpi, its top-left at pixel 0, 0, as CropPage assumes.
  if (page.symbols.size() <= index) return {};
  return Decode(CropPage(ReadPng(out + "/" + png), page.artboard, page.symbols[index].bounds, dpi));
}

std::vector<std::string> SamplePageModules(const host::render::GrayImage& page, const AIRealRect& artboard,
                                           AIRealPoint topLeft, double moduleSizePt, int rows, int columns, double dpi) {
  const double k = dpi / 72;
  std::vector<std::string> grid;
  for (int r = 0; r < rows; ++r) {
    std::string row;
    for (int c = 0; c < columns; ++c) {
      // Modules are sampled at their centres: with dpi 144, a 1-point module, topLeft (10, 100)
      // and an artboard with left 0 and top 200, the first module reads pixel (21, 201). Centres
      // off the page read '0'.
      const int x = static_cast<int>(std::lround((topLeft.h + (c + 0.5) * moduleSizePt - artboard.left) * k));
      const int y = static_cast<int>(std::lround((artboard.top - topLeft.v + (r + 0.5) * moduleSizePt) * k));
      const bool inside = x >= 0 && y >= 0 && x < page.width && y < page.height;
      row += inside && page.At(x, y) < 128 ? '1' : '0';
    }
    grid.push_back(std::move(row));
  }
  return grid;
}

std::string WithStringTag(const std::string& file, const std::string& key, const std::string& value) {
  // Matches the key, the word string and a quoted value; $1 keeps the key part and only the first
  // match is replaced, so a file without the tag comes back unchanged.
  const std::regex tag("(\"" + key + "\",\\s*\"string\",\\s*)\"[^\"]*\"");
  return std::regex_replace(file, tag, "$1\"" + value + "\"", std::regex_constants::format_first_only);
}

// Returns an empty text on success, otherwise a message naming what was missing; on failure
// nothing is written.
std::string AppendPresetVariant(const std::string& presetFile, const std::string& name,
                                const std::vector<std::pair<std::string, std::string>>& values) {
  std::ifstream in(presetFile, std::ios::binary);
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // The record as this version writes a record whose texts need no escape: one TAB before the name,
  // then the line "~" TAB "1", the texts as they stand, its end line "$" CR LF. The values given
  // stand in it as they are.
  const std::string last = "$\tLast Setting\r\n";
  const std::size_t at = text.find(last);
  if (at == std::string::npos) return "no \"Last Setting\" record in " + presetFile;
  // The record runs to the next one, if variants were appended after it already.
  const std::size_t body = at + last.size(), next = text.find("\r\n$\t", body);
  // The substring starts after the original name line: with body 100 and next 180, its length 82
  // ends with the CR LF at 180 and 181, before the next "$". Without a next record it runs to the
  // file's end.
  std::string record = "$\t" + name + "\r\n" + text.substr(body, next == std::string::npos ? next : next + 2 - body);
  for (const auto& [key, value] : values) {
    const std::string line = "\r\n" + key + "\t";
    const std::size_t found = record.find(line);
    if (found == std::string::npos) return "no key " + key + " in the record";
    const std::size_t from = found + line.size();
    record.replace(from, record.find("\r\n", from) - from, value);
  }
  // Appended after every existing record, in binary so the CR LF endings stay as they are.
  std::ofstream(presetFile, std::ios::binary | std::ios::app) << record;
  return {};
}

}  // namespace testing_support
