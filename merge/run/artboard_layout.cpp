#include "merge/run/artboard_layout.h"

#include <algorithm>

#include "plugin/strings.h"
#include "plugin/suites.h"
#include "platform/suites/artboard.h"
#include "platform/suites/document.h"
#include "platform/suites/user.h"

namespace {

// The columns of a region: a column fits while its bleed box's right edge, 20 points further,
// stays within rightBound; counted up to wanted.
std::int32_t FittingColumns(double firstBoxRight, double pitchX, double rightBound, std::int32_t wanted) {
  std::int32_t columns = 0;
  while (columns < wanted && firstBoxRight + columns * pitchX + kArtboardSpacing <= rightBound) ++columns;
  return columns;
}

// The rows of a region: a row fits while its bleed box's bottom edge, 20 points lower, stays on
// or above lowerBound; counted up to wanted.
std::int32_t FittingRows(double firstBoxBottom, double pitchY, double lowerBound, std::int32_t wanted) {
  std::int32_t rows = 0;
  while (rows < wanted && firstBoxBottom - rows * pitchY - kArtboardSpacing >= lowerBound) ++rows;
  return rows;
}

std::int32_t RegionPages(std::int32_t columns, std::int32_t rows, std::int32_t room) {
  if (columns < 1 || rows < 1 || room < 1) return 0;
  return static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{columns} * rows, room));
}

}  // namespace

AIRealRect ArtboardRegion::At(std::int32_t position, double pitchX, double pitchY) const {
  if (columns < 1 || position < 0) return origin;
  const double dx = (position % columns) * pitchX, dy = (position / columns) * pitchY;
  return {origin.left + dx, origin.top - dy, origin.right + dx, origin.bottom - dy};
}

AIRealRect ArtboardLayout::PageRect(std::int32_t index) const {
  // The template's artboard is page 0 even when the first region takes no page.
  const std::int32_t firstUsed = std::max(first.pages, 1);
  if (index < firstUsed) return first.At(index, pitchX, pitchY);
  return second.At(index - firstUsed, pitchX, pitchY);
}

ArtboardLayout LayoutArtboards(const AIRealRect& t, const AIRealRect& bleeds, const AIRealRect& canvas,
                               std::int32_t wanted, double templateGapPitches) {
  wanted = std::max(wanted, 1);
  ArtboardLayout l;
  l.templateRect = t;
  l.bleedBox = {t.left - bleeds.left, t.top + bleeds.top, t.right + bleeds.right, t.bottom - bleeds.bottom};
  const AIRealRect& box = l.bleedBox;
  l.pitchX = box.right - box.left + kArtboardSpacing;
  l.pitchY = box.top - box.bottom + kArtboardSpacing;

  // Right of and below the template.
  l.first.origin = t;
  l.first.columns = FittingColumns(box.right, l.pitchX, canvas.right, wanted);
  l.first.rows = FittingRows(box.bottom, l.pitchY, canvas.bottom, wanted);
  l.first.pages = RegionPages(l.first.columns, l.first.rows, wanted);
  l.pages = l.first.pages;
  if (l.pages >= wanted) return l;

  // Above or to the left of the template, whichever has more room.
  const double roomAbove = canvas.top - box.top, roomLeft = box.left - canvas.left;
  l.secondAbove = roomAbove > roomLeft;
  const double width = t.right - t.left, height = t.top - t.bottom;
  AIRealRect& o = l.second.origin;
  o.left = canvas.left + kArtboardSpacing;
  o.top = canvas.top - kArtboardSpacing;
  o.right = o.left + width;
  o.bottom = o.top - height;
  const double rightBound = l.secondAbove ? canvas.right : box.left - templateGapPitches * l.pitchX;
  const double lowerBound = l.secondAbove ? box.top + templateGapPitches * l.pitchY : canvas.bottom;
  l.second.columns = FittingColumns(o.right + bleeds.right, l.pitchX, rightBound, wanted);
  l.second.rows = FittingRows(o.bottom - bleeds.bottom, l.pitchY, lowerBound, wanted);
  l.second.pages = RegionPages(l.second.columns, l.second.rows, wanted - l.first.pages);
  l.pages += l.second.pages;
  return l;
}

AIErr MeasureArtboardLayout(std::int32_t wanted, double templateGapPitches, ArtboardLayout* layout) {
  const auto* documents = HostSuite<AIDocumentSuite>();
  AIRealRect rect{}, bleeds{}, canvas{};
  if (AIErr err = HostSuite<AIArtboardSuite>()->GetArtboardBounds(0, &rect); err != kNoErr) return err;
  if (AIErr err = documents->GetDocumentBleeds(&bleeds); err != kNoErr) return err;
  if (AIErr err = documents->GetDocumentMaxArtboardBounds(&canvas); err != kNoErr) return err;
  *layout = LayoutArtboards(rect, bleeds, canvas, wanted, templateGapPitches);
  return kNoErr;
}

bool CanvasFitStopsRun(const ArtboardLayout& layout, std::int32_t wanted) {
  if (layout.pages >= std::max(wanted, 1)) return false;
  AIBoolean stop = 1;
  if (HostSuite<AIUserSuite>()->YesNoAlert(ToHostText(kCanvasFitQuestion).c_str(), &stop) != kNoErr) return true;
  // With no page on the canvas there is nothing to fill: No stops the run too.
  return stop || layout.pages < 1;
}
