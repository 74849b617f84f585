// The version numbering of the three GS1 DataBar families: the panel's version list positions (the
// record stores the position; "-" rows name no symbol) and what a position asks of the encoders.
//
//   position  DataBar-14                  Expanded                    Limited
//   0         Omnidirectional             Expanded                    Limited
//   1         Truncated                   Expanded Stacked            "-"
//   2         Stacked                     "-"                         with CC-A
//   3         Stacked Omnidirectional     with CC-A                   "-"
//   4         "-"                         Stacked with CC-A           with CC-B
//   5-8       0-3 with CC-A               "-", with CC-B, Stacked with CC-B
//   9         "-"
//   10-13     0-3 with CC-B
#pragma once
#include <cstdint>

#include "symbologies/databar/databar_params.h"

struct RssVersionInfo {
  bool valid = false;     // the position names a symbol
  int composite = 0;      // 0 none, 1 CC-A, 2 CC-B
  int linearKind = 0;     // DataBar-14: 0 Omnidirectional, 1 Truncated, 2 Stacked, 3 Stacked Omnidirectional;
                          // Expanded: 0, 1 Stacked; Limited: 0
  bool stacked = false;   // Expanded Stacked (the encoder's stacked flag)
  int columnEntry = 0;    // the composite column table's entry of the linear component (4-10)
};

// The positions of the family's version list: 14, 8 and 5.
std::int16_t RssVersionCount(RssFamily family);
// What a position means; valid false for "-" rows and positions outside the list.
RssVersionInfo RssVersionOf(RssFamily family, std::int16_t version);
// The same linear symbol without a composite component (the position itself when it has none);
// the first row for a position that names no symbol.
std::int16_t RssLinearVersionOf(RssFamily family, std::int16_t version);
