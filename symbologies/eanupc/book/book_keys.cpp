/*
 * Defines the shared key table that maps each key name to its value kind, its field accessor and
 * its missing-key rule. It also defines the preset record order, a lookup by name, and the
 * conversions between the block and the wire values that use an older coding. Readers and writers
 * reach a field only through the accessor, so one table serves both directions. BookWireOf must be
 * called before writing O, Y, R and S. IsbnAlignFromOlder and PlacementFromOlder turn O and Y back
 * into block values.
 */
#include "symbologies/eanupc/book/book_keys.h"

#include "barcode/symbol_frame.h"

namespace {

using K = BookKeyValue;
using M = BookKeyMissing;
using P = BookParams;
using Wi = BookKeyWire;

// Each row's accessor is a captureless lambda, so it converts to the table's function pointer
// type. It returns the address of the field in either the block or the wire record. Array fields
// decay to their element pointer. The void casts keep the unused parameter quiet.
#define BOOK_FIELD(expr) [](P & p, Wi & w) -> BookFieldRef { (void)p; (void)w; return expr; }

}  // namespace

// Rows without a missing-rule column are kRequired. "m" and "d" both address priceCode. The true
// flag marks the keys N, Q, R, S, T, U, X, a and b as fixed-point in older symbols.
const std::array<BookKey, 68> kBookKeys{{
    {"A", K::kFlag, BOOK_FIELD(&p.isbnTextOn)},
    {"B", K::kFlag, BOOK_FIELD(&p.priceSymbolOn)},
    {"C", K::kReal, BOOK_FIELD(&p.scale)},
    {"F", K::kReal, BOOK_FIELD(&p.barWidthCorrection)},
    {"G", K::kReal, BOOK_FIELD(&p.barHeight)},
    {"H", K::kReal, BOOK_FIELD(&p.leftMargin)},
    {"I", K::kReal, BOOK_FIELD(&p.rightMargin)},
    {"J", K::kReal, BOOK_FIELD(&p.topMargin)},
    {"K", K::kReal, BOOK_FIELD(&p.bottomMargin)},
    {"L", K::kReal, BOOK_FIELD(&p.rowGap)},
    {"M", K::kFlag, BOOK_FIELD(&p.opacityOn)},
    {"M0", K::kReal, BOOK_FIELD(&p.opacity), M::kDefault, 0},
    {"N", K::kReal, BOOK_FIELD(&p.isbnTextStyle.fontSize), M::kRequired, 0, true},
    {"O", K::kShort, BOOK_FIELD(&w.olderAlign)},
    {"P", K::kFlag, BOOK_FIELD(&p.priceCodeOnNewLine)},
    {"Q", K::kReal, BOOK_FIELD(&p.isbnLineSpacing), M::kRequired, 0, true},
    {"R", K::kReal, BOOK_FIELD(&w.isbnTextXFromCorner), M::kRequired, 0, true},
    {"S", K::kReal, BOOK_FIELD(&w.isbnTextYFromCorner), M::kRequired, 0, true},
    {"T", K::kReal, BOOK_FIELD(&p.isbnTracking), M::kRequired, 0, true},
    {"U", K::kReal, BOOK_FIELD(&p.isbnHorizontalScale), M::kRequired, 0, true},
    {"V", K::kShort, BOOK_FIELD(&p.textStyle.fontIndex)},
    {"W", K::kPascal, BOOK_FIELD(p.textStyle.fontName)},
    {"W0", K::kLong, BOOK_FIELD(&p.textStyle.styleKind), M::kDefault, -1},
    {"X", K::kReal, BOOK_FIELD(&p.textStyle.fontSize), M::kRequired, 0, true},
    {"Y", K::kShort, BOOK_FIELD(&w.olderPlacement)},
    {"Z", K::kReal, BOOK_FIELD(&p.textOffset)},
    {"a", K::kReal, BOOK_FIELD(&p.tracking), M::kRequired, 0, true},
    {"b", K::kReal, BOOK_FIELD(&p.horizontalScale), M::kRequired, 0, true},
    {"c", K::kField, BOOK_FIELD(p.isbnData), M::kSpecial},
    {"m", K::kField, BOOK_FIELD(p.priceCode), M::kSpecial},
    {"d", K::kField, BOOK_FIELD(p.priceCode), M::kSpecial},
    {"e", K::kField, BOOK_FIELD(p.isbnPrefix)},
    {"f", K::kField, BOOK_FIELD(p.pricePrefix)},
    {"g", K::kShort, BOOK_FIELD(&p.isbnForm), M::kSpecial},
    {"h", K::kFlag, BOOK_FIELD(&p.priceCodeInText), M::kSpecial},
    {"i", K::kFlag, BOOK_FIELD(&p.isbnSymbolOn), M::kSpecial},
    {"j", K::kFlag, BOOK_FIELD(&p.outlineText), M::kDefault, 0},
    {"k", K::kShort, BOOK_FIELD(&p.isbnTextStyle.fontIndex), M::kSpecial},
    {"l", K::kPascal, BOOK_FIELD(p.isbnTextStyle.fontName), M::kSpecial},
    {"l0", K::kLong, BOOK_FIELD(&p.isbnTextStyle.styleKind), M::kDefault, -1},
    {"n", K::kFlag, BOOK_FIELD(&p.priceTextOn), M::kSpecial},
    {"o", K::kShort, BOOK_FIELD(&p.priceTextStyle.fontIndex)},
    {"p", K::kPascal, BOOK_FIELD(p.priceTextStyle.fontName)},
    {"p0", K::kLong, BOOK_FIELD(&p.priceTextStyle.styleKind), M::kDefault, -1},
    {"q", K::kReal, BOOK_FIELD(&p.priceTextStyle.fontSize)},
    {"r", K::kReal, BOOK_FIELD(&p.priceTextX)},
    {"s", K::kReal, BOOK_FIELD(&p.priceTextY)},
    {"t", K::kReal, BOOK_FIELD(&p.priceTracking)},
    {"u", K::kReal, BOOK_FIELD(&p.priceHorizontalScale)},
    {"v", K::kText, BOOK_FIELD(p.priceLabel)},
    {"w", K::kText, BOOK_FIELD(p.priceSuffix)},
    {"x", K::kFlag, BOOK_FIELD(&p.thousandsSeparator)},
    {"y", K::kShort, BOOK_FIELD(&p.priceTextAlign), M::kDefault, 0},
    {"z", K::kShort, BOOK_FIELD(&p.isbnTextAlign), M::kSpecial},
    {"a0", K::kShort, BOOK_FIELD(&p.textPlacement), M::kSpecial},
    {"a1", K::kShort, BOOK_FIELD(&p.taxIncludedForm), M::kSpecial},
    {"a2", K::kText, BOOK_FIELD(p.taxLabel)},
    {"a3", K::kText, BOOK_FIELD(p.baseLabel)},
    {"a4", K::kText, BOOK_FIELD(p.taxSuffix)},
    {"a5", K::kReal, BOOK_FIELD(&p.taxRate)},
    {"a6", K::kShort, BOOK_FIELD(&p.rounding)},
    {"a7", K::kText, BOOK_FIELD(p.rateSuffix)},
    {"a8", K::kReal, BOOK_FIELD(&p.priceLineSpacing), M::kDefault, 175},
    {"a9", K::kFlag, BOOK_FIELD(&p.roundBarEnds), M::kDefault, 0},
    {"b0", K::kShort, BOOK_FIELD(&p.symbolStyle), M::kDefault, 0},
    {"A2", K::kFlag, BOOK_FIELD(&p.inverted), M::kDefault, 0},
    {"A3", K::kFlag, BOOK_FIELD(&p.overprintBars), M::kDefault, 0},
    {"A4", K::kFlag, BOOK_FIELD(&p.overprintText), M::kDefault, 0},
}};

