/*
 * Keeps each axis of a PageSettings record consistent after a change. FieldsOfAxis binds the seven
 * fields of one axis by reference, so the helpers write straight into the record. A first-level
 * change (ApplyGridEdit on unit, gap, total or count, or SetUnitSizeFromBounds) recomputes that
 * level, and then DeriveArrayAxis rebuilds the array level from the new first-level total. An
 * array-level change recomputes only the array level. The InRange variants run the same edit on a
 * copy and keep it only when PageSettingsInRange accepts the result or the record was already
 * outside the range.
 */
#include "merge/page_grid.h"

#include <algorithm>
#include <cstdint>

namespace {

// The fields of one axis, as references into the record.
struct GridAxisFields {
  // References, so every write through an instance changes the record directly.
  double& unit;
  double& gap;
  std::int16_t& count;
  double& total;
  double& arrayGap;
  std::int16_t& arrayCount;
  double& arrayTotal;
};

// X binds the width fields and Y the height ones; the first level's total is
// arrayWidth/arrayHeight and the array level's total is arraysWidth/arraysHeight.
GridAxisFields FieldsOfAxis(PageSettings& s, GridAxis axis) {
  if (axis == GridAxis::kX)
    return {s.unitWidth, s.gapX, s.columns, s.arrayWidth, s.arrayGapX, s.arrayColumns, s.arraysWidth};
  return {s.unitHeight, s.gapY, s.rows, s.arrayHeight, s.arrayGapY, s.arrayRows, s.arraysHeight};
}

// The array level of one axis; its unit is the first level's total.
void DeriveArrayLevel(GridAxisFields f, bool fixed) {
  // For example, when not fixed, U 100, G 10 and C 3 give A 330; when fixed, A 400, U 100 and C 3
  // give G = (400 - 300) / 2 = 50.
  const double unit = f.total;
  const double count = f.arrayCount;
  if (!fixed) {
    f.arrayTotal = (unit + f.arrayGap) * count - f.arrayGap;
  } else if (f.arrayTotal > unit) {
    // For a count of 2 or 1, the whole spare length becomes the gap: A 250, U 100 and C 2 give G
    // 50.
    f.arrayGap = count > 2 ? (f.arrayTotal - count * unit) / (count - 1) : f.arrayTotal - count * unit;
  } else {
    f.arrayTotal = unit;
    f.arrayGap = count > 1 ? -unit : 0;
  }
}

void DeriveArrayAxis(PageSettings* s, GridAxis axis) {
  DeriveArrayLevel(FieldsOfAxis(*s, axis), s->fixedAtArraySize != 0);
}

// The total of a level that is not fixed: the gap stays.
double TotalOfGrid(double unit, double gap, double count) { return count < 2 ? unit : unit * count + gap * (count - 1); }

// A total typed on either level: above the unit it spreads the units, else it becomes the unit and
// the units stack at one place.
void ApplyTotal(double& total, double& gap, double unit, double count, double typed) {
  // For example, total 300, unit 50 and count 3 give a gap of (300 - 150) / 2 = 75; a total of 40
  // with unit 50 becomes 50, with gap -50.
  total = typed;
  if (total > unit) {
    gap = count > 2 ? (total - count * unit) / (count - 1) : total - count * unit;
  } else {
    total = unit;
    gap = count >= 2 ? -unit : 0;
  }
}

// A count typed on either level: fixed, the gap follows from the total; else the total follows.
void ApplyCount(double& total, double& gap, double unit, std::int16_t& count, double typed, bool fixed) {
  // The count is clamped here as well, so array counts get the same range. When fixed, T 300, u 50
  // and c 3 give g = 250 / 2 - 50 = 75.
  count = static_cast<std::int16_t>(std::clamp<double>(typed, kPageCountMin, kPageCountMax));
  const double c = count;
  if (fixed)
    gap = c > 1 ? (total - unit) / (c - 1) - unit : total - unit;
  else
    total = TotalOfGrid(unit, gap, c);
}

}  // namespace

void DeriveArrayGridX(PageSettings* settings) { DeriveArrayAxis(settings, GridAxis::kX); }
void DeriveArrayGridY(PageSettings* settings) { DeriveArrayAxis(settings, GridAxis::kY); }

