// The page-grid rule of the imposition settings. Per axis the first level holds the unit u, the
// gap g, the count c and the total T, tied by T = c * u + (c - 1) * g; the array level ("配列の配列")
// takes T as its unit U and holds its own gap G, count C and total A, tied by
// A = C * U + (C - 1) * G. A fixed flag (`fixedAtUnitSize`, `fixedAtArraySize`) keeps the total
// and derives the gap; without it the gap stays and the total follows.
#pragma once
#include <cstdint>

#include "merge/run/page_settings.h"

enum class GridAxis : std::uint8_t { kX, kY };

// The field a panel edit changed.
enum class GridField : std::uint8_t {
  kUnit,        // u: unitWidth / unitHeight
  kGap,         // g: gapX / gapY (only while not fixed at unit size)
  kTotal,       // T: arrayWidth / arrayHeight
  kCount,       // c: columns / rows
  kArrayGap,    // G: arrayGapX / arrayGapY (only while not fixed at array size)
  kArrayTotal,  // A: arraysWidth / arraysHeight
  kArrayCount,  // C: arrayColumns / arrayRows
};

// The array level of one axis follows its unit (the first level's total): fixed at array size, a
// total above the unit spreads the grids, (A - C * U) / (C - 1) for more than two, else A - C * U;
// a total not above the unit becomes the unit with the gap -U for two or more grids (0 for one).
// Not fixed: A = (U + G) * C - G.
void DeriveArrayGridX(PageSettings* settings);
void DeriveArrayGridY(PageSettings* settings);

// The unit of both axes taken from a selection width x height (points): fixed at unit size the
// total stays and the gap follows, (T - u) / (c - 1) - u (negative for a unit wider than the
// total), one cell making T = u and g = 0; not fixed the total follows. Then the array level.
// Unlike a typed unit, a total smaller than the unit is kept.
void SetUnitSizeFromBounds(PageSettings* settings, double width, double height);

// Applies an edited value (points for lengths, a count already clamped by ClampGridCount) to the
// field of the axis by the panel's rule; a first-level edit ends with the axis's array level. A gap
// edited while its level is fixed changes nothing.
void ApplyGridEdit(PageSettings* settings, GridAxis axis, GridField field, double value);

// ApplyGridEdit and SetUnitSizeFromBounds as the panel takes them: when the result leaves the ranges
// a run can use (PageSettingsInRange) the record stays as it was and false is returned. A record
// that was outside them already takes the edit, so that the user can bring it back.
bool ApplyGridEditInRange(PageSettings* settings, GridAxis axis, GridField field, double value);
bool SetUnitSizeFromBoundsInRange(PageSettings* settings, double width, double height);

// A typed count (TypedInteger) held within 1 to 32767.
std::int16_t ClampGridCount(std::int32_t typed);

// A typed number of artboards of one output document held within 1 to 1000, or to 100 on a host of
// major version 21 or lower.
std::int16_t ClampArtboardsPerDocument(std::int32_t typed, std::int32_t hostMajorVersion);
