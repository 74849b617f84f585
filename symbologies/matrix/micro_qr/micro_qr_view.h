// `MicroQRViewController`: the Micro QR panel (template 140). On top of the shared barcode panel it
// has the level, version and mode lists, the multi-line data edit with its control-code list and
// usage text, the line-end code and mask lists, the module size and shape, the quiet zone, the 12
// text placements and the text offsets. Every change of the data, level, version or mode checks
// the data at once and enables "作成" only for data that fit. Its mode and line-end lists, the
// either-mode item, the module size and the list separators go through the QR-family panel
// routines, and its start, the shared fields, shape, text shown, placement and offsets through the
// QR-family panel base (QrFamilyPanel) under its own ids; the data edit and up-downs through the
// 2-D panel base.
#pragma once
#include <cstdint>

#include "symbologies/matrix/micro_qr/micro_qr_ctrlr.h"
#include "symbologies/matrix/qr_family/qr_family_view.h"

namespace micro_qr_ids {
inline constexpr int kTemplate = 140;
inline constexpr int kFromFile = 2003;
inline constexpr int kLevel = 2005;
inline constexpr int kVersion = 2007;
inline constexpr int kMode = 2009;
inline constexpr int kData = 2011;
inline constexpr int kDataHint = 2012;
inline constexpr int kControlCodes = 2013;
inline constexpr int kUsage = 2015;
inline constexpr int kModuleSize = 2018, kModuleSizeSpin = 2019;
inline constexpr int kSymbolSize = 2021;
inline constexpr int kModuleShape = 2022;
inline constexpr int kHiddenEdit = 2023;
inline constexpr int kLive = 2025;
inline constexpr int kCreate = 2026;
inline constexpr int kQuietZone = 2029, kQuietZoneSpin = 2030;
inline constexpr int kCorrection = 2032, kCorrectionSpin = 2033;
inline constexpr int kLineEnd = 2035;
inline constexpr int kMask = 2037;
inline constexpr int kDetailsDivider = 2040;  // its left edge starts the details area
inline constexpr int kTextShown = 2293;
inline constexpr int kOutlineText = 2294;
inline constexpr int kFont = 2319;
inline constexpr int kStandardTextSize = 2321;
inline constexpr int kFontSize = 2322, kFontSizeSpin = 2323;
inline constexpr int kPlacement = 2325;
inline constexpr int kOffsetX = 2327, kOffsetXSpin = 2328;
inline constexpr int kOffsetY = 2329, kOffsetYSpin = 2330;
inline constexpr int kTracking = 2332, kTrackingSpin = 2333;
inline constexpr int kHorizontalScale = 2335, kHorizontalScaleSpin = 2336;
}  // namespace micro_qr_ids

class MicroQRViewController : public QrFamilyPanel {
 public:
  MicroQRViewController(MicroQRCtrlr* ctrlr, ui::WindowRef parent);

  // ---- virtual operations, in slot order
  virtual void DoDataExchange();
  bool OnInitDialog() override;
  // The size text into its field; the module-size up-down steps by the ruler unit.
  void ShowSymbolSize() override;
  void RefreshFromParams() override;
  // The correction, the narrowest element at the scale drawn and the proof range, for its note.
  bool CorrectionProofOf(CorrectionProof& out) const override;
  void FillLists() override { FillMicroQrLists(); }

  // The third mode item names the encoding mode 0 chose: "(UTF-8)" or "(Shift_JIS)".
  void ShowAutoEncoding();
  void FillMicroQrLists();
  // M1 disables the level list, M2 and M3 offer L and M (a selected Q becomes M), M4 offers Q too;
  // a version other than 1-4 takes the block's.
  void ShowLevelsForVersion(int version);
  // The data edit is read-only without the flag, the control-code list enabled with it.
  void EnableDataEditing(bool enabled);
  // The block's data-related settings into the record, checked, and shown.
  void ShowPanelData();
  // The data edit, level, version and mode lists into the block, the mask back to automatic, the
  // data checked and shown; live regenerates data that fit.
  void OnDataChanged();

  void OnCommand(int id, ui::Notification code) override;
  std::intptr_t OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override;

 private:
  MicroQRCtrlr& Ctrlr() const { return *static_cast<MicroQRCtrlr*>(ctrlr); }
  MicroQrParams& Block() const { return Ctrlr().Block(); }
  void SelectLevel(int index);
  void ShowUsage(bool valid);
  // The typed data checked into the record's usage text and version ("?" and -1 when refused);
  // whether they can be drawn.
  bool CheckIntoRecord();
  // After a module size, quiet zone or correction: the data checked again (a module below 0.1 mm, a
  // correction readers do not read or a symbol too large for the canvas is refused), usage, size and
  // "作成" shown; live regenerates what fits.
  void CheckSizeChange();
  void OnModuleSizeDone();
  void OnQuietZoneDone();
  void OnMaskChosen();
  void OnControlCodeChosen();
};

// The dialog of a Micro QR controller, created in the panel window; null when it cannot be made.
ui::Dialog* NewMicroQrView(MicroQRCtrlr* ctrlr, ui::WindowRef panelWindow);
