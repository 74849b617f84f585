// The preset manager shared by every panel controller. Until its operations are built it holds
// only the two pointers that first use leaves null; the plug-in object owns the one instance.
#pragma once

class QAVI4PanelCtrlr;

class PresetManager {
 public:
  QAVI4PanelCtrlr* controller = nullptr;  // the controller whose presets are managed
  void* dialog = nullptr;                 // the open preset dialog, or null
};
