/*
 * Lays out an EAN/UPC symbol in points and writes its bars and text into a BarcodeDrawing.
 * MakeEanFrame turns the millimetre parameters into an EanFrame, and the span functions take each
 * kind of bar's vertical extent from that frame. EanPathWriter fills the drawing's path array in
 * order: box and bearers first, then character, guard and add-on bars, stopping at capacity and
 * recording the overflow. Text is planned as EanTextRecord values, then copied in by
 * WriteEanTextRecords; FinishEanDrawing hands the frame's box to the shared finishing step, and
 * EanScaleNote builds the fault-line note for a scale below the rule minimum.
 */
#include "symbologies/eanupc/ean_upc/ean_upc_geometry_kit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "plugin/strings.h"

// Any count other than 2 or 5 gives width 0, the same as no add-on.
double EanAddOnWidthMm(std::size_t addOnDigits) {
  switch (addOnDigits) {
    case 2: return kEanAddOn2Mm;
    case 5: return kEanAddOn5Mm;
    default: return 0;
  }
}

// Two digits give 2 + 6 - 1 = 7 paths and five give 2 + 15 - 1 = 16, the bars AddAddOn writes for
// them.
std::int32_t EanAddOnPathCount(std::size_t addOnDigits) {
  // Start pattern 2 bars, then per character 2 bars and a separator, the last without separator.
  return addOnDigits == 0 ? 0 : static_cast<std::int32_t>(2 + 3 * addOnDigits - 1);
}

EanFrame MakeEanFrame(const EanUpcParams& p, double symbolWidthMm, std::size_t addOnDigits) {
  EanFrame fr;
  // A bearer of width 0 (or less) draws like no bearer at all.
  fr.bearerPaths = BearerPathsOf(p.bearerKind, MmToPoints(p.bearerWidth));
  // b stays 0 without bearer paths, so a width set for no bearer shifts nothing.
  if (fr.bearerPaths > 0) fr.b = MmToPoints(p.bearerWidth);
  // Only the one-path frame stores its width in f; top and bottom bearers add height alone,
  // through totalHeight's 2 * b.
  fr.f = fr.bearerPaths == 1 ? fr.b : 0;
  const double I = fr.f / 2;
  const double J = fr.b / 2;
  fr.left = MmToPoints(p.leftMargin);
  fr.right = MmToPoints(p.rightMargin);
  fr.top = MmToPoints(p.topMargin);
  fr.bottom = MmToPoints(p.bottomMargin);
  fr.barHeight = MmToPoints(p.barHeight);
  fr.guardHeight = MmToPoints(p.guardBarHeight);
  fr.addOnHeight = MmToPoints(p.addOnBarHeight);
  fr.symbolWidth = MmToPoints(symbolWidthMm);
  fr.addOnWidth = MmToPoints(EanAddOnWidthMm(addOnDigits));

  // f counts once here and totalWidth adds it again, one frame width on each side.
  fr.width = fr.f + fr.left + fr.symbolWidth + fr.right;
  if (addOnDigits != 0) fr.width += MmToPoints(p.addOnGap) + fr.addOnWidth;
  fr.innerHeight = fr.top + fr.barHeight + fr.bottom;

  fr.x0 = I + fr.left;
  // The gap before the add-on is part of xa whenever it is computed; width counts it only when
  // there is an add-on.
  fr.xa = fr.x0 + fr.symbolWidth + MmToPoints(p.addOnGap);
  fr.yTop = -J - fr.top;
  // With no margin between them, bars reach into the middle of the bearer bar.
  fr.a1 = p.topMargin == 0 ? J : 0;
  // These compare the millimetre margins with exactly 0.
  fr.a0 = p.bottomMargin == 0 ? J : 0;
  return fr;
}

// Spans run downward. For example, yTop -10, bar height 50 and a0 2 give a bottom of -62.
EanBarSpan EanCharacterSpan(const EanFrame& fr) { return {fr.yTop + fr.a1, fr.yTop - fr.barHeight - fr.a0}; }

