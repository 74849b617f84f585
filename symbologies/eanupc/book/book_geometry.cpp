/*
 * Builds the vector drawing of the book code block. BookDrawingCountsOf sizes the drawing.
 * BuildBookGeometry writes the background, then the bars of up to two EAN-13 rows, then text
 * records for the JAN digits, the ISBN line and the price text, and passes everything to
 * FinishSymbolDrawing with the block's scale and bar width correction. The text records are
 * gathered in a local list first. This lets their tracking and horizontal scale be written back
 * after finishing. ComposeBookPriceText builds the price text from the block's label and price
 * parts.
 */
#include "symbologies/eanupc/book/book_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "symbologies/eanupc/book/book_checks.h"
#include "symbologies/eanupc/ean_upc/ean_symbol_geometry.h"
#include "symbologies/eanupc/ean_upc/ean_upc_geometry_kit.h"
#include "symbologies/eanupc/ean_upc/ean_upc_tables.h"

namespace {

// 30 is the bar count of one EAN-13 symbol: two bars for each of the three guards and two for each
// of the twelve encoded digits. The extra path in the counts is the background.
constexpr std::int32_t kPathsPerRow = 30;
constexpr double kGuardExtraMm = 5 * kEanModuleMm;        // 1.65: JAN style guard bars reach further down
constexpr double kFirstDigitOffsetMm = 11 * kEanModuleMm;  // 3.63: JAN style first digit left of the guard
// Background width used when the upper row is off and no bars are drawn; its inner height is then
// 0.
constexpr double kNoSymbolWidthMm = 5.0;

// Digit placements of the panel; JAN style overrides them.
enum class BookDigitPlacement : std::int16_t { New = 0, Old = 1, Left = 2, Centre = 3, Right = 4 };

// Must agree with the placement switch in BuildBookGeometry. JAN style, New and Old give one text
// per digit; the other placements give one text per row.
bool ThirteenDigitTexts(const BookParams& p) { return p.symbolStyle == 1 || p.textPlacement == 0 || p.textPlacement == 1; }

std::int16_t JustificationOf(std::int16_t align) {
  // The panel's 0 left, 1 centre, 2 right as the text record's codes.
  return align == 1 ? kJustifyCentre : align == 2 ? kJustifyRight : kJustifyLeft;
}

// Control characters that a price-text part can carry as escapes.
struct ControlEscape {
  std::string_view name;
  char code;
};
// Names are matched as spelled, case included, and tried in this order.
constexpr std::array<ControlEscape, 5> kControlEscapes{{
    {"<TAB>", '\t'}, {"<LF>", '\n'}, {"<VT>", '\v'}, {"<FF>", '\f'}, {"<CR>", '\r'},
}};

// Scans left to right. At each '<' it tries every escape name and replaces the first one that
// matches. For example, "a<LF>b" becomes 'a', '\n', 'b'. A '<' that starts no name is copied as
// is, so "<TA" at the end stays literal.
std::string ReplaceControlEscapes(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size();) {
    bool replaced = false;
    if (s[i] == '<')
      for (const ControlEscape& e : kControlEscapes)
        if (s.substr(i, e.name.size()) == e.name) {  // substr bounds the look-ahead at the end
          out.push_back(e.code);
          i += e.name.size();
          replaced = true;
          break;
        }
    if (!replaced) out.push_back(s[i++]);
  }
  return out;
}

// One pending text entry. colorSlot is 1 for the JAN digits, 2 for the ISBN line and 3 for the
// price text.
struct TextRec {
  double x, y;
  std::int16_t justification;
  std::string text;
  std::int16_t groupLevel;
  std::int16_t fontIndex;
  double fontSize;
  double leading = 0;
  double tracking, horizontalScale;
  std::int16_t colorSlot;
};

// Uses the host font found for the style when there is one, otherwise the index stored in the
// style.
std::int16_t FontOf(const std::optional<std::int16_t>& found, const TextStyle& style) {
  return found ? *found : style.fontIndex;
}

}  // namespace

