// Filled text frames: the control-code mnemonics of record data both ways, a story replaced through
// its first frame and only moved through the others, a threaded story duplicated as a new thread,
// page numbers renumbered, and the anchors and moves of copies.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "merge/fill/fill_omissions.h"
#include "merge/fill/serial_step.h"
#include "merge/fill/text_fill.h"
#include "merge/fill/text_mnemonics.h"
#include "platform/suites/art.h"
#include "platform/suites/text.h"
#include "tests/support/merge_templates.h"

namespace {

TEST(TextMnemonics, DecodeTurnsNamesCommentsAndLineBreaksIntoWhatTheFrameShows) {
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {"A<CR><LF>B", "A\r\nB"},
      {"x<TAB>y<HT>z", "x\ty\tz"},
      {"<IS1><US><DEL>", "\x1f\x1f\x7f"},
      {"a<;a note>b", "ab"},
      {"a<;never closed", "a<;never closed"},
      {"<cr> stays", "<cr> stays"},  // names are upper case
      {"<ABCD> <QQ>", "<ABCD> <QQ>"},
      {"a\rb\nc", "a\r\nb\r\nc"},
      {"a\r\nb\n\rc", "a\r\nb\n\rc"},
      {"<C", "<C"},    // fewer than three bytes: as it is
      {"\n", "\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeTextMnemonics(c.in), c.out) << c.in;
}

TEST(TextMnemonics, EncodeThenDecodeGivesTheTextBackWithLineBreaksAsCrLf) {
  std::mt19937 random(7);
  std::vector<std::string> alphabet = {"a", "Z", "7", " ", "漢", "ｱ", "\x7f", ">", ";"};
  for (int c = 0; c < 0x20; ++c)
    if (c != '\r' && c != '\n') alphabet.push_back(std::string(1, static_cast<char>(c)));
  for (int n = 0; n < 200; ++n) {
    std::string text;
    const int length = static_cast<int>(random() % 40);
    for (int i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
    EXPECT_EQ(DecodeTextMnemonics(EncodeTextMnemonics(text)), text);
  }
  for (const char* lineBreak : {"\r", "\n", "\r\n", "\n\r"}) {
    const std::string text = std::string("ab") + lineBreak + "cd";
    EXPECT_EQ(EncodeTextMnemonics(text), "ab<CR><LF>cd");
    EXPECT_EQ(DecodeTextMnemonics(EncodeTextMnemonics(text)), "ab\r\ncd");
  }
  // The output stops once it has passed its bound, never inside a name or a character.
  EXPECT_EQ(EncodeTextMnemonics(std::string(30000, '\0')).size(), 132090u);
  std::string kanji;
  for (int i = 0; i < 50000; ++i) kanji += "漢";
  EXPECT_EQ(EncodeTextMnemonics(kanji).size(), 132090u);
}

// A template's own text (a serial text, a page number) through the fill's decoding comes back
// exactly: what would read as a name or a comment stays text, control characters (a CR and an LF
// each on its own) come back as they were.
TEST(TextMnemonics, LiteralTextComesBackExactlyThroughTheDecoding) {
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {"Ref<;A>0999", "Ref<<;>;A>0999"},
      {"Tel<TAB>0001", "Tel<<;>TAB>0001"},
      {"a<CR>b 0001", "a<<;>CR>b 0001"},
      {"<DEL>-0001", "<<;>DEL>-0001"},
      {"A<B>0001", "A<B>0001"},        // no name: as it is
      {"<;never closed", "<;never closed"},
      {"<;\t", "<<;>;<HT>"},           // the tab's name closes the comment once written
      {"x\ry\nz\r\n", "x<CR>y<LF>z<CR><LF>"},
      {"<<TAB>", "<<<;>TAB>"},
      {"<", "<"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EncodeLiteralText(c.in), c.out) << c.in;
    EXPECT_EQ(DecodeTextMnemonics(EncodeLiteralText(c.in)), c.in) << c.in;
  }
  // Random texts over the characters that make names and comments (seed 11).
  std::mt19937 random(11);
  std::vector<std::string> alphabet = {"<", ">", ";", "T", "A", "B", "C", "R", "L", "F", "D", "E", "H", "N", "U",
                                       "0", "漢", " ", "\r", "\n", "\t", "\x7f", "\x01"};
  for (int n = 0; n < 2000; ++n) {
    std::string text;
    const int length = static_cast<int>(random() % 24);
    for (int i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
    ASSERT_EQ(DecodeTextMnemonics(EncodeLiteralText(text)), text);
  }
}

// Every page counts from the template frame's own text, exactly, in its only run of digits or the
// run chosen for it (kept with the frame); a text of several runs none of which is chosen is never
// counted by a run's place.
TEST(RenumberText, TheRunCountsFromPageOneAndKeepsItsWidth) {
  struct Case {
    const char* text;
    std::int32_t page;
    const char* out;
    std::optional<std::size_t> chosen{};
  };
  const Case cases[] = {
      {"No.007", 1, "No.007"},
      {"No.007", 3, "No.009"},
      {"p99 of 100", 2, "p100 of 100", 0},  // the count chosen; the total stays
      {"Page 1 of 9", 3, "Page 1 of 11", 1},  // the total chosen: the first stays
      {"第1ページ 2026年", 2, "第2ページ 2026年", 0},  // a year after the count stays
      {"No.99", 2, "No.100"},            // a carry widens the run where it stands
      {"Page", 1, "1"},
      {"Page", 4, "4"},
      {"00", 12, "11"},
      // Too long for 32 or 64 bits: counted exactly, never from the largest number.
      {"x99999999999999999999", 1, "x99999999999999999999"},
      {"x99999999999999999999", 2, "x100000000000000000000"},
      {"x2147483647", 3, "x2147483649"},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    const std::string choice = c.chosen ? SerialRunChoiceText(PlainSerialStepForm(c.text), *c.chosen) : "";
    EXPECT_EQ(RenumberText(&text, c.page, choice), kNoErr) << c.text;
    EXPECT_EQ(text, c.out) << c.text << " page " << c.page;
    if (c.chosen) {
      // without the choice, or with one made for another text, it stays and is refused
      std::string unchosen = c.text;
      EXPECT_EQ(RenumberText(&unchosen, c.page), kPageNumberRunErr) << c.text;
      EXPECT_EQ(RenumberText(&unchosen, c.page, SerialRunChoiceText(PlainSerialStepForm("Lot 1 p1 of 2"), 0)),
                kPageNumberRunErr);
      EXPECT_EQ(unchosen, c.text);
    }
  }
}

class TextFillTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host_ = std::make_unique<testing_support::TemplateHost>();
    t_ = testing_support::BuildMergeTemplate(*host_);
  }
  void TearDown() override {
    const auto problems = host_->Finish();
    EXPECT_TRUE(problems.empty()) << problems.front();
    host_.reset();
  }
  AIRealRect Bounds(AIArtHandle art) {
    AIRealRect r{};
    EXPECT_EQ(HostSuite<AIArtSuite>()->GetArtBounds(art, &r), kNoErr);
    return r;
  }
  std::unique_ptr<testing_support::TemplateHost> host_;
  testing_support::MergeTemplate t_;
};

TEST_F(TextFillTest, TheFirstFrameTakesTheWholeStoryTheOthersAreOnlyMoved) {
  const std::string before = testing_support::StoryText(t_.thread3[0]);
  const AIRealRect second = Bounds(t_.thread3[1]);
  ASSERT_EQ(SetTextFrameText(t_.thread3[1], "ignored", 10, 20, nullptr), kNoErr);
  EXPECT_EQ(testing_support::StoryText(t_.thread3[0]), before);
  const AIRealRect moved = Bounds(t_.thread3[1]);
  EXPECT_NEAR(moved.left, second.left + 10, 1e-9);
  EXPECT_NEAR(moved.top, second.top - 20, 1e-9);

  ASSERT_EQ(SetTextFrameText(t_.thread3[0], "A<CR><LF>B<TAB>C<;x>", 0, 0, nullptr), kNoErr);
  EXPECT_EQ(testing_support::StoryText(t_.thread3[0]), "A\r\nB\tC");
  ASSERT_EQ(SetTextFrameText(t_.areaText, "", 0, 0, nullptr), kNoErr);
  EXPECT_EQ(testing_support::StoryText(t_.areaText), "");
  ASSERT_EQ(SetTextFrameText(t_.pointText, std::nullopt, 0, 0, nullptr), kNoErr);
  EXPECT_EQ(testing_support::StoryText(t_.pointText), "Name") << "without a text the frame keeps its own";

  // A text of the story's bound goes in whole; one past it goes in no part: the frame is left empty
  // and its copy named with the field and why (it was cut at the bound).
  StartFillOmissions();
  BeginFillCell(7);
  SetFillField(2);
  std::string longText(kFilledTextMaxUnits - 2, 'x');
  longText += "😀";
  ASSERT_EQ(SetTextFrameText(t_.pointText, longText, 0, 0, nullptr), kNoErr);
  EXPECT_EQ(testing_support::StoryText(t_.pointText), longText);
  EXPECT_TRUE(CurrentFillOmissions().records.empty());
  longText = std::string(kFilledTextMaxUnits - 1, 'x') + "😀";
  ASSERT_EQ(SetTextFrameText(t_.pointText, longText, 0, 0, nullptr), kNoErr);
  EXPECT_EQ(testing_support::StoryText(t_.pointText), "");
  EXPECT_EQ(CurrentFillOmissions().records, std::vector<std::int64_t>{7});
  EXPECT_EQ(CurrentFillOmissions().reasons,
            std::vector<std::string>{"フィールド 2: テキストが長すぎます（132,094 文字まで）"});
}

TEST_F(TextFillTest, AThreadIsDuplicatedAsANewThreadOfAsManyFrames) {
  AIArtHandle copy = nullptr;
  ASSERT_EQ(DuplicateThreadedTextFrames(t_.thread3[1], &copy, 0, 0), kNoErr);
  EXPECT_EQ(copy, nullptr) << "only the first frame of a thread duplicates it";
  ASSERT_EQ(DuplicateThreadedTextFrames(t_.thread3[0], &copy, 300, 0), kNoErr);
  ASSERT_NE(copy, nullptr);
  std::vector<AIArtHandle> frames;
  ASSERT_EQ(HostSuite<AITextFrameSuite>()->GetThreadFrames(copy, &frames), kNoErr);
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[0], copy);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(Bounds(frames[i]).left, Bounds(t_.thread3[i]).left + 300, 1e-9);
  EXPECT_EQ(testing_support::StoryText(copy), testing_support::StoryText(t_.thread3[0]));
  std::vector<AIArtHandle> original;
  ASSERT_EQ(HostSuite<AITextFrameSuite>()->GetThreadFrames(t_.thread3[0], &original), kNoErr);
  EXPECT_EQ(original, t_.thread3) << "the template's thread is left as it was";
}

