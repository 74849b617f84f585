#include "symbologies/databar/rss14.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "barcode/art/linear_art.h"
#include "barcode/merge_data/merge_field_rule.h"
#include "barcode/check_digits.h"
#include "symbologies/gs1/gs1_reading.h"
#include "symbologies/databar/big_decimal.h"
#include "symbologies/databar/databar_module_rows.h"
#include "symbologies/databar/rss_element_widths.h"
#include "symbologies/gs1/gs1_content.h"
#include "symbologies/gs1/gs1_fault_note.h"

// ---- data

namespace {

// The text as the one reading reads it when it is "(01)" and 14 digits whose last is the check digit
// of the first 13, or, outside a data-merge field, 13 digits (whose check digit the reading adds),
// and nothing else: the GTIN with its check digit. False for any other text: the reading then reads
// it, refuses a data-merge field's 13 digits (its key is taken only whole) and names what it refuses.
bool ReadPlainGtin(std::string_view data, std::size_t capacity, Rss14Data& out) {
  constexpr std::string_view kAi = "(01)";
  if (!data.starts_with(kAi) || (data.size() != kAi.size() + 13 && data.size() != kAi.size() + 14)) return false;
  const std::string_view digits = data.substr(kAi.size());
  for (const char c : digits)
    if (c < '0' || c > '9') return false;
  const char check = Mod10Weight3CheckDigit(digits.substr(0, 13));
  if (digits.size() == 14 ? digits[13] != check : ReadingRecordField()) return false;
  if (kAi.size() + 14 > capacity) return false;
  out.valid = true;
  out.text.append(kAi);
  out.text.append(digits.substr(0, 13));
  out.text.append(std::string_view(&check, 1));
  out.digits = digits.substr(0, 13);
  out.checkDigit = check;
  return true;
}

}  // namespace

Rss14Data ParseRss14Data(std::string_view data, std::size_t capacity) {
  Rss14Data out;
  // the form nearly every record takes, read without the general reading's steps
  if (ReadPlainGtin(data, capacity, out)) return out;
  // The one reading, its check digit completed when left out (the text may grow by it): exactly one
  // element string, (01) with its 14 digits and its right check digit.
  const Gs1Reading reading = ReadGs1Text(data, {});
  if (!reading.Ok()) {
    out.fault = reading.fault;
    HintBareGtin(&out.fault, data);
    return out;
  }
  const Gs1Element& first = reading.elements.front();
  if (reading.elements.size() != 1 || first.ai != "01") {
    out.fault.kind = Gs1FaultKind::kGtinOnly;
    out.fault.ai = first.ai != "01" ? first.ai.view() : reading.elements[1].ai.view();
    return out;
  }
  // The record's texts hold `capacity` bytes: a text that would not fit is refused, never cut.
  if (reading.completed.size() > capacity) return out;
  out.valid = true;
  out.text.append(reading.completed);
  out.digits = first.value.substr(0, 13);
  out.checkDigit = first.value[13];
  return out;
}

int EncodeRss14(PascalText& data, char* checkDigit) {
  const std::string_view typed(reinterpret_cast<const char*>(data.data() + 1), data[0]);
  const Rss14Data r = ParseRss14Data(typed, data.size() - 1);
  NoteGs1Fault(r.fault);
  if (r.valid) {
    data[0] = static_cast<std::uint8_t>(r.text.size());
    std::copy(r.text.begin(), r.text.end(), data.begin() + 1);
  }
  const char check[] = {r.checkDigit, '\0'};
  return StoreLinearEncoding(r.valid, r.text, r.digits, check, checkDigit);
}

// ---- widths

