// The colours of a symbol's parts, kept in every barcode parameter block: the record and its
// factory colours, its art tags and preset lines, and the one-line description of a slot.
//
// Slot 0 paints the bars or modules, slot 1 the digits; slots 2 and 3 the further text lines of the
// symbologies that have them (and are otherwise kept, tagged and stored in the same way).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/art_types.h"

inline constexpr int kColorSlotCount = 4;

struct ColorSlot {
  // Gray (1.0 = black), CMYK, pattern, spot colour with tint, gradient or RGB. The host references
  // of patterns, spot colours and gradients are never stored: they are found again by name.
  AIColor color;
  // The name of the pattern, spot colour or gradient: UTF-8, zero-terminated.
  char swatchName[256] = {};
  // The black tone used when useColor is 0: 1.0 is K 100 %.
  double kFraction = 1.0;
  // 0 paints with gray kFraction, 1 with color.
  std::int32_t useColor = 0;
};

struct ColorSettings {
  // 1 gives every part the colour of slot 0.
  std::int32_t sameColor = 0;
  std::array<ColorSlot, kColorSlotCount> slots;
};

// ---- factory colours

// The factory colour of a document colour model: gray 1.0 for gray documents, RGB black for RGB
// documents, CMYK 0, 0, 0, 1.0 for CMYK documents and any other answer.
AIColor FactoryColor(std::int16_t documentColorModel);
// Factory colours for every slot (kFraction 1.0, useColor 0; the names are left as they are). The
// model is the current document's, asked inside an application context; sameColor is not set.
void InitColorSlots(std::array<ColorSlot, kColorSlotCount>& slots);
void InitColorSlots(std::array<ColorSlot, kColorSlotCount>& slots, std::int16_t documentColorModel);

// ---- art tags: "A0", then "B%d" useColor, "C%d" kFraction, "D%d" colour, "E%d" name (kinds 2-4),
// for slot 0 only when sameColor is set, else for slots 0 to 3.

// The "D%d" value of a colour: "0,g,0,0,0", "1,c,m,y,k", "5,r,g,b,0", "3,tint", "2", "4"; any other
// kind with four zeros. Reals as "%.6lf".
std::string ColorValueText(const AIColor& color);
// The colour of a "D%d" value. Components are clamped to [0, 1]; a text whose kind is not one of
// the six gives the factory colour. A kind or a component that is no number whole, or a fifth
// component, is a broken tag: noted (NoteTagValueFault), the factory colour or the components read
// before it kept. References are null.
AIColor ParseColorValueText(std::string_view text, const AIColor& factory);

// Writes the colour tags on art; 0 or the first host error.
AIErr WriteColorTags(AIArtHandle art, const ColorSettings& settings);
// Replaces settings with what the tags give; without "A0" the factory colours with sameColor set.
// K fractions and tints are clamped to [0, 1]. Always 0.
AIErr ReadColorTags(AIArtHandle art, ColorSettings& settings);

// ---- preset lines: the same keys and order; "A0", "B%d" flags, "C%d" real, "D%d" colour value,
// "E%d" name for kinds 2 to 4.

void WriteColorPreset(std::string& text, const ColorSettings& settings);
// Replaces settings with what the record gives; missing lines fall back as for the tags.
void ReadColorPreset(std::string_view record, ColorSettings& settings);

// ---- description

// The panel's text for a slot's colour (UTF-8): "K: 50%", "C: 0%, M: 0%, Y: 0%, K: 100%",
// "パターン \"name\"", "\"name\", T: 75%", "グラデーション \"name\"", "R: 0, G: 0, B: 0", or "?".
// Describing a spot colour clears the work record's missing-swatch name; when the work record
// holds one afterwards, " （指定色 \"name\" は見つかりません）" follows.
std::string DescribeSlotColor(const ColorSlot& slot);
