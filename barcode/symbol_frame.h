// The frame every linear symbol shares once its bars are laid out: the background box and bearer
// paths, and the finishing steps (the shift that puts the bearers inside the box, origin anchor and
// scale by one matrix, stroke widths with the bar-width correction, round bar ends, and every point
// and text position through the matrix and the placement). Lengths are points, y upwards, the
// top-left corner of the unshifted box at the origin.
#pragma once
#include <cstdint>
#include <optional>

#include "barcode/drawing.h"
#include "platform/host_types.h"

inline constexpr double kPointsPerMm = 72.0 / 25.4;
constexpr double MmToPoints(double mm) { return mm * kPointsPerMm; }

// m2 after m1: the point goes through m1 first.
constexpr AIRealMatrix ConcatMatrix(const AIRealMatrix& m1, const AIRealMatrix& m2) {
  return {m1.a * m2.a + m1.b * m2.c,   m1.a * m2.b + m1.b * m2.d,
          m1.c * m2.a + m1.d * m2.c,   m1.c * m2.b + m1.d * m2.d,
          m1.tx * m2.a + m1.ty * m2.c + m2.tx, m1.tx * m2.b + m1.ty * m2.d + m2.ty};
}
constexpr AIRealPoint TransformPoint(const AIRealMatrix& m, AIRealPoint p) {
  return {m.a * p.h + m.c * p.v + m.tx, m.b * p.h + m.d * p.v + m.ty};
}

// What the geometry needs from outside the parameter block: the general preferences, whether a
// symbol is regenerated in place, and the font found for the block's text style.
struct SymbolGeometryContext {
  // Origin anchor 0-8 of the barcode preferences.
  std::int16_t originAnchor = 0;
  // Symbols with bearer bars keep the older origin (no bearer shift, anchor forced to 0).
  bool legacyBearerOrigin = false;
  // The work record names the symbol's locator art: the placement came from the old symbol.
  bool regenerating = false;
  // The font index the host's font list gives for the text style; the style's own index when unset.
  std::optional<std::int16_t> fontIndex;
};

// Values of the bearer kind of the linear panels.
enum class BearerKind : std::int16_t { kFrame = 0, kTopAndBottom = 1, kNone = 2 };

// The box of a symbol before the bearer shift.
struct SymbolBox {
  std::int32_t bearerPaths = 0;  // 0, 1 (frame) or 2 (top and bottom)
  double b = 0;                  // bearer width when bearers are drawn, else 0
  double width = 0;              // W: margins, bars and (for a frame) one bearer width
  double innerHeight = 0;        // top margin + bar height + bottom margin

  double f() const { return bearerPaths == 1 ? b : 0; }
  // Overall size once the bearer shift has grown the box.
  double totalWidth() const { return width + f(); }
  double totalHeight() const { return innerHeight + 2 * b; }
};

// The bearer paths a kind and width draw: a kind outside 0-1 or a width that is not positive draws
// none, like kind 2.
std::int32_t BearerPathsOf(std::int16_t bearerKind, double bearerWidthPt);

// Writes the background box (entry 0: closed, unfilled stroke, group level 1 when text records
// follow, else 0) and the bearer paths (a frame as one closed rectangle, top and bottom as two
// lines, stroked with b on the box's edges), every field of each entry but its point pointer, and
// makes the first bar the last entry styled on its own. Returns the entries written, or 0 when the
// drawing has no room for them.
std::int32_t WriteBoxAndBearers(BarcodeDrawing& d, const SymbolBox& box, bool textDrawn);

// The block's values that the finishing steps use.
struct SymbolFinish {
  double scale = 1;               // factor
  double barWidthCorrection = 0;  // 1/1000 mm added to bar strokes after scaling
  bool roundBarEnds = false;
  double tracking = 0;            // 1/1000 em, into every text record
  double horizontalScale = 100;   // percent, into every text record
};

// The finish of a block whose fields are named alike (scale, barWidthCorrection, roundBarEnds,
// tracking, horizontalScale).
template <class Params>
SymbolFinish SymbolFinishOf(const Params& p) {
  return {.scale = p.scale,
          .barWidthCorrection = p.barWidthCorrection,
          .roundBarEnds = p.roundBarEnds != 0,
          .tracking = p.tracking,
          .horizontalScale = p.horizontalScale};
}

// A bar's stroke as finished: its width times the scale plus the bar-width correction, never below 0.
inline double FinishedBarWidth(double width, double scale, double correction) {
  const double w = width * scale + correction;
  return w > 0 ? w : 0;
}

