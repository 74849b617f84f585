// Shared set-up of the EAN/UPC engine tests: parameter blocks, drawings built with exact counts,
// and the module pattern a drawing shows.
#pragma once
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "barcode/drawing.h"
#include "symbologies/eanupc/ean_upc/jan13.h"
#include "symbologies/eanupc/ean_upc/jan8.h"
#include "symbologies/eanupc/ean_upc/upca.h"
#include "symbologies/eanupc/ean_upc/upce.h"

namespace eanupc_test {

enum class Engine { Jan13, Upca, Jan8, Upce };

// The operations of one engine.
struct EngineOps {
  const char* name;
  const char* sampleData;  // the panel's factory data
  double (*measure)(const EanUpcParams& p);
  std::int32_t paths;  // paths without add-on and bearer bars, box included
  EanUpcEncoding (*encode)(std::string_view data, std::string_view addOn);
  EanDrawingCounts (*counts)(const EanUpcParams& p, const EanUpcEncoding& e);
  AIErr (*build)(const EanUpcParams& p, const EanUpcEncoding& e, const EanGeometryContext& ctx, BarcodeDrawing& d,
                 AIRealMatrix& placement);
};

inline const EngineOps& OpsOf(Engine engine) {
  static const EngineOps ops[] = {
      {"JAN-13", "491234567890", MeasureJan13Size, 31, EncodeJan13, Jan13DrawingCounts, BuildJan13Geometry},
      {"UPC-A", "01234567890", MeasureJan13Size, 31, EncodeUpca, UpcaDrawingCounts, BuildUpcaGeometry},
      {"JAN-8", "4912349", MeasureJan8Size, 23, EncodeJan8, Jan8DrawingCounts, BuildJan8Geometry},
      {"UPC-E", "078349", MeasureUpceSize, 18, EncodeUpce, UpceDrawingCounts, BuildUpceGeometry},
  };
  return ops[static_cast<int>(engine)];
}

inline const char* EngineName(Engine e) { return OpsOf(e).name; }
inline constexpr Engine kEngines[] = {Engine::Jan13, Engine::Upca, Engine::Jan8, Engine::Upce};

inline void SetField(std::uint8_t (&field)[256], std::string_view text) {
  field[0] = static_cast<std::uint8_t>(text.size());
  if (!text.empty()) std::memcpy(field + 1, text.data(), text.size());
}

inline EanUpcEncoding Encode(Engine engine, std::string_view data, std::string_view addOn) {
  return OpsOf(engine).encode(data, addOn);
}

// A parameter block with the data and add-on typed, the add-on kind set as the data check sets it,
// and a text size so that text records carry one.
inline EanUpcParams Params(Engine engine, std::string_view data, std::string_view addOn = {}) {
  EanUpcParams p;
  SetField(p.data, data);
  SetField(p.addOn, addOn);
  p.addOnKind = static_cast<std::int16_t>(EanAddOnKindOf(Encode(engine, data, addOn)));
  p.textStyle.fontSize = 10.8;
  p.textStyle.fontIndex = 3;
  return p;
}

struct Built {
  std::unique_ptr<BarcodeDrawing> drawing = std::make_unique<BarcodeDrawing>();
  EanUpcEncoding encoding;
  AIRealMatrix placement;
  AIErr err = kNoErr;
};

// Encodes the block's data and builds the drawing with the counts the engine asks for.
inline Built Build(Engine engine, const EanUpcParams& p, const EanGeometryContext& ctx = {},
                   AIRealMatrix placement = {}) {
  Built b;
  b.placement = placement;
  b.encoding = Encode(engine, p.dataText(), p.addOnText());
  const EanDrawingCounts counts = OpsOf(engine).counts(p, b.encoding);
  BarcodeDrawing& d = *b.drawing;
  d.pathCount = counts.pathCount;
  d.textCount = p.textOn ? counts.textCount : 0;
  if ((b.err = d.AllocPaths()) != kNoErr) return b;
  if ((b.err = d.AllocTextInfo(HeapTextInfoAllocator::Instance())) != kNoErr) return b;
  b.err = OpsOf(engine).build(p, b.encoding, ctx, d, b.placement);
  return b;
}

// The modules a drawing built at scale 1 without bearer bars shows, from `x0` (points) to the right
// edge of its last bar: '1' where a bar covers the module. Bars are found by centre and width.
inline std::string ModulesOf(const BarcodeDrawing& d, double x0) {
  const double module = MmToPoints(kEanModuleMm);
  std::string modules;
  for (std::int32_t i = d.lastStyledPath; i < d.pathCount; ++i) {
    const BarPath& bar = d.paths[i];
    const double left = bar.points[0].h - bar.lineWidth / 2;
    const auto first = static_cast<long>(std::lround((left - x0) / module));
    const auto count = static_cast<long>(std::lround(bar.lineWidth / module));
    if (first < 0) return "bar left of x0";
    if (modules.size() < static_cast<std::size_t>(first + count)) modules.resize(static_cast<std::size_t>(first + count), '0');
    for (long m = first; m < first + count; ++m) modules[static_cast<std::size_t>(m)] = '1';
  }
  return modules;
}

}  // namespace eanupc_test
