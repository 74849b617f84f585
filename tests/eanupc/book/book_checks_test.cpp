// The book code's data checks: ISBN forms, classification-and-price code, prefixes, and the
// tax-included price texts.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "symbologies/eanupc/book/book_checks.h"
#include "symbologies/eanupc/book/book_params.h"

namespace {

BookParams Block(const char* isbn, const char* price, std::int16_t form = kIsbnForm13) {
  BookParams p;
  SetBookFactoryNumbers(p);
  SetBookField(p.isbnData, isbn);
  SetBookField(p.priceCode, price);
  p.isbnForm = form;
  return p;
}

struct BookCase {
  const char* isbn;
  std::int16_t form;
  const char* price;
  const char* line;   // "" when the ISBN does not check
  const char* upper;  // "" when the row fails
  const char* lower;
};

const BookCase kCases[] = {
    {"4-77777-123", kIsbnForm13, "C2000 ¥1750E", "ISBN978-4-77777-123-3", "9784777771233", "1922000017507"},
    // A typed 10th character is the ISBN's check character, in either form: checked, never replaced.
    {"4-77777-123-7", kIsbnForm13, "C2000 ¥1750E", "ISBN978-4-77777-123-3", "9784777771233", "1922000017507"},
    {"4-77777-123-0", kIsbnForm13, "C2000 ¥1750E", "", "", "1922000017507"},
    {"4-77777-123", kIsbnForm10, "C2000 ¥1750E", "ISBN4-77777-123-7", "9784777771233", "1922000017507"},
    {"4-77777-123-7", kIsbnForm10, "C2000 ¥1750E", "ISBN4-77777-123-7", "9784777771233", "1922000017507"},
    {"4-77777-123-0", kIsbnForm10, "C2000 ¥1750E", "", "", "1922000017507"},
    {"4-7777-7123-X", kIsbnForm10, "C2000 ¥1750E", "", "", "1922000017507"},
    {"4-77777-123--", kIsbnForm10, "C2000 ¥1750E", "ISBN4-77777-123-7", "9784777771233", "1922000017507"},
    // A typed check character X is checked like a typed check digit.
    {"4-88888-885-X", kIsbnForm10, "C2000 ¥1750E", "ISBN4-88888-885-X", "9784888888851", "1922000017507"},
    {"4-88888-885", kIsbnForm10, "C2000 ¥1750E", "ISBN4-88888-885-X", "9784888888851", "1922000017507"},
    {"488888885x", kIsbnForm10, "C2000 ¥1750E", "ISBN488888885-X", "9784888888851", "1922000017507"},
    {"4-88888-885-X", kIsbnForm13, "C2000 ¥1750E", "ISBN978-4-88888-885-1", "9784888888851", "1922000017507"},
    // Eleven and fourteen digits (with the prefix) are refused.
    {"4-77777-12", kIsbnForm10, "C2000 ¥1750E", "", "", "1922000017507"},
    {"4-77777-12", kIsbnForm13, "C2000 ¥1750E", "", "", "1922000017507"},
    {"4-77777-123-45", kIsbnForm13, "C2000 ¥1750E", "", "", "1922000017507"},
    {"", kIsbnForm10, "C2000 ¥1750E", "", "", "1922000017507"},
    // Classification of three digits and a price of six fail; "C2000" alone has price 00000.
    {"4-77777-123", kIsbnForm13, "C200 ¥1750E", "ISBN978-4-77777-123-3", "9784777771233", ""},
    {"4-77777-123", kIsbnForm13, "C2000 ¥123456E", "ISBN978-4-77777-123-3", "9784777771233", ""},
    {"4-77777-123", kIsbnForm13, "C20000 ¥1750E", "ISBN978-4-77777-123-3", "9784777771233", ""},
    {"4-77777-123", kIsbnForm13, "C2000", "ISBN978-4-77777-123-3", "9784777771233", "1922000000004"},
    {"4-77777-123", kIsbnForm13, "", "ISBN978-4-77777-123-3", "9784777771233", ""},
    // The classification is "C" and four digits; the price needs no yen sign and may hold spaces.
    {"4-77777-123", kIsbnForm13, "CABCD ¥1750E", "ISBN978-4-77777-123-3", "9784777771233", ""},
    {"4-77777-123", kIsbnForm13, "2000 ¥1750E", "ISBN978-4-77777-123-3", "9784777771233", ""},
    {"4-77777-123", kIsbnForm13, "C2000 1750", "ISBN978-4-77777-123-3", "9784777771233", "1922000017507"},
    {"4-77777-123", kIsbnForm13, "C2000 ¥1 750E", "ISBN978-4-77777-123-3", "9784777771233", "1922000017507"},
    // The price read across a thousands separator, as the panel's own price text writes it; a comma
    // that is no thousands separator refuses the code, one after the price ends it.
    {"4-77777-123", kIsbnForm13, "C2000 ¥1,750E", "ISBN978-4-77777-123-3", "9784777771233", "1922000017507"},
    {"4-77777-123", kIsbnForm13, "C2000 ¥1,750", "ISBN978-4-77777-123-3", "9784777771233", "1922000017507"},
    {"4-77777-123", kIsbnForm13, "C2000 ¥17,500E", "ISBN978-4-77777-123-3", "9784777771233", "1922000175009"},
    {"4-77777-123", kIsbnForm13, "C2000 ¥1750E", "ISBN978-4-77777-123-3", "9784777771233", "1922000017507"},
    {"4-77777-123", kIsbnForm13, "C2000 ¥1750,-", "ISBN978-4-77777-123-3", "9784777771233", "1922000017507"},
    {"4-77777-123", kIsbnForm13, "C2000 ¥1,75E", "ISBN978-4-77777-123-3", "9784777771233", ""},
    {"4-77777-123", kIsbnForm13, "C2000 ¥1,7500E", "ISBN978-4-77777-123-3", "9784777771233", ""},
    // Any other character refuses the code: a letter O for a zero inside or after the price, a
    // decimal point (no thousands separator), a letter before the price.
    {"4-77777-123", kIsbnForm13, "C0036 ¥1O00E", "ISBN978-4-77777-123-3", "9784777771233", ""},
    {"4-77777-123", kIsbnForm13, "C0036 ¥98O", "ISBN978-4-77777-123-3", "9784777771233", ""},
    {"4-77777-123", kIsbnForm13, "C2000 ¥1.750E", "ISBN978-4-77777-123-3", "9784777771233", ""},
    {"4-77777-123", kIsbnForm13, "C2000 X1750E", "ISBN978-4-77777-123-3", "9784777771233", ""},
    {"4-77777-123", kIsbnForm13, "C2000 \xEF\xBF\xA5" "1750E ", "ISBN978-4-77777-123-3", "9784777771233", "1922000017507"},
    {"4-77777-123", kIsbnForm13, "C2000 ¥175,000E", "ISBN978-4-77777-123-3", "9784777771233", ""},
    // Full-width price digits would print but read as no price: refused.
    {"4-77777-123", kIsbnForm13, "C2000 ¥\xEF\xBC\x91\xEF\xBC\x97\xEF\xBC\x95\xEF\xBC\x90" "E", "ISBN978-4-77777-123-3",
     "9784777771233", ""},
    // Letters and other characters in the ISBN would be printed but not encoded: refused.
    {"4-ABC-77777-123", kIsbnForm13, "C2000 ¥1750E", "", "", "1922000017507"},
    {"4-ABC-77777-123", kIsbnForm10, "C2000 ¥1750E", "", "", "1922000017507"},
    {"4 77777 123", kIsbnForm13, "C2000 ¥1750E", "", "", "1922000017507"},
    {"X-77777-123", kIsbnForm10, "C2000 ¥1750E", "", "", "1922000017507"},
    {"4-88888-885-XX", kIsbnForm10, "C2000 ¥1750E", "", "", "1922000017507"},
};

// The 10-digit form exists only under the prefix 978: under any other the line takes the 13-digit
// form with the prefix the upper row holds, so that line and row agree.
TEST(BookChecks, TenDigitFormUnderAnotherPrefixPrintsTheThirteenDigitForm) {
  struct Row {
    const char* prefix;
    const char* isbn;
    std::int16_t form;
    const char* line;
    const char* upper;
  } rows[] = {
      {"978", "4-77777-123", kIsbnForm10, "ISBN4-77777-123-7", "9784777771233"},
      {"978", "4-77777-123", kIsbnForm13, "ISBN978-4-77777-123-3", "9784777771233"},
      {"979", "4-77777-123", kIsbnForm10, "ISBN979-4-77777-123-2", "9794777771232"},
      {"979", "4-77777-123", kIsbnForm13, "ISBN979-4-77777-123-2", "9794777771232"},
      // under 979 a typed 10th digit is the upper row's check digit: right, or refused (no ISBN of
      // ten digits there, so an ISBN's own check character is no check digit)
      {"979", "4-77777-123-2", kIsbnForm10, "ISBN979-4-77777-123-2", "9794777771232"},
      {"979", "4-77777-123-7", kIsbnForm10, "", ""},
      {"979", "4-88888-885-X", kIsbnForm10, "", ""},
      // a prefix that is no ISBN's prints its number without the ISBN label
      {"977", "4-77777-123", kIsbnForm13, "977-4-77777-123-4", "9774777771234"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.prefix << " " << r.isbn << " form " << r.form);
    BookParams p = Block(r.isbn, "C2000 ¥1750E", r.form);
    SetBookField(p.isbnPrefix, r.prefix);
    const BookData d = CheckBookData(p);
    EXPECT_EQ(d.textLine, r.line);
    EXPECT_EQ(d.upperRow, r.upper);
    EXPECT_EQ(d.check, d.textLine.empty() ? '?' : d.textLine.back());
  }
}

TEST(BookChecks, IsbnAndPriceCodeTable) {
  for (const BookCase& c : kCases) {
    SCOPED_TRACE(testing::Message() << '"' << c.isbn << "\" form " << c.form << " \"" << c.price << '"');
    const BookData d = CheckBookData(Block(c.isbn, c.price, c.form));
    EXPECT_EQ(d.textLine, c.line);
    EXPECT_EQ(d.upperRow, c.upper);
    EXPECT_EQ(d.lowerRow, c.lower);
    const bool valid = *c.upper && *c.lower;
    EXPECT_EQ(d.valid, valid);
    EXPECT_EQ(d.encodedDigits(), valid ? std::string(c.upper) + c.lower : "");
    EXPECT_EQ(d.upperOut, *c.upper ? std::string(c.upper).substr(3) : "?");
    EXPECT_EQ(d.lowerOut, *c.lower ? std::string(c.lower).substr(3) : "?");
  }
}

TEST(BookChecks, EncodeReplacesTheCheckDigit) {
  EXPECT_EQ(EncodeBook("978477777123"), "9784777771233");
  EXPECT_EQ(EncodeBook("9784777771230"), "9784777771233");
  EXPECT_EQ(EncodeBook("ISBN978-4-77777-123"), "9784777771233");
  EXPECT_FALSE(EncodeBook("97847777712"));
  EXPECT_FALSE(EncodeBook("97847777712345"));
  EXPECT_FALSE(EncodeBook(""));
}

// A prefix field takes exactly three ASCII digits: nothing is padded, cut or read as "0", and a
// refused prefix leaves its row undrawn.
TEST(BookChecks, PrefixesAreThreeDigits) {
  struct Row {
    const char* typed;
    bool taken;
  };
  const Row rows[] = {{"978", true},  {"979", true},   {"192", true},           {"9", false},
                      {"97", false},  {"12345", false}, {"9a8", false},          {"97a", false},
                      {"", false},    {"979 ", false},  {" 979", false},         {"9-7", false},
                      // Full-width digits, as an input method types them.
                      {"\xEF\xBC\x99\xEF\xBC\x97\xEF\xBC\x99", false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.typed);
    EXPECT_EQ(BookPrefixDigits(r.typed), r.taken ? std::optional<std::string>(r.typed) : std::nullopt);
    BookParams upper = Block("4-77777-123", "C2000 ¥1750E");
    SetBookField(upper.isbnPrefix, r.typed);
    BookParams lower = Block("4-77777-123", "C2000 ¥1750E");
    SetBookField(lower.pricePrefix, r.typed);
    EXPECT_EQ(CheckBookData(upper).upperRow.empty(), !r.taken);
    EXPECT_EQ(CheckBookData(lower).lowerRow.empty(), !r.taken);
  }
}

// A record's book number read as the panel's fields take it: its own prefix of three digits (978
// or 979 after "ISBN"), no letter passed over, and the check character it holds named beside the one
// the checks compute (the EAN check digit of 13 digits, the modulus-11 character of an ISBN of 10).
TEST(BookChecks, MergeNumbersAreReadAsTheFieldsTakeThem) {
  struct Row {
    const char* number;
    const char* templatePrefix;
    bool taken;
    const char* prefix = "";
    const char* isbn = "";
    const char* typedCheck = "";
    const char* check = "";
  };
  const Row rows[] = {
      {"ISBN978-4-7777-7123-3", "978", true, "978", "4-7777-7123-3", "3", "3"},
      // One digit mistyped: the check digit no longer fits (the checks compute 0).
      {"ISBN978-4-7777-7124-4", "978", true, "978", "4-7777-7124-4", "4", "0"},
      {"9784777771233", "978", true, "978", "4777771233", "3", "3"},
      {"979-10-90636-07-1", "978", true, "979", "10-90636-07-1", "1", "1"},
      {"ISBN978-4-7777-7123", "979", true, "978", "4-7777-7123"},
      {"192-4-7777-7123", "978", true, "192", "4-7777-7123"},
      // An ISBN of ten: its own check character, under the prefix 978 only.
      {"4-88888-885-X", "978", true, "", "4-88888-885-X", "X", "X"},
      {"ISBN4-88888-885-x", "978", true, "", "4-88888-885-x", "X", "X"},
      {"4-88888-885-3", "978", true, "", "4-88888-885-3", "3", "X"},
      {"4-88888-885-X", "979", false},
      {"4-77777-123", "979", true, "", "4-77777-123"},
      // Letters and other characters refuse the number instead of being passed over.
      {"ISBN97a-4-7777-7123-4", "978", false},
      {"97a4777771234", "978", false},
      {"ISBN978-4-7777-7I23-3", "978", false},
      {"978-4-7777-7123-X", "978", false},
      {"978 4 7777 7123 3", "978", false},
      // "ISBN" and a space, as the book prints it: the space after the head is read away
      {"ISBN 978-4-7777-7123-3", "978", true, "978", "4-7777-7123-3", "3", "3"},
      {"ISBN  4-88888-885-X", "978", true, "", "4-88888-885-X", "X", "X"},
      {"ISBN 978 4-7777-7123-3", "978", false},
      {"ISBN4-ABC-7777-7123", "978", false},
      // After "ISBN" the prefix is one of an ISBN's.
      {"ISBN987-4-7777-7123-3", "978", false},
      {"987-4-7777-7123-3", "978", true, "987", "4-7777-7123-3", "3", "1"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.number);
    const std::optional<BookMergeNumber> n = ReadBookMergeNumber(r.number, r.templatePrefix);
    ASSERT_EQ(n.has_value(), r.taken);
    if (!n) continue;
    EXPECT_EQ(n->prefix, r.prefix);
    EXPECT_EQ(n->isbn, r.isbn);
    EXPECT_EQ(n->typedCheck, r.typedCheck);
    EXPECT_EQ(n->check, r.check);
  }
}

struct TaxCase {
  const char* code;
  double rate;
  BookRounding rounding;
  bool separator;
  const char* base;
  const char* taxIncluded;
};

const TaxCase kTax[] = {
    {"C2000 ¥1750E", 10, BookRounding::Down, true, "1,750", "1,925"},
    {"C2000 ¥1750E", 10, BookRounding::Down, false, "1750", "1925"},
    {"C2000 ¥1 750E", 10, BookRounding::Down, false, "1750", "1925"},
    {"C2000 ¥1,750E", 10, BookRounding::Down, true, "1,750", "1,925"},  // the separator typed in the code
    {"C2000 ¥17,500E", 10, BookRounding::Down, true, "17,500", "19,250"},
    {"C2000 ¥1,75E", 10, BookRounding::Down, true, "", ""},             // refused like the lower row
    {"C2000 ¥1750E", 8, BookRounding::HalfAwayFromZero, false, "1750", "1890"},
    {"C2000 ¥1750E", 8, BookRounding::Down, false, "1750", "1890"},
    {"C2000 ¥1755E", 8, BookRounding::Down, false, "1755", "1895"},            // 1895.4
    {"C2000 ¥1755E", 8, BookRounding::HalfAwayFromZero, false, "1755", "1895"},
    {"C2000 ¥1755E", 8, BookRounding::Up, false, "1755", "1896"},
    {"C2000 ¥1756E", 8, BookRounding::HalfAwayFromZero, false, "1756", "1896"},  // 1896.48
    {"C2000 ¥1250E", 10, BookRounding::HalfAwayFromZero, false, "1250", "1375"},
    {"C2000 ¥5E", 10, BookRounding::HalfAwayFromZero, false, "5", "6"},         // 5.5 exactly: away from zero
    {"C2000 ¥5E", 10, BookRounding::Down, false, "5", "5"},
    {"C2000 ¥5E", 10, BookRounding::Up, false, "5", "6"},
    {"C2000 ¥99999E", 10, BookRounding::Down, true, "99,999", "109,998"},
    {"C2000 ¥99999E", 10, BookRounding::Up, false, "99999", "109999"},
    {"C2000 ¥99999E", 0.01, BookRounding::Down, false, "99999", "100008"},
    {"C2000 ¥99999E", 0.01, BookRounding::Up, false, "99999", "100009"},
    {"C2000 ¥99999E", 100, BookRounding::Down, true, "99,999", "199,998"},
    {"C2000 ¥1000E", 0, BookRounding::Up, true, "1,000", "1,000"},
    {"C2000 ¥1000E", 10, static_cast<BookRounding>(7), false, "1000", "1100"},  // unknown mode rounds down
    {"C2000 ¥1000E", 150, BookRounding::Down, false, "1000", "2000"},            // rate held to 100 %
    {"C2000 ¥00000E", 10, BookRounding::Down, false, "00000", "00000"},
    {"C2000 ¥0980E", 10, BookRounding::Down, false, "980", "1078"},                 // printed as the number it is
    {"C2000 ¥01750E", 10, BookRounding::Down, true, "1,750", "1,925"},
    {"C2000 ¥000E", 10, BookRounding::Down, false, "0", "0"},
    {"C2000 1750E", 10, BookRounding::Down, false, "1750", "1925"},              // as the lower row reads it
    {"C2000 ¥E", 10, BookRounding::Down, false, "", "0"},                          // no price digits
    {"CABCD ¥1750E", 10, BookRounding::Down, false, "", ""},                       // refused: no price texts
    {"C2000 ¥123456E", 10, BookRounding::Down, true, "", ""},                    // six digits: no price texts
    {"C2000 ¥123456789012345678E", 10, BookRounding::Down, true, "", ""},
};

TEST(BookChecks, TaxIncludedPriceTable) {
  for (const TaxCase& c : kTax) {
    SCOPED_TRACE(testing::Message() << c.code << " rate " << c.rate << " rounding " << static_cast<int>(c.rounding));
    const BookPriceTexts t = ComputeTaxIncludedPrice(c.code, c.rate, static_cast<std::int16_t>(c.rounding), c.separator);
    EXPECT_EQ(t.base, c.base);
    EXPECT_EQ(t.taxIncluded, c.taxIncluded);
  }
}

TEST(BookChecks, FieldsAreCutAtACharacterBoundary) {
  BookParams p;
  std::string longText(62, 'a');
  longText += "¥¥";  // the first yen sign straddles byte 63
  SetBookField(p.priceCode, longText);
  EXPECT_EQ(BookFieldText(p.priceCode), std::string(62, 'a'));
  BookField corrupt = {};
  corrupt[0] = 255;  // a length byte beyond the field is held to its room
  EXPECT_EQ(BookFieldText(corrupt).size(), kBookFieldBytes);
}

}  // namespace
