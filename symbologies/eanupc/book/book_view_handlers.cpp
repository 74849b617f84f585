// The book code panel's own handlers: code fields, output switches, price text and tax, the ISBN
// line and price-text settings, the symbol style, the text-set choice and the own up-downs.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "barcode/barcode_limits.h"
#include "barcode/fonts.h"
#include "barcode/panel/panel_lists.h"
#include "barcode/text_utils.h"
#include "plugin/ai_error.h"
#include "plugin/ui/dialog_helpers.h"
#include "plugin/errors.h"
#include "plugin/globals.h"
#include "plugin/measurement.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "platform/suites/user.h"
#include "symbologies/eanupc/book/book_checks.h"
#include "symbologies/eanupc/book/book_view.h"

using namespace book_ids;

namespace {

// Only the fully checked state counts as on; any other state of the box reads as off.
bool BookChecked(ui::WindowRef box) { return ui::GetCheck(box) == ui::Check::kChecked; }
void SetBookChecked(ui::WindowRef box, bool on) { ui::SetCheck(box, on ? ui::Check::kChecked : ui::Check::kUnchecked); }

// The number of the ISBN line or price text an edit holds, with its limits; null for another id.
struct LineNumber {
  // Points into the block passed to LineNumberOf, so writing through it changes the block
  // directly; null for an id outside the eight number edits.
  double* field;
  LimitPair limits;
  bool scaled;  // a font size: limits and shown value times the scale
  FieldUnit unit;
};
// OwnCommand sends only the eight ISBN-line and price-text number edits to OnLineNumber, so only
// those ids reach here from it; the two font sizes are the only scaled entries.
LineNumber LineNumberOf(BookParams& p, int id) {
  switch (id) {
    case kIsbnSize: return {&p.isbnTextStyle.fontSize, kFontSizeLimits, true, FieldUnit::kPoints};
    case kPriceSize: return {&p.priceTextStyle.fontSize, kFontSizeLimits, true, FieldUnit::kPoints};
    case kIsbnLeading: return {&p.isbnLineSpacing, kBookLineSpacingLimits, false, FieldUnit::kPercent};
    case kPriceLeading: return {&p.priceLineSpacing, kBookLineSpacingLimits, false, FieldUnit::kPercent};
    case kIsbnTracking: return {&p.isbnTracking, kTrackingLimits, false, FieldUnit::kEm};
    case kPriceTracking: return {&p.priceTracking, kTrackingLimits, false, FieldUnit::kEm};
    case kIsbnHorizontal: return {&p.isbnHorizontalScale, kHorizontalScaleLimits, false, FieldUnit::kPercent};
    case kPriceHorizontal: return {&p.priceHorizontalScale, kHorizontalScaleLimits, false, FieldUnit::kPercent};
    default: return {nullptr, {}, false, FieldUnit::kPlain};
  }
}

// The four text positions, held in the block unscaled; OnLinePosition shows and reads them times
// the block's scale.
double* PositionOf(BookParams& p, int id) {
  switch (id) {
    case kIsbnX: return &p.isbnTextX;
    case kIsbnY: return &p.isbnTextY;
    case kPriceX: return &p.priceTextX;
    case kPriceY: return &p.priceTextY;
    default: return nullptr;
  }
}

// The six editable parts of the price text, each a BookText that OnPriceTextPart fills whole or
// leaves as it was.
BookText* PriceTextPartOf(BookParams& p, int id) {
  switch (id) {
    case kPriceLabel: return &p.priceLabel;
    case kPriceSuffix: return &p.priceSuffix;
    case kTaxLabel: return &p.taxLabel;
    case kBaseLabel: return &p.baseLabel;
    case kTaxSuffix: return &p.taxSuffix;
    case kRateSuffix: return &p.rateSuffix;
    default: return nullptr;
  }
}

// Takes the id of an up-down from a spin-delta message's wParam and returns the edit it steps; 0
// tells OnMessage to pass the message to the base class.
int EditOfOwnSpin(int spin) {
  switch (spin) {
    case 1070: return kIsbnSize;
    case 1071: return kIsbnLeading;
    case 1072: return kIsbnX;
    case 1073: return kIsbnY;
    case 1074: return kIsbnTracking;
    case 1075: return kIsbnHorizontal;
    case 23797: return kPriceSize;
    case 1094: return kPriceLeading;
    case 23798: return kPriceX;
    case 23799: return kPriceY;
    case 23800: return kPriceTracking;
    case 23801: return kPriceHorizontal;
    default: return 0;
  }
}

}  // namespace

