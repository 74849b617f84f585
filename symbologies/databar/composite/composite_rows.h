// The rows of the composite component: MicroPDF417-structured rows of row address patterns (ISO/IEC
// 24728), codeword patterns in the row's cluster (ISO/IEC 15438, shared with the PDF417 engine) and
// the stop, and their drawing as one stroked bar path per dark element.
#pragma once
#include <array>
#include <cstdint>
#include <span>

#include "barcode/drawing.h"
#include "plugin/globals.h"
#include "symbologies/databar/composite/base928.h"
#include "symbologies/databar/databar_drawing.h"

// The 1-based numbers of the left, centre and right row address patterns of a size's first row; the
// centre 0 where the size has none (2 columns).
struct CompositeRowStart {
  std::int16_t left, centre, right;
};
// The start numbers of a kind's size; {0, 0, 0} for a size that does not exist.
CompositeRowStart CompositeRowStartOf(std::int32_t kind, int columns, int rows);

// ISO/IEC 24728 row address patterns: 52 patterns of six widths (bar first, 10 modules), the side
// patterns (left and right) and the centre patterns.
using RowAddressPattern = std::array<std::int8_t, 6>;
extern const std::array<RowAddressPattern, 52> kMicroPdf417SidePatterns;
extern const std::array<RowAddressPattern, 52> kMicroPdf417CentrePatterns;

// Elements of one row: 30 with 2 columns, 38 for CC-A and 44 for CC-B with 3 columns, 52 with 4.
int CompositeRowElements(std::int32_t kind, int columns);

// The row element list of a size from its codewords (columns x rows, in row order): every row starts
// with a bar, the first element of every row after the first negated. Returns the element count (rows
// x CompositeRowElements), 0 for a size that does not exist or when codewords or elements are short.
int BuildCompositeRowElements(std::int32_t kind, int columns, int rows, std::span<const std::uint32_t> codewords,
                              std::span<std::int32_t> elements);
// The same for the work record's `CompositeState`; count receives the element count.
void BuildCompositeRows(std::span<const std::uint32_t> codewords, std::span<std::int32_t> elements, std::int16_t& count);

// The codewords of a prepared component (data then error correction), columns x rows of them.
// Returns the count, 0 when state holds no size or the bits do not fit it.
int ComputeCompositeCodewords(const CompositeState& state, const Base928PowerTable& powers,
                              std::span<std::uint32_t> codewords);

// Draws the work record's prepared component with its top-left corner at position (points, y up):
// one bar each (a vertical line on the bar's centre from the row's top down by rowHeight, stroked
// with the bar's width) through `bars`. On return position holds the x after the last element of
// the last row and the y of that row's top. 0; -108 when the element buffer cannot be allocated;
// kBadParameterErr when no component is prepared or the drawing has no room for its bars (nothing
// drawn then).
AIErr DrawCompositeComponent(AIRealPoint& position, DataBarBars& bars, double moduleWidth, double rowHeight);

// The bars a prepared component draws (the paths DrawCompositeComponent needs); 0 without one.
std::int32_t CountCompositeBars();
