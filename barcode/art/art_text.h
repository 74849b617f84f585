// The human-readable text of a symbol: one point-text frame per text line, through the host's text
// engine.
#pragma once
#include <cstdint>

#include "barcode/drawing.h"
#include "platform/art_types.h"

// UTF-16 units of a text line that the work record's text buffer holds besides its end zero.
inline constexpr std::size_t kTextLineUnitLimit = 131072;

// Makes a horizontal point-text frame on top of *group (a group level of 1 first opens a sub-group
// there, which becomes *group) with the entry's text, or the work record's long display text when
// the entry says so, converted to UTF-16 through the work record's UTF-16 text buffer and cut to
// what it holds. Reflow is held off while text, paragraph and character features are set: the
// entry's justification; the font at fontIndex of the host's font list (the story's font for an
// index below 0), size, horizontal scale (percent), vertical scale 1, automatic leading for a
// leading of 0, tracking truncated to an integer; filled with the colour (white in the colour's
// model when inverted), overprinting by Overprints; no stroke. The frame is then transformed by the
// entry's matrix (a, b, c, d, x, y) with line scale 1. 0 or the host's error (text-engine
// exceptions included); kOutOfMemoryErr, with nothing made, when the work record has no text buffer.
AIErr BuildHumanReadableText(const TextInfo& entry, AIArtHandle* group, bool inverted, std::int16_t colorModel,
                             const AIColor& color, bool overprint, AIArtHandle* frame);

// Whether the entry stands for the work record's long display text (length byte 0xFF, first byte 0xFF).
bool IsLongDisplayText(const TextInfo& entry);
