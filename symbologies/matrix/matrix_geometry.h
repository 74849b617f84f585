// The drawing kit every matrix symbology shares (QR Code, Micro QR, rMQR, Data Matrix, PDF417):
// one path per dark module in the four module shapes with the dark-module correction, the quiet-zone
// square that opens each symbol's group, the twelve text placements around the symbol, and the
// anchor and placement transform that finishes the drawing. Lengths are points, y upwards, the
// symbol's top-left corner (quiet zone included) at the origin before the finish.
#pragma once
#include <cstdint>

#include "barcode/barcode_limits.h"
#include "barcode/drawing.h"
#include "barcode/symbol_frame.h"
#include "barcode/text_style.h"
#include "platform/host_types.h"
#include "symbologies/matrix/module_shape.h"

// The dark-module correction of a matrix block (1/1000 mm, negative shrinks) in points.
constexpr double DarkModuleCorrectionPoints(double correctionMicrons) { return MmToPoints(correctionMicrons * 0.001); }

// The smallest module (points) a 2-D symbol is drawn with: kMinModuleMm.
inline constexpr double kMinMatrixModulePt = MmToPoints(kMinModuleMm);
// A module size (points) as its field shows it, in millimetres to 4 decimals. The fields keep points
// to 4 decimals, so a module typed in millimetres is drawn a little off what was typed (0.5 mm is
// 1.4173 pt, 0.499989 mm; never more than 0.00005 pt, 18 nm, off) and comes back at 4 decimals of a
// millimetre as typed.
double ShownModuleMm(double moduleSizePt);
// The narrowest dark and light elements of a 2-D symbol of moduleSizePt (points), the bound of its
// dark-module correction: one module, in every module shape (a dot is drawn the module wide, plus
// the correction; the narrowest bar and space of PDF417 are one module). The narrower of the module
// drawn and the module the panel shows (ShownModuleMm): a correction of exactly the module a user
// reads off the panel is refused, and none draws a module of no width where the drawn module is a
// little narrower than the one shown (0.5 mm is drawn 0.499989 mm wide: -499.989 is refused).
NarrowestElements MatrixNarrowest(double moduleSizePt);
// Whether the dark-module correction (1/1000 mm) leaves a dark module of moduleSizePt (points), and
// the light module between two dark ones, wider than 0 (CorrectionDrawable on MatrixNarrowest).
bool MatrixCorrectionDrawable(double moduleSizePt, double correctionMicrons);
// Whether a module of moduleSizePt with the correction can be drawn: a module of at least
// kMinMatrixModulePt and a correction MatrixCorrectionDrawable takes. The data checks refuse the
// others as data that cannot be drawn, and note why (barcode/panel/data_fault.h).
bool MatrixModuleDrawable(double moduleSizePt, double correctionMicrons);
// Whether a module size (points) is one a 2-D symbol takes: finite and at least kMinMatrixModulePt
// (the floor typed in another unit may come back from the ruler's conversion a rounding short).
// The panels refuse a smaller one typed (kMatrixModuleRefusal), tags and presets hold it so.
bool MatrixModuleTaken(double moduleSizePt);
// Why a panel refused a module size below kMinMatrixModulePt.
inline constexpr const char* kMatrixModuleRefusal = "モジュールサイズは 0.1 mm 以上です（それより小さいモジュールは描けません）";
// A module size (points) and correction (1/1000 mm) read from outside (tags, presets): a module size
// that is not finite, or below kMinMatrixModulePt, takes factoryModulePt, one above maxModulePt is
// held to it; the correction is held as HoldReadCorrection holds it for that module (kept as saved
// while it can be drawn, else 0 and told). While the store reads a preset record, a module so
// changed refuses the record (named kModuleSizeFieldName), except that "Last Setting" brings a
// module below the smallest back as the panel held it (PresetNumberRule).
inline constexpr const char* kModuleSizeFieldName = "モジュールのサイズ";
void HoldReadMatrixModule(double& moduleSize, double& correction, double factoryModulePt, double maxModulePt,
                          LimitPair correctionLimits);

