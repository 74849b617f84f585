// The kept refused texts are read back from the host's preferences whole or not at all: texts with
// the separator and digits in them come back as written, and a value cut, padded, malformed or
// holding more than a panel reads is no kept text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "barcode/panel/refused_texts.h"

namespace {

TEST(RefusedTexts, ComeBackWholeOrNotAtAll) {
  const std::vector<RefusedText> texts = {
      {1380, std::string(256, 'A')}, {1384, "12:3:ab"}, {1021, ""}, {1465, "雑誌\r\n<FNC 1>"}};
  const std::string value = JoinRefusedTexts(texts);
  std::vector<RefusedText> read;
  ASSERT_TRUE(ParseRefusedTexts(value, &read));
  EXPECT_EQ(read, texts);

  const std::vector<RefusedText> untouched = {{1, "x"}};
  for (const std::string& broken : {value.substr(0, value.size() - 1), value + "9", std::string("1380:4:abc"),
                                    std::string("1380:x:a"), std::string(":1:a"), std::string("1380:1:\xFF"),
                                    std::string("1:70000:") + std::string(70000, 'a'),
                                    JoinRefusedTexts(std::vector<RefusedText>(9, {1, "a"}))}) {
    read = untouched;
    EXPECT_FALSE(ParseRefusedTexts(broken, &read)) << broken.substr(0, 40);
    EXPECT_EQ(read, untouched) << "a value not whole changes nothing";
  }
}

}  // namespace
