/*
 * Turns a 13-digit GTIN body into GS1 DataBar Limited and draws it. EncodeRssLimited checks and
 * normalises the typed text. ComputeLimitedElements splits the number, plus the linkage value for
 * composite versions, into a left and a right character value, derives 14 widths for each, adds a
 * check character from a weighted checksum and lays out 47 elements. BuildRssLimitedGeometry draws
 * any composite component and its separator, then the bars, the background outline and the
 * finishing texts through the shared DataBar helpers, while MeasureRssLimitedSize gives the width
 * without drawing.
 */
#include "symbologies/databar/rss_limited.h"

#include <algorithm>
#include <array>
#include <vector>

#include "barcode/art/linear_art.h"
#include "symbologies/databar/big_decimal.h"
#include "symbologies/databar/composite/composite_rows.h"
#include "symbologies/databar/databar_module_rows.h"
#include "symbologies/databar/rss14.h"
#include "symbologies/databar/rss_element_widths.h"
#include "symbologies/gs1/gs1_fault_note.h"

int RssLimitedCompositeOf(std::int16_t version) {
  switch (version) {
    case 0:
      return 0;
    case 2:
      return 1;
    case 4:
      return 2;
    default:
      return -1;
  }
}

// Linear search for the last group whose start is at or below value: 183064 gives 1, 183063 gives
// 0.
int FindLimitedGroup(std::int32_t value) {
  if (value < 0 || value >= kLimitedCharacterValues) return -1;
  int g = 0;
  while (g + 1 < static_cast<int>(kLimitedGroups.size()) && value >= kLimitedGroups[static_cast<std::size_t>(g + 1)].start)
    ++g;
  return g;
}

int EncodeRssLimited(PascalText& data, char* checkDigit) {
  // The length byte data[0] bounds the view and data.size() - 1 is passed as the room; on success
  // data is rewritten with the parsed text, so the buffer holds the normalised form.
  const std::string_view typed(reinterpret_cast<const char*>(data.data() + 1), data[0]);
  Rss14Data r = ParseRss14Data(typed, data.size() - 1);
  NoteGs1Fault(r.gs1Fault);
  // Limited holds GTINs of indicator digit 0 or 1 only
  if (r.valid && r.digits[0] != '0' && r.digits[0] != '1') r = Rss14Data{};
  if (r.valid) {
    data[0] = static_cast<std::uint8_t>(r.text.size());
    std::copy(r.text.begin(), r.text.end(), data.begin() + 1);
  }
  const char check[] = {r.checkDigit, '\0'};
  return StoreLinearEncoding(r.valid, r.text, r.digits, check, checkDigit);
}

namespace rss_limited_widths {

using LimitedCharacter = std::array<std::int32_t, 14>;  // odd and even widths interleaved, odd first

// Splits the value inside its group: the quotient by evenTotal picks the odd widths and the
// remainder the even ones, so 184000 in group 1 gives v = 936, odd index 1 and even index 208.
// Callers keep value below kLimitedCharacterValues, since the group index is used here unchecked.
LimitedCharacter LimitedCharacterWidths(std::int32_t value) {
  const LimitedCharacterGroup& group = kLimitedGroups[static_cast<std::size_t>(FindLimitedGroup(value))];
  const std::int32_t v = value - group.start;
  std::array<std::int32_t, 7> odd{}, even{};
  ComputeRssElementWidths(odd, static_cast<int>(v / group.evenTotal), group.oddModules, 7, group.widestOdd, 1);
  ComputeRssElementWidths(even, static_cast<int>(v % group.evenTotal), group.evenModules, 7, group.widestEven, 0);
  LimitedCharacter c{};
  for (std::size_t i = 0; i < 7; ++i) {
    c[2 * i] = odd[i];
    c[2 * i + 1] = even[i];
  }
  return c;
}

// 3^k mod 89 for the 28 elements of the two characters.
constexpr std::array<int, 28> kLimitedWeights = PowersOfThreeModulo<28>(89);

}  // namespace rss_limited_widths

