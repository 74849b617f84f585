// The paths of a symbol: styled bar and module paths, and the duplicates that every later bar or
// module is made from (a duplicate keeps colour, cap, closed flag, opacity and overprint and only
// gets new points, so that a symbol of thousands of modules is not styled thousands of times).
//
// Every point of an entry becomes a corner with both control points on the anchor. `group` is the
// current group in and out: an entry with groupLevel 1 first opens a new sub-group inside it, which
// becomes the current group. Each returns 0 or the host's error.
#pragma once
#include <cstdint>

#include "barcode/drawing.h"
#include "platform/art_types.h"

// Points a module path may have at most; an entry with more makes no path.
inline constexpr std::int32_t kModulePathPointLimit = 8;
// Points a duplicated module path may have at most.
inline constexpr std::int32_t kAppendedModulePointLimit = 4;
// Points a duplicated bar may have at most.
inline constexpr std::int32_t kAppendedBarPointLimit = 2;

// One styled path of a one-dimensional symbol, on top of the current group, starting from the
// document's current path style. The first entry is the background: without fill at opacity 0,
// otherwise at that opacity and filled with white in the colour's model (the colour when inverted).
// An entry with a line width is stroked instead of filled: with the colour (white when inverted),
// that width, no dash, the entry's cap, miter join, miter limit 4. A later entry without a line
// width is filled with the colour (white when inverted). Overprint by Overprints. Never even-odd.
AIErr BuildBarPaths(const BarPath& entry, AIArtHandle* group, bool first, double opacity, bool inverted,
                    std::int16_t colorModel, const AIColor& color, bool overprint, AIArtHandle* path);

// BuildBarPaths for matrix symbologies: an entry of more than 8 points makes nothing (*path null);
// a first entry with a line width keeps its background fill and is stroked as well.
AIErr BuildModulePaths(const BarPath& entry, AIArtHandle* group, bool first, double opacity, bool inverted,
                       std::int16_t colorModel, const AIColor& color, bool overprint, AIArtHandle* path);

// Duplicates *previous directly above itself with the entry's points, which becomes *previous; with
// perEntryCaps the duplicate takes the entry's cap. An entry of more than 4 points makes nothing.
AIErr AppendModulePath(const BarPath& entry, AIArtHandle* previous, bool perEntryCaps);

// Duplicates *previous directly above itself with the entry's points and stroke width, which
// becomes *previous. An entry of more than 2 points makes nothing.
AIErr AppendBarPath(const BarPath& entry, AIArtHandle* previous);