namespace {

// 3^k mod 79 for the 32 elements of the four data characters (ISO/IEC 24724 checksum weights).
constexpr std::array<int, 32> kRss14ChecksumWeights = PowersOfThreeModulo<32>(79);
static_assert(kRss14ChecksumWeights[31] == 59);  // 3^31 mod 79

using Rss14Character = std::array<std::int32_t, 8>;  // odd and even widths interleaved, odd first

// The four widths of every value of every group's odd and even halves, worked out at compile time by
// ComputeRssElementWidths (each at most 9 modules), and where each group's values start.
constexpr std::size_t HalfValues(std::span<const RssCharacterGroup> groups, bool odd) {
  std::size_t n = 0;
  for (const RssCharacterGroup& g : groups) n += static_cast<std::size_t>(odd ? g.oddTotal : g.evenTotal);
  return n;
}
template <std::size_t OddValues, std::size_t EvenValues>
struct Rss14WidthTable {
  std::array<std::array<std::int8_t, 4>, OddValues> odd{};
  std::array<std::array<std::int8_t, 4>, EvenValues> even{};
  std::array<std::size_t, 5> oddAt{}, evenAt{};
};
template <std::size_t OddValues, std::size_t EvenValues>
constexpr Rss14WidthTable<OddValues, EvenValues> BuildRss14WidthTable(std::span<const RssCharacterGroup> groups,
                                                                      bool outside) {
  Rss14WidthTable<OddValues, EvenValues> t;
  std::size_t odd = 0, even = 0;
  const auto put = [](std::array<std::int8_t, 4>& out, int value, int modules, int widest, int noNarrow) {
    std::array<std::int32_t, 4> w{};
    ComputeRssElementWidths(w, value, modules, 4, widest, noNarrow);
    for (std::size_t k = 0; k < 4; ++k) out[k] = static_cast<std::int8_t>(w[k]);
  };
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const RssCharacterGroup& group = groups[g];
    t.oddAt[g] = odd;
    t.evenAt[g] = even;
    for (int v = 0; v < group.oddTotal; ++v) put(t.odd[odd++], v, group.oddModules, group.widestOdd, outside ? 1 : 0);
    for (int v = 0; v < group.evenTotal; ++v)
      put(t.even[even++], v, group.evenModules, group.widestEven, outside ? 0 : 1);
  }
  return t;
}
constexpr auto kRss14OutsideWidths =
    BuildRss14WidthTable<HalfValues(kRss14OutsideGroups, true), HalfValues(kRss14OutsideGroups, false)>(
        kRss14OutsideGroups, true);
constexpr auto kRss14InsideWidths =
    BuildRss14WidthTable<HalfValues(kRss14InsideGroups, true), HalfValues(kRss14InsideGroups, false)>(
        kRss14InsideGroups, false);
// The groups' value counts: outside 283 odd and 241 even halves, inside 153 and 130.
static_assert(kRss14OutsideWidths.odd.size() == 283 && kRss14OutsideWidths.even.size() == 241 &&
              kRss14InsideWidths.odd.size() == 153 && kRss14InsideWidths.even.size() == 130);

// The widths of character value `value` of the outside (characters 1 and 3) or inside groups.
template <class Table>
Rss14Character Rss14CharacterFrom(const Table& table, std::span<const RssCharacterGroup> groups, int value,
                                  bool outside) {
  std::size_t g = 0;
  while (g + 1 < groups.size() && value >= groups[g + 1].start) ++g;
  const RssCharacterGroup& group = groups[g];
  const int v = value - group.start;
  const int oddValue = outside ? v / group.evenTotal : v % group.oddTotal;
  const int evenValue = outside ? v % group.evenTotal : v / group.oddTotal;
  const auto& odd = table.odd[table.oddAt[g] + static_cast<std::size_t>(oddValue)];
  const auto& even = table.even[table.evenAt[g] + static_cast<std::size_t>(evenValue)];
  Rss14Character c{};
  for (std::size_t i = 0; i < 4; ++i) {
    c[2 * i] = odd[i];
    c[2 * i + 1] = even[i];
  }
  return c;
}

Rss14Character Rss14CharacterWidths(int value, bool outside) {
  return outside ? Rss14CharacterFrom(kRss14OutsideWidths, kRss14OutsideGroups, value, true)
                 : Rss14CharacterFrom(kRss14InsideWidths, kRss14InsideGroups, value, false);
}

}  // namespace

