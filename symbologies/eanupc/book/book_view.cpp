// The book code panel: construction, start, and what it shows of the block.
#include "symbologies/eanupc/book/book_view.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <initializer_list>
#include <span>

#include "barcode/fonts.h"
#include "barcode/geometry_context.h"
#include "plugin/ui/dialog_helpers.h"
#include "plugin/globals.h"
#include "plugin/strings.h"
#include "symbologies/eanupc/book/book_checks.h"
#include "symbologies/eanupc/ean_upc/ean_upc_geometry_kit.h"
#include "symbologies/eanupc/ean_upc/ean_upc_tables.h"

using namespace book_ids;

namespace {

// Connects the shared view roles to this panel's control ids and up-downs. BindControls applies
// these in the constructor, and OnInitDialog widens every listed up-down.
constexpr std::array<ViewBinding, 20> kBookBindings = {{
    {ViewRole::kOutlineText, 1027, 0},
    {ViewRole::kRoundBarEnds, 1050, 0},
    {ViewRole::kScale, kScale, kScaleSpin},
    {ViewRole::kLive, kLive, 0},
    {ViewRole::kCreate, kCreate, 0},
    {ViewRole::kBarHeight, kBarHeight, kBarHeightSpin},
    {ViewRole::kAddOnGap, 1052, 1053},  // the gap between the two rows
    {ViewRole::kLeftMargin, 1055, 1056},
    {ViewRole::kRightMargin, 1057, 1058},
    {ViewRole::kTopMargin, 1060, 1061},
    {ViewRole::kBottomMargin, 1062, 1063},
    {ViewRole::kBarWidthReduction, 1068, 1069},
    {ViewRole::kBarWidthReductionLabel, 1067, 0},
    {ViewRole::kFont, 1076, 0},
    {ViewRole::kFontSize, 1078, 1079},
    {ViewRole::kStandardTextSize, 1164, 0},
    {ViewRole::kTextPlacement, 1081, 0},
    {ViewRole::kTextOffset, 1083, 1084},
    {ViewRole::kTracking, 1086, 1087},
    {ViewRole::kHorizontalScale, 1089, 1091},
}};

// The controls of the three text sets (labels included), in the order of the text-set combo.
constexpr int kDigitSet[] = {1076, 1078, 1079, 1164, 27010, 1081, 27011, 1083,
                                                  1084, 1085, 1086, 1087, 27012, 1089, 1091};
// ShowTextSet shows or hides each set's controls together; the index of kDigitSet, kIsbnSet and
// kPriceSet in its array is the text-set combo's selection.
constexpr int kIsbnSet[] = {1148, 1151, 1070,  1150, 27020, 1152, 1029,  1035, 1036, 1071, 27021,
                                                 1154, 1072, 1155, 1073, 27022, 1157, 1074, 27023, 1163, 1075};
constexpr int kPriceSet[] = {23786, 23789, 23797, 23788, 27030, 23809, 23784,
                                                  27031, 1049,  1094,  23791, 23798, 23792, 23799,
                                                  27032, 23794, 23800, 27033, 23796, 23801};
// The parts of each price-text form.
constexpr int kTaxExcludedParts[] = {kPriceLabel, kBasePrice, kPriceSuffix, kBaseLabelStatic};
// Shown only when the tax-included form is selected; the parts above are shown only for form 0.
constexpr int kTaxIncludedParts[] = {
    kTaxLabel,          kTaxIncluded,   kBaseLabel,   kBasePrice2,     kTaxSuffix, kTaxRate, kRateSuffix,
    kTaxIncludedStatic, kTaxBaseStatic, kRateStatic, kRoundingStatic, kRounding,  kPriceHint};

// The panel's own up-downs and their edits.
struct OwnSpin {
  int spin;
  int edit;
};
// The panel's own up-down and edit pairs, beyond the shared bindings; each gets the same full
// range in OnInitDialog.
constexpr std::array<OwnSpin, 12> kOwnSpins = {{{1070, kIsbnSize},
                                                {1071, kIsbnLeading},
                                                {1072, kIsbnX},
                                                {1073, kIsbnY},
                                                {1074, kIsbnTracking},
                                                {1075, kIsbnHorizontal},
                                                {23797, kPriceSize},
                                                {1094, kPriceLeading},
                                                {23798, kPriceX},
                                                {23799, kPriceY},
                                                {23800, kPriceTracking},
                                                {23801, kPriceHorizontal}}};

void SetChecked(ui::WindowRef box, bool on) { ui::SetCheck(box, on ? ui::Check::kChecked : ui::Check::kUnchecked); }

// The combo is cleared first, so calling this again replaces its items instead of appending to
// them.
void AddItems(ui::WindowRef combo, std::initializer_list<const char*> items) {
  ui::ResetContent(combo);
  for (const char* item : items) ui::AddItem(combo, ToHostText(item));
}

// Falls back to 3 when the globals are not available.
std::int16_t RulerUnits() { return gQaviGlobals ? gQaviGlobals->rulerUnits : 3; }

// A value rounded to 4 decimals as the panel prints it.
double FourDecimals(double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%.4lf", v);
  return std::strtod(text, nullptr);
}

void ShowFontOf(const TextStyle& style, ui::WindowRef combo) {
  SelectFontInCombo(style.displayName, style.fontInfoFlag, combo);
}

}  // namespace

