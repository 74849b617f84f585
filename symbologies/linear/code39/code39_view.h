// `CODE39ViewController`: the Code 39 panel (template 130). Besides the shared controls of the
// barcode panel base it has the data edit with its check character, the Full ASCII and start/stop
// switches, the excluded characters, the control-code list that inserts mnemonics, the check
// option and kind, and the element widths (narrow width, wide/narrow ratio, character gap).
#pragma once
#include <cstdint>

#include "barcode/panel/barcode_view.h"

class CODE39Ctrlr;
struct Code39Params;

// Control ids of the panel's own controls.
namespace code39_ids {
inline constexpr int kFullAscii = 1378, kData = 1380, kCheckChar = 1382, kTextShown = 1381;
inline constexpr int kExcludedLabel = 1383, kExcluded = 1384, kSpaceNote = 1466;
inline constexpr int kControlCodes = 1385, kStartStopInData = 1386, kShowStartStop = 1387;
inline constexpr int kCheckNone = 1390, kCheckCorrect = 1391, kCheckAppend = 1392;
inline constexpr int kCheckKindLabel = 1393, kCheckKind = 1394;
inline constexpr int kSize = 1403, kSizeSpin = 1404;
inline constexpr int kScale = 1398, kScaleSpin = 1399;
inline constexpr int kLive = 1405, kCreate = 1406;
inline constexpr int kDivider = 1407;  // the vertical line where the details area starts
inline constexpr int kNarrow = 1409, kNarrowSpin = 1410, kRatio = 1412, kRatioSpin = 1413;
inline constexpr int kGap = 1418, kGapSpin = 1419;
}  // namespace code39_ids

class CODE39ViewController : public BarcodeViewController {
 public:
  CODE39ViewController(CODE39Ctrlr* ctrlr, ui::WindowRef parent);

  bool OnInitDialog() override;
  void OnCommand(int id, ui::Notification code) override;
  std::intptr_t OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override;

  void ShowMeasurements() override;
  void RefreshFromParams() override;
  // The correction, the narrowest element at the scale drawn and the proof range, for its note.
  bool CorrectionProofOf(CorrectionProof& out) const override;
  void FillLists() override;
  // The data, check character and excluded characters from the block, the switches and the check
  // option; the Create button enabled when the data can be drawn.
  virtual void ShowCodeData();
  void CheckDataAgain() override { ShowCodeData(); }

 private:
  CODE39Ctrlr& Code39() const;
  Code39Params& Block() const;
  bool HandleOwnCommand(int id, ui::Notification code);
  // The data, the excluded characters and the options taken from the panel and checked.
  void OnCodeDataChanged();
  void OnControlCodeChosen();
  void OnSizeEdited();
  void OnElementEdited(int id);
  // The texts of the data check shown; the check's result.
  bool ShowCheckedTexts();
  void EnableOptionControls();

  // The data edit's selection when it last lost the focus (UTF-16 offsets).
  std::int32_t selectionStart_ = 0;
  std::int32_t selectionEnd_ = 0;
};

// The factory's view function of type 7: the panel made in the barcode panel's window.
ui::Dialog* NewCode39View(BarcodeCtrlr* ctrlr, ui::WindowRef panelWindow);
