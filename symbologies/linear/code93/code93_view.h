// `CODE93ViewController`: the Code 93 panel (template 135). On top of the shared barcode panel it
// has the data with its check characters, the exclusion list with its "(スペース入り)" note, the
// control-code insertion list, the typed symbol height and the module width.
#pragma once
#include <cstdint>

#include "barcode/panel/barcode_view.h"
#include "symbologies/linear/code93/code93_ctrlr.h"

// The panel's template and the ids of its controls.
namespace code93_ids {
inline constexpr int kTemplate = 135;
inline constexpr int kData = 1750;
inline constexpr int kTextShown = 1751;
inline constexpr int kCheckText = 1752;
inline constexpr int kExcluded = 1754;
inline constexpr int kSpaceNote = 1466;
inline constexpr int kControlCodes = 1755;
inline constexpr int kOutlineText = 1756;
inline constexpr int kScale = 1759, kScaleSpin = 1797;
inline constexpr int kSizeBasis = 1760;
inline constexpr int kSymbolWidth = 1761;
inline constexpr int kSize = 1763, kSizeSpin = 1798;
inline constexpr int kRoundBarEnds = 24009;
inline constexpr int kLive = 1764;
inline constexpr int kCreate = 1765;
inline constexpr int kDetailsSeparator = 1767;
inline constexpr int kModuleWidth = 1769, kModuleWidthSpin = 1799;
inline constexpr int kBarHeight = 1771, kBarHeightSpin = 1800;
inline constexpr int kLeftMargin = 1773, kLeftMarginSpin = 1801;
inline constexpr int kRightMargin = 1774, kRightMarginSpin = 1802;
inline constexpr int kTopMargin = 1776, kTopMarginSpin = 1803;
inline constexpr int kBottomMargin = 1777, kBottomMarginSpin = 1804;
inline constexpr int kBearerKind = 1778;
inline constexpr int kBearerWidth = 1779, kBearerWidthSpin = 1805;
inline constexpr int kBarWidthReduction = 1781, kBarWidthReductionSpin = 1806;
inline constexpr int kFont = 1785;
inline constexpr int kFontSize = 1788, kFontSizeSpin = 1807;
inline constexpr int kStandardTextSize = 1787;
inline constexpr int kTextPlacement = 1790;
inline constexpr int kTextOffset = 1792, kTextOffsetSpin = 1808;
inline constexpr int kTracking = 1794, kTrackingSpin = 1809;
inline constexpr int kHorizontalScale = 1796, kHorizontalScaleSpin = 1810;
}  // namespace code93_ids

class CODE93ViewController : public BarcodeViewController {
 public:
  // The panel for ctrlr, to be created in parent (the barcode panel's window).
  CODE93ViewController(CODE93Ctrlr* ctrlr, ui::WindowRef parent);

  // ---- virtual operations, in slot order
  // The symbol size, then every length of the block at the current scale.
  void ShowMeasurements() override;
  // The shared controls, then the data, the numbers, the switches and the lists.
  void RefreshFromParams() override;
  // The correction, the narrowest element at the scale drawn and the proof range, for its note.
  bool CorrectionProofOf(CorrectionProof& out) const override;
  // Size basis, bearer kind, text placement, control codes and colour target.
  void FillLists() override;
  // The stored data, check characters and exclusion list; the space note; "作成" enabled only for
  // encodable data.
  virtual void ShowCodeData();
  void CheckDataAgain() override { ShowCodeData(); }

  bool OnInitDialog() override;
  void OnCommand(int id, ui::Notification code) override;
  std::intptr_t OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override;

  // The caret selection of the data edit remembered when it last lost the focus.
  std::int32_t caretStart = 0;
  std::int32_t caretEnd = 0;

 private:
  CODE93Ctrlr& Ctrlr() const { return *static_cast<CODE93Ctrlr*>(ctrlr); }
  bool HasBlock() const { return ctrlr && ctrlr->params; }
  double Scale() const;
  void ShowReal(int id, double value);
  void ShowTexts(const std::string& data, const std::string& check, const std::string& excluded, bool encodable);
  // The data or exclusion edit was left.
  void OnDataDone();
  void OnControlCode();
  void OnSizeDone();
  void OnModuleWidthDone();
};

// The text of the control-code list's item k (0 the caption; k >= 1 code k - 1, the last DEL).
std::u16string Code93ControlCodeItem(int k);
inline constexpr int kCode93ControlCodeItems = 1 + 32 + 1;

// Creates the panel for a Code 93 controller in the panel window; null when it cannot be made.
ui::Dialog* NewCode93View(BarcodeCtrlr* ctrlr, ui::WindowRef panelWindow);