// The finishing steps, in order: bearer shift (unless the legacy origin: the box grows to
// totalWidth x totalHeight and every other point moves by (f / 2, -b / 2)); origin anchor and scale
// (a point moves by minus the anchor offset, then scales; a new symbol's placement moves by the
// scaled offset so the drawn position stays, a regenerated one keeps its anchor point); stroke widths
// x scale, plus the correction on bars (entries after the bearers), never below 0; round ends pull
// each end of a two-point bar in by the cap radius drawn, (width + correction / scale) / 2 unscaled,
// at most half the bar's length; then every point and text position through the matrix. `placement`
// may move. Without bearers (bearerPaths 0) this is the finish of the postal symbols too.
void FinishSymbolDrawing(BarcodeDrawing& d, const SymbolBox& box, const SymbolFinish& finish,
                         const SymbolGeometryContext& ctx, AIRealMatrix& placement);

// The same steps path by path, for a builder that finishes each path as it writes it (the result is
// the same as FinishSymbolDrawing's over the whole drawing). Made before the paths are finished; it
// moves `placement` as FinishSymbolDrawing does.
class SymbolPathFinish {
 public:
  SymbolPathFinish(const SymbolBox& box, const SymbolFinish& finish, const SymbolGeometryContext& ctx,
                   AIRealMatrix& placement);
  // Entry `index` of the drawing: the background (index 0, grown to the total box), a bearer, or a
  // bar (index above the bearers).
  void Path(BarPath& path, std::int32_t index) const;
  // A bar (an entry above the bearers) written and finished in one step: the two points of its
  // centre line from `top` to `bottom` and its width, the same result as writing them and calling
  // Path, without Path's general cases (the box, bearers, any point count), so that a frame's loop
  // over hundreds of bars keeps to straight-line work.
  void Bar(BarPath& bar, double centre, double top, double bottom, double width) const {
    if (shift_) {
      centre += I_;
      top -= J_;
      bottom -= J_;
    }
    bar.pointCount = 2;
    bar.closed = 0;
    bar.lineWidth = width;
    if (width > 0) {
      const double s = finish_.scale;
      const double w = FinishedBarWidth(width, s, correction_);
      bar.lineWidth = w;
      bar.lineCap = 0;
      if (finish_.roundBarEnds) {
        bar.lineCap = 1;
        if (w > 0 && s > 0) RoundBarEnds(top, bottom, w, s);
      }
    }
    bar.points[0] = TransformPoint(m_, {centre, top});
    bar.points[1] = TransformPoint(m_, {centre, bottom});
  }
  // Bars finished as Bar finishes them, with what they share worked out once: the width rule, the
  // matrix and, for bars that all run from `top` to `bottom` (a linear symbol's), the ends' share of
  // each point through the matrix. The run is meant to be a local of the caller's loop: held there,
  // its values stay in registers, where a loop calling Bar has to load the finisher's fields again
  // after every entry it writes (an entry written through a pointer could, for all the compiler
  // knows, be one of them).
  class BarRun {
   public:
    explicit BarRun(const SymbolPathFinish& f)
        : finish_(f),
          round_(f.finish_.roundBarEnds),
          shift_(f.shift_),
          I_(f.I_),
          J_(f.J_),
          scale_(f.finish_.scale),
          correction_(f.correction_),
          a_(f.m_.a),
          b_(f.m_.b),
          c_(f.m_.c),
          d_(f.m_.d),
          tx_(f.m_.tx),
          ty_(f.m_.ty) {}
    BarRun(const SymbolPathFinish& f, double top, double bottom) : BarRun(f) {
      top_ = top;
      bottom_ = bottom;
      const double shiftedTop = shift_ ? top - J_ : top;
      const double shiftedBottom = shift_ ? bottom - J_ : bottom;
      cTop_ = c_ * shiftedTop;
      dTop_ = d_ * shiftedTop;
      cBottom_ = c_ * shiftedBottom;
      dBottom_ = d_ * shiftedBottom;
    }
    // The bar centred at `centre`, `width` wide, between the run's ends: the same entry as
    // finish.Bar(bar, centre, top, bottom, width).
    void Bar(BarPath& bar, double centre, double width) const {
      if (round_) {  // round ends pull each end in by a width's worth: no shared ends
        finish_.Bar(bar, centre, top_, bottom_, width);
        return;
      }
      Write(bar, centre, cTop_, dTop_, cBottom_, dBottom_, width);
    }
    // Any bar: the same entry as finish.Bar(bar, centre, top, bottom, width).
    void Bar(BarPath& bar, double centre, double top, double bottom, double width) const {
      if (round_) {
        finish_.Bar(bar, centre, top, bottom, width);
        return;
      }
      if (shift_) {
        top -= J_;
        bottom -= J_;
      }
      Write(bar, centre, c_ * top, d_ * top, c_ * bottom, d_ * bottom, width);
    }

