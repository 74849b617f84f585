/*
 * Implements the shared matrix drawing kit in the order a symbology uses it. The module checks
 * decide whether a symbol can be drawn, and note why not for the panel. HoldReadMatrixModule holds
 * a module read from tags or presets together with its correction. The path writers fill module
 * and quiet-zone entries in symbol coordinates. The text record and FinishMatrixDrawing then carry
 * everything through the anchor and placement transform. MatrixNarrowest is the one bound that
 * both the drawability check and the correction hold measure against.
 */
#include "symbologies/matrix/matrix_geometry.h"

#include <algorithm>
#include <cmath>

#include "barcode/fonts.h"
#include "barcode/panel/data_fault.h"
#include "barcode/placement.h"
#include "plugin/presets/preset_number_rule.h"

// Rounds to 4 decimals of a millimetre; the header's 0.5 mm module, drawn as 0.499989 mm, comes
// back here as 0.5.
double ShownModuleMm(double moduleSizePt) { return std::round(moduleSizePt / kPointsPerMm * 1e4) / 1e4; }

NarrowestElements MatrixNarrowest(double moduleSizePt) {
  return OneElement(std::min(ShownModuleMm(moduleSizePt), moduleSizePt / kPointsPerMm));
}

bool MatrixCorrectionDrawable(double moduleSizePt, double correctionMicrons) {
  return CorrectionDrawable(MatrixNarrowest(moduleSizePt), correctionMicrons);
}

bool MatrixModuleTaken(double moduleSizePt) {
  // Passes values down to one part in a billion under the floor; NaN fails both tests and infinity
  // fails isfinite.
  return std::isfinite(moduleSizePt) && moduleSizePt >= kMinMatrixModulePt * (1 - 1e-9);
}

bool MatrixModuleDrawable(double moduleSizePt, double correctionMicrons) {
  // A refusal is named for the fault line, as the linear symbols name theirs.
  if (!MatrixModuleTaken(moduleSizePt)) {
    NoteDataFault(kMatrixModuleRefusal);
    return false;
  }
  // Checked only after the size passes, so each call notes at most one fault, and a too-small
  // module is reported as such even when its correction would also fail.
  if (!MatrixCorrectionDrawable(moduleSizePt, correctionMicrons)) {
    NoteDataFault(kModuleCorrectionFault);
    return false;
  }
  return true;
}

void HoldReadMatrixModule(double& moduleSize, double& correction, double factoryModulePt, double maxModulePt,
                          LimitPair correctionLimits) {
  // A module that survives this hold but lies under the floor is handled below.
  HoldReadValue(moduleSize, factoryModulePt, 0, maxModulePt, kModuleSizeFieldName);
  if (!MatrixModuleTaken(moduleSize)) {
    // The panel holds a module below the smallest and draws nothing with it ("作成" greyed): "Last
    // Setting" brings it back so, a preset holding one is refused, a symbol's tag takes the factory.
    if (CurrentPresetNumberRule() == PresetNumberRule::kAsSaved && std::isfinite(moduleSize)) {
      // The correction is held against the small module kept, not the factory one.
      HoldReadCorrection(correction, MatrixNarrowest(moduleSize), correctionLimits);
      return;
    }
    // Under any other rule the factory module replaces it, so the correction below is held against
    // the factory size.
    NoteRefusedPresetNumber(kModuleSizeFieldName);
    moduleSize = factoryModulePt;
  }
  HoldReadCorrection(correction, MatrixNarrowest(moduleSize), correctionLimits);
}

void WriteModulePath(BarPath& path, const ModulePathStyle& style, AIRealPoint topLeft, bool dataModule) {
  // The identity transform leaves the points in symbol coordinates; FinishMatrixDrawing moves them
  // later.
  ModulePathWriter(style, {1, 0, 0, 1, 0, 0}).Write(path, topLeft, dataModule);
}

void WriteQuietZonePath(BarPath& path, AIRealPoint topLeft, double width, double height, bool textShown) {
  path.pointCount = 4;
  path.closed = 1;
  path.points[0] = topLeft;
  path.points[1] = {topLeft.h + width, topLeft.v};
  path.points[2] = {topLeft.h + width, topLeft.v - height};
  path.points[3] = {topLeft.h, topLeft.v - height};
  path.lineWidth = 0;
  path.lineCap = 0;
  path.groupLevel = textShown ? 1 : 0;
  path.colorSlot = 0;
}

