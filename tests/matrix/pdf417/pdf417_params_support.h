// A PDF417 block whose every stored field differs from the factory values, and the comparison of
// two blocks field by field.
#pragma once
#include <gtest/gtest.h>

#include <cstring>

#include "barcode/text_style.h"
#include "symbologies/matrix/pdf417/pdf417_params_ops.h"

namespace pdf417_test {

// Each value set below differs from the factory block's, so any field a reader leaves untouched
// shows up as a mismatch in ExpectSameFields.
inline Pdf417Params Distinctive() {
  // Starting from the factory block keeps the header and every field not set here at factory
  // values.
  Pdf417Params p = Pdf417FactoryNumbers();
  p.overprintModules = 1;
  p.overprintText = 1;
  p.opacityEnabled = 1;
  p.opacity = 0.25;
  p.compact = 1;
  // A negative row count: the tag writer stores it as "-12", so signed values go through the round
  // trip too.
  p.requestedRows = -12;
  p.requestedColumns = 7;
  p.requestedLevel = 5;
  p.compactionMode = kPdf417CompactionNumeric;
  // The data mixes digits, mnemonics in angle brackets and a two-byte UTF-8 character, so escaping
  // and byte-for-byte reading are both exercised.
  StorePdf417Data(p, "0123456789<HT>caf\xc3\xa9<;note>");
  StorePdf417Excluded(p, "- ");
  p.textShown = 0;
  p.outlineText = 1;
  p.inverted = 1;
  p.moduleWidth = 0.75;
  p.moduleHeight = 2.5;
  p.darkModuleCorrection = -12.5;
  p.horizontalQuietZone = 4;
  p.verticalQuietZone = 6;
  p.textStyle.fontIndex = 3;
  SetTextStyleFontName(p.textStyle, "OCRB");
  p.textStyle.styleKind = 1;
  p.textStyle.fontSize = 9.5;
  p.textPlacement = 9;
  p.textOffsetX = -1.5;
  p.textOffsetY = 2.25;
  p.tracking = 250;
  p.horizontalScale = 80;
  return p;
}

inline void ExpectSameFields(const Pdf417Params& a, const Pdf417Params& b) {
  EXPECT_EQ(a.overprintModules, b.overprintModules);
  EXPECT_EQ(a.overprintText, b.overprintText);
  EXPECT_EQ(a.opacityEnabled, b.opacityEnabled);
  // Doubles compare within a few units in the last place, so values that pass through decimal text
  // still match.
  EXPECT_DOUBLE_EQ(a.opacity, b.opacity);
  EXPECT_EQ(a.compact, b.compact);
  EXPECT_EQ(a.requestedRows, b.requestedRows);
  EXPECT_EQ(a.requestedColumns, b.requestedColumns);
  EXPECT_EQ(a.requestedLevel, b.requestedLevel);
  EXPECT_EQ(a.compactionMode, b.compactionMode);
  EXPECT_EQ(Pdf417DataText(a), Pdf417DataText(b));
  EXPECT_EQ(Pdf417ExcludedText(a), Pdf417ExcludedText(b));
  EXPECT_EQ(a.textShown, b.textShown);
  EXPECT_EQ(a.outlineText, b.outlineText);
  EXPECT_EQ(a.inverted, b.inverted);
  EXPECT_DOUBLE_EQ(a.moduleWidth, b.moduleWidth);
  EXPECT_DOUBLE_EQ(a.moduleHeight, b.moduleHeight);
  EXPECT_DOUBLE_EQ(a.darkModuleCorrection, b.darkModuleCorrection);
  EXPECT_EQ(a.horizontalQuietZone, b.horizontalQuietZone);
  EXPECT_EQ(a.verticalQuietZone, b.verticalQuietZone);
  EXPECT_EQ(a.textStyle.fontIndex, b.textStyle.fontIndex);
  // The font name holds its length in its first byte: comparing that byte plus that many
  // characters covers all of a's name, and a length that differs fails at the first byte.
  EXPECT_EQ(0, std::memcmp(a.textStyle.fontName, b.textStyle.fontName, a.textStyle.fontName[0] + 1u));
  EXPECT_EQ(a.textStyle.styleKind, b.textStyle.styleKind);
  EXPECT_DOUBLE_EQ(a.textStyle.fontSize, b.textStyle.fontSize);
  EXPECT_EQ(a.textPlacement, b.textPlacement);
  EXPECT_DOUBLE_EQ(a.textOffsetX, b.textOffsetX);
  EXPECT_DOUBLE_EQ(a.textOffsetY, b.textOffsetY);
  EXPECT_DOUBLE_EQ(a.tracking, b.tracking);
  EXPECT_DOUBLE_EQ(a.horizontalScale, b.horizontalScale);
}

}  // namespace pdf417_test
