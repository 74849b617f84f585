// Where a run's added artboards go on the host's canvas: a grid of the template artboard's size
// (grown by the document's bleed), 20 points apart, first to the right of and below the template,
// then, when that region is too small, in the larger space above or to the left of it.
#pragma once
#include <cstdint>

#include "platform/host_types.h"

// Points between artboards (bleed boxes), and between the canvas's edge and the second region.
inline constexpr double kArtboardSpacing = 20;

inline constexpr const char* kCanvasFitQuestion =
    "現在のサイズまたは配置のアートボードでは指定の数をキャンバスに収めることができないかもしれません。"
    "処理を中止しますか？\n［組版QAVI7］";

// A grid of artboards filled row by row from its first artboard.
struct ArtboardRegion {
  AIRealRect origin{};  // the first artboard's rectangle (host coordinates, y up)
  std::int32_t columns = 0;
  std::int32_t rows = 0;
  std::int32_t pages = 0;  // pages it takes: at most columns x rows, so 0 when either is 0
  // The rectangle at position (0 to pages - 1): column position mod columns, row position div
  // columns, each a pitch further right and down.
  AIRealRect At(std::int32_t position, double pitchX, double pitchY) const;
};

struct ArtboardLayout {
  AIRealRect templateRect{};  // artboard 0
  AIRealRect bleedBox{};      // artboard 0 grown by the bleed offsets
  double pitchX = 0;          // bleed-box width + 20
  double pitchY = 0;          // bleed-box height + 20
  // Right of and below the template; its position 0 is the template's own artboard.
  ArtboardRegion first;
  // Tried when the first region holds fewer pages than wanted: above the template when there is
  // strictly more room above than to the left, else to the left; from the canvas's top-left
  // corner moved 20 points right and down.
  ArtboardRegion second;
  bool secondAbove = false;
  std::int32_t pages = 0;  // pages that fit: first.pages + second.pages, never more than wanted

  // The rectangle of page index (0 to pages - 1; 0 is the template's artboard): the first region's
  // positions, then the second region's from its position 0.
  AIRealRect PageRect(std::int32_t index) const;
};

// Lays out wanted pages (1 or more) for a template artboard, the document's bleed offsets (left,
// top, right, bottom, each outwards) and the canvas. In each region a column fits while its bleed
// box ends 20 points before the region's right bound, a row while its bleed box ends 20 points
// above the region's lower bound; columns and rows are counted up to wanted. The second region's
// bounds on the template's side (its lower bound above it, its right bound left of it) keep a
// further templateGapPitches pitches away from the template's bleed box: 0 for pages on added
// artboards, 0.5 for output documents.
ArtboardLayout LayoutArtboards(const AIRealRect& templateRect, const AIRealRect& bleeds, const AIRealRect& canvas,
                               std::int32_t wanted, double templateGapPitches);

// The layout for the current document: artboard 0, the bleed offsets and the canvas from the host.
// 0 or the host's error.
AIErr MeasureArtboardLayout(std::int32_t wanted, double templateGapPitches, ArtboardLayout* layout);

// When fewer pages than wanted fit, asks kCanvasFitQuestion. True when the run is to stop: the
// answer Yes, or any answer when no page fits at all.
bool CanvasFitStopsRun(const ArtboardLayout& layout, std::int32_t wanted);
