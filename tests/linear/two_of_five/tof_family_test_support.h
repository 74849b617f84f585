// Shared set-up of the Code, Matrix, NEC 2 of 5, MSI Plessey and Code 11 tests: parameter blocks,
// drawings built with the counts the symbologies ask for, and the element classes (narrow or wide
// bar and space) of a laid-out run and of zint's module row, the independent reference.
#pragma once
#include <zint.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "barcode/drawing.h"
#include "symbologies/linear/common/linear_frame.h"
#include "symbologies/linear/two_of_five/tof_params.h"

namespace tof_family_test {

inline TofParams Params(std::string_view data, std::int16_t option = 0, std::int16_t kind = 2) {
  TofParams p;
  p.data[0] = static_cast<std::uint8_t>(data.size());
  std::memcpy(p.data + 1, data.data(), data.size());
  p.checkOption = option;
  p.checkKind = kind;
  p.charGap = p.narrowWidth;
  p.textStyle.fontSize = 5.6;
  p.textStyle.fontIndex = 3;
  return p;
}

// A drawing with room for `paths` entries and `texts` text records.
inline std::unique_ptr<BarcodeDrawing> Drawing(std::int32_t paths, std::int32_t texts) {
  auto d = std::make_unique<BarcodeDrawing>();
  d->pathCount = paths;
  d->textCount = texts;
  EXPECT_EQ(d->AllocPaths(), kNoErr);
  EXPECT_EQ(d->AllocTextInfo(HeapTextInfoAllocator::Instance()), kNoErr);
  return d;
}

// The classes of a module row's elements, leading and trailing light modules left out: "N"/"W" a
// narrow/wide bar, "n"/"w" a narrow/wide space; an element wider than one module is wide.
inline std::string Classes(const std::string& row) {
  std::size_t begin = row.find('1');
  const std::size_t end = row.rfind('1');
  std::string out;
  if (begin == std::string::npos) return out;
  while (begin <= end) {
    std::size_t j = begin;
    while (j <= end && row[j] == row[begin]) ++j;
    const bool dark = row[begin] == '1';
    out.push_back(j - begin > 1 ? (dark ? 'W' : 'w') : (dark ? 'N' : 'n'));
    begin = j;
  }
  return out;
}

// A run laid out in whole modules (narrow 1) as a module row.
inline std::string ModuleRow(const std::vector<LinearBar>& bars, double runWidth) {
  std::string row(static_cast<std::size_t>(std::lround(runWidth)), '0');
  for (const LinearBar& b : bars)
    for (long m = std::lround(b.left); m < std::lround(b.left + b.width); ++m) row[static_cast<std::size_t>(m)] = '1';
  return row;
}

// zint's first module row for the symbology (a BARCODE_* number), data and option_2; "" when zint
// refuses.
inline std::string ZintRow(int symbology, const std::string& data, int option2 = 0) {
  zint_symbol* s = ZBarcode_Create();
  s->symbology = symbology;
  s->option_2 = option2;
  std::string row;
  if (ZBarcode_Encode(s, reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size())) <
      ZINT_ERROR)
    for (int c = 0; c < s->width; ++c) row += ((s->encoded_data[0][c >> 3] >> (c & 7)) & 1) ? '1' : '0';
  ZBarcode_Delete(s);
  return row;
}

// Digit strings of 1 to `longest` digits from a fixed seed.
inline std::vector<std::string> DigitStrings(unsigned seed, int count, int longest) {
  std::mt19937 random(seed);
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) {
    std::string s;
    const int length = 1 + static_cast<int>(random() % static_cast<unsigned>(longest));
    for (int k = 0; k < length; ++k) s.push_back(static_cast<char>('0' + random() % 10));
    out.push_back(std::move(s));
  }
  return out;
}

// The left and right edges of a drawn bar (a two-point vertical path).
inline double LeftEdge(const BarPath& p) { return p.points[0].h - p.lineWidth / 2; }
inline double RightEdge(const BarPath& p) { return p.points[0].h + p.lineWidth / 2; }

}  // namespace tof_family_test
