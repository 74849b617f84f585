/*
 * Turns a family and a version-list position into what the encoders need: composite kind, linear
 * kind, stacked flag and composite column entry. A position that names no symbol collapses to a
 * default record.
 */
#include "symbologies/databar/databar_versions.h"

#include "symbologies/databar/rss14.h"
#include "symbologies/databar/rss_expanded_geometry.h"
#include "symbologies/databar/rss_limited.h"

std::int16_t RssVersionCount(RssFamily family) {
  switch (family) {
    case RssFamily::k14: return 14;
    case RssFamily::kExpanded: return 8;
    case RssFamily::kLimited: return 5;
  }
  return 0;
}

RssVersionInfo RssVersionOf(RssFamily family, std::int16_t version) {
  RssVersionInfo v;
  switch (family) {
    case RssFamily::k14:
      v.composite = Rss14CompositeOf(version);
      v.linearKind = Rss14SymbolOf(version);
      // Column entries 4 Omnidirectional, 5 Truncated, 6 Stacked, 7 Stacked Omnidirectional.
      v.columnEntry = 4 + v.linearKind;
      break;
    case RssFamily::kExpanded:
      v.composite = RssExpandedCompositeOf(version);
      v.stacked = RssExpandedStackedOf(version);
      // Expanded's linear kind is just the stacked flag: 1 when stacked, else 0.
      v.linearKind = v.stacked ? 1 : 0;
      v.columnEntry = v.stacked ? 10 : 9;
      break;
    case RssFamily::kLimited:
      v.composite = RssLimitedCompositeOf(version);
      v.columnEntry = 8;
      break;
  }
  // A negative kind from any helper throws away every field and returns the default record, whose
  // valid is false.
  v.valid = v.composite >= 0 && v.linearKind >= 0;
  if (!v.valid) return RssVersionInfo{};
  return v;
}

// Positions that name no symbol give 0, the family's first row.
std::int16_t RssLinearVersionOf(RssFamily family, std::int16_t version) {
  const RssVersionInfo v = RssVersionOf(family, version);
  if (!v.valid) return 0;
  return static_cast<std::int16_t>(v.linearKind);
}
