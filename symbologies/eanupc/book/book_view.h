// `BOOKViewController`: the dialog of the Japanese book code panel (template 127). Beside the shared
// controls of every barcode panel it holds the ISBN and classification-and-price code fields with
// their check, the output switches (which keep the block's invariants: the lower symbol needs the
// upper, a symbol-less block shows the ISBN line, the price code in the line needs the line), the
// price-text parts and tax settings, the symbol style, the layout lengths, and three text sets
// (JAN digits, ISBN line, price text) sharing one area of the dialog.
#pragma once
#include <cstdint>

#include "barcode/panel/barcode_view.h"
#include "symbologies/eanupc/book/book_ctrlr.h"

// The question asked when the obsolete 10-digit ISBN form is chosen.
inline constexpr const char* kIsbn10Question =
    "「ISBNコード」は2007年1月からは＜13桁構成＞のものが使われています。＜10桁構成＞に変更しますか？\n［バーコードQAVI7］";

// Ids of the template's own controls.
namespace book_ids {
inline constexpr int kIsbnForm = 1125, kIsbnPrefixShown = 1031, kIsbnHyphen = 1090, kIsbnData = 1128, kCheck = 1129;
inline constexpr int kIsbnTextOn = 1130, kPriceCode = 1132, kPriceCodeInText = 1131;
inline constexpr int kUpperPrefix = 1134, kUpperDigits = 1136, kUpperOn = 1135;
inline constexpr int kLowerPrefix = 1138, kLowerDigits = 1140, kLowerOn = 1139;
inline constexpr int kPriceTextOn = 23802, kTaxForm = 1160;
inline constexpr int kPriceLabel = 23803, kBasePrice = 23804, kPriceSuffix = 23805, kBaseLabelStatic = 1047;
inline constexpr int kTaxLabel = 23806, kTaxIncluded = 23807, kBaseLabel = 23810, kBasePrice2 = 23814;
inline constexpr int kTaxSuffix = 23815, kTaxRate = 23818, kRateSuffix = 23819, kRounding = 2368;
inline constexpr int kTaxIncludedStatic = 1037, kTaxBaseStatic = 1038, kRateStatic = 1042, kRoundingStatic = 1045;
inline constexpr int kPriceHint = 1046;
inline constexpr int kSymbolSize = 1141, kPlainStyle = 2355, kJanStyle = 2356;
inline constexpr int kTextSet = 1146;
inline constexpr int kDigitFont = 1076, kDigitPlacement = 1081, kDigitOffset = 1083, kDigitOffsetSpin = 1084;
inline constexpr int kDigitTrackingLabel = 1085, kDigitTracking = 1086, kDigitTrackingSpin = 1087;
inline constexpr int kIsbnFont = 1148, kIsbnSize = 1151, kIsbnStandard = 1150, kIsbnAlign = 1152;
inline constexpr int kTwoLines = 1029, kIsbnLeadingLabel = 1035, kIsbnLeading = 1036, kIsbnLeadingSpin = 1071;
inline constexpr int kIsbnX = 1154, kIsbnY = 1155, kIsbnTracking = 1157, kIsbnHorizontal = 1163;
inline constexpr int kPriceFont = 23786, kPriceSize = 23789, kPriceStandard = 23788, kPriceAlign = 23809;
inline constexpr int kSeparator = 23784, kPriceLeading = 1049, kPriceX = 23791, kPriceY = 23792;
inline constexpr int kPriceTracking = 23794, kPriceHorizontal = 23796;
inline constexpr int kScale = 1032, kScaleSpin = 1033;
inline constexpr int kLive = 1040, kCreate = 1041;
inline constexpr int kBarHeight = 1039, kBarHeightSpin = 1044;
}  // namespace book_ids

class BOOKViewController final : public BarcodeViewController {
 public:
  BOOKViewController(BOOKCtrlr* ctrlr, ui::WindowRef parent);

  void ShowMeasurements() override;
  void ShowSymbolSize() override;
  void RefreshFromParams() override;
  // The correction, the narrowest element at the scale drawn and the proof range, for its note.
  bool CorrectionProofOf(CorrectionProof& out) const override;
  // The note of a scale below what the JAN and UPC rules allow (EanScaleNote).
  std::string SizeNote() const override;
  void FillLists() override;

  // Form 0 shows the tax-excluded parts, form 1 the tax-included ones.
  void ShowPriceFormControls(std::int32_t form);
  // The prefix after "ISBN" and its hyphen, shown in the 13-digit form only.
  void ShowIsbnPrefix();
  // The digit tracking is available only where each row's digits are one text (placements 2-4).
  void EnableDigitTracking();
  // The JAN style fixes the digit placement (and, with setOffset, the digit offset to 3.63 mm).
  void ApplySymbolStyle(bool janStyle, bool setOffset);
  // The code fields, check, rows and price texts from the block; the Create button by the check.
  void ShowCodes();
  void CheckDataAgain() override { ShowCodes(); }
  // Shows text set 0 (JAN digits), 1 (ISBN line) or 2 (price text) and hides the other two.
  void ShowTextSet(int set);

  bool OnInitDialog() override;
  void OnCommand(int id, ui::Notification code) override;
  std::intptr_t OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override;

 private:
  BOOKCtrlr* Book() const { return static_cast<BOOKCtrlr*>(ctrlr); }
  BookParams* Block() const { return Book() ? Book()->Block() : nullptr; }
  bool OwnCommand(int id, ui::Notification code);
  void OnCodeEdited();
  void OnOutputSwitch(int id);
  void OnPriceTextPart(int id);
  void OnPriceSetting(int id);
  void OnLineFont(int id);
  void OnLineNumber(int id);
  void OnLinePosition(int id);
  void OnLineChoice(int id);
  void RegenerateIfPriceText();
};

// The factory's view function of type 4: the panel created in the panel window, or null.
ui::Dialog* NewBookView(BarcodeCtrlr* ctrlr, ui::WindowRef panelWindow);