// Own handlers run first, inside a try, so a thrown host or memory error shows the alert and ends
// the command there, before the base class sees it.
void BOOKViewController::OnCommand(int id, ui::Notification code) {
  try {
    if (OwnCommand(id, code)) return;
  } catch (...) {  // a host error or exhausted memory: the error alert
    ShowCaughtErrorAlert();
    return;
  }
  // Reached for the shared controls and for own controls whose notification OwnCommand declined by
  // returning false.
  BarcodeViewController::OnCommand(id, code);
  // The placement also decides whether the digit tracking can be set.
  if (id == kDigitPlacement && code == ui::Notification::kSelChange) EnableDigitTracking();
}

std::intptr_t BOOKViewController::OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  // Only a spin-delta message from one of the twelve own up-downs gives a non-zero edit; every
  // other message goes to the base class.
  const int edit = message == ui::kMsgSpinDelta ? EditOfOwnSpin(static_cast<int>(wParam)) : 0;
  if (!edit) return BarcodeViewController::OnMessage(message, wParam, lParam);
  // The edit is stepped by the delta in lParam and then handled as if it had lost focus, so the
  // number passes the same read, limit, store and redraw path as a typed value.
  StepEdit(Item(edit), static_cast<double>(lParam));
  OnCommand(edit, ui::Notification::kKillFocus);
  return 0;
}

bool BOOKViewController::OwnCommand(int id, ui::Notification code) {
  using ui::Notification;
  // Without a block nothing is handled here, so every control falls through to the base class.
  if (!Block()) return false;
  switch (id) {
    case kIsbnForm:
      if (code != Notification::kSelChange) return false;
      OnCodeEdited();
      return true;
    case kIsbnData:
    case kPriceCode:
    case kUpperPrefix:
    case kLowerPrefix:
      if (code != Notification::kKillFocus) return false;
      OnCodeEdited();
      if (id == kIsbnData) WrapTabFocus(true);
      return true;
    case kIsbnTextOn:
    case kPriceCodeInText:
    case kUpperOn:
    case kLowerOn:
    case kPriceTextOn:
      if (code != Notification::kClicked) return false;
      OnOutputSwitch(id);
      return true;
    case kPriceLabel:
    case kPriceSuffix:
    case kTaxLabel:
    case kBaseLabel:
    case kTaxSuffix:
    case kRateSuffix:
      if (code != Notification::kKillFocus) return false;
      OnPriceTextPart(id);
      return true;
    case kTaxRate:
      if (code != Notification::kKillFocus) return false;
      OnPriceSetting(id);
      return true;
    case kRounding:
    case kTaxForm:
      if (code != Notification::kSelChange) return false;
      OnPriceSetting(id);
      return true;
    case kSeparator:
      if (code != Notification::kClicked) return false;
      OnPriceSetting(id);
      return true;
    case kIsbnFont:
    case kPriceFont:
      if (code != Notification::kSelChange) return false;
      OnLineFont(id);
      return true;
    case kIsbnSize:
    case kPriceSize:
    case kIsbnLeading:
    case kPriceLeading:
    case kIsbnTracking:
    case kPriceTracking:
    case kIsbnHorizontal:
    case kPriceHorizontal:
      if (code != Notification::kKillFocus) return false;
      OnLineNumber(id);
      return true;
    case kIsbnX:
    case kIsbnY:
    case kPriceX:
    case kPriceY:
      if (code != Notification::kKillFocus) return false;
      OnLinePosition(id);
      return true;
    case kIsbnStandard:
    case kPriceStandard:
    case kTwoLines:
    case kPlainStyle:
    case kJanStyle:
      if (code != Notification::kClicked) return false;
      OnLineChoice(id);
      return true;
    case kIsbnAlign:
    case kPriceAlign:
    case kTextSet:
      if (code != Notification::kSelChange) return false;
      OnLineChoice(id);
      return true;
    default: return false;
  }
}

