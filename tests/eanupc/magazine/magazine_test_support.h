// Shared set-up of the magazine code tests: a block with the panel's factory numbers and a drawing
// built with the counts the parameter functions allocate.
#pragma once
#include <memory>
#include <string_view>

#include "barcode/drawing.h"
#include "symbologies/eanupc/magazine/magazine.h"
#include "tests/eanupc/ean_upc/ean_upc_test_support.h"

namespace magz_test {

// Fills a block with the given data and add-on, the default label texts and the default font
// sizes, and takes addOnKind from EncodeMagz so that it matches what the encoder makes of the
// pair.
inline MagzParams Params(std::string_view data = "491212345016", std::string_view addOn = "00680") {
  MagzParams p;
  SetMagzPascalField(p.data, data);
  SetMagzPascalField(p.addOn, addOn);
  SetMagzTextField(p.labelPrefix, "雑誌");
  SetMagzTextField(p.codeSeparator, "-");
  SetMagzTextField(p.suffixSeparator, "/");
  const EanUpcEncoding e = EncodeMagz(data, addOn);
  // An invalid encoding gives 0. A valid one gives 1 with no add-on, 2 with a two-digit add-on
  // such as "12", and 3 with any other length, such as "00680".
  p.addOnKind = static_cast<std::int16_t>(!e.valid ? 0 : addOn.empty() ? 1 : addOn.size() == 2 ? 2 : 3);
  p.janTextStyle.fontSize = 7.83;
  p.labelTextStyle.fontSize = 10.83;
  return p;
}

using Built = eanupc_test::Built;

// Encodes the block's own texts and sizes the drawing's paths from addOnKind. It allocates paths
// and then text info, and builds the geometry only if both succeed; otherwise it returns early
// with b.err set.
inline Built Build(const MagzParams& p, const EanGeometryContext& ctx = {}, AIRealMatrix placement = {}) {
  Built b;
  b.placement = placement;
  b.encoding = EncodeMagz(p.dataText(), p.addOnText());
  BarcodeDrawing& d = *b.drawing;
  d.pathCount = MagzPathCount(p.addOnKind);
  // One text per element of the main text line and the add-on text line.
  d.textCount = static_cast<std::int32_t>(b.encoding.textLine.size() + b.encoding.addOnText.size());
  if ((b.err = d.AllocPaths()) != kNoErr) return b;
  if ((b.err = d.AllocTextInfo(HeapTextInfoAllocator::Instance())) != kNoErr) return b;
  b.err = BuildMagzGeometry(p, b.encoding, ctx, {}, d, b.placement);
  return b;
}

}  // namespace magz_test
