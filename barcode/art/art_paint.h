// How the parts of a symbol are painted: the working colour of each colour slot, white in a
// colour's own model, and the rule that decides where overprint has an effect.
#pragma once
#include <array>
#include <cstdint>

#include "barcode/color_settings.h"
#include "platform/art_types.h"

// The document's colour model as the builder sees it: 0 gray, 1 RGB, 2 CMYK, or this when the host
// cannot report it.
inline constexpr std::int16_t kUnknownColorModel = -1;

using WorkingColors = std::array<AIColor, kColorSlotCount>;

// White in the colour's model: CMYK 0, 0, 0, 0 for a CMYK colour, RGB 1, 1, 1 for an RGB colour,
// gray 0 for every other kind.
AIColor WhiteOf(const AIColor& color);
// Gray 0, CMYK 0, 0, 0, 0 or RGB 1, 1, 1.
bool IsWhite(const AIColor& color);

// Whether a part painted with color overprints: only when its overprint option is on; in a gray or
// CMYK document every colour but white (patterns, spot colours and gradients always); in an RGB
// document only spot colours; with any other model nothing.
bool Overprints(bool overprintOn, std::int16_t colorModel, const AIColor& color);

// The colours the slots paint with: a slot's host colour when it uses one (patterns, spot colours
// and gradients found again by name in the current document, which may turn them black and note
// the missing name in the work record), else gray at the slot's K fraction. With sameColor set every
// slot paints with slot 0's colour and only slot 0 is resolved. The settings are not changed.
WorkingColors ResolveWorkingColors(const ColorSettings& settings);

// The colour of a drawing entry's slot: slot 0 when sameColor is set or the slot is not 0 to 3.
const AIColor& SlotColor(const WorkingColors& colors, bool sameColor, std::int16_t slot);
