// The preset dialog and the import dialog in scripted sessions against real preset files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/ui/toolkit.h"
#include "plugin/presets/import_preset_dialog.h"
#include "plugin/presets/preset_dialog.h"
#include "plugin/presets/preset_store.h"
#include "plugin/strings.h"
#include "platform/win/os.h"
#include "tests/plugin/presets/preset_manager_env.h"

namespace {

using host::Answer;
using preset_test::FixtureBytes;
using preset_test::kOwnFile;
using preset_test::ReadBytes;
using preset_test::WriteBytes;
namespace tk = host::toolkit;

// Fixture helpers drive the dialogs through the toolkit as a user would and read back what they
// show, while the base fixture supplies the manager, controller, preference header, preset folder
// and queued answers.
class PresetDialogs : public preset_test::PresetManagerTest {
 protected:
  // The index is -1 for verbs that take no list item. A refused action is reported with the
  // toolkit's own error text, but the test goes on because EXPECT is used, not ASSERT.
  void Act(ui::WindowRef dialog, int id, tk::Verb verb, int index = -1) {
    std::string error;
    EXPECT_TRUE(tk::Act(dialog, {id, verb, "", index}, &error)) << error;
  }
  // Each item's text is converted from the host's encoding, so the names compare directly with
  // UTF-8 literals. An empty list gives an empty vector.
  static std::vector<std::string> Items(ui::WindowRef list) {
    std::vector<std::string> items;
    for (int i = 0; i < ui::GetCount(list); ++i) items.push_back(FromHostText(ui::GetItemText(list, i)));
    return items;
  }
  // Export and Delete must always share one enabled state. The pair is checked here, and Export's
  // state stands for both.
  static bool EditButtonsEnabled(const ui::Dialog& d) {
    EXPECT_EQ(ui::IsEnabled(d.Item(kPresetExportButton)), ui::IsEnabled(d.Item(kPresetDeleteButton)));
    return ui::IsEnabled(d.Item(kPresetExportButton));
  }
  // A preset file holding n user presets "N0", "N1", ...
  static std::string FileWithPresets(int n) {
    // Only the fixture's leading fixed records are kept: everything before the first user record,
    // the one headed "$\tP0".
    std::string bytes = FixtureBytes("four_presets.txt");
    bytes = bytes.substr(0, bytes.find("$\tP0"));
    // Each new record is a name line and one K line. For n = 2 this appends
    // "$\tN0\r\nK\t1\r\n$\tN1\r\nK\t1\r\n".
    for (int i = 0; i < n; ++i) bytes += "$\tN" + std::to_string(i) + "\r\nK\t1\r\n";
    return bytes;
  }
};

// The user presets of four_presets.txt, in file order, as the opening list is expected to show
// them.
const std::vector<std::string> kFour = {"P0", "P1", "P2", "P3"};

TEST_F(PresetDialogs, OpeningListsTheUserPresetsWithNothingSelected) {
  PresetDialogController dialog(&manager_, &controller_);
  // The pointer is cleared at the end of each test, before the dialog on the stack is destroyed.
  manager_.dialog = &dialog;
  ASSERT_TRUE(dialog.Create(nullptr));
  EXPECT_EQ(dialog.CurrentList(), dialog.Item(kPresetList));
  EXPECT_FALSE(ui::IsVisible(dialog.Item(kPresetDragList)));
  EXPECT_EQ(Items(dialog.CurrentList()), kFour);
  // The flyout takes the same list: a choice from either is checked against the list shown.
  EXPECT_EQ(controller_.flyout, kFour) << "opening lists the presets in the dialog and the flyout alike";
  EXPECT_FALSE(EditButtonsEnabled(dialog));
  // Choosing an item is what enables Export and Delete. Opening leaves them disabled.
  Act(dialog.Hwnd(), kPresetList, tk::Verb::kChoose, 1);
  EXPECT_TRUE(EditButtonsEnabled(dialog));

  // Add: the reload lists the new preset in both places and clears the selection.
  QueueOk();
  // The queued OK takes the name the add proposes, and the list then shows it as "Preset #5" after
  // the four existing presets.
  Act(dialog.Hwnd(), kPresetAddButton, tk::Verb::kClick);
  const std::vector<std::string> five = {"P0", "P1", "P2", "P3", "Preset #5"};
  EXPECT_EQ(Items(dialog.CurrentList()), five);
  EXPECT_EQ(controller_.flyout, five);
  EXPECT_FALSE(EditButtonsEnabled(dialog));

  // Delete through the button.
  Act(dialog.Hwnd(), kPresetList, tk::Verb::kChoose, 0);
  // This OK confirms the delete of the item chosen above, P0.
  QueueOk();
  Act(dialog.Hwnd(), kPresetDeleteButton, tk::Verb::kClick);
  // The delete is checked in the file on disk, not only in the list.
  EXPECT_EQ(Names(PathOf(kOwnFile)), (std::vector<std::string>{"P1", "P2", "P3", "Preset #5"}));
  EXPECT_FALSE(EditButtonsEnabled(dialog));

  // Double click applies without closing.
  Act(dialog.Hwnd(), kPresetList, tk::Verb::kDoubleClick, 2);
  // After the delete the list is P1 P2 P3 "Preset #5", and the controller records the index 2 that
  // was double-clicked.
  EXPECT_EQ(controller_.applied, (std::vector<std::int16_t>{2}));
  manager_.dialog = nullptr;
}

TEST_F(PresetDialogs, DraggingItemZeroBelowItemTwoMovesThePresetInTheFile) {
  PresetDialogController dialog(&manager_, &controller_);
  manager_.dialog = &dialog;
  ASSERT_TRUE(dialog.Create(nullptr));
  Act(dialog.Hwnd(), kPresetList, tk::Verb::kChoose, 0);
  // Checking the drag box switches to the drag list, fills it with the same four names, and drops
  // the selection.
  Act(dialog.Hwnd(), kPresetDragCheck, tk::Verb::kCheck, 1);
  EXPECT_EQ(ui::GetCount(dialog.Item(kPresetList)), 0) << "the hidden list is emptied";
  ASSERT_EQ(dialog.CurrentList(), dialog.Item(kPresetDragList));
  EXPECT_EQ(Items(dialog.CurrentList()), kFour);
  EXPECT_FALSE(EditButtonsEnabled(dialog));
  std::string error;
  // Item 0 is dragged to position 3, before the former item 3, so P0 lands below P2: P1 P2 P0 P3.
  // The file must then match the moved fixture byte for byte.
  ASSERT_TRUE(tk::DragItem(dialog.CurrentList(), 0, 3, &error)) << error;
  EXPECT_EQ(Own(), FixtureBytes("four_presets_move_0_to_2.txt"));
  EXPECT_EQ(Items(dialog.CurrentList()), (std::vector<std::string>{"P1", "P2", "P0", "P3"}));
  EXPECT_FALSE(EditButtonsEnabled(dialog));
  manager_.dialog = nullptr;
}

TEST_F(PresetDialogs, EnlargingMovesTheBottomRowAndGrowsTheLists) {
  PresetDialogController dialog(&manager_, &controller_);
  manager_.dialog = &dialog;
  ASSERT_TRUE(dialog.Create(nullptr));
  const ui::Rect size = ui::GetClientRect(dialog.Hwnd());
  const auto place = [&](int id) { return ui::ScreenToClient(dialog.Hwnd(), ui::GetWindowRect(dialog.Item(id))); };
  const ui::Rect list = place(kPresetList), add = place(kPresetAddButton), hint = place(kPresetHint),
                 close = place(kPresetCloseButton);
  // The window grows 40 pixels taller in place. The lists absorb the growth, the add button and
  // hint move down by 40, and the close button keeps its rectangle.
  ui::SetWindowPos(dialog.Hwnd(), 0, 0, size.Width(), size.Height() + 40, ui::kNoMove);
  EXPECT_EQ(place(kPresetList).Height(), list.Height() + 40);
  EXPECT_EQ(place(kPresetDragList).Height(), list.Height() + 40);
  EXPECT_EQ(place(kPresetAddButton).top, add.top + 40);
  EXPECT_EQ(place(kPresetHint).top, hint.top + 40);
  EXPECT_EQ(place(kPresetCloseButton), close);
  manager_.dialog = nullptr;
}

TEST_F(PresetDialogs, AltClickUpdatesThePresetUnderItsCurrentName) {
  // With Alt held, choosing an item updates that preset instead of applying it. The queued answers
  // run in order: choose item 2, accept the proposed name, close.
  app().keysDown.insert(static_cast<int>(os::Key::kAlt));
  QueueControl(kPresetList, Answer::ControlVerb::kChoose, 2);
  QueueOk();  // the proposed name: the item's
  QueueControl(kPresetCloseButton, Answer::ControlVerb::kClick);
  // Constructing the dialog runs it to the end on the queued answers. Afterwards the manager no
  // longer holds a dialog.
  PresetDialog run(&manager_, &controller_);
  EXPECT_EQ(run.Result(), ui::kIdOk);
  EXPECT_EQ(manager_.dialog, nullptr);
  EXPECT_EQ(Names(PathOf(kOwnFile)), kFour);
  EXPECT_STREQ(prefs_.header.presetName, "P2");
  std::string record;
  ASSERT_EQ(ReadPresetBlock(PathOf(kOwnFile), &record, 2), kNoErr);
  // Block 2 of the file is P2's record. It must now carry the current parameters and no longer
  // hold the fixture's "K\t12".
  EXPECT_TRUE(record.starts_with("$\tP2\r\n~\t1\r\nA\t")) << "the current parameters replace K 12: " << record;
  EXPECT_EQ(Own().find("K\t12"), std::string::npos);
}

TEST_F(PresetDialogs, ImportTakesTheOlderFileNameWhenOnlyThatIsThere) {
  // The older name is set here, and only a file of that name is placed in the source folder.
  std::strcpy(prefs_.header.oldPresetFile, "QAVI4_PST_Prefs.txt");
  const auto source = OtherFolder("old") / "QAVI4_PST_Prefs.txt";
  WriteBytes(source, FixtureBytes("four_presets.txt"));
  QueueText(source.parent_path().string());
  QueueControl(kImportList, Answer::ControlVerb::kChoose, 1);
  QueueControl(ui::kIdOk, Answer::ControlVerb::kClick);
  ASSERT_EQ(manager_.ImportPresets(), kNoErr);
  EXPECT_EQ(manager_.importSourcePath, source.string());
  // The count of places left is 1022 minus the four presets already in the own file, which is
  // 1018.
  EXPECT_EQ(manager_.importableCount, 1022 - 4);
  // The chosen P1 is appended after the own four, even though a P1 is already there.
  EXPECT_EQ(Names(PathOf(kOwnFile)), (std::vector<std::string>{"P0", "P1", "P2", "P3", "P1"}));
}

TEST_F(PresetDialogs, ALegacyImportIsConvertedToTheOwnEncoding) {
  const auto source = OtherFolder("legacy") / kOwnFile;
  WriteBytes(source, FixtureBytes("legacy_names.txt"));
  const std::vector<std::string> sourceNames = Names(source.string());
  QueueText(source.parent_path().string());
  QueueControl(kImportList, Answer::ControlVerb::kChoose, 0);
  QueueControl(ui::kIdOk, Answer::ControlVerb::kClick);
  ASSERT_EQ(manager_.ImportPresets(), kNoErr);
  const std::vector<std::string> names = Names(PathOf(kOwnFile));
  ASSERT_EQ(names.size(), 5u);
  // The imported preset is the first one in the legacy source, and it is appended last.
  EXPECT_EQ(names.back(), sourceNames.front());
  EXPECT_EQ(IsValidUtf8(Own(), 0), 1);
  // The import only appends: the own file's former bytes stay as its prefix, and the whole file
  // must be valid UTF-8.
  EXPECT_TRUE(Own().starts_with(FixtureBytes("four_presets.txt")));
}

// An imported preset that cannot be written into the own file (a full disk) is told, the own file
// named after the message, and the file stays as it was.
TEST_F(PresetDialogs, AnImportWhoseWriteFailsIsToldWithTheFileNamed) {
  const auto source = OtherFolder("src") / kOwnFile;
  WriteBytes(source, FixtureBytes("four_presets.txt"));
  // Every write of the preset file fails through this I/O layer. The queued OK dismisses the
  // resulting alert.
  preset_test::FailingWriteIo failing;
  SetPresetFileIo(&failing);
  QueueText(source.parent_path().string());
  QueueControl(kImportList, Answer::ControlVerb::kChoose, 1);
  QueueControl(ui::kIdOk, Answer::ControlVerb::kClick);
  QueueOk();
  // A failed write still returns kNoErr. The failure reaches the user only as the message checked
  // next.
  ASSERT_EQ(manager_.ImportPresets(), kNoErr);
  EXPECT_EQ(LastShown(),
            std::string("message: ") + kPresetWriteFailedMessage + "\n" + PathOf(kOwnFile) + "\n原因：書き込みに失敗しました（入出力エラー）");
  EXPECT_EQ(Own(), FixtureBytes("four_presets.txt"));
}

// A source that changed after its presets were listed (cut short, replaced by another file) gives
// no record: the import is told with the source named, never closed as if done.
TEST_F(PresetDialogs, AnImportWhoseSourceChangedAfterListingIsTold) {
  const auto source = OtherFolder("src") / kOwnFile;
  WriteBytes(source, FixtureBytes("four_presets.txt"));
  // The manager fields that ImportPresets would set are filled in directly, so the dialog can open
  // without the folder prompt.
  manager_.importSourcePath = source.string();
  manager_.ownPath = PathOf(kOwnFile);
  manager_.importableCount = 10;
  {
    ImportPresetDialogController dialog(&manager_);
    ASSERT_TRUE(dialog.Create(nullptr));
    ui::SetItemSelected(dialog.Item(kImportList), 3, true);
    // The source is overwritten after listing and before OK, so the selected item 3 no longer has
    // a record to read.
    WriteBytes(source, "not a preset file\r\n");
    QueueOk();
    dialog.OnOK();
  }
  EXPECT_TRUE(LastShown().starts_with(std::string("message: ") + kBrokenPresetFileMessage + "\n" + source.string() + "\n原因："))
      << LastShown();
  EXPECT_EQ(Own(), FixtureBytes("four_presets.txt"));
}

TEST_F(PresetDialogs, ALegacyRecordTooLongOnceConvertedIsNotAppended) {
  // 12,000 half-width katakana are 12,000 Shift_JIS bytes but 36,000 UTF-8 bytes: over one record.
  std::string legacy = FixtureBytes("legacy_names.txt");
  // The legacy fixture is kept up to the first record after "Last Setting", and one oversized
  // preset is appended in its place.
  legacy = legacy.substr(0, legacy.find("$\t", legacy.find("Last Setting")));
  legacy += "$\tBig\r\nK\t" + std::string(12000, '\xB1') + "\r\n";
  const auto source = OtherFolder("big") / kOwnFile;
  WriteBytes(source, legacy);
  QueueText(source.parent_path().string());
  QueueControl(kImportList, Answer::ControlVerb::kChoose, 0);
  QueueControl(ui::kIdOk, Answer::ControlVerb::kClick);
  QueueOk();
  ASSERT_EQ(manager_.ImportPresets(), kNoErr);
  EXPECT_TRUE(LastShown().starts_with("message: プリセットファイルが見つからないか壊れている"));
  EXPECT_EQ(Own(), FixtureBytes("four_presets.txt"));
}

TEST_F(PresetDialogs, AFolderWithoutASuitableFileNamesTheFilesToLookFor) {
  QueueText(OtherFolder("none").string());
  QueueOk();
  // A folder with no preset file of a known name is refused with its own error code, and the
  // message names the files to look for.
  EXPECT_EQ(manager_.ImportPresets(), kNoImportFileErr);
  EXPECT_EQ(LastShown(),
            "message: インポート元としてプリセットファイル QAVI6_PST_Prefs.txt を含むフォルダ（ QAVI7 User Settings, "
            "QAVI6 User Settings, QAVI5 User Settings など）を選択してください。\n［QAVI7］");
}

TEST_F(PresetDialogs, AnImportOverTheLimitTakesOnlyTheFirstAllowedPresets) {
  const auto source = OtherFolder("src") / kOwnFile;
  WriteBytes(source, FixtureBytes("four_presets.txt"));
  const std::string limitShown = std::string("message: ") + kImportLimitMessage;

  // Two places left, three chosen: the message, then the first two in list order.
  WriteBytes(folder() / kOwnFile, FileWithPresets(1020));
  manager_.importSourcePath = source.string();
  manager_.ownPath = PathOf(kOwnFile);
  manager_.importableCount = 2;
  {
    ImportPresetDialogController dialog(&manager_);
    ASSERT_TRUE(dialog.Create(nullptr));
    // OK starts disabled because nothing is selected yet.
    EXPECT_FALSE(ui::IsEnabled(dialog.Item(ui::kIdOk)));
    for (int i : {1, 2, 3}) ui::SetItemSelected(dialog.Item(kImportList), i, true);
    QueueOk();
    // Three presets are chosen with two places left. The limit message is shown, then P1 and P2
    // are appended in list order, and P3 is left out.
    dialog.OnOK();
    EXPECT_EQ(LastShown(), limitShown);
  }
  std::vector<std::string> names = Names(PathOf(kOwnFile));
  ASSERT_EQ(names.size(), 1022u);
  EXPECT_EQ(names[1020], "P1");
  EXPECT_EQ(names[1021], "P2");

  // At the limit nothing more is imported.
  const std::string full = Own();
  QueueText(source.parent_path().string());
  QueueControl(kImportList, Answer::ControlVerb::kChoose, 0);
  QueueControl(ui::kIdOk, Answer::ControlVerb::kClick);
  QueueOk();
  // At the limit the import still returns kNoErr, sets the count of places to 0, shows the limit
  // message, and leaves the file unchanged byte for byte.
  EXPECT_EQ(manager_.ImportPresets(), kNoErr);
  EXPECT_EQ(manager_.importableCount, 0);
  EXPECT_EQ(LastShown(), limitShown);
  EXPECT_EQ(Own(), full);
}

}  // namespace
