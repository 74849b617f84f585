/*
 * Builds the drawing records shared by the DataBar builders: text placement by code, bars written
 * as stroked centre lines, the text records, the background path and the final transformation. A
 * builder makes a DataBarBars over the drawing, adds rows and runs through it, sets path 0 with
 * SetDataBarBackground, then calls FinishDataBarSymbol. That call writes the text records first
 * and then transforms the drawing, so the text positions also pass through the final
 * transformation. Each bar is finished as it is written, so the finish step only adds the
 * translation to the bars.
 */
#include "symbologies/databar/databar_drawing.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

DataBarTextPosition PlaceDataBarText(std::int16_t code, const DataBarBox& box, double fontSize, double ascent,
                                     double descent) {
  // The centre of the linear symbol, from the left margin to where the bars end; for example left
  // 2 and linearEnd 50 give 26.
  const double middle = (box.left + box.linearEnd) / 2;
  // baselines of the codes beside the box: top of the text at the top of the bars, centred on the
  // bars, bottom of the text at the bottom of the bars
  const double besideY[3] = {-(box.top + ascent), -box.top - box.barHeight / 2 - ((ascent + descent) / 2 - descent),
                             -(box.height - box.bottom - descent)};
  // With y negative downward, codes 0-2 put the baseline descent above the box top, codes 3-5 one
  // font size below the box bottom, codes 6-8 right-justified at x 0 and codes 9-11 left-justified
  // at the box width.
  switch (code) {
    case 0: return {box.left, descent, kJustifyLeft};
    case 1: return {middle, descent, kJustifyCentre};
    case 2: return {box.linearEnd, descent, kJustifyRight};
    case 3: return {box.left, -(box.height + fontSize), kJustifyLeft};
    case 4: return {middle, -(box.height + fontSize), kJustifyCentre};
    case 5: return {box.linearEnd, -(box.height + fontSize), kJustifyRight};
    case 6:
    case 7:
    case 8: return {0, besideY[code - 6], kJustifyRight};
    case 9:
    case 10:
    case 11: return {box.width, besideY[code - 9], kJustifyLeft};
    default: return {};
  }
}

// Only the linear text's tracking and ratio go in; FinishDataBarDrawing writes the 2-D record's
// own values afterwards.
SymbolFinish DataBarFinishOf(const DataBarGeometryParams& p) {
  SymbolFinish finish;
  finish.scale = p.scale;
  finish.barWidthCorrection = p.barWidthReduction;
  finish.tracking = p.linearText.tracking;
  finish.horizontalScale = p.linearText.ratio;
  return finish;
}

// Every row starts again at x0 with its first element light. For example, runs {1, 2, -1, 3} make
// two rows: a light 1 then a dark 2, then, one height lower, a light 1 (the sign is dropped) then
// a dark 3.
bool DataBarBars::AddRuns(std::span<const std::int32_t> runs, double x0, double moduleWidth, double& top,
                          double height) {
  if (runs.empty()) return true;
  double rowTop = top;
  double bottom = rowTop - height;
  for (std::size_t first = 0; first < runs.size();) {
    // a negative run after the first starts the next row, under this one, again from x0 and light
    std::size_t end = first + 1;
    while (end < runs.size() && runs[end] >= 0) ++end;
    if (first > 0) {
      rowTop = bottom;
      bottom = rowTop - height;
    }
    double x = x0;
    if (!AddRow(runs.subspan(first, end - first), false, moduleWidth, x, rowTop, bottom, false)) return false;
    first = end;
  }
  // After rows of height h, top has moved down by h times the number of rows.
  top = bottom;
  return true;
}

namespace databar_drawing_detail {

// The element widths of the last module width and finish a row was drawn with on this thread: worked
// out once for every symbol drawn alike instead of once a symbol.
struct KeptElementWidths {
  DataBarElementWidths widths;
  std::optional<EarlyFinishedBars> finish;

