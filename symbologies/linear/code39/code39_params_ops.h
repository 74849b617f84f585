// The Code 39 block's factory values, its start-up state and the bounds that values taken from
// art tags and preset records are held to (the limits of the panel's setters).
#pragma once
#include <cstdint>

#include "plugin/params_header.h"
#include "symbologies/linear/code39/code39_params.h"

inline constexpr const char* kCode39PresetFile = "QAVI5_PST_CODE39.txt";
inline constexpr const char* kCode39OldPresetFile = "QAVI4_PST_CODE39.txt";
// The character height the standard text size is taken for: 1.75 mm.
inline constexpr double kCode39TextHeightPt = 4.960629921259843;

// The factory values that need no host: the member initialisers, the preset file names and
// size = top margin + bar height + bottom margin. Colours and the text style unset.
Code39Params Code39FactoryNumbers();
// Every field to its factory value: the numbers, the document's colours, the font resolved and
// sized for a 1.75 mm character.
void SetCode39FactoryValues(Code39Params& p);
inline void SetCode39FactoryValuesOf(ParamsHeader& block) { SetCode39FactoryValues(Code39Block(block)); }
// The factory values, then "Last Setting" over them (or a new preset file holding them).
void InitCode39Params(ParamsHeader* block);
// What loading the initial settings resets after reading the record: opacity 0 and the font looked
// up again with the standard size for 1.75 mm.
void ResetCode39InitialSettings(Code39Params& p);
// Values from outside within the setters' limits: lengths to 0..5779.558 mm as shown (so divided
// by the scale, from a preset record at some scale the panel takes: StoredLengthLimits; top and
// bottom margins and the text offset also down to -5779.558), the narrow width from 0.1 mm
// (HoldReadElement), the ratio to 2..3, scale 10..20000 %, bar-width correction -1000..1000,
// tracking -1000..10000, horizontal scale 2..10000 %, font size 0.1..1296 pt, opacity 0..1.
// Non-finite numbers and enumerations out of range take the factory value; flags become 0 or 1;
// the excluded characters are terminated within their field, never inside a character.
void ClampCode39Params(Code39Params& p);
