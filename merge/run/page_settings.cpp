/*
 * Maps the page-settings record to preset text through one table, kPresetKeys. Each entry ties a
 * key letter to a field's byte offset in PageSettings, its value type, the range check a read
 * value must pass and the value an absent key gives. Writing walks the table and emits each field
 * found at its offset. Reading walks it too: a field is replaced only by a value that is found and
 * passes its check, and a refused value is reported under the panel label of its field.
 * PageSettingsInRange applies the same checks to a whole record, and the pitch helpers derive cell
 * and grid spacing from it.
 */
#include "merge/run/page_settings.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "plugin/globals.h"
#include "plugin/presets/preset_file_format.h"
#include "plugin/presets/preset_number_rule.h"

namespace {

// Units and gaps may be negative: any finite value from -16383 to 16383 passes, and NaN or an
// infinity fails.
bool LengthOk(double v) { return std::isfinite(v) && v >= -kPageLengthMax && v <= kPageLengthMax; }
// Totals take only 0 to 16383; a negative or non-finite total fails.
bool TotalOk(double v) { return std::isfinite(v) && v >= 0 && v <= kPageLengthMax; }

using Check = PageSettingsPresetKey::Check;

// Each entry stores the field's byte offset rather than a pointer, so one constexpr table serves
// every PageSettings object. Entries A to J have missing NaN and keep an absent field as it was;
// every later entry names the value an absent key gives.
#define PAGE_FIELD(f) offsetof(PageSettings, f)
constexpr PageSettingsPresetKey kPresetKeys[] = {
    {"A", PresetValueType::kDouble, PAGE_FIELD(unitWidth), Check::kLength, NAN},
    {"B", PresetValueType::kDouble, PAGE_FIELD(unitHeight), Check::kLength, NAN},
    {"C", PresetValueType::kDouble, PAGE_FIELD(arrayWidth), Check::kTotal, NAN},
    {"D", PresetValueType::kDouble, PAGE_FIELD(arrayHeight), Check::kTotal, NAN},
    {"E", PresetValueType::kDouble, PAGE_FIELD(gapX), Check::kLength, NAN},
    {"F", PresetValueType::kDouble, PAGE_FIELD(gapY), Check::kLength, NAN},
    {"G", PresetValueType::kShort, PAGE_FIELD(columns), Check::kCount, NAN},
    {"H", PresetValueType::kShort, PAGE_FIELD(rows), Check::kCount, NAN},
    {"I", PresetValueType::kShort, PAGE_FIELD(cellOrder), Check::kOrder, NAN},
    {"J", PresetValueType::kFlag, PAGE_FIELD(showGuides), Check::kFlag, NAN},
    {"K", PresetValueType::kShort, PAGE_FIELD(artboardsPerDocument), Check::kCount, 1},
    {"L", PresetValueType::kFlag, PAGE_FIELD(fixedAtUnitSize), Check::kFlag, 0},
    {"P", PresetValueType::kDouble, PAGE_FIELD(arraysWidth), Check::kTotal, 0},
    {"Q", PresetValueType::kDouble, PAGE_FIELD(arraysHeight), Check::kTotal, 0},
    {"R", PresetValueType::kDouble, PAGE_FIELD(arrayGapX), Check::kLength, 0},
    {"S", PresetValueType::kDouble, PAGE_FIELD(arrayGapY), Check::kLength, 0},
    {"T", PresetValueType::kShort, PAGE_FIELD(arrayColumns), Check::kCount, 1},
    {"U", PresetValueType::kShort, PAGE_FIELD(arrayRows), Check::kCount, 1},
    {"V", PresetValueType::kShort, PAGE_FIELD(arrayOrder), Check::kOrder, 0},
    {"W", PresetValueType::kFlag, PAGE_FIELD(fixedAtArraySize), Check::kFlag, 0},
    {"X", PresetValueType::kFlag, PAGE_FIELD(arrayOfArrays), Check::kFlag, 0},
    {"Y", PresetValueType::kFlag, PAGE_FIELD(keepStartRecord), Check::kFlag, 0},
    {"Z", PresetValueType::kFlag, PAGE_FIELD(keepAssignment), Check::kFlag, 1},
    {"a", PresetValueType::kFlag, PAGE_FIELD(cutAndStack), Check::kFlag, 0},
};
#undef PAGE_FIELD
// PageGridPresetKeys takes the first kPageGridPresetKeyCount entries as keys A to J, so the build
// fails if an entry is added or moved before J.
static_assert(std::string_view(kPresetKeys[kPageGridPresetKeyCount - 1].key) == "J");

// The address is the object's address plus the entry's offset; the entry's type decides how
// callers read it: double for kDouble, int16 for kShort, int32 otherwise.
void* FieldOf(PageSettings* s, const PageSettingsPresetKey& k) { return reinterpret_cast<char*>(s) + k.offset; }
const void* FieldOf(const PageSettings* s, const PageSettingsPresetKey& k) { return reinterpret_cast<const char*>(s) + k.offset; }

// kFlag and kAny accept any value. Example: a kCount value of 0 fails against the minimum of 1,
// and a kOrder value of 4 fails against the maximum of 3.
bool ValueOk(Check check, double v) {
  switch (check) {
    case Check::kTotal: return TotalOk(v);
    case Check::kLength: return LengthOk(v);
    case Check::kCount: return v >= kPageCountMin && v <= kPageCountMax;
    case Check::kOrder: return v >= 0 && v <= kPageOrderMax;
    case Check::kFlag:
    case Check::kAny: return true;
  }
  return false;
}

// The field's value as a number, whatever its type.
double NumberOf(const PageSettings& s, const PageSettingsPresetKey& k) {
  const void* field = FieldOf(&s, k);
  if (k.type == PresetValueType::kDouble) return *static_cast<const double*>(field);
  if (k.type == PresetValueType::kShort) return *static_cast<const std::int16_t*>(field);
  // Every other type, the flags in this table, is read as a 32-bit number.
  return *static_cast<const std::int32_t*>(field);
}

// Writes k.missing converted to the field's type. The one call below makes it only when missing is
// not NaN, so the integer conversions see the table's 0 or 1.
void SetMissing(PageSettings* s, const PageSettingsPresetKey& k) {
  void* field = FieldOf(s, k);
  if (k.type == PresetValueType::kDouble)
    *static_cast<double*>(field) = k.missing;
  else if (k.type == PresetValueType::kShort)
    *static_cast<std::int16_t*>(field) = static_cast<std::int16_t>(k.missing);
  else
    *static_cast<std::int32_t*>(field) = static_cast<std::int32_t>(k.missing);
}

}  // namespace

