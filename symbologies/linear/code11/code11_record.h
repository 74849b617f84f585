// The Code 11 block as a record: its factory values, the bounds that values from art tags and
// preset files are held to, and the keys that its art tags and preset records share.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "barcode/record_schema.h"
#include "plugin/params_header.h"
#include "symbologies/linear/code11/code11_params.h"

inline constexpr const char* kCode11PresetFile = "QAVI5_PST_CODE11.txt";
inline constexpr const char* kCode11OldPresetFile = "QAVI4_PST_CODE11.txt";
// The standard text size is the one for a cap height of 1.75 mm, in points.
inline constexpr double kCode11StandardCapHeightPt = 4.960629921259843;

// The factory values that need no host: numbers, switches, data, file names and the standard text
// size; colours unset and the font not resolved.
Code11Params Code11FactoryNumbers();
// Every field to its factory value (colours of the document, the font resolved).
void SetCode11FactoryValues(Code11Params& p);
inline void SetCode11FactoryValuesOf(ParamsHeader& block) { SetCode11FactoryValues(Code11Block(block)); }
// The factory values, then "Last Setting" (or a new preset file).
void InitCode11Params(ParamsHeader* block);
// Values from outside (tags, presets) within the panel's limits: non-finite numbers take the
// factory value, lengths and ratios are clamped as the setters clamp, enumerations out of range
// take the factory value, flags become 0 or 1.
void ClampCode11Params(Code11Params& p);

using Code11Key = RecordKey<Code11Params>;

// Every key in the order of the art tags.
extern const std::array<Code11Key, 34> kCode11Keys;
// The keys of a preset record in order (the opacity "P0" before its switch "P").
extern const std::array<std::string_view, 34> kCode11PresetKeyOrder;

inline const Code11Key* FindCode11Key(std::string_view key) { return FindRecordKey<Code11Params>(kCode11Keys, key); }