// How the dark modules of a symbol are drawn: the shape, one module's width and height (points;
// equal for the square-module symbologies) and the correction c' (points) added to every dark
// module in both directions.
struct ModulePathStyle {
  ModuleShape shape = ModuleShape::kSquare;
  double moduleWidth = 0;
  double moduleHeight = 0;
  double correction = 0;
};

// Writes the dark-module paths of one style through a transform: every field of each entry but its
// point pointer, so that a drawing allocated with PathInit::kPointsOnly needs nothing more. The
// points are those of WriteModulePath carried through `transform`, each computed as the finish
// would compute it.
class ModulePathWriter {
 public:
  ModulePathWriter(const ModulePathStyle& style, const AIRealMatrix& transform)
      : style_(style), m_(transform), identity_(transform.a == 1 && transform.b == 0 && transform.c == 0 &&
                                                transform.d == 1 && transform.tx == 0 && transform.ty == 0) {
    const ModuleShape shape = style.shape;
    if (shape == ModuleShape::kAllDots || shape == ModuleShape::kDataDots) dataForm_ = kDot;
    otherForm_ = shape == ModuleShape::kAllDots ? kDot
                 : shape == ModuleShape::kLine || shape == ModuleShape::kDataDots ? kLine
                                                                                   : kSquare;
    if (shape != ModuleShape::kAllDots && shape != ModuleShape::kDataDots) dataForm_ = otherForm_;
  }
  // The module whose top-left corner is topLeft (before the transform).
  void Write(BarPath& path, AIRealPoint topLeft, bool dataModule) const {
    const double w = style_.moduleWidth, h = style_.moduleHeight, c = style_.correction;
    const double x = topLeft.h, y = topLeft.v;
    path.groupLevel = 2;
    path.colorSlot = 0;
    switch (dataModule ? dataForm_ : otherForm_) {
      case kDot: {
        path.pointCount = 2;
        path.closed = 0;
        path.points[0] = path.points[1] = Map({x + w / 2, y - h / 2});
        path.lineWidth = w + c > 0 ? w + c : 0;
        path.lineCap = 1;
        break;
      }
      case kLine:
        path.pointCount = 2;
        path.closed = 0;
        path.points[0] = Map({x + w / 2, y + c / 2});
        path.points[1] = Map({x + w / 2, y - h - c / 2});
        path.lineWidth = w + c > 0 ? w + c : 0;
        path.lineCap = 0;
        break;
      default:
        path.pointCount = 4;
        path.closed = 1;
        path.points[0] = Map({x - c / 2, y + c / 2});
        path.points[1] = Map({x + w + c / 2, y + c / 2});
        path.points[2] = Map({x + w + c / 2, y - h - c / 2});
        path.points[3] = Map({x - c / 2, y - h - c / 2});
        path.lineWidth = 0;
        path.lineCap = 0;
        break;
    }
  }

 private:
  enum Form { kSquare, kLine, kDot };
  AIRealPoint Map(AIRealPoint p) const { return identity_ ? p : TransformPoint(m_, p); }
  ModulePathStyle style_;
  AIRealMatrix m_;
  bool identity_;
  Form dataForm_ = kSquare;
  Form otherForm_ = kSquare;
};

// Writes the path of the dark module whose top-left corner is topLeft (y up):
// - square: a closed four-point rectangle grown by c'/2 on every side, no stroke;
// - line: an open two-point line down the module's centre column, from c'/2 above its top to c'/2
//   below its bottom, stroked width + c', butt caps;
// - dots for data: a data module (dataModule) as a one-point dot, both points at its centre, stroked
//   width + c', round caps; every other module as a line;
// - dots: every module as a dot.
// A shape outside 0-3 draws as a square. The path's room must hold four points (every entry has).
void WriteModulePath(BarPath& path, const ModulePathStyle& style, AIRealPoint topLeft, bool dataModule);

