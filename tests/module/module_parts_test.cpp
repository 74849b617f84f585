// The module's composition: start-up registers the parts above the frame with it, and the frame
// reaches the data merge only through what was registered, never by including it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "barcode/symbology_table.h"
#include "plugin/data_merge_part.h"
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
      {"panelError", part.panelError != nullptr},
      {"discard", part.discard != nullptr},
      {"destroy", part.destroy != nullptr},
      {"createTextAdjust", part.createTextAdjust != nullptr},
      {"deleteTextAdjust", part.deleteTextAdjust != nullptr},
      {"offerKeptTemplateCopies", part.offerKeptTemplateCopies != nullptr},
      {"menuCommand", part.menuCommand != nullptr},
      {"checkMenuItems", part.checkMenuItems != nullptr},
      {"selectionChanged", part.selectionChanged != nullptr},
      {"hideUnshownPanel", part.hideUnshownPanel != nullptr},
      {"refreshPanel", part.refreshPanel != nullptr},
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
    EXPECT_EQ(row.step == SymbologyStep::kOneStep, row.generate != nullptr) << t;
    EXPECT_EQ(row.step == SymbologyStep::kEncode, row.encode != nullptr) << t;
  }
}

TEST(ModuleLayout, TheFrameIncludesNothingOfTheDataMerge) {
  namespace fs = std::filesystem;
  const fs::path root = fs::path(QAVI_TEST_FIXTURES).parent_path().parent_path();
  ASSERT_TRUE(fs::is_directory(root / "plugin")) << root;
  int files = 0;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / "plugin")) {
    if (!entry.is_regular_file()) continue;
    ++files;
    std::ifstream in(entry.path());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number)
      if (line.starts_with("#include \"merge/")) ADD_FAILURE() << entry.path() << ":" << number << ": " << line;
  }
  EXPECT_GT(files, 0);
}

}  // namespace
