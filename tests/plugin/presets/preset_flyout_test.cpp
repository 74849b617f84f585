// The flyout item "プリセットを編集..." of a barcode panel opens the preset dialog, in which a
// preset is added under a typed name to the panel's preset file in the user's folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/panels.h"

#include "plugin/ui/panels.h"
#include "plugin/presets/preset_file_format.h"
#include "plugin/presets/preset_dialog.h"
#include "plugin/presets/preset_manager.h"
#include "tests/barcode/barcode_ctrlr_support.h"
#include "tests/plugin/presets/preset_test_env.h"

namespace {

using ctrlr_test::CtrlrTest;
using host::Answer;

void QueueControl(host::HostApp& app, int id, Answer::ControlVerb verb, int index = -1) {
  Answer a;
  a.kind = Answer::Kind::kControl;
  a.controlId = id;
  a.verb = verb;
  a.index = index;
  app.user.Queue(a);
}

// The stand-in symbology has no record writer yet, so the session works on presets written by hand:
// it opens the dialog from the flyout, deletes the first of two presets and closes it.
TEST_F(CtrlrTest, TheEditPresetsItemOpensThePresetDialogOnThePanelsFile) {
  const auto* header = static_cast<const ParamsHeader*>(ctrlr().params);
  const std::filesystem::path file = std::filesystem::path(g().presetFolder) / header->presetFile;
  // The stand-in has no record writer, so nothing made its file: write its head and the two
  // records every preset file begins with.
  const std::string fixed = std::string(kPresetHeaderUtf8) + "\t" + header->presetFile + "\r\n" +
                            "$\tDefault Setting\r\nA\t0\r\n$\tLast Setting\r\nA\t0\r\n";
  preset_test::WriteBytes(file, fixed);
  const std::string second = "$\tSecond\r\nA\t2\r\n";
  preset_test::WriteBytes(file, fixed + "$\tFirst\r\nA\t1\r\n" + second);
  QueueControl(app(), kPresetList, Answer::ControlVerb::kChoose, 0);
  QueueControl(app(), kPresetDeleteButton, Answer::ControlVerb::kClick);
  app().user.Queue({Answer::Kind::kOk, ""});
  QueueControl(app(), kPresetCloseButton, Answer::ControlVerb::kClick);
  HandleBarcodeFlyout(gPlugin->barcodePanel, kFlyoutEditPresets);
  EXPECT_EQ(app().user.Pending(), 0u);
  EXPECT_EQ(app().user.Shown().front(), "dialog: バーコードQAVI7: CODE39 標準, フルASCII プリセット");
  EXPECT_EQ(gPlugin->presetManager->dialog, nullptr);
  EXPECT_EQ(preset_test::ReadBytes(file), fixed + second);
}

// The preset items of the barcode panel's flyout (ids 7 and up), in menu order.
std::vector<std::string> FlyoutPresetNames(host::HostApp& app) {
  std::vector<std::string> names;
  for (const auto& item : host::panels::Find(app, gPlugin->barcodeFlyout)->items)
    if (item.id >= kFlyoutFirstPreset) names.push_back(host::ToUtf8(item.text));
  return names;
}

TEST_F(CtrlrTest, ShowingThePanelListsItsPresetsInTheFlyout) {
  const std::filesystem::path file = std::filesystem::path(g().presetFolder) / ctrlr_test::kStandInPresetFile;
  EXPECT_EQ(FlyoutPresetNames(app()), std::vector<std::string>{}) << "the file holds no preset";
  preset_test::WriteBytes(file, first_use_test::StandInPresetFile(ctrlr_test::kStandInPresetFile, "$\tFirst\r\nA\t1\r\n$\tSecond\r\nA\t2\r\n"));
  ctrlr().ShowPanel(0);
  EXPECT_EQ(FlyoutPresetNames(app()), (std::vector<std::string>{"First", "Second"}));
  preset_test::WriteBytes(file, first_use_test::StandInPresetFile(ctrlr_test::kStandInPresetFile, "$\tOnly\r\n"));
  ctrlr().ShowPanel(0);
  EXPECT_EQ(FlyoutPresetNames(app()), std::vector<std::string>{"Only"});
  // Item 8 is gone with its preset: the flyout applies preset 0 by item 7.
  std::string error;
  EXPECT_FALSE(host::panels::ChooseFlyoutItem(app(), kFlyoutFirstPreset + 1, &error));
}

}  // namespace
