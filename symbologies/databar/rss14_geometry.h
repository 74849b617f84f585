// The geometry of GS1 DataBar-14 in all its versions (Omnidirectional, Truncated, Stacked, Stacked
// Omnidirectional, each alone or under a CC-A or CC-B component): the background outline, the
// composite component and its separator, the stacked separators, the bars and the texts, then the
// final transformation. The drawing rules are the shared ones of databar_drawing.h.
#pragma once
#include <string_view>

#include "symbologies/databar/databar_drawing.h"

// Draws the symbol of the 13 digits (the GTIN without AI and check digit) for p.version into d,
// whose paths and text records the caller allocated. A composite version draws the component that
// the last composite data check prepared. Returns 0; kBadParameterErr for digits or a version that
// cannot be drawn or when d has no room for a path (d then holds no finished symbol); the composite
// component's error unchanged.
AIErr BuildRss14Geometry(const DataBarGeometryParams& p, std::string_view digits, const DataBarDrawInputs& in,
                         BarcodeDrawing& d, AIRealMatrix& placement);