// Example: both rows on, New placement, ISBN and price texts on gives rows = 2, 1 + 60 = 61 paths
// and 26 + 1 + 1 = 28 texts. With both symbols off, one background path remains, plus only the
// ISBN and price texts.
BookDrawingCounts BookDrawingCountsOf(const BookParams& p) {
  BookDrawingCounts c;
  // A lower row without an upper one draws nothing at all, so both counts stay 0.
  if (!p.isbnSymbolOn && p.priceSymbolOn) return c;
  const std::int32_t rows = p.isbnSymbolOn ? (p.priceSymbolOn ? 2 : 1) : 0;
  c.pathCount = 1 + kPathsPerRow * rows;
  c.textCount = rows * (ThirteenDigitTexts(p) ? 13 : 1) + (p.isbnTextOn ? 1 : 0) + (p.priceTextOn ? 1 : 0);
  return c;
}

// Form 0 is label + base price + suffix; the factory texts give "定価：本体1750円＋税". Form 1 starts with
// the tax label and appends each price only when the label that follows it is non-empty:
// tax-included price then base label, base price then tax suffix, rate text then rate suffix.
std::string ComposeBookPriceText(const BookParams& p) {
  std::string s;
  if (p.taxIncludedForm == 0) {
    s.append(BookTextOf(p.priceLabel)).append(BookTextOf(p.basePriceText)).append(BookTextOf(p.priceSuffix));
  } else {
    s.append(BookTextOf(p.taxLabel));
    if (!BookTextOf(p.baseLabel).empty()) s.append(BookTextOf(p.taxIncludedPriceText)).append(BookTextOf(p.baseLabel));
    if (!BookTextOf(p.taxSuffix).empty()) s.append(BookTextOf(p.basePriceText)).append(BookTextOf(p.taxSuffix));
    // The rate the tax-included price was computed with ("8.5", not "8").
    if (!BookTextOf(p.rateSuffix).empty()) s.append(BookTaxRateText(p.taxRate)).append(BookTextOf(p.rateSuffix));
  }
  // The limit is checked before escape replacement. A drawing text holds at most 255 bytes, so
  // longer text is dropped rather than cut.
  if (s.size() >= 256) return {};
  return ReplaceControlEscapes(s);
}

