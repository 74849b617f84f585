// The text-width adjustment controller and its parameter block "Params_TextAdjust", as first use
// creates them and shutdown frees them.
#pragma once
#include <cstdint>

#include "plugin/controller_base.h"
#include "plugin/params_header.h"

inline constexpr const char* kTextAdjustPresetFile = "QAVI5_PST_TextAdjust.txt";
inline constexpr const char* kTextAdjustBlockName = "Params_TextAdjust";

struct TextAdjustParams {
  ParamsHeader header;
  std::int16_t trackingMin;    // "A": lowest tracking of the search, 1/1000 em
  std::int16_t trackingMax;    // "B": highest tracking of the search
  std::int16_t spareTracking;  // "I": kept within minimum and maximum; carried, not used by the fitting
  double ratioStart;           // "J": line-direction ratio start, 1.0 = 100 %
  std::int32_t shrinkOnly;     // "K": 0 the ratio may grow or shrink, else only shrink
  std::int16_t legacyMode;     // older keys "C" and "F": decide shrinkOnly only when "K" is missing
  std::int32_t spareFlag;      // "H": cleared when options are read from an assignment
};

// Clears the block and writes the factory values: minimum -50, maximum 0, spare tracking 0, ratio start
// 1.0, shrink-only on, every other field 0; file name "QAVI5_PST_TextAdjust.txt", no older file.
void SetDefaultTextAdjustParams(TextAdjustParams* params);

class TextAdjustViewController;

// Its panel and view are made when the panel is first shown; until then it holds its links (from
// the base parts) and its block. The panel operations live with the panel (text_adjust_panel.cpp).
class TextAdjustCtrlr : public QAVI4PanelCtrlr {
 public:
  // Only while the panel is shown: loads preset n into the block inside an application context and,
  // when that succeeds, shows the settings.
  void ApplyPreset(std::int16_t n) override;
  // show: makes the panel and view when missing, moves the panel to caller's panel (when given and
  // it has one) and shows it; else toggles the panel. The host's result, 0 without panel or view.
  AIErr ShowPanel(bool show, QAVI4PanelCtrlr* caller);
  // Builds the panel, its dialog (148), title, presets, flyout and size once.
  AIErr CreatePanelView();
  // Nothing during a data-merge run; else reads the selection's assignment in an application
  // context ('!rDB' counts as 0). warn: a warning when nothing could be read.
  AIErr OnSelectionChanged(bool warn);
  // Reads the text-width option of the one selected area or path text's assignment into the panel.
  AIErr ReadSelectionAssignment(bool warn);

  TextAdjustParams* adjustParams = nullptr;           // the same block as `params`, typed
  TextAdjustViewController* adjustView = nullptr;     // the same dialog as `view`, typed
  bool hookInstalled = false;
};

// Hides the text-width adjustment panel, saves "Last Setting", frees "Params_TextAdjust" and
// "StoreArray", releases the keyboard hook of its view and deletes the controller.
void DeleteTextAdjustCtrlr(TextAdjustCtrlr* ctrlr);

// Clears the module-wide links to the controller and its preset manager (the flyout's) when they
// name ctrlr.
void ForgetTextAdjustCtrlr(const TextAdjustCtrlr* ctrlr);

// The command of "選択文字を調整": fits every selected text frame with the panel's settings, with a
// progress bar that can stop it ('STOP', no alert); '!nNo' without selected text frames; the undo
// text "組版QAVI7: 文字幅自動調整" when all went well. Alerts are shown here; returns the result.
AIErr AdjustSelectedTexts();

// Creates the controller (its base parts take the plug-in's preset manager and link), "StoreArray" when the work
// record has none yet, and "Params_TextAdjust" with its factory values and "Last Setting" over them
// (a missing or broken preset file is created; one that cannot be read is kept). The block is
// recorded in the work record. 0 or the host's error of an allocation (nothing is left allocated
// but "StoreArray").
AIErr CreateTextAdjustCtrlr(TextAdjustCtrlr** out);