   private:
    void Write(BarPath& bar, double centre, double cTop, double dTop, double cBottom, double dBottom,
               double width) const {
      if (shift_) centre += I_;
      bar.pointCount = 2;
      bar.closed = 0;
      bar.lineWidth = width > 0 ? FinishedBarWidth(width, scale_, correction_) : width;
      if (width > 0) bar.lineCap = 0;
      // As TransformPoint adds them: (a h + c v) + tx.
      const double ah = a_ * centre;
      const double bh = b_ * centre;
      bar.points[0] = {ah + cTop + tx_, bh + dTop + ty_};
      bar.points[1] = {ah + cBottom + tx_, bh + dBottom + ty_};
    }

    const SymbolPathFinish& finish_;
    bool round_, shift_;
    double I_, J_, scale_, correction_;
    double a_, b_, c_, d_, tx_, ty_;
    double top_ = 0, bottom_ = 0;
    double cTop_ = 0, dTop_ = 0, cBottom_ = 0, dBottom_ = 0;
  };
  BarRun Bars() const { return BarRun(*this); }
  BarRun Bars(double top, double bottom) const { return BarRun(*this, top, bottom); }

  // The text records: the bearer shift and the matrix, tracking and horizontal scale.
  void Texts(BarcodeDrawing& d) const;
  // One text record of a drawing that has paths, finished as Texts finishes each.
  void Text(TextInfo& t) const;
  const AIRealMatrix& Matrix() const { return m_; }

  // Pulls a round-ended bar's two ends in by the cap radius drawn, w / 2 after scaling by s, never
  // past the bar's middle.
  static void RoundBarEnds(double& top, double& bottom, double w, double s);

 private:
  SymbolBox box_;
  SymbolFinish finish_;
  bool shift_ = false;
  double I_ = 0;
  double J_ = 0;
  double correction_ = 0;
  AIRealMatrix m_{};
};

// The origin anchor the finish applies (0-8): none for the legacy bearer origin.
inline std::int16_t AppliedAnchor(const SymbolGeometryContext& ctx) { return ctx.legacyBearerOrigin ? 0 : ctx.originAnchor; }
// Whether an anchor moves the symbol by an offset of its box (anchors 1-8; 0 is the top-left corner).
inline bool AnchorHasOffset(std::int16_t anchor) { return anchor >= 1 && anchor <= 8; }