EanBarSpan EanGuardSpan(const EanFrame& fr) {
  // Guards reach into the bottom bearer only when they are exactly as long as the character bars.
  const double a0g = fr.guardHeight == fr.barHeight ? fr.a0 : 0;
  return {fr.yTop + fr.a1, fr.yTop - fr.guardHeight - a0g};
}

EanBarSpan EanAddOnSpan(const EanFrame& fr) {
  // Add-on bars end level with the guard bars and start guard height - add-on height lower.
  const double a1a = fr.addOnHeight == fr.barHeight ? fr.a1 : 0;
  // With guard height 60 and add-on height 50, the add-on bars start 10 below yTop and end where
  // the guards end.
  return {fr.yTop - (fr.guardHeight - fr.addOnHeight) + a1a, fr.yTop - fr.guardHeight - fr.a0};
}

BarPath* EanPathWriter::Next() {
  // A null path array counts as full; the bar is dropped, and the caller sees it through
  // overflowed().
  if (n_ >= d_.pathCapacity() || !d_.paths) {
    overflow_ = true;
    return nullptr;
  }
  return &d_.paths[n_++];
}

void EanPathWriter::AddBoxAndBearers(const EanFrame& fr, bool textDrawn) {
  const std::int32_t n = WriteBoxAndBearers(d_, fr.box(), textDrawn);
  if (n == 0) overflow_ = true;
  // n_ is reset to the box and bearer count, so this call must come before any bar, or those bars
  // are overwritten.
  n_ = n;
  if (finish_)
    for (std::int32_t i = 0; i < n; ++i) finish_->Path(d_.paths[i], i);
}

void EanPathWriter::AddBar(double xCentre, double widthMm, EanBarSpan span) {
  BarPath* bar = Next();
  if (!bar) return;
  // A finisher shapes the bar itself; otherwise the bar is an open two-point line on its centre,
  // drawn at the bar's width.
  if (finish_) {
    finish_->Bar(*bar, xCentre, span.top, span.bottom, MmToPoints(widthMm));
    return;
  }
  bar->pointCount = 2;
  bar->closed = 0;
  bar->points[0] = {xCentre, span.top};
  bar->points[1] = {xCentre, span.bottom};
  bar->lineWidth = MmToPoints(widthMm);
}

void EanPathWriter::AddLeftCharacter(double edge, const EanBarRow& row, EanBarSpan span) {
  // Row offsets are millimetres measured leftward from the right edge: first the far bar at the
  // middle of its range, then the bar at the edge.
  AddBar(edge - MmToPoints((row.otherBarStart + row.otherBarEnd) / 2), row.otherBarEnd - row.otherBarStart, span);
  AddBar(edge - MmToPoints(row.edgeBarEnd / 2), row.edgeBarEnd, span);
}

void EanPathWriter::AddRightCharacter(double edge, const EanBarRow& row, EanBarSpan span) {
  // This mirrors AddLeftCharacter, with offsets measured rightward from the left edge and the edge
  // bar written first.
  AddBar(edge + MmToPoints(row.edgeBarEnd / 2), row.edgeBarEnd, span);
  AddBar(edge + MmToPoints((row.otherBarStart + row.otherBarEnd) / 2), row.otherBarEnd - row.otherBarStart, span);
}

void EanPathWriter::AddCentreGuard(double edge, EanBarSpan span) {
  for (double centre : EanCentreGuardBarCentres) AddBar(edge + MmToPoints(centre), kEanModuleMm, span);
}