#undef BOOK_FIELD

// Holds 67 names: every table key except "d". Names not shown here are looked up through
// FindBookKey.
const std::array<std::string_view, 67> kBookPresetKeyOrder{
    "A", "B", "C", "F", "G", "H", "I", "J", "K", "L", "M0", "M", "N", "O", "P", "Q", "R", "S", "T",
    "U", "V", "W", "W0", "X", "Y", "Z", "a", "b", "c", "m", "e", "f", "g", "h", "i", "j", "k", "l",
    "l0", "n", "o", "p", "p0", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z", "a0", "a1", "a2", "a3",
    "a4", "a5", "a6", "a7", "a8", "a9", "b0", "A2", "A3", "A4"};

// Linear search, case-sensitive, returning the first row whose name matches exactly. It returns
// nullptr for an unknown key.
const BookKey* FindBookKey(std::string_view key) {
  for (const BookKey& k : kBookKeys)
    if (k.key == key) return &k;
  return nullptr;
}

BookKeyWire BookWireOf(const BookParams& p) {
  BookKeyWire w;
  // Align 0..2 becomes 1..3; for example, centre (1) becomes 2. Out-of-range values are written as
  // 1.
  w.olderAlign = p.isbnTextAlign >= 0 && p.isbnTextAlign <= 2 ? static_cast<std::int16_t>(p.isbnTextAlign + 1) : 1;
  // The older coding knows no separate new and old standard placement: both are its 0.
  static constexpr std::int16_t kOlderPlacement[] = {0, 0, 1, 2, 3};
  // Placements 2..4 become 1..3. Out-of-range values are written as 1.
  w.olderPlacement = p.textPlacement >= 0 && p.textPlacement <= 4 ? kOlderPlacement[p.textPlacement] : 1;
  // R and S are measured from the background's outer corner, while the block measures from (left
  // margin, -top margin). For example, a 2 mm left margin (5.669 pt) with isbnTextX 10 writes
  // 15.669.
  w.isbnTextXFromCorner = MmToPoints(p.leftMargin) + p.isbnTextX;
  w.isbnTextYFromCorner = p.isbnTextY - MmToPoints(p.topMargin);
  return w;
}

// Values 1..3 map back to 0..2. Every other value gives 0, including those above 4, which are
// first set to 1.
std::int16_t IsbnAlignFromOlder(std::int16_t o) {
  if (o > 4) o = 1;
  return o >= 1 && o <= 3 ? static_cast<std::int16_t>(o - 1) : 0;
}

// 0 becomes Old, 1 Left, 2 Centre, 3 Right and 4 Left, and out-of-range values are read as 0. A
// block written with New therefore reads back as Old.
std::int16_t PlacementFromOlder(std::int16_t y) {
  if (y > 4 || y < 0) y = 0;
  static constexpr std::int16_t kPlacement[] = {1, 2, 3, 4, 2};
  return kPlacement[y];
}