int ComputeLimitedElements(std::string_view digits, bool linkage, std::span<std::int32_t> elements) {
  using namespace rss_limited_widths;
  if (digits.size() != 13 || elements.size() < static_cast<std::size_t>(kLimitedElements)) return 0;
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return 0;
  // the value as a long decimal: high word the first five digits, low word the last eight
  LongDecimal value{0, 0};
  // Five digits go into word 0 and eight into word 1, so each word holds a plain decimal part of
  // the number.
  for (std::size_t i = 0; i < 13; ++i) {
    std::uint32_t& word = value[i < 5 ? 0 : 1];
    word = 10 * word + static_cast<std::uint32_t>(digits[i] - '0');
  }
  if (linkage) {
    // Adds the linkage value word by word, carrying the low word's overflow into the high word
    // before reducing the low word.
    value[1] += static_cast<std::uint32_t>(kLimitedLinkageValue % kLongDecimalWordBase);
    value[0] += static_cast<std::uint32_t>(kLimitedLinkageValue / kLongDecimalWordBase) + value[1] / kLongDecimalWordBase;
    value[1] %= kLongDecimalWordBase;
  }
  // The value DivideBigDecimal returns is the right character (below 2 013 571), and the quotient
  // it leaves in value gives the left one.
  const auto right = static_cast<std::int32_t>(DivideBigDecimal(value, kLimitedCharacterValues));
  const auto left = static_cast<std::int32_t>(value[1]);  // below 1.2 x 10^13 / 2 013 571: the low word
  const LimitedCharacter l = LimitedCharacterWidths(left), r = LimitedCharacterWidths(right);

  // Weights 0-13 go to the left character's widths and 14-27 to the right's; a checksum of 45, for
  // example, selects table entry 52, split into odd index 52 / 21 = 2 and even index 52 % 21 = 10.
  int checksum = 0;
  for (std::size_t i = 0; i < 14; ++i) checksum += l[i] * kLimitedWeights[i] + r[i] * kLimitedWeights[14 + i];
  const int check = kLimitedCheckCharacters[static_cast<std::size_t>(checksum % 89)];
  std::array<std::int32_t, 7> odd{}, even{};
  ComputeRssElementWidths(odd, check / 21, 8, 6, 3, 1);
  ComputeRssElementWidths(even, check % 21, 8, 6, 3, 1);
  // Only six widths per half come from the table value; the seventh pair is fixed at 1, giving the
  // check character 14 elements and 18 modules.
  odd[6] = even[6] = 1;

  // Layout: two leading 1s, the left character, the interleaved check, the right character, then
  // 1, 1 and a 5-module light end, which is 2 + 3 x 14 + 3 = 47 elements and 79 modules, with
  // element 0 light.
  int n = 0;
  const auto put = [&](std::int32_t w) { elements[static_cast<std::size_t>(n++)] = w; };
  put(1);
  put(1);
  for (std::int32_t w : l) put(w);
  for (std::size_t i = 0; i < 7; ++i) {
    put(odd[i]);
    put(even[i]);
  }
  for (std::int32_t w : r) put(w);
  put(1);
  put(1);
  put(5);
  return n;
}

void ComputeLimitedWidths(std::span<std::int32_t> widths, std::int16_t& count, bool linkage) {
  // Without globals, or when the digits are refused, count keeps its previous value.
  if (!gQaviGlobals) return;
  const int n = ComputeLimitedElements(WorkText(gQaviGlobals->encodedData), linkage, widths);
  if (n > 0) count = static_cast<std::int16_t>(n);
}

double MeasureRssLimitedSize(std::int16_t version, double moduleWidth, double leftMargin, double rightMargin,
                             std::int16_t sizeBasis) {
  // CC-B versions are 10 modules wider because the linear row is shifted right under the
  // component; version 4 at 0.33 mm is 89 x 0.33 = 29.37 mm plus the margins.
  const double margins = sizeBasis == 1 ? 0.0 : leftMargin + rightMargin;
  const int composite = RssLimitedCompositeOf(version);
  if (composite < 0) return margins;
  return (composite == 2 ? kLimitedModules + 10 : kLimitedModules) * moduleWidth + margins;
}

