// `PDF417ViewController`: the PDF417 panel (template 156). On top of the shared barcode panel it has
// the multi-line data field with its usage text, the excluded characters, the control-code and
// Latin-1 lists that insert at the saved caret, the compact switch, columns, rows and
// error-correction level each with its automatic box, the compaction mode, the module width and
// height, the quiet zones, the 12 text placements and the text offsets. Its clamps are silent: a
// value out of range is shown clamped.
#pragma once
#include <cstdint>

#include "barcode/panel/matrix_panel_view.h"
#include "symbologies/matrix/pdf417/pdf417_ctrlr.h"

namespace pdf417_ids {
inline constexpr int kTemplate = 156;
inline constexpr int kCompact = 23912;
inline constexpr int kColumnsAuto = 2293, kColumns = 2264, kColumnsSpin = 2266;
inline constexpr int kRowsAuto = 2292, kRows = 2253, kRowsSpin = 2254;
inline constexpr int kLevelAuto = 2294, kLevel = 2268, kLevelSpin = 2269;
inline constexpr int kCompaction = 23914;
inline constexpr int kTextShown = 23948;
inline constexpr int kData = 23949;
inline constexpr int kExcluded = 23951;
inline constexpr int kSpaceNote = 1466;
inline constexpr int kControlCodes = 23916;
inline constexpr int kLatin1 = 23915;
inline constexpr int kUsage = 23918;
inline constexpr int kModuleWidth = 23904, kModuleWidthSpin = 23905;
inline constexpr int kHeightAuto = 2291, kModuleHeight = 2236, kModuleHeightSpin = 2237;
inline constexpr int kSymbolSize = 23922;
inline constexpr int kHorizontalQuiet = 23907, kHorizontalQuietSpin = 23908;
inline constexpr int kVerticalQuiet = 23910, kVerticalQuietSpin = 23911;
inline constexpr int kPlacement = 23935;
inline constexpr int kOffsetX = 23937, kOffsetXSpin = 23940;
inline constexpr int kOffsetY = 23938, kOffsetYSpin = 23939;
inline constexpr int kOutlineText = 23919;
inline constexpr int kCorrection = 23926, kCorrectionSpin = 23927;
inline constexpr int kFont = 23929;
inline constexpr int kFontSize = 23932, kFontSizeSpin = 23933;
inline constexpr int kStandardTextSize = 23931;
inline constexpr int kTracking = 23942, kTrackingSpin = 23943;
inline constexpr int kHorizontalScale = 23945, kHorizontalScaleSpin = 23946;
inline constexpr int kLive = 23923;
inline constexpr int kCreate = 23924;
inline constexpr int kDetailsDivider = 23959;  // its left edge starts the details area
}  // namespace pdf417_ids

inline constexpr const char* kPdf417CompactQuestion =
    "「コンパクトPDF417」は、シンボルの印刷／表示品質と領域が保証され損傷が考えにくい環境でご利用ください。よろしいですか？\n［バーコードQAVI7］";

class PDF417ViewController : public MatrixPanelView {
 public:
  PDF417ViewController(PDF417Ctrlr* ctrlr, ui::WindowRef parent);

  // ---- virtual operations, in slot order
  // The base binding, then the panel's own controls (the table of pdf417_ids).
  virtual void DoDataExchange();
  bool OnInitDialog() override;
  // The size text into its field; the module width and height up-downs step by the ruler unit.
  void ShowSymbolSize() override;
  void RefreshFromParams() override;
  // The correction, the narrowest element at the scale drawn and the proof range, for its note.
  bool CorrectionProofOf(CorrectionProof& out) const override;
  void FillLists() override;
  // Columns, rows and level: the value in force while automatic, else the setting; -1 is not shown.
  virtual void ShowAutoValues();
  // Usage text, automatic boxes, compaction, data, excluded characters, size, "作成".
  virtual void LoadDataFields();

  void OnCommand(int id, ui::Notification code) override;
  std::intptr_t OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override;

 private:
  PDF417Ctrlr& Ctrlr() const { return *static_cast<PDF417Ctrlr*>(ctrlr); }
  Pdf417Params& Block() const { return Ctrlr().Block(); }
  // The edit's number as a whole number (beyond the 32-bit range: its end); a text that is no
  // number gives fallback, the value the field held.
  std::int32_t ReadInteger(int id, std::int32_t fallback);
  // The data refresh after any data-related change.
  void RefreshData();
  void ShowUsage(const std::string& usage, bool valid);
  void OnCompactClicked();
  void OnAutoClicked(int id);
  void OnCountDone(int id);
  void OnModuleWidthDone();
  void OnHeightAutoClicked();
  void OnModuleHeightDone();
  void OnQuietZoneDone(int id);
  void OnPlacementChosen();
  void OnInsertChosen(int id);

  std::int32_t shownRows_ = -1, shownColumns_ = -1, shownLevel_ = -1;
};

// The dialog of a PDF417 controller, created in the panel window; null when it cannot be made.
ui::Dialog* NewPdf417View(PDF417Ctrlr* ctrlr, ui::WindowRef panelWindow);