void EanPathWriter::AddAddOn(const EanFrame& fr, std::string_view digits) {
  if (digits.size() != 2 && digits.size() != 5) return;
  const EanBarSpan span = EanAddOnSpan(fr);
  // With its right edge at xa plus otherBarEnd, the start pattern's far bar begins exactly at xa.
  AddLeftCharacter(fr.xa + MmToPoints(EanAddOnGuard.otherBarEnd), EanAddOnGuard, span);

  // Parity of each character: bit (n - 1 - m) set means set A.
  unsigned parity = 0;
  if (digits.size() == 2) {
    // The two-digit value mod 4 picks the parity entry; for example, "34" gives 34 % 4 = 2.
    parity = EanAddOn2Parity[static_cast<unsigned>((digits[0] - '0') * 10 + (digits[1] - '0')) % 4];
  } else {
    const auto d = [&](int i) { return static_cast<unsigned>(digits[static_cast<std::size_t>(i)] - '0'); };
    // For example, "52495" gives 3 * (5 + 4 + 5) + 9 * (2 + 9) = 141, and 141 % 10 = 1.
    parity = EanAddOn5Parity[(3 * (d(0) + d(2) + d(4)) + 9 * (d(1) + d(3))) % 10];
  }
  const std::size_t n = digits.size();
  for (std::size_t m = 0; m < n; ++m) {
    // The right edge of character m lies past the start pattern, one character width, and m
    // pitches.
    const double edge = fr.xa + MmToPoints(EanAddOnGuard.otherBarEnd + kEanCharacterMm + kEanAddOnCharacterPitchMm * static_cast<double>(m));
    // The first digit reads the highest of the n bits.
    const bool setA = (parity >> (n - 1 - m)) & 1;
    const auto digit = static_cast<std::size_t>(digits[m] - '0');
    AddLeftCharacter(edge, setA ? EanBarsSetA[digit] : EanBarsSetB[digit], span);
    // A separator follows every character except the last, as EanAddOnPathCount counts them.
    if (m + 1 < n) AddBar(edge + MmToPoints(EanAddOnSeparatorBarCentre), kEanModuleMm, span);
  }
}

double EanTextBaseline(const EanUpcParams& p, const EanFrame& fr) {
  // The baseline lies textOffset below the character bars' bottom, half a bearer lower, in the
  // same way as yTop.
  return -fr.b / 2 - fr.top - fr.barHeight - MmToPoints(p.textOffset);
}

double EanAddOnTextBaseline(const EanUpcParams& p, const EanFrame& fr) {
  // The add-on text is measured from the guard height, where the add-on bars end.
  return -fr.b / 2 - fr.top - fr.guardHeight - MmToPoints(p.addOnTextOffset);
}

void PlanEanAddOnDigits(const EanUpcParams& p, const EanFrame& fr, std::string_view digits,
                        std::vector<EanTextRecord>& out) {
  const double y = EanAddOnTextBaseline(p, fr);
  const double pitch = MmToPoints(kEanCharacterMm);
  // This centres the row of digits; with two digits, they sit half a pitch either side of the
  // add-on's middle.
  double x = fr.xa + (fr.addOnWidth - static_cast<double>(digits.size() - 1) * pitch) / 2;
  for (std::size_t i = 0; i < digits.size(); ++i, x += pitch)
    AddEanTextRecord(out, x, y, kJustifyCentre, digits.substr(i, 1), 1, static_cast<std::int16_t>(i == 0 ? 1 : 2));
}

void PlanEanAddOnMark(const EanUpcParams& p, const EanFrame& fr, std::vector<EanTextRecord>& out) {
  constexpr double kMarkAfterAddOnMm = 5 * kEanModuleMm;  // 1.65
  // The mark is right-justified, so it ends five modules past the add-on's right edge.
  AddEanTextRecord(out, fr.xa + fr.addOnWidth + MmToPoints(kMarkAfterAddOnMm), EanAddOnTextBaseline(p, fr), kJustifyRight, ">",
                 kEanSmallTextFactor, 2);
}

