/*
 * Each function converts the block with WideNarrowSettingsOf and passes it, with kNw7Shape, to the
 * matching shared wide/narrow routine. The path count uses only the number of encoded characters,
 * not the characters themselves.
 */
#include "symbologies/linear/nw7/nw7.h"

double MeasureNw7Size(const Nw7Params& p, std::string_view encoded) {
  return MeasureWideNarrowSize(WideNarrowSettingsOf(p), kNw7Shape, encoded);
}

std::int32_t Nw7PathCount(const Nw7Params& p, std::string_view encoded) {
  return WideNarrowPathCount(WideNarrowSettingsOf(p), kNw7Shape, encoded.size());
}

std::int32_t Nw7TextCount(const Nw7Params& p, std::string_view text) {
  return WideNarrowTextCount(WideNarrowSettingsOf(p), text);
}

AIErr BuildNw7Geometry(const Nw7Params& p, std::string_view text, std::string_view encoded,
                          const SymbolGeometryContext& ctx, BarcodeDrawing& d, AIRealMatrix& placement) {
  return BuildWideNarrowGeometry(WideNarrowSettingsOf(p), kNw7Shape, text, encoded, ctx, d, placement);
}
