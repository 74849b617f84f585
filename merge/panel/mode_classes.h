// The data-merge panel's four modes as the controller factory builds them: each mode's row (controller
// class, page-settings block, preset files, data-file history, dialog template) and the constructor
// its mode registers at start-up. The factory itself sits above the data merge
// (module/controller_factory.h).
#pragma once
#include <array>
#include <cstdint>

#include "plugin/globals.h"

class KumihanCtrlr;

// One data-merge mode.
struct KumihanFactoryRow {
  const char* controller;
  const char* blockName;      // the page-settings block, empty when the mode has none
  const char* presetFile;     // empty when the mode has no page settings
  const char* oldPresetFile;
  const char* historyPrefix;  // the preference prefix of the data-file history, empty for mode 0
  std::int32_t dialogId;
};
extern const std::array<KumihanFactoryRow, kKumihanModeCount> kKumihanFactory;

inline constexpr const char* kListLineCountKey = "ListLineNum_OneByOne";

// Builds a data-merge mode's controller entirely (panel, page settings, dialog).
using KumihanCtrlrConstructor = KumihanCtrlr* (*)();
void RegisterKumihanCtrlrClass(std::int16_t mode, KumihanCtrlrConstructor construct);
// The constructor registered for a mode; null for another mode or one left unregistered.
KumihanCtrlrConstructor KumihanCtrlrClassOf(std::int16_t mode);
