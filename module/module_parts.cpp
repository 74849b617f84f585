// The module's composition: the one place that knows every part above the frame. Start-up
// registers each here, the symbology families first (their rows of the symbology table, then their
// panels), then the data merge, then the module's top with the frame.
#include "plugin/module_top.h"

#include "barcode/panel/barcode_view.h"
#include "merge/merge_registration.h"
#include "module/controller_factory.h"
#include "module/menu_commands.h"
#include "module/menus.h"
#include "module/notifications.h"
#include "symbologies/panel_registration.h"
#include "symbologies/symbology_rows.h"

namespace {

AIErr BuildModuleMenus(SPPluginRef self) {
  if (AIErr e = BuildBarcodeMenu(self); e != kNoErr) return e;
  return BuildKumihanMenu(self);
}

}  // namespace

void RegisterModuleParts() {
  RegisterSymbologyRows();
  RegisterBarcodePanels();
  RegisterDataMerge();
  SetEditSelectedBarcodeCommand(EditSelectedBarcode);
  RegisterModuleTop({
      .buildMenus = BuildModuleMenus,
      .removeMenuItems = RemoveModuleMenuItems,
      .forgetMenuItems = ForgetModuleMenuItems,
      .hideAndDestroyBarcodeCtrlr = HideAndDestroyBarcodeCtrlr,
      .hideAndDestroyKumihanCtrlr = HideAndDestroyKumihanCtrlr,
      .writeMenuOrder = WriteMenuOrder,
      .menuCommand = HandleModuleMenuCommand,
      .updateMenuItems = UpdateModuleMenuItems,
      .notification = HandleModuleNotification,
  });
}
