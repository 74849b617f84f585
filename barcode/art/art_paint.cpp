/*
 * Supplies the colours a symbol is painted with. ResolveWorkingColors turns the colour settings
 * into one colour per slot, and SlotColor picks the colour for an entry's slot. WhiteOf, IsWhite
 * and Overprints decide white fills and overprint for each colour model.
 */
#include "barcode/art/art_paint.h"

#include <cstring>
#include <string_view>

#include "barcode/color_resolve.h"

AIColor WhiteOf(const AIColor& color) {
  AIColor white;
  switch (color.kind) {
    case kFourColor: white.kind = kFourColor; break;  // 0, 0, 0, 0
    case kThreeColor:
      white.kind = kThreeColor;
      white.rgb = {1, 1, 1};
      break;
    default: white.kind = kGrayColor; break;  // gray 0
  }
  return white;
}

bool IsWhite(const AIColor& color) {
  switch (color.kind) {
    case kGrayColor: return color.g.gray == 0;
    case kFourColor: return color.f.cyan == 0 && color.f.magenta == 0 && color.f.yellow == 0 && color.f.black == 0;
    case kThreeColor: return color.rgb.red == 1 && color.rgb.green == 1 && color.rgb.blue == 1;
    default: return false;
  }
}

bool Overprints(bool overprintOn, std::int16_t colorModel, const AIColor& color) {
  if (!overprintOn) return false;
  switch (colorModel) {
    case kDocGrayColorModel:
    case kDocCMYKColorModel:
      // These three kinds return true here without the white test.
      if (color.kind == kPattern || color.kind == kCustomColor || color.kind == kGradient) return true;
      return !IsWhite(color);
    case kDocRGBColorModel: return color.kind == kCustomColor;
    default: return false;
  }
}

WorkingColors ResolveWorkingColors(const ColorSettings& settings) {
  WorkingColors colors;
  // With sameColor set, only slot 0 is resolved and the final loop copies it to the other slots,
  // so no later slot's swatch is looked up.
  const int resolved = settings.sameColor ? 1 : kColorSlotCount;
  for (int i = 0; i < resolved; ++i) {
    const ColorSlot& slot = settings.slots[i];
    AIColor& color = colors[i];
    if (slot.useColor) {
      color = slot.color;
      if (color.kind == kPattern || color.kind == kCustomColor || color.kind == kGradient)
        ResolveSlotColor(color, std::string_view(slot.swatchName, strnlen(slot.swatchName, sizeof slot.swatchName)));
    } else {
      color = AIColor{};
      color.kind = kGrayColor;
      // A slot without a host colour becomes gray at its K fraction.
      color.g.gray = slot.kFraction;
    }
  }
  for (int i = resolved; i < kColorSlotCount; ++i) colors[i] = colors[0];
  return colors;
}

const AIColor& SlotColor(const WorkingColors& colors, bool sameColor, std::int16_t slot) {
  // Any slot outside 0 to kColorSlotCount - 1, such as -1, falls back to slot 0.
  return colors[sameColor || slot < 0 || slot >= kColorSlotCount ? 0 : slot];
}
