// The serial mode's assignments and runs on a template in the stand-in host: tags set on each
// object alone, the panel's view of one source and of several, the sequence file built from a JAN-13
// symbol, a text and a placed image, and a page filled from it whose copies advance by their steps
// (the symbols decoded with zxing-cpp); the run state switched to the sequence data and back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/doc/persist.h"
#include "merge/assign/assign_values.h"
#include "merge/kumihan_ctrlr.h"
#include "merge/data/data_file.h"
#include "merge/modes/serial_assign.h"
#include "merge/modes/serial_presets.h"
#include "merge/modes/serial_run.h"
#include "merge/modes/serial_sequence.h"
#include "merge/run/imposition.h"
#include "plugin/errors.h"
#include "platform/suites/art.h"
#include "platform/suites/matching_art.h"
#include "platform/suites/placed.h"
#include "platform/suites/tag.h"
#include "tests/support/image_files.h"
#include "tests/support/merge_templates.h"
#include "tests/support/render_decode.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::string SerialTag(AIArtHandle a, const char* key) {
  std::string v;
  return HostSuite<AITagSuite>()->GetTag(a, key, kTagString, &v) == kNoErr ? v : "(none)";
}

// The EAN-13 of twelve digits with its check digit.
std::string WithCheckDigit(const std::string& twelve) {
  int sum = 0;
  for (std::size_t i = 0; i < 12; ++i) sum += (twelve[i] - '0') * (i % 2 ? 3 : 1);
  return twelve + static_cast<char>('0' + (10 - sum % 10) % 10);
}

class SerialRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host_ = std::make_unique<testing_support::TemplateHost>();
    QaviGlobals& g = host_->globals();
    std::strcpy(g.assignTagKey, kAssignTagLayout);
    // The user's data-file state, which a serial run must leave as it found it.
    std::strcpy(g.dataFilePath, "/users/data.csv");
    g.separatorChoice = 2;
    g.separatorInUse = 2;
    g.dataFileEncoding = 256;  // the user's file is Shift_JIS: the sequence file's UTF-8 is not kept
    g.dataFileBom = 0;
    g.currentRecord = 7;
    g.runParams = &g;  // any pointer: it must come back

    images_ = dir_.path() / "pictures";
    fs::create_directories(images_);
    for (int n = 1; n <= 12; ++n) {
      char name[16];
      std::snprintf(name, sizeof name, "img%03d.png", n);
      testing_support::WritePng(images_ / name, 20, 20, 72, 0.5);
    }
    jan_ = testing_support::AddTemplateJan13(*host_);
    text_ = testing_support::AddTemplatePointText({300, 700}, "No.0099");
    ASSERT_EQ(HostSuite<AIArtSuite>()->NewArt(kPlacedArt, kPlaceAbove, nullptr, &image_), kNoErr);
    ASSERT_EQ(HostSuite<AIPlacedSuite>()->SetPlacedFilePath(image_, (images_ / "img001.png").c_str()), kNoErr);

    SetSerialStartValues(&settings_);
    settings_.copyCount = 12;
    settings_.columns = 2;
    settings_.rows = 3;
    settings_.unitWidth = settings_.unitHeight = 100;
    settings_.arrayWidth = 200;
    settings_.arrayHeight = 300;
  }
  void TearDown() override {
    const auto problems = host_->Finish();
    EXPECT_TRUE(problems.empty()) << problems.front();
    host_.reset();
  }
  QaviGlobals& g() { return host_->globals(); }
  // Each object alone with role 0 and the step "1", as "セット" does. An image path whose folders hold
  // digits too asks which run to count: the file's number, its last.
  void AssignEachAlone() {
    for (AIArtHandle a : {jan_, text_, image_}) {
      testing_support::SelectOnly({a});
      if (a == image_)
        if (const std::size_t runs = SerialRunsOf(PlainSerialStepForm((images_ / "img001.png").string())).size(); runs > 1)
          host_->app.user.Queue({host::Answer::Kind::kText, std::to_string(runs)});
      AssignSerialRole(kRoleNone, "1");
    }
  }
  std::string SequencePath() { return (dir_.path() / kSequenceDataFileName).string(); }

  testing_support::TempDir dir_{testing_support::TempDir::kMemory};
  fs::path images_;
  std::unique_ptr<testing_support::TemplateHost> host_;
  AIArtHandle jan_ = nullptr, text_ = nullptr, image_ = nullptr;
  PageSettings settings_;
};