// Whichever of the four fields was left, all four are read again, so the block always holds one
// consistent set.
void BOOKViewController::OnCodeEdited() {
  BookParams& p = *Block();
  // 1. The ISBN form: the obsolete 10-digit form only when the user confirms it.
  const int form = ui::GetCurSel(Item(kIsbnForm));
  // Selection 1 is the 13-digit form and 0 the 10-digit form; nothing changes unless the list and
  // the block disagree, and no selection (negative) leaves the form as held.
  if (form >= 0 && (form == 1) != (p.isbnForm == kIsbnForm13)) {
    if (form == 0) {
      // Declining the question puts back the 13-digit form in both the block and the list and
      // returns before any field is read.
      if (!AskYesNoQuestion(kIsbn10Question)) {
        p.isbnForm = kIsbnForm13;
        ui::SetCurSel(Item(kIsbnForm), 1);
        return;
      }
    }
    p.isbnForm = form == 1 ? kIsbnForm13 : kIsbnForm10;
  }
  // 2, 3. The four texts as typed, the price code with "¥" for "\"; the check refuses a prefix that
  // is not three digits.
  // Each whole: a text longer than its field holds refuses all four whole (none is cut), the record
  // then holding no code.
  std::string isbn = TakeDataField(kIsbnData, kBookFieldBytes);
  // Each of the three text fields is read whole, up to the field size, under the same label used
  // in the refusal message.
  const auto whole = [&](int id) { return TakeTextField(id, kBookFieldBytes, "データ"); };
  std::string price = whole(kPriceCode), upper = whole(kUpperPrefix), lower = whole(kLowerPrefix);
  // If any field was too long, all four are emptied together, so no mix of old and new codes is
  // stored.
  if (DataTooLong()) isbn = price = upper = lower = "";
  // The ISBN as printed on a book, 978 or 979 first ("978-4-7777-7123-3", "ISBN978-..."): the prefix
  // goes to its field and the rest stays, its 13th digit the check digit the check then judges (a
  // wrong one refused with the right one named), as a data file's field is read.
  if (const std::optional<BookMergeNumber> n = ReadBookMergeNumber(isbn, upper); n && IsIsbnPrefix(n->prefix)) {
    upper = n->prefix;
    isbn = n->isbn;
  }
  // The buffer is zero-filled, so the copied price code is terminated when EscapeBackslashAsYen
  // works on it in place.
  char priceText[kBookFieldBytes + 2] = {};
  std::copy(price.begin(), price.end(), priceText);
  EscapeBackslashAsYen(priceText);
  SetBookField(p.isbnData, isbn);
  SetBookField(p.priceCode, priceText);
  SetBookField(p.isbnPrefix, upper);
  SetBookField(p.pricePrefix, lower);
  // 4-6. Prices, check and rows shown; the symbol follows only valid data.
  ShowCodes();
  ShowSymbolSize();
  if (gQaviGlobals && gQaviGlobals->encodedData[0] != 0) RegenerateIfLive();
}

