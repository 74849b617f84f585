// The drawing rules every GS1 DataBar geometry builder shares (DataBar-14, Limited, Expanded): bars
// as stroked centre lines, the linear and 2-D text records with their placement table, the joined
// texts, and the final transformation with anchor, scale and the bar width reduction. Lengths in
// the parameters are millimetres; the drawing is in points, x to the right and y negative downward
// from the top-left corner of the symbol's box.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "barcode/drawing.h"
#include "barcode/symbol_frame.h"
#include "barcode/text_style.h"

// The settings of one text line (linear or 2-D).
struct DataBarTextBlock {
  double fontSize = 0;          // points, unscaled (the face is resolved apart: DataBarTextFace)
  std::int16_t placement = 4;   // 0-11, the DataBar placement table; other codes put the text at (0, 0)
  double tracking = 0;          // 1/1000 em
  double ratio = 100;           // line-direction ratio, percent
  double offsetX = 0;           // points, added after placement
  double offsetY = 0;
};

// What the DataBar geometry builders read of the parameter record.
struct DataBarGeometryParams {
  std::int16_t version = 0;
  double moduleWidth = 0.254;  // mm
  double barHeight = 8;        // Omnidirectional, each row of Stacked Omnidirectional, Limited, Expanded rows
  double truncatedHeight = 3.302;
  double stackedRowHeight = 1.27;  // Stacked: the top row; the bottom row is 1.4 times it
  double rowHeight2D = 0.508;      // one row of the composite component
  double separatorHeight = 0.254;
  double limitedSeparatorHeight = 0.254;  // Limited's separator under a composite component
  std::int16_t segmentsPerRow = 4;         // Expanded Stacked: symbol characters per row, even, 2-20
  double leftMargin = 0, rightMargin = 0, topMargin = 0, bottomMargin = 0;
  double scale = 1;
  double barWidthReduction = 0;  // 1/1000 mm, not scaled
  bool linearTextShown = true;
  bool compositeTextShown = true;
  bool joinedTexts = false;
  DataBarTextBlock linearText, compositeText;
};

// A text block's resolved font and vertical metrics (points).
struct DataBarTextFace {
  std::int16_t fontIndex = -1;
  double ascent = 0;
  double descent = 0;
};

// What a builder takes from outside its parameters: the display texts, the resolved faces, and the
// geometry context (anchor, replacement).
struct DataBarDrawInputs {
  std::string_view linearText;
  std::string_view compositeText;
  DataBarTextFace linearFace, compositeFace;
  SymbolGeometryContext ctx;
};

// The box measures that text placement uses (points): L left margin, B the x where the linear
// symbol ends, W the box width with the right margin, H the box height, T the top margin, t the
// total bar height, and the bottom margin.
struct DataBarBox {
  double left = 0, linearEnd = 0, width = 0, height = 0, top = 0, barHeight = 0, bottom = 0;
};

// A text line's position by placement code: x, the baseline y and the justification (0 left, 1 right,
// 2 centre), offsets not yet added. Codes outside 0-11 give (0, 0), left.
struct DataBarTextPosition {
  double x = 0, y = 0;
  std::int16_t justification = kJustifyLeft;
};
DataBarTextPosition PlaceDataBarText(std::int16_t code, const DataBarBox& box, double fontSize, double ascent,
                                     double descent);

// The finish of a DataBar drawing: scale, the bar width reduction and the linear text's tracking and
// ratio.
SymbolFinish DataBarFinishOf(const DataBarGeometryParams& p);

// The context of a DataBar drawing's finish: no bearers, so the anchor always applies.
SymbolGeometryContext DataBarFinishContext(const SymbolGeometryContext& ctx);

// The widths of elements of 0 to 15 modules as a row of bars works them out for one module width
// and one finish: the width, half of it and its stroke (the same values as worked out bar by bar).
struct DataBarElementWidths {
  static constexpr std::uint32_t kModules = 16;
  double moduleWidth = -1;  // none yet: the widths below are written before they are read
  double width[kModules], half[kModules], stroke[kModules];
};

// The bars of a DataBar drawing, from path 1 on (path 0 is the background), each entry written whole
// and finished as FinishDataBarSymbol finishes the drawing, but for the translation where the anchor
// needs the box (EarlyFinishedBars): a bar is written once, not written and finished again.
class DataBarBars {
 public:
  // The builder's context and `placement` as the builder is given it.
  DataBarBars(BarcodeDrawing& d, const DataBarGeometryParams& p, const SymbolGeometryContext& ctx,
              const AIRealMatrix& placement)
      : paths_(d.paths),
        room_(d.paths ? d.pathCapacity() : 0),
        finish_(DataBarFinishOf(p), DataBarFinishContext(ctx), placement) {}

