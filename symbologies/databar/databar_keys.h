// The parameter keys of the GS1 DataBar record shared by its art tags and preset records: one row
// per field with its key in each of the three families (the lower-case keys name different fields
// per family: "e" is Expanded's check-digit flag and the others' 2-D row height), the value type and
// what the tag reader and the preset reader do when the key is missing. Rows stand in the tag
// reader's order; the writers' orders are lists of keys per family.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "barcode/record_schema.h"
#include "symbologies/databar/databar_params.h"

// What a reader does with a missing key (or, for the special rows, what the row is).
enum class RssMissing : std::uint8_t {
  kRequired,         // tags: the reading stops with the host's error; presets: unchanged
  kUnchanged,        // the field stays
  kValue,            // the field takes the row's value (a plain text becomes empty)
  kLinearFontIndex,  // the linear text style's value
  kLinearFontName,
  kLinearFontSize,
  kLinearPlacement,
  kLinearTracking,
  kLinearRatio,
  kLinearOffsetX,
  kOffsetFromRatio,  // minus the linear font size times the line ratio key (1.2 without it)
  kBothPlacements4,  // presets without "u": both placements 4
  kData,             // "X", "Y": read first, apart
  kAlignment,        // "T": the older alignment, mapped to the linear placement
  kConstant,         // "U": 1.75, written in tags only, never read
  kRatio,            // the line ratio of the 2-D offset: no field, 1.2 when missing
};

struct RssKey {
  std::array<std::string_view, 3> keys;  // DataBar-14, Expanded, Limited (RssFamily order); empty: none
  RecordValue value;
  RecordField (*field)(Params_RSS& p);   // null for "T", "U" and the line ratio
  RssMissing tag = RssMissing::kRequired;
  RssMissing preset = RssMissing::kUnchanged;
  double missingValue = 0;
  bool olderFixed = false;      // the older layout kept the value in 16.16 fixed point ("S", "V", "W")
  std::uint16_t capacity = 0;   // kPlain: the field's bytes, end zero included

  std::string_view keyOf(RssFamily f) const { return keys[static_cast<std::size_t>(f)]; }
};

inline constexpr std::size_t kRssKeyCount = 52;
extern const std::array<RssKey, kRssKeyCount> kRssKeys;

// The row of a family's key; null when the family has none.
const RssKey* FindRssKey(RssFamily family, std::string_view key);

// Gives a missing key's field its value by rule (the row's tag or preset column); ratio is the line
// ratio of the 2-D offset read so far. Rules that name no value leave the record as it is.
void ApplyRssMissing(RssMissing rule, const RssKey& k, Params_RSS& p, double ratio);

// The tag writer's order of the family, without the marker and the colour tags.
std::span<const std::string_view> RssTagOrder(RssFamily family);
// The preset writer's order: the tag order without "T", "U" and DataBar-14's "f", "P0" before "P".
std::span<const std::string_view> RssPresetOrder(RssFamily family);

// The marker key of the family's current layout ("VKT_pvdla_RSS14_2__", ...) and its older one.
const char* RssMarkerKey(RssFamily family);
const char* RssOlderMarkerKey(RssFamily family);

// The linear placement of an older alignment "T": 0-4 give 4, 3, 4, 5, 3; anything else 4.
std::int16_t RssPlacementOfAlignment(std::int16_t alignment);
// The alignment "T" written for a linear placement: placement mod 3 + 1 (outside 0-11 as 0).
std::int16_t RssAlignmentOfPlacement(std::int16_t placement);