// Example: a host of major version 21 gives 100, and one of 22 gives 1000.
std::int16_t MostArtboardsPerDocument(std::int32_t hostMajorVersion) { return hostMajorVersion <= 21 ? 100 : 1000; }

// Value-initialising zeroes every length, flag and order. The four counts are then set to 1
// because a count of 0 fails PageSettingsInRange and would divide by zero in the pitch helpers.
void SetDefaultPageSettings(PageSettings* s) {
  *s = PageSettings{};
  std::strcpy(s->header.presetFile, kPageSettingsPresetFile);
  std::strcpy(s->header.oldPresetFile, kPageSettingsOldPresetFile);
  s->columns = s->rows = s->arrayColumns = s->arrayRows = 1;
  s->artboardsPerDocument = 1;
  s->keepAssignment = 1;
  s->serialMode = -1;
}

// Every table field is read through NumberOf, so the flags are checked too, and they always pass.
// artboardsPerDocument is held here only to 1 to 32767, not to the host's artboard limit.
bool PageSettingsInRange(const PageSettings& s) {
  for (const PageSettingsPresetKey& k : kPresetKeys)
    if (!ValueOk(k.check, NumberOf(s, k))) return false;
  return true;
}

// Example: a grid 300 pt wide with a 10 pt gap and 3 columns gives (300 + 10) / 3 ≈ 103.33 pt from
// one cell's left edge to the next. The count is the divisor, so the range check that keeps it at
// 1 or more guards the division.
double CellPitchX(const PageSettings& s) { return (s.arrayWidth + s.gapX) / s.columns; }
double CellPitchY(const PageSettings& s) { return (s.arrayHeight + s.gapY) / s.rows; }
double ArrayPitchX(const PageSettings& s) { return (s.arraysWidth + s.arrayGapX) / s.arrayColumns; }
double ArrayPitchY(const PageSettings& s) { return (s.arraysHeight + s.arrayGapY) / s.arrayRows; }

void WritePageSettingsKeys(std::string& text, const PageSettings& s, std::span<const PageSettingsPresetKey> keys) {
  // The name is measured with strnlen up to the array's size, so a name that fills the whole array
  // without a NUL is still read within bounds.
  StartPresetRecord(text, std::string_view(s.header.presetName, strnlen(s.header.presetName, sizeof s.header.presetName)));
  // Keys are written in the span's order, each value taken from the field at the key's offset and
  // written with the key's type.
  for (const PageSettingsPresetKey& k : keys) WritePresetValue(text, k.key, k.type, FieldOf(&s, k));
}

