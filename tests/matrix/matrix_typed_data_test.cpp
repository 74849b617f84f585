// Typed data of the PDF417 and Data Matrix panels: the walk into the bytes a symbol encodes, the
// human-readable text and the display form in the data field, each once for both symbologies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "symbologies/matrix/matrix_typed_data.h"

namespace {

std::string Walked(std::string_view text, std::string_view skipped, bool refuseHigh = false, std::size_t room = 64) {
  std::vector<std::uint8_t> out(room, 0xEE);
  const std::int32_t n = WalkMatrixTypedData(text, skipped, out, refuseHigh);
  if (n < 0) return out[0] == 0 ? "(refused)" : "(refused, not emptied)";
  if (out[static_cast<std::size_t>(n)] != 0) return "(not terminated)";
  return std::string(reinterpret_cast<const char*>(out.data()), static_cast<std::size_t>(n));
}

TEST(MatrixTypedData, Walk) {
  struct Row {
    const char* text;
    const char* skipped;
    std::string bytes;
  };
  const Row rows[] = {
      {"AB<;note>CD", "", "ABCD"},
      {"<DC3>x<TAB><IS1>", "", "\x13x\t\x1F"},
      {"a<b <;c", "", "a<b <;c"},  // no mnemonic, a comment without its ">"
      {"a<;", "", "a<;"},
      {"<NBSP>|<SHY>", "", "\xA0|\xAD"},
      {"\xC3\xA9t\xC3\xA9 \xC2\xB0", "", "\xE9t\xE9 \xB0"},
      {"<dc3><XYZ>", "", "<dc3><XYZ>"},
      {"a-b-c<DC3>", "-", "abc\x13"},
      {"<HT>\t", "\t", "\t"},  // a mnemonic is not excluded, the character typed as itself is
      // A Latin-1 character typed as UTF-8 is not excluded by the bytes of another one (© is C2 A9,
      // and A9 was its folded byte).
      {"\xC2\xA9|\xC3\xA9", "\xC3\xA9", "\xA9|\xE9"},
      // Nor are the bytes of any other character beyond ASCII.
      {"\xE3\x81\x82|\xE2\x82\xAC", "\x81\x82\xAC", "\xE3\x81\x82|\xE2\x82\xAC"},
      {"A<NUL>B", "", std::string("A\0B", 3)},
  };
  for (const Row& row : rows) EXPECT_EQ(Walked(row.text, row.skipped), row.bytes) << row.text;
  // GS1 work texts refuse the two mnemonics above 127, and pass their FNC1 bytes as they are.
  EXPECT_EQ(Walked("A<NBSP>", "", true), "(refused)");
  EXPECT_EQ(Walked("A<DEL>", "", true), "A\x7F");
  EXPECT_EQ(Walked("\xE8" "01", "", true), "\xE8" "01");
  // Refused whole when the bytes do not fit with their end zero.
  EXPECT_EQ(Walked("ABC", "", false, 4), "ABC");
  EXPECT_EQ(Walked("ABCD", "", false, 4), "(refused)");
}

// One form for the whole text: Latin-1 bytes when every character beyond ASCII lies in
// U+0080-U+00FF, else UTF-8 throughout (the mnemonics above 127 too), never a mix; a text that is no
// well-formed UTF-8 is refused, not passed on as bytes a reader would read as other characters.
TEST(MatrixTypedData, OneCharacterSetForTheWholeText) {
  struct Row {
    std::string text;
    std::string bytes;
    MatrixCharset charset;
  };
  using C = MatrixCharset;
  const Row rows[] = {
      {"plain <CR>", "plain \r", C::kLatin1},
      {"25\xC2\xB0" "C \xC3\x97 \xC2\xB1", "25\xB0" "C \xD7 \xB1", C::kLatin1},          // 25°C × ±
      {"<NBSP>caf\xC3\xA9", "\xA0" "caf\xE9", C::kLatin1},                                // café
      {"\xE5\xB8\xB8 25\xC2\xB0" "C", "\xE5\xB8\xB8 25\xC2\xB0" "C", C::kUtf8},        // 常 25°C
      {"5 \xE2\x82\xAC f\xC3\xBCr", "5 \xE2\x82\xAC f\xC3\xBCr", C::kUtf8},              // 5 € für
      {"\xC5\x81<SHY>", "\xC5\x81\xC2\xAD", C::kUtf8},                                   // Ł and "<SHY>"
      {"\xE6\xBC\xA2\xE5\xAD\x97", "\xE6\xBC\xA2\xE5\xAD\x97", C::kUtf8},              // kanji only
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80", C::kUtf8},                               // an emoji
      {"<;\xE6\xBC\xA2>\xC3\xA9", "\xE9", C::kLatin1},  // a comment takes no part in the choice
  };
  for (const Row& row : rows) {
    std::vector<std::uint8_t> out(64);
    MatrixCharset charset = row.charset == C::kLatin1 ? C::kUtf8 : C::kLatin1;
    const std::int32_t n = WalkMatrixTypedData(row.text, "", out, false, &charset);
    ASSERT_GE(n, 0) << row.text;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(out.data()), static_cast<std::size_t>(n)), row.bytes) << row.text;
    EXPECT_EQ(charset, row.charset) << row.text;
  }
  for (const char* broken : {"end\xC3", "\xE3\x81", "a\xA9" "b", "\xC0\xAF", "\xED\xA0\x80"})
    EXPECT_EQ(Walked(broken, ""), "(refused)") << broken;
  // The bound counts the bytes encoded: "é" takes one byte in Latin-1, two beside a kanji.
  EXPECT_EQ(Walked("\xC3\xA9\xC3\xA9\xC3\xA9", "", false, 4), "\xE9\xE9\xE9");
  EXPECT_EQ(Walked("\xC3\xA9\xE6\xBC\xA2", "", false, 5), "(refused)");
}