TEST_F(SerialRunTest, SetTagsEachObjectAndTheViewShowsOneSourceOrSeveral) {
  AssignEachAlone();
  for (AIArtHandle a : {jan_, text_, image_}) {
    EXPECT_EQ(SerialTag(a, kAssignTagSerial), "<SN>");
    EXPECT_EQ(SerialTag(a, kAssignTagDelta), "1");
  }
  testing_support::SelectOnly({text_});
  SerialSelectionView view;
  ASSERT_EQ(ReadSerialSelectionView(&view), kNoErr);
  EXPECT_TRUE(view.oneSource);
  EXPECT_EQ(view.value, "No.0099");
  EXPECT_EQ(view.step, "1");
  // The first two copies, shown before any copy is made.
  EXPECT_EQ(view.assignmentText, "連番\r\nNo.0099 → No.0100");

  testing_support::SelectOnly({jan_});
  ASSERT_EQ(ReadSerialSelectionView(&view), kNoErr);
  EXPECT_TRUE(view.oneSource) << "the symbol's parts count for nothing";
  EXPECT_EQ(view.value, "490123456789");
  EXPECT_EQ(view.assignmentText, "連番\r\n490123456789 → 490123456790");

  testing_support::SelectOnly({jan_, text_, image_});
  ASSERT_EQ(ReadSerialSelectionView(&view), kNoErr);
  EXPECT_FALSE(view.oneSource);
  EXPECT_EQ(view.step, kSeveralSourcesText);
  EXPECT_EQ(view.assignmentText, "連番");

  // Two objects with different serial tags: "?".
  ASSERT_EQ(HostSuite<AITagSuite>()->SetTag(text_, kAssignTagSerial, kTagString, "<N1>"), kNoErr);
  ASSERT_EQ(ReadSerialSelectionView(&view), kNoErr);
  EXPECT_EQ(view.assignmentText, "?");
}

// The symbol selected as a group is, with its contents (its digits' text frames among them), and a
// text listed after them: the symbol's parts bring nothing, the text after them is a source of its
// own, for the panel and for the sequence file alike.
TEST_F(SerialRunTest, WhatFollowsASymbolIsASourceAndTheSymbolsPartsAreNot) {
  AIArtHandle after = testing_support::AddTemplatePointText({300, 600}, "A-0001");
  ASSERT_EQ(HostSuite<AIArtSuite>()->ReorderArt(after, kPlaceBelow, jan_), kNoErr);
  testing_support::SelectOnly({jan_, after});
  const auto* arts = HostSuite<AIArtSuite>();
  int parts = 0;
  for (AIArtHandle a : testing_support::AllTemplateObjects()) {
    AIArtHandle parent = nullptr;
    for (AIArtHandle at = a; arts->GetArtParent(at, &parent) == kNoErr && parent && parent != jan_; at = parent) {
    }
    if (parent != jan_) continue;
    ASSERT_EQ(arts->SetArtUserAttr(a, kArtSelected, kArtSelected), kNoErr);
    ++parts;
  }
  ASSERT_GT(parts, 13) << "the bars' groups and the digits";

  AssignSerialRole(kRoleNone, "1");
  SerialSelectionView view;
  ASSERT_EQ(ReadSerialSelectionView(&view), kNoErr);
  EXPECT_FALSE(view.oneSource);
  EXPECT_EQ(view.step, kSeveralSourcesText);
  EXPECT_EQ(view.assignmentText, "連番") << "the symbol and the text agree";

  ASSERT_EQ(BuildSequenceData(settings_, SequencePath(), true), kNoErr);
  EXPECT_EQ(SerialTag(jan_, kAssignTagSerial), "<SN>1");
  EXPECT_EQ(SerialTag(after, kAssignTagSerial), "<SN>2");
  std::ifstream in(SequencePath(), std::ios::binary);
  std::string line;
  ASSERT_TRUE(std::getline(in, line));
  EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 1) << "two columns: " << line;
}

TEST_F(SerialRunTest, AnUntaggedSourceShowsItsStepTemplateAndAnEmptyStepWritesNothing) {
  testing_support::SetStoryText(text_, "AB-12-x9");
  testing_support::SelectOnly({text_});
  SerialSelectionView view;
  ASSERT_EQ(ReadSerialSelectionView(&view), kNoErr);
  EXPECT_EQ(view.step, "AB-00-x0");
  EXPECT_EQ(view.assignmentText, "...");
  AssignSerialRole(kRoleNone, "");
  EXPECT_EQ(SerialTag(text_, kAssignTagSerial), "(none)");
}

