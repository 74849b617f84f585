// Operations on whole preset files, checked against hand-made fixtures (tests/fixtures/presets):
// listing, reading, deleting, moving and appending records, the byte-order mark, the older
// Shift_JIS header, the record limits, and rewrites that fail half-way.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "plugin/presets/preset_file_io.h"
#include "plugin/presets/preset_file_ops.h"
#include "tests/plugin/presets/preset_test_env.h"

namespace {

using preset_test::FixtureBytes;
using preset_test::ReadBytes;
using preset_test::WriteBytes;

// Header line of the files these tests build by hand; the test at 127 writes a different header
// instead, which the listing takes as the older Shift_JIS form.
constexpr const char* kHeader = "<BCX v4 QAVI7 barcode and data-merge preset file layout 0007>\tQAVI5_PST_QR.txt\r\n";

// Adds nothing to preset_test::PresetStoreTest, whose Install, PathOf, folder and globals every
// test below uses.
class PresetFileOps : public preset_test::PresetStoreTest {};

// Index -2 and -1 reach the two fixed records and 0 to 3 the four user presets; 4 and -3 lie
// outside the file and return kPresetEndOfFileErr with an empty record.
TEST_F(PresetFileOps, ReadsTheFixedRecordsAndTheUserPresetsByIndex) {
  const std::string path = Install("four_presets.txt", "QAVI5_PST_QR.txt");
  const struct {
    std::int16_t n;
    AIErr result;
    const char* record;
  } rows[] = {
      {-2, kNoErr, "$\tDefault Setting\r\nK\t1\r\n"},
      {-1, kNoErr, "$\tLast Setting\r\nK\t2\r\n"},
      {0, kNoErr, "$\tP0\r\nK\t10\r\n"},
      {3, kNoErr, "$\tP3\r\nK\t13\r\n"},
      {4, kPresetEndOfFileErr, ""},
      {-3, kPresetEndOfFileErr, ""},
  };
  for (auto r : rows) {
    // Seeded with "stale" so that each row shows ReadPresetBlock sets the output even when it
    // fails; an untouched string would not equal "".
    std::string record = "stale";
    EXPECT_EQ(ReadPresetBlock(path, &record, r.n), r.result) << r.n;
    EXPECT_EQ(record, r.record) << r.n;
  }
  std::string none;
  // A missing file is an open error, distinct from reading past the end of an existing one.
  EXPECT_EQ(ReadPresetBlock(PathOf("missing.txt"), &none, 0), kPresetOpenErr);
}

TEST_F(PresetFileOps, AnEmptyFlagAColourOfKind3AndADuplicateKeyReadAsTheFormatSays) {
  std::string record;
  ASSERT_EQ(ReadPresetBlock(Install("values.txt", "QAVI5_PST_QR.txt"), &record, 0), kNoErr);
  // Both flags start at 7 so a read that skipped them would show, and the colour's reference
  // points at a live int so the test can see the read reset it to nullptr.
  std::int32_t zero = 7, empty = 7;
  PresetColor color{.kind = 1, .reference = &zero};
  char text[8] = {};
  EXPECT_EQ(ReadPresetValue(record, "A", PresetValueType::kFlag, &zero), 1);
  EXPECT_EQ(zero, 0);
  EXPECT_EQ(ReadPresetValue(record, "E", PresetValueType::kFlag, &empty), 1);
  EXPECT_EQ(empty, 1) << "an empty flag value reads as on";
  EXPECT_EQ(ReadPresetValue(record, "Col", PresetValueType::kColor, &color), 1);
  EXPECT_EQ(color.kind, 3);
  EXPECT_EQ(color.tint, 0.5);
  EXPECT_EQ(color.reference, nullptr);
  // Record "K" appears twice in the fixture; the first line wins, as FindPresetValue does.
  EXPECT_EQ(ReadPresetValue(record, "K", PresetValueType::kText, text, sizeof text), 1);
  EXPECT_STREQ(text, "first");
}

TEST_F(PresetFileOps, DeletingAndMovingMatchTheHandMadeResults) {
  const struct {
    const char* what;
    const char* expected;
  } rows[] = {
      {"delete 0 and 2", "four_presets_delete_0_2.txt"},
      {"move 0 to 2", "four_presets_move_0_to_2.txt"},
      {"move 2 to 0", "four_presets_move_2_to_0.txt"},
      {"move 0 to 3", "four_presets_move_0_to_3.txt"},
  };
  for (auto r : rows) {
    const std::string path = Install("four_presets.txt", "QAVI5_PST_QR.txt");
    const std::string what = r.what;
    if (what == "delete 0 and 2") {
      const std::int16_t indices[] = {0, 2};
      ASSERT_EQ(RewritePresetBlock(path, nullptr, indices), kNoErr);
    } else {
      // Takes the digits from fixed positions of the row name: in "move 0 to 2", what[5] is '0'
      // (from) and what[10] is '2' (to).
      const std::int16_t from = static_cast<std::int16_t>(what[5] - '0'), to = static_cast<std::int16_t>(what[10] - '0');
      std::string text;
      // MovePresetBlock takes the record's text as well as its index, so the test reads it first.
      ASSERT_EQ(ReadPresetBlock(path, &text, from), kNoErr);
      ASSERT_EQ(MovePresetBlock(path, to, from, text), kNoErr);
    }
    EXPECT_EQ(ReadBytes(path), FixtureBytes(r.expected)) << r.what;
    // A successful rewrite leaves no "Tm" copy beside the file.
    EXPECT_FALSE(std::filesystem::exists(path + "Tm")) << r.what;
  }
}

TEST_F(PresetFileOps, ReplacingARecordKeepsEveryOther) {
  const std::string path = Install("four_presets.txt", "QAVI5_PST_QR.txt");
  const std::string_view text = "$\tLast Setting\r\nK\t99\r\n";
  const std::int16_t last[] = {-1};
  // Index -1 is "Last Setting"; the expected bytes are the fixture with only that record swapped,
  // so every other record must survive byte for byte.
  ASSERT_EQ(RewritePresetBlock(path, &text, last), kNoErr);
  std::string expected = FixtureBytes("four_presets.txt");
  const std::string_view former = "$\tLast Setting\r\nK\t2\r\n";
  expected.replace(expected.find(former), former.size(), text);
  EXPECT_EQ(ReadBytes(path), expected);
  const std::int16_t beyond[] = {4};
  // Replacing a record that does not exist fails and must not touch the file, which the next line
  // checks against the same expected bytes.
  EXPECT_EQ(RewritePresetBlock(path, &text, beyond), kPresetEndOfFileErr) << "nothing to replace is no success";
  EXPECT_EQ(ReadBytes(path), expected);
}

TEST_F(PresetFileOps, AByteOrderMarkIsSkipped) {
  const std::string path = Install("bom.txt", "QAVI5_PST_QR.txt");
  // Seeded with 99 so the next checks prove CheckPresetFileHeader itself sets the format for this
  // file.
  globals().presetFormat = 99;
  EXPECT_EQ(CheckPresetFileHeader(path), kNoErr);
  EXPECT_EQ(globals().presetFormat, 1);
  std::vector<std::string> names;
  ASSERT_EQ(ListPresetNames(path, &names), kNoErr);
  EXPECT_EQ(names, std::vector<std::string>{"First"});
}

TEST_F(PresetFileOps, OlderHeaderNamesAreConvertedFromShiftJis) {
  const std::string path = Install("legacy_names.txt", "QAVI5_PST_QR.txt");
  std::vector<std::string> names;
  ASSERT_EQ(ListPresetNames(path, &names), kNoErr);
  // Listing the older file sets presetFormat to 256, unlike the 1 of the UTF-8 file above.
  EXPECT_EQ(globals().presetFormat, 256);
  // "テスト\100" with the backslash shown as the yen sign; "A" overline "B" shown with "~".
  EXPECT_EQ(names, (std::vector<std::string>{"\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88\xC2\xA5" "100", "A~B"}));
}

TEST_F(PresetFileOps, OlderHeaderNamesAreCutAfterConversionOrEmptiedWhenTheyDoNotConvert) {
  std::string longName;
  for (int i = 0; i < 300; ++i) longName += "\x83\x65";  // テ: 2 bytes in Shift_JIS, 3 in UTF-8
  // The two fixed records D and L are not listed, so three names are expected: the long one, the
  // one ending in a lone lead byte, and "ok".
  WriteBytes(folder() / "QAVI5_PST_QR.txt", "<BCX v4 QAVI7 barcode and data-merge preset file layout 0004>\t\r\n"
                                            "$\tD\r\n$\tL\r\n$\t" + longName + "\r\n$\tbad \x83\r\n$\tok\r\n");
  std::vector<std::string> names;
  ASSERT_EQ(ListPresetNames(PathOf("QAVI5_PST_QR.txt"), &names), kNoErr);
  std::string cut;
  // 300 two-byte characters grow to 900 UTF-8 bytes; the listing keeps 170 whole three-byte
  // characters, 510 bytes, and the name that fails conversion becomes "" while keeping its place.
  for (int i = 0; i < 170; ++i) cut += "\xE3\x83\x86";  // 510 bytes
  EXPECT_EQ(names, (std::vector<std::string>{cut, "", "ok"}));
}

TEST_F(PresetFileOps, ListingStopsAt1022UserPresets) {
  std::string file = std::string(kHeader) + "$\tDefault Setting\r\n$\tLast Setting\r\n";
  // 1,028 user records plus the two fixed ones; listing, counting and appending all stop at 1,022
  // user presets.
  for (int i = 0; i < 1028; ++i) file += "$\tP" + std::to_string(i) + "\r\nK\t1\r\n";  // 1,030 records
  WriteBytes(folder() / "QAVI5_PST_QR.txt", file);
  std::vector<std::string> names;
  ASSERT_EQ(ListPresetNames(PathOf("QAVI5_PST_QR.txt"), &names), kNoErr);
  ASSERT_EQ(names.size(), 1022u);
  EXPECT_EQ(names.front(), "P0");
  EXPECT_EQ(names.back(), "P1021");
  std::int32_t count = 0;
  EXPECT_EQ(CountUserPresets(PathOf("QAVI5_PST_QR.txt"), &count), kNoErr);
  EXPECT_EQ(count, 1022);
  // With the file at the limit, the append is refused and the bytes stay as written.
  EXPECT_EQ(AppendPresetBlock(PathOf("QAVI5_PST_QR.txt"), "$\tOne more\r\nK\t1\r\n"), kPresetLimitErr);
  EXPECT_EQ(ReadBytes(folder() / "QAVI5_PST_QR.txt"), file);
}

TEST_F(PresetFileOps, LongNamesAreCutAtACharacter) {
  std::string name;
  for (int i = 0; i < 511; ++i) name += "\xE3\x81\x82";  // 1,533 bytes
  // 511 three-byte characters make 1,533 bytes; the expected 1,530 bytes are 510 whole characters,
  // so the cut never splits one.
  WriteBytes(folder() / "QAVI5_PST_QR.txt", std::string(kHeader) + "$\tD\r\n$\tL\r\n$\t" + name + "\r\n");
  std::vector<std::string> names;
  ASSERT_EQ(ListPresetNames(PathOf("QAVI5_PST_QR.txt"), &names), kNoErr);
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(names[0], name.substr(0, 1530));
}

// Neither a foreign header nor a file shorter than any header is rewritten: replace, delete and
// move each return kPresetFileErr and the bytes stay unchanged.
TEST_F(PresetFileOps, RejectedFilesAreLeftByteForByte) {
  const struct {
    const char* what;
    std::string bytes;
    AIErr result;
  } files[] = {
      {"wrong header", "<BCX v4 something else entirely, not a preset file header 0007>\t\r\n$\tD\r\n$\tL\r\n$\tP0\r\n",
       kPresetFileErr},
      {"short file", "<BCX v4", kPresetFileErr},
  };
  const std::string_view text = "$\tP0\r\nK\t1\r\n";
  const std::int16_t first[] = {0};
  for (const auto& f : files) {
    WriteBytes(folder() / "QAVI5_PST_QR.txt", f.bytes);
    const std::string path = PathOf("QAVI5_PST_QR.txt");
    EXPECT_EQ(RewritePresetBlock(path, &text, first), f.result) << f.what;
    EXPECT_EQ(RewritePresetBlock(path, nullptr, first), f.result) << f.what;
    EXPECT_EQ(MovePresetBlock(path, 0, 0, text), f.result) << f.what;
    EXPECT_EQ(ReadBytes(path), f.bytes) << f.what;
  }
}

// A record over the limit cannot be read, but it costs only itself: every rewrite keeps it as it
// is, and "Last Setting" written over it mends the file.
TEST_F(PresetFileOps, AnOversizedRecordIsKeptByEveryRewrite) {
  const std::string head = std::string(kHeader) + "$\tDefault Setting\r\n";
  // With kPresetRecordMaxBytes of payload plus its name and key lines, this record is over the
  // limit.
  const std::string oversized = "$\tLast Setting\r\nK\t" + std::string(kPresetRecordMaxBytes, 'x') + "\r\n";
  const std::string big = "$\tBig\r\n" + std::string(41000, 'y') + "\r\n";
  WriteBytes(folder() / "QAVI5_PST_QR.txt", head + oversized + "$\tP0\r\n" + big + "$\tP2\r\n");
  const std::string path = PathOf("QAVI5_PST_QR.txt");
  std::string record = "stale";
  // Reading the oversized record fails with a file error and leaves the output empty; index 1 is
  // the 41,000-byte "Big" record, which fails the same way.
  EXPECT_EQ(ReadPresetBlock(path, &record, -1), kPresetFileErr);
  EXPECT_TRUE(record.empty());
  EXPECT_EQ(ReadPresetBlock(path, &record, 1), kPresetFileErr);

  const std::string_view text = "$\tP0\r\nK\t1\r\n";
  const std::int16_t first[] = {0};
  ASSERT_EQ(RewritePresetBlock(path, &text, first), kNoErr);
  // Replacing P0 copies the oversized record and "Big" unchanged around the new text.
  EXPECT_EQ(ReadBytes(path), head + oversized + std::string(text) + big + "$\tP2\r\n");
  const std::int16_t third[] = {2};
  ASSERT_EQ(RewritePresetBlock(path, nullptr, third), kNoErr);
  EXPECT_EQ(ReadBytes(path), head + oversized + std::string(text) + big);
  // Moving index 0 to 1 puts the written P0 after "Big".
  ASSERT_EQ(MovePresetBlock(path, 1, 0, text), kNoErr);
  EXPECT_EQ(ReadBytes(path), head + oversized + big + std::string(text));

  const std::string_view last = "$\tLast Setting\r\nK\t2\r\n";
  const std::int16_t lastIndex[] = {kLastSettingIndex};
  // Writing "Last Setting" over the oversized record replaces it, after which index -1 reads
  // again.
  ASSERT_EQ(RewritePresetBlock(path, &last, lastIndex), kNoErr);
  EXPECT_EQ(ReadBytes(path), head + std::string(last) + big + std::string(text));
  ASSERT_EQ(ReadPresetBlock(path, &record, -1), kNoErr);
  EXPECT_EQ(record, last);
}

// Names of a UTF-8 file that the host could not show are listed empty (the indices stay); a file
// with such a text anywhere is no import source.
TEST_F(PresetFileOps, TextsThatAreNotUtf8AreListedEmptyAndMarkTheFile) {
  // The name of P0 holds valid multi-byte UTF-8; badName adds a name with a byte that is not
  // UTF-8, badValue a value with an invalid sequence.
  const std::string good = std::string(kHeader) + "$\tDefault Setting\r\n$\tLast Setting\r\n$\tP0 \xE2\x80\xBE\r\n";
  const std::string badName = good + "$\tP1 \xFF\r\nK\t1\r\n$\tP2\r\n";
  const std::string badValue = good + "$\tP1\r\nK\t4912\xC0\xAF\r\n";
  const struct {
    const std::string* bytes;
    std::vector<std::string> names;
    AIErr texts;
  } files[] = {
      {&good, {"P0 \xE2\x80\xBE"}, kNoErr},
      {&badName, {"P0 \xE2\x80\xBE", "", "P2"}, kPresetFileErr},
      {&badValue, {"P0 \xE2\x80\xBE", "P1"}, kPresetFileErr},
  };
  // For each file the listing succeeds, only the bad name lists as "", CheckPresetRecordTexts
  // flags both bad files, and neither call changes the bytes.
  for (const auto& f : files) {
    WriteBytes(folder() / "QAVI5_PST_QR.txt", *f.bytes);
    std::vector<std::string> names;
    ASSERT_EQ(ListPresetNames(PathOf("QAVI5_PST_QR.txt"), &names), kNoErr);
    EXPECT_EQ(names, f.names);
    EXPECT_EQ(CheckPresetRecordTexts(PathOf("QAVI5_PST_QR.txt")), f.texts);
    EXPECT_EQ(ReadBytes(folder() / "QAVI5_PST_QR.txt"), *f.bytes);
  }
  // Shift_JIS files are converted when copied: their bytes are not judged as UTF-8.
  EXPECT_EQ(CheckPresetRecordTexts(Install("legacy_names.txt", "QAVI5_PST_QR.txt")), kNoErr);
}

TEST_F(PresetFileOps, AppendingRefusesWhatWouldBreakTheFile) {
  const std::string legacy = Install("legacy_names.txt", "QAVI5_PST_QR.txt");
  // The format check comes before anything is written, so the Shift_JIS fixture stays byte for
  // byte.
  EXPECT_EQ(AppendPresetBlock(legacy, "$\tNew\r\nK\t1\r\n"), kPresetFormatMismatchErr)
      << "a UTF-8 record must not go into a Shift_JIS file";
  EXPECT_EQ(ReadBytes(legacy), FixtureBytes("legacy_names.txt"));
  const std::string path = Install("four_presets.txt", "QAVI5_PST_QR.txt");
  // Text that is not one whole record, whether no record or two, is refused and leaves the file as
  // it was.
  EXPECT_EQ(AppendPresetBlock(path, "no record"), kPresetFileErr);
  EXPECT_EQ(AppendPresetBlock(path, "$\tTwo\r\n$\tRecords\r\n"), kPresetFileErr);
  EXPECT_EQ(ReadBytes(path), FixtureBytes("four_presets.txt"));
  ASSERT_EQ(AppendPresetBlock(path, "$\tP4\r\nK\t14\r\n"), kNoErr);
  EXPECT_EQ(ReadBytes(path), FixtureBytes("four_presets.txt") + "$\tP4\r\nK\t14\r\n");
}

TEST_F(PresetFileOps, ImportedShiftJisRecordsAreConvertedWhole) {
  std::string record = "$\tA\x7E" "B\r\nT\t\x83\x65\x5C\r\n";
  // The name's 0x7E becomes "~" and the 0x5C after the two-byte character becomes the yen sign, as
  // in the listing test above.
  ASSERT_EQ(ConvertLegacyRecord(&record), kNoErr);
  EXPECT_EQ(record, "$\tA~B\r\nT\t\xE3\x83\x86\xC2\xA5\r\n");
  // 11,000 half-width katakana bytes grow to 33,000 bytes: more than a record may hold.
  std::string big = "$\tK\r\nT\t" + std::string(11000, '\xB1') + "\r\n";
  const std::string before = big;
  // A conversion that would exceed the record limit fails and leaves its input untouched.
  EXPECT_EQ(ConvertLegacyRecord(&big), kPresetFileErr);
  EXPECT_EQ(big, before);
}

// A write that fails as the OS service does (the file as it was), or the module stopped in the
// middle of one.
class FaultyIo : public PresetFileIo {
 public:
  // kWrite reports failure as a return value, kStopInWrite throws out of the write; kNone passes
  // through to the base class.
  enum class Fault { kNone, kWrite, kStopInWrite };
  Fault fault = Fault::kNone;
  bool Write(const std::string& path, std::string_view bytes) override {
    if (fault == Fault::kWrite) return false;
    if (fault == Fault::kStopInWrite) throw std::runtime_error("stopped");
    return PresetFileIo::Write(path, bytes);
  }
};

TEST_F(PresetFileOps, AFailedRewriteOrAppendLeavesThePresetsReadableAndComplete) {
  FaultyIo io;
  SetPresetFileIo(&io);
  const std::string original = FixtureBytes("four_presets.txt");
  // Both fault kinds, each applied to a delete of index 1 and to an append.
  for (auto fault : {FaultyIo::Fault::kWrite, FaultyIo::Fault::kStopInWrite}) {
    for (bool append : {false, true}) {
      SCOPED_TRACE(testing::Message() << static_cast<int>(fault) << (append ? " append" : " rewrite"));
      const std::string path = Install("four_presets.txt", "QAVI5_PST_QR.txt");
      io.fault = fault;
      const std::int16_t indices[] = {1};
      // Captures by reference, so it calls with the path and indices of the current pass.
      auto operation = [&] {
        return append ? AppendPresetBlock(path, "$\tP4\r\nK\t14\r\n") : RewritePresetBlock(path, nullptr, indices);
      };
      if (fault == FaultyIo::Fault::kStopInWrite) {
        EXPECT_THROW(operation(), std::runtime_error);
      } else {
        // A plain false from Write surfaces as kFileErr.
        EXPECT_EQ(operation(), kFileErr) << "a write that fails for no known cause";
      }
      // The fault is cleared before listing so the check runs on normal I/O.
      io.fault = FaultyIo::Fault::kNone;
      std::vector<std::string> names;
      ASSERT_EQ(ListPresetNames(path, &names), kNoErr);
      EXPECT_EQ(names, (std::vector<std::string>{"P0", "P1", "P2", "P3"}));
      // After either fault, the file holds exactly the fixture bytes and all four presets list.
      EXPECT_EQ(ReadBytes(path), original);
    }
  }
}

TEST_F(PresetFileOps, AStaleTmCopyIsReplacedByTheNextRewrite) {
  const std::string path = Install("four_presets.txt", "QAVI5_PST_QR.txt");
  // A leftover "Tm" file holding no preset data; the rewrite must go on and leave no "Tm" behind.
  WriteBytes(path + "Tm", "not a preset file");
  const std::int16_t indices[] = {0};
  ASSERT_EQ(RewritePresetBlock(path, nullptr, indices), kNoErr);
  EXPECT_FALSE(std::filesystem::exists(path + "Tm"));
  std::vector<std::string> names;
  ASSERT_EQ(ListPresetNames(path, &names), kNoErr);
  EXPECT_EQ(names, (std::vector<std::string>{"P1", "P2", "P3"}));
}

// An interrupted rewrite of an earlier version left the former file as "Tm" beside what it had
// begun to write (or nothing). Its recovery puts the former file back without ever replacing or
// removing a file: what stood under the name is kept aside, and another process that recovers the
// same file between two of its steps costs nothing either.
class RivalRecovery : public PresetFileIo {
 public:
  // Before this process's rename number at (from 1), another process recovers the file whole.
  RivalRecovery(std::string path, int at) : path_(std::move(path)), at_(at) {}
  // On the at_-th rename, it uninstalls itself so the nested RecoverPresetFile runs on default I/O
  // without counting its own renames, then reinstalls itself and performs the rename it was asked
  // for; at_ 0 never matches because the count starts at 1.
  bool Rename(const std::string& from, const std::string& to) override {
    if (++renames_ == at_) {
      SetPresetFileIo(nullptr);
      RecoverPresetFile(path_);
      SetPresetFileIo(this);
    }
    return PresetFileIo::Rename(from, to);
  }