namespace {

// The label the page-settings panels show a field under, for the alert of a preset refused for it
// (the grid of grids shows its own fields under the cells' labels); "" for a field under none.
std::string_view PageFieldName(const PageSettingsPresetKey& k) {
  // Labels are matched by offset, so one label serves both fields of a pair. The grid-of-grids
  // fields reuse the labels of the matching cell fields. Orders, flags and the options have no
  // entry and give an empty label.
  const struct {
    std::size_t offset;
    const char* name;
  } names[] = {
      {offsetof(PageSettings, unitWidth), "単位幅・単位高"},
      {offsetof(PageSettings, unitHeight), "単位幅・単位高"},
      {offsetof(PageSettings, arrayWidth), "全幅・全高"},
      {offsetof(PageSettings, arrayHeight), "全幅・全高"},
      {offsetof(PageSettings, gapX), "ヨコ空き・タテ空き"},
      {offsetof(PageSettings, gapY), "ヨコ空き・タテ空き"},
      {offsetof(PageSettings, columns), "ヨコ数・タテ数"},
      {offsetof(PageSettings, rows), "ヨコ数・タテ数"},
      {offsetof(PageSettings, arraysWidth), "配列幅・配列高"},
      {offsetof(PageSettings, arraysHeight), "配列幅・配列高"},
      {offsetof(PageSettings, arrayGapX), "ヨコ空き・タテ空き"},
      {offsetof(PageSettings, arrayGapY), "ヨコ空き・タテ空き"},
      {offsetof(PageSettings, arrayColumns), "ヨコ数・タテ数"},
      {offsetof(PageSettings, arrayRows), "ヨコ数・タテ数"},
      {offsetof(PageSettings, artboardsPerDocument), "アートボードの最大数"},
  };
  for (const auto& n : names)
    if (n.offset == k.offset) return n.name;
  return {};
}

}  // namespace

int ReadPageSettingsKeys(std::string_view record, PageSettings* s, std::span<const PageSettingsPresetKey> keys) {
  int found = 0;
  for (const PageSettingsPresetKey& k : keys) {
    // Read into a scratch value, counts and orders as 32-bit numbers so that a value beyond 16
    // bits is seen as such rather than clamped: only a value in range replaces the field.
    if (k.type == PresetValueType::kShort) {
      // The int16 field is widened first, so a key whose text gives no number leaves the scratch
      // value equal to the field. Example: 40000 narrows to -25536, the two differ, the field
      // keeps its value and the refusal is noted. A count of 0 survives the narrowing but fails
      // kCount.
      std::int32_t wide = *static_cast<const std::int16_t*>(FieldOf(s, k));
      found = ReadPresetValue(record, k.key, PresetValueType::kLong, &wide);
      const auto narrow = static_cast<std::int16_t>(wide);
      if (found && wide == narrow && ValueOk(k.check, narrow)) std::memcpy(FieldOf(s, k), &narrow, sizeof narrow);
      // A preset holding it is refused, not applied without it.
      else if (found) NoteRefusedPresetNumber(PageFieldName(k));
    } else {
      if (k.type == PresetValueType::kDouble) {
        double value = *static_cast<const double*>(FieldOf(s, k));  // kept when the text is no number
        found = ReadPresetValue(record, k.key, k.type, &value);
        // A double that is read but fails its check, such as 20000 for a length or -1 for a total,
        // leaves the field unchanged and is noted as refused.
        if (found && ValueOk(k.check, value)) std::memcpy(FieldOf(s, k), &value, sizeof value);
        else if (found) NoteRefusedPresetNumber(PageFieldName(k));
      } else {
        std::int32_t value = *static_cast<const std::int32_t*>(FieldOf(s, k));
        found = ReadPresetValue(record, k.key, k.type, &value);
        // Flags are copied as read, with no range check.
        if (found) std::memcpy(FieldOf(s, k), &value, sizeof value);
      }
    }
    // found is overwritten for each key, so after the loop it tells only about the last key. An
    // absent key with a non-NaN default takes that default: a record without T gets arrayColumns
    // 1.
    if (!found && !std::isnan(k.missing)) SetMissing(s, k);
  }
  return found;
}

std::span<const PageSettingsPresetKey> PageGridPresetKeys() { return std::span(kPresetKeys).first(kPageGridPresetKeyCount); }

void WritePageSettingsPreset(std::string& text, const PageSettings& s) { WritePageSettingsKeys(text, s, kPresetKeys); }

int ReadPageSettingsPreset(std::string_view record, PageSettings* s, std::int16_t index) {
  // The steps below run whether or not any key was found, so they override whatever the record
  // held for these fields.
  const int found = ReadPageSettingsKeys(record, s, kPresetKeys);
  if (index == kDefaultSettingIndex) {
    s->artboardsPerDocument = 1;
    s->keepAssignment = 1;
  }
  // A preset may hold more artboards a document than the panel takes (an older file, another
  // host): the host refuses them all the same, so the value is brought into the panel's range.
  if (gQaviGlobals)
    s->artboardsPerDocument =
        std::min(s->artboardsPerDocument, MostArtboardsPerDocument(gQaviGlobals->hostMajorVersion));
  // The serial mode's fields are not in the table. They are reset rather than read, so a Layout
  // preset never carries a serial kind or copy count.
  s->serialMode = -1;
  s->copyCount = 0;
  return found;
}
