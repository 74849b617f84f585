// The ITF block's values: its factory values, its start-up initialisation from "Last Setting", what
// applying the initial settings resets, and the bounds of values read from tags and preset files.
#pragma once
#include "barcode/barcode_limits.h"
#include "barcode/merge_data/serial_start_data.h"
#include "plugin/params_header.h"
#include "symbologies/linear/itf/itf_params.h"

// The scale in percent in the GS1 standard mode (the free mode takes kScaleLimits).
inline constexpr LimitPair kItfGs1ScaleLimits{50, 100};

// The cap height (pt) the standard text size is measured against: 22.53 pt.
inline constexpr double kItfStandardCapHeightPt = 16.214173228346457;

// Bar height and bearer width of the initial settings by mode.
inline constexpr double kItfGs1BarHeight = 31.75, kItfGs1BearerWidth = 4.825;
inline constexpr double kItfFreeBarHeight = 31.8, kItfFreeBearerWidth = 4.8;

// The factor of the lengths that the GS1 standard mode keeps at their nominal size (heights, margins
// above and below, bearer, text size and offset): 1 in that mode, else the scale.
inline double ItfHeightFactor(const ItfParams& p) { return p.gs1Standard ? 1.0 : p.scale; }

// The factory values without font and colours (preset file names set).
ItfParams ItfFactoryNumbers();
// All factory values: colours initialised, the font resolved with a 7 mm character height (26.3 pt).
void SetItfFactoryValues(ItfParams& p);
// Factory values, then "Last Setting" over them (a missing preset file is created from them).
void InitItfParams(ItfParams& p);
// What loading the initial settings sets whatever the record holds: opacity 0, the bar height and
// bearer width of the current mode, the font resolved anew at the standard size.
void ResetItfInitialSettings(ItfParams& p);
// Brings values read from outside within the setters' limits; a non-finite number or a code out of
// range takes its factory value.
void ClampItfParams(ItfParams& p);

// The symbology table's and preset table's operations.
void InitItfParamsOf(ParamsHeader* block);
void SetItfFactoryValuesOf(ParamsHeader& block);
// The serial mode's start data: the data; the check-digit warning unless it has 5, 13 or 15 digits
// (the lengths without the check digit).
SerialStartData ItfSerialStartData(const ParamsHeader& block);