TEST_F(TextFillTest, AnchorsOfPointAreaAndPathText) {
  AIRealPoint p{};
  ASSERT_EQ(GetTextFrameAnchorPoint(t_.pointText, &p), kNoErr);
  EXPECT_EQ(p.h, 40);
  EXPECT_EQ(p.v, 800);
  ASSERT_EQ(GetTextFrameAnchorPoint(t_.areaText, &p), kNoErr);
  EXPECT_NEAR(p.h, 140, 1e-9);  // a 200 x 60 frame at (40, 780)
  EXPECT_NEAR(p.v, 750, 1e-9);
  ASSERT_EQ(MoveArt(t_.areaText, 5, 5), kNoErr);
  ASSERT_EQ(GetTextFrameAnchorPoint(t_.areaText, &p), kNoErr);
  EXPECT_NEAR(p.h, 145, 1e-9);
  EXPECT_NEAR(p.v, 745, 1e-9);
}

TEST_F(TextFillTest, MoveArtTreeMovesEveryObjectOfAGroup) {
  const AIRealRect outer = Bounds(t_.nestedOuter), inner = Bounds(t_.nestedText);
  ASSERT_EQ(MoveArtTree(t_.nestedOuter, -7, 3), kNoErr);
  EXPECT_NEAR(Bounds(t_.nestedOuter).left, outer.left - 7, 1e-9);
  EXPECT_NEAR(Bounds(t_.nestedText).left, inner.left - 7, 1e-9);
  EXPECT_NEAR(Bounds(t_.nestedText).top, inner.top - 3, 1e-9);
}

}  // namespace