// The shared roles are bound at construction, before the dialog window exists.
BOOKViewController::BOOKViewController(BOOKCtrlr* c, ui::WindowRef parent) : BarcodeViewController(127, parent, c) {
  BindControls(kBookBindings);
}

// Returns null when the controller is not a BOOKCtrlr or when Create fails; in the second case the
// view is deleted first.
ui::Dialog* NewBookView(BarcodeCtrlr* ctrlr, ui::WindowRef panelWindow) {
  auto* book = dynamic_cast<BOOKCtrlr*>(ctrlr);
  if (!book) return nullptr;
  auto* view = new BOOKViewController(book, panelWindow);
  if (!view->Create()) {
    delete view;
    return nullptr;
  }
  return view;
}

// The lists are filled before any selection is made. The default text set, tax form and rounding
// are selected next, and RefreshFromParams then replaces them with the block's values.
bool BOOKViewController::OnInitDialog() {
  const bool result = BarcodeViewController::OnInitDialog();
  FillLists();
  const std::vector<ui::SpinAccel> oneStep{{0, 1}};
  // Every up-down of the panel steps by one over the whole range; its edit's handler clamps.
  const auto fullRange = [&](int spin) {
    // The up-downs accept any value and step by one; each edit's handler clamps to the real
    // limits.
    ui::SetSpinRange(Item(spin), INT32_MIN, INT32_MAX);
    ui::SetSpinAccel(Item(spin), oneStep);
  };
  for (const OwnSpin& s : kOwnSpins) fullRange(s.spin);
  for (const ViewBinding& b : kBookBindings)
    if (b.spinId) fullRange(b.spinId);
  // The font menu is built once from the digit combo and then copied into all three font combos,
  // the digit combo included.
  fontMenuTexts = BuildFontMenu(Item(kDigitFont));
  for (int id : {kDigitFont, kIsbnFont, kPriceFont}) {
    ui::ResetContent(Item(id));
    for (const std::u16string& text : fontMenuTexts) ui::AddItem(Item(id), text);
  }
  // The ISBN and price font combos drop down as wide as the digit one.
  for (int id : {kIsbnFont, kPriceFont}) ui::SetDroppedWidth(Item(id), ui::GetDroppedWidth(Item(kDigitFont)));
  ui::SetCurSel(Item(kTextSet), 1);
  ShowTextSet(1);
  ui::SetCurSel(Item(kTaxForm), 0);
  ui::SetCurSel(Item(kRounding), 0);
  ShowPriceFormControls(0);
  firstCompactControl = Item(kIsbnData);
  lastCompactControl = Item(kScale);
  RefreshFromParams();
  return result;
}

