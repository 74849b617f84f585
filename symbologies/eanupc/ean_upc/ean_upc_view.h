// `EANUPCViewController`: the panel of JAN-13, JAN-8, UPC-A and UPC-E (template 101). On top of
// the shared barcode panel it has the data and add-on fields with the check digit, the total
// height, the guard-bar and add-on bar heights, the add-on text controls, the symbol styles and the
// quiet-zone mark, and it adapts its labels to the symbology of its controller.
#pragma once
#include <cstdint>

#include "barcode/panel/barcode_view.h"
#include "symbologies/eanupc/ean_upc/ean_upc_ctrlr.h"

// The panel's template and the ids of its own controls.
namespace eanupc_ids {
inline constexpr int kTemplate = 101;
inline constexpr int kData = 1020;
inline constexpr int kCheckDigit = 1022;
inline constexpr int kTextOn = 1023;
inline constexpr int kAddOn = 1025;
inline constexpr int kAddOnTextOn = 1026;
inline constexpr int kExcludedNote = 1029;
inline constexpr int kOutlineText = 1173;
inline constexpr int kScale = 1176, kScaleSpin = 1177;
inline constexpr int kSizeBasis = 1034;
inline constexpr int kSymbolWidth = 1035;
inline constexpr int kTotalHeight = 1036, kTotalHeightSpin = 1038;
inline constexpr int kStyle0 = 23778, kStyle1 = 23779, kStyleCustom = 23780;
inline constexpr int kStylePicture0 = 23781, kStylePicture1 = 23782;
inline constexpr int kRoundBarEnds = 24010;
inline constexpr int kLive = 1178;
inline constexpr int kCreate = 1179;
inline constexpr int kBarHeightLabel = 1180, kBarHeight = 1181, kBarHeightSpin = 1182;
inline constexpr int kGuardLabel = 1045, kGuardBarHeight = 1046, kGuardSpin = 1047;
inline constexpr int kAddOnBarLabel = 1048, kAddOnBarHeight = 1049, kAddOnBarSpin = 1050;
inline constexpr int kAddOnGap = 1184, kAddOnGapSpin = 1185;
inline constexpr int kLeftMargin = 1187, kLeftMarginSpin = 1188;
inline constexpr int kRightMargin = 1189, kRightMarginSpin = 1190;
inline constexpr int kTopMargin = 1192, kTopMarginSpin = 1193;
inline constexpr int kBottomMargin = 1194, kBottomMarginSpin = 1195;
inline constexpr int kBearerKind = 1064;
inline constexpr int kBearerWidth = 1065, kBearerWidthSpin = 1066;
inline constexpr int kBarWidthReduction = 1197, kBarWidthReductionSpin = 1198;
inline constexpr int kFont = 1072;
inline constexpr int kFontSize = 1074, kFontSizeSpin = 1075;
inline constexpr int kStandardTextSize = 1003;
inline constexpr int kTextPlacement = 1077;
inline constexpr int kTextOffset = 1079, kTextOffsetSpin = 1080;
inline constexpr int kAddOnTextOffsetLabel = 1081, kAddOnTextOffset = 1082, kAddOnTextOffsetSpin = 1083;
inline constexpr int kTrackingLabel = 1084, kTracking = 1085, kTrackingSpin = 1086;
inline constexpr int kHorizontalScale = 1088, kHorizontalScaleSpin = 1089;
inline constexpr int kQuietZoneMark = 1091;
}  // namespace eanupc_ids

class EANUPCViewController : public BarcodeViewController {
 public:
  // The panel for ctrlr, to be created in parent (the barcode panel's window).
  EANUPCViewController(EANUPCCtrlr* ctrlr, ui::WindowRef parent);

  // ---- virtual operations, in slot order
  // The symbol size, then every length of the block at the current scale.
  void ShowMeasurements() override;
  // The shared controls, then the code, the numbers, the switches, the lists and the style.
  void RefreshFromParams() override;
  // The correction, the narrowest element at the scale drawn and the proof range, for its note.
  bool CorrectionProofOf(CorrectionProof& out) const override;
  // The note of a scale below what the JAN and UPC rules allow (EanScaleNote).
  std::string SizeNote() const override;
  // Size basis, bearer kind, text placement and colour target.
  void FillLists() override;
  // By the selected text placement: the add-on text offset unless solid, tracking unless standard,
  // the quiet-zone mark only with standard.
  virtual void EnableTextControls();
  // The stored data, add-on and check digit; "作成" enabled only for valid data.
  virtual void ShowCode();
  void CheckDataAgain() override { ShowCode(); }
  // The labels, edits and up-downs of the three bar heights together.
  virtual void EnableHeightControls(bool enable);
  // Style 0 or 1 with apply sets the margins, heights, text offsets and placement of the style;
  // the custom style (2) changes nothing. Then the placement list and the heights are enabled only
  // for the custom style.
  virtual void ApplySymbolStyle(std::int32_t style, bool apply);

  bool OnInitDialog() override;
  void OnCommand(int id, ui::Notification code) override;
  std::intptr_t OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override;

 private:
  EANUPCCtrlr& Ctrlr() const { return *static_cast<EANUPCCtrlr*>(ctrlr); }
  double Scale() const;
  void ShowReal(int id, double value);
  // The three bar heights and the two text offsets at the current scale.
  void ShowHeights();
  // The data or add-on edit was left.
  void OnCodeDone(bool fromData);
  // The total height edit was left.
  void OnTotalHeightDone();
  // The guard-bar height, add-on bar height or add-on text offset edit was left.
  void OnOwnLengthDone(int id);
  void OnFlag(int id);
  void OnStyle(int id);
  void AdaptToSymbology();
};

// The factory's view function of the four EAN/UPC types.
ui::Dialog* NewEanUpcView(BarcodeCtrlr* ctrlr, ui::WindowRef panelWindow);