// The quiet-zone square of one symbol: a closed four-point rectangle from topLeft, width x height
// down and to the right, no stroke; group level 1 (a sub-group of its own) when the human-readable
// text is shown, else 0 (the symbol group itself).
void WriteQuietZonePath(BarPath& path, AIRealPoint topLeft, double width, double height, bool textShown);

// What the text placements are measured on: the set's width W and height H (every symbol, quiet
// zones included), the quiet-zone margins across (Qh) and down (Qv), the text style's ascent A and
// descent D and the font size z.
struct MatrixTextFrame {
  double width = 0;
  double height = 0;
  double marginH = 0;
  double marginV = 0;
  double ascent = 0;
  double descent = 0;
  double fontSize = 0;
};

// The point (before offsets and the finish) and justification (kJustifyLeft, kJustifyRight,
// kJustifyCentre) of placement code 0-11: 0-2 above the symbol (left, centre, right), 3-5 below,
// 6-8 left of it (top, middle, bottom, right-justified), 9-11 right of it (left-justified):
//   0 (Qh, D)  1 (W/2, D)  2 (W - Qh, D)  3 (Qh, -(H + z))  4 (W/2, -(H + z))  5 (W - Qh, -(H + z))
//   6 (0, -(A + Qv))  7 (0, -(H/2 + (A + D)/2 - D))  8 (0, -(H - Qv - D))  9-11 as 6-8 at x = W.
// A code outside 0-11 places as 4.
struct MatrixTextPosition {
  AIRealPoint point{};
  std::int16_t justification = kJustifyLeft;
};
MatrixTextPosition MatrixTextPlacement(int code, const MatrixTextFrame& frame);

// The one text record of a matrix symbol, for the work record's long display text: the font index
// of ctx (else the one the host's font list finds for the style), the style's size, group level 0,
// and the point and justification of placement code 0-11 on frame (whose ascent and descent are
// measured here from the style) moved by the offsets.
void WriteMatrixTextRecord(TextInfo& t, const TextStyle& style, const SymbolGeometryContext& ctx, int placementCode,
                           MatrixTextFrame frame, double offsetX, double offsetY);

// The finish of a matrix drawing. anchorRect is the first symbol's box (left, top, right, bottom;
// y up) in drawing coordinates. With an origin anchor 1-8 the drawing moves by minus AnchorPoint of
// that box; a new symbol (not ctx.regenerating) moves its placement by the same point, so the box's
// top-left corner lands on the placement point, while a regenerated one keeps the anchor point
// where the old symbol had it. The result goes through the placement: the points of the first
// pointSlots path entries (counted ones and any slot after them, such as a logo guide) and of every
// text record, which also keeps the combined matrix and takes tracking and horizontal scale.
// `placement` may move.
void FinishMatrixDrawing(BarcodeDrawing& d, std::int32_t pointSlots, const AIRealRect& anchorRect,
                         const SymbolGeometryContext& ctx, AIRealMatrix& placement, double tracking,
                         double horizontalScale);
// The same in two steps, for a drawing written through its transform: the transform (the anchor
// rule and the placement; `placement` moves as above), then the finish with it.
AIRealMatrix MatrixDrawingTransform(const AIRealRect& anchorRect, const SymbolGeometryContext& ctx,
                                    AIRealMatrix& placement);
void FinishMatrixDrawing(BarcodeDrawing& d, std::int32_t pointSlots, const AIRealMatrix& transform, double tracking,
                         double horizontalScale);

// Makes sure the drawing has room for `needed` path entries: exactly that many, allocated for a
// writer that fills every field (PathInit::kPointsOnly), when it has none yet (a drawing step that
// lets the geometry size it to what it writes), else its capacity checked. 0, kBadParameterErr for
// an allocated drawing that is too small, or the allocation's error.
AIErr EnsureMatrixPathRoom(BarcodeDrawing& d, std::int32_t needed);
