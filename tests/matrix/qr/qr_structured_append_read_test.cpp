// Structured-append sets made through the QR data check and the framework's creation, read by
// zxing-cpp part by part, as a reader that shows each symbol on its own does: no part ends inside a
// UTF-8 character, no part of GS1 data parts a "%%" pair, and every GS1 part is marked as GS1. The
// parts' texts joined give the data.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "plugin/strings.h"
#include "tests/matrix/qr_family/qr_panel_support.h"

namespace {

using qr_panel_test::QrPanelTest;

struct SetRow {
  const char* what;
  std::string typed;
  std::int16_t partsChoice;  // -1 automatic
  bool gs1;
  std::string joined;  // the parts' texts joined, as zxing-cpp gives them
  int parts;           // the parts made
};

class QrStructuredAppendReadTest : public QrPanelTest {};

TEST_F(QrStructuredAppendReadTest, EveryPartReadsOnItsOwn) {
  // 3,500 bytes of Japanese (1,166 characters of 3 bytes, then 2 ASCII): half of it ends inside a
  // character.
  std::string japanese;
  const std::string sentence = "日本語の長い文章を二つのシンボルに分けて読む。";
  while (japanese.size() + sentence.size() <= 3498) japanese += sentence;
  while (japanese.size() < 3498) japanese += "字";
  japanese += "ok";
  ASSERT_EQ(japanese.size(), 3500u);
  // GS1: the raw data 10ABCDEF%21GH%%IJ%91KLMNOPQR (28 bytes) would part at 14, inside the "%%" of
  // the literal "%"; each half holds an FNC1 separator.
  const SetRow rows[] = {
      {"漢字漢字 in 3 parts", "漢字漢字", 3, false, "漢字漢字", 3},
      {"3,500 bytes of Japanese in automatic parts", japanese, -1, false, japanese, 2},
      {"GS1 in 2 parts, a literal % at the middle", "(10)ABCDEF(21)GH%IJ(91)KLMNOPQR", 2, true,
       "10ABCDEF\x1D" "21GH%IJ\x1D" "91KLMNOPQR", 2},
  };
  for (const SetRow& r : rows) {
    SCOPED_TRACE(r.what);
    auto p = Factory(r.gs1);
    p->partsChoice = r.partsChoice;
    ASSERT_EQ(Generate(*p, r.typed), kNoErr);
    EXPECT_EQ(p->partsCount, r.parts);
    const auto read = ReadNew();
    ASSERT_EQ(read.size(), static_cast<std::size_t>(r.parts));
    std::map<int, std::string> texts;
    for (const auto& part : read) {
      SCOPED_TRACE(part.sequenceIndex);
      EXPECT_EQ(part.sequenceSize, r.parts);
      EXPECT_TRUE(IsWellFormedUtf8(part.bytes)) << "each part is whole characters";
      EXPECT_EQ(part.text, part.bytes) << "each part reads as UTF-8 on its own";
      EXPECT_EQ(part.symbologyIdentifier, r.gs1 ? "]Q3" : "]Q1") << "each part of GS1 data is marked as GS1";
      texts[part.sequenceIndex] = part.text;
    }
    std::string joined;
    for (const auto& [index, text] : texts) joined += text;
    EXPECT_EQ(texts.size(), static_cast<std::size_t>(r.parts));
    EXPECT_EQ(joined, r.joined);
    DeleteAll();
  }
}

}  // namespace
