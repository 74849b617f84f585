// The module's composition: start-up registers the parts above the frame with it, and the frame
// reaches the module's top and the data merge only through what was registered, never by including
// them.
#include <gtest/gtest.h>

#include <utility>

#include "barcode/symbology_table.h"
#include "plugin/data_merge_part.h"
#include "plugin/module_top.h"
#include "tests/plugin/module_fixture.h"

namespace {

using ModuleParts = module_test::ModuleTest;

// An entry left empty would be skipped without a word: a menu item that does nothing, a panel
// that no longer follows the selection, a controller left behind at shutdown.
TEST_F(ModuleParts, StartUpFillsEveryEntryOfTheDataMergePart) {
  RegisterDataMergePart({});
  Start();
  const DataMergePart& part = TheDataMergePart();
  const std::pair<const char*, bool> entries[] = {
      {"createTextAdjust", part.createTextAdjust != nullptr},
      {"deleteTextAdjust", part.deleteTextAdjust != nullptr},
  };
  for (const auto& [name, filled] : entries) EXPECT_TRUE(filled) << name;
}

// The plug-in object hands the host's messages and its start-up and shutdown steps to the module's
// top through this record: an empty entry would leave menus unbuilt, commands and notifications
// unanswered or controllers undestroyed at shutdown.
TEST_F(ModuleParts, StartUpFillsEveryEntryOfTheModuleTop) {
  RegisterModuleTop({});
  Start();
  const ModuleTop& top = TheModuleTop();
  const std::pair<const char*, bool> entries[] = {
      {"buildMenus", top.buildMenus != nullptr},
      {"removeMenuItems", top.removeMenuItems != nullptr},
      {"forgetMenuItems", top.forgetMenuItems != nullptr},
      {"hideAndDestroyBarcodeCtrlr", top.hideAndDestroyBarcodeCtrlr != nullptr},
      {"hideAndDestroyKumihanCtrlr", top.hideAndDestroyKumihanCtrlr != nullptr},
      {"writeMenuOrder", top.writeMenuOrder != nullptr},
      {"menuCommand", top.menuCommand != nullptr},
      {"updateMenuItems", top.updateMenuItems != nullptr},
      {"notification", top.notification != nullptr},
  };
  for (const auto& [name, filled] : entries) EXPECT_TRUE(filled) << name;
}

// Every panel type's family fills its own row at start-up: a family that forgot one would leave its
// symbols undrawn, untagged and unread without a word.
TEST_F(ModuleParts, StartUpRegistersTheSymbologyRowOfEveryType) {
  for (int t = 0; t < kBarcodeTypeCount; ++t) ReplaceSymbologyRow({.type = static_cast<BarcodeType>(t)});
  Start();
  for (int t = 0; t < kBarcodeTypeCount; ++t) {
    const SymbologyOps& row = SymbologyOf(static_cast<BarcodeType>(t));
    EXPECT_EQ(static_cast<int>(row.type), t);
    EXPECT_NE(row.step, SymbologyStep::kPending) << t;
    EXPECT_GE(row.blockSize, sizeof(ParamsHeader)) << t;
    EXPECT_TRUE(row.init && row.check && row.build && row.writeTags && row.readTags && row.putMergeData) << t;
    EXPECT_TRUE(row.serialStartData && row.writePreset && row.readPreset) << t;
    // A preset chosen while a symbol is selected keeps the symbol's data through it.
    EXPECT_TRUE(row.takeData) << t;
    EXPECT_EQ(row.step == SymbologyStep::kOneStep, row.generate != nullptr) << t;
    EXPECT_EQ(row.step == SymbologyStep::kEncode, row.encode != nullptr) << t;
  }
}

}  // namespace
