/*
 * BOOKCtrlr is the book code's panel controller. Each setter writes one field of the block that
 * Block() returns, and does nothing when there is no block. Numeric setters pass the caller's
 * value with a limit index to shared store helpers and always return 0. PrepareCodeTexts gathers
 * what the panel shows: it saves a typed "\" in the price code as a yen sign, recomputes the
 * prices, and runs the data check, which notes any fault.
 */
#include "symbologies/eanupc/book/book_ctrlr.h"

#include <array>
#include <cstring>

#include "barcode/text_style.h"
#include "barcode/text_utils.h"
#include "plugin/globals.h"
#include "symbologies/eanupc/book/book_art.h"
#include "symbologies/eanupc/book/book_checks.h"

namespace {

// The book code's limit tables, in the order of its setters.
enum BookLimit : std::size_t {
  // Each enumerator indexes kBookLimits, so the two lists must stay in the same order.
  kScaleLimit,
  kLengthLimit,  // bar height, row gap and all four margins: the book code has no negative margins
  kCorrectionLimit,
  kFontSizeLimit,
  kOffsetLimit,
  kTrackingLimit,
  kHorizontalScaleLimit,
  kBookLimitCount
};
// Each entry pairs a lower and an upper bound. Column splits them into the two flat arrays the
// controller exposes.
constexpr std::array<LimitPair, kBookLimitCount> kBookLimits = {
    kScaleLimits,     kLengthLimits,   kBarWidthCorrectionLimits, kFontSizeLimits,
    kSignedLengthLimits, kTrackingLimits, kHorizontalScaleLimits};
// Builds, at compile time, the column of every entry's chosen side. Column(&LimitPair::upper)
// yields all the upper bounds in enum order.
constexpr auto Column(double LimitPair::*side) {
  std::array<double, kBookLimitCount> column{};
  for (std::size_t i = 0; i < kBookLimitCount; ++i) column[i] = kBookLimits[i].*side;
  return column;
}
constexpr std::array<double, kBookLimitCount> kLower = Column(&LimitPair::lower);
constexpr std::array<double, kBookLimitCount> kUpper = Column(&LimitPair::upper);

// A character of 2.75 mm: its height and cap height in points.
constexpr double kStandardCharacterPt = 7.7952755905511815;

}  // namespace

// 2.75 mm is 2.75 / 25.4 × 72 ≈ 7.795 pt, passed both as the height and as the cap height.
double BookStandardTextSize() { return StandardTextSize(kStandardCharacterPt, kStandardCharacterPt); }

// The pointers refer to namespace-scope constexpr arrays, so they stay valid for the controller's
// whole life.
BOOKCtrlr::BOOKCtrlr() {
  lowerLimits = kLower.data();
  upperLimits = kUpper.data();
}

BOOKCtrlr::~BOOKCtrlr() = default;

// Sets the digit font size back to the standard size. It returns that size multiplied by the
// block's scale, or 0 when there is no block.
double BOOKCtrlr::ResetTextSize() {
  BookParams* p = Block();
  if (!p) return 0.0;
  p->textStyle.fontSize = BookStandardTextSize();
  return p->textStyle.fontSize * p->scale;
}

void BOOKCtrlr::SetOutlineText(std::int32_t flag) {
  if (BookParams* p = Block()) p->outlineText = flag;
}

void BOOKCtrlr::SetInverted(std::int32_t flag) {
  if (BookParams* p = Block()) p->inverted = flag;
}

std::int32_t BOOKCtrlr::SetScale(double* value) {
  if (BookParams* p = Block(); p && value) StoreScale(value, LimitAt(kScaleLimit), p->scale);
  return 0;
}

// Stores one length field, named through a member pointer. The block's scale goes along with it so
// the helper can relate the value to the scale.
std::int32_t BOOKCtrlr::StoreBookLength(double* value, double BookParams::*field, std::size_t limit) {
  if (BookParams* p = Block(); p && value) StoreLength(value, LimitAt(limit), p->*field, p->scale);
  return 0;
}