int ComputeRss14Elements(std::string_view digits, bool stacked, bool linkage, std::span<std::int32_t> elements,
                         bool& rightFinder3) {
  assert(digits.size() == 13 &&
         elements.size() >= static_cast<std::size_t>(stacked ? kRss14StackedElements : kRss14Elements));
  // value = linkage x 10^13 + the 13 digits: high word the linkage digit and the first five digits
  LongDecimal value{0, 0};
  for (std::size_t i = 0; i < 13; ++i) {
    std::uint32_t& word = value[i < 5 ? 0 : 1];
    word = 10 * word + static_cast<std::uint32_t>(digits[i] - '0');
  }
  if (linkage) value[0] += 100000;
  const auto rightPair = static_cast<int>(DivideBigDecimal(value, 4537077));
  const auto leftPair = static_cast<int>(value[1]);  // below 10^14 / 4 537 077 < 10^8: the low word
  const std::array<Rss14Character, 4> data = {
      Rss14CharacterWidths(leftPair / 1597, true), Rss14CharacterWidths(leftPair % 1597, false),
      Rss14CharacterWidths(rightPair / 1597, true), Rss14CharacterWidths(rightPair % 1597, false)};

  // checksum over the four characters' elements in natural order
  int checksum = 0;
  for (std::size_t c = 0; c < 4; ++c)
    for (std::size_t j = 0; j < 8; ++j) checksum += data[c][j] * kRss14ChecksumWeights[8 * c + j];
  checksum %= 79;
  if (checksum >= 8) ++checksum;
  if (checksum >= 72) ++checksum;
  const auto& leftFinder = kRss14FinderPatterns[static_cast<std::size_t>(checksum / 9)];
  const auto& rightFinder = kRss14FinderPatterns[static_cast<std::size_t>(checksum % 9)];
  rightFinder3 = checksum % 9 == 3;

  // guard, character 1, left finder, character 2 reversed | character 4, right finder reversed,
  // character 3 reversed, guard
  int n = 0;
  const auto put = [&](std::int32_t w) { elements[static_cast<std::size_t>(n++)] = w; };
  put(1);
  put(1);
  for (std::size_t j = 0; j < 8; ++j) put(data[0][j]);
  for (std::size_t j = 0; j < 5; ++j) put(leftFinder[j]);
  for (std::size_t j = 0; j < 8; ++j) put(data[1][7 - j]);
  if (stacked) {
    // the top row's closing guard, the bottom row's opening guard starting the new row
    put(1);
    put(1);
    put(-1);
    put(1);
  }
  for (std::size_t j = 0; j < 8; ++j) put(data[3][j]);
  for (std::size_t j = 0; j < 5; ++j) put(rightFinder[4 - j]);
  for (std::size_t j = 0; j < 8; ++j) put(data[2][7 - j]);
  put(1);
  put(1);
  return n;
}

void ComputeRss14Widths(std::span<std::int32_t> widths, std::int16_t& count, bool stacked, bool linkage,
                        bool& rightFinder3) {
  if (!gQaviGlobals) return;
  const std::string_view digits = WorkText(gQaviGlobals->encodedData);
  if (digits.size() != 13 || !std::all_of(digits.begin(), digits.end(), IsAsciiDigit)) return;
  count = static_cast<std::int16_t>(ComputeRss14Elements(digits, stacked, linkage, widths, rightFinder3));
}

// ---- separators

namespace {

constexpr int kSepLast = kRss14StackedModules - 1;  // 49
// The finders' wide parts: the left finder in the linear row and the top row, the right finder
// (reversed) in the bottom row and the linear row.
constexpr DataBarFinderSpan kLeftFinderWide[] = {{18, 30}};
constexpr DataBarFinderSpan kBottomFinderWide[] = {{19, 31}};
constexpr DataBarFinderSpan kLinearFindersWide[] = {{18, 30}, {65, 77}};

// Row `row` of an element list; empty when the list has no such row.
DataBarRow ElementRow(std::span<const std::int32_t> elements, std::size_t row) {
  DataBarRow rows[2];
  const int n = SplitDataBarRows(elements, rows);
  return row < std::size(rows) && row < static_cast<std::size_t>(n) ? rows[row] : DataBarRow{};
}

// The colours of a row's modules one after another, from its elements.
class ModuleCursor {
 public:
  explicit ModuleCursor(const DataBarRow& row) : row_(row), dark_(row.firstDark) {}
  // The colour of the next module (light past the row's end).
  bool Next() {
    while (element_ < row_.elements.size() && used_ >= std::abs(row_.elements[element_])) {
      ++element_;
      used_ = 0;
      dark_ = !dark_;
    }
    if (element_ >= row_.elements.size()) return false;
    ++used_;
    return dark_;
  }

