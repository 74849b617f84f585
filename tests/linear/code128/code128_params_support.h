// A CODE128 / GS1-128 block whose every stored field differs from the factory values, and the
// comparison of two blocks field by field.
#pragma once
#include <gtest/gtest.h>

#include <cstring>

#include "plugin/strings.h"
#include "symbologies/linear/code128/code128_params_ops.h"

namespace code128_test {

// Starts from Code128FactoryNumbers(gs1) and overrides fields, so the result depends on that call
// for any field not set here (gs1 itself is never assigned).
inline Code128Params Distinctive(bool gs1) {
  Code128Params p = Code128FactoryNumbers(gs1);
  p.overprintBars = 1;
  p.overprintText = 1;
  p.opacityEnabled = 1;
  p.opacity = 0.25;
  p.codeSetMode = gs1 ? 0 : 3;
  // Utility payment is switched on only for the GS1 block, which gets the payment-form data below.
  p.utilityPayment = gs1 ? 1 : 0;
  p.textShown = 0;
  p.sizeBasis = 2;
  p.symbolHeight = 14.5;
  p.scale = 1.5;
  p.outlineText = 1;
  p.inverted = 1;
  p.roundBarEnds = 1;
  // Data goes through StoreCode128Data rather than a field write, and comes back through
  // dataText() in ExpectSameFields.
  StoreCode128Data(p, gs1 ? "(91)912345-0123456789012345678901250821-0-999999-3" : "<FNC 1>12<CR>ab");
  StoreCode128Excluded(p, "- ");
  // The negative values here and at topMargin and textOffset mean a comparison also catches a lost
  // sign.
  p.barWidthCorrection = -12.5;
  p.moduleWidth = 0.3;
  p.barHeight = 11.25;
  p.leftMargin = 3;
  p.rightMargin = 4;
  p.topMargin = -1.25;
  p.bottomMargin = 2.5;
  p.bearerKind = 1;
  p.bearerWidth = 0.5;
  p.textStyle.fontIndex = 3;
  SetTextStyleFontName(p.textStyle, "OCRB");
  p.textStyle.styleKind = 1;
  p.textStyle.fontSize = 9.5;
  p.textPlacement = 3;
  p.lineSpacing = 1.5;
  p.textOffset = -2.75;
  p.tracking = 250;
  p.horizontalScale = 80;
  return p;
}

// Uses EXPECT rather than ASSERT, so one call reports every differing field instead of stopping at
// the first.
inline void ExpectSameFields(const Code128Params& a, const Code128Params& b) {
  EXPECT_EQ(a.overprintBars, b.overprintBars);
  EXPECT_EQ(a.overprintText, b.overprintText);
  EXPECT_EQ(a.opacityEnabled, b.opacityEnabled);
  EXPECT_DOUBLE_EQ(a.opacity, b.opacity);
  EXPECT_EQ(a.gs1, b.gs1);
  EXPECT_EQ(a.codeSetMode, b.codeSetMode);
  EXPECT_EQ(a.utilityPayment, b.utilityPayment);
  EXPECT_EQ(a.textShown, b.textShown);
  EXPECT_EQ(a.sizeBasis, b.sizeBasis);
  EXPECT_EQ(a.outlineText, b.outlineText);
  EXPECT_EQ(a.inverted, b.inverted);
  EXPECT_EQ(a.roundBarEnds, b.roundBarEnds);
  EXPECT_EQ(a.dataText(), b.dataText());
  EXPECT_EQ(a.excludedText(), b.excludedText());
  // Walks the double fields through member pointers; EXPECT_DOUBLE_EQ allows a few ULPs of
  // difference.
  for (double Code128Params::*f :
       {&Code128Params::symbolHeight, &Code128Params::scale, &Code128Params::barWidthCorrection,
        &Code128Params::moduleWidth, &Code128Params::barHeight, &Code128Params::leftMargin, &Code128Params::rightMargin,
        &Code128Params::topMargin, &Code128Params::bottomMargin, &Code128Params::bearerWidth,
        &Code128Params::lineSpacing, &Code128Params::textOffset, &Code128Params::tracking,
        &Code128Params::horizontalScale})
    EXPECT_DOUBLE_EQ(a.*f, b.*f);
  EXPECT_EQ(a.bearerKind, b.bearerKind);
  EXPECT_EQ(a.textPlacement, b.textPlacement);
  EXPECT_EQ(a.textStyle.fontIndex, b.textStyle.fontIndex);
  // The byte count is a's first byte plus one, so the leading length byte is compared as well; two
  // names of different lengths already differ at byte 0.
  EXPECT_EQ(0, std::memcmp(a.textStyle.fontName, b.textStyle.fontName, a.textStyle.fontName[0] + 1u));
  EXPECT_EQ(a.textStyle.styleKind, b.textStyle.styleKind);
  EXPECT_DOUBLE_EQ(a.textStyle.fontSize, b.textStyle.fontSize);
}

}  // namespace code128_test
