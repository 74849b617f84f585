// `DataMatrixViewController`: the Data Matrix panel (template 152). On top of the shared barcode
// panel it has the GS1 switch, the multi-line data field with its usage text, the excluded
// characters, the control-code and Latin-1 lists that insert at the remembered caret, the shape
// radios with their two size lists, the encodation list, the module size and shape, the quiet zone,
// the 12 text placements with their offsets and the per-AI line break with its line spacing. Every
// data-related change is handed to the controller at once in the module's `DataMatrixPanelData`.
#pragma once
#include <cstdint>

#include "barcode/panel/matrix_panel_view.h"
#include "symbologies/matrix/datamatrix/datamatrix_ctrlr.h"

namespace datamatrix_ids {
inline constexpr int kTemplate = 152;
inline constexpr int kSquare = 2253, kRectangle = 2254;
inline constexpr int kSquareSizes = 2208, kRectSizes = 2209;
inline constexpr int kEncodation = 2211;
inline constexpr int kGs1 = 2255;
inline constexpr int kTextShown = 2213;
inline constexpr int kGs1Note = 2214;
inline constexpr int kData = 2256;
inline constexpr int kExcluded = 2216;
inline constexpr int kSpaceNote = 1466;
inline constexpr int kControlCodes = 2217;
inline constexpr int kLatin1 = 2222;
inline constexpr int kUsage = 2219;
inline constexpr int kModuleSize = 2224, kModuleSizeSpin = 2225;
inline constexpr int kModuleShape = 24005;
inline constexpr int kSymbolSize = 2258;
inline constexpr int kQuietZone = 2227, kQuietZoneSpin = 2228;
inline constexpr int kCorrection = 2230, kCorrectionSpin = 2231;
inline constexpr int kOutlineText = 2221;
inline constexpr int kFont = 2239;
inline constexpr int kFontSize = 2242, kFontSizeSpin = 2243;
inline constexpr int kStandardTextSize = 2241;
inline constexpr int kTracking = 2247, kTrackingSpin = 2248;
inline constexpr int kHorizontalScale = 2250, kHorizontalScaleSpin = 2251;
inline constexpr int kPlacement = 2245;
inline constexpr int kOffsetX = 2260, kOffsetXSpin = 2261;
inline constexpr int kOffsetY = 2262, kOffsetYSpin = 2263;
inline constexpr int kLineBreak = 23989;
inline constexpr int kLineSpacingLabel = 23990, kLineSpacing = 23991, kLineSpacingSpin = 23992;
inline constexpr int kLive = 2233;
inline constexpr int kCreate = 2232;
inline constexpr int kDetailsDivider = 2235;  // its left edge starts the details area
}  // namespace datamatrix_ids

inline constexpr const char* kDataMatrixGs1OnQuestion =
    "GS1仕様は汎用の DataMatrix ではありません。\nパネルの設定も初期化されますが、よろしいですか？\n［バーコードQAVI7］";
inline constexpr const char* kDataMatrixGs1OffQuestion =
    "汎用の DataMatrix に戻します。\nパネルの設定も初期化されますが、よろしいですか？\n［バーコードQAVI7］";

class DataMatrixViewController : public MatrixPanelView {
 public:
  DataMatrixViewController(DataMatrixCtrlr* ctrlr, ui::WindowRef parent);

  // ---- virtual operations, in slot order
  // The base binding, then the panel's own controls (the table of datamatrix_ids).
  virtual void DoDataExchange();
  bool OnInitDialog() override;
  // The size text into its field; the module-size up-down steps by the ruler unit.
  void ShowSymbolSize() override;
  void RefreshFromParams() override;
  // The correction, the narrowest element at the scale drawn and the proof range, for its note.
  bool CorrectionProofOf(CorrectionProof& out) const override;
  void FillLists() override;
  // The size list of the shape (0 square, 1 rectangle) shown, the other hidden.
  virtual void ShowSizeList(std::int16_t shape);
  // GS1 mode: the note enabled and the control-code list disabled, otherwise the reverse; then
  // EnableLineSpacing.
  virtual void ShowGs1Controls();
  // The block's data-related settings into the record and every data control, re-encoded.
  virtual void ShowPanelData();
  // The line-break box in GS1 mode; the line spacing when both are on.
  virtual void EnableLineSpacing();

  // Reads the data-related controls into the record, hands it to the controller and shows the
  // answer; regenerates with live on when the data fit.
  void ApplyData();
  void OnGs1Clicked();

  void OnCommand(int id, ui::Notification code) override;
  std::intptr_t OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override;

 private:
  DataMatrixCtrlr& Ctrlr() const { return *static_cast<DataMatrixCtrlr*>(ctrlr); }
  DataMatrixParams& Block() const { return Ctrlr().Block(); }
  // Excluded characters, "(スペース入り)", usage text, symbol size and "作成".
  void ShowUsage(bool fits);
  void OnShapeClicked();
  void OnModuleSizeDone();
  void OnQuietZoneDone();
  void OnPlacementChosen();
  void OnLineSpacingDone();
  void OnInsertChosen(int id);
};

// The dialog of a Data Matrix controller, created in the panel window; null when it cannot be made.
ui::Dialog* NewDataMatrixView(DataMatrixCtrlr* ctrlr, ui::WindowRef panelWindow);