AIErr BuildBookGeometry(const BookParams& p, std::string_view digits, std::string_view isbnLine,
                        const BookGeometryContext& ctx, BarcodeDrawing& d, AIRealMatrix& placement) {
  const BookDrawingCounts counts = BookDrawingCountsOf(p);
  // Zero paths happens only for a lower row without an upper one. The drawing is emptied and this
  // is not treated as an error.
  if (counts.pathCount == 0) {
    d.pathCount = 0;
    d.textCount = 0;
    return kNoErr;
  }
  const bool allDigits = std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
  // All 26 digits are required even when only the upper row is drawn.
  if (digits.size() != 26 || !allDigits || d.pathCapacity() < counts.pathCount) return kBadParameterErr;
  d.lastStyledPath = 1;
  const bool upper = p.isbnSymbolOn != 0;
  const bool lower = upper && p.priceSymbolOn != 0;
  const double h = MmToPoints(p.barHeight), g = MmToPoints(p.rowGap);
  // Without the upper row, L and T stay 0 and the background is kNoSymbolWidthMm wide with no
  // inner height.
  double L = 0, T = 0, W = MmToPoints(kNoSymbolWidthMm), H = 0;
  if (upper) {
    L = MmToPoints(p.leftMargin);
    T = MmToPoints(p.topMargin);
    W = L + MmToPoints(p.rightMargin) + MmToPoints(kEan13SymbolMm);
    // Height is top margin + bottom margin + one bar height, plus gap + bar height when the lower
    // row is drawn.
    H = T + MmToPoints(p.bottomMargin) + h + (lower ? g + h : 0);
  }
  EanFrame fr;
  fr.width = W;
  fr.innerHeight = H;
  const SymbolBox box = fr.box();
  EanPathWriter w(d);
  w.AddBoxAndBearers(fr, true);
  d.paths[0].groupLevel = 1;  // the background opens the symbol's sub-group
  // In JAN style the guard bars run kGuardExtraMm below the character bars; otherwise guards and
  // characters share the same bottom.
  const double guardH = h + (p.symbolStyle == 1 ? MmToPoints(kGuardExtraMm) : 0);
  const int rows = lower ? 2 : upper ? 1 : 0;
  for (int r = 0; r < rows; ++r) {
    const std::string_view row = digits.substr(static_cast<std::size_t>(13 * r), 13);
    // y points upward, so each row starts h + g below the one before it, measured from the top
    // margin.
    const double top = -T - r * (h + g);
    const EanBarSpan chars{top, top - h}, guards{top, top - guardH};
    w.AddLeftCharacter(L + MmToPoints(EanGuardLeft.otherBarEnd), EanGuardLeft, guards);
    // The first digit is not drawn as bars. It chooses the A/B pattern of the six left characters:
    // for k = 1 bit 5 of the parity is tested, for k = 6 bit 0. A set bit selects set A.
    const unsigned parity = EanFirstDigitParity[static_cast<std::size_t>(row[0] - '0')];
    for (int k = 1; k <= 6; ++k) {
      const auto digit = static_cast<std::size_t>(row[static_cast<std::size_t>(k)] - '0');
      const bool setA = (parity >> (6 - k)) & 1;
      w.AddLeftCharacter(L + MmToPoints(EanLeftCharacterRightEdgeMm(k)), setA ? EanBarsSetA[digit] : EanBarsSetB[digit],
                         chars);
    }
    // The centre guard starts at the right edge of the sixth left character.
    w.AddCentreGuard(L + MmToPoints(EanLeftCharacterRightEdgeMm(6)), guards);
    for (int k = 1; k <= 6; ++k) {
      const auto digit = static_cast<std::size_t>(row[static_cast<std::size_t>(6 + k)] - '0');
      w.AddRightCharacter(L + MmToPoints(EanRightCharacterLeftEdgeMm(6, k)), EanBarsSetC[digit], chars);
    }
    // The right guard takes the slot of a seventh right character.
    w.AddRightCharacter(L + MmToPoints(EanRightCharacterLeftEdgeMm(6, 7)), EanGuardRight, guards);
  }
  // On overflow it returns before pathCount is set.
  if (w.overflowed()) return kBadParameterErr;
  d.pathCount = w.count();

  // Text records, in order: JAN digits, ISBN line, price text.
  std::vector<TextRec> texts;
  const std::int16_t digitFont = FontOf(ctx.symbol.fontIndex, p.textStyle);
  const double f = p.textStyle.fontSize;
  const double modules95 = MmToPoints(kEan13SymbolMm);
  // Digit texts exist only for drawn rows; with the upper row off the loop does not run.
  for (int r = 0; upper && r < rows; ++r) {
    const std::string_view row = digits.substr(static_cast<std::size_t>(13 * r), 13);
    // The baseline sits textOffset below the bottom of the character bars of its row.
    const double y = -T - h - MmToPoints(p.textOffset) - r * (h + g);
    const auto add = [&](double x, std::int16_t just, std::string text, std::int16_t level) {
      texts.push_back({x, y, just, std::move(text), level, digitFont, f, 0, p.tracking, p.horizontalScale, 1});
    };
    // JAN style ignores textPlacement. The first digit is left-justified kFirstDigitOffsetMm left
    // of the symbol at group level 1, and the other twelve are centred kEanDigitCentreInsetMm in
    // from their characters' inner edges at level 2.
    if (p.symbolStyle == 1) {
      add(L - MmToPoints(kFirstDigitOffsetMm), kJustifyLeft, std::string(1, row[0]), 1);
      for (int k = 1; k <= 6; ++k)
        add(L + MmToPoints(EanLeftCharacterRightEdgeMm(k) - kEanDigitCentreInsetMm), kJustifyCentre,
            std::string(1, row[static_cast<std::size_t>(k)]), 2);
      for (int k = 1; k <= 6; ++k)
        add(L + MmToPoints(EanRightCharacterLeftEdgeMm(6, k) + kEanDigitCentreInsetMm), kJustifyCentre,
            std::string(1, row[static_cast<std::size_t>(6 + k)]), 2);
      continue;
    }
    switch (static_cast<BookDigitPlacement>(p.textPlacement)) {
      // Spreads 13 centres evenly from L + f/4 to L + modules95 - f/4. For k = 12: f/4 + 12 *
      // (modules95 - f/2)/12 = modules95 - f/4.
      case BookDigitPlacement::New:
        for (int k = 0; k < 13; ++k)
          add(L + f / 4 + k * ((modules95 - f / 2) / 12), kJustifyCentre, std::string(1, row[static_cast<std::size_t>(k)]),
              k == 0 ? 1 : 2);
        break;
      // Divides the symbol width into 13 equal cells and centres one digit in each.
      case BookDigitPlacement::Old: {
        const double c = modules95 / 13;
        for (int k = 0; k < 13; ++k)
          add(L + c / 2 + k * c, kJustifyCentre, std::string(1, row[static_cast<std::size_t>(k)]), k == 0 ? 1 : 2);
        break;
      }
      // The three single-text placements put the whole row in one text at group level 0, anchored
      // at the left edge, centre or right edge of the 95 modules.
      case BookDigitPlacement::Left: add(L, kJustifyLeft, std::string(row), 0); break;
      case BookDigitPlacement::Centre: add(L + modules95 / 2, kJustifyCentre, std::string(row), 0); break;
      case BookDigitPlacement::Right: add(L + modules95, kJustifyRight, std::string(row), 0); break;
      // Any other placement code adds no digit text.
      default: break;
    }
  }
  // Free texts join the symbol's group only when bars are drawn.
  const std::int16_t textLevel = upper ? 1 : 0;
  if (p.isbnTextOn) {
    std::string line(isbnLine);
    // With the price code on its own line, a carriage return separates the two lines and leading
    // is set. Otherwise a space joins them and leading stays 0.
    const bool split = p.priceCodeInText && p.priceCodeOnNewLine;
    if (p.priceCodeInText) line.append(split ? "\r" : " ").append(BookFieldText(p.priceCode));
    const double size = p.isbnTextStyle.fontSize;
    // Positions are relative to the top-left corner of the symbol area (L, -T). With no bars
    // drawn, the ISBN line sits at the origin.
    const double x = upper ? L + p.isbnTextX : 0, y = upper ? -T + p.isbnTextY : 0;
    texts.push_back({x, y, JustificationOf(p.isbnTextAlign), line, textLevel, FontOf(ctx.isbnFontIndex, p.isbnTextStyle),
                     size, split ? size * p.isbnLineSpacing / 100 : 0, p.isbnTracking, p.isbnHorizontalScale, 2});
  }
  if (p.priceTextOn) {
    const double size = p.priceTextStyle.fontSize;
    texts.push_back({L + p.priceTextX, -T + p.priceTextY, JustificationOf(p.priceTextAlign), ComposeBookPriceText(p),
                     textLevel, FontOf(ctx.priceFontIndex, p.priceTextStyle), size, size * p.priceLineSpacing / 100,
                     p.priceTracking, p.priceHorizontalScale, 3});
  }
  // Texts beyond the drawing's capacity are dropped from the end, which means the price text is
  // dropped first.
  const auto n = static_cast<std::int32_t>(std::min<std::size_t>(texts.size(), static_cast<std::size_t>(d.textCapacity())));
  for (std::int32_t i = 0; i < n; ++i) {
    const TextRec& t = texts[static_cast<std::size_t>(i)];
    TextInfo& ti = d.textInfo[i];
    ti.x = t.x;
    ti.y = t.y;
    ti.justification = t.justification;
    // Each text is stored length-prefixed, with the first byte holding the length, so at most 255
    // bytes are copied.
    const std::size_t len = std::min<std::size_t>(t.text.size(), 255);
    ti.text[0] = static_cast<std::uint8_t>(len);
    std::copy_n(t.text.begin(), len, ti.text + 1);
    ti.groupLevel = t.groupLevel;
    ti.fontIndex = t.fontIndex;
    ti.fontSize = t.fontSize;
    ti.leading = t.leading;
    ti.colorSlot = t.colorSlot;
  }
  d.textCount = n;

  SymbolFinish finish;
  finish.scale = p.scale;
  finish.barWidthCorrection = p.barWidthCorrection;
  finish.roundBarEnds = p.roundBarEnds != 0;
  FinishSymbolDrawing(d, box, finish, ctx.symbol, placement);
  // Each kind of text keeps its own tracking and horizontal scale.
  for (std::int32_t i = 0; i < n; ++i) {
    d.textInfo[i].tracking = texts[static_cast<std::size_t>(i)].tracking;
    d.textInfo[i].horizontalScale = texts[static_cast<std::size_t>(i)].horizontalScale;
  }
  return kNoErr;
}