MatrixTextPosition MatrixTextPlacement(int code, const MatrixTextFrame& f) {
  const double W = f.width, H = f.height, A = f.ascent, D = f.descent;
  const double above = D, below = -(H + f.fontSize);
  // middle centres the text's ascent-plus-descent box on H/2, e.g. H=20, A=4, D=1 gives a baseline
  // at -11.5, spanning -12.5 to -7.5 around -10.
  const double top = -(A + f.marginV), middle = -(H / 2 + (A + D) / 2 - D), bottom = -(H - f.marginV - D);
  switch (code) {
    case 0: return {{f.marginH, above}, kJustifyLeft};
    case 1: return {{W / 2, above}, kJustifyCentre};
    case 2: return {{W - f.marginH, above}, kJustifyRight};
    case 3: return {{f.marginH, below}, kJustifyLeft};
    case 5: return {{W - f.marginH, below}, kJustifyRight};
    case 6: return {{0, top}, kJustifyRight};
    case 7: return {{0, middle}, kJustifyRight};
    case 8: return {{0, bottom}, kJustifyRight};
    case 9: return {{W, top}, kJustifyLeft};
    case 10: return {{W, middle}, kJustifyLeft};
    case 11: return {{W, bottom}, kJustifyLeft};
    // Covers code 4 and every code outside 0-11.
    default: return {{W / 2, below}, kJustifyCentre};
  }
}

AIRealMatrix MatrixDrawingTransform(const AIRealRect& anchorRect, const SymbolGeometryContext& ctx,
                                    AIRealMatrix& placement) {
  AIRealMatrix symbol{1, 0, 0, 1, 0, 0};
  // Anchor 0 or any value outside 1-8 leaves the drawing unshifted.
  if (ctx.originAnchor >= 1 && ctx.originAnchor <= 8) {
    const AIRealPoint a = AnchorPoint(anchorRect, ctx.originAnchor);
    symbol.tx = -a.h;
    symbol.ty = -a.v;
    if (!ctx.regenerating) {
      // Every point of a new symbol still lands where it would without the anchor.
      const AIRealPoint shift = TransformPoint({placement.a, placement.b, placement.c, placement.d, 0, 0}, a);
      placement.tx += shift.h;
      placement.ty += shift.v;
    }
  }
  return ConcatMatrix(symbol, placement);
}

void FinishMatrixDrawing(BarcodeDrawing& d, std::int32_t pointSlots, const AIRealMatrix& m, double tracking,
                         double horizontalScale) {
  // Capped at the capacity so a larger pointSlots never reads past the allocated entries.
  const std::int32_t slots = std::min(pointSlots, d.pathCapacity());
  for (std::int32_t i = 0; i < slots; ++i)
    for (std::int32_t k = 0; k < d.paths[i].pointCount; ++k) d.paths[i].points[k] = TransformPoint(m, d.paths[i].points[k]);
  PlaceTextRecords(d, m, tracking, horizontalScale);
}

void FinishMatrixDrawing(BarcodeDrawing& d, std::int32_t pointSlots, const AIRealRect& anchorRect,
                         const SymbolGeometryContext& ctx, AIRealMatrix& placement, double tracking,
                         double horizontalScale) {
  FinishMatrixDrawing(d, pointSlots, MatrixDrawingTransform(anchorRect, ctx, placement), tracking, horizontalScale);
}

AIErr EnsureMatrixPathRoom(BarcodeDrawing& d, std::int32_t needed) {
  // An existing allocation is never grown, only checked.
  if (d.paths) return d.pathCapacity() >= needed ? kNoErr : kBadParameterErr;
  d.pathCount = needed;
  return d.AllocPaths(PathInit::kPointsOnly);
}

void WriteMatrixTextRecord(TextInfo& t, const TextStyle& style, const SymbolGeometryContext& ctx, int placementCode,
                           MatrixTextFrame frame, double offsetX, double offsetY) {
  t.text[0] = 0xFF;  // the long display text
  t.text[1] = 0xFF;
  TextStyle found = style;
  // FindTextFont works on a copy so the caller's style is untouched; if it finds nothing, the
  // style's own index is used.
  t.fontIndex = ctx.fontIndex.value_or(FindTextFont(found) ? found.fontIndex : style.fontIndex);
  t.fontSize = style.fontSize;
  t.groupLevel = 0;
  // frame is a copy, so measuring here leaves the caller's frame unchanged.
  GetTextVerticalMetrics(style, &frame.ascent, &frame.descent);
  frame.fontSize = style.fontSize;
  const MatrixTextPosition at = MatrixTextPlacement(placementCode, frame);
  t.x = at.point.h + offsetX;
  t.y = at.point.v + offsetY;
  t.justification = at.justification;
}
