/*
 * Builds the drawing of a valid magazine code as an EAN-13 symbol with an optional add-on. The
 * encoding's add-on length must agree with the block's add-on kind before anything is written. A
 * frame in points is laid out from the margins, bar height and gap. The path writer then adds the
 * box, the left guard, six left characters with parity taken from the first digit, the centre
 * guard, six right characters, the right guard and the add-on. Up to two text records follow, the
 * digits and the label, and the shared finish applies scale, bar width correction and rounding.
 */
#include <algorithm>

#include "barcode/symbol_frame.h"
#include "symbologies/eanupc/ean_upc/ean_symbol_geometry.h"
#include "symbologies/eanupc/magazine/magazine.h"

namespace {

// The host's paragraph justification of an alignment combo index (0 left, 1 centre, 2 right).
std::int16_t JustificationOf(std::int16_t align) {
  // Any index other than 0 or 1, negative ones included, justifies right.
  switch (align) {
    case 0: return kJustifyLeft;
    case 1: return kJustifyCentre;
    default: return kJustifyRight;
  }
}

// Every bar runs the full bar height: guards, characters and add-on alike; no bearers.
EanFrame MakeMagzFrame(const MagzParams& p, std::size_t addOnDigits) {
  EanFrame fr;
  fr.left = MmToPoints(p.leftMargin);
  fr.right = MmToPoints(p.rightMargin);
  fr.top = MmToPoints(p.topMargin);
  fr.bottom = MmToPoints(p.bottomMargin);
  // Guards and add-on bars share the bar height, so no guard extends below the characters.
  fr.barHeight = fr.guardHeight = fr.addOnHeight = MmToPoints(p.barHeight);
  fr.symbolWidth = MmToPoints(kEan13SymbolMm);
  fr.addOnWidth = MmToPoints(EanAddOnWidthMm(addOnDigits));
  // The box always holds the margins, whatever the size basis says.
  fr.width = fr.left + fr.symbolWidth + fr.right;
  // Without add-on digits, neither the gap nor an add-on width widens the box.
  if (addOnDigits != 0) fr.width += MmToPoints(p.addOnGap) + fr.addOnWidth;
  fr.innerHeight = fr.top + fr.barHeight + fr.bottom;
  fr.x0 = fr.left;
  fr.xa = fr.x0 + fr.symbolWidth + MmToPoints(p.addOnGap);
  // The top edge sits at minus the top margin, so positive text offsets measure downward from
  // there.
  fr.yTop = -fr.top;
  return fr;
}

// A font given in fonts overrides the style's own index; the size always comes from the style.
void SetRecord(TextInfo& t, double x, double y, const TextStyle& style, std::optional<std::int16_t> font,
               std::int16_t align, std::string_view text) {
  t.x = x;
  t.y = y;
  t.justification = JustificationOf(align);
  SetTextInfoText(t, text);
  t.fontIndex = font.value_or(style.fontIndex);
  t.fontSize = style.fontSize;
  t.groupLevel = 0;
}

}  // namespace