// Bars of a symbol without bearers, written whole and finished before the symbol's box (and so its
// anchor offset) is known: every finishing step but the translation, which comes last and is known
// now only when the anchor has no offset. Otherwise FinishSymbolDrawing adds it to the entries from
// `finishedFrom` on once the box is known. The points come out as the finish computes them,
// (a h + c v) + tx: the translation is the last term added. Each bar's entry is written and finished
// in one pass instead of two.
class EarlyFinishedBars {
 public:
  // The finish, context and placement that FinishSymbolDrawing will be given.
  EarlyFinishedBars(const SymbolFinish& finish, const SymbolGeometryContext& ctx, const AIRealMatrix& placement)
      : scale_(finish.scale),
        correction_(MmToPoints(finish.barWidthCorrection * 0.001)),
        round_(finish.roundBarEnds),
        translated_(!AnchorHasOffset(AppliedAnchor(ctx))) {
    // the finish's matrix as it is without an anchor offset (dx = dy = 0, the placement unmoved);
    // its linear part is the same with one
    const double none = 0;
    const AIRealMatrix m =
        ConcatMatrix({finish.scale, 0, 0, finish.scale, -none * finish.scale, none * finish.scale}, placement);
    a_ = m.a;
    b_ = m.b;
    c_ = m.c;
    d_ = m.d;
    if (translated_) {
      tx_ = m.tx;
      ty_ = m.ty;
    }
  }
  // Every field of a bar's entry but its point pointer: the centre line at `centre` from `top` down
  // to `bottom`, `width` wide, group level 2 and colour slot 0.
  void Bar(BarPath& bar, double centre, double top, double bottom, double width) const {
    const double w = width > 0 ? FinishedBarWidth(width, scale_, correction_) : width;
    const bool round = round_ && width > 0;
    if (round && w > 0 && scale_ > 0) SymbolPathFinish::RoundBarEnds(top, bottom, w, scale_);
    bar.pointCount = 2;
    bar.closed = 0;
    bar.lineWidth = w;
    bar.lineCap = round ? 1 : 0;
    bar.groupLevel = 2;
    bar.colorSlot = 0;
    const double ah = a_ * centre;
    const double bh = b_ * centre;
    bar.points[0] = {ah + c_ * top + tx_, bh + d_ * top + ty_};
    bar.points[1] = {ah + c_ * bottom + tx_, bh + d_ * bottom + ty_};
  }
  // Bars that all run from `top` down to `bottom` (one row of a symbol), written as Bar writes them
  // with what they share worked out once: the ends' share of each point through the matrix. Meant
  // as a local of the caller's loop, where its values stay in registers (round ends, which pull each
  // bar's ends in by its own width, go through Bar).
  class Row {
   public:
    Row(const EarlyFinishedBars& f, double top, double bottom)
        : f_(f),
          top_(top),
          bottom_(bottom),
          round_(f.round_),
          scale_(f.scale_),
          correction_(f.correction_),
          a_(f.a_),
          b_(f.b_),
          tx_(f.tx_),
          ty_(f.ty_),
          cTop_(f.c_ * top),
          dTop_(f.d_ * top),
          cBottom_(f.c_ * bottom),
          dBottom_(f.d_ * bottom) {}
    // The same entry as Bar(bar, centre, top, bottom, width).
    void Bar(BarPath& bar, double centre, double width) const { Bar(bar, centre, width, StrokeOf(width)); }
    // The same, its stroke width given as StrokeOf gives it.
    void Bar(BarPath& bar, double centre, double width, double stroke) const {
      if (round_) {
        f_.Bar(bar, centre, top_, bottom_, width);
        return;
      }
      bar.pointCount = 2;
      bar.closed = 0;
      bar.lineWidth = stroke;
      bar.lineCap = 0;
      bar.groupLevel = 2;
      bar.colorSlot = 0;
      // As Bar adds them: (a h + c v) + tx.
      const double ah = a_ * centre;
      const double bh = b_ * centre;
      bar.points[0] = {ah + cTop_ + tx_, bh + dTop_ + ty_};
      bar.points[1] = {ah + cBottom_ + tx_, bh + dBottom_ + ty_};
    }

    double StrokeOf(double width) const { return width > 0 ? FinishedBarWidth(width, scale_, correction_) : width; }

   private:
    const EarlyFinishedBars& f_;
    double top_, bottom_;
    bool round_;
    double scale_, correction_, a_, b_, tx_, ty_;
    double cTop_, dTop_, cBottom_, dBottom_;
  };
  Row RowOf(double top, double bottom) const { return Row(*this, top, bottom); }
  // The stroke width Bar gives a bar `width` wide.
  double StrokeOf(double width) const { return width > 0 ? FinishedBarWidth(width, scale_, correction_) : width; }
  // Whether StrokeOf gives every width what other's StrokeOf gives it.
  bool SameStrokes(const EarlyFinishedBars& other) const {
    return scale_ == other.scale_ && correction_ == other.correction_;
  }
  // Whether the bars carry their translation already.
  bool Translated() const { return translated_; }

 private:
  double scale_, correction_;
  bool round_, translated_;
  double a_ = 1, b_ = 0, c_ = 0, d_ = 1, tx_ = 0, ty_ = 0;
};

// FinishSymbolDrawing for a drawing of a symbol without bearers whose entries from finishedFrom on
// were written by `bars` (made with the same finish, context and placement): they take only the
// translation, when they do not carry it already.
void FinishSymbolDrawing(BarcodeDrawing& d, const SymbolBox& box, const SymbolFinish& finish,
                         const SymbolGeometryContext& ctx, AIRealMatrix& placement, std::int32_t finishedFrom,
                         const EarlyFinishedBars& bars);

// A text record's position through m; the record keeps m's linear part and translation and takes
// the tracking (1/1000 em) and horizontal scale (percent).
inline void PlaceTextRecord(TextInfo& t, const AIRealMatrix& m, double tracking, double horizontalScale) {
  const AIRealPoint at = TransformPoint(m, {t.x, t.y});
  t.x = at.h;
  t.y = at.v;
  t.a = m.a;
  t.b = m.b;
  t.c = m.c;
  t.d = m.d;
  t.placementTx = m.tx;
  t.placementTy = m.ty;
  t.tracking = tracking;
  t.horizontalScale = horizontalScale;
}
// Every text record of the drawing so.
void PlaceTextRecords(BarcodeDrawing& d, const AIRealMatrix& m, double tracking, double horizontalScale);
