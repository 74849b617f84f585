// The QR panel's steps driven through the framework's creation of type 23 into a stand-in document:
// every mode choice converts and encodes as its list item says (read back by zxing-cpp, Model 1 by
// the suite's own reader), refusals leave the typed data and draw nothing, long data split into the
// fewest parts, a data-merge drawing takes the automatic mask, and the logo guide is drawn as a
// guide on top of the symbol at level H only.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>

#include "platform/suites/document.h"
#include "plugin/errors.h"
#include "tests/matrix/qr/qr_model1_reader.h"
#include "tests/matrix/qr_family/qr_panel_support.h"

namespace {

using qr_panel_test::QrPanelTest;

TEST_F(QrPanelTest, EveryModeChoiceEncodesWhatItsItemSays) {
  struct Row {
    std::int16_t modeChoice;
    std::string typed;
    std::int16_t effectiveMode;
  };
  const Row rows[] = {
      {-2, "日本語のテキスト：バーコード", 0},
      {-1, "漢字とかなABC", 1},
      {0, "ｱ", 0},     // half-width katakana: UTF-8
      {0, "漢字", 1},  // full-width only: Shift_JIS
      {2, "0123456789012", 2},
      {3, "QAVI 7 $%*+-./:", 3},
      {4, "bytes: café", 4},
      {5, "ｱｲｳｴｵ QAVI", 4},
      {6, "漢字日本", 5},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.modeChoice) + " " + r.typed);
    DeleteAll();
    auto p = Factory();
    p->modeChoice = r.modeChoice;
    ASSERT_EQ(Generate(*p, r.typed), kNoErr);
    EXPECT_EQ(p->effectiveMode, r.effectiveMode);
    EXPECT_EQ(std::string(globals().encodedData.begin() + 1, globals().encodedData.begin() + 2), "?");
    const auto read = ReadNew();
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].text, r.typed);
  }
}

TEST_F(QrPanelTest, BackslashUnderShiftJisIsRefusedWithTheDataRestored) {
  for (std::int16_t mode : {-1, 5, 6}) {
    auto p = Factory();
    p->modeChoice = mode;
    const std::size_t before = ArtCount();
    EXPECT_EQ(Generate(*p, "AB\\C"), kCannotEncodeErr) << mode;
    EXPECT_STREQ(p->data, "AB\\C");
    EXPECT_EQ(globals().encodedData[0], 0);
    EXPECT_EQ(ArtCount(), before);
  }
  // Byte mode over JIS X 0201 refuses a double-byte character, again with the data restored.
  auto p = Factory();
  p->modeChoice = 5;
  EXPECT_EQ(Generate(*p, "ｱ漢"), kCannotEncodeErr);
  EXPECT_STREQ(p->data, "ｱ漢");
}

// The characters that differ between the two Shift_JIS conversions, pinned: code 256 (the Shift_JIS
// modes) and the round trip of code 17 (mode choice 0).
TEST_F(QrPanelTest, YenBackslashTildeAndOverlineArePinned) {
  struct Row {
    std::string typed;
    int shiftJisResult;        // CheckQrData under mode choice -1
    std::string shiftJisData;  // the data field after it
    std::int16_t eitherMode;   // effective mode under mode choice 0
    std::string eitherData;
  };
  const Row rows[] = {
      {"\\", 0, "\\", 0, "\\"},                      // refused, UTF-8 under mode choice 0
      {"\xC2\xA5", 0, "\xC2\xA5", 0, "\xC2\xA5"},          // no code of its own in either
      {"~", 1, "~", 0, "~"},                          // 0x7E, shown as "~" again
      // 0x7E, which the module shows (and readers read) as "~": refused as the yen sign is, and
      // UTF-8 under mode choice 0 (once made as 0x7E, and the field held "~" after it)
      {"\xE2\x80\xBE", 0, "\xE2\x80\xBE", 0, "\xE2\x80\xBE"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.typed);
    auto p = Factory();
    StoreQrData(*p, r.typed);
    p->modeChoice = -1;
    EXPECT_EQ(CheckQrData(*p, nullptr, nullptr), r.shiftJisResult);
    EXPECT_EQ(std::string(p->data), r.shiftJisData);
    StoreQrData(*p, r.typed);
    p->modeChoice = 0;
    EXPECT_EQ(CheckQrData(*p, nullptr, nullptr), 1);
    EXPECT_EQ(p->effectiveMode, r.eitherMode);
    EXPECT_EQ(std::string(p->data), r.eitherData);
  }
}

TEST_F(QrPanelTest, ModelOneSymbolsReadBack) {
  for (const char* typed : {"MODEL 1 QAVI", "Model 1: 0123456789 and bytes"}) {
    SCOPED_TRACE(typed);
    DeleteAll();
    auto p = Factory();
    p->model = 0;
    p->modeChoice = 4;
    ASSERT_EQ(Generate(*p, typed), kNoErr);
    EXPECT_LE(p->chosenVersion, 14);
    const auto read = qr_model1_test::ReadModel1(SampleModules(*p), p->chosenVersion);
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(read->syndromesZero);
    EXPECT_EQ(read->level, 1);
    EXPECT_EQ(read->data, typed);
  }
}

