// `TOFViewController`: the panel of the 2 of 5 family (template 133), shared by Interleaved, Code,
// Matrix and NEC 2 of 5 and MSI Plessey. On top of the shared barcode panel it has the data with
// the check-digit option and kind, the symbol height, the narrow width, wide/narrow ratio and the
// character gap (shown only for the symbologies that have one).
#pragma once
#include "barcode/panel/barcode_view.h"
#include "symbologies/linear/two_of_five/tof_ctrlr.h"

// The panel's template and the ids of its own controls.
namespace tof_ids {
inline constexpr int kTemplate = 133;
inline constexpr int kData = 1603;
inline constexpr int kTextShown = 1604;
inline constexpr int kCheckDigit = 1605;
inline constexpr int kOptionNone = 1608, kOptionCheck = 1609, kOptionAppend = 1610;
inline constexpr int kKindLabel = 1611, kKind = 1612;
inline constexpr int kOutlineText = 1613;
inline constexpr int kScale = 1616, kScaleSpin = 1617;
inline constexpr int kSizeBasis = 1618;
inline constexpr int kSymbolWidth = 1619;
inline constexpr int kSymbolHeight = 1621, kSymbolHeightSpin = 1622;
inline constexpr int kRoundBarEnds = 24014;
inline constexpr int kLive = 1623;
inline constexpr int kCreate = 1624;
inline constexpr int kNarrowLabel = 1627, kNarrow = 1628, kNarrowSpin = 1629;
inline constexpr int kRatio = 1631, kRatioSpin = 1632;
inline constexpr int kBarHeight = 1634, kBarHeightSpin = 1635;
inline constexpr int kGapLabel = 1636, kGap = 1637, kGapSpin = 1638;
inline constexpr int kLeftMargin = 1640, kLeftMarginSpin = 1641;
inline constexpr int kRightMargin = 1642, kRightMarginSpin = 1643;
inline constexpr int kTopMargin = 1645, kTopMarginSpin = 1646;
inline constexpr int kBottomMargin = 1647, kBottomMarginSpin = 1648;
inline constexpr int kBearerKind = 1649;
inline constexpr int kBearerWidth = 1650, kBearerWidthSpin = 1651;
inline constexpr int kBarWidthReduction = 1653, kBarWidthReductionSpin = 1654;
inline constexpr int kFont = 1658;
inline constexpr int kStandardTextSize = 1660;
inline constexpr int kFontSize = 1661, kFontSizeSpin = 1662;
inline constexpr int kTextPlacement = 1664;
inline constexpr int kTextOffset = 1666, kTextOffsetSpin = 1667;
inline constexpr int kTracking = 1669, kTrackingSpin = 1670;
inline constexpr int kHorizontalScale = 1672, kHorizontalScaleSpin = 1673;
}  // namespace tof_ids

class TOFViewController : public BarcodeViewController {
 public:
  TOFViewController(TOFCtrlr* ctrlr, ui::WindowRef parent);

  // ---- virtual operations, in slot order
  // The symbol size, then every length of the block as shown.
  void ShowMeasurements() override;
  // The shared controls, then the code, the numbers, the switches and the lists.
  void RefreshFromParams() override;
  // The correction, the narrowest element at the scale drawn and the proof range, for its note.
  bool CorrectionProofOf(CorrectionProof& out) const override;
  // Size basis, bearer kind, text placement, colour target and check kinds.
  void FillLists() override;
  // The stored data, check output, option and kind; "作成" enabled only for valid data.
  virtual void ShowCodeData();
  void CheckDataAgain() override { ShowCodeData(); }

  bool OnInitDialog() override;
  void OnCommand(int id, ui::Notification code) override;
  std::intptr_t OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override;

 private:
  TOFCtrlr& Ctrlr() const { return *static_cast<TOFCtrlr*>(ctrlr); }
  void ShowReal(int id, double value);
  void EnableKind(std::int16_t option);
  void OnDataDone(bool fromEdit);
  void OnScaleDone();
  void OnSymbolHeightDone();
  // The narrow width, ratio and gap: their own edits.
  void OnOwnLengthDone(int id);
};

// The factory's view function of the family's types.
ui::Dialog* NewTofView(BarcodeCtrlr* ctrlr, ui::WindowRef panelWindow);