  // The table is rebuilt only when the module width or the finish's strokes differ; the initial
  // moduleWidth of -1 forces a fill on the first call.
  const DataBarElementWidths& For(double module, const EarlyFinishedBars& f) {
    if (module == widths.moduleWidth && finish && finish->SameStrokes(f)) return widths;
    widths.moduleWidth = module;
    finish = f;
    for (std::uint32_t m = 0; m < DataBarElementWidths::kModules; ++m) {
      widths.width[m] = static_cast<std::int32_t>(m) * module;
      widths.half[m] = widths.width[m] / 2;
      widths.stroke[m] = f.StrokeOf(widths.width[m]);
    }
    return widths;
  }
};

}  // namespace databar_drawing_detail

bool DataBarBars::AddRow(std::span<const std::int32_t> widths, bool firstDark, double moduleWidth, double& x,
                         double top, double bottom, bool emptyBars) {
  return emptyBars ? AddRowOf<true>(widths, firstDark, moduleWidth, x, top, bottom)
                   : AddRowOf<false>(widths, firstDark, moduleWidth, x, top, bottom);
}

template <bool EmptyBars>
bool DataBarBars::AddRowOf(std::span<const std::int32_t> widths, bool firstDark, double moduleWidth, double& x,
                           double top, double bottom) {
  // widths_ starts with a module width of -1, so the first row always loads the per-thread table;
  // a later row with the same width reuses the copy this object already holds.
  if (moduleWidth != widths_.moduleWidth) {
    thread_local databar_drawing_detail::KeptElementWidths kept;
    widths_ = kept.For(moduleWidth, finish_);
  }
  const DataBarElementWidths& table = widths_;
  // The loop keeps its values in locals (see Batch), and walks the row a light and a dark element
  // at a time: x moves by each element in turn, a bar centred on its dark element.
  const EarlyFinishedBars::Row row = finish_.RowOf(top, bottom);
  const auto element = [&table, moduleWidth](std::int32_t w, double& width, double& half, double& stroke,
                                             const EarlyFinishedBars::Row& r) {
    // The unsigned cast sends negative widths, the row-break sign, to the slow branch, as it does
    // widths of 16 modules or more; -3 then becomes 3 modules.
    const auto m = static_cast<std::uint32_t>(w);
    if (m < DataBarElementWidths::kModules) {
      width = table.width[m];
      half = table.half[m];
      stroke = table.stroke[m];
    } else {  // wider, or a row's first element carrying the row-break sign
      width = std::abs(w) * moduleWidth;
      half = width / 2;
      stroke = r.StrokeOf(width);
    }
  };
  BarPath* const paths = paths_;
  const std::int32_t room = room_;
  std::int32_t next = next_;
  double at = x;
  const std::size_t n = widths.size();
  std::size_t i = 0;
  double width = 0, half = 0, stroke = 0;
  // A light first element only moves x on.
  if (!firstDark && n > 0) {
    element(widths[0], width, half, stroke, row);
    at += width;
    i = 1;
  }
  bool ok = true;
  // Each pass takes one dark element and the light one after it.
  for (; i < n; i += 2) {
    element(widths[i], width, half, stroke, row);
    // Dark elements of width 0 are skipped unless EmptyBars. When the room runs out, the bars
    // written so far remain, and next_ and x still record how far the row got.
    if (EmptyBars || width > 0) {
      if (next >= room) {
        ok = false;
        break;
      }
      row.Bar(paths[next++], at + half, width, stroke);
    }
    at += width;
    if (i + 1 < n) {
      element(widths[i + 1], width, half, stroke, row);
      at += width;
    }
  }
  // The locals are written back to the object once, after the loop.
  next_ = next;
  x = at;
  return ok;
}

namespace {

void SetDataBarText(TextInfo& t, std::string_view text, const DataBarTextBlock& block, const DataBarTextFace& face,
                    const DataBarBox& box, std::int16_t colorSlot) {
  const DataBarTextPosition at = PlaceDataBarText(block.placement, box, block.fontSize, face.ascent, face.descent);
  SetTextInfoText(t, text);
  t.fontIndex = face.fontIndex;
  t.fontSize = block.fontSize;
  t.justification = at.justification;
  t.x = at.x + block.offsetX;
  t.y = at.y + block.offsetY;
  t.groupLevel = 0;
  t.colorSlot = colorSlot;
}

}  // namespace