// Each axis is recomputed from the record's fixedAtUnitSize flag, and then both array levels
// follow.
void SetUnitSizeFromBounds(PageSettings* settings, double width, double height) {
  for (const auto& [axis, unit] : {std::pair{GridAxis::kX, width}, std::pair{GridAxis::kY, height}}) {
    GridAxisFields f = FieldsOfAxis(*settings, axis);
    f.unit = unit;
    const double c = f.count;
    if (settings->fixedAtUnitSize) {
      if (c < 2) {
        f.gap = 0;
        f.total = unit;
      } else {
        f.gap = (f.total - unit) / (c - 1) - unit;
      }
    } else {
      f.total = TotalOfGrid(unit, f.gap, c);
    }
  }
  DeriveArrayGridX(settings);
  DeriveArrayGridY(settings);
}

// First-level cases break out to rebuild the axis's array level from the new total; array-level
// cases return without doing so.
void ApplyGridEdit(PageSettings* settings, GridAxis axis, GridField field, double value) {
  GridAxisFields f = FieldsOfAxis(*settings, axis);
  const bool fixedUnit = settings->fixedAtUnitSize != 0;
  const bool fixedArray = settings->fixedAtArraySize != 0;
  const double c = f.count;
  switch (field) {
    case GridField::kUnit:
      f.unit = value;
      if (fixedUnit) {
        // The gap is derived first, and a unit beyond the total then overrides both: u 120, T 100
        // and c 3 give T 120 and g -120.
        f.gap = c >= 2 ? (f.total - f.unit) / (c - 1) - f.unit : 0;
        if (f.unit > f.total) {
          f.total = f.unit;
          f.gap = c >= 2 ? -f.unit : 0;
        }
      } else {
        f.total = TotalOfGrid(f.unit, f.gap, c);
      }
      break;
    case GridField::kGap:
      // A fixed gap is derived, so a typed gap is dropped and the record stays as it was.
      if (fixedUnit) return;
      f.gap = value;
      f.total = (f.unit + f.gap) * c - f.gap;
      break;
    case GridField::kTotal:
      ApplyTotal(f.total, f.gap, f.unit, c, value);
      break;
    case GridField::kCount:
      ApplyCount(f.total, f.gap, f.unit, f.count, value, fixedUnit);
      break;
    case GridField::kArrayGap:
      if (fixedArray) return;
      f.arrayGap = value;
      f.arrayTotal = (f.total + f.arrayGap) * f.arrayCount - f.arrayGap;
      return;
    case GridField::kArrayTotal:
      ApplyTotal(f.arrayTotal, f.arrayGap, f.total, f.arrayCount, value);
      return;
    case GridField::kArrayCount:
      ApplyCount(f.arrayTotal, f.arrayGap, f.total, f.arrayCount, value, fixedArray);
      return;
  }
  DeriveArrayAxis(settings, axis);
}

namespace {

// Applies edit to a copy of the record and takes the copy when a run can use it.
template <class Edit>
bool TakeInRange(PageSettings* settings, Edit&& edit) {
  // The edit runs on a copy, so a refused result leaves no partial change in the record.
  PageSettings edited = *settings;
  edit(&edited);
  // Refused only when the edit leaves the range and the record was inside it; a record already out
  // of range takes any edit.
  if (!PageSettingsInRange(edited) && PageSettingsInRange(*settings)) return false;
  *settings = edited;
  return true;
}

}  // namespace

bool ApplyGridEditInRange(PageSettings* settings, GridAxis axis, GridField field, double value) {
  return TakeInRange(settings, [&](PageSettings* s) { ApplyGridEdit(s, axis, field, value); });
}

bool SetUnitSizeFromBoundsInRange(PageSettings* settings, double width, double height) {
  return TakeInRange(settings, [&](PageSettings* s) { SetUnitSizeFromBounds(s, width, height); });
}

// Both grid counts are 16-bit, so the 32-bit typed value is clamped before narrowing; for example,
// 40000 gives kPageCountMax.
std::int16_t ClampGridCount(std::int32_t typed) {
  return static_cast<std::int16_t>(std::clamp<std::int32_t>(typed, kPageCountMin, kPageCountMax));
}

// The upper limit comes from MostArtboardsPerDocument for the host's major version; 0 or a
// negative value gives 1.
std::int16_t ClampArtboardsPerDocument(std::int32_t typed, std::int32_t hostMajorVersion) {
  return static_cast<std::int16_t>(std::clamp<std::int32_t>(typed, 1, MostArtboardsPerDocument(hostMajorVersion)));
}
