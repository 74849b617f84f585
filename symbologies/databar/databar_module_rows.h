// The module rows of GS1 DataBar symbols, shared by DataBar-14, Limited and Expanded: the rows of an
// element list as modules, the separator row that complements a linear row (with the rule over a
// finder's wide part), the run lengths of a row and its drawing. A module row is a text of '1'
// (dark) and '0' (light), left to right.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "barcode/drawing.h"

// The module rows of an element list: widths alternate light and dark, the first light (an element
// is dark when its index in the list is odd, so a row after a pair of an odd element count starts
// light); a negative width starts a new row.
std::vector<std::string> DataBarModuleRows(std::span<const std::int32_t> elements);

// A finder's wide part within a linear row: modules first to last.
struct DataBarFinderSpan {
  int first, last;
};

// The separator modules over (or under) a linear row: the first `leading` and the last `trailing`
// modules light; between them the complement of the row's module, except over a finder's wide
// part, where a module over a dark module is light and one over a light module the opposite of the
// separator module before it (ISO/IEC 24724's separator pattern).
std::string DataBarSeparatorModules(std::string_view row, std::span<const DataBarFinderSpan> wide, int leading,
                                    int trailing = 4);

// Appends the run lengths of a module row that starts light, from runs[count] on (the first run
// negated when the row is a further row of a run list). False when runs is full (count then holds
// what was written).
bool AppendDataBarRuns(std::string_view modules, bool furtherRow, std::span<std::int32_t> runs, int& count);

// Draws the dark runs of a module row from x0, moduleWidth each, from top down by height (one bar
// per run). False when the drawing ran out of room.
bool DrawDataBarModuleRow(BarcodeDrawing& d, std::int32_t& path, std::string_view modules, double x0,
                          double moduleWidth, double top, double height);
