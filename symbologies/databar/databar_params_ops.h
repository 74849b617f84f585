// The GS1 DataBar record's values: the factory values by family, the defaults of a new record with
// "Last Setting" over them, the limits every value read from outside is brought within, and the
// stores of its texts.
#pragma once
#include <cstdint>
#include <string_view>

#include "barcode/barcode_limits.h"
#include "plugin/params_header.h"
#include "symbologies/databar/databar_params.h"

// The character height the standard text size is taken for (5.6 pt), in mm and in points.
inline constexpr double kRssTextHeightMm = 1.75;
inline constexpr double kRssTextHeightPt = kRssTextHeightMm * 72 / 25.4;
// The 2-D text sits this many linear font sizes above the linear text's baseline.
inline constexpr double kRssCompositeLineRatio = 1.2;

// The family's factory data of the linear part ("(01)0490123456789" for DataBar-14 and Limited).
std::string_view RssFactoryLinearData(RssFamily family);

// The factory values without touching the host: the defaults table of the family, both file names
// of its panel, version -1, both texts shown, placements 4, ratios 100 %, scale 1; the fields the
// family's records do not carry (last valid version, the other family's excluded characters, the
// heights and separator it has no use for) stay 0. Colours and text styles stay unset.
Params_RSS RssFactoryNumbers(RssFamily family);
// Every field to the factory values: RssFactoryNumbers, the document's factory colours, both text
// styles resolved at the standard size for 1.75 mm, the 2-D vertical offset -1.2 x the linear font
// size and the total height = bar height + top and bottom margin.
void SetRssFactoryValues(Params_RSS& p, RssFamily family);

// A new record: the factory values, then "Last Setting" over them (fields a record lacks keep the
// factory values); a missing or broken preset file is created from the factory values.
void InitRss14Params(Params_RSS& p);
void InitRssExpandedParams(Params_RSS& p);
void InitRssLimitedParams(Params_RSS& p);

// Brings values read from outside (tags, presets) within the panel's limits: a version outside the
// family's list or on a "-" row becomes 0 (-1, not set yet, stays); Expanded segments per row that
// are not even 2-20 become 4; placements outside 0-11 become 4; the scale is held to 10-20000 %,
// the lengths as shown to 0-5779.558 mm (from a preset record at some scale the panel takes,
// StoredLengthLimits; the module width from 0.1, HoldReadElement; top and bottom margins down to
// -5779.558; the total height, from a preset, to what the panel sums, HoldReadDerivedLength), the
// reduction to -1000-1000 and, when it cannot be drawn (RssCorrectionDrawable), to 0 (told); font
// sizes to 0.1-1296 pt, tracking to -1000-10000, ratios to 2-10000 %, text offsets to +-16383 pt,
// opacity to 0-1; a number that is not finite, and a bar, truncated, stacked row or 2-D row height
// of 0, takes the factory value; flags become 0 or 1; font kinds outside -1-1 become -1; the
// excluded characters end within their fields.
void ClampRssParams(Params_RSS& p, RssFamily family);

// What a digital proof of GS1 DataBar reads, in modules (at the scale drawn): -15 % to +10 %.
// zxing-cpp reads DataBar-14 and Expanded both from -20 % to +15 % at 0.1 mm (1200 dpi) and at
// 0.33 mm (600 dpi), on three positions of the pixel grid; DataBar-14 fails from -30 % and +20 %
// at 0.1 mm, Expanded from -25 % and +25 %. Beyond it the panel notes the value.
inline constexpr CorrectionProofRange kDataBarProofRange{0.15, 0.1};
// The narrowest bar and the narrowest space between two bars the block draws, at its scale (the
// bound of its reduction): one module, in the linear rows, the separators and the 2-D component.
inline NarrowestElements RssNarrowest(const Params_RSS& p) { return OneElement(p.moduleWidth * p.scale); }
// Whether the block's reduction can be drawn: the one-module bar and space at the scale drawn stay
// wider than 0 (CorrectionDrawable); the data of a block that cannot are refused.
inline bool RssCorrectionDrawable(const Params_RSS& p) {
  return CorrectionDrawable(RssNarrowest(p), p.barWidthReduction);
}

// The data fields: the text cut at a character boundary to 255 bytes.
void StoreRssLinearData(Params_RSS& p, std::string_view data);
void StoreRssCompositeData(Params_RSS& p, std::string_view data);
// The family's excluded characters: cut at a character boundary to 31 bytes, zero-terminated.
void StoreRssExcluded(Params_RSS& p, RssFamily family, std::string_view excluded);

// The table operations (block through its header).
template <RssFamily F>
void InitRssParamsOf(ParamsHeader* block);