  // One bar: the vertical line through x from top down to bottom, stroked with width. False (nothing
  // written) when the drawing has no room for it.
  bool Add(double x, double width, double top, double bottom) {
    if (next_ >= room_) return false;
    finish_.Bar(paths_[next_++], x, top, bottom, width);
    return true;
  }
  // The dark runs of module rows given as run lengths that start light, from x0, moduleWidth each,
  // the first row from top down by height: a negative run after the first starts the next row,
  // right under the one before (the separator run lists). top moves to the bottom of the last row
  // (an empty list draws nothing and leaves it). False when the drawing ran out of room.
  bool AddRuns(std::span<const std::int32_t> runs, double x0, double moduleWidth, double& top, double height);
  // One row of widths in modules (signs ignored) that alternate dark and light, the first dark when
  // firstDark, from x (moved past the row) from top down to bottom: each dark element the bar Add
  // writes for it, one of width 0 too when emptyBars. False when the drawing ran out of room (the
  // bars before written).
  bool AddRow(std::span<const std::int32_t> widths, bool firstDark, double moduleWidth, double& x, double top,
              double bottom, bool emptyBars);
  // Whether n more bars fit.
  bool HasRoom(std::int32_t n) const { return n <= room_ - next_; }
  // A loop that writes many bars works on a copy held in the loop's function (then copied back):
  // there its values stay in registers, where through a reference they would be loaded again after
  // every entry written (an entry written through a pointer could, for all the compiler knows, be
  // one of them). `write` takes the copy and returns what the loop returns.
  template <class Write>
  bool Batch(Write write) {
    DataBarBars local = *this;
    const bool ok = write(local);
    *this = local;
    return ok;
  }
  // The path after the last bar written: the drawing's path count once the bars are done.
  std::int32_t Next() const { return next_; }
  const EarlyFinishedBars& Finish() const { return finish_; }

 private:
  BarPath* paths_;
  std::int32_t room_;
  template <bool EmptyBars>
  bool AddRowOf(std::span<const std::int32_t> widths, bool firstDark, double moduleWidth, double& x, double top,
                double bottom);

  std::int32_t next_ = 1;
  EarlyFinishedBars finish_;
  DataBarElementWidths widths_;  // for the module width AddRow was last given
};

// The text records: none when the linear text is off or the drawing has no text records; else
// record 1 the linear text (joined with the composite's when asked) and, for a composite version
// with its 2-D text on and texts not joined, record 2. Sets textCount; returns it.
std::int32_t WriteDataBarTexts(BarcodeDrawing& d, const DataBarGeometryParams& p, const DataBarDrawInputs& in,
                               const DataBarBox& box, bool composite);

// Path 0's sub-group flag: text records follow and the linear text (or, for a composite version, the
// 2-D text) is on.
bool DataBarTextFollows(const BarcodeDrawing& d, const DataBarGeometryParams& p, bool composite);

// Path 0, the background: the closed polygon of corners (at most kFirstPathPointRoom), no stroke, the
// sub-group flag as DataBarTextFollows says.
void SetDataBarBackground(BarcodeDrawing& d, const DataBarGeometryParams& p, std::span<const AIRealPoint> corners,
                          bool composite);

// True when all four margins are 0: a composite symbol's background then follows its outline.
bool DataBarWithoutMargins(const DataBarGeometryParams& p);

// The last steps of every DataBar builder, whose bars are all written through DataBarBars: the text
// records over box (WriteDataBarTexts), then the final transformation through the box's width and
// height (FinishDataBarDrawing).
void FinishDataBarSymbol(BarcodeDrawing& d, const DataBarGeometryParams& p, const DataBarDrawInputs& in,
                         const DataBarBox& box, bool composite, const DataBarBars& bars, AIRealMatrix& placement);

// The final transformation: anchor and scale through the box W x H (no bearers), every point and
// text position through it and the placement, bar strokes x scale + the reduction (never below 0),
// the bars from path 1 on written through `bars` and taking at most the translation; the 2-D record
// keeps its own tracking and ratio. `placement` moves for a new symbol anchored elsewhere than its
// top-left corner.
void FinishDataBarDrawing(BarcodeDrawing& d, const DataBarGeometryParams& p, const DataBarDrawInputs& in, double width,
                          double height, const DataBarBars& bars, AIRealMatrix& placement);
