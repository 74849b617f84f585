// The EAN/UPC data check: check digits, separators, add-on lengths, refused data and byte limits.
// Expected check digits: the GS1 General Specifications' modulo-10 rule (weights 3, 1 from the
// right), worked by hand for each row.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "barcode/check_digits.h"
#include "plugin/strings.h"
#include "symbologies/eanupc/ean_upc_work_strings.h"
#include "tests/eanupc/ean_upc_test_support.h"

namespace {

using eanupc_test::Encode;
using eanupc_test::Engine;

struct EncodeCase {
  int line;
  Engine engine;
  std::string data;
  std::string addOn;
  bool valid;
  std::string textLine = {};
  std::string encoded = {};
  char check = '?';
};

const EncodeCase kCases[] = {
    // The worked examples: 4912345678904 and 012345678905.
    {__LINE__, Engine::Jan13, "491234567890", "", true, "4912345678904", "4912345678904", '4'},
    {__LINE__, Engine::Upca, "01234567890", "", true, "012345678905", "012345678905", '5'},
    // A wrong check digit is corrected in place.
    {__LINE__, Engine::Jan13, "4912345678901", "", true, "4912345678904", "4912345678904", '4'},
    {__LINE__, Engine::Upca, "012345678909", "", true, "012345678905", "012345678905", '5'},
    {__LINE__, Engine::Jan13, "4901234567894", "", true, "4901234567894", "4901234567894", '4'},
    // Hyphens and blanks stay in the text; the check digit goes after the last character, or in
    // place of the last digit even when separators follow it.
    {__LINE__, Engine::Jan13, "49-1234 567890", "", true, "49-1234 5678904", "4912345678904", '4'},
    {__LINE__, Engine::Jan13, " 491234567890-1-", "", true, " 491234567890-4-", "4912345678904", '4'},
    {__LINE__, Engine::Upca, "0-12345-67890", "", true, "0-12345-678905", "012345678905", '5'},
    // Add-ons of 2 and 5 digits follow the symbol's digits; 1, 3 and 4 digits refuse the whole data.
    {__LINE__, Engine::Jan13, "4912345678904", "12", true, "4912345678904", "491234567890412", '4'},
    {__LINE__, Engine::Jan13, "4912345678904", "12345", true, "4912345678904", "491234567890412345", '4'},
    {__LINE__, Engine::Upca, "01234567890", "1-2", true, "012345678905", "01234567890512", '5'},
    {__LINE__, Engine::Jan13, "4912345678904", "1", false},
    {__LINE__, Engine::Jan13, "4912345678904", "123", false},
    {__LINE__, Engine::Jan13, "4912345678904", "1234", false},
    {__LINE__, Engine::Upca, "01234567890", "123456", false},
    // An add-on without digits counts as no add-on; its text is kept for the solid placement.
    {__LINE__, Engine::Jan13, "4912345678904", "ab", true, "4912345678904", "4912345678904", '4'},
    // Wrong digit counts and non-digits.
    {__LINE__, Engine::Jan13, "", "", false},
    {__LINE__, Engine::Jan13, "49123456789", "", false},
    {__LINE__, Engine::Jan13, "49123456789012", "", false},
    {__LINE__, Engine::Jan13, "ABCDEFGHIJKL", "", false},
    {__LINE__, Engine::Upca, "0123456789", "", false},
    {__LINE__, Engine::Upca, "0123456789012", "", false},
    // Typed UTF-8 is never a digit: full-width digits do not count, an ideographic space and a
    // byte like 0xB9 (superscript one in Latin-1) are separators.
    {__LINE__, Engine::Jan13, "\xEF\xBC\x94\xEF\xBC\x99" "1234567890", "", false},
    {__LINE__, Engine::Jan13, "\xE3\x80\x80" "491234567890", "", true, "\xE3\x80\x80" "4912345678904", "4912345678904", '4'},
    {__LINE__, Engine::Upca, "\xB9" "01234567890", "\xB9" "12", true, "\xB9" "012345678905", "01234567890512", '5'},
};

TEST(EanUpcEncoder, CasesTable) {
  for (const EncodeCase& c : kCases) {
    SCOPED_TRACE(testing::Message() << "row at line " << c.line << " (" << eanupc_test::EngineName(c.engine) << " \""
                                    << c.data << "\" + \"" << c.addOn << "\")");
    const EanUpcEncoding e = Encode(c.engine, c.data, c.addOn);
    EXPECT_EQ(e.valid, c.valid);
    EXPECT_EQ(e.checkDigit, c.check);
    if (c.valid) {
      EXPECT_EQ(e.textLine, c.textLine);
      EXPECT_EQ(e.addOnText, c.addOn);
      EXPECT_EQ(e.encodedDigits, c.encoded);
    } else {
      EXPECT_TRUE(e.textLine.empty() && e.addOnText.empty() && e.encodedDigits.empty());
    }
  }
}

// The data field holds 255 bytes: twelve digits in 254 bytes still take their appended check digit;
// a longer entry is refused rather than cut. The add-on field holds 255 bytes.
TEST(EanUpcEncoder, DataAndAddOnAreBoundedByTheirFields) {
  const std::string data254 = "491234567890" + std::string(242, ' ');
  const EanUpcEncoding fits = EncodeJan13(data254, "");
  ASSERT_TRUE(fits.valid);
  EXPECT_EQ(fits.textLine.size(), 255u);
  EXPECT_FALSE(EncodeJan13(data254 + " ", "").valid);
  EXPECT_FALSE(EncodeJan13(std::string(242, ' ') + "4912345678904", "").valid) << "255 bytes, even with 13 digits";

  const std::string addOn255 = "12" + std::string(253, ' ');
  EXPECT_TRUE(EncodeJan13("491234567890", addOn255).valid);
  EXPECT_FALSE(EncodeJan13("491234567890", addOn255 + " ").valid);
}

TEST(EanUpcEncoder, AddOnKindFollowsTheEncodedDigits) {
  EXPECT_EQ(EanAddOnKindOf(EncodeJan13("491234567890", "")), EanAddOnKind::None);
  EXPECT_EQ(EanAddOnKindOf(EncodeJan13("491234567890", "12")), EanAddOnKind::TwoDigits);
  EXPECT_EQ(EanAddOnKindOf(EncodeUpca("01234567890", "12345")), EanAddOnKind::FiveDigits);
  EXPECT_EQ(EanAddOnKindOf(EncodeUpca("01234567890", "123")), EanAddOnKind::Unknown);
}

TEST(CheckDigits, Mod10Weight3) {
  struct Row {
    const char* text;
    char check;
  };
  const Row rows[] = {
      {"490123456789", '4'},   // 3*(9+7+5+3+1+9) + (8+6+4+2+0+4) = 102 + 24 = 126 -> 4
      {"01234567890", '5'},    // 3*(0+8+6+4+2+0) + (9+7+5+3+1) = 60 + 25 = 85 -> 5
      {"", '0'},
      {"1", '7'},              // 3 -> 7
      {"1-", '9'},             // the '-' takes the weight 3; 1 weighs 1 -> 9
      {"\xE3\x81\x82" "1", '7'},  // UTF-8 bytes are not digits
  };
  for (const Row& r : rows) EXPECT_EQ(Mod10Weight3CheckDigit(r.text), r.check) << '"' << r.text << '"';
}

// The work record receives the encoder's strings; a refused entry empties them, so that nothing
// drawn from an earlier entry survives it.
TEST(EanUpcEncoder, WorkStringsTakeTheResultAndAreEmptiedByARefusal) {
  auto g = std::make_unique<QaviGlobals>();
  StoreEanUpcWorkStrings(EncodeJan13("49-1234 567890", "12"), *g);
  EXPECT_EQ(PascalView(g->readableText.data()), "49-1234 5678904");
  EXPECT_EQ(PascalView(g->addOnText.data()), "12");
  EXPECT_EQ(PascalView(g->encodedData.data()), "491234567890412");

  const std::string longest = "012345678" + std::string(242, ' ') + "90";  // 253 bytes
  StoreEanUpcWorkStrings(EncodeUpca(longest, ""), *g);
  EXPECT_EQ(PascalView(g->readableText.data()).size(), 254u);
  EXPECT_EQ(PascalView(g->encodedData.data()), "012345678905");

  StoreEanUpcWorkStrings(EncodeJan13("4912345678904", "123"), *g);
  EXPECT_EQ(g->readableText[0], 0);
  EXPECT_EQ(g->addOnText[0], 0);
  EXPECT_EQ(g->encodedData[0], 0);
}

}  // namespace