TEST_F(QrPanelTest, TheGs1SampleReadsAsGs1) {
  auto p = Factory(true);
  EXPECT_STREQ(p->data, "(01)04901234567894(8200)https://www.example.com/");
  ASSERT_EQ(GenerateCurrent(*p), kNoErr);
  const auto read = ReadNew();
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].symbologyIdentifier, "]Q3");
  EXPECT_NE(read[0].text.find("0104901234567894"), std::string::npos) << read[0].text;
  EXPECT_NE(read[0].text.find("8200https://www.example.com/"), std::string::npos) << read[0].text;
}

TEST_F(QrPanelTest, LongDataSplitIntoTheFewestPartsThatFit) {
  std::string text;
  for (int i = 0; text.size() < 4000; ++i) text += "part of a long text " + std::to_string(i) + "; ";
  auto p = Factory();
  p->level = 0;
  p->modeChoice = 4;
  ASSERT_EQ(Generate(*p, text), kNoErr);
  EXPECT_EQ(p->partsCount, 2);
  const auto read = ReadNew(120);
  ASSERT_EQ(read.size(), 2u);
  std::set<std::string> ids;
  std::string joined[2];
  for (const auto& r : read) {
    EXPECT_EQ(r.sequenceSize, 2);
    ids.insert(r.sequenceId);
    if (r.sequenceIndex == 0 || r.sequenceIndex == 1) joined[r.sequenceIndex] = r.text;
  }
  EXPECT_EQ(ids.size(), 1u) << "one parity for the set";
  EXPECT_EQ(joined[0] + joined[1], text);

  // Beyond 16 parts at 40-H: refused, nothing drawn.
  DeleteAll();
  auto h = Factory();
  h->level = 3;
  h->modeChoice = 4;
  const std::size_t before = ArtCount();
  EXPECT_EQ(Generate(*h, std::string(16 * 1280, 'q')), kCannotEncodeErr);
  EXPECT_EQ(h->partsCount, 16);
  EXPECT_EQ(ArtCount(), before);
  EXPECT_EQ(globals().encodedData[0], 0);
}

TEST_F(QrPanelTest, ADataMergeDrawingTakesTheAutomaticMask) {
  const AIRealMatrix at{1, 0, 0, 1, 100, 700};
  auto drawn = [&](std::int16_t mask, std::int32_t mergeRun) {
    DeleteAll();
    globals().replacedGroup = nullptr;
    auto p = Factory();
    StoreQrData(*p, "https://www.example.com/merge?record=17");
    p->mask = mask;
    EXPECT_EQ(CheckQrData(*p, nullptr, nullptr), 1);
    EXPECT_EQ(BuildQrArt(*p, at, mergeRun), kNoErr);
    if (mergeRun) {
      EXPECT_EQ(p->mask, -2);
    }
    return SampleModules(*p).values;
  };
  const auto automatic = drawn(-2, 0);
  std::int16_t fixed = 0;
  if (drawn(fixed, 0) == automatic) fixed = 1;
  EXPECT_NE(drawn(fixed, 0), automatic);
  EXPECT_EQ(drawn(fixed, 1), automatic);
}

TEST_F(QrPanelTest, TheLogoGuideIsAGuideOnTopInsideTheGroupAtLevelHOnly) {
  const auto* views = HostSuite<AIDocumentViewSuite>();
  AIDocumentViewHandle view = nullptr;
  ASSERT_EQ(views->GetNthDocumentView(0, &view), kNoErr);
  for (std::int16_t level : {1, 3}) {
    SCOPED_TRACE(level);
    DeleteAll();
    ASSERT_EQ(views->SetShowGuides(view, 0), kNoErr);
    auto p = Factory();
    p->level = level;
    p->logoGuide = 1;
    ASSERT_EQ(Generate(*p, "https://www.example.com/logo"), kNoErr);
    const host::doc::Art* group = NewGroup();
    ASSERT_NE(group, nullptr);
    int guides = 0;
    for (const auto& c : group->children) guides += c->guide ? 1 : 0;
    AIBoolean shown = 0;
    ASSERT_EQ(views->GetShowGuides(view, &shown), kNoErr);
    if (level != 3) {
      EXPECT_EQ(guides, 0);
      EXPECT_FALSE(shown);
      continue;
    }
    EXPECT_EQ(guides, 1);
    EXPECT_TRUE(shown);
    const host::doc::Art& top = *group->children.front();
    EXPECT_TRUE(top.guide);
    EXPECT_TRUE(top.closed);
    EXPECT_TRUE(top.centerPointVisible);
    ASSERT_EQ(top.segments.size(), 4u);
    // Centred on the symbol: the guide's centre is the group's.
    const AIRealRect b = BoundsOf(group);
    double h = 0, v = 0;
    for (const auto& s : top.segments) h += s.p.h / 4, v += s.p.v / 4;
    EXPECT_NEAR(h, (b.left + b.right) / 2, 1e-6);
    EXPECT_NEAR(v, (b.top + b.bottom) / 2, 1e-6);
    // The symbol still reads with its guide.
    EXPECT_EQ(ReadNew().size(), 1u);
  }
}

}  // namespace
