// What the frame asks of the data merge, which sits above it: the data merge fills this record at
// start-up (RegisterModuleParts), so that the frame includes nothing of it. Each entry does what
// the frame did itself with the data merge's controllers before; an empty entry is skipped.
#pragma once
#include <cstdint>

#include "platform/host_types.h"

class KumihanCtrlr;
class TextAdjustCtrlr;
class QAVI4Plugin;

struct DataMergePart {
  // -- the controller factory (the modes' constructors are registered with it, one per mode)
  // The error the building of a mode's panel left; 0 when it was built.
  AIErr (*panelError)(const KumihanCtrlr& ctrlr) = nullptr;
  // Deletes a controller whose build failed.
  void (*discard)(KumihanCtrlr* ctrlr) = nullptr;
  // Destroys the current controller of a mode: its panel hidden, the mode's data-file history (and
  // the line view's line count) kept, its page settings saved as "Last Setting" and freed, the
  // controller deleted.
  void (*destroy)(KumihanCtrlr* ctrlr, std::int16_t mode) = nullptr;

  // -- first use and shutdown of the text-width adjustment
  // Creates its controller and block: 0 or the host's error of an allocation.
  AIErr (*createTextAdjust)(TextAdjustCtrlr** out) = nullptr;
  // Hides its panel, saves and frees its block and deletes it.
  void (*deleteTextAdjust)(TextAdjustCtrlr* ctrlr) = nullptr;
  // After a first use that succeeded (firstUse) or a document opened later: the kept copies of
  // templates that a stopped run left are offered back.
  void (*offerKeptTemplateCopies)(bool firstUse) = nullptr;

  // -- the notifications, each after the barcode panel's part
  // The selection changed (first use done): the shown text-width panel, then the mode's panel
  // follow it; a host error is raised.
  void (*selectionChanged)(QAVI4Plugin& plugin, bool documentOpen) = nullptr;
  // The document changed: the data-merge panel is hidden when its controller's panel is not shown.
  void (*hideUnshownPanel)(QAVI4Plugin& plugin) = nullptr;
  // After a preferences dialog: the mode's page settings and its newest data file again.
  void (*refreshPanel)(QAVI4Plugin& plugin) = nullptr;
};

// Takes the data merge's part (kept until it is registered again).
void RegisterDataMergePart(const DataMergePart& part);
// The registered part; every entry empty before registration.
const DataMergePart& TheDataMergePart();