 private:
  const DataBarRow& row_;
  std::size_t element_ = 0;
  std::int32_t used_ = 0;
  bool dark_;
};

}  // namespace

void BuildStackedSeparator(std::span<std::int32_t> widths, std::int16_t& count,
                           std::span<const std::int32_t> elements) {
  const DataBarRow top = ElementRow(elements, 0), bottom = ElementRow(elements, 1);
  ModuleCursor above(top), below(bottom);
  int n = 0;
  DataBarRunWriter out(widths, n, false);
  // modules 0-3 and 46-49 light; where the rows agree the complement, else alternating
  bool before = false;
  for (int k = 0; k < kRss14StackedModules; ++k) {
    const bool t = above.Next(), b = below.Next();
    bool value = false;
    if (k >= 4 && k <= kSepLast - 4 && k < top.modules && k < bottom.modules) value = t == b ? !t : !before;
    out.Put(value, 1);
    before = value;
  }
  out.Finish();
  count = static_cast<std::int16_t>(n);
}

void BuildStackedOmniSeparators(std::span<std::int32_t> widths, std::int16_t& count,
                                std::span<const std::int32_t> elements, bool rightFinder3) {
  // the exception for right finder value 3: module 28's value moves to module 29
  int n = 0;
  DataBarRow rows[2];
  if (SplitDataBarRows(elements, rows) < 2) rows[1] = {};
  AppendDataBarSeparatorRuns(rows[0], kLeftFinderWide, 4, 4, false, widths, n);
  AppendDataBarMiddleSeparatorRuns(kRss14StackedModules, true, widths, n);  // dark from module 5
  AppendDataBarSeparatorRuns(rows[1], kBottomFinderWide, 4, 4, true, widths, n, rightFinder3 ? 28 : -1);
  count = static_cast<std::int16_t>(n);
}

void BuildRss14CompositeSeparator(std::span<std::int32_t> widths, std::int16_t& count,
                                  std::span<const std::int32_t> elements, bool rightFinder3) {
  // modules 0-3 and 92-95 light; the exception for right finder value 3: module 74's value moves to
  // module 75
  int n = 0;
  AppendDataBarSeparatorRuns(ElementRow(elements, 0), kLinearFindersWide, 4, 4, false, widths, n,
                             rightFinder3 ? 74 : -1);
  count = static_cast<std::int16_t>(n);
}

void BuildStackedCompositeSeparator(std::span<std::int32_t> widths, std::int16_t& count,
                                    std::span<const std::int32_t> elements) {
  int n = 0;
  AppendDataBarSeparatorRuns(ElementRow(elements, 0), kLeftFinderWide, 4, 4, false, widths, n);
  count = static_cast<std::int16_t>(n);
}

// ---- size

double MeasureRss14Size(std::int16_t version, double moduleWidth, double leftMargin, double rightMargin,
                        std::int16_t sizeBasis) {
  const int symbol = Rss14SymbolOf(version);
  const bool composite = Rss14CompositeOf(version) > 0;
  int modules = 0;
  if (symbol == 0 || symbol == 1) modules = composite ? kRss14CompositeModules : kRss14Modules;
  if (symbol == 2 || symbol == 3) modules = composite ? kRss14StackedCompositeModules : kRss14StackedModules;
  const double margins = sizeBasis == 1 ? 0.0 : leftMargin + rightMargin;
  return modules * moduleWidth + margins;
}
