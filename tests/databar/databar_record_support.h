// A GS1 DataBar record with every stored field set apart from its factory value, and the comparison
// of the fields that tags and presets carry for a family.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "barcode/color_settings.h"
#include "plugin/strings.h"
#include "symbologies/databar/databar_params.h"
#include "symbologies/databar/databar_params_ops.h"

namespace databar_testing {

// Starts from the family's factory numbers and moves each stored field off its factory value. The
// version is 12, 7 or 4 by family, Expanded gets 6 segments and its own AI data, and the
// exclusions are "-/".
inline Params_RSS Distinctive(RssFamily f) {
  Params_RSS p = RssFactoryNumbers(f);
  // The colour slots are filled before any write; only sameColor is compared later.
  InitColorSlots(p.colorSettings.slots);
  p.version = f == RssFamily::k14 ? 12 : f == RssFamily::kExpanded ? 7 : 4;
  if (f == RssFamily::kExpanded) p.segmentsPerRow = 6;
  StoreRssLinearData(p, f == RssFamily::kExpanded ? "(01)98898765432106(3103)001750" : "(01)1490123456789");
  StoreRssCompositeData(p, "(21)ABC-123");
  StoreRssExcluded(p, f, "-/");
  // checkDigitFlag changes only for Expanded, the only family whose comparison includes it.
  p.checkDigitFlag = f == RssFamily::kExpanded ? 0 : p.checkDigitFlag;
  p.linearTextShown = 0;
  p.compositeTextShown = 0;
  p.outlineText = 1;
  p.inverted = 1;
  p.joinedTexts = 1;
  p.overprintBars = 1;
  p.overprintText = 1;
  p.opacityOn = 1;
  p.opacity = 0.25;
  p.scale = 1.5;
  p.sizeBasis = 1;
  p.totalHeight = 12.5;
  p.moduleWidth = 0.3;
  p.barHeight = 9.25;
  // These heights are compared only for DataBar-14, so only that family sets them.
  if (f == RssFamily::k14) {
    p.truncatedHeight = 4.5;
    p.stackedRowHeight = 2.25;
  }
  p.rowHeight2D = 0.75;
  // Limited keeps its separator height in a field of its own; Expanded and DataBar-14 compare
  // separatorHeight.
  if (f == RssFamily::kLimited) {
    p.limitedSeparatorHeight = 0.5;
  } else {
    p.separatorHeight = 0.5;
  }
  p.leftMargin = 1.5;
  p.rightMargin = 2.5;
  // A negative margin and a negative bar width reduction show whether a sign survives the round
  // trip.
  p.topMargin = -1.25;
  p.bottomMargin = 0.75;
  p.barWidthReduction = -12.5;
  p.linearStyle.fontIndex = 3;
  SetTextStyleFontName(p.linearStyle, "OCRB");
  p.linearStyle.styleKind = 1;
  // 7.5 is the linear font size that MissingKeys multiplies by -1.2.
  p.linearStyle.fontSize = 7.5;
  p.compositeStyle.fontIndex = 5;
  SetTextStyleFontName(p.compositeStyle, "IPAGothic");
  p.compositeStyle.styleKind = 0;
  p.compositeStyle.fontSize = 6.25;
  // Placements 7 and 2 are the starting point of the MissingKeys placement cases.
  p.linearPlacement = 7;
  p.compositePlacement = 2;
  // linearTracking 50 and linearRatio 90 are what MissingKeys expects the composite values to copy
  // when their keys are missing.
  p.linearTracking = 50;
  p.compositeTracking = -20;
  p.linearRatio = 90;
  p.compositeRatio = 110;
  p.linearOffsetX = 1.5;
  p.linearOffsetY = -2.5;
  p.compositeOffsetX = 3.5;
  p.compositeOffsetY = -4.5;
  return p;
}

// The field is length-prefixed: byte 0 holds the length and the text follows. For example, {3,
// 'A', 'B', 'C', …} gives "ABC". Bytes after the length never enter the comparison.
inline std::string TextOf(const std::uint8_t (&field)[256]) {
  return {reinterpret_cast<const char*>(field + 1), field[0]};
}

// Every field a family's tags and presets carry, field for field.
inline void ExpectSameStoredFields(const Params_RSS& a, const Params_RSS& b, RssFamily f) {
  EXPECT_EQ(a.version, b.version);
  // Each family compares only the fields it carries. For Expanded that is the segment count, the
  // check digit flag, its exclusion list and separatorHeight; the other two families compare
  // excluded.
  if (f == RssFamily::kExpanded) {
    EXPECT_EQ(a.segmentsPerRow, b.segmentsPerRow);
    EXPECT_EQ(a.checkDigitFlag, b.checkDigitFlag);
    EXPECT_STREQ(a.expandedExcluded, b.expandedExcluded);
    EXPECT_EQ(a.separatorHeight, b.separatorHeight);
  } else {
    EXPECT_STREQ(a.excluded, b.excluded);
  }
  if (f == RssFamily::k14) {
    EXPECT_EQ(a.truncatedHeight, b.truncatedHeight);
    EXPECT_EQ(a.stackedRowHeight, b.stackedRowHeight);
    EXPECT_EQ(a.separatorHeight, b.separatorHeight);
  }
  if (f == RssFamily::kLimited) {
    EXPECT_EQ(a.limitedSeparatorHeight, b.limitedSeparatorHeight);
  }
  // The data fields are compared as text, so stale bytes after the length prefix cannot fail the
  // test.
  EXPECT_EQ(TextOf(a.linearData), TextOf(b.linearData));
  EXPECT_EQ(TextOf(a.compositeData), TextOf(b.compositeData));
  for (auto field : {&Params_RSS::linearTextShown, &Params_RSS::compositeTextShown, &Params_RSS::outlineText,
                     &Params_RSS::inverted, &Params_RSS::joinedTexts, &Params_RSS::overprintBars,
                     &Params_RSS::overprintText, &Params_RSS::opacityOn})
    EXPECT_EQ(a.*field, b.*field);
  // Doubles go through a text round trip, so EXPECT_DOUBLE_EQ allows a few units in the last
  // place.
  for (auto field : {&Params_RSS::opacity, &Params_RSS::scale, &Params_RSS::totalHeight, &Params_RSS::moduleWidth,
                     &Params_RSS::barHeight, &Params_RSS::rowHeight2D, &Params_RSS::leftMargin,
                     &Params_RSS::rightMargin, &Params_RSS::topMargin, &Params_RSS::bottomMargin,
                     &Params_RSS::barWidthReduction, &Params_RSS::linearTracking, &Params_RSS::compositeTracking,
                     &Params_RSS::linearRatio, &Params_RSS::compositeRatio, &Params_RSS::linearOffsetX,
                     &Params_RSS::linearOffsetY, &Params_RSS::compositeOffsetX, &Params_RSS::compositeOffsetY})
    EXPECT_DOUBLE_EQ(a.*field, b.*field);
  EXPECT_EQ(a.sizeBasis, b.sizeBasis);
  EXPECT_EQ(a.linearPlacement, b.linearPlacement);
  EXPECT_EQ(a.compositePlacement, b.compositePlacement);
  // Both text styles are compared member by member, with the font name read as length-prefixed
  // text.
  for (auto style : {&Params_RSS::linearStyle, &Params_RSS::compositeStyle}) {
    EXPECT_EQ((a.*style).fontIndex, (b.*style).fontIndex);
    EXPECT_EQ(TextOf((a.*style).fontName), TextOf((b.*style).fontName));
    EXPECT_EQ((a.*style).styleKind, (b.*style).styleKind);
    EXPECT_EQ((a.*style).fontSize, (b.*style).fontSize);
  }
  // Of the colour settings only sameColor is compared; the slots are not.
  EXPECT_EQ(a.colorSettings.sameColor, b.colorSettings.sameColor);
}

}  // namespace databar_testing
