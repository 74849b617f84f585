// The base classes of every controller: `QAVI4Ctrlr` (the view, the preset manager and the
// parameter block) and `QAVI4PanelCtrlr` (a controller that owns a host panel with its flyout).
#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "plugin/frame_services.h"
#include "platform/suites/panel.h"
#include "platform/ui/dialog.h"

struct ParamsHeader;

class QAVI4Ctrlr {
 public:
  QAVI4Ctrlr();
  // Only returns the object to this class; each subclass frees what it owns.
  virtual ~QAVI4Ctrlr();
  QAVI4Ctrlr(const QAVI4Ctrlr&) = delete;
  QAVI4Ctrlr& operator=(const QAVI4Ctrlr&) = delete;

  // The preset names of the controller's preset file, in list order, after the preset manager
  // read them. Does nothing in this class.
  virtual void RebuildPresetItems(std::span<const std::string> names);
  // Applies preset n (0, 1, ... the user's presets; -1 "Last Setting"; -2 the initial settings).
  // Does nothing in this class.
  virtual void ApplyPreset(std::int16_t n);
  // Applies preset n of block's file (LoadPresetOrAlert) as the user chose it from a list; when the
  // file no longer holds it where it was listed, nothing is applied, the user is told and the
  // controller's lists are read again. The result of the load.
  AIErr LoadChosenPreset(ParamsHeader* block, std::int16_t n);
  // Why the controller's values cannot be saved as a preset now, as the alert says it; "" when they
  // can (always in this class).
  virtual std::string PresetRefusal() const;

  ui::Dialog* view = nullptr;               // the controller's dialog, or null
  PresetManager* presetManager = nullptr;  // the plug-in object's
  void* params = nullptr;                  // the controller's parameter block, or null
  std::int32_t reserved = 0;
};

class QAVI4PanelCtrlr : public QAVI4Ctrlr {
 public:
  QAVI4PanelCtrlr();
  ~QAVI4PanelCtrlr() override;

  // Replaces the preset items of the flyout (ids 7, 8, ...) by one item per name, in list order,
  // before the separator 5. Nothing without a flyout. Raises `ai::Error` when a name cannot be made
  // a host text; a flyout the host refuses to change keeps what it has.
  void RebuildPresetItems(std::span<const std::string> names) override;

  AIPanelRef panel = nullptr;
  AIPanelFlyoutMenuRef flyout = nullptr;
  TextAdjustCtrlr* textAdjustCtrlr = nullptr;  // the plug-in object's; a link, not owned
};
