// Loading, saving and creating preset files through the dispatch table, with the general
// preferences as the record; the preset folder, copying preset files and the factory presets.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "plugin/prefs_data.h"
#include "plugin/presets/prefs_preset.h"
#include "plugin/presets/preset_file_format.h"
#include "plugin/presets/preset_file_io.h"
#include "plugin/presets/preset_file_ops.h"
#include "plugin/presets/preset_store.h"
#include "plugin/presets/preset_store_folder.h"
#include "plugin/presets/preset_store_table.h"
#include "tests/plugin/presets/preset_test_env.h"
#include "tests/support/table_size.h"

namespace {

using preset_test::FailingWriteIo;
using preset_test::FixtureBytes;
using preset_test::ReadBytes;
using preset_test::WriteBytes;

constexpr const char* kPrefsFile = "QAVI6_PST_Prefs.txt";
constexpr const char* kPrefsHead = "<BCX v4 QAVI7 barcode and data-merge preset file layout 0007>\tQAVI6_PST_Prefs.txt\r\n";
constexpr const char* kBrokenAlert =
    "message: プリセットファイルが見つからないか壊れている可能性があります。ファイルは変更していません。\n"
    "解決しなければヘルプの「プリセットファイル」のページをお読みください。\n［QAVI7］";

class PresetStore : public preset_test::PresetStoreTest {
 protected:
  // Preferences with every option set, so that loading visibly replaces or keeps them.
  static QAVIPrefsData Scrambled() {
    QAVIPrefsData p;
    SetDefaultPrefs(&p);
    p.anchor = 7;
    p.legacyBearerOrigin = p.reserved = p.roundEndsAllowed = p.ignoreTrailingLineBreaks = p.documentRunOption = 1;
    p.jisX0213 = 0;
    return p;
  }
  static void ExpectFactory(const QAVIPrefsData& p) {
    EXPECT_EQ(p.anchor, 0);
    EXPECT_EQ(p.legacyBearerOrigin + p.reserved + p.roundEndsAllowed + p.ignoreTrailingLineBreaks + p.documentRunOption, 0);
    EXPECT_EQ(p.jisX0213, 1);
  }
};

TEST_F(PresetStore, FirstUseCreatesThePreferencesFileWithFactoryValues) {
  QAVIPrefsData prefs;
  ASSERT_EQ(InitPrefsFromPresets(&prefs), kNoErr);
  ExpectFactory(prefs);
  EXPECT_STREQ(prefs.header.presetName, "Last Setting");
  EXPECT_EQ(ReadBytes(folder() / kPrefsFile), FixtureBytes("prefs_factory.txt"));
}

TEST_F(PresetStore, LastSettingIsLaidOverTheFactoryValues) {
  // "Ff" and "C" are set; the other keys are missing and keep their factory values.
  WriteBytes(folder() / kPrefsFile, std::string(kPrefsHead) + "$\tDefault Setting\r\nC\t0\r\n" +
                                        "$\tLast Setting\r\nFf\t5\r\nC\t1\r\nb\t0\r\n");
  const std::string before = ReadBytes(folder() / kPrefsFile);
  QAVIPrefsData prefs = Scrambled();
  ASSERT_EQ(InitPrefsFromPresets(&prefs), kNoErr);
  EXPECT_EQ(prefs.anchor, 5);
  EXPECT_EQ(prefs.roundEndsAllowed, 1);
  EXPECT_EQ(prefs.legacyBearerOrigin + prefs.reserved + prefs.ignoreTrailingLineBreaks + prefs.documentRunOption, 0);
  EXPECT_EQ(prefs.jisX0213, 1) << "always on";
  EXPECT_EQ(ReadBytes(folder() / kPrefsFile), before);
  // The initial settings reset every option, whatever "Default Setting" holds.
  prefs = Scrambled();
  ASSERT_EQ(LoadPreset(&prefs.header, kDefaultSettingIndex), kNoErr);
  ExpectFactory(prefs);
}

TEST_F(PresetStore, AnUnusableStoreLoadsNothingAndInitialisersKeepTheFactoryValues) {
  globals().presetStoreUsable = 0;
  QAVIPrefsData prefs = Scrambled();
  EXPECT_EQ(LoadPreset(&prefs.header, kLastSettingIndex), kPresetStoreUnusableErr);
  EXPECT_EQ(prefs.anchor, 7) << "nothing loaded";
  ASSERT_EQ(InitPrefsFromPresets(&prefs), kNoErr);
  ExpectFactory(prefs);
  EXPECT_FALSE(std::filesystem::exists(folder() / kPrefsFile));
  // Shift and Alt held at start-up keep the store working.
  globals().shiftAltHeld = 1;
  ASSERT_EQ(InitPrefsFromPresets(&prefs), kNoErr);
  EXPECT_TRUE(std::filesystem::exists(folder() / kPrefsFile));
}

// A file the store cannot read as a preset file (re-saved as UTF-16 by an editor, its TABs
// expanded, a later version's layout, its records gone) is kept aside in its folder under a name
// that says so, byte for byte; the new file takes its place and the user is told both names.
TEST_F(PresetStore, AFileTheStoreCannotReadIsKeptAsideAndOnlyThenANewOneMade) {
  const std::string mine = std::string(kPrefsHead) + "$\tDefault Setting\r\n$\tLast Setting\r\nFf\t3\r\n$\tMine\r\nFf\t5\r\n";
  std::string utf16 = "\xFF\xFE";
  for (char c : mine) utf16 += std::string{c, '\0'};
  std::string expanded = mine;
  for (std::size_t at; (at = expanded.find('\t')) != std::string::npos;) expanded.replace(at, 1, "    ");
  std::string later = mine;
  later.replace(later.find("0007>"), 5, "0008>");
  const std::string unreadable[] = {
      utf16, expanded, later,
      "<BCX v4 not the header of a preset file at all, no, not at all 0007>\t\r\n$\tDefault Setting\r\n",
      std::string(kPrefsHead),                                  // no records
      std::string(kPrefsHead) + "$\tDefault Setting\r\nA\t1\r\n",  // no "Last Setting"
  };
  for (const std::string& bytes : unreadable) {
    std::filesystem::remove_all(folder());
    std::filesystem::create_directories(folder());
    WriteBytes(folder() / kPrefsFile, bytes);
    QueueOk();
    QAVIPrefsData prefs = Scrambled();
    ASSERT_EQ(InitPrefsFromPresets(&prefs), kNoErr);
    ExpectFactory(prefs);
    EXPECT_EQ(ReadBytes(folder() / kPrefsFile), FixtureBytes("prefs_factory.txt")) << bytes;
    EXPECT_EQ(ReadBytes(folder() / "QAVI6_PST_Prefs.unreadable.txt"), bytes);
    const std::string told = app().user.Shown().back();
    EXPECT_NE(told.find("「QAVI6_PST_Prefs.unreadable.txt」"), std::string::npos) << told;
    EXPECT_TRUE(told.ends_with("\n" + (folder() / kPrefsFile).string())) << told;
  }
  // A name already taken by an earlier kept file is not replaced.
  WriteBytes(folder() / kPrefsFile, "not a preset file");
  QueueOk();
  QAVIPrefsData prefs;
  ASSERT_EQ(InitPrefsFromPresets(&prefs), kNoErr);
  EXPECT_EQ(ReadBytes(folder() / "QAVI6_PST_Prefs.unreadable-2.txt"), "not a preset file");
  EXPECT_EQ(ReadBytes(folder() / "QAVI6_PST_Prefs.unreadable.txt"), unreadable[std::size(unreadable) - 1]);
}

// Reading a named file fails to open, as with a file another program holds locked.
class LockedFileIo : public PresetFileIo {
 public:
  PresetReadResult Read(const std::string& path, std::string* bytes, std::size_t maxBytes, bool prefixOnly) override {
    if (path.ends_with("QAVI6_PST_Prefs.txt")) return PresetReadResult::kOpenFailed;
    return PresetFileIo::Read(path, bytes, maxBytes, prefixOnly);
  }
};

TEST_F(PresetStore, AFileThatCannotBeOpenedOrHoldsAnOversizedOrNonUtf8RecordIsLeftAlone) {
  const std::string user = std::string(kPrefsHead) + "$\tDefault Setting\r\n$\tLast Setting\r\nFf\t3\r\n$\tMine\r\n";
  const std::string oversized = std::string(kPrefsHead) + "$\tDefault Setting\r\n$\tLast Setting\r\nX\t" +
                                std::string(300, 'x') + "\r\n$\tMine\r\n";
  const std::string notUtf8 = std::string(kPrefsHead) + "$\tDefault Setting\r\n$\tLast Setting\r\nFf\t3\r\nX\t4912\xFF\r\n$\tMine\r\n";
  LockedFileIo locked;
  const std::pair<std::string, PresetFileIo*> cases[] = {{user, &locked}, {oversized, nullptr}, {notUtf8, nullptr}};
  for (const auto& [bytes, io] : cases) {
    WriteBytes(folder() / kPrefsFile, bytes);
    SetPresetFileIo(io);
    QueueOk();
    QAVIPrefsData prefs = Scrambled();
    EXPECT_EQ(InitPrefsFromPresets(&prefs), kNoErr);
    ExpectFactory(prefs);
    SetPresetFileIo(nullptr);
    EXPECT_EQ(ReadBytes(folder() / kPrefsFile), bytes);
    // The message, the file and why.
    EXPECT_TRUE(app().user.Shown().back().starts_with(std::string(kBrokenAlert) + "\n" + (folder() / kPrefsFile).string() + "\n原因："))
        << app().user.Shown().back();
  }
}

// A "Last Setting" the panel cannot take (a number it cannot hold, a record cut short, one over the
// limits) is never written over unseen: the file, as it is, is copied aside before the quit writes
// the panel's settings as "Last Setting", and the alert names the copy; the user presets stay in
// the file. Where no copy can be made, the quit writes nothing over it.
TEST_F(PresetStore, ARefusedLastSettingIsKeptAsideBeforeTheQuitWritesOverIt) {
  const std::string rest = "$\tMine\r\nFf\t5\r\n";
  const struct {
    const char* what;
    std::string lastSetting;
    const char* told;
  } cases[] = {
      {"a number no panel holds", "$\tLast Setting\r\nFf\t9\r\n", "「シンボル生成時の原点」の値はパネルで使えないため"},
      {"cut short", "$\tLast Setting\r\n~\t1\r\nFf\t3\r\n", "途中で切れているか壊れている"},
      {"a value over the limits", "$\tLast Setting\r\nX\t" + std::string(300, 'x') + "\r\n", "原因："},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(folder());
    std::filesystem::create_directories(folder());
    const std::string bytes = std::string(kPrefsHead) + "$\tDefault Setting\r\n" + c.lastSetting + rest;
    WriteBytes(folder() / kPrefsFile, bytes);
    QueueOk();
    QAVIPrefsData prefs = Scrambled();
    ASSERT_EQ(InitPrefsFromPresets(&prefs), kNoErr);
    ExpectFactory(prefs);
    EXPECT_EQ(ReadBytes(folder() / kPrefsFile), bytes);
    EXPECT_EQ(ReadBytes(folder() / "QAVI6_PST_Prefs.lastsetting.txt"), bytes);
    const std::string told = app().user.Shown().back();
    EXPECT_NE(told.find(c.told), std::string::npos) << told;
    EXPECT_TRUE(told.ends_with("同じフォルダに「QAVI6_PST_Prefs.lastsetting.txt」という名前で残しました。")) << told;
    // The quit writes the panel's settings; the user's presets stay, and so does the copy.
    ASSERT_EQ(SaveLastSettingOrAlert(&prefs.header), kNoErr);
    const std::string after = ReadBytes(folder() / kPrefsFile);
    EXPECT_EQ(after.find(c.lastSetting), std::string::npos);
    EXPECT_TRUE(after.ends_with(rest)) << after;
    EXPECT_EQ(ReadBytes(folder() / "QAVI6_PST_Prefs.lastsetting.txt"), bytes);
  }
  // No copy can be written (a full disk): told, and the quit leaves the record as it is.
  const std::string bytes = std::string(kPrefsHead) + "$\tDefault Setting\r\n" + cases[0].lastSetting + rest;
  std::filesystem::remove_all(folder());
  std::filesystem::create_directories(folder());
  WriteBytes(folder() / kPrefsFile, bytes);
  FailingWriteIo failing;
  SetPresetFileIo(&failing);
  QueueOk();
  QAVIPrefsData prefs = Scrambled();
  ASSERT_EQ(InitPrefsFromPresets(&prefs), kNoErr);
  SetPresetFileIo(nullptr);
  EXPECT_NE(app().user.Shown().back().find("「Last Setting」を書き直しません"), std::string::npos) << app().user.Shown().back();
  EXPECT_EQ(SaveLastSettingOrAlert(&prefs.header), kNoErr);
  EXPECT_EQ(ReadBytes(folder() / kPrefsFile), bytes);
  EXPECT_FALSE(std::filesystem::exists(folder() / "QAVI6_PST_Prefs.lastsetting.txt"));
}

TEST_F(PresetStore, AnInterruptedRewriteIsRestoredFromItsTmCopy) {
  // The module stopped after moving the file to "Tm" and writing half of the new one.
  const std::string former = std::string(kPrefsHead) + "$\tDefault Setting\r\n$\tLast Setting\r\nFf\t4\r\n$\tMine\r\n";
  WriteBytes(folder() / (std::string(kPrefsFile) + "Tm"), former);
  WriteBytes(folder() / kPrefsFile, std::string(kPrefsHead) + "$\tDefault Sett");
  QAVIPrefsData prefs = Scrambled();
  ASSERT_EQ(InitPrefsFromPresets(&prefs), kNoErr);
  EXPECT_EQ(prefs.anchor, 4);
  EXPECT_EQ(ReadBytes(folder() / kPrefsFile), former);
  EXPECT_FALSE(std::filesystem::exists(folder() / (std::string(kPrefsFile) + "Tm")));
}

TEST_F(PresetStore, SavingWritesTheRecordAndLoadingReadsItBack) {
  QAVIPrefsData prefs;
  ASSERT_EQ(InitPrefsFromPresets(&prefs), kNoErr);
  prefs.anchor = 8;
  prefs.documentRunOption = 1;
  std::strcpy(prefs.header.presetName, "anything");
  ASSERT_EQ(SavePreset(&prefs.header, kLastSettingIndex), kNoErr);
  std::string record;
  ASSERT_EQ(ReadPresetBlock(PathOf(kPrefsFile), &record, kLastSettingIndex), kNoErr);
  EXPECT_EQ(record, "$\tLast Setting\r\n~\t1\r\nA\t0\r\nB\t0\r\nC\t0\r\nFf\t8\r\na\t0\r\nb\t1\r\nc\t1\r\n$\r\n");
  QAVIPrefsData loaded;
  SetDefaultPrefs(&loaded);
  ASSERT_EQ(LoadPreset(&loaded.header, kLastSettingIndex), kNoErr);
  EXPECT_EQ(loaded.anchor, 8);
  EXPECT_EQ(loaded.documentRunOption, 1);
  // An anchor outside 0 to 8 from a file refuses the record: the preferences keep their anchor.
  WriteBytes(folder() / kPrefsFile, std::string(kPrefsHead) + "$\tDefault Setting\r\n$\tLast Setting\r\nFf\t-4\r\n");
  EXPECT_EQ(LoadPreset(&loaded.header, kLastSettingIndex), kPresetNumberRefusedErr);
  EXPECT_EQ(loaded.anchor, 8);
}

TEST_F(PresetStore, LoadingWithAnAlertShowsTheBrokenFileMessage) {
  QAVIPrefsData prefs = Scrambled();
  QueueOk();
  EXPECT_EQ(LoadPresetOrAlert(&prefs.header, 0), kPresetOpenErr);
  EXPECT_EQ(app().user.Shown().back(), std::string(kBrokenAlert) + "\n" + (folder() / kPrefsFile).string() +
                                           "\n原因：ファイルがありません");
  EXPECT_EQ(prefs.anchor, 7);
}

// A record holding a text that is not UTF-8 is broken as a whole: the panels could not show it.
TEST_F(PresetStore, ARecordThatIsNotUtf8IsRefusedAndLeavesTheBlock) {
  QAVIPrefsData prefs = Scrambled();
  ASSERT_EQ(InitPrefsFromPresets(&prefs), kNoErr);
  prefs = Scrambled();
  WriteBytes(folder() / kPrefsFile, std::string(kPrefsHead) + "$\tDefault Setting\r\n$\tLast Setting\r\nFf\t3\r\n" +
                                        "$\tmine\r\nFf\t5\r\nX\t123\xFF\r\n");
  EXPECT_EQ(LoadPreset(&prefs.header, kLastSettingIndex), kNoErr);
  EXPECT_EQ(prefs.anchor, 3);
  EXPECT_EQ(LoadPreset(&prefs.header, 0), kPresetFileErr);
  EXPECT_EQ(prefs.anchor, 3);
}

// A file cut anywhere inside its last record (a stopped copy, a hand edit): that preset is never
// applied, in part or whole, and the records before it still are.
TEST_F(PresetStore, AFileCutInsideItsLastRecordNeverAppliesIt) {
  QAVIPrefsData prefs = Scrambled();
  ASSERT_EQ(InitPrefsFromPresets(&prefs), kNoErr);
  prefs.anchor = 3;
  ASSERT_EQ(SavePreset(&prefs.header, kLastSettingIndex), kNoErr);
  const std::string head = ReadBytes(PathOf(kPrefsFile));
  std::string mine;
  prefs.anchor = 5;
  std::strcpy(prefs.header.presetName, "mine");
  WritePresetBlockByFile(mine, prefs.header);
  ASSERT_TRUE(mine.starts_with("$\tmine\r\n~\t1\r\n") && mine.ends_with("\r\n$\r\n")) << mine;
  WriteBytes(folder() / kPrefsFile, head + mine);
  QAVIPrefsData read = Scrambled();
  ASSERT_EQ(LoadPreset(&read.header, 0), kNoErr);
  EXPECT_EQ(read.anchor, 5) << "the whole record applies";
  // From the record's first byte on (a lone "$" after the end line of "Last Setting" too): only
  // the cut record is refused.
  for (std::size_t cut = 1; cut < mine.size(); ++cut) {
    SCOPED_TRACE(cut);
    WriteBytes(folder() / kPrefsFile, head + mine.substr(0, cut));
    read = Scrambled();
    EXPECT_EQ(LoadPreset(&read.header, 0), kPresetRecordBrokenErr);
    EXPECT_EQ(read.anchor, Scrambled().anchor) << "nothing of the cut record applied";
    ASSERT_EQ(LoadPreset(&read.header, kLastSettingIndex), kNoErr);
    EXPECT_EQ(read.anchor, 3);
  }
}

// The files of four panels with two user presets, the last cut at every byte (a stopped copy or
// sync): applying it applies nothing and names the file and the preset, the file stays as it is,
// and "Last Setting" and the first preset apply whole with their own data.
TEST_F(PresetStore, APanelFileCutAtAnyByteOfItsLastRecordLosesNoOtherPreset) {
  struct Case {
    const char* file;
    const char* dataKey;
    const char* first;
    const char* last;
  };
  const Case cases[] = {
      {"QAVI5_PST_QR.txt", "H", "https://example.com", "https://example.com/item/000123"},
      {"QAVI5_PST_DataMatrix.txt", "F", "LOT-2024", "LOT-2024-000123-XYZ"},
      {"QAVI5_PST_CODE39.txt", "a", "LOT-2024", "LOT-2024-000123-XYZ"},
      {"QAVI5_PST_CODE93.txt", "a", "LOT-2024", "LOT-2024-000123-XYZ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const PresetFileRow* row = FindPresetFileRow(c.file);
    ASSERT_TRUE(row && row->factory);
    FactoryPresetBlock factory(*row);
    ParamsHeader* block = &factory.header();
    const std::string shipped = BuildPresetFile(block);
    ASSERT_FALSE(shipped.empty());
    // The block's record under a name, with the data line holding data.
    const auto record = [&](const char* name, std::string_view data) {
      std::strcpy(block->presetName, name);
      std::string text;
      WritePresetBlockByFile(text, *block);
      const std::size_t at = text.find(std::string("\r\n") + c.dataKey + "\t");
      EXPECT_NE(at, std::string::npos) << text;
      const std::size_t value = at + 3 + std::strlen(c.dataKey);
      text.replace(value, text.find("\r\n", value) - value, EscapePresetText(data));
      return text;
    };
    const std::string head = shipped + record("first", c.first);
    const std::string last = record("mine", c.last);
    const std::string path = PathOf(c.file);
    const auto dataOf = [&] {
      std::string text, value;
      WritePresetBlockByFile(text, *block);
      FindPresetValue(text, c.dataKey, &value);
      return value;
    };
    WriteBytes(folder() / c.file, head + last);
    ASSERT_EQ(LoadPreset(block, 1), kNoErr);
    EXPECT_EQ(dataOf(), c.last) << "the whole record applies with its data";
    // Every byte; under the sanitizers every third and the last.
    for (std::size_t cut = 1; cut < last.size(); ++cut) {
      if (!testing_support::RunsRow(cut - 1, last.size() - 1, 3)) continue;
      SCOPED_TRACE(cut);
      const std::string bytes = head + last.substr(0, cut);
      WriteBytes(folder() / c.file, bytes);
      ASSERT_EQ(LoadPreset(block, 0), kNoErr);
      EXPECT_EQ(dataOf(), c.first);
      const std::vector<char> before(reinterpret_cast<const char*>(block),
                                     reinterpret_cast<const char*>(block) + row->blockSize);
      QueueOk();
      EXPECT_EQ(LoadPresetOrAlert(block, 1), kPresetRecordBrokenErr);
      EXPECT_EQ(std::memcmp(before.data(), block, row->blockSize), 0) << "nothing of the cut record applied";
      EXPECT_NE(app().user.Shown().back().find("\n" + path), std::string::npos) << app().user.Shown().back();
      ASSERT_EQ(LoadPreset(block, kLastSettingIndex), kNoErr);
      std::vector<std::string> names;
      ASSERT_EQ(ListPresetNames(path, &names), kNoErr);
      ASSERT_EQ(names.size(), 2u);
      EXPECT_EQ(names[0], "first");
      EXPECT_EQ(ReadBytes(folder() / c.file), bytes);
    }
  }
}

// The 2-D panels' data lines hold control bytes as the mnemonics their data fields show: TAB as
// "<HT>", CR and LF as "<CR>" and "<LF>", and for the QR family a line break (CR, LF or CR LF) as
// the panel's line end, CR LF by default. Empty for any other line.
std::string MnemonicDataLine(const PresetFileRow& row, const std::string& key, const std::string& text) {
  const std::string file = row.fileName;
  const bool qrFamily = file == "QAVI5_PST_QR.txt" || file == "QAVI5_PST_MicroQR.txt" || file == "QAVI7_PST_rMQR.txt";
  const bool dataLine = (qrFamily && key == "H") || (file == "QAVI5_PST_DataMatrix.txt" && key == "F") ||
                        (file == "QAVI5_PST_PDF417.txt" && key == "E");
  if (!dataLine) return {};
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\t') {
      out += "<HT>";
    } else if (qrFamily && (c == '\r' || c == '\n')) {
      out += "<CR><LF>";
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (c == '\r' || c == '\n') {
      out += c == '\r' ? "<CR>" : "<LF>";
    } else {
      out += c;
    }
  }
  return out;
}

// Every value line of every panel's record planted with what a user pastes or an editor leaves
// ("$" TAB, "$$", TAB, CR, LF, CR LF, NUL, 1,000 characters): the record applies with the value
// whole (the record the one writer makes of the block holds it byte for byte), or it is refused
// whole and the block stays as it was. Never a value cut, defaulted or kept in its place; flags
// (anything but "0" is set) and keys an earlier layout wrote beside their successor are told apart
// by what they give back for "2".
TEST_F(PresetStore, EveryValueOfEveryPanelIsAppliedWholeOrItsRecordRefused) {
  const std::string texts[] = {"a$\tb", "a$\t$\tb", "A$$B",           "X\tY",
                               "L1\rL2", "L1\nL2",   "L1\r\nL2", std::string("N\0N", 3), std::string(1000, 'w')};
  std::vector<std::string> changed;
  for (const PresetFileRow& row : kPresetFiles) {
    if (!row.read || !row.write || !row.factory) continue;
    SCOPED_TRACE(row.fileName);
    FactoryPresetBlock factory(row);
    const std::string file = BuildPresetFile(&factory.header());
    const std::size_t last = file.find("$\tLast Setting\r\n");
    ASSERT_NE(last, std::string::npos);
    const std::string head = file.substr(0, last);
    const std::string record = preset_test::EscapedForm(file.substr(last));
    // Plants text as key's value, loads "Last Setting" into a factory block; the load's result, and
    // the key's value and the whole record the writer makes of the block before and afterwards.
    std::string before;
    const auto plant = [&](const std::string& key, const std::string& text, std::string* value, std::string* back) {
      const std::size_t at = record.find("\r\n" + key + "\t") + 3 + key.size();
      std::string planted = record;
      planted.replace(at, planted.find("\r\n", at) - at, EscapePresetText(text));
      WriteBytes(folder() / row.fileName, head + planted);
      FactoryPresetBlock block(row);
      std::strcpy(block.header().presetName, "Last Setting");
      WritePresetBlockByFile(before, block.header());
      const AIErr e = LoadPreset(&block.header(), kLastSettingIndex);
      std::strcpy(block.header().presetName, "Last Setting");
      WritePresetBlockByFile(*back, block.header());
      value->clear();
      FindPresetValue(*back, key, value);
      return e;
    };
    // Every text in every value; under the sanitizers the 1,000 characters in every value and each
    // of the other texts in every eighth, in turn.
    const std::vector<std::string> keys = preset_test::RecordKeys(record);
    for (std::size_t k = 0; k < keys.size(); ++k) {
      const std::string& key = keys[k];
      std::string value, back;
      if (plant(key, "2", &value, &back) == kNoErr && value != "2") continue;  // a flag, or a key read elsewhere
      for (std::size_t t = 0; t < std::size(texts); ++t) {
        if (t + 1 < std::size(texts) && !testing_support::RunsOn(k, t, std::size(texts) - 1)) continue;
        const std::string& text = texts[t];
        const AIErr e = plant(key, text, &value, &back);
        if (e != kNoErr) {
          EXPECT_TRUE(e == kPresetRecordBrokenErr || e == kPresetFileErr) << key << " " << e;
          EXPECT_EQ(back, before) << key << ": the block as it was";
        } else if (value != text) {
          if (value == MnemonicDataLine(row, key, text)) continue;
          changed.push_back(std::string(row.fileName) + " " + key + ": " + EscapePresetText(text) + " -> " +
                            EscapePresetText(value));
        }
      }
    }
  }
  std::string list;
  for (const std::string& line : changed) list += line + "\n";
  EXPECT_EQ(list, "");
}

// "Last Setting" saved as a panel closes: a failure is told, not dropped.
TEST_F(PresetStore, AFailedLastSettingSaveShowsTheBrokenFileAlert) {
  QAVIPrefsData prefs;
  ASSERT_EQ(InitPrefsFromPresets(&prefs), kNoErr);
  EXPECT_EQ(SaveLastSettingOrAlert(&prefs.header), kNoErr);
  EXPECT_TRUE(app().user.Shown().empty());
  FailingWriteIo failing;
  SetPresetFileIo(&failing);
  QueueOk();
  EXPECT_EQ(SaveLastSettingOrAlert(&prefs.header), kFileErr) << "a write that fails for no known cause";
  ASSERT_EQ(app().user.Shown().size(), 1u);
  // The message, then the file that could not be written on a line of its own.
  EXPECT_EQ(app().user.Shown()[0], std::string("message: ") + kPresetWriteFailedMessage + "\n" +
                                       (folder() / kPrefsFile).string() + "\n原因：書き込みに失敗しました（入出力エラー）");
}

// A write that fails as the host tells it (os::WriteWholeFile's failure and the file in its way).
class HostFailureIo : public PresetFileIo {
 public:
  HostFailureIo(AIErr failure, std::string inTheWay) : failure_(failure), inTheWay_(std::move(inTheWay)) {}
  bool Write(const std::string&, std::string_view) override {
    writeInTheWay = inTheWay_;
    NoteWriteFailure(failure_);
    return false;
  }

