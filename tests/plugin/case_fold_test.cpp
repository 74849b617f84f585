// Case folding of file names, judged by ICU's simple case folding (u_foldCase) over the whole Basic
// Multilingual Plane, and the UTF-8 form: folded where well-formed, left byte for byte elsewhere.
#include <gtest/gtest.h>
#include <unicode/uchar.h>

#include <cstdint>
#include <string>

#include "plugin/case_fold.h"
#include "plugin/strings.h"

namespace {

TEST(FoldCaseSimple, EveryBmpCodePointFoldsAsIcuFoldsIt) {
  int differences = 0;
  for (std::uint32_t cp = 0; cp <= 0xFFFF; ++cp) {
    const auto icu = static_cast<std::uint32_t>(u_foldCase(static_cast<UChar32>(cp), U_FOLD_CASE_DEFAULT));
    // A folded form outside the BMP (none in the Unicode versions to date) is not one of the table's.
    const std::uint32_t expected = icu > 0xFFFF ? cp : icu;
    if (FoldCaseSimple(cp) != expected && ++differences <= 10)
      ADD_FAILURE() << std::hex << "U+" << cp << " folds to U+" << FoldCaseSimple(cp) << ", ICU: U+" << expected;
  }
  EXPECT_EQ(differences, 0);
  // Outside the BMP nothing folds (U+10400 DESERET CAPITAL LONG I has a folded form there).
  EXPECT_EQ(FoldCaseSimple(0x10400), 0x10400u);
}

TEST(FoldCaseUtf8, CasePairsUsersTypeGiveOneKey) {
  struct Row {
    const char* a;
    const char* b;
  };
  const Row pairs[] = {
      {"DUP", "dup"},
      {"ＡＢＣ", "ａｂｃ"},                 // full-width Latin, as input methods type it
      {"Äpfel", "äpfel"},                 // accented Latin (precomposed)
      {"ΣΟΦΙΑ", "σοφια"},                 // Greek
      {"ΟΔΟΣ", "οδος"},                   // final sigma folds as sigma does
      {"МОСКВА", "москва"},               // Cyrillic
      {"Ǆ", "ǆ"},                         // a title-case digraph's forms
      {"\xE2\x84\xAA", "k"},              // KELVIN SIGN
      {"\xE1\xBA\x9E", "\xC3\x9F"},       // capital sharp s and sharp s
  };
  for (const Row& row : pairs) {
    SCOPED_TRACE(row.a);
    EXPECT_EQ(FoldCaseUtf8(row.a), FoldCaseUtf8(row.b));
  }
  // Names that only look alike stay apart; kana and kanji have no case.
  EXPECT_NE(FoldCaseUtf8("Apfel"), FoldCaseUtf8("Äpfel"));
  EXPECT_EQ(FoldCaseUtf8("会員ｻﾄｳ"), "会員ｻﾄｳ");
}

TEST(FoldCaseUtf8, BytesThatAreNoBmpCharacterStayAsTheyAre) {
  const std::string kept[] = {
      "\xF0\x90\x90\x80",  // U+10400, a four-byte character
      "\xC0\x81",          // an overlong form
      "\xED\xA0\x80",      // a surrogate
      "\xC3",              // a sequence cut short
      "\x80",              // a byte that starts none
      "A\xC3",             // the cut sequence after a letter: the letter folds
  };
  for (const std::string& text : kept) {
    SCOPED_TRACE(::testing::PrintToString(text));
    std::string expected = text;
    if (expected[0] == 'A') expected[0] = 'a';
    EXPECT_EQ(FoldCaseUtf8(text), expected);
  }
}

}  // namespace