void BOOKViewController::FillLists() {
  // The item order is the stored value: RefreshFromParams selects 1 for the 13-digit form,
  // taxIncludedForm for the tax form and rounding for the rounding combo.
  AddItems(Item(kIsbnForm), {"ISBNコード＜10桁構成＞", "ISBNコード＜13桁構成＞"});
  AddItems(Item(kTaxForm), {"本体（税抜）表示形式", "総額（税込）表示形式"});
  AddItems(Item(kRounding), {"切り捨て", "四捨五入", "切り上げ"});
  AddItems(Item(kTextSet), {"JANコード", "ISBN,分類価格コード", "定価"});
  AddItems(Item(kDigitPlacement), {"標準フォーマット（新）", "標準フォーマット（旧）", "左端", "中央", "右端"});
  AddItems(Item(kIsbnAlign), {"左", "中央", "右"});
  AddItems(Item(kPriceAlign), {"左", "中央", "右"});
  AddItems(Control(ViewRole::kColorTarget), {"暗バー", "JAN文字", "ISBN,分類価格文字", "定価"});
}

void BOOKViewController::ShowTextSet(int set) {
  const std::span<const int> sets[] = {kDigitSet, kIsbnSet, kPriceSet};
  // Each control is shown only if its set is the selected one; showing the digit set also
  // refreshes whether tracking is enabled.
  for (int i = 0; i < 3; ++i)
    for (int id : sets[i]) ui::Show(Item(id), i == set);
  if (set == 0) EnableDigitTracking();
}

void BOOKViewController::ShowPriceFormControls(std::int32_t form) {
  // Form 0 shows the tax-excluded parts; any other value shows the tax-included ones.
  for (int id : kTaxExcludedParts) ui::Show(Item(id), form == 0);
  for (int id : kTaxIncludedParts) ui::Show(Item(id), form != 0);
}

void BOOKViewController::ShowIsbnPrefix() {
  const BookParams* p = Block();
  // The prefix and its hyphen appear only when a block exists and the ISBN line is in 13-digit
  // form; otherwise the prefix text is emptied.
  const bool form13 = p && IsbnLineIn13DigitForm(*p);
  SetWindowTextUtf8(Item(kIsbnPrefixShown), form13 ? BookFieldText(p->isbnPrefix) : "");
  ui::Show(Item(kIsbnHyphen), form13);
}

void BOOKViewController::EnableDigitTracking() {
  const int placement = ui::GetCurSel(Item(kDigitPlacement));
  // Tracking is enabled only for placements 2 to 4, the last three items of the placement list.
  const bool single = placement >= 2 && placement <= 4;
  for (int id : {kDigitTrackingLabel, kDigitTracking, kDigitTrackingSpin}) ui::Enable(Item(id), single);
}

// JAN style forces placement 0 in both the combo and the controller, and disables the placement
// combo. With setOffset, the digit offset becomes 3.63 mm times the scale, so a scale of 1.5 gives
// 5.445.
void BOOKViewController::ApplySymbolStyle(bool janStyle, bool setOffset) {
  if (janStyle && Book()) {
    ui::SetCurSel(Item(kDigitPlacement), 0);
    Book()->SetTextPlacement(0);
    if (setOffset && Block()) {
      double offset = 3.63 * Block()->scale;
      Book()->SetTextOffset(&offset);
      SetWindowReal(offset, Item(kDigitOffset));
    }
  }
  ui::Enable(Item(kDigitPlacement), !janStyle);
  EnableDigitTracking();
}

