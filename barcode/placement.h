// Where a symbol goes: the placement of a new symbol in the visible part of the document view, the
// placement that keeps an existing symbol's position, rotation and mirroring when it is regenerated,
// and the nine anchor points of a rectangle.
#pragma once
#include <cstdint>

#include "platform/art_types.h"

// Anchor codes of the barcode preferences: 0 left-top, 1 centre-top, 2 right-top, 3 left-middle,
// 4 centre, 5 right-middle, 6 left-bottom, 7 centre-bottom, 8 right-bottom.
inline constexpr std::int16_t kAnchorCodeCount = 9;

// The anchor point of rect (left, top, right, bottom; y up); any code outside 0 to 8 counts as 0.
// Centre and middle are the means of the two edges.
AIRealPoint AnchorPoint(const AIRealRect& rect, std::int16_t anchor);

// The translation to 40 % across and 15 % down the visible area of the current document's first
// view. 0, or the host's error (no document, no view).
AIErr GetNewSymbolOrigin(AIRealMatrix* placement);

// The placement of a symbol made from a panel: in place of the symbol whose locator is given, else
// (no locator, or one that gives no transform) where a new symbol goes. 0 or the host's error.
AIErr PlacementForLocator(AIArtHandle locator, AIRealMatrix* placement);

// The placement that regenerates a symbol in place, from its locator path with the origin anchor
// of the barcode preferences (code 0 when the older bearer origin is preferred).
AIErr GetSymbolTransform(AIArtHandle locator, AIRealMatrix* placement);

// The same with the anchor code given. The locator's first points (at most 16) tell the symbol's
// rotation (p0 -> p1) and whether it is mirrored (p0 -> last point turns left of p0 -> p1). An
// upright symbol gives the translation to the anchor point of the locator's bounds; otherwise the
// matrix that mirrors (when mirrored), rotates and moves to the anchor point of the locator's own
// box. 0, the host's error, or kBadParameterErr for a locator with fewer than two points (which
// tells nothing about rotation: the caller then places the symbol as new).
AIErr GetSymbolTransform(AIArtHandle locator, std::int16_t anchor, AIRealMatrix* placement);
