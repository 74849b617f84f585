// The data checks of the Japanese book code: the ISBN in its 10- and 13-digit forms, the
// classification-and-price code, the prefixes, the two EAN-13 rows, and the price texts with tax.
// Pure: the results are values; StoreBookWorkStrings puts them into the work record.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "plugin/globals.h"

struct BookParams;

// One EAN-13 row: the decimal digits of `row` (everything else ignored), 12 or 13 of them, with the
// 13th replaced by the computed check digit. Nothing for an empty row or another digit count.
std::optional<std::string> EncodeBook(std::string_view row);

// The result of an ISBN check.
struct IsbnCheck {
  bool ok = false;
  std::string line;        // the human-readable line, "ISBN4-77777-123-7" or "ISBN978-4-77777-123-3"
  char check = '?';        // check character of the line
  std::string dataDigits;  // 10-digit form: the 9 data digits
  std::string row;         // 13-digit form: the 13 digits of the upper row
  std::string fault;       // why the ISBN is refused, in the panel's words; "" when ok
};

// "ISBN" + typed: 9 data digits and the modulus-11 check character after exactly one hyphen. A
// typed 10th check character (digit or X) must be that character: another one refuses the ISBN,
// check then holding the right one (a mistyped digit would otherwise make another book's number).
IsbnCheck CheckIsbn10(std::string_view typed);
// prefixed ("978-4-77777-123"): the line cut after its 12th digit, "-" and the EAN check digit,
// with "ISBN" before it under the prefixes 978 and 979 only (no other prefix is an ISBN). A typed
// 13th digit must be that check digit: another one refuses the number, check holding the right one.
IsbnCheck CheckIsbn13(std::string_view prefixed);

// A classification-and-price code taken apart: the code must begin with "C" and exactly four
// digits; then blanks and one yen sign ("¥", "￥" or "\") at most; then the price, digits with spaces
// among them and thousands separators ("¥1,750" is 1750), at most 5 digits, maybe none; then only
// the end mark "E" (or ",-", "-") and blanks. Refused: any other character anywhere (a letter O
// typed for a zero, a decimal point: "¥1.750" is no price), a comma not followed by exactly three
// digits where digits follow it ("¥1,75"), and a digit other than ASCII (a full-width one). The
// symbol's lower row and the printed prices are both made from this one reading.
struct BookPriceCode {
  std::string classification;  // 4 digits
  std::string price;           // 0 to 5 digits, leading zeros kept
};
std::optional<BookPriceCode> ParseBookPriceCode(std::string_view code);

// The classification code and the price right-aligned in 5 digits, as 9 digits: "C2000 ¥1750E"
// gives "200001750". Nothing when ParseBookPriceCode refuses the code.
std::optional<std::string> NormalizeBookPriceCode(std::string_view code);

// True when a typed ISBN holds only digits, hyphens and, right after its 9th digit, the check
// character "X" (or "x"); letters or other characters would be printed in the ISBN line while the
// symbol holds only the digits.
bool IsbnCharactersAllowed(std::string_view typed);

// The digits of a prefix field.
inline constexpr std::size_t kBookPrefixDigits = 3;

// A prefix field's text as the panel takes it: exactly three ASCII digits, nothing else (no
// full-width digit, no blank, no letter read as "0", no longer text cut to its end); nothing when
// refused.
std::optional<std::string> BookPrefixDigits(std::string_view text);

// The one prefix under which an ISBN has a 10-digit form.
inline constexpr std::string_view kIsbn10Prefix = "978";
// The prefixes of an ISBN: a number under another prefix is printed without the "ISBN" label.
bool IsIsbnPrefix(std::string_view prefix);

// A book number from a data file's record (the field's part before "&"), read as the panel's fields
// take it. A leading "ISBN" is dropped. A number of 12 or 13 digits gives its own prefix: its first
// three characters, ASCII digits (978 or 979 after "ISBN"), then at most one "-", then the ISBN,
// digits and hyphens only. Any other number is the ISBN alone, under the template's prefix, as the
// ISBN field takes it (digits, hyphens, and "X" or "x" right after the ninth digit). The check
// character the number holds, if any, is named with the one the checks compute: the 13th digit of a
// number with its prefix (the EAN check digit), or the 10th character of an ISBN without one (its
// modulus-11 check character; such an ISBN exists under the prefix 978 only, so the template's
// prefix must be 978). Nothing for a number the fields refuse: a letter or other character anywhere
// but that "X", a prefix that is not three digits.
struct BookMergeNumber {
  std::string prefix;      // the number's own prefix, or empty: the template's stands
  std::string isbn;        // the ISBN field's text
  std::string typedCheck;  // the check character the number holds ("X" for "x"), or empty
  std::string check;       // the one the checks compute for it, or empty
};
std::optional<BookMergeNumber> ReadBookMergeNumber(std::string_view number, std::string_view templatePrefix);

// Where the ISBN field's text holds its typed check character: the 10th digit, or the "X" right
// after the 9th; npos when it holds none.
std::size_t BookTypedCheckAt(std::string_view isbn);

// Both rows of a block.
struct BookData {
  bool valid = false;          // both rows check
  std::string textLine;        // the ISBN line (empty when the ISBN does not check)
  char check = '?';            // the ISBN line's check character
  std::string upperRow;        // 13 digits or empty
  std::string lowerRow;        // 13 digits or empty
  std::string upperOut = "?";  // digits 4-13 of the upper row, or "?"
  std::string lowerOut = "?";  // digits 4-13 of the lower row, or "?"
  std::string fault;           // the first fault of the rows, in the panel's words; "" when valid
  // The 26 encoded digits, or empty when either row failed (the symbol cannot be drawn).
  std::string encodedDigits() const { return valid ? upperRow + lowerRow : std::string(); }
};

// True when the ISBN line takes the 13-digit form: chosen so, or the 10-digit form chosen under a
// prefix other than 978 (for 979 no 10-digit ISBN exists; the line then shows the prefix, as the
// upper row holds it).
bool IsbnLineIn13DigitForm(const BookParams& p);

// Both rows are evaluated whether or not their symbols are drawn.
BookData CheckBookData(const BookParams& p);

// The work record's text line (the ISBN line), an empty add-on text and the encoded digits.
void StoreBookWorkStrings(const BookData& data, QaviGlobals& g);

// The base price and the tax-included price of a price code.
struct BookPriceTexts {
  std::string base;         // the price after the yen sign as a number ("0980" is 980; "00000" stays)
  std::string taxIncluded;  // "0" without digits, "00000" for "00000"
};

// The most price digits a price code carries (the lower row's five price digits).
inline constexpr std::size_t kBookPriceDigits = 5;

// The tax rate as the prices are computed with it: clamped to 0-100 % (not finite: 0) and taken in
// hundredths of a percent.
std::int64_t BookTaxRateHundredths(double taxRate);
// That rate as the price text prints it, without trailing zeros: "10", "8.5", "8.25".
std::string BookTaxRateText(double taxRate);

// The price digits are those of ParseBookPriceCode; a code it refuses leaves both texts empty, a
// code without price digits gives "" and "0". The tax-included price is computed exactly: the rate is taken in hundredths of a
// percent (0 to 100 %) and the rounding (BookRounding: down, half away from zero, up; other values
// down) applied to the exact quotient. With the separator, one comma goes into prices of 4-6 digits.
BookPriceTexts ComputeTaxIncludedPrice(std::string_view priceCode, double taxRate, std::int16_t rounding,
                                       bool thousandsSeparator);