void BOOKViewController::ShowCodes() {
  if (!Book()) return;
  // PrepareCodeTexts supplies every code text. The create button is enabled only when those texts
  // are valid.
  const BookCodeTexts t = Book()->PrepareCodeTexts();
  const BookParams& p = *Block();
  // Code fields refused whole as too long stay as typed.
  if (!DataTooLong()) {
    SetWindowTextUtf8(Item(kIsbnData), t.isbn);
    SetWindowTextUtf8(Item(kPriceCode), t.priceCode);
    SetWindowTextUtf8(Item(kUpperPrefix), t.upperPrefix);
    SetWindowTextUtf8(Item(kLowerPrefix), t.lowerPrefix);
  }
  SetWindowTextUtf8(Item(kCheck), std::string(1, t.check));
  SetWindowTextUtf8(Item(kUpperDigits), t.upperDigits);
  SetWindowTextUtf8(Item(kLowerDigits), t.lowerDigits);
  ShowIsbnPrefix();
  // The base price appears in both forms, so basePriceText fills two controls.
  const std::pair<int, const BookText*> parts[] = {
      {kPriceLabel, &p.priceLabel}, {kBasePrice, &p.basePriceText},   {kBasePrice2, &p.basePriceText},
      {kPriceSuffix, &p.priceSuffix}, {kTaxLabel, &p.taxLabel},       {kTaxIncluded, &p.taxIncludedPriceText},
      {kBaseLabel, &p.baseLabel},     {kTaxSuffix, &p.taxSuffix},     {kRateSuffix, &p.rateSuffix}};
  for (const auto& [id, text] : parts) SetWindowTextUtf8(Item(id), BookTextOf(*text));
  EnableCreateButton(t.valid);
}

void BOOKViewController::ShowSymbolSize() {
  const BookParams* p = Block();
  ui::WindowRef size = Item(kSymbolSize);
  if (!p || !size) return;
  // Without encoded data the size cannot be known, so "?" is shown.
  if (!gQaviGlobals || gQaviGlobals->encodedData[0] == 0) {
    SetWindowTextUtf8(size, "?");
    return;
  }
  double width = 0, height = 0;
  // The width is both margins plus 31.35 mm. With the factory values and both rows on, this gives
  // 41.35 by 5 + 11 + 8.63 + 11 + 10 = 45.63 mm at scale 1. With neither row on, the size is 0 x
  // 0.
  const double bars = p->leftMargin + 31.35 + p->rightMargin;
  if (p->isbnSymbolOn) {
    width = bars;
    height = p->topMargin + p->barHeight + p->bottomMargin;
    if (p->priceSymbolOn) height += p->barHeight + p->rowGap;
  } else if (p->priceSymbolOn) {
    width = bars;
    height = p->topMargin + p->barHeight + p->bottomMargin;
  }
  char text[128];
  std::snprintf(text, sizeof text, "%g x %g", FourDecimals(width * p->scale), FourDecimals(height * p->scale));
  SetWindowTextUtf8(size, text);
}

void BOOKViewController::ShowMeasurements() {
  BookParams* p = Block();
  if (!p || !Book()) return;
  const double s = p->scale;
  // Lengths are stored unscaled, so each is shown multiplied by the scale.
  const std::pair<int, double> lengths[] = {{1039, p->barHeight},  {1052, p->rowGap},    {1055, p->leftMargin},
                                            {1057, p->rightMargin}, {1060, p->topMargin}, {1062, p->bottomMargin},
                                            {kDigitOffset, p->textOffset}};
  for (const auto& [id, mm] : lengths) SetWindowReal(mm * s, Item(id));
  for (auto [style, id] : {std::pair{&p->isbnTextStyle, kIsbnSize}, {&p->priceTextStyle, kPriceSize}}) {
    // The ISBN and price font sizes are written back into the block after clamping, taking 13 when
    // ClampToLimits gives no value.
    style->fontSize = ClampToLimits(style->fontSize, kFontSizeLimits).value_or(13.0);
    SetWindowReal(style->fontSize * s, Item(id));
  }
  double digits = p->textStyle.fontSize * s;
  // The digit size goes through the controller's setter, and the edit shows whatever value the
  // setter leaves in digits.
  Book()->SetFontSize(&digits);
  SetWindowReal(digits, Control(ViewRole::kFontSize));
  const std::int16_t unit = RulerUnits();
  // The positions are shown in the ruler's units, scaled like the lengths.
  SetWindowMeasurement(p->isbnTextX * s, Item(kIsbnX), unit);
  SetWindowMeasurement(p->isbnTextY * s, Item(kIsbnY), unit);
  SetWindowMeasurement(p->priceTextX * s, Item(kPriceX), unit);
  SetWindowMeasurement(p->priceTextY * s, Item(kPriceY), unit);
}

