// `CODE128ViewController`: the panel of CODE128 and GS1-128 (template 131). On top of the shared
// barcode panel it has the multi-line data field with the check value, the excluded characters,
// the module width and the total height; the CODE128 panel adds the code-set radios and the two
// mnemonic lists, the GS1-128 panel the utility-payment switch with its hint and line spacing.
#pragma once
#include <cstdint>

#include "barcode/panel/barcode_view.h"
#include "symbologies/linear/code128/code128_ctrlr.h"

namespace code128_ids {
inline constexpr int kTemplate = 131;
inline constexpr int kData = 1461;
inline constexpr int kCheckValue = 1463;
inline constexpr int kTextShown = 1462;
inline constexpr int kExcluded = 1465;
inline constexpr int kSpaceNote = 1466;
inline constexpr int kCodeSetLabel = 1459;
inline constexpr int kCodeSetBest = 23998, kCodeSetEdited = 24002;  // 23998-24002: modes 0-4
inline constexpr int kFunctionCodes = 1467;
inline constexpr int kControlCodes = 1386;
inline constexpr int kPayment = 2291;
inline constexpr int kHint = 1460;
inline constexpr int kLineSpacingLabel = 1523, kLineSpacing = 1524, kLineSpacingSpin = 1525;
inline constexpr int kModuleWidth = 1483, kModuleWidthSpin = 1484;
inline constexpr int kSizeBasis = 1473;
inline constexpr int kSymbolWidth = 1474;
inline constexpr int kSize = 1476, kSizeSpin = 1477;
inline constexpr int kDivider = 1481;
inline constexpr int kOutlineText = 1468;
inline constexpr int kScale = 1470, kScaleSpin = 1471;
inline constexpr int kRoundBarEnds = 1472;
inline constexpr int kLive = 1478;
inline constexpr int kCreate = 1479;
inline constexpr int kBarHeight = 1486, kBarHeightSpin = 1487;
inline constexpr int kLeftMargin = 1489, kLeftMarginSpin = 1490;
inline constexpr int kRightMargin = 1491, kRightMarginSpin = 1492;
inline constexpr int kTopMargin = 1494, kTopMarginSpin = 1495;
inline constexpr int kBottomMargin = 1496, kBottomMarginSpin = 1497;
inline constexpr int kBearerKind = 1498;
inline constexpr int kBearerWidth = 1499, kBearerWidthSpin = 1500;
inline constexpr int kBarWidthReduction = 1502, kBarWidthReductionSpin = 1503;
inline constexpr int kFont = 1505;
inline constexpr int kFontSize = 1507, kFontSizeSpin = 1508;
inline constexpr int kStandardTextSize = 1509;
inline constexpr int kTextPlacement = 1513;
inline constexpr int kTextOffset = 1515, kTextOffsetSpin = 1516;
inline constexpr int kTracking = 1518, kTrackingSpin = 1519;
inline constexpr int kHorizontalScale = 1521, kHorizontalScaleSpin = 1522;
}  // namespace code128_ids

// The questions of the utility-payment switch.
inline constexpr const char* kPaymentOnQuestion =
    "標準料金代理収納用は汎用の GS1-128 (EAN128) ではありません。\nパネルの設定も初期化されますが、よろしいですか？\n［バーコードQAVI7］";
inline constexpr const char* kPaymentOffQuestion =
    "汎用の GS1-128 (EAN128) に戻します。\nパネルの設定も初期化されますが、よろしいですか？\n［バーコードQAVI7］";

class CODE128ViewController : public BarcodeViewController {
 public:
  CODE128ViewController(CODE128Ctrlr* ctrlr, ui::WindowRef parent);

  void ShowMeasurements() override;
  void RefreshFromParams() override;
  // The correction, the narrowest element at the scale drawn and the proof range, for its note.
  bool CorrectionProofOf(CorrectionProof& out) const override;
  void FillLists() override;
  // The block's data, check value and excluded characters, the space note, the code-set radio and
  // "作成" enabled only for valid data.
  virtual void ShowPanelData();
  void CheckDataAgain() override { ShowPanelData(); }
  // The data edit, excluded edit or a code-set radio changed: store, check, show, regenerate.
  virtual void OnDataChanged();
  // The utility-payment box was clicked: asks, and on yes applies the initial settings.
  virtual void OnPaymentClicked();
  // The hint by the payment flag (or, while GS1 data are refused, the GS1 fault in its place); line
  // spacing only with it.
  virtual void UpdatePaymentControls();

  bool OnInitDialog() override;
  void OnCommand(int id, ui::Notification code) override;
  std::intptr_t OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override;

  // The data edit's selection when it last lost the focus (UTF-16 offsets).
  std::int32_t selectionStart = 0;
  std::int32_t selectionEnd = 0;

 private:
  CODE128Ctrlr& Ctrlr() const { return *static_cast<CODE128Ctrlr*>(ctrlr); }
  bool Gs1() const { return Ctrlr().Gs1() != 0; }
  double Scale() const;
  void ShowReal(int id, double value);
  void ShowCheckAndExcluded(const Code128PanelData& d);
  std::string gs1Fault_;  // the fault of the data shown, "" while they are not refused by the GS1 check
  // The data field holds a text longer than the record holds: refused, and kept in the field as
  // typed (the block holds no data meanwhile) until the user types again or a symbol is loaded.
  bool dataTooLong_ = false;
  std::int16_t ChosenMode() const;
  void ShowPanelKind();
  void OnMnemonicChosen(int id);
  void OnModuleWidthDone();
  void OnSizeDone();
  void OnLineSpacingDone();
};

// The factory's construction of types 8 and 9: the controller with its block, the dialog and the
// panel shown; null when something cannot be made.
BarcodeCtrlr* ConstructCode128Ctrlr(void** slot, std::int32_t gs1);
