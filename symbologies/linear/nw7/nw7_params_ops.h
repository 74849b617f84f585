// The NW-7 block's starting state and the bounds that values from tags and presets are held to.
#pragma once
#include <cstdint>

#include "plugin/params_header.h"
#include "symbologies/linear/nw7/nw7_params.h"

inline constexpr const char* kNw7PresetFile = "QAVI5_PST_NW7.txt";
inline constexpr const char* kNw7OldPresetFile = "QAVI4_PST_NW7.txt";
// The character height the standard text size of the panel is taken for.
inline constexpr double kNw7TextHeightMm = 1.75;

// The factory values that need no host: numbers, switches, texts, preset file names and the standard
// text size; colours and the font unset.
Nw7Params Nw7FactoryNumbers();
// Every field to its factory value (colours of the document, the font resolved).
void SetNw7FactoryValues(Nw7Params& p);
inline void SetNw7FactoryValuesOf(ParamsHeader& block) { SetNw7FactoryValues(Nw7Block(block)); }
// The factory values, then "Last Setting" (or a new preset file when there is none).
void InitNw7Params(ParamsHeader* block);
// What loading the initial settings resets after the record: the opacity and the text font.
void ResetNw7InitialSettings(Nw7Params& p);
// Values from outside (tags, presets) within the panel's limits: non-finite numbers take the factory
// value, enumerations out of range their factory value, flags 0 or 1, texts cut at a character
// boundary and terminated.
void ClampNw7Params(Nw7Params& p);