std::int32_t WriteDataBarTexts(BarcodeDrawing& d, const DataBarGeometryParams& p, const DataBarDrawInputs& in,
                               const DataBarBox& box, bool composite) {
  // textCount is cleared even on the early return, so an earlier call's records are never counted.
  d.textCount = 0;
  if (!p.linearTextShown || !d.textInfo || d.textCapacity() < 1) return 0;
  const bool twoD = composite && p.compositeTextShown;
  if (twoD && p.joinedTexts) {
    // The joined text takes the linear block's placement and size and the linear face.
    const std::string joined = std::string(in.linearText) + std::string(in.compositeText);
    SetDataBarText(d.textInfo[0], joined, p.linearText, in.linearFace, box, 1);
  } else {
    SetDataBarText(d.textInfo[0], in.linearText, p.linearText, in.linearFace, box, 1);
  }
  d.textCount = 1;
  // The 2-D record needs room for two records; it gets colour slot 2, while the linear record gets
  // slot 1.
  if (twoD && !p.joinedTexts && d.textCapacity() >= 2) {
    SetDataBarText(d.textInfo[1], in.compositeText, p.compositeText, in.compositeFace, box, 2);
    d.textCount = 2;
  }
  return d.textCount;
}

bool DataBarTextFollows(const BarcodeDrawing& d, const DataBarGeometryParams& p, bool composite) {
  // Unlike WriteDataBarTexts, this test also counts a shown 2-D text while the linear text is off.
  return d.textInfo && d.textCapacity() >= 1 && (p.linearTextShown || (composite && p.compositeTextShown));
}

void SetDataBarBackground(BarcodeDrawing& d, const DataBarGeometryParams& p, std::span<const AIRealPoint> corners,
                          bool composite) {
  BarPath& background = d.paths[0];
  // Corners beyond kFirstPathPointRoom are dropped.
  const std::size_t n = std::min<std::size_t>(corners.size(), kFirstPathPointRoom);
  std::copy_n(corners.begin(), n, background.points);
  background.pointCount = static_cast<std::int32_t>(n);
  background.closed = 1;
  background.lineWidth = 0;
  background.lineCap = 0;
  background.groupLevel = static_cast<std::int16_t>(DataBarTextFollows(d, p, composite) ? 1 : 0);
  background.colorSlot = 0;
}

SymbolGeometryContext DataBarFinishContext(const SymbolGeometryContext& ctx) {
  SymbolGeometryContext finish = ctx;
  finish.legacyBearerOrigin = false;  // no bearers here, and the anchor always applies
  return finish;
}

void FinishDataBarDrawing(BarcodeDrawing& d, const DataBarGeometryParams& p, const DataBarDrawInputs& in, double width,
                          double height, const DataBarBars& bars, AIRealMatrix& placement) {
  SymbolBox box;
  box.width = width;
  box.innerHeight = height;
  FinishSymbolDrawing(d, box, DataBarFinishOf(p), DataBarFinishContext(in.ctx), placement, 1, bars.Finish());
  // The finish gave both records the linear tracking and ratio, so the 2-D record gets its own
  // values back here.
  if (d.textCount >= 2) {
    d.textInfo[1].tracking = p.compositeText.tracking;
    d.textInfo[1].horizontalScale = p.compositeText.ratio;
  }
}

bool DataBarWithoutMargins(const DataBarGeometryParams& p) {
  // A test for exact zeros: any nonzero margin, however small, makes this false.
  return p.leftMargin == 0 && p.rightMargin == 0 && p.topMargin == 0 && p.bottomMargin == 0;
}

void FinishDataBarSymbol(BarcodeDrawing& d, const DataBarGeometryParams& p, const DataBarDrawInputs& in,
                         const DataBarBox& box, bool composite, const DataBarBars& bars, AIRealMatrix& placement) {
  // The texts must be written before the transformation, or their positions would stay in
  // untransformed box coordinates.
  WriteDataBarTexts(d, p, in, box, composite);
  FinishDataBarDrawing(d, p, in, box.width, box.height, bars, placement);
}