 private:
  std::string path_;
  int at_;
  int renames_ = 0;
};

// Each row sets up a former file as "Tm", optionally a half-written file under the real name, then
// lets ListPresetNames run the recovery.
TEST_F(PresetFileOps, AnInterruptedRewriteIsRecoveredWithNothingReplacedOrLost) {
  const std::string path = PathOf("QAVI5_PST_QR.txt");
  const std::string former = FixtureBytes("four_presets.txt"), half = std::string(kHeader) + "$\tDefault Sett";
  const struct {
    const char* what;
    bool halfWritten;  // the rewrite had begun its new file
    int rivalAt;       // 0: no other process
  } rows[] = {
      {"the new file not begun", false, 0},
      {"the new file begun", true, 0},
      {"another process recovers first", true, 1},
      {"another process recovers between the two moves", true, 2},
      {"another process recovers before the only move", false, 1},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    // The folder is emptied each row so the folder check at the end sees only what this row's
    // recovery left.
    std::filesystem::remove_all(folder());
    std::filesystem::create_directories(folder());
    WriteBytes(path + "Tm", former);
    if (r.halfWritten) WriteBytes(path, half);
    RivalRecovery rival(path, r.rivalAt);
    SetPresetFileIo(&rival);
    std::vector<std::string> names;
    // The listing runs the recovery with the rival installed, which may recover the file first at
    // the chosen rename.
    EXPECT_EQ(ListPresetNames(path, &names), kNoErr);
    SetPresetFileIo(nullptr);
    EXPECT_EQ(names, (std::vector<std::string>{"P0", "P1", "P2", "P3"}));
    EXPECT_EQ(ReadBytes(path), former);
    // Everything else in the folder: the begun file kept aside, under a name that says so.
    std::vector<std::string> others;
    // Collects every entry other than the preset file, as name and content.
    for (const auto& e : std::filesystem::directory_iterator(folder()))
      if (e.path() != path) others.push_back(e.path().filename().string() + ": " + ReadBytes(e.path()));
    // A begun file must survive under the "interrupted" name with its bytes; with none begun,
    // nothing else may remain.
    EXPECT_EQ(others, r.halfWritten ? std::vector<std::string>{"QAVI5_PST_QR.interrupted.txt: " + half}
                                    : std::vector<std::string>{});
  }
}

}  // namespace