AIErr BuildRssLimitedGeometry(const DataBarGeometryParams& p, std::string_view digits, const DataBarDrawInputs& in,
                              BarcodeDrawing& d, AIRealMatrix& placement) {
  const int compositeKind = RssLimitedCompositeOf(p.version);
  if (compositeKind < 0 || !d.paths || d.pathCapacity() < 1) return kBadParameterErr;
  // Composite versions encode with the linkage value, so the same digits give different elements
  // than version 0.
  const bool composite = compositeKind > 0;
  std::array<std::int32_t, kLimitedElements> elements{};
  if (ComputeLimitedElements(digits, composite, elements) != kLimitedElements) return kBadParameterErr;
  const double X = MmToPoints(p.moduleWidth);
  const double L = MmToPoints(p.leftMargin);
  const double T = MmToPoints(p.topMargin);
  const double bottomMargin = MmToPoints(p.bottomMargin);
  const double h = MmToPoints(p.barHeight);
  const double s = MmToPoints(p.limitedSeparatorHeight);

  // 3-4. the component and the separator under it; the linear symbol starts at the separator's x
  DataBarBars bars(d, p, in.ctx, placement);
  // y is the top of the linear bars and t the height from the symbol top to their bottom; the
  // composite branch moves y down and grows t by the component and separator heights.
  double x0 = L;
  double y = -T;
  double t = h;
  double componentEnd = 0, componentHeight = 0;
  if (composite) {
    AIRealPoint at{L + X, -T};
    const double rowHeight2D = MmToPoints(p.rowHeight2D);
    // DrawCompositeComponent leaves the component's right end in at.h, which becomes componentEnd
    // for the background outline.
    if (const AIErr err = DrawCompositeComponent(at, bars, X, rowHeight2D)) return err;
    componentEnd = at.h;
    componentHeight = (gQaviGlobals ? gQaviGlobals->composite.rows : 0) * rowHeight2D;
    if (compositeKind == 2) x0 = L + 10 * X;
    // modules 0-3 and 70-73 light, between them the complement of the linear row's first 74
    DataBarRow linear{};
    SplitDataBarRows(elements, std::span(&linear, 1));
    // The separator spans only the first 74 modules, so the trailing elements are cut from it;
    // runs keeps one slot beyond that.
    linear.modules = std::min(linear.modules, kLimitedSeparatorModules);
    std::array<std::int32_t, kLimitedSeparatorModules + 1> runs{};
    int n = 0;
    if (!AppendDataBarSeparatorRuns(linear, {}, 4, 4, false, runs, n) ||
        !DrawDataBarRuns(bars, std::span<const std::int32_t>(runs.data(), static_cast<std::size_t>(n)), false, x0, X,
                         -T - componentHeight, s))
      return kBadParameterErr;
    y = -T - componentHeight - s;
    t += componentHeight + s;
  }

  // 5. bars
  double x = x0;
  bool dark = false;
  // Elements alternate starting light, so only odd-indexed ones produce bars, centred at x + width
  // / 2; E lands after the 5-module light end.
  for (std::int32_t w : elements) {
    const double width = w * X;
    if (dark && !bars.Add(x + width / 2, width, y, y - h)) return kBadParameterErr;
    x += width;
    dark = !dark;
  }
  const double E = x;
  d.pathCount = bars.Next();
  d.lastStyledPath = 1;

  // 6. background
  const double F = t + T + bottomMargin;
  const double boxWidth = E + MmToPoints(p.rightMargin);
  const bool noMargins = DataBarWithoutMargins(p);
  const double A = componentHeight + s;
  std::vector<AIRealPoint> corners;
  // Without margins the background follows the shape: for CC-A the linear row starts at x0 = L, so
  // the outline steps only at the separator's bottom; for CC-B the separator and linear row start
  // 10 modules in, so the left side also steps in at the component's bottom.
  if (composite && noMargins && compositeKind == 1) {
    corners = {{0, 0}, {componentEnd, 0}, {componentEnd, -A}, {E, -A}, {E, -F}, {0, -F}};
  } else if (composite && noMargins) {
    corners = {{0, 0},       {componentEnd, 0}, {componentEnd, -A},         {E, -A},
               {E, -F},      {x0, -F},          {x0, -componentHeight},     {0, -componentHeight}};
  } else {
    corners = {{0, 0}, {boxWidth, 0}, {boxWidth, -F}, {0, -F}};
  }
  SetDataBarBackground(d, p, corners, composite);

  // 7. texts, the final transformation
  const DataBarBox box{.left = L, .linearEnd = E, .width = boxWidth, .height = F, .top = T, .barHeight = t,
                       .bottom = bottomMargin};
  FinishDataBarSymbol(d, p, in, box, composite, bars, placement);
  return 0;
}
