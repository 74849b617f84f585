#include "symbologies/databar/rss14_geometry.h"

#include <algorithm>
#include <array>
#include <span>

#include "symbologies/databar/composite/composite_rows.h"
#include "symbologies/databar/rss14.h"

AIErr BuildRss14Geometry(const DataBarGeometryParams& p, std::string_view digits, const DataBarDrawInputs& in,
                         BarcodeDrawing& d, AIRealMatrix& placement) {
  const int symbol = Rss14SymbolOf(p.version);
  if (symbol < 0 || digits.size() != 13 || !d.paths || d.pathCapacity() < 1) return kBadParameterErr;
  for (char c : digits)
    if (c < '0' || c > '9') return kBadParameterErr;
  const bool composite = Rss14CompositeOf(p.version) > 0;
  const bool stacked = symbol >= 2;
  const double X = MmToPoints(p.moduleWidth);
  const double sep = MmToPoints(p.separatorHeight);
  const double L = MmToPoints(p.leftMargin);
  const double T = MmToPoints(p.topMargin);
  const double bottomMargin = MmToPoints(p.bottomMargin);

  // 1. row height and total bar height
  double h = MmToPoints(p.barHeight);
  double t = h;
  if (symbol == 1) t = h = MmToPoints(p.truncatedHeight);
  if (symbol == 2) {
    h = MmToPoints(p.stackedRowHeight);
    t = h + sep + 1.4 * h;  // the bottom row is 1.4 times the top row
  }
  if (symbol == 3) t = 2 * h + 3 * sep;

  // 2. the element list and the stacked separators
  std::array<std::int32_t, kRss14StackedElements> elements;  // the first n written
  bool rightFinder3 = false;
  const int n = ComputeRss14Elements(digits, stacked, composite, elements, rightFinder3);
  const std::span<const std::int32_t> list(elements.data(), static_cast<std::size_t>(n));
  std::array<std::int32_t, kRssSeparatorMostRuns> separators;  // the first separatorCount written
  std::int16_t separatorCount = 0;
  if (symbol == 2) BuildStackedSeparator(separators, separatorCount, list);
  if (symbol == 3) BuildStackedOmniSeparators(separators, separatorCount, list, rightFinder3);

  // 3-4. path 0 is the background; the component, its separator and the linear symbol below
  DataBarBars bars(d, p, in.ctx, placement);
  double x0 = L;
  double y = -T;
  double componentEnd = 0;
  double componentHeight = 0;
  if (composite) {
    AIRealPoint at{L + X, -T};
    const double rowHeight = MmToPoints(p.rowHeight2D);
    if (const AIErr err = DrawCompositeComponent(at, bars, X, rowHeight)) return err;
    componentEnd = at.h;
    componentHeight = (gQaviGlobals ? gQaviGlobals->composite.rows : 0) * rowHeight;
    std::array<std::int32_t, kRss14Modules> runs;  // the first runCount written
    std::int16_t runCount = 0;
    if (stacked) {
      BuildStackedCompositeSeparator(runs, runCount, list);
    } else {
      BuildRss14CompositeSeparator(runs, runCount, list, rightFinder3);
      x0 = L + 5 * X;  // the linear symbol sits under the component's data columns
    }
    y = -T - componentHeight;
    if (!bars.AddRuns(std::span<const std::int32_t>(runs.data(), static_cast<std::size_t>(runCount)), x0, X, y, sep))
      return kBadParameterErr;
    t += componentHeight + sep;
  }

  // 5. the linear rows: light elements advance, dark ones are bars; a row break draws the separators
  // and starts the next row from L with a dark element
  double x = x0;
  double rowHeight = h;
  const std::span<const std::int32_t> separatorRuns(separators.data(), static_cast<std::size_t>(separatorCount));
  bool drawn = true;
  for (std::size_t first = 0; drawn && first < list.size();) {
    std::size_t end = first + 1;
    while (end < list.size() && list[end] >= 0) ++end;
    if (first > 0) {
      y -= rowHeight;
      if (!bars.AddRuns(separatorRuns, L, X, y, sep)) return kBadParameterErr;
      x = L;
      if (symbol == 2) rowHeight = 1.4 * h;
    }
    drawn = bars.AddRow(list.subspan(first, end - first), first > 0, X, x, y, y - rowHeight, true);
    first = end;
  }
  if (!drawn) return kBadParameterErr;
  const double linearEnd = x;
  d.pathCount = bars.Next();
  d.lastStyledPath = 1;  // the first bar; every later bar duplicates its style

  // 6. background: the outline that follows a composite symbol without margins, else a rectangle. A
  // component's row ends with its stop bar and one light module; the box ends after the stop bar or
  // after the linear symbol, whichever lies further right (the width the panel measures: 101 modules
  // beside a DataBar-14 row of 96, 56 beside a stacked row of 50).
  const double right = composite ? std::max(componentEnd - X, linearEnd) : linearEnd;
  const double H = t + T + bottomMargin;
  const double W = right + MmToPoints(p.rightMargin);
  const bool noMargins = DataBarWithoutMargins(p);
  if (composite && noMargins && !stacked) {
    const AIRealPoint corners[] = {{0, 0}, {right, 0}, {right, -H}, {x0, -H}, {x0, -componentHeight},
                                   {0, -componentHeight}};
    SetDataBarBackground(d, p, corners, composite);
  } else if (composite && noMargins) {
    const double separatorEnd = L + kRss14StackedModules * X;
    const AIRealPoint corners[] = {{0, 0},
                                   {right, 0},
                                   {right, -componentHeight},
                                   {separatorEnd, -componentHeight},
                                   {separatorEnd, -H},
                                   {0, -H}};
    SetDataBarBackground(d, p, corners, composite);
  } else {
    const AIRealPoint corners[] = {{0, 0}, {W, 0}, {W, -H}, {0, -H}};
    SetDataBarBackground(d, p, corners, composite);
  }

  // 7. texts, then the final transformation
  const DataBarBox box{.left = L, .linearEnd = linearEnd, .width = W, .height = H, .top = T, .barHeight = t,
                       .bottom = bottomMargin};
  FinishDataBarSymbol(d, p, in, box, composite, bars, placement);
  return 0;
}