TEST(MatrixTypedData, ReadableText) {
  struct Row {
    std::string typed, shown;
  };
  const Row rows[] = {
      {"AB<CR><LF>C", "AB\r\nC"},
      {"x<;note>y", "xy"},
      {"<DC3>x<TAB><IS1>", "\x13x\t\x1F"},
      {"<NBSP>a<SHY>", "\xC2\xA0" "a\xC2\xAD"},
      {"caf\xC3\xA9 <", "caf\xC3\xA9 <"},
      {"<;unclosed", "<;unclosed"},
      {"<XYZ>", "<XYZ>"},
      // A NUL cannot stand in a text line: it is left out and the rest is printed.
      {"AB<NUL>CD", "ABCD"},
      {std::string("AB\0CD", 5), "ABCD"},
  };
  for (const Row& row : rows) EXPECT_EQ(MatrixReadableText(row.typed), row.shown) << row.typed;
}

TEST(MatrixTypedData, DisplayForm) {
  struct Row {
    std::string typed, shown;
  };
  const Row rows[] = {
      {"a\r\nb\n\rc\rd\ne", "a<CR><LF>b<CR><LF>c<CR><LF>d<CR><LF>e"},
      {"\r\n\r\n", "<CR><LF><CR><LF>"},
      {"x\ty\vz", "x<HT>y<VT>z"},
      {"\xC2\xA0\xC2\xAD\xC2\xA9", "<NBSP><SHY>\xC2\xA9"},
      {"\x01\t\x7F", "\x01<HT>\x7F"},  // other control characters stay
  };
  for (const Row& row : rows) {
    std::string out;
    ASSERT_EQ(MatrixDisplayFormOf(row.typed, 100, out), MatrixDisplayForm::kRewritten) << row.typed;
    EXPECT_EQ(out, row.shown);
  }
  std::string out = "left over";
  EXPECT_EQ(MatrixDisplayFormOf("\x01 plain \x7F", 100, out), MatrixDisplayForm::kUnchanged);
  EXPECT_TRUE(out.empty());
  // A tab grows to four bytes: 4095 of them fill 16,380 bytes, 4096 pass 16,383.
  EXPECT_EQ(MatrixDisplayFormOf(std::string(4095, '\t'), 16383, out), MatrixDisplayForm::kRewritten);
  EXPECT_EQ(MatrixDisplayFormOf(std::string(4096, '\t'), 16383, out), MatrixDisplayForm::kDoesNotFit);
  EXPECT_TRUE(out.empty());
}

}  // namespace