void PlanEanPlainText(const EanUpcParams& p, const EanFrame& fr, std::string_view textLine,
                      std::string_view addOnText, bool hasAddOn, std::vector<EanTextRecord>& out) {
  const double y = EanTextBaseline(p, fr);
  const double yAdd = EanAddOnTextBaseline(p, fr);
  const bool addOnShown = hasAddOn && p.addOnTextOn;
  // Standard placement and unknown values add no record here.
  switch (static_cast<EanTextPlacement>(p.textPlacement)) {
    case EanTextPlacement::Left:
      AddEanTextRecord(out, fr.x0, y, kJustifyLeft, textLine, 1, 0);
      if (addOnShown) AddEanTextRecord(out, fr.xa, yAdd, kJustifyLeft, addOnText, 1, 0);
      break;
    case EanTextPlacement::Centre:
      AddEanTextRecord(out, fr.x0 + fr.symbolWidth / 2, y, kJustifyCentre, textLine, 1, 0);
      if (addOnShown) AddEanTextRecord(out, fr.xa + fr.addOnWidth / 2, yAdd, kJustifyCentre, addOnText, 1, 0);
      break;
    case EanTextPlacement::Right:
      AddEanTextRecord(out, fr.x0 + fr.symbolWidth, y, kJustifyRight, textLine, 1, 0);
      if (addOnShown) AddEanTextRecord(out, fr.xa + fr.addOnWidth, yAdd, kJustifyRight, addOnText, 1, 0);
      break;
    case EanTextPlacement::Solid: {
      // The add-on text follows only when the symbol has an add-on, so the line never shows one the
      // bars lack. The joined text is cut to one record's 255 bytes at a character boundary.
      std::string joined(textLine);
      if (addOnShown) joined += addOnText;
      AddEanTextRecord(out, fr.x0, y, kJustifyLeft, Utf8Prefix(joined, 255), 1, 0);
      break;
    }
    case EanTextPlacement::Standard:
    default:
      break;
  }
}

bool WriteEanTextRecords(const std::vector<EanTextRecord>& records, const EanUpcParams& p,
                         const EanGeometryContext& ctx, BarcodeDrawing& d) {
  // Without a text array the room is 0, no record is written, and the function returns false
  // unless there are none.
  const std::int32_t room = d.textInfo ? d.textCapacity() : 0;
  const auto n = std::min<std::size_t>(records.size(), static_cast<std::size_t>(room));
  for (std::size_t i = 0; i < n; ++i) {
    const EanTextRecord& r = records[i];
    // The rest of the record keeps what AllocTextInfo set.
    TextInfo& t = d.textInfo[i];
    t.x = r.x;
    t.y = r.y;
    t.justification = r.justification;
    SetTextInfoText(t, r.text);
    // The context's font index takes precedence over the style's font index.
    t.fontIndex = ctx.fontIndex.value_or(p.textStyle.fontIndex);
    t.fontSize = p.textStyle.fontSize * r.sizeFactor;
    t.groupLevel = r.groupLevel;
  }
  d.textCount = static_cast<std::int32_t>(n);
  return n == records.size();
}

void FinishEanDrawing(BarcodeDrawing& d, const EanUpcParams& p, const EanFrame& fr,
                      const EanGeometryContext& ctx, AIRealMatrix& placement) {
  FinishSymbolDrawing(d, fr.box(), SymbolFinishOf(p), ctx, placement);
}

std::string EanScaleNote(double scale) {
  // Compared in whole ten-thousandths of a percent, as the panel shows the scale.
  if (!std::isfinite(scale) || std::round(scale * 1e6) >= std::round(kEanSmallestRuledScale * 1e6)) return {};
  char percent[32];
  std::snprintf(percent, sizeof percent, "%.4f", scale * 100);
  std::string shown = percent;
  while (shown.back() == '0') shown.pop_back();
  if (shown.back() == '.') shown.pop_back();
  return "※拡大縮小率 " + shown + "% は JAN・UPC の規格の最小 80% より小さい倍率です（読めない機器があります）";
}
