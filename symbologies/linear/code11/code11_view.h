// `CODE11ViewController`: the Code 11 panel (template 134). On top of the shared barcode panel it
// has the data with its check characters, the check option and kind, the height by the size
// basis, the narrow element, the two wide/narrow ratios and the inter-character gap.
#pragma once
#include <cstdint>

#include "barcode/panel/barcode_view.h"
#include "symbologies/linear/code11/code11_ctrlr.h"

// The panel's template and the ids of its own controls.
namespace code11_ids {
inline constexpr int kTemplate = 134;
inline constexpr int kData = 1678;
inline constexpr int kCheckChars = 1680;
inline constexpr int kTextOn = 1681;
inline constexpr int kSeparatorNote = 1682;  // what the data may hold besides what it encodes
inline constexpr int kOptionNone = 1683, kOptionCheck = 1684, kOptionAppend = 1685;
inline constexpr int kKindLabel = 1687, kKind = 1688;
inline constexpr int kOutlineText = 1689;
inline constexpr int kScale = 1690, kScaleSpin = 1691;
inline constexpr int kSizeBasis = 1693;
inline constexpr int kSymbolWidth = 1694;
inline constexpr int kSize = 1695, kSizeSpin = 1696;
inline constexpr int kRoundBarEnds = 1697;
inline constexpr int kLive = 1698;
inline constexpr int kCreate = 1699;
inline constexpr int kBarHeightLabel = 1740, kBarHeight = 1700, kBarHeightSpin = 1701;
inline constexpr int kNarrowWidth = 1702, kNarrowWidthSpin = 1703;
inline constexpr int kWideRatio1 = 1704, kWideRatio1Spin = 1705;
inline constexpr int kWideRatio2 = 1706, kWideRatio2Spin = 1707;
inline constexpr int kCharGap = 1708, kCharGapSpin = 1709;
inline constexpr int kLeftMargin = 1710, kLeftMarginSpin = 1711;
inline constexpr int kRightMargin = 1712, kRightMarginSpin = 1713;
inline constexpr int kTopMargin = 1714, kTopMarginSpin = 1715;
inline constexpr int kBottomMargin = 1716, kBottomMarginSpin = 1717;
inline constexpr int kBearerKind = 1718;
inline constexpr int kBearerWidth = 1719, kBearerWidthSpin = 1720;
inline constexpr int kBarWidthReduction = 1721, kBarWidthReductionSpin = 1722;
inline constexpr int kFont = 1723;
inline constexpr int kFontSize = 1724, kFontSizeSpin = 1725;
inline constexpr int kStandardTextSize = 1726;
inline constexpr int kTextPlacement = 1727;
inline constexpr int kTextOffset = 1728, kTextOffsetSpin = 1729;
inline constexpr int kTracking = 1730, kTrackingSpin = 1731;
inline constexpr int kHorizontalScale = 1732, kHorizontalScaleSpin = 1733;
}  // namespace code11_ids

class CODE11ViewController : public BarcodeViewController {
 public:
  CODE11ViewController(CODE11Ctrlr* ctrlr, ui::WindowRef parent);

  // ---- virtual operations, in slot order
  // The symbol size, then every length of the block at the current scale.
  void ShowMeasurements() override;
  // The shared controls, then the data, the numbers, the switches and the lists.
  void RefreshFromParams() override;
  // The correction, the narrowest element at the scale drawn and the proof range, for its note.
  bool CorrectionProofOf(CorrectionProof& out) const override;
  // Size basis, bearer kind, text placement, colour target and check kind.
  void FillLists() override;
  // The stored data with its check characters, the option and kind; "作成" only for valid data.
  virtual void ShowPanelData();
  void CheckDataAgain() override { ShowPanelData(); }
  // The data, option and kind as the panel shows them are stored and checked.
  virtual void OnDataChanged();

  bool OnInitDialog() override;
  void OnCommand(int id, ui::Notification code) override;
  std::intptr_t OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override;

 private:
  CODE11Ctrlr& Ctrlr() const { return *static_cast<CODE11Ctrlr*>(ctrlr); }
  double Scale() const;
  void ShowReal(int id, double value);
  // Shows the check characters and enables "作成" by the check's result.
  void ShowCheck(bool valid, const char* check);
  void EnableKind(bool enable);
  // An own length or ratio edit was left.
  void OnOwnValueDone(int id);
  void OnSizeDone();
};

// The factory's view function of Code 11.
ui::Dialog* NewCode11View(BarcodeCtrlr* ctrlr, ui::WindowRef panelWindow);
