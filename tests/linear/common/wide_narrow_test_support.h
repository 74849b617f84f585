// Shared set-up of the Code 39 and NW-7 tests: parameter blocks with data and options, and
// drawings built with the counts the symbologies ask for.
#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "barcode/drawing.h"
#include "symbologies/linear/code39/code39.h"
#include "symbologies/linear/nw7/nw7.h"

namespace wide_narrow_test {

// data[0] holds the length and the characters follow from data[1]. The excluded characters are
// cleared first and then copied up to one short of the field, so a terminating zero always
// remains. Every block also gets font size 5.6 and font index 3.
template <class Params>
void SetData(Params& p, std::string_view data, std::string_view excluded = {}) {
  p.data[0] = static_cast<std::uint8_t>(data.size());
  std::copy(data.begin(), data.end(), p.data + 1);
  std::fill(std::begin(p.excludedChars), std::end(p.excludedChars), '\0');
  std::copy_n(excluded.begin(), std::min(excluded.size(), sizeof p.excludedChars - 1), p.excludedChars);
  p.textStyle.fontSize = 5.6;
  p.textStyle.fontIndex = 3;
}

inline Code39Params Code39(std::string_view data, bool fullAscii = false, std::int16_t option = 0,
                           std::string_view excluded = {}) {
  Code39Params p;
  SetData(p, data, excluded);
  p.fullAscii = fullAscii;
  p.checkOption = option;
  return p;
}

inline Nw7Params Nw7(std::string_view data, std::int16_t option = 0, std::int16_t kind = 0,
                     std::string_view excluded = {}) {
  Nw7Params p;
  SetData(p, data, excluded);
  p.checkOption = option;
  p.checkKind = kind;
  return p;
}

// The drawing is owned through a unique_ptr, so a Built can be returned by value while its drawing
// stays at one address.
struct Built {
  std::unique_ptr<BarcodeDrawing> drawing = std::make_unique<BarcodeDrawing>();
  std::string text, encoded;
  AIRealMatrix placement;
  AIErr err = kNoErr;
};

// Encodes the block by its check and builds the drawing as the art step does.
template <class Params>
Built Build(const Params& p, const SymbolGeometryContext& ctx = {}, AIRealMatrix placement = {}) {
  Built b;
  b.placement = placement;
  constexpr bool isCode39 = std::is_same_v<Params, Code39Params>;
  // if constexpr picks the matching check, and its result supplies both the shown text and the
  // encoded characters.
  const auto e = [&] {
    if constexpr (isCode39) return CheckCode39(p); else return CheckNw7(p);
  }();
  b.text = e.text;
  b.encoded = e.encoded;
  BarcodeDrawing& d = *b.drawing;
  const WideNarrowSettings s = WideNarrowSettingsOf(p);
  const WideNarrowShape& shape = isCode39 ? kCode39Shape : kNw7Shape;
  // The path and text counts come from the settings and shape before allocation. A failed
  // allocation returns early with its error and no geometry built.
  d.pathCount = WideNarrowPathCount(s, shape, e.encoded.size());
  d.textCount = WideNarrowTextCount(s, e.text);
  if ((b.err = d.AllocPaths()) != kNoErr) return b;
  if ((b.err = d.AllocTextInfo(HeapTextInfoAllocator::Instance())) != kNoErr) return b;
  b.err = BuildWideNarrowGeometry(s, shape, e.text, e.encoded, ctx, d, b.placement);
  return b;
}

}  // namespace wide_narrow_test
