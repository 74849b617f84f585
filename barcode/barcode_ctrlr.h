// `BarcodeCtrlr`: the logic half of every barcode panel. The panel's dialog hands each control
// value to one of the virtual operations below (in their slot order); each symbology's controller
// overrides the ones its panel has. The base does what is the same for every symbology: the
// shared panel, creating or regenerating a symbol, following the selection, presets from the
// flyout, colours and the width dialog.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "barcode/barcode_limits.h"
#include "barcode/barcode_params_head.h"
#include "barcode/panel/panel_values.h"
#include "barcode/panel/refused_texts.h"
#include "plugin/controller_base.h"

// SetSize's result for a refused height that would leave the bars no length.
inline constexpr std::int32_t kSizeLeavesNoBars = 1;

class BarcodeCtrlr : public QAVI4PanelCtrlr {
 public:
  // Builds the base parts and takes the shared barcode panel and its flyout, creating them on the
  // first construction in the module. PanelError() tells whether that creation failed.
  BarcodeCtrlr();
  // Releases the keyboard hook it installed and deletes the view (which destroys its window); the
  // derived controller frees its block.
  ~BarcodeCtrlr() override;

  AIErr PanelError() const { return panelError_; }

  // The block's common head (the generic parameter pointer seen as a barcode block); null when
  // there is no block.
  BarcodeParamsHead* Head() const { return static_cast<BarcodeParamsHead*>(params); }

  // ---- virtual operations, in slot order (RebuildPresetItems and ApplyPreset come first)

  // Loads preset n (-2: the initial settings) into the block when the panel is shown, settles it
  // with the selected symbol (SettleChosenValues), refreshes the panel and, with live on, regenerates
  // the selected symbol. The flyout's presets and the preset dialog's double click both come here.
  void ApplyPreset(std::int16_t n) override;
  // While the panel refuses typed data for their length the block holds no data: no preset is
  // saved of it, and the alert says why.
  std::string PresetRefusal() const override;
  // Takes a host text and drops it; 0.
  virtual std::int32_t ReservedStringHook(std::u16string text);
  // Shows the block's values in the view (its RefreshFromParams), when the view is a barcode panel.
  virtual void RefreshView();
  // Tells the view whether the symbol, preset or remembered settings ("Last Setting") just read had
  // their correction dropped (CorrectionDroppedSinceCleared), so that the panel says so.
  void ShowReadCorrectionNote();
  // Sets the Create button's caption ("再生" when existing, else "作成") through the view's
  // SetCreateCaption, when the view is a barcode panel. 0.
  virtual std::int32_t UpdateCreateButton(std::int32_t existing);
  // What the displayed size covers: 0 with margins and bearers, 1 without bearers, 2 bars only.
  virtual void SetSizeBasis(std::int16_t basis);
  // The width at the current scale as text ("?" when there is none). Empty here.
  virtual void FormatSymbolWidth(std::span<char> text);
  // The total height by the size basis, stored unscaled and returned scaled. 0.0 here.
  virtual double ComputeSize();
  // The setters: clamp *value, write the clamped value back and store it. 0; nothing here unless
  // said otherwise. SetSize refuses a height that leaves the bars no length once the margins and
  // bearers its size basis counts are taken from it: the block keeps its heights, *value gets the
  // height held, and the result is kSizeLeavesNoBars, which the panel tells the user.
  virtual std::int32_t SetSize(double* value);
  virtual void SetBearerKind(std::int16_t kind);
  // Sets the standard text size and returns it scaled. 0.0 here.
  virtual double ResetTextSize();
  virtual void SetOutlineText(std::int32_t flag);
  // Every panel: stores `opacityOn` (the same for every block, so written here once).
  virtual void SetOpacityEnabled(std::int32_t flag);
  // Every panel: the opacity percent by ClampOpacityPercent, stored as a fraction.
  virtual std::int32_t SetOpacity(double* value);
  virtual void SetInverted(std::int32_t flag);
  virtual std::int32_t SetScale(double* value);
  virtual std::int32_t SetBarHeight(double* value);
  virtual std::int32_t SetAddOnGap(double* value);
  virtual std::int32_t SetLeftMargin(double* value);
  virtual std::int32_t SetRightMargin(double* value);
  virtual std::int32_t SetTopMargin(double* value);
  virtual std::int32_t SetBottomMargin(double* value);
  virtual std::int32_t SetBearerWidth(double* value);
  virtual std::int32_t SetBarWidthReduction(double* value);
  // Returns the font list index in force and takes index when it is not negative. Returns index
  // here.
  virtual std::int32_t SelectFont(std::int32_t index);
  virtual void SetFontName(std::string_view name);
  virtual void SetFontStyle(std::int16_t style);
  virtual std::int32_t SetFontSize(double* value);
  virtual std::int32_t SetTextOffset(double* value);
  virtual void SetTextPlacement(std::int16_t index);
  virtual std::int32_t SetTracking(double* value);
  virtual std::int32_t SetHorizontalScale(double* value);
  virtual void SetRoundBarEnds(std::int32_t flag);
  // The symbol's width at 100 % and at the block's scale, in mm. Empty here.
  virtual void GetSymbolWidth(double* widthAt100, double* width);
  // The part of the symbol's width in mm that the scale does not change (0 here): the width at a
  // scale s is (widthAt100 - fixed) * s + fixed.
  virtual double UnscaledWidthPart() const { return 0; }
  // The scale in percent at which the symbol is width mm wide, by that measure.
  double PercentOfWidth(double width, double widthAt100) const {
    const double fixed = UnscaledWidthPart();
    return (width - fixed) / (widthAt100 - fixed) * 100;
  }

