// The preset records of the three GS1 DataBar panels ("QAVI5_PST_GS1DBType1.txt" DataBar-14,
// "QAVI5_PST_GS1DBType3.txt" Expanded, "QAVI5_PST_GS1DBType2.txt" Limited), which share the record
// layout of their art tags without the marker, "T", "U" and DataBar-14's "f".
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "plugin/params_header.h"
#include "symbologies/databar/databar_params.h"

// Starts text with the name line of the record's preset name, then one line per key in the
// family's preset order ("P0" before "P", the excluded characters "d" between "c" and "e") and the
// colour lines.
void WriteRssPreset(std::string& text, const Params_RSS& p, RssFamily family);
void WriteRss14Preset(std::string& text, const ParamsHeader& block);
void WriteRssExpandedPreset(std::string& text, const ParamsHeader& block);
void WriteRssLimitedPreset(std::string& text, const ParamsHeader& block);

// Reads one record into the record: a missing key leaves its field, except the 2-D settings that
// follow the linear ones (font, size, tracking, ratio, horizontal and vertical offset), opacity 0,
// font kinds -1, outline, offsets and switches 0. "T" sets the linear placement as in the tags, a
// present "t" replaces it, and without "u" both placements are 4. The initial settings (n = -2)
// also set opacity 0, both placements 4, the family's factory linear data, empty excluded
// characters, and both text styles looked up again at the standard size for 1.75 mm. Then the
// colour lines are read and everything is brought within the panel's limits.
void ReadRssPreset(std::string_view record, Params_RSS& p, std::int16_t n, RssFamily family);
void ReadRss14Preset(std::string_view record, ParamsHeader& block, std::int16_t n);
void ReadRssExpandedPreset(std::string_view record, ParamsHeader& block, std::int16_t n);
void ReadRssLimitedPreset(std::string_view record, ParamsHeader& block, std::int16_t n);

// The preset table's factory values.
template <RssFamily F>
void SetRssFactoryValuesOf(ParamsHeader& block);
