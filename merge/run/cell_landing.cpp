#include "merge/run/cell_landing.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "barcode/art/art_tags.h"
#include "barcode/selection.h"
#include "merge/fill/copy_reach.h"
#include "merge/run/imposition.h"
#include "plugin/errors.h"
#include "plugin/globals.h"
#include "plugin/measurement.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "platform/suites/user.h"

namespace {

// Cells of one axis, numbered from the first cell across all grids, that lie wholly past one side
// of the artboard, and the most any of them reaches past it.
struct OffRun {
  std::int64_t first = 0, last = 0;
  double most = 0;
  bool far = false;  // past the right (across) or the bottom (down) side; else the left or the top
};

// The runs of one axis: count cells in each of grids; gap(k, far) is how far cell k's near edge
// lies past that side of the artboard (negative while the cell reaches onto it), extent the cell's
// size, so that its far edge lies gap + extent past. The gap is linear in the cell's place within
// its grid, so each grid's cells past a side are one run at its start or its end, found by halving.
std::vector<OffRun> RunsPast(std::int64_t grids, std::int64_t count, double extent,
                             const std::function<double(std::int64_t, bool)>& gap) {
  std::vector<OffRun> runs;
  for (std::int64_t g = 0; g < grids; ++g)
    for (const bool far : {false, true}) {
      const std::int64_t base = g * count;
      // A cell of no size (a unit never set) lies past a side only beyond it, not on it.
      const double onPage = extent > kReachTolerancePt ? -kReachTolerancePt : kReachTolerancePt;
      const auto out = [&](std::int64_t c) { return gap(base + c, far) >= onPage; };
      const bool atStart = out(0), atEnd = out(count - 1);
      if (!atStart && !atEnd) continue;
      std::int64_t first = 0, last = count - 1;
      if (atStart != atEnd) {
        // the boundary between the cells on the artboard and those past it, by halving
        std::int64_t on = atStart ? count - 1 : 0, off = atStart ? 0 : count - 1;
        while (on - off > 1 || off - on > 1) {
          const std::int64_t mid = (on + off) / 2;
          (out(mid) ? off : on) = mid;
        }
        (atStart ? last : first) = off;
      }
      const double most = std::max(gap(base + first, far), gap(base + last, far)) + extent;
      if (!runs.empty() && runs.back().far == far && runs.back().last + 1 == base + first) {
        runs.back().last = base + last;
        runs.back().most = std::max(runs.back().most, most);
      } else {
        runs.push_back({base + first, base + last, most, far});
      }
    }
  return runs;
}

constexpr std::size_t kRunsNamed = 6;

// "ヨコ 3 列目（右に 81.3 pt）", "タテ 4～6 行目（下に最大 120 pt）".
std::string RunText(const OffRun& run, bool across, std::int32_t rulerUnit) {
  std::string text = across ? "ヨコ " : "タテ ";
  text += std::to_string(run.first + 1);
  if (run.last != run.first) text += "～" + std::to_string(run.last + 1);
  text += across ? " 列目（" : " 行目（";
  text += across ? (run.far ? "右に" : "左に") : (run.far ? "下に" : "上に");
  text += run.last != run.first ? "最大 " : " ";
  return text + RulerLengthText(run.most, rulerUnit, 2) + "）";
}

}  // namespace

AIErr MeasureTemplateLanding(const PageSettings& settings, TemplateLanding* landing) {
  AIRealRect bounds{};
  if (AIErr err = GetSelectionBounds(&bounds); err != kNoErr) return err;
  // Only containers selected (their contents not): nothing to measure.
  if (bounds == AIRealRect{}) return kNothingSelectedErr;
  const double right = bounds.left + settings.unitWidth, bottom = bounds.top - settings.unitHeight;
  landing->cell = {std::min(bounds.left, right), std::max(bounds.top, bottom), std::max(bounds.left, right),
                   std::min(bounds.top, bottom)};
  return ArtboardUnder(landing->cell, &landing->artboard);
}

std::string CellsOffPageText(const PageSettings& settings, const TemplateLanding& landing, std::int32_t rulerUnit) {
  if (!landing.artboard) return {};
  const ImpositionGrid grid = GridOf(settings, false);
  const AIRealRect& cell = landing.cell;
  const AIRealRect& page = *landing.artboard;
  const std::vector<OffRun> columns =
      RunsPast(grid.arrayColumns, grid.columns, cell.right - cell.left, [&](std::int64_t k, bool far) {
        const double x = ColumnOffset(grid, k);
        return far ? cell.left + x - page.right : page.left - (cell.right + x);
      });
  const std::vector<OffRun> rows =
      RunsPast(grid.arrayRows, grid.rows, cell.top - cell.bottom, [&](std::int64_t k, bool far) {
        const double y = RowOffset(grid, k);
        return far ? page.bottom - (cell.top - y) : cell.bottom - y - page.top;
      });
  std::string text;
  std::size_t named = 0;
  for (const auto& [runs, across] : {std::pair{&columns, true}, std::pair{&rows, false}})
    for (const OffRun& run : *runs) {
      if (named == kRunsNamed) return text + "、…";
      text += (named++ ? "、" : "") + RunText(run, across, rulerUnit);
    }
  return text;
}

AIErr RefuseCellsOffPage(const PageSettings& settings) {
  if (!PageSettingsInRange(settings)) return kNoErr;
  TemplateLanding landing;
  if (AIErr err = MeasureTemplateLanding(settings, &landing); err == kNothingSelectedErr) {
    return kNoErr;
  } else if (err != kNoErr) {
    return err;
  }
  const std::string cells = CellsOffPageText(settings, landing, gQaviGlobals ? gQaviGlobals->rulerUnits : 3);
  if (cells.empty()) return kNoErr;
  if (const auto* user = HostSuite<AIUserSuite>())
    user->MessageAlert(ToHostText(kCellsOffPageHead + cells + kCellsOffPageTail).c_str());
  NoteErrorTold(kCellsOffPageErr);
  return kCellsOffPageErr;
}

void SetPageLanding(const TemplateLanding& landing, PageContext* page) {
  page->templateArtboard = landing.artboard;
  // A unit of no width or height (never set) gives no cell to judge a copy by.
  const AIRealRect& c = landing.cell;
  if (c.right > c.left && c.top > c.bottom) page->templateCell = c;
  else page->templateCell.reset();
}