 private:
  AIErr failure_;
  std::string inTheWay_;
};

// Every failure of the store is told naming the file and why, in the words of each cause: a write
// refused (read-only, a full disk, another program writing, a file in the way named), a file that
// cannot be read, and an unusable store named by what made it so. None says the file will be
// initialised; none is a bare "cannot write".
TEST_F(PresetStore, EveryFailureNamesTheFileAndItsCause) {
  QAVIPrefsData prefs;
  ASSERT_EQ(InitPrefsFromPresets(&prefs), kNoErr);
  const std::string file = (folder() / kPrefsFile).string();
  const std::string beside = file + ".saving";
  const std::string writeHead = std::string("message: ") + kPresetWriteFailedMessage + "\n" + file + "\n原因：";
  const struct {
    AIErr host;  // the host's failure (kFileBusyErr: another running write held the file beside)
    std::string inTheWay;
    AIErr told;
    std::string cause;
  } writes[] = {
      {kFileLockedErr, "", kFileLockedErr, "ファイルまたはフォルダが読み取り専用です"},
      {kVolumeLockedErr, "", kVolumeLockedErr, "ディスクが読み取り専用です"},
      {kDiskFullErr, "", kDiskFullErr, "ディスクの空き容量が足りません"},
      {kFileBusyErr, beside, kPresetOtherWriterErr, "ほかのプログラムがこのファイルを書き込み中です"},
      {kFileErr, beside, kPresetInTheWayErr,
       "「" + beside + "」が書き込みを妨げています。このプログラムの書きかけのファイルと確かめられないため、削除していません。"
                       "移動するか削除してから、もう一度おこなってください"},
  };
  for (const auto& w : writes) {
    SCOPED_TRACE(w.cause);
    HostFailureIo failing(w.host, w.inTheWay);
    SetPresetFileIo(&failing);
    app().user.Clear();
    QueueOk();
    EXPECT_EQ(SaveLastSettingOrAlert(&prefs.header), w.told);
    SetPresetFileIo(nullptr);
    EXPECT_EQ(app().user.Shown(), std::vector<std::string>{writeHead + w.cause});
  }

  // A file that cannot be opened for reading, or only in part.
  const std::string readHead = std::string(kBrokenAlert) + "\n" + file + "\n原因：";
  struct ReadFailureIo : PresetFileIo {
    PresetReadResult result;
    explicit ReadFailureIo(PresetReadResult r) : result(r) {}
    PresetReadResult Read(const std::string&, std::string* bytes, std::size_t, bool) override {
      bytes->clear();
      return result;
    }
  };
  const struct {
    PresetReadResult read;
    std::string cause;
  } reads[] = {
      {PresetReadResult::kOpenFailed, "ファイルを開けません（読み取りが許可されていません）"},
      {PresetReadResult::kReadFailed, "ファイルの読み込み中にエラーが発生しました"},
  };
  for (const auto& r : reads) {
    SCOPED_TRACE(r.cause);
    ReadFailureIo failing(r.read);
    SetPresetFileIo(&failing);
    app().user.Clear();
    QueueOk();
    EXPECT_NE(LoadPresetOrAlert(&prefs.header, 0), kNoErr);
    SetPresetFileIo(nullptr);
    EXPECT_EQ(app().user.Shown(), std::vector<std::string>{readHead + r.cause});
  }

  // A store made unusable by a factory file that fails its check names that file and why.
  const std::string factory = (home() / "QAVI7_Default_Settings" / kPrefsFile).string();
  MarkPresetStoreUnusable(factory, kPresetFileErr);
  app().user.Clear();
  QueueOk();
  EXPECT_EQ(LoadPresetOrAlert(&prefs.header, 0), kPresetStoreUnusableErr);
  EXPECT_EQ(app().user.Shown(),
            std::vector<std::string>{readHead + "出荷時のプリセット「" + factory +
                                     "」を読めないため、プリセットを使用できません（このバージョンで読めるプリセットファイルではありません）。"
                                     "インストールし直してください"});
}

TEST_F(PresetStore, TheHomeFolderGetsThePresetFolderAndThePreferencesFile) {
  char out[300] = "stale";
  std::int32_t flag = 1;
  ASSERT_EQ(FindOrCreatePresetFolder("QAVI7 User Settings", out, &flag), kNoErr);
  EXPECT_EQ(std::string(out), (home() / "QAVI7 User Settings").string() + "/");
  EXPECT_EQ(flag, 1) << "no presets there yet";
  std::strcpy(globals().presetFolder, out);
  QAVIPrefsData prefs;
  ASSERT_EQ(InitPrefsFromPresets(&prefs), kNoErr);
  EXPECT_EQ(ReadBytes(home() / "QAVI7 User Settings" / kPrefsFile), FixtureBytes("prefs_factory.txt"));
}

TEST_F(PresetStore, AProfilePathTooLongForThePresetFolderIsRefused) {
  std::string name;
  for (int i = 0; i < 6; ++i) name += std::string(47, 'n') + "/";  // 288 bytes below the home folder
  char out[300] = "stale";
  std::int32_t flag = 1;
  QueueOk();
  EXPECT_EQ(FindOrCreatePresetFolder(name, out, &flag), kPresetFileErr);
  EXPECT_STREQ(out, "");
  EXPECT_NE(app().user.Shown().back().find("[errno:36]"), std::string::npos) << app().user.Shown().back();
  std::error_code ec;
  EXPECT_FALSE(std::filesystem::exists(home() / name.substr(0, 47), ec));
}

TEST_F(PresetStore, CopyingKeepsValidTargetsAndSkipsBrokenSources) {
  const auto from = home() / "from";
  const auto to = home() / "to";
  std::filesystem::create_directories(from);
  std::filesystem::create_directories(to);
  const std::string valid = FixtureBytes("four_presets.txt");
  WriteBytes(from / "QAVI5_PST_QR.txt", valid);
  WriteBytes(from / "QAVI5_PST_UPCA.txt", valid);
  WriteBytes(from / "QAVI5_PST_NW7.txt", "not a preset file");
  WriteBytes(from / "QAVI5_PST_CODE39.txt", valid + std::string(kPresetCopyMaxBytes, 'x'));  // too large
  WriteBytes(from / "QAVI7_PST_rMQR.txt", valid);  // not one of the copied files
  WriteBytes(to / "QAVI5_PST_UPCA.txt", FixtureBytes("bom.txt"));  // valid: kept
  WriteBytes(to / "QAVI5_PST_CODE39.txt", "broken target");
  WriteBytes(to / "QAVI5_PST_QR.txt", "a target this version cannot read");
  QueueOk();
  ASSERT_EQ(CopyPresetFiles(from.string(), to.string(), false), kNoErr);
  EXPECT_EQ(ReadBytes(to / "QAVI5_PST_QR.txt"), valid);
  // The target it replaced is kept beside it, and the user told.
  EXPECT_EQ(ReadBytes(to / "QAVI5_PST_QR.unreadable.txt"), "a target this version cannot read");
  EXPECT_NE(app().user.Shown().back().find("「QAVI5_PST_QR.unreadable.txt」"), std::string::npos);
  EXPECT_EQ(ReadBytes(to / "QAVI5_PST_UPCA.txt"), FixtureBytes("bom.txt"));
  EXPECT_FALSE(std::filesystem::exists(to / "QAVI5_PST_NW7.txt"));
  EXPECT_EQ(ReadBytes(to / "QAVI5_PST_CODE39.txt"), "broken target");
  EXPECT_FALSE(std::filesystem::exists(to / "QAVI7_PST_rMQR.txt"));
  // Strict: the first missing or broken default file makes the store unusable.
  EXPECT_NE(CopyPresetFiles(from.string(), to.string(), true), kNoErr);
  EXPECT_EQ(globals().presetStoreUsable, 0);
}

TEST_F(PresetStore, FactoryPresetsAreTheRecordWritersOutput) {
  ASSERT_EQ(WriteFactoryPresetFiles(home().string()), kNoErr);
  EXPECT_EQ(ReadBytes(home() / kPrefsFile), FixtureBytes("prefs_factory.txt"));
  // The build installs the same files beside the plug-in.
  EXPECT_EQ(ReadBytes(std::filesystem::path(QAVI_PLUGIN_DIR) / "QAVI7_Default_Settings" / kPrefsFile),
            FixtureBytes("prefs_factory.txt"));
  std::string folderPath;
  EXPECT_EQ(FindDefaultSettingsFolder((std::filesystem::path(QAVI_PLUGIN_DIR) / "QAVI7.aip").string(), &folderPath),
            kNoErr);
  EXPECT_EQ(FindDefaultSettingsFolder((home() / "QAVI7.aip").string(), &folderPath), kPresetStoreUnusableErr);
}

TEST(PresetFileTable, ThirtyOneFilesAreCopiedAndEveryNameIsFound) {
  std::size_t copied = 0;
  for (const PresetFileRow& row : kPresetFiles) {
    copied += row.copied;
    EXPECT_EQ(FindPresetFileRow(row.fileName), &row);
  }
  EXPECT_EQ(copied, 31u);
  EXPECT_EQ(FindPresetFileRow("QAVI5_PST_QR.tx"), nullptr);
}

}  // namespace