  // ---- operations every panel shares

  // Gives the panel its title ("バーコードQAVI7: " and the current type's panel name), makes this
  // the flyout's controller, sizes the panel compact (without the details area of detailsWidth
  // pixels), shows it and installs the keyboard hook. Nothing without a view.
  virtual void ShowPanel(std::int32_t detailsWidth);
  // The Create button (create 1) or a control change with live on (create 0): regenerates the
  // selected symbol of this panel's kind, or makes a new one. 0 or the error (already shown).
  AIErr CreateOrUpdate(std::int32_t create);
  // After a selection change (force 0), or after the controller was made by a panel switch or a
  // font-list change (force 1). Never shows an alert; 0 or the error.
  virtual AIErr OnSelectionChanged(std::int32_t force);
  // After a preset or a preference change: the panel refreshed and, with live on, the selected symbol
  // of this kind regenerated (when the data can be drawn). With live off the panel's values change
  // alone, as for any edit: the symbol takes them at "再生". 0 or the regeneration's error (not shown).
  AIErr RefreshAndRegenerate();
  // The block just took values the user chose in place of before (preset name, or the initial
  // settings): with live on and a symbol of this kind selected whose data differ from the chosen
  // ones, the user is asked, both data named (ChosenDataQuestion), whether the symbol keeps its data
  // (yes: the chosen settings with the symbol's data), takes the chosen data too (no), or nothing is
  // applied (cancel: the block is before again, and false). With live off, or no such symbol, or the
  // same data, the chosen values stand unasked: true.
  bool SettleChosenValues(const BlockCopy& before, std::string_view name);
  // A switch of the panel's mode that starts the new mode from its initial settings (GS1, the
  // utility payment form): setMode puts the mode in the block, the initial settings are loaded and
  // settled as a chosen preset, and the panel refreshed (the symbol regenerated with live on).
  // False when the user chose to apply nothing: the block is as before the switch, and shown.
  bool SwitchToModeInitialSettings(const std::function<void()>& setMode);
  // Alt-click on a colour icon (fromDocument): deselects all art and takes the document's current
  // fill; a fill that is missing, of another kind than grey, CMYK, RGB or spot colour, or with a
  // negative component gives grey 1.0. True when the slot's colour was changed.
  bool PickColor(ColorSlot& slot, bool fromDocument);
  // Remembers the block's values as the panel's applied ones (NoteAppliedValues): they were just read
  // from the selected symbol or made into one.
  void NoteValuesApplied();
  // The fault line's note when the selected symbol's values, now in the block, took the place of
  // values typed and not applied (typed: a copy of the block before, empty when none were pending;
  // refused: the texts refused for their length, which the block held no data of); "" when nothing
  // typed gave way.
  std::string ReplacedValues(const BlockCopy& typed, const std::vector<RefusedText>& refused) const;
  // Copies the whole slot n (0..3) over the other three; other n do nothing.
  void CopyColorToOtherSlots(std::int32_t n);
  // The width button: asks for the wanted width until it gives a scale within the limits, and
  // stores that scale (true); a cancelled dialog leaves the block as it was (false). Nothing while
  // the width at 100 % is not a positive number (WidthButtonEnabled).
  bool AskScaleFromWidth();

  // ---- fields
  const double* lowerLimits = nullptr;  // the family's tables; set with the block by the factory
  const double* upperLimits = nullptr;
  std::int32_t live = 0;                // nonzero: "ライブ" on
  AISize compactSize{};                 // the panel without its details area, points
  AISize fullSize{};
  std::int32_t existing = 0;  // nonzero while a symbol of this panel's kind is selected

 protected:
  // The limits at index i of the family's tables; unbounded without tables.
  LimitPair LimitAt(std::size_t i) const;
  // The shared setter bodies. Each clamps *value to the limits, writes the clamped value back and
  // stores it; a value that is not a number stores nothing and gets the stored value written back.
  // A length or font size is stored divided by the scale factor (the font size limits are scaled).
  void StoreLength(double* value, LimitPair limits, double& field, double scaleFactor) const;
  void StoreFontSize(double* value, LimitPair limits, double& field, double scaleFactor) const;
  // Stored unchanged: bar-width correction, tracking, horizontal text scale.
  void StorePlain(double* value, LimitPair limits, double& field) const;
  // The scale: percent in *value, factor (percent / 100) in field.
  void StoreScale(double* value, LimitPair limits, double& field) const;

 private:
  AIErr panelError_ = kNoErr;
  bool hookInstalled_ = false;
};

// The barcode panel's title prefix.
inline constexpr const char* kBarcodePanelTitle = "バーコードQAVI7: ";
// The Create button's captions.
inline constexpr const char* kCreateCaption = "作成";
inline constexpr const char* kRegenerateCaption = "再生";

// The barcode panel's flyout callback (registered by ShowPanel): item 1 the initial settings,
// 3 the preset dialog, 6 the About box, 7 + n the user's preset n; the current controller's block
// is refreshed and its selected symbol regenerated only after a successful load.
void HandleBarcodeFlyout(AIPanelRef panel, std::uint32_t item);
// The controller the flyout works on (set by ShowPanel, cleared when it is destroyed).
BarcodeCtrlr* FlyoutBarcodeCtrlr();

// Whether the width button may be used: the width at 100 % is a positive number.
bool WidthButtonEnabled(double widthAt100);
