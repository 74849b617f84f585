// The composite component read from an image of the whole symbol, where zxing-cpp reads only the
// linear part (version 1.4 reads no MicroPDF417 and no CC-A): each pixel row's runs as module widths,
// the rows of the component cut by the layout of their column count (ISO/IEC 24723 and 24728: row
// address patterns of 10 modules, codewords of 17, the stop bar), each codeword looked up in the
// PDF417 pattern table (which the PDF417 symbols zxing-cpp reads prove), Reed-Solomon checked by
// its syndromes, then back to the bit string and the element string (composite_decoder.h).
#pragma once
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "host/render/render.h"
#include "symbologies/databar/composite/composite.h"
#include "symbologies/pdf417_codewords/pdf417_tables.h"
#include "tests/databar/composite/composite_decoder.h"

namespace databar_testing {

struct ReadComponent {
  std::string elementString;  // FNC1 = kGs1Fnc1; empty when not read
  std::string fault;          // what stopped the reading
  int columns = 0, rows = 0;
  std::string bits;
};

// The module widths of every pixel row that holds a dark pixel, from its first dark pixel to its
// last, rows repeated over fewer than two pixels left out (the edge between two rows).
inline std::vector<std::vector<int>> ModuleRuns(const host::render::GrayImage& image, double pixelsPerModule) {
  std::vector<std::vector<int>> rows;
  std::vector<int> last;
  int repeats = 0;
  const auto keep = [&] {
    if (repeats >= 2) rows.push_back(last);
  };
  for (int y = 0; y < image.height; ++y) {
    std::vector<int> runs;
    int first = -1, end = -1;
    for (int x = 0; x < image.width; ++x)
      if (image.At(x, y) < 128) {
        if (first < 0) first = x;
        end = x + 1;
      }
    for (int x = std::max(first, 0); x < end;) {
      const bool dark = image.At(x, y) < 128;
      int n = 0;
      while (x < end && (image.At(x, y) < 128) == dark) ++x, ++n;
      runs.push_back(static_cast<int>(std::lround(n / pixelsPerModule)));
    }
    if (runs == last) {
      ++repeats;
      continue;
    }
    keep();
    last = std::move(runs);
    repeats = 1;
  }
  keep();
  return rows;
}

// The component of kind (kCompositeCcA, kCompositeCcB) in an image of the symbol drawn at
// pixelsPerModule: its element string, or the fault that stopped the reading.
inline ReadComponent ReadComponentImage(const host::render::GrayImage& image, std::int32_t kind, double pixelsPerModule) {
  ReadComponent out;
  std::map<std::uint32_t, std::uint32_t> values;  // pattern -> codeword, every cluster
  for (const auto& cluster : Pdf417CodewordPatterns)
    for (std::uint32_t v = 0; v < cluster.size(); ++v) values[cluster[v]] = v;
  // R: a row address pattern (6 elements, 10 modules), C: a codeword (8, 17), S: the stop bar
  const auto layoutOf = [&](std::size_t elements) -> std::string {
    switch (elements) {
      case 29: return "RCCRS";
      case 37: return kind == kCompositeCcA ? "CRCCRS" : "";
      case 43: return kind == kCompositeCcB ? "RCRCCRS" : "";
      case 51: return "RCCRCCRS";
      default: return "";
    }
  };
  std::vector<std::uint32_t> codewords;
  for (const std::vector<int>& row : ModuleRuns(image, pixelsPerModule)) {
    const std::string layout = layoutOf(row.size());
    std::vector<std::uint32_t> found;
    std::size_t at = 0;
    bool ok = !layout.empty();
    for (const char part : layout) {
      if (!ok) break;
      const std::size_t n = part == 'R' ? 6 : part == 'C' ? 8 : 1;
      int sum = 0;
      std::uint32_t pattern = 0;
      for (std::size_t i = 0; i < n; ++i) sum += row[at + i], pattern = pattern << 4 | static_cast<std::uint32_t>(row[at + i]);
      at += n;
      if (part == 'C') {
        const auto v = values.find(pattern);
        ok = sum == 17 && v != values.end();
        if (ok) found.push_back(v->second);
      } else {
        ok = sum == (part == 'R' ? 10 : 1);
      }
    }
    if (!ok) {
      if (out.rows > 0) break;  // below the component
      continue;
    }
    const int columns = static_cast<int>(found.size());
    if (out.rows > 0 && columns != out.columns) break;
    out.columns = columns;
    ++out.rows;
    codewords.insert(codewords.end(), found.begin(), found.end());
  }
  if (out.rows == 0 || out.columns < 2 || out.columns > 4) {
    out.fault = "no component rows";
    return out;
  }
  const auto c = static_cast<std::size_t>(out.columns - 2);
  const auto r = static_cast<std::size_t>(out.rows - 1);
  int bitCount = 0, data = 0;
  if (kind == kCompositeCcA) {
    if (r >= kCcaMostRows || kCcaDataBits[c][r] == 0) {
      out.fault = "no CC-A size of " + std::to_string(out.columns) + " x " + std::to_string(out.rows);
      return out;
    }
    bitCount = kCcaDataBits[c][r];
    data = 7 * (bitCount / 69) + (bitCount % 69 ? bitCount % 69 / 10 + 1 : 0);
  } else {
    if (r >= kCcbMostRows || kCcbDataCodewords[c][r] == 0) {
      out.fault = "no CC-B size of " + std::to_string(out.columns) + " x " + std::to_string(out.rows);
      return out;
    }
    data = kCcbDataCodewords[c][r] + 1;
  }
  if (!Gf929SyndromesZero(codewords, static_cast<int>(codewords.size()) - data)) {
    out.fault = "the codewords fail their error correction";
    return out;
  }
  const std::span<const std::uint32_t> dataCodewords(codewords.data(), static_cast<std::size_t>(data));
  const auto bits = kind == kCompositeCcA ? CcaBits(dataCodewords, static_cast<std::size_t>(bitCount)) : CcbBits(dataCodewords);
  if (!bits) {
    out.fault = "the data codewords hold no bit string";
    return out;
  }
  out.bits = *bits;
  const auto decoded = DecodeCompositeBits(*bits);
  if (!decoded) out.fault = "the bit string does not decode";
  else out.elementString = *decoded;
  return out;
}

}  // namespace databar_testing
