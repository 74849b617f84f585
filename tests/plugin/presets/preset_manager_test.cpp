// The preset manager against real preset files: adding, updating, deleting, moving, exporting and
// importing, each checked by the resulting file's bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "plugin/errors.h"
#include "plugin/presets/preset_store.h"
#include "plugin/presets/preset_store_table.h"
#include "plugin/strings.h"
#include "tests/plugin/presets/preset_manager_env.h"

namespace {

using preset_test::FixtureBytes;
using preset_test::kOwnFile;
using preset_test::ReadBytes;
using preset_test::WriteBytes;

class PresetManagerOps : public preset_test::PresetManagerTest {};

constexpr const char* kAddShown =
    "input: QAVI7 / 現在の設定を次の名前で保存します。［QAVI7］\n名前：";

std::string RecordOf(const QAVIPrefsData& prefs) {
  std::string record;
  WritePresetBlockByFile(record, prefs.header);
  return record;
}

TEST_F(PresetManagerOps, AddingProposesTheNextNumberAndAppendsTheRecord) {
  QueueOk();  // takes the proposed name
  std::string name;
  ASSERT_EQ(manager_.AddPreset(&name, 4), kNoErr);
  EXPECT_EQ(app().user.Shown().back(), kAddShown);
  EXPECT_EQ(name, "Preset #5");
  EXPECT_STREQ(prefs_.header.presetName, "Preset #5");
  const std::string record = RecordOf(prefs_);
  ASSERT_TRUE(record.starts_with("$\tPreset #5\r\n~\t1\r\n")) << record;
  EXPECT_EQ(Own(), FixtureBytes("four_presets.txt") + record);

  const std::string before = Own();
  QueueCancel();
  EXPECT_EQ(manager_.AddPreset(&name, 5), kCanceledErr);
  EXPECT_EQ(Own(), before);
}

TEST_F(PresetManagerOps, AddingToAFullFileShowsTheLimitAndChangesNothing) {
  std::string full = FixtureBytes("four_presets.txt");
  for (int i = 4; i < 1022; ++i) full += "$\tN" + std::to_string(i) + "\r\nK\t1\r\n";
  WriteBytes(folder() / kOwnFile, full);
  ASSERT_EQ(Names(PathOf(kOwnFile)).size(), 1022u);
  QueueOk();
  QueueOk();
  std::string name;
  EXPECT_EQ(manager_.AddPreset(&name, 1022), kPresetLimitErr);
  EXPECT_EQ(LastShown(), "message: プリセット数が限界に達していますので追加できません。［QAVI7］");
  EXPECT_EQ(Own(), full);
}

TEST_F(PresetManagerOps, TypedNamesCannotSplitARecord) {
  struct Row {
    std::string typed;
    std::string stored;
  };
  const Row rows[] = {
      {"a\tb\rc\nd", "a b c d"},
      {"\xE3\x83\x86\xE3\x82\xB9", "\xE3\x83\x86\xE3\x82\xB9"},
      {"", ""},
  };
  for (const Row& r : rows) EXPECT_EQ(SanitisedPresetName(r.typed), r.stored) << r.typed;

  // Through the prompt: the stored record holds one name line, so the list keeps its indices.
  QueueText("x\ty\r\nz");
  std::string name;
  ASSERT_EQ(manager_.AddPreset(&name, 4), kNoErr);
  EXPECT_EQ(name, "x y  z");
  EXPECT_EQ(Names(PathOf(kOwnFile)), (std::vector<std::string>{"P0", "P1", "P2", "P3", "x y  z"}));
}

// The name field holds 255 bytes of UTF-8: a longer name is refused with the limit and asked for
// again, never stored cut; at the limit it is taken whole.
TEST_F(PresetManagerOps, ANameLongerThanTheFieldIsRefusedAndAskedAgain) {
  std::string kana255;
  for (int i = 0; i < 85; ++i) kana255 += "\xE3\x83\x86";  // テ, three bytes each
  const std::string tooLongMessage =
      "message: 名前が長すぎるため保存できません（入力された名前は 258 バイト）。プリセットの名前は 255 バイトまでです"
      "（UTF-8。かなや漢字は 1 文字 3 バイト）。短い名前を入力してください。［QAVI7］";
  struct Row {
    const char* what;
    std::string typed;
    bool taken;
  };
  const Row rows[] = {
      {"255 ASCII bytes", std::string(255, 'a'), true},
      {"256 ASCII bytes", std::string(256, 'a'), false},
      {"85 kana (255 bytes)", kana255, true},
      {"86 kana (258 bytes)", kana255 + "\xE3\x83\x86", false},
      {"254 bytes and a four-byte character", std::string(254, 'a') + "\xF0\x9F\x98\x80", false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const std::string before = Own();
    const std::string field = prefs_.header.presetName;
    QueueText(r.typed);
    if (!r.taken) {
      QueueOk();      // the message naming the limit
      QueueOk();      // the typed name comes back proposed: taken as it is, it is refused again
      QueueOk();
      QueueCancel();  // and a cancel then changes nothing
    }
    std::string name;
    const AIErr e = manager_.AddPreset(&name, 4);
    if (r.taken) {
      ASSERT_EQ(e, kNoErr);
      EXPECT_EQ(Names(PathOf(kOwnFile)).back(), r.typed);
      EXPECT_EQ(prefs_.header.presetName, r.typed);
      WriteBytes(folder() / kOwnFile, before);
      continue;
    }
    EXPECT_EQ(e, kCanceledErr);
    EXPECT_EQ(Own(), before);
    EXPECT_EQ(prefs_.header.presetName, field);
    const std::vector<std::string>& shown = app().user.Shown();
    ASSERT_GE(shown.size(), 5u);
    EXPECT_EQ(std::count(shown.end() - 5, shown.end(), kAddShown), 3);
    EXPECT_TRUE(shown[shown.size() - 4].starts_with("message: 名前が長すぎるため保存できません")) << shown[shown.size() - 4];
  }
  EXPECT_NE(std::find(app().user.Shown().begin(), app().user.Shown().end(), tooLongMessage), app().user.Shown().end());

  // Refused, then a short name: that one is stored, on add and on update alike.
  QueueText(std::string(300, 'b'));
  QueueOk();
  QueueText("Short");
  std::string name;
  ASSERT_EQ(manager_.AddPreset(&name, 4), kNoErr);
  EXPECT_EQ(name, "Short");
  QueueText(kana255 + "\xE3\x83\x86");
  QueueOk();
  QueueText("Renamed");
  name = "P1";
  ASSERT_EQ(manager_.UpdatePreset(&name, 1), kNoErr);
  EXPECT_EQ(Names(PathOf(kOwnFile)), (std::vector<std::string>{"P0", "Renamed", "P2", "P3", "Short"}));
}

TEST_F(PresetManagerOps, UpdatingReplacesTheRecordInPlace) {
  QueueText("Renamed");
  std::string name = "P2";
  ASSERT_EQ(manager_.UpdatePreset(&name, 2), kNoErr);
  EXPECT_EQ(name, "Renamed");
  EXPECT_STREQ(prefs_.header.presetName, "Renamed");
  EXPECT_EQ(Names(PathOf(kOwnFile)), (std::vector<std::string>{"P0", "P1", "Renamed", "P3"}));
  std::string record;
  ASSERT_EQ(ReadPresetBlock(PathOf(kOwnFile), &record, 2), kNoErr);
  EXPECT_EQ(record, RecordOf(prefs_));
}

TEST_F(PresetManagerOps, DeletingAsksAndRemovesEveryGivenPreset) {
  const std::int16_t indices[] = {0, 2};
  QueueCancel();
  EXPECT_EQ(manager_.DeletePreset(indices), kCanceledErr);
  EXPECT_EQ(Own(), FixtureBytes("four_presets.txt"));
  QueueOk();
  ASSERT_EQ(manager_.DeletePreset(indices), kNoErr);
  EXPECT_EQ(app().user.Shown().back(), "ok-cancel: 選択されているプリセットを削除します。（復元できません！）［QAVI7］");
  EXPECT_EQ(Own(), FixtureBytes("four_presets_delete_0_2.txt"));
}

TEST_F(PresetManagerOps, MovingPutsThePresetAtTheTarget) {
  ASSERT_EQ(manager_.MovePreset(2, 2), kNoErr);
  EXPECT_EQ(Own(), FixtureBytes("four_presets.txt"));
  ASSERT_EQ(manager_.MovePreset(2, 0), kNoErr);
  EXPECT_EQ(Own(), FixtureBytes("four_presets_move_2_to_0.txt"));
}

TEST_F(PresetManagerOps, AFailingFileShowsTheBrokenFileAlert) {
  std::filesystem::remove(folder() / kOwnFile);
  QueueOk();
  EXPECT_NE(manager_.MovePreset(0, 1), kNoErr);
  EXPECT_TRUE(LastShown().starts_with("message: プリセットファイルが見つからないか壊れている"));
}

// Each change of the own file whose write fails (a full disk) is told by the broken-file alert with
// the file named on a line of its own after the message, and the file stays as it was.
TEST_F(PresetManagerOps, AWriteThatFailsIsToldWithTheFileNamed) {
  preset_test::FailingWriteIo failing;
  SetPresetFileIo(&failing);
  const std::int16_t indices[] = {1};
  struct Case {
    const char* change;
    std::function<AIErr()> run;
  };
  std::string name = "P2";
  const Case cases[] = {
      {"add", [&] { QueueText("New"); return manager_.AddPreset(&name, 4); }},
      {"update", [&] { QueueText("Renamed"); return manager_.UpdatePreset(&name, 2); }},
      {"delete", [&] { QueueOk(); return manager_.DeletePreset(indices); }},
      {"move", [&] { return manager_.MovePreset(2, 0); }},
  };
  const std::string told =
      std::string("message: ") + kPresetWriteFailedMessage + "\n" + PathOf(kOwnFile) + "\n原因：書き込みに失敗しました（入出力エラー）";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    QueueOk();
    EXPECT_NE(c.run(), kNoErr);
    EXPECT_EQ(LastShown(), told);
    EXPECT_EQ(Own(), FixtureBytes("four_presets.txt"));
  }
}

TEST_F(PresetManagerOps, ExportingIntoTheOwnFolderIsRefused) {
  QueueText(folder().string());
  QueueOk();
  const std::int16_t indices[] = {0};
  EXPECT_EQ(manager_.ExportPresets(indices), kSameFileErr);
  EXPECT_EQ(LastShown(), "error: " + ErrorAlertText(kSameFileErr));
  EXPECT_EQ(Own(), FixtureBytes("four_presets.txt"));
}

TEST_F(PresetManagerOps, ExportingAppendsToTheSameNamedFileOfTheFolder) {
  const auto target = OtherFolder("export") / kOwnFile;
  WriteBytes(target, FixtureBytes("four_presets_delete_0_2.txt"));
  QueueText(target.parent_path().string());
  const std::int16_t indices[] = {0, 2, 9};  // 9 is beyond the file and passed over
  ASSERT_EQ(manager_.ExportPresets(indices), kNoErr);
  EXPECT_EQ(Names(target.string()), (std::vector<std::string>{"P1", "P3", "P0", "P2"}));
  EXPECT_EQ(Own(), FixtureBytes("four_presets.txt"));
}

TEST_F(PresetManagerOps, ExportingToAFolderWithoutTheFileOrWithAnOlderFileIsRefused) {
  const std::string message =
      "message: エクスポート先としてプリセットファイル QAVI6_PST_Prefs.txt を含むフォルダ（ QAVI7 User Settings "
      "など）を選択してください。\n［QAVI7］";
  const auto empty = OtherFolder("empty");
  QueueText(empty.string());
  QueueOk();
  const std::int16_t indices[] = {1};
  EXPECT_EQ(manager_.ExportPresets(indices), kNoExportFileErr);
  EXPECT_EQ(LastShown(), message);
  EXPECT_FALSE(std::filesystem::exists(empty / kOwnFile)) << "export never creates the file";

  // A target of the older (Shift_JIS) layout would mix encodings: it is left as it was.
  const auto legacy = OtherFolder("legacy") / kOwnFile;
  WriteBytes(legacy, FixtureBytes("legacy_names.txt"));
  QueueText(legacy.parent_path().string());
  QueueOk();
  EXPECT_EQ(manager_.ExportPresets(indices), kNoExportFileErr);
  EXPECT_EQ(LastShown(), message);
  EXPECT_EQ(ReadBytes(legacy), FixtureBytes("legacy_names.txt"));
}

// Only a missing target or one of another layout names the folder to choose: a full target and a
// write that fails are told as what they are, the target named, and the target stays as it was.
TEST_F(PresetManagerOps, AnExportThatCannotBeWrittenIsToldWithTheTargetAndItsCause) {
  const auto target = OtherFolder("export") / kOwnFile;
  const std::int16_t indices[] = {0};
  {
    WriteBytes(target, FixtureBytes("four_presets_delete_0_2.txt"));
    preset_test::FailingWriteIo failing;
    SetPresetFileIo(&failing);
    QueueText(target.parent_path().string());
    QueueOk();
    EXPECT_NE(manager_.ExportPresets(indices), kNoErr);
    SetPresetFileIo(nullptr);
    EXPECT_EQ(LastShown(), std::string("message: ") + kPresetWriteFailedMessage + "\n" + target.string() +
                               "\n原因：書き込みに失敗しました（入出力エラー）");
    EXPECT_EQ(ReadBytes(target), FixtureBytes("four_presets_delete_0_2.txt"));
  }
  std::string full = FixtureBytes("four_presets.txt");
  for (int i = 4; i < 1022; ++i) full += "$\tN" + std::to_string(i) + "\r\nK\t1\r\n";
  WriteBytes(target, full);
  QueueText(target.parent_path().string());
  QueueOk();
  EXPECT_EQ(manager_.ExportPresets(indices), kPresetLimitErr);
  EXPECT_EQ(LastShown(), "message: プリセット数が限界に達していますので追加できません。［QAVI7］");
  EXPECT_EQ(ReadBytes(target), full);
}

TEST_F(PresetManagerOps, ACancelledFolderDialogShowsNothing) {
  QueueCancel();
  const std::int16_t indices[] = {0};
  const std::size_t shown = app().user.Shown().size();
  EXPECT_EQ(manager_.ExportPresets(indices), kFolderCancelledErr);
  EXPECT_EQ(app().user.Shown().size(), shown + 1) << "only the folder dialog";
}

}  // namespace