AIErr BuildMagzGeometry(const MagzParams& p, const EanUpcEncoding& e, const EanGeometryContext& ctx,
                        const MagzFonts& fonts, BarcodeDrawing& d, AIRealMatrix& placement) {
  const std::string_view addOn = e.addOnDigits();
  const std::int32_t paths = MagzPathCount(p.addOnKind);
  // The kind's path count must match the add-on actually encoded. Kind 3 expects 31 plus the
  // five-digit count, so an encoding with a two-digit add-on is refused, and kind 0 gives 0 paths
  // and is always refused.
  if (!e.valid || e.symbolDigits != 13 || paths == 0 || paths != 31 + EanAddOnPathCount(addOn.size()) ||
      d.pathCapacity() < paths) {
    // Both counts are cleared so a refused code leaves nothing to draw.
    d.pathCount = 0;
    d.textCount = 0;
    return kBadParameterErr;
  }
  const EanFrame fr = MakeMagzFrame(p, addOn.size());
  const std::string_view sym = e.symbol();
  d.pathCount = paths;
  const bool textDrawn = d.textInfo != nullptr && d.textCapacity() > 0;

  EanPathWriter w(d);
  w.AddBoxAndBearers(fr, textDrawn);
  const EanBarSpan span = EanCharacterSpan(fr);
  const auto x = [&](double mm) { return fr.x0 + MmToPoints(mm); };
  w.AddLeftCharacter(x(EanGuardLeft.otherBarEnd), EanGuardLeft, span);
  // The first digit draws no bars of its own. Its parity entry chooses set A or B for each left
  // character, with character 1 reading bit 5 and character 6 reading bit 0.
  const unsigned setA = EanFirstDigitParity[static_cast<std::size_t>(sym[0] - '0')];
  for (int k = 1; k <= 6; ++k) {
    const auto digit = static_cast<std::size_t>(sym[static_cast<std::size_t>(k)] - '0');
    const bool a = (setA >> (6 - k)) & 1;
    w.AddLeftCharacter(x(EanLeftCharacterRightEdgeMm(k)), a ? EanBarsSetA[digit] : EanBarsSetB[digit], span);
  }
  w.AddCentreGuard(x(EanLeftCharacterRightEdgeMm(6)), span);
  for (int k = 1; k <= 6; ++k) {
    const auto digit = static_cast<std::size_t>(sym[static_cast<std::size_t>(6 + k)] - '0');
    w.AddRightCharacter(x(EanRightCharacterLeftEdgeMm(6, k)), EanBarsSetC[digit], span);
  }
  // The right guard is placed as a seventh right character.
  w.AddRightCharacter(x(EanRightCharacterLeftEdgeMm(6, 7)), EanGuardRight, span);
  w.AddAddOn(fr, addOn);

  d.textCount = 0;
  if (textDrawn) {
    // The digits block hangs from the top-right corner of a five-digit add-on, whatever the add-on.
    TextInfo& digits = d.textInfo[0];
    const double xr = fr.x0 + fr.symbolWidth + MmToPoints(p.addOnGap + kEanAddOn5Mm + p.janTextOffsetX);
    SetRecord(digits, xr, fr.yTop + MmToPoints(p.janTextOffsetY), p.janTextStyle, fonts.jan, p.janTextAlign,
              MagzDigitsText(p, e));
    // Leading applies only to two lines, for example a size of 10.83 and a leading of 1.2 give
    // about 13.
    digits.leading = p.janTextTwoLines ? p.janTextStyle.fontSize * p.janTextLeading : 0;
    d.textCount = 1;
    // The label needs a second text slot; with only one, the digits are drawn alone.
    if (p.labelOn && d.textCapacity() > 1) {
      TextInfo& label = d.textInfo[1];
      SetRecord(label, fr.x0 + MmToPoints(p.labelTextOffsetX), fr.yTop + MmToPoints(p.labelTextOffsetY),
                p.labelTextStyle, fonts.label, p.labelTextAlign, MagzLabelText(p));
      label.colorSlot = 2;  // the third colour of the panel, the label's own
      d.textCount = 2;
    }
  }

  // The finish carries only the digits' tracking and horizontal scale.
  const SymbolFinish finish{.scale = p.scale,
                            .barWidthCorrection = p.barWidthCorrection,
                            .roundBarEnds = p.roundBarEnds != 0,
                            .tracking = p.janTextTracking,
                            .horizontalScale = p.janTextHorizontalScale};
  FinishSymbolDrawing(d, fr.box(), finish, ctx, placement);
  // Each record keeps its own tracking and horizontal scale.
  if (d.textCount > 1) {
    // These are set after the finish so the label ends with its own values, whatever the finish
    // gave the records.
    d.textInfo[1].tracking = p.labelTextTracking;
    d.textInfo[1].horizontalScale = p.labelTextHorizontalScale;
  }
  return kNoErr;
}