void BOOKViewController::RefreshFromParams() {
  BookParams* p = Block();
  if (!p) return;
  BarcodeViewController::RefreshFromParams();
  // The fonts are resolved before anything is shown, so the font combos can select them.
  ResolveTextFont(p->textStyle, 0);
  ResolveTextFont(p->isbnTextStyle, 0);
  ResolveLabelFont(p->priceTextStyle, 0);
  ShowCodes();
  // Any isbnForm other than 1 selects the 10-digit item.
  ui::SetCurSel(Item(kIsbnForm), p->isbnForm == kIsbnForm13 ? 1 : 0);
  const std::pair<int, std::int32_t> boxes[] = {
      {kIsbnTextOn, p->isbnTextOn},   {kPriceCodeInText, p->priceCodeInText}, {kUpperOn, p->isbnSymbolOn},
      {kLowerOn, p->priceSymbolOn},   {kPriceTextOn, p->priceTextOn},         {kSeparator, p->thousandsSeparator},
      {kTwoLines, p->priceCodeOnNewLine}, {1027, p->outlineText},             {24023, p->inverted},
      {1050, p->roundBarEnds}};
  for (const auto& [id, on] : boxes) SetChecked(Item(id), on != 0);
  ui::SetCurSel(Item(kPriceAlign), p->priceTextAlign);
  ui::SetCurSel(Item(kTaxForm), p->taxIncludedForm);
  ShowPriceFormControls(p->taxIncludedForm);
  ui::SetCurSel(Item(kRounding), p->rounding);
  SetWindowReal(p->taxRate, Item(kTaxRate));
  // Any symbolStyle other than 1 counts as plain.
  SetChecked(Item(kPlainStyle), p->symbolStyle != 1);
  SetChecked(Item(kJanStyle), p->symbolStyle == 1);
  // setOffset is false, so refreshing from the block keeps the stored digit offset.
  ApplySymbolStyle(p->symbolStyle == 1, false);
  SetWindowReal(p->scale * 100, Item(kScale));
  ShowMeasurements();
  const std::pair<int, double> numbers[] = {
      {1068, p->barWidthCorrection}, {kIsbnLeading, p->isbnLineSpacing},   {kPriceLeading, p->priceLineSpacing},
      {kDigitTracking, p->tracking}, {kIsbnTracking, p->isbnTracking},     {kPriceTracking, p->priceTracking},
      {1089, p->horizontalScale},    {kIsbnHorizontal, p->isbnHorizontalScale},
      {kPriceHorizontal, p->priceHorizontalScale}};
  for (const auto& [id, v] : numbers) SetWindowReal(v, Item(id));
  ShowFontOf(p->textStyle, Item(kDigitFont));
  ShowFontOf(p->isbnTextStyle, Item(kIsbnFont));
  ShowFontOf(p->priceTextStyle, Item(kPriceFont));
  ui::SetCurSel(Item(kIsbnAlign), p->isbnTextAlign);
  // The ISBN leading applies only when the price code is on its own line, so its controls are
  // enabled only then.
  for (int id : {kIsbnLeadingLabel, kIsbnLeading, kIsbnLeadingSpin}) ui::Enable(Item(id), p->priceCodeOnNewLine != 0);
  ui::SetCurSel(Item(kDigitPlacement), p->textPlacement);
  EnableDigitTracking();
  // The size is shown last, after the scale and lengths have been shown.
  ShowSymbolSize();
}

bool BOOKViewController::CorrectionProofOf(CorrectionProof& out) const {
  const auto& p = *static_cast<const BookParams*>(ctrlr->params);
  // The proof uses the width correction, the EAN module width at the current scale, the proof
  // range and the narrowest bar at that scale; this panel always has a proof.
  out = {p.barWidthCorrection, kEanModuleMm * p.scale, kBarWidthProofRange, EanNarrowest(p.scale)};
  return true;
}

std::string BOOKViewController::SizeNote() const {
  // The note depends only on the block's scale.
  return EanScaleNote(static_cast<const BookParams*>(ctrlr->params)->scale);
}
