// The magazine code's operations for the framework (panel type 5, stored kind 6): factory values,
// data check, drawing, and the bounds that values from tags and presets are held to.
#pragma once
#include <cstdint>

#include "platform/host_types.h"
#include "plugin/params_header.h"
#include "symbologies/eanupc/magazine/magazine_params.h"

inline constexpr const char* kMagzPresetFile = "QAVI5_PST_Magazine_J.txt";
inline constexpr const char* kMagzOldPresetFile = "QAVI4_PST_Magazine_J.txt";
inline constexpr const char* kMagzDefaultData = "491212345016";
inline constexpr const char* kMagzDefaultAddOn = "00680";
// Digits text 7.83 pt; the standard size for a cap height of 7.7952755905511815 pt (2.75 mm).
inline constexpr double kMagzDigitsTextSizePt = 7.83;
inline constexpr double kMagzStandardCapHeightPt = 7.7952755905511815;

// The factory values that need no host: numbers, switches, texts and preset file names; colours and
// text styles unset, text offsets 0.
MagzParams MagzFactoryNumbers();

// Where the digits block starts: 3.63 mm right of the end of a five-digit add-on (the default
// right margin, so that with it the block starts at the box's right edge).
inline constexpr double kMagzDigitsGapMm = 3.63;

// The standard offsets of the digits record for its style as it is (font measured through the
// host; tracking and horizontal scale counted): the right-justified block starts kMagzDigitsGapMm
// right of the end of a five-digit add-on, its first line's top level with the bars. Millimetres.
void SetMagzStandardDigitsOffsets(MagzParams& p);
// The standard offsets of the label: right-justified, ending at the box's left edge (whatever the
// left margin), its top level with the bars.
void SetMagzStandardLabelOffsets(MagzParams& p);
// Both.
void SetMagzStandardTextOffsets(MagzParams& p);

// Every field to its factory value (colours of the document, fonts resolved, offsets measured).
void SetMagzFactoryValues(MagzParams& p);
// The factory values, then "Last Setting" (or a new preset file).
void InitMagzParams(ParamsHeader* block);
// What the initial settings (preset -2) reset after reading the record.
void ResetMagzInitialSettings(MagzParams& p);
// Values from outside (tags, presets) within the panel's limits; non-finite numbers and enumerations
// out of range take the factory value; flags 0 or 1; texts cut at a character boundary and
// terminated; the digit fields terminated.
void ClampMagzParams(MagzParams& p);

// Checks the data and add-on on copies, leaves the encoding in the work record, sets `addOnKind`
// (0 invalid, 1, 2, 3) and the check digit text ("?" when invalid). 1 valid, 0 invalid.
int CheckMagzData(MagzParams& p, char* checkText);
inline int CheckMagzDataOf(ParamsHeader* block, char* checkText) { return CheckMagzData(MagzBlock(*block), checkText); }

// Draws the symbol after a successful check; an add-on kind outside 1..3 draws nothing.
AIErr BuildMagzArt(const MagzParams& p, const AIRealMatrix& placement, std::int32_t fromDataMerge);
inline AIErr BuildMagzArtOf(ParamsHeader* block, const AIRealMatrix& placement, std::int32_t fromDataMerge) {
  return BuildMagzArt(MagzBlock(*block), placement, fromDataMerge);
}
inline void SetMagzFactoryValuesOf(ParamsHeader& block) { SetMagzFactoryValues(MagzBlock(block)); }
