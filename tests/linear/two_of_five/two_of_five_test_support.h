// Shared set-up of the Interleaved 2 of 5 geometry tests: a parameter block with data, its encoding,
// and a drawing built with the counts the symbology asks for.
#pragma once
#include <cstring>
#include <memory>
#include <string_view>

#include "barcode/drawing.h"
#include "symbologies/linear/two_of_five/two_of_five.h"

namespace tof_test {

inline TofParams Params(std::string_view data, std::int16_t option = 0, std::int16_t kind = 2) {
  TofParams p;
  p.data[0] = static_cast<std::uint8_t>(data.size());
  std::memcpy(p.data + 1, data.data(), data.size());
  p.checkOption = option;
  p.checkKind = kind;
  p.textStyle.fontSize = 5.6;
  p.textStyle.fontIndex = 3;
  return p;
}

struct Built {
  std::unique_ptr<BarcodeDrawing> drawing = std::make_unique<BarcodeDrawing>();
  TwoOf5Encoding encoding;
  AIRealMatrix placement;
  AIErr err = kNoErr;
};

inline Built Build(const TofParams& p, const SymbolGeometryContext& ctx = {}, AIRealMatrix placement = {}) {
  Built b;
  b.placement = placement;
  b.encoding = EncodeTwoOf5(p.dataText(), p.checkOption, p.checkKind);
  BarcodeDrawing& d = *b.drawing;
  d.pathCount = TwoOf5PathCount(p, b.encoding.digits);
  d.textCount = p.textShown ? 1 : 0;
  if ((b.err = d.AllocPaths()) != kNoErr) return b;
  if ((b.err = d.AllocTextInfo(HeapTextInfoAllocator::Instance())) != kNoErr) return b;
  b.err = BuildTwoOf5Geometry(p, b.encoding.text, b.encoding.digits, ctx, d, b.placement);
  return b;
}

}  // namespace tof_test
