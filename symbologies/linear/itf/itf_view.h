// `ITFViewController`: the ITF panel (template 132). On top of the shared barcode panel it has the
// GS1 standard mode switch, the data with its check digit, the symbol height, the narrow width and
// wide/narrow ratio, and the digit-by-digit text positions for 14, 16 and 6 digits with their pitch.
#pragma once
#include "barcode/panel/barcode_view.h"
#include "symbologies/linear/itf/itf_ctrlr.h"

// The panel's template and the ids of its own controls.
namespace itf_ids {
inline constexpr int kTemplate = 132;
inline constexpr int kGs1Standard = 2291;
inline constexpr int kData = 1528;
inline constexpr int kCheckDigit = 1530;
inline constexpr int kTextShown = 1529;
inline constexpr int kOutlineText = 1532;
inline constexpr int kScale = 1535, kScaleSpin = 1600;
inline constexpr int kSizeBasis = 1536;
inline constexpr int kSymbolWidth = 1537;
inline constexpr int kSymbolHeight = 1539, kSymbolHeightSpin = 1601;
inline constexpr int kRoundBarEnds = 24011;
inline constexpr int kLive = 1541;
inline constexpr int kCreate = 1542;
inline constexpr int kNarrowLabel = 1544, kNarrow = 1545, kNarrowSpin = 1548;
inline constexpr int kRatio = 1547, kRatioSpin = 1549;
inline constexpr int kBarHeight = 1551, kBarHeightSpin = 1552;
inline constexpr int kLeftMargin = 1554, kLeftMarginSpin = 1555;
inline constexpr int kRightMargin = 1556, kRightMarginSpin = 1557;
inline constexpr int kTopMargin = 1559, kTopMarginSpin = 1560;
inline constexpr int kBottomMargin = 1561, kBottomMarginSpin = 1562;
inline constexpr int kBearerKind = 1563;
inline constexpr int kBearerWidth = 1564, kBearerWidthSpin = 1565;
inline constexpr int kBarWidthReduction = 1567, kBarWidthReductionSpin = 1568;
inline constexpr int kFont = 1572;
inline constexpr int kStandardTextSize = 1574;
inline constexpr int kFontSize = 1575, kFontSizeSpin = 1576;
inline constexpr int kTextPlacement = 1578;
inline constexpr int kTextOffset = 1580, kTextOffsetSpin = 1581;
inline constexpr int kTrackingLabel = 1582, kTracking = 1583, kTrackingSpin = 1584;
inline constexpr int kHorizontalScale = 1586, kHorizontalScaleSpin = 1587;
inline constexpr int kPositionLabel = 1588;
inline constexpr int kPosition14 = 1589, kPosition14Spin = 1590;
inline constexpr int kPosition16 = 1592, kPosition16Spin = 1593;
inline constexpr int kPosition6 = 1595, kPosition6Spin = 1596;
inline constexpr int kPitchLabel = 1597, kPitch = 1598, kPitchSpin = 1599;
}  // namespace itf_ids

class ITFViewController : public BarcodeViewController {
 public:
  ITFViewController(ITFCtrlr* ctrlr, ui::WindowRef parent);

  // ---- virtual operations, in slot order
  // The symbol size, then every length of the block as shown (heights by the mode's factor).
  void ShowMeasurements() override;
  // The shared controls, then the code, the numbers, the switches and the lists.
  void RefreshFromParams() override;
  // The correction, the narrowest element at the scale drawn and the proof range, for its note.
  bool CorrectionProofOf(CorrectionProof& out) const override;
  // Size basis, bearer kind, text placement and colour target.
  void FillLists() override;
  // By the selected placement: the digit positions with standard or solid placement (16 and 6
  // digits only outside the GS1 mode), the pitch with standard placement, tracking otherwise.
  virtual void EnableDigitPositionControls();
  // The stored data and check digit; "作成" enabled only for valid data.
  virtual void ShowCodeData();
  void CheckDataAgain() override { ShowCodeData(); }

  bool OnInitDialog() override;
  void OnCommand(int id, ui::Notification code) override;
  std::intptr_t OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override;

 private:
  ITFCtrlr& Ctrlr() const { return *static_cast<ITFCtrlr*>(ctrlr); }
  void ShowReal(int id, double value);
  void OnGs1Standard();
  void OnDataDone();
  void OnScaleDone();
  void OnSymbolHeightDone();
  // The narrow width, ratio, digit positions and pitch: their own edits.
  void OnOwnLengthDone(int id);
};

// The factory's view function of the ITF type.
ui::Dialog* NewItfView(BarcodeCtrlr* ctrlr, ui::WindowRef panelWindow);
