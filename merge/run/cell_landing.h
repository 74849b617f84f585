// Where a run of the Layout and serial modes lands its copies: the template's first cell (the
// selection's top-left corner and the settings' unit size, as the imposition guides draw it) and
// the artboard of the template's page; and the check before a run that no cell of a page lies
// wholly off that artboard, so that no record is placed where no page prints it. (A cell partly
// on it holds a copy that may stay on the page: each copy that reaches past it is named at the
// run's end, copy_reach.h.)
#pragma once
#include <optional>
#include <string>

#include "merge/fill/text_fill.h"
#include "merge/run/page_settings.h"
#include "platform/host_types.h"

// A run whose grid puts cells wholly off the artboard: refused before anything is placed, after its
// message.
inline constexpr AIErr kCellsOffPageErr = FourCC("cOfP");
inline constexpr const char* kCellsOffPageHead = "ページに入りきらないセルがあります: ";
inline constexpr const char* kCellsOffPageTail =
    "\n「単位幅・単位高」、空き、「ヨコ数・タテ数」か、ひな型の位置を見直してください。\n［組版QAVI7］";

// The template's first cell and its page, in the host's axes (y up).
struct TemplateLanding {
  AIRealRect cell{};
  // the artboard under the cell (ArtboardUnder); none for a template its user put off every
  // artboard, whose copies land beside it as placed: no page judges them or its grid
  std::optional<AIRealRect> artboard;
};

// Measures the landing from the selection (the template) and the document's artboards. 0, '!nNo'
// when nothing is selected (or only containers, whose contents are not), or the host's error.
AIErr MeasureTemplateLanding(const PageSettings& settings, TemplateLanding* landing);

// The cells of one page of settings' grid (which must be in the panel's ranges) that lie wholly past
// a side of the landing's artboard (on it by no more than kReachTolerancePt): the columns and rows
// named from the first cell with how far their far edge reaches past it ("ヨコ 3 列目（右に 81.3 pt）",
// "タテ 4～6 行目（下に最大 120 pt）", the lengths in rulerUnit), joined by "、", at most six runs of
// them and "…"; empty when every cell lies on the artboard at least in part.
std::string CellsOffPageText(const PageSettings& settings, const TemplateLanding& landing, std::int32_t rulerUnit);

// Before a run of settings' grid: a page with cells wholly off the template's artboard is refused
// with kCellsOffPageHead, the cells and kCellsOffPageTail (the code counts as told).
// 0 also when there is nothing to measure (no selection, settings outside the panel's ranges: the
// run tells those itself); kCellsOffPageErr or the host's error.
AIErr RefuseCellsOffPage(const PageSettings& settings);

// The run's landing in page: the first cell (none when the unit has no width or height: it was never
// set, and no cell is judged) and the artboard.
void SetPageLanding(const TemplateLanding& landing, PageContext* page);
