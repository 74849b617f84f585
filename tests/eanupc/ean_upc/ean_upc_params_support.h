// Parameter blocks of the EAN/UPC panels for the tag and preset tests: a block unlike the factory
// values in every field, and the comparison of two blocks field by field.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "barcode/color_settings.h"
#include "symbologies/eanupc/ean_upc/ean_upc_params.h"
#include "symbologies/eanupc/ean_upc/ean_upc_params_keys.h"
#include "tests/eanupc/ean_upc/ean_upc_test_support.h"

namespace eanupc_test {

inline constexpr EanUpcSymbology kSymbologies[] = {EanUpcSymbology::Jan13, EanUpcSymbology::Jan8,
                                                   EanUpcSymbology::UpcA, EanUpcSymbology::UpcE};
inline const char* SymbologyName(EanUpcSymbology s) {
  static const char* names[] = {"JAN-13", "JAN-8", "UPC-A", "UPC-E"};
  return names[static_cast<int>(s)];
}

// Every field away from its factory value and within the setters' limits; reals of at most six
// decimals, so that their "%.6lf" texts give them back exactly.
inline EanUpcParams Distinctive(EanUpcSymbology s) {
  EanUpcParams p = EanUpcFactoryNumbers(s);
  p.textOn = 0;
  p.sizeBasis = 1;
  p.totalHeight = 30.5;
  p.scale = 1.25;
  p.barWidthCorrection = -12.5;
  p.addOnKind = 2;
  p.barHeight = 20.125;
  p.guardBarHeight = 21.5;
  p.addOnBarHeight = 19.75;
  p.leftMargin = 4.5;
  p.rightMargin = 3.25;
  p.topMargin = 0.5;
  p.bottomMargin = -1.25;
  p.addOnGap = 2.75;
  p.bearerKind = 1;
  p.bearerWidth = 0.625;
  p.opacityOn = 1;
  p.opacity = 0.375;
  p.textStyle.fontIndex = 7;
  SetField(p.textStyle.fontName, "OCRB-OT");
  p.textStyle.styleKind = 0;
  p.textStyle.fontSize = 11.5;
  p.textPlacement = 4;
  p.textOffset = 2.5;
  p.addOnTextOn = 0;
  p.quietZoneMark = 1;
  p.addOnTextOffset = -20.5;
  p.tracking = 50;
  p.horizontalScale = 90;
  SetField(p.data, "\xE3\x80\x80" + std::string(p.dataText()));  // an ideographic space first
  SetField(p.addOn, "12");
  p.outlineText = 1;
  p.symbolStyle = 1;
  p.roundBarEnds = 1;
  p.inverted = 1;
  p.overprintBars = 1;
  p.overprintText = 1;
  p.colorSettings.sameColor = 0;
  for (int i = 0; i < kColorSlotCount; ++i) {
    ColorSlot& slot = p.colorSettings.slots[static_cast<std::size_t>(i)];
    slot.color.kind = kFourColor;
    slot.color.f = {0.125, 0.25, 0.375, 0.5 + 0.125 * i};
    slot.kFraction = 0.75;
    slot.useColor = i % 2;
  }
  return p;
}

// The value of a field as text, for comparing and printing.
inline std::string FieldText(const EanUpcKey& k, const EanUpcParams& p) {
  EanUpcParams copy = p;
  return std::visit(
      [&](auto* f) -> std::string {
        using T = std::remove_pointer_t<decltype(f)>;
        if constexpr (std::is_same_v<T, std::uint8_t>) return std::string(reinterpret_cast<const char*>(f + 1), f[0]);
        else return testing::PrintToString(*f);
      },
      k.field(copy));
}

// Every keyed field and the colour settings are equal.
inline void ExpectSameFields(const EanUpcParams& expected, const EanUpcParams& actual) {
  for (const EanUpcKey& k : kEanUpcKeys) EXPECT_EQ(FieldText(k, actual), FieldText(k, expected)) << "key " << k.key;
  EXPECT_EQ(actual.colorSettings.sameColor, expected.colorSettings.sameColor);
  for (int i = 0; i < kColorSlotCount; ++i) {
    const ColorSlot& a = actual.colorSettings.slots[static_cast<std::size_t>(i)];
    const ColorSlot& e = expected.colorSettings.slots[static_cast<std::size_t>(i)];
    EXPECT_EQ(ColorValueText(a.color), ColorValueText(e.color)) << "slot " << i;
    EXPECT_EQ(a.kFraction, e.kFraction) << "slot " << i;
    EXPECT_EQ(a.useColor, e.useColor) << "slot " << i;
  }
}

}  // namespace eanupc_test
