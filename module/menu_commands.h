// The module's menu commands of both submenus and the check marks of their items.
#pragma once
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "module/notifications.h"
#include "plugin/plugin_object.h"
#include "plugin/presets/preset_store.h"
#include "plugin/suites.h"
#include "platform/host_types.h"
#include "platform/plugin_api.h"
#include "platform/suites/blocks.h"

// Carries out a menu command. Before first use has succeeded the command only runs first use
// (and is not carried out). 0 or an error code.
AIErr HandleModuleMenuCommand(QAVI4Plugin& plugin, AIMenuMessage* message);

// "選択バーコードの編集", which the barcode panel's help button also runs with Alt held: switches the
// barcode panel to the type of the one selected symbol (inside a pushed application context) and,
// unless the menu order is fixed, moves its item to the top. 0 or the menu's error.
AIErr EditSelectedBarcode();

// Sets the check marks of the symbology, data-merge mode and text-width adjustment items. 0.
AIErr UpdateModuleMenuItems(QAVI4Plugin& plugin, AIMenuMessage* message);

// Sets or clears the check mark of a menu item (nothing for a null item).
void CheckMenuItem(AIMenuItemHandle item, bool on);

// A preferences dialog on a working copy of the record (a host block "p"): runDialog(copy) returns
// 0 for OK, after which it has taken the copy over into the record; the record is then kept as
// "Last Setting" and the panels refreshed.
template <class RunDialog>
AIErr RunPrefsOnWorkingCopy(QAVI4Plugin& plugin, RunDialog&& runDialog) {
  if (!plugin.prefsData) return kNoErr;
  const auto* blocks = HostSuite<SPBlocksSuite>();
  void* block = nullptr;
  if (AIErr e = blocks->AllocateBlock(sizeof(QAVIPrefsData), "p", &block); e != kNoErr) return e;
  struct Free {
    const SPBlocksSuite* blocks;
    void* block;
    ~Free() { blocks->FreeBlock(block); }
  } freeCopy{blocks, block};
  static_assert(std::is_trivially_copyable_v<QAVIPrefsData>, "the record is copied as bytes");
  auto* copy = static_cast<QAVIPrefsData*>(block);
  std::memcpy(copy, plugin.prefsData, sizeof(QAVIPrefsData));
  if (runDialog(copy) != 0) return kNoErr;
  SavePreset(&plugin.prefsData->header, -1);
  return RefreshPanels();
}