TEST_F(SerialRunTest, APageOfCopiesAdvancesEveryObjectByItsStep) {
  AssignEachAlone();
  testing_support::SelectOnly({jan_, text_, image_});

  SwitchToSequenceData(true);
  EXPECT_STREQ(g().assignTagKey, kAssignTagSerial);
  EXPECT_EQ(g().currentRecord, 1);
  EXPECT_EQ(g().separatorInUse, 1);
  EXPECT_TRUE(g().sequenceDataActive && g().sequenceStateSaved);
  std::strcpy(g().dataFilePath, SequencePath().c_str());
  ASSERT_EQ(BuildSequenceData(settings_, g().dataFilePath, false), kNoErr);
  std::ifstream in(SequencePath(), std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 11) << "12 lines";
  // Each source's tag names its column, in the selection's order.
  std::set<std::string> tags = {SerialTag(jan_, kAssignTagSerial), SerialTag(text_, kAssignTagSerial),
                                SerialTag(image_, kAssignTagSerial)};
  EXPECT_EQ(tags, (std::set<std::string>{"<SN>1", "<SN>2", "<SN>3"}));

  ASSERT_EQ(DetectTextEncoding(g().dataFilePath, 0, &g().dataFileEncoding, &g().dataFileBom), kNoErr);
  ASSERT_EQ(ImportRecordsOnArtboard(settings_, false), kNoErr);
  SwitchToSequenceData(false);
  EXPECT_STREQ(g().assignTagKey, kAssignTagLayout);
  EXPECT_STREQ(g().dataFilePath, "/users/data.csv");
  EXPECT_EQ(g().currentRecord, 7);
  EXPECT_EQ(g().separatorChoice, 2);
  // The encoding and separator decided for it, not the sequence file's.
  EXPECT_EQ(g().separatorInUse, 2);
  EXPECT_EQ(g().dataFileEncoding, 256);
  EXPECT_EQ(g().dataFileBom, 0);
  EXPECT_EQ(g().runParams, static_cast<void*>(&g()));
  EXPECT_FALSE(g().sequenceDataActive || g().sequenceStateSaved);

  std::multiset<std::string> texts, images, symbols, expectedTexts, expectedImages, expectedSymbols;
  for (int k = 0; k < 6; ++k) {
    expectedTexts.insert("No.0" + std::to_string(99 + k).insert(0, 3 - std::to_string(99 + k).size(), '0'));
    char name[16];
    std::snprintf(name, sizeof name, "img%03d.png", k + 1);
    expectedImages.insert(name);
    expectedSymbols.insert(WithCheckDigit(std::to_string(490123456789LL + k)));
  }
  for (AIArtHandle a : testing_support::AllTemplateObjects()) {
    std::int16_t type = 0;
    HostSuite<AIArtSuite>()->GetArtType(a, &type);
    if (type == kTextFrameArt && SerialTag(a, "VKT_pvdla_Barcode") == "(none)") texts.insert(testing_support::StoryText(a));
    if (type == kPlacedArt) {
      std::string file;
      ASSERT_EQ(HostSuite<AIPlacedSuite>()->GetPlacedFilePath(a, &file), kNoErr);
      images.insert(fs::path(file).filename().string());
    }
    if (type == kGroupArt && SerialTag(a, "VKT_pvdla_Barcode") == "Parent") {
      const auto read = testing_support::RenderAndDecode(host_->doc, host_->Art(a), 300, 4);
      ASSERT_FALSE(read.empty());
      symbols.insert(read[0].text);
    }
  }
  EXPECT_EQ(texts, expectedTexts);
  EXPECT_EQ(images, expectedImages);
  EXPECT_EQ(symbols, expectedSymbols);
}