// Keeps the block's output invariants. Turning off the ISBN line clears the price code in the line
// and forces the upper symbol on; turning off the upper symbol clears the lower and forces the
// ISBN line on; switching on either dependent switch turns on what it needs. All four boxes are
// then set from the block.
void BOOKViewController::OnOutputSwitch(int id) {
  BookParams& p = *Block();
  const bool on = BookChecked(Item(id));
  switch (id) {
    case kIsbnTextOn:
      p.isbnTextOn = on;
      if (!on) {
        p.priceCodeInText = 0;
        p.isbnSymbolOn = 1;
      }
      break;
    case kPriceCodeInText:
      p.priceCodeInText = on;
      if (on) p.isbnTextOn = 1;
      break;
    case kUpperOn:
      p.isbnSymbolOn = on;
      if (!on) {
        p.priceSymbolOn = 0;
        p.isbnTextOn = 1;
      }
      break;
    case kLowerOn:
      p.priceSymbolOn = on;
      if (on) p.isbnSymbolOn = 1;
      break;
    default:
      p.priceTextOn = on;
      break;
  }
  SetBookChecked(Item(kIsbnTextOn), p.isbnTextOn != 0);
  SetBookChecked(Item(kPriceCodeInText), p.priceCodeInText != 0);
  SetBookChecked(Item(kUpperOn), p.isbnSymbolOn != 0);
  SetBookChecked(Item(kLowerOn), p.priceSymbolOn != 0);
  // The size is shown again after every switch except the price code in the line and the price
  // text.
  if (id != kPriceCodeInText && id != kPriceTextOn) ShowSymbolSize();
  RegenerateIfLive();
}

// These settings act only on the price text, so nothing is redrawn while it is off.
void BOOKViewController::RegenerateIfPriceText() {
  if (Block()->priceTextOn) RegenerateIfLive();
}

void BOOKViewController::OnPriceTextPart(int id) {
  // Whole, or refused and told with the held text shown again: never cut to its field.
  BookText& part = *PriceTextPartOf(*Block(), id);
  // The limit leaves one byte of the BookText for its terminator; a refused text returns nothing,
  // and the part is kept unchanged.
  const auto typed = TakeLabelText(id, sizeof(BookText) - 1, "価格の文字", BookTextOf(part));
  if (!typed) return;
  SetBookText(part, *typed);
  RegenerateIfPriceText();
}

// Each branch stores one setting. The prices are then recomputed, and the same base price goes to
// both base price fields, one for each tax form.
void BOOKViewController::OnPriceSetting(int id) {
  BookParams& p = *Block();
  switch (id) {
    case kTaxRate: {
      ui::WindowRef edit = Item(kTaxRate);
      // An empty edit keeps the rate. When ClampToLimits yields no value, value_or keeps the old
      // rate as well; in every case the edit then shows the stored rate.
      if (!ui::GetText(edit).empty())
        p.taxRate = ClampToLimits(ReadEditNumber(edit, FieldUnit::kPercent), kBookTaxRateLimits).value_or(p.taxRate);
      SetWindowReal(p.taxRate, edit);
      break;
    }
    case kRounding: {
      const int sel = ui::GetCurSel(Item(id));
      // Only the three rounding choices, 0 to 2, are taken; any other selection returns before the
      // prices are recomputed.
      if (sel < 0 || sel > 2) return;
      p.rounding = static_cast<std::int16_t>(sel);
      break;
    }
    case kTaxForm: {
      const int sel = ui::GetCurSel(Item(id));
      if (sel < 0 || sel > 1) return;
      p.taxIncludedForm = static_cast<std::int16_t>(sel);
      ShowPriceFormControls(sel);
      break;
    }
    // The only other id sent here is the separator box.
    default: p.thousandsSeparator = BookChecked(Item(kSeparator)); break;
  }
  RecomputeBookPrices(p);
  SetWindowTextUtf8(Item(kBasePrice), BookTextOf(p.basePriceText));
  SetWindowTextUtf8(Item(kBasePrice2), BookTextOf(p.basePriceText));
  SetWindowTextUtf8(Item(kTaxIncluded), BookTextOf(p.taxIncludedPriceText));
  RegenerateIfPriceText();
}

