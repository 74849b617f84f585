// `KumihanCtrlr`: the base of the four data-merge mode controllers, as far as the controller
// factory and the panel switching use it.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "plugin/controller_base.h"

inline constexpr std::size_t kFileHistoryCount = 32;
inline constexpr AIErr kNoDataFileErr = FourCC("!rDB");  // the mode has no data file open

class KumihanCtrlr : public QAVI4PanelCtrlr {
 public:
  // Builds the base parts and takes the shared data-merge panel and its flyout, creating them
  // (with preset items, resizable) on the first construction in the module.
  KumihanCtrlr();
  // Releases the keyboard hook it installed, destroys the view's window and forgets the view; the
  // flyout forgets this controller.
  ~KumihanCtrlr() override;

  AIErr PanelError() const { return panelError_; }

  // Loads preset n into the block when the panel is shown; after a successful load the page
  // settings and the selection's assignment are shown again. Then the guides follow (also when the
  // panel is hidden), but not after a failed load.
  void ApplyPreset(std::int16_t n) override;
  // The panel shows the page settings, the imposition guides redrawn when redraw is set. Nothing
  // here.
  virtual void RefreshPageSettings(bool redraw);
  // Shows the assignment of the selected art. 0 here.
  virtual AIErr ShowSelectionAssignment();
  // Draws or removes the imposition guides by the page settings. 0 here.
  virtual AIErr UpdateGuides(bool askIfNothingSelected);
  // After a selection change, a flyout preset or ApplyPreset: nothing during a data-merge run or
  // in the mode that picks records one by one; else ShowSelectionAssignment, with "no data file"
  // counted as success.
  AIErr OnSelectionChanged();

  // Shows the data-merge panel for this controller's mode: its title, the preset items (items 1
  // and 3 enabled only with presets, the preset names listed or none), this controller as the
  // flyout's, the panel sized to the view (up to 10 times as wide and 3 times as high when
  // resizable) and shown, and the keyboard hook installed. Nothing without a view.
  void ShowKumihanPanel(bool resizable, bool presets);

  // The data files opened last, newest first (UTF-8 paths; empty entries have no file).
  std::array<std::string, kFileHistoryCount> fileHistory;

 private:
  AIErr panelError_ = kNoErr;
  bool hookInstalled_ = false;
};

// The data-merge panel's title prefix.
inline constexpr const char* kKumihanPanelTitle = "組版QAVI7: ";

// The data-merge panel's flyout callback (registered by ShowKumihanPanel): item 1 the initial
// settings, 3 the preset dialog, 6 the About box, 7 + n the user's preset n. After a preset load
// the page settings are refreshed, the selection's assignment shown and the guides updated.
void HandleKumihanFlyout(AIPanelRef panel, std::uint32_t item);
// The controller the flyout works on (set by ShowKumihanPanel, cleared when it is destroyed).
KumihanCtrlr* FlyoutKumihanCtrlr();

// Writes the data-file history as the string preferences "filePath_0" to "filePath_31" under the
// prefix (an empty text for an entry without a file).
void SaveFileHistory(const KumihanCtrlr& ctrlr, const char* prefix);