TEST_F(SerialRunTest, StartTextsComeOutExactly) {
  const char* starts[] = {"\"A\" 001", "A-0099", "No.999-A", "No.99"};
  const char* second[] = {"\"A\" 002", "A-0100", "No.1000-A", "No.100"};
  for (int i = 0; i < 4; ++i) {
    text_ = testing_support::AddTemplatePointText({300, 500.0 - i * 100}, starts[i]);
    testing_support::SelectOnly({text_});
    AssignSerialRole(kRoleNone, "1");
    SwitchToSequenceData(true);
    std::strcpy(g().dataFilePath, SequencePath().c_str());
    settings_.copyCount = 2;
    settings_.columns = 2;
    settings_.rows = 1;
    ASSERT_EQ(BuildSequenceData(settings_, g().dataFilePath, false), kNoErr);
    ASSERT_EQ(DetectTextEncoding(g().dataFilePath, 0, &g().dataFileEncoding, &g().dataFileBom), kNoErr);
    const AIErr run = ImportRecordsOnArtboard(settings_, false);
    ASSERT_TRUE(run == kNoErr || run == kDataEndOfFileErr) << run;  // the mode takes the end of the data as success
    SwitchToSequenceData(false);
    std::multiset<std::string> texts;
    for (AIArtHandle a : testing_support::AllTemplateObjects()) {
      std::int16_t type = 0;
      HostSuite<AIArtSuite>()->GetArtType(a, &type);
      if (type == kTextFrameArt && SerialTag(a, "VKT_pvdla_Barcode") == "(none)") texts.insert(testing_support::StoryText(a));
    }
    EXPECT_EQ(texts.count(starts[i]), 1u) << starts[i];
    EXPECT_EQ(texts.count(second[i]), 1u) << starts[i];
  }
}

// "セット" sets nothing where the copies would all be one: a step whose number is 0 (the zero template
// the panel shows, "0"), a start whose digits are all full-width (the sequence counts the digits 0-9
// only; the user is told so, in a text as in a symbol); nor where the step is no number and not the
// start's form, saying what it read, nor a number where the start holds several runs it may count,
// saying how to point at one (a step typed as a user types it: full-width, every minus an input
// method types).
TEST_F(SerialRunTest, SetRefusesWhatWouldNumberNothing) {
  struct Row {
    const char* start;
    const char* step;
    const char* told;  // nullptr: set, or the fault's message
    SerialStepFault fault = SerialStepFault::kNone;
    const char* says = "";  // what the fault's message says
  };
  const Row rows[] = {
      {"No.001", "1", nullptr},
      {"No.001", "000", kZeroStepMessage},
      {"No.001", "0", kZeroStepMessage},
      {"No.001", "x", nullptr, SerialStepFault::kNotANumber, "「x」は数に使えない文字です"},
      {"No.001", "x10", nullptr, SerialStepFault::kNotANumber, "ステップデータ「x10」は"},
      {"ＮＯ．００１", "1", kFullWidthDigitMessage},
      {"No.", "1", kNoSerialDigitMessage},
      {"No.001", "１０", nullptr},
      {"No.001", "－１", nullptr},
      {"No.001", "ー１", nullptr},
      {"No.001", "‐1", nullptr},
      {"No.001", "–1", nullptr},
      {"No.001", "ｰ1", nullptr},
      {"No.000", "-1", kBelowZeroStepMessage},
      {"No.000", "ー１", kBelowZeroStepMessage},
      {"No.001", "1.5", nullptr, SerialStepFault::kFraction, "「1.5」に小数"},
      {"No.9 / 2026", "No.1 / 0001", nullptr, SerialStepFault::kSeveralRuns, "2 か所以上"},
      {"No.9 / 2026", "1", nullptr, SerialStepFault::kChoose,
       "数字が 2 か所あります。数える所は、ステップデータを開始データの形で入れて指してください: 「No.1 / 0000」は「9」を、"
       "「No.0 / 0001」は「2026」を数えます"},
      {"No.9 / 2026", "No.1/0000", nullptr, SerialStepFault::kNotANumber, "「N」は数に使えない文字です"},
      {"No.9 / 2026", "No.1 / 0000", nullptr},
      {"No.9 / 2026", "ーNo.1 / 0000", nullptr},
  };
  for (const Row& r : rows) {
    SerialSource source;
    source.kind = SerialSourceKind::kText;
    source.value = r.start;
    const std::optional<std::string> told = SerialAssignmentRefusal({&source, 1}, r.step);
    const SerialStepForm form = PlainSerialStepForm(r.start);
    const SerialStep read = ReadSerialStep(r.step, form);
    EXPECT_EQ(read.fault, r.fault) << r.start << " " << r.step;
    const std::string expected =
        r.fault != SerialStepFault::kNone ? SerialStepFaultText(read, r.step, form) : r.told ? r.told : "";
    EXPECT_EQ(told.value_or(""), expected) << r.start << " " << r.step;
    EXPECT_NE(expected.find(r.says), std::string::npos) << expected;
  }
  // Through "セット": the text keeps no serial tag.
  text_ = testing_support::AddTemplatePointText({300, 500}, "ＮＯ．００１");
  testing_support::SelectOnly({text_});
  host_->app.user.Queue({});  // the user closes the message
  AssignSerialRole(kRoleNone, "1");
  EXPECT_EQ(SerialTag(text_, kAssignTagSerial), "(none)");
  // A symbol's number is the digits its reading counts: a mnemonic's are none.
  SerialSource symbol;
  symbol.kind = SerialSourceKind::kBarcode;
  symbol.barcodeSequence = SerialSequenceStart{"<DC4>", std::vector<bool>(5, false)};
  EXPECT_EQ(SerialAssignmentRefusal({&symbol, 1}, "1").value_or(""), kNoSerialDigitMessage);
}

