/*
 * The geometry is handed to the shared wide/narrow routines. Each function turns the block into
 * WideNarrowSettingsOf, and passes kCode39Shape where the shared code needs it, so the width, the
 * counts and the drawing all read the same settings.
 */
#include "symbologies/linear/code39/code39.h"

double MeasureCode39Size(const Code39Params& p, std::string_view encoded) {
  return MeasureWideNarrowSize(WideNarrowSettingsOf(p), kCode39Shape, encoded);
}

std::int32_t Code39PathCount(const Code39Params& p, std::string_view encoded) {
  // The path count depends only on how many encoded characters there are, not on which characters
  // they are.
  return WideNarrowPathCount(WideNarrowSettingsOf(p), kCode39Shape, encoded.size());
}

std::int32_t Code39TextCount(const Code39Params& p, std::string_view text) {
  return WideNarrowTextCount(WideNarrowSettingsOf(p), text);
}

AIErr BuildCode39Geometry(const Code39Params& p, std::string_view text, std::string_view encoded,
                          const SymbolGeometryContext& ctx, BarcodeDrawing& d, AIRealMatrix& placement) {
  return BuildWideNarrowGeometry(WideNarrowSettingsOf(p), kCode39Shape, text, encoded, ctx, d, placement);
}
