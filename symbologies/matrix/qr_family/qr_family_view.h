// What the QR Code panel (template 139) and the rMQR panel (template 849) share: the controls they
// have under the same ids and one set of handler routines for them (the data edit and its focus,
// control-code insertion, the excluded characters, module size and its spin, shape, quiet zone,
// line-end code, text shown, placement and offsets, line break per AI, line spacing, the GS1
// question), the usage and size texts and the refresh of the shared fields. Each panel adds its
// lists and the refresh of its data-related settings (ApplyPanelChanges).
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "barcode/panel/matrix_panel_view.h"
#include "plugin/ui/dialog_helpers.h"
#include "symbologies/matrix/matrix_geometry.h"
#include "symbologies/matrix/qr_family/qr_family_art.h"
#include "symbologies/matrix/qr_family/qr_family_ctrlr.h"

namespace qr_family_ids {
inline constexpr int kLevel = 1968;
inline constexpr int kVersion = 1969;
inline constexpr int kMode = 1970;
inline constexpr int kPartsOrStrategy = 1971;  // QR Code: parts; rMQR: the automatic strategy
inline constexpr int kGs1 = 1972;
inline constexpr int kData = 1974;
inline constexpr int kExcludedLabel = 1976;
inline constexpr int kExcluded = 1977;
inline constexpr int kControlCodes = 1978;
inline constexpr int kUsage = 1142;
inline constexpr int kSpaceNote = 1466;
inline constexpr int kModuleSize = 1981, kModuleSizeSpin = 1982;
inline constexpr int kSymbolSize = 1984;
inline constexpr int kLineBreak = 1985;
inline constexpr int kQuietZone = 1988, kQuietZoneSpin = 1989;
inline constexpr int kCorrection = 1991, kCorrectionSpin = 1992;
inline constexpr int kLineEnd = 1996;
inline constexpr int kLive = 2000;
inline constexpr int kCreate = 2001;
inline constexpr int kModuleShape = 2003;
inline constexpr int kOutlineText = 2291;
inline constexpr int kTextShown = 2292;
inline constexpr int kFont = 2298;
inline constexpr int kStandardTextSize = 2300;
inline constexpr int kFontSize = 2301, kFontSizeSpin = 2302;
inline constexpr int kPlacement = 2304;
inline constexpr int kOffsetX = 2306, kOffsetXSpin = 2307;
inline constexpr int kOffsetY = 2308, kOffsetYSpin = 2309;
inline constexpr int kTracking = 2311, kTrackingSpin = 2312;
inline constexpr int kHorizontalScale = 2314, kHorizontalScaleSpin = 2315;
inline constexpr int kLineSpacingLabel = 2316, kLineSpacing = 2317, kLineSpacingSpin = 2318;
inline constexpr int kDetailsDivider = 2320;  // its left edge starts the details area
}  // namespace qr_family_ids

// The mode list of both panels, in the order of the mode choices -2 to 6.
inline constexpr const char16_t* kQrFamilyModeItems[] = {
    u"UTF-8（推奨）", u"Shift_JIS", u"UTF-8 または Shift_JIS", u"-", u"数字（0-9）",
    u"英数字（0-9, 大文字A-Z, スペース$%*+-./:）", u"8ビットバイト（UTF-8）", u"8ビットバイト（JIS X 0201）",
    u"漢字（Shift_JIS）"};
inline constexpr const char16_t* kQrFamilyLineEndItems[] = {u"<CR>", u"<LF>", u"<CR><LF>"};
inline constexpr int kQrFamilyModeSeparator = 3;  // selects "数字（0-9）" instead
inline constexpr int kQrFamilyFirstModeAfterSeparator = 4;

// Routines of the QR-family panels that the Micro QR panel (other control ids) shares too.
namespace qr_family {
// Item 2 of a mode list ("UTF-8 または Shift_JIS") names the encoding the last check chose for mode
// choice 0: "  (UTF-8)" for effective mode 0, "  (Shift_JIS)" for 1; the selection is kept.
void ShowEitherModeEncoding(ui::WindowRef list, int modeChoice, int effectiveMode);
// The list's item; a chosen separator moves to `next` first. Never below 0.
int ChosenListItem(ui::WindowRef list, int separator, int next);
}  // namespace qr_family

