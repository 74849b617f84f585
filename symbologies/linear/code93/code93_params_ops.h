// The Code 93 block's factory values, its initialisation from the preset file, and the bounds that
// values from tags and presets are held to.
#pragma once
#include "plugin/params_header.h"
#include "symbologies/linear/code93/code93_params.h"

inline constexpr const char* kCode93PresetFile = "QAVI5_PST_CODE93.txt";
inline constexpr const char* kCode93OldPresetFile = "QAVI4_PST_CODE93.txt";
// The character height the factory text size is the standard size of.
inline constexpr double kCode93TextHeightMm = 1.75;
// The standard text size, points: for characters 1.75 mm high.
double Code93StandardTextSize();

// The factory values that need no host: numbers, switches, texts, preset file names and the
// standard text size; colours unset, the font unresolved.
Code93Params Code93FactoryNumbers();
// Every field to its factory value (colours of the document, the font resolved).
void SetCode93FactoryValues(Code93Params& p);
inline void SetCode93FactoryValuesOf(ParamsHeader& block) { SetCode93FactoryValues(Code93Block(block)); }
// The factory values, then "Last Setting" (or a new preset file).
void InitCode93Params(ParamsHeader* block);
// What loading the initial settings (preset -2) resets after reading the record: the opacity, and
// the font to the fallback face at the standard size.
void ResetCode93InitialSettings(Code93Params& p);
// Values from outside (tags, presets) within the panel's limits: non-finite numbers and
// enumerations out of range take the factory value, numbers are clamped as the setters clamp them,
// flags become 0 or 1, texts are terminated within their fields.
void ClampCode93Params(Code93Params& p);