std::int32_t BOOKCtrlr::SetBarHeight(double* value) { return StoreBookLength(value, &BookParams::barHeight, kLengthLimit); }
std::int32_t BOOKCtrlr::SetAddOnGap(double* value) { return StoreBookLength(value, &BookParams::rowGap, kLengthLimit); }
std::int32_t BOOKCtrlr::SetLeftMargin(double* value) { return StoreBookLength(value, &BookParams::leftMargin, kLengthLimit); }
std::int32_t BOOKCtrlr::SetRightMargin(double* value) { return StoreBookLength(value, &BookParams::rightMargin, kLengthLimit); }
std::int32_t BOOKCtrlr::SetTopMargin(double* value) { return StoreBookLength(value, &BookParams::topMargin, kLengthLimit); }
std::int32_t BOOKCtrlr::SetBottomMargin(double* value) {
  return StoreBookLength(value, &BookParams::bottomMargin, kLengthLimit);
}
std::int32_t BOOKCtrlr::SetTextOffset(double* value) { return StoreBookLength(value, &BookParams::textOffset, kOffsetLimit); }

std::int32_t BOOKCtrlr::SetBarWidthReduction(double* value) {
  if (BookParams* p = Block(); p && value) StorePlain(value, LimitAt(kCorrectionLimit), p->barWidthCorrection);
  return 0;
}

// A negative index only queries and changes nothing. The result is the index held before the call,
// or the argument itself when there is no block.
std::int32_t BOOKCtrlr::SelectFont(std::int32_t index) {
  BookParams* p = Block();
  if (!p) return index;
  const std::int32_t before = p->textStyle.fontIndex;
  if (index >= 0) p->textStyle.fontIndex = static_cast<std::int16_t>(index);
  return before;
}

void BOOKCtrlr::SetFontName(std::string_view name) {
  if (BookParams* p = Block()) SetTextStyleFontName(p->textStyle, name);
}

void BOOKCtrlr::SetFontStyle(std::int16_t style) {
  if (BookParams* p = Block()) p->textStyle.styleKind = style;
}

std::int32_t BOOKCtrlr::SetFontSize(double* value) {
  if (BookParams* p = Block(); p && value) StoreFontSize(value, LimitAt(kFontSizeLimit), p->textStyle.fontSize, p->scale);
  return 0;
}

void BOOKCtrlr::SetTextPlacement(std::int16_t index) {
  if (BookParams* p = Block()) p->textPlacement = index;
}

std::int32_t BOOKCtrlr::SetTracking(double* value) {
  if (BookParams* p = Block(); p && value) StorePlain(value, LimitAt(kTrackingLimit), p->tracking);
  return 0;
}

std::int32_t BOOKCtrlr::SetHorizontalScale(double* value) {
  if (BookParams* p = Block(); p && value) StorePlain(value, LimitAt(kHorizontalScaleLimit), p->horizontalScale);
  return 0;
}

void BOOKCtrlr::SetRoundBarEnds(std::int32_t flag) {
  if (BookParams* p = Block()) p->roundBarEnds = flag;
}

// The steps run in a fixed order, so the prices and the check read the price code after its "\"
// has been rewritten.
BookCodeTexts BOOKCtrlr::PrepareCodeTexts() {
  BookCodeTexts t;
  BookParams* p = Block();
  if (!p) return t;
  t.isbn = BookFieldText(p->isbnData);
  // A price code stored with "\" (typed on a keyboard that has no yen key) is kept with "¥".
  char price[kBookFieldBytes + 2] = {};
  const std::string_view stored = BookFieldText(p->priceCode);
  std::memcpy(price, stored.data(), stored.size());
  // The field is written back only when EscapeBackslashAsYen reports a change.
  if (EscapeBackslashAsYen(price)) SetBookField(p->priceCode, price);
  t.priceCode = BookFieldText(p->priceCode);
  RecomputeBookPrices(*p);
  t.upperPrefix = BookFieldText(p->isbnPrefix);
  t.lowerPrefix = BookFieldText(p->pricePrefix);
  // The check digit and row digits shown come from this one check. Without a valid check they stay
  // "?".
  const BookData data = CheckAndNoteBookData(*p);
  t.check = data.check;
  t.upperDigits = data.upperOut;
  t.lowerDigits = data.lowerOut;
  t.valid = data.valid;
  return t;
}
