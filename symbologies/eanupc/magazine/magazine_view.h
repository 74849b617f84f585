// `MAGZViewController`: the magazine code panel (template 128). Besides the shared controls of the
// barcode panel base it has the code edits (the whole JAN code, the add-on and the seven digit
// fields), the label row, the digits record's two-line switch, line spacing and position, and the
// whole settings of the label record, which share one area with the digits record's: the text-set
// combo shows one set and hides the other.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "barcode/panel/barcode_view.h"

class MAGZCtrlr;
struct MagzParams;

// Control ids of the panel's own controls.
namespace magz_ids {
inline constexpr int kData = 1211, kCheckDigit = 1212, kAddOn = 1213;
inline constexpr std::array<int, 7> kFields = {1215, 1217, 1219, 1221, 1223, 1225, 1227};
inline constexpr int kLabelOn = 1031;
inline constexpr int kLabelPrefix = 1228, kLabelCode = 1229, kCodeSeparator = 1230, kLabelIssue = 1232,
                     kSuffixSeparator = 1233, kLabelSuffix = 1234;
inline constexpr int kHeight = 1045, kHeightSpin = 1046;
inline constexpr int kScale = 1237, kScaleSpin = 1238;
inline constexpr int kLive = 1241, kCreate = 1242;
inline constexpr int kDivider = 1243;  // the vertical line where the details area starts
inline constexpr int kTextSet = 1262;
inline constexpr int kTwoLines = 23842, kLeadingLabel = 1276, kLeading = 1277, kLeadingSpin = 1278;
inline constexpr int kJanStandardPosition = 1295, kJanOffsetX = 1280, kJanOffsetY = 1281;
inline constexpr int kJanOffsetXSpin = 1282, kJanOffsetYSpin = 1283;
inline constexpr int kLabelFont = 1267, kLabelSize = 1272, kLabelSizeSpin = 1273, kLabelStandardSize = 23901;
inline constexpr int kLabelAlign = 1275;
inline constexpr int kLabelStandardPosition = 1296, kLabelOffsetX = 1297, kLabelOffsetY = 1299;
inline constexpr int kLabelOffsetXSpin = 1298, kLabelOffsetYSpin = 1300;
inline constexpr int kLabelTracking = 1286, kLabelTrackingSpin = 1287;
inline constexpr int kLabelHorizontalScale = 1291, kLabelHorizontalScaleSpin = 1292;
}  // namespace magz_ids

class MAGZViewController : public BarcodeViewController {
 public:
  MAGZViewController(MAGZCtrlr* ctrlr, ui::WindowRef parent);

  bool OnInitDialog() override;
  void OnCommand(int id, ui::Notification code) override;
  std::intptr_t OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override;

  void ShowMeasurements() override;
  void RefreshFromParams() override;
  // The correction, the narrowest element at the scale drawn and the proof range, for its note.
  bool CorrectionProofOf(CorrectionProof& out) const override;
  // The note of a scale below what the JAN and UPC rules allow (EanScaleNote).
  std::string SizeNote() const override;
  void FillLists() override;
  // The code, the check digit, the seven fields and the label texts from the block; the Create
  // button enabled when the data can be drawn.
  virtual void ShowCode();
  void CheckDataAgain() override { ShowCode(); }

 private:
  MAGZCtrlr& Magz() const;
  MagzParams& Block() const;
  // The panel's own handlers; false when id is not one of them (or not this notification).
  bool HandleOwnCommand(int id, ui::Notification code);
  void OnCodeEdited();
  void OnFieldEdited();
  void OnLabelTextEdited();
  void OnHeightEdited();
  void OnTextSetChosen();
  void OnTwoLinesClicked();
  void OnLeadingEdited();
  void OnJanStandardPosition();
  void OnLabelStandardPosition();
  void OnOffsetEdited(int id);
  void OnLabelFontChosen();
  void OnLabelSizeEdited();
  void OnLabelTrackingEdited();
  void OnLabelHorizontalScaleEdited();
  // Writes the code, check digit, fields and the label row's read-only copies.
  void ShowCodeTexts(const std::string& data, const std::string& addOn, const char* checkDigit,
                     const std::array<std::string, 7>& fields);
  // After a code edit: the texts shown, the size, the Create button, and the live refresh when the
  // data can be drawn.
  void ShowChangedCode(const std::string& data, const std::string& addOn, const char* checkDigit,
                       const std::array<std::string, 7>& fields, bool valid);
  void ShowOffsets();
  void EnableLeading();
};

// The factory's view function of type 5: the panel made in the barcode panel's window.
ui::Dialog* NewMagzView(BarcodeCtrlr* ctrlr, ui::WindowRef panelWindow);