// The controls every QR-family panel (QR Code, rMQR, Micro QR) has, under the panel's own ids.
struct QrFamilyPanelIds {
  int data, controlCodes, moduleSize, quietZone, correction, correctionSpin, moduleShape, lineEnd, textShown, outlineText,
      font, fontSize, fontSizeSpin, standardTextSize, placement, tracking, trackingSpin, horizontalScale,
      horizontalScaleSpin, offsetX, offsetY, live, create, correctionLabel;
};

// What the QR-family panels share over their ids: the roles bound, the start, the fields shown, and
// the handlers of the shape, text shown, placement and offsets. The fields go by the names every
// QR-family block gives them.
class QrFamilyPanel : public MatrixPanelView {
 public:
  QrFamilyPanel(int templateId, ui::WindowRef parent, BarcodeCtrlr* c, const QrFamilyPanelIds& ids)
      : MatrixPanelView(templateId, parent, c), ids_(ids) {}

 protected:
  // The shared roles bound (outline text, correction, font, size, "標準", tracking, horizontal
  // scale, live, create).
  void BindSharedControls();
  // The base's start, the lists (FillLists), the up-downs in spins unbounded, the font list, the
  // first control-code item, the Tab wrap between the data edit and the module size, the selection
  // forgotten. The base's result; the block is not shown yet.
  bool StartPanel(std::span<const int> spins);
  // Module size, quiet zone, correction, shape, inverted, text shown, outline text, font, font
  // size, placement, tracking, horizontal scale and both offsets.
  template <class P>
  void ShowSharedFields(const P& p) {
    ShowLength(ids_.moduleSize, p.moduleSize);
    SetWindowInteger(p.quietZone, Item(ids_.quietZone));
    SetWindowReal(p.darkModuleCorrection, Item(ids_.correction));
    ui::SetCurSel(Item(ids_.moduleShape), p.moduleShape);
    ui::SetCurSel(Item(ids_.lineEnd), p.lineEndCode);
    SetChecked(Control(ViewRole::kInverted), p.inverted != 0);
    SetChecked(Item(ids_.textShown), p.textShown != 0);
    SetChecked(Item(ids_.outlineText), p.outlineText != 0);
    if (ui::WindowRef fonts = Item(ids_.font))
      SelectFontInCombo(p.textStyle.displayName, p.textStyle.fontInfoFlag, fonts);
    SetWindowReal(p.textStyle.fontSize, Item(ids_.fontSize));
    ui::SetCurSel(Item(ids_.placement), p.textPlacement);
    SetWindowReal(p.tracking, Item(ids_.tracking));
    SetWindowReal(p.horizontalScale, Item(ids_.horizontalScale));
    ShowLength(ids_.offsetX, p.textOffsetX);
    ShowLength(ids_.offsetY, p.textOffsetY);
  }
  // The shape, text shown, placement and offset handlers; live regenerates what they change. True
  // when id is one of those controls.
  template <class P>
  bool HandleSharedCommand(P& p, int id, ui::Notification code) {
    using N = ui::Notification;
    if (id == ids_.moduleShape) {
      if (code == N::kSelChange) {
        const int shape = ui::GetCurSel(Item(id));
        if (shape >= 0 && shape <= 3) p.moduleShape = static_cast<std::int16_t>(shape);
        RegenerateIfLive();
      }
    } else if (id == ids_.textShown) {
      if (code == N::kClicked) {
        p.textShown = IsChecked(Item(id)) ? 1 : 0;
        RegenerateIfLive();
      }
    } else if (id == ids_.placement) {
      if (code == N::kSelChange) OnPlacementChosen(p.textOffsetX, p.textOffsetY);
    } else if (id == ids_.offsetX || id == ids_.offsetY) {
      double& offset = id == ids_.offsetX ? p.textOffsetX : p.textOffsetY;
      if (code == N::kKillFocus && TakeOffset(id, offset, kQrPanelMaxLengthPt)) RegenerateIfLive();
    } else {
      return false;
    }
    return true;
  }