TEST_F(SerialRunTest, BuildFailuresEndThePreparation) {
  AssignEachAlone();
  testing_support::SelectOnly({});
  EXPECT_EQ(BuildSequenceData(settings_, SequencePath(), false), kNoTemplateSelectedErr);
  testing_support::SelectOnly({text_});
  EXPECT_EQ(BuildSequenceData(settings_, (dir_.path() / "gone" / "x.txt").string(), false), kDataOpenErr);
  // A linked image whose file is gone.
  fs::remove(images_ / "img001.png");
  testing_support::SelectOnly({image_});
  EXPECT_EQ(BuildSequenceData(settings_, SequencePath(), false), kLinkedFileMissingErr);
  // A linked image whose path is longer than a serial value holds: refused, never cut.
  const fs::path deep = images_ / std::string(120, 'd') / std::string(120, 'e') / std::string(50, 'f');
  fs::create_directories(deep);
  testing_support::WritePng(deep / "img001.png", 20, 20, 72, 0.5);
  ASSERT_GT(deep.string().size() + 11, kSerialPathMaxBytes);
  ASSERT_EQ(HostSuite<AIPlacedSuite>()->SetPlacedFilePath(image_, (deep / "img001.png").c_str()), kNoErr);
  host_->app.user.Queue({});  // the user closes the message that names the image by its file
  EXPECT_EQ(BuildSequenceData(settings_, SequencePath(), false), kSerialSourceRefusedErr);
  ASSERT_FALSE(host_->app.user.Shown().empty());
  const std::string told = host_->app.user.Shown().back();
  EXPECT_NE(told.find("画像「…"), std::string::npos) << told;
  EXPECT_NE(told.find("/img001.png」のリンクファイルのパス"), std::string::npos) << told;
  EXPECT_NE(told.find("連番で扱える 299 バイトを超えています"), std::string::npos) << told;
}

TEST_F(SerialRunTest, AnOverLongRoleTagIsNotRewritten) {
  const std::string longTag = "<" + std::string(70, 'X') + ">";
  ASSERT_EQ(HostSuite<AITagSuite>()->SetTag(text_, kAssignTagSerial, kTagString, longTag.c_str()), kNoErr);
  testing_support::SelectOnly({text_});
  ASSERT_EQ(BuildSequenceData(settings_, SequencePath(), true), kNoErr);
  EXPECT_EQ(SerialTag(text_, kAssignTagSerial), longTag);
  AssignmentInfo info;
  ParseAssignValue(longTag, &info, false);
  EXPECT_EQ(info.role, kRoleInvalid);
}

TEST_F(SerialRunTest, ClearingMarkersGivesTheUserStateBack) {
  SwitchToSequenceData(true);
  SwitchToSequenceData(true);  // a second switch keeps the state saved first
  std::strcpy(g().dataFilePath, SequencePath().c_str());
  ClearSerialRunMarkers();
  EXPECT_STREQ(g().dataFilePath, "/users/data.csv");
  EXPECT_STREQ(g().assignTagKey, kAssignTagLayout);
  EXPECT_EQ(g().currentRecord, 7);
  ClearSerialRunMarkers();  // nothing held: nothing changes
  EXPECT_STREQ(g().dataFilePath, "/users/data.csv");
}

}  // namespace