// With no selection, the list returns to the held font. Choosing the font already held does
// nothing. A failure from TakeFontMenuItem is thrown by ai::Check and reaches the alert in
// OnCommand.
void BOOKViewController::OnLineFont(int id) {
  TextStyle& style = id == kIsbnFont ? Block()->isbnTextStyle : Block()->priceTextStyle;
  ui::WindowRef combo = Item(id);
  const int sel = ui::GetCurSel(combo);
  if (sel < 0) {
    ui::SetCurSel(combo, style.fontIndex);
    return;
  }
  if (sel == style.fontIndex) return;
  style.fontIndex = static_cast<std::int16_t>(sel);
  ai::Check(TakeFontMenuItem(style, ui::GetItemText(combo, sel)));
  RegenerateIfLive();
}

void BOOKViewController::OnLineNumber(int id) {
  BookParams& p = *Block();
  const LineNumber n = LineNumberOf(p, id);
  ui::WindowRef edit = Item(id);
  const double s = n.scaled ? p.scale : 1.0;
  // The limits are scaled to match the shown value. For example, at scale 2 a typed 12 pt is
  // checked against the doubled size limits and stored as 6; for unscaled numbers s is 1.
  if (const auto v = ClampToLimits(ReadEditNumber(edit, n.unit), {n.limits.lower * s, n.limits.upper * s})) *n.field = *v / s;
  SetWindowReal(*n.field * s, edit);
  RegenerateIfLive();
}

void BOOKViewController::OnLinePosition(int id) {
  BookParams& p = *Block();
  double* field = PositionOf(p, id);
  ui::WindowRef edit = Item(id);
  const std::int16_t unit = gQaviGlobals ? gQaviGlobals->rulerUnits : 3;
  std::u16string text;
  // The read starts from the length now shown, which is the stored value times the scale; the
  // position limits are used unscaled.
  double value = *field * p.scale;
  if (ReadRulerLength(edit, kBookTextPositionLimits.lower, kBookTextPositionLimits.upper, &text, &value, unit)) {
    *field = value / p.scale;
    ui::SetText(edit, text);
    RegenerateIfLive();
  } else {
    // A refused entry puts back the shown length of the held position, in the ruler unit.
    SetWindowMeasurement(*field * p.scale, edit, unit);
  }
}

void BOOKViewController::OnLineChoice(int id) {
  BookParams& p = *Block();
  switch (id) {
    case kIsbnStandard:
    case kPriceStandard: {
      TextStyle& style = id == kIsbnStandard ? p.isbnTextStyle : p.priceTextStyle;
      // The standard size is stored unscaled and shown times the scale in the matching size edit.
      style.fontSize = BookStandardTextSize();
      SetWindowReal(style.fontSize * p.scale, Item(id == kIsbnStandard ? kIsbnSize : kPriceSize));
      break;
    }
    case kTwoLines:
      p.priceCodeOnNewLine = BookChecked(Item(kTwoLines));
      // The ISBN line spacing controls are enabled only while the price code sits on its own line.
      for (int c : {kIsbnLeadingLabel, kIsbnLeading, kIsbnLeadingSpin}) ui::Enable(Item(c), p.priceCodeOnNewLine != 0);
      break;
    case kPlainStyle:
    case kJanStyle:
      p.symbolStyle = BookChecked(Item(kJanStyle)) ? 1 : 0;
      // A click on either style button reads the JAN button, and the digit offset is set too.
      ApplySymbolStyle(p.symbolStyle == 1, true);
      break;
    case kIsbnAlign:
    case kPriceAlign: {
      const int sel = ui::GetCurSel(Item(id));
      if (sel < 0) return;
      (id == kIsbnAlign ? p.isbnTextAlign : p.priceTextAlign) = static_cast<std::int16_t>(sel);
      break;
    }
    // Only the text-set list reaches here; showing a different set changes nothing that is drawn,
    // so it returns without regenerating.
    default:  // the text set shown: no change to the block
      ShowTextSet(ui::GetCurSel(Item(kTextSet)));
      return;
  }
  RegenerateIfLive();
}
