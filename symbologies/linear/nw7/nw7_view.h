// `NW7ViewController`: the NW-7 panel (template 129). Besides the shared controls of the barcode
// panel base it has the data edit with its check character, the start and stop character lists,
// the excluded characters, the check option with its eleven kinds, and the element widths (narrow
// width, wide/narrow ratio, character gap).
#pragma once
#include <cstdint>

#include "barcode/panel/barcode_view.h"

class NW7Ctrlr;
struct Nw7Params;

// Control ids of the panel's own controls.
namespace nw7_ids {
inline constexpr int kData = 1305, kCheckChar = 1306, kTextShown = 1307;
inline constexpr int kExcluded = 1309, kSpaceNote = 1466;
inline constexpr int kStartChar = 1039, kStopChar = 1040, kShowStartStop = 1310;
inline constexpr int kCheckNone = 1313, kCheckCorrect = 1314, kCheckAppend = 1315;
inline constexpr int kCheckKindLabel = 1316, kCheckKind = 1041;
inline constexpr int kSize = 1325, kSizeSpin = 1326;
inline constexpr int kScale = 1320, kScaleSpin = 1321;
inline constexpr int kLive = 1328, kCreate = 1329;
inline constexpr int kDivider = 1330;  // the vertical line where the details area starts
inline constexpr int kNarrow = 1332, kNarrowSpin = 1333, kRatio = 1335, kRatioSpin = 1336;
inline constexpr int kGap = 1341, kGapSpin = 1342;
}  // namespace nw7_ids

class NW7ViewController : public BarcodeViewController {
 public:
  NW7ViewController(NW7Ctrlr* ctrlr, ui::WindowRef parent);

  bool OnInitDialog() override;
  void OnCommand(int id, ui::Notification code) override;
  std::intptr_t OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override;

  void ShowMeasurements() override;
  void RefreshFromParams() override;
  // The correction, the narrowest element at the scale drawn and the proof range, for its note.
  bool CorrectionProofOf(CorrectionProof& out) const override;
  void FillLists() override;
  // The data, check character and excluded characters from the block, the start and stop lists and
  // the check option; the Create button enabled when the data can be drawn.
  virtual void ShowCodeData();
  void CheckDataAgain() override { ShowCodeData(); }

 private:
  NW7Ctrlr& Nw7() const;
  Nw7Params& Block() const;
  bool HandleOwnCommand(int id, ui::Notification code);
  // The data, the excluded characters, start, stop and the check option taken from the panel and
  // checked.
  void OnCodeDataChanged();
  void OnSizeEdited();
  void OnElementEdited(int id);
  // The texts of the data check shown; the check's result.
  bool ShowCheckedTexts();
  void EnableKindControls();
};

// The factory's view function of type 6: the panel made in the barcode panel's window.
ui::Dialog* NewNw7View(BarcodeCtrlr* ctrlr, ui::WindowRef panelWindow);