  QrFamilyPanelIds ids_;

 private:
  // Both offsets reset, the placement taken, live regenerates.
  void OnPlacementChosen(double& offsetX, double& offsetY);
};

template <class P>
class QrFamilyView : public QrFamilyPanel {
 public:
  QrFamilyView(int templateId, ui::WindowRef parent, QrFamilyCtrlr<P>* ctrlr);

  // ---- virtual operations, in slot order
  // The shared roles bound (outline 2291, correction, font, size, "標準", tracking, horizontal
  // scale, live 2000, create 2001).
  virtual void DoDataExchange();
  // The base's start, the lists, the up-downs, the font list, the first control-code item, the Tab
  // wrap between the data edit and the module size, then the block shown.
  bool OnInitDialog() override;
  // The size text into 1984; the module-size up-down steps by the ruler unit.
  void ShowSymbolSize() override;
  // The base's fields, the label font, the panel data (ShowPanelData), then module size, quiet
  // zone, correction, shape, line-end code, inverted, text shown, outline text, font, font size,
  // placement, tracking, horizontal scale, both offsets, line spacing x 100 and the text controls.
  void RefreshFromParams() override;
  // The correction, the module and the family's proof range, for the correction's note.
  bool CorrectionProofOf(CorrectionProof& out) const override {
    const P& p = Block();
    out = {p.darkModuleCorrection, p.moduleSize / kPointsPerMm, kQrFamilyProofRange, MatrixNarrowest(p.moduleSize)};
    return true;
  }
  // Item 2 of the mode list names the encoding the last check chose for mode choice 0.
  virtual void UpdateModeListItem();
  void FillLists() override { FillComboLists(); }
  virtual void FillComboLists();
  // The block's data-related settings into the record, checked, and every data control set.
  virtual void ShowPanelData() = 0;
  // Reads the data-related controls into the record, hands it to the controller and shows the
  // answer; regenerates with live on when the data fit.
  virtual void ApplyPanelChanges() = 0;
  // 1985 with GS1; the line spacing (2316-2318) with GS1 and 1985.
  virtual void UpdateTextControls();

  void OnCommand(int id, ui::Notification code) override;
  std::intptr_t OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override;

 protected:
  QrFamilyCtrlr<P>& Ctrlr() const { return *static_cast<QrFamilyCtrlr<P>*>(ctrlr); }
  P& Block() const { return Ctrlr().Block(); }
  // The GS1 questions of the panel: switching it on, and back off.
  virtual const char* Gs1OnQuestion() const = 0;
  virtual const char* Gs1OffQuestion() const = 0;

  // The whole data edit in UTF-8 (the record refuses what passes its field).
  std::string ReadDataText() const;
  // The excluded characters (at most 31 bytes) into out.
  void ReadExcluded(std::span<char> out) const;
  // The list's item; a chosen separator moves to `next` first.
  int ChosenItem(int listId, int separator, int next);
  // After a check: the rewritten data text (the caret behind it), the excluded characters with their
  // note and enabling, the usage text, the size text and "作成"; live regenerates data that fit.
  void ShowCheckResult(bool fits, bool rewritten, std::string_view data, std::string_view excluded,
                       std::string_view usage);
  // The data-related controls every panel shows: data, GS1, line break, control-code list,
  // excluded characters with their note, line-end code, usage, size and "作成".
  void ShowSharedPanelData(std::string_view data, bool gs1, bool lineBreak, std::string_view excluded,
                           int lineEnd, std::string_view usage, bool fits);
  void OnGs1Clicked();
  // After a module size, quiet zone or correction: the data checked again (a module below 0.1 mm, a
  // correction readers do not read or a symbol too large for the canvas is refused), the usage and
  // size texts and "作成" shown, and live regenerates what can be drawn.
  void CheckSizeChange();

 private:
  void ShowExcluded(std::string_view excluded, bool gs1);
  void OnModuleSizeDone();
  void OnQuietZoneDone();
  void OnLineSpacingDone();
};
