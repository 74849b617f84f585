// The data forms by which the symbology rows take a record field for a data-merge regeneration:
// the book code's number and price parts and the magazine code's three parts (the length-prefixed
// and "&" forms are covered by the regeneration table); the rules by which the digit symbologies
// take a data file's field only as it reads, and a serial copy's value only while it keeps the
// start data's digit count.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "barcode/merge_data/linear_merge_data.h"
#include "barcode/symbology_table.h"
#include "symbologies/eanupc/ean_upc/ean_upc_params.h"
#include "symbologies/eanupc/book/book_params.h"
#include "symbologies/eanupc/magazine/magazine_params.h"
#include "symbologies/eanupc/magazine/magazine_params_ops.h"
#include "symbologies/linear/itf/itf_params_ops.h"
#include "symbologies/symbology_rows.h"

namespace {

AIArtHandle FakeTarget() { return reinterpret_cast<AIArtHandle>(std::uintptr_t{0x5150}); }

TEST(BookMergeData, IsbnHeadPrefixAndYenPrice) {
  RegisterBookRow();
  struct Row {
    std::string field;
    std::string prefix;
    std::string number;
    std::string price;
    const char* why;
  } rows[] = {
      {"ISBN978-4-7777-7123-4&C2000\\1750E", "978", "4-7777-7123-4", "C2000\xC2\xA5" "1750E",
       "ISBN dropped; 13 digits: the prefix and its hyphen taken off; \\ becomes the yen sign"},
      {"9784777771234&C0093\\2000E", "978", "4777771234", "C0093\xC2\xA5" "2000E", "13 digits without hyphens"},
      {"192-4-7777-7123&C0093\\2000E", "192", "4-7777-7123", "C0093\xC2\xA5" "2000E", "12 digits"},
      {"4-7777-7123-X&C3000\\500E", "978", "4-7777-7123-X", "C3000\xC2\xA5" "500E",
       "9 digits and X: the block's prefix stays"},
      {"4-7777-7123-X", "978", "4-7777-7123-X", "", "no price part: the price code is emptied"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    BookParams p;
    SetBookFactoryNumbers(p);
    SymbologyOf(BarcodeType::kBook).putMergeData(&p.header, r.field, FakeTarget());
    EXPECT_EQ(BookFieldText(p.isbnPrefix), r.prefix);
    EXPECT_EQ(BookFieldText(p.isbnData), r.number);
    EXPECT_EQ(BookFieldText(p.priceCode), r.price);
    EXPECT_EQ(p.targetArt, FakeTarget());
  }
}

TEST(MagazineMergeData, CodeAddOnAndFreeText) {
  RegisterMagazineRow();
  const std::string longText(70, 'x');
  struct Row {
    std::string field;
    std::string separator;  // the block's second separator before
    std::string data;
    std::string addOn;
    std::string suffix;
    std::string separatorAfter;
    const char* why;
  } rows[] = {
      {"4912345678904&12345&春の特大号", "-", "4912345678904", "12345", "春の特大号", "-", "three parts"},
      {"4912345678904&12345", "-", "4912345678904", "12345", "", "-", "no third part: the suffix is emptied"},
      {"4912345678904&12345&" + longText, "", "4912345678904", "12345", std::string(63, 'x'), "/",
       "a free text over 63 bytes is cut; an empty separator becomes /"},
      {"4912345678904", "", "4912345678904", "", "", "/", "the code alone"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    MagzParams p = MagzFactoryNumbers();
    SetMagzTextField(p.suffixSeparator, r.separator);
    SymbologyOf(BarcodeType::kMagazine).putMergeData(&p.header, r.field, FakeTarget());
    EXPECT_EQ(p.dataText(), r.data);
    EXPECT_EQ(p.addOnText(), r.addOn);
    EXPECT_EQ(MagzFieldText(p.labelSuffix), r.suffix);
    EXPECT_EQ(MagzFieldText(p.suffixSeparator), r.separatorAfter);
    EXPECT_EQ(p.targetArt, FakeTarget());
  }
}

// A data file's field for JAN-13, JAN-8, UPC-A, UPC-E and ITF, read as the panel reads the same
// text: digits, grouped by spaces or "-" that stay in the field (and so in the printed text), no
// other character; a check digit, when the field holds one, right. Check digits by GS1's modulus 10
// (UPC-E over its expansion), worked out by hand.
TEST(DigitSymbologyMergeFields, TakenOnlyAsTheyRead) {
  RegisterSymbologyRows();
  const std::optional<std::string> refused;
  struct Row {
    BarcodeType type;
    std::string field;
    std::optional<std::string> taken;
    const char* why;
  } rows[] = {
      {BarcodeType::kJan13, "4547691239136", "4547691239136", "the right check digit"},
      {BarcodeType::kJan13, "454769123913", "454769123913", "twelve digits: the check digit is appended"},
      {BarcodeType::kJan13, "9784777771234", refused, "a wrong check digit (3) is not corrected into another code"},
      {BarcodeType::kJan13, "No.1 454769123913", refused, "stray characters are not skipped"},
      {BarcodeType::kJan13, "49O1234567894", refused, "a letter O for a zero"},
      {BarcodeType::kJan13, "978-4-O7777-123-3", refused, "a letter O among grouped digits"},
      {BarcodeType::kJan13, "4547-6912-3913-6", "4547-6912-3913-6", "digits grouped by hyphens, as the panel takes them"},
      {BarcodeType::kJan13, "49-0123-4567-894", "49-0123-4567-894", ""},
      {BarcodeType::kJan13, "4901234 567894", "4901234 567894", "grouped by a space"},
      {BarcodeType::kJan13, " 4547691239136", " 4547691239136", "a blank a spreadsheet left is a space as typed"},
      {BarcodeType::kJan13, "49-0123-4567-895", refused, "grouped, with a wrong check digit (4)"},
      {BarcodeType::kJan13, "49 0123 4567 89", "49 0123 4567 89", "grouped, the check digit appended"},
      {BarcodeType::kJan13, "4901234567894 ", "4901234567894 ", "a trailing blank, the check digit still the last digit"},
      {BarcodeType::kJan13, "４５４７６９１２３９１３６", refused, "full-width digits, which the panel refuses too"},
      {BarcodeType::kJan13, "4547691239136&12", "4547691239136&12", "a two-digit add-on"},
      {BarcodeType::kJan13, "4547691239136&12 345", "4547691239136&12 345", "a five-digit add-on grouped"},
      {BarcodeType::kJan13, "4547691239136&1-2", "4547691239136&1-2", "a two-digit add-on grouped by a hyphen"},
      {BarcodeType::kJan13, "4547691239136&１２３４５", refused, "a full-width add-on"},
      {BarcodeType::kJan13, "4547691239136&1A2", refused, "a letter in the add-on"},
      {BarcodeType::kJan13, "4547691239136&-", refused, "an add-on of a separator only"},
      {BarcodeType::kJan13, "4547691239136& ", "4547691239136& ", "a blank add-on is none"},
      {BarcodeType::kJan13, "4547691239136&123", refused, "an add-on of three digits"},
      {BarcodeType::kJan13, "45476912391", refused, "eleven digits"},
      {BarcodeType::kJan8, "49123494", "49123494", "the right check digit"},
      {BarcodeType::kJan8, "4912-3494", "4912-3494", "grouped"},
      {BarcodeType::kJan8, "49123495", refused, "a wrong one"},
      {BarcodeType::kUpcA, "036000291452", "036000291452", "the right check digit"},
      {BarcodeType::kUpcA, "0 36000 29145 2", "0 36000 29145 2", "grouped as the printed text groups it"},
      {BarcodeType::kUpcA, "O36000291452", refused, "a letter O for the number system"},
      {BarcodeType::kUpcA, "036000291453", refused, "a wrong one"},
      {BarcodeType::kUpcA, "03600029145", "03600029145", "eleven digits"},
      {BarcodeType::kUpcE, "4252614", "4252614", "the right check digit over 04210000526"},
      {BarcodeType::kUpcE, "425261-4", "425261-4", "grouped"},
      {BarcodeType::kUpcE, "4252615", refused, "a wrong one"},
      {BarcodeType::kUpcE, "425261", "425261", "six digits"},
      {BarcodeType::kItf, "14901234567891", "14901234567891", "ITF-14 with the right check digit"},
      {BarcodeType::kItf, "14901234567890", refused, "a wrong one"},
      {BarcodeType::kItf, "1490123456789", "1490123456789", "thirteen digits"},
      {BarcodeType::kItf, "１４９０１２３４５６７８９", refused, "full-width"},
      {BarcodeType::kItf, "No.1 1490123456789", refused, "stray characters"},
      {BarcodeType::kItf, "1490I23456789", refused, "a letter I for a one"},
      {BarcodeType::kItf, "1 49 01234 56789 1", "1 49 01234 56789 1", "the groups of the printed text"},
      {BarcodeType::kItf, "1 49 01234 56789 0", refused, "grouped, with a wrong check digit"},
      // The template's mode then reads it as its panel does: the GS1 mode refuses the hyphen.
      {BarcodeType::kItf, "1-49-01234-56789-1", "1-49-01234-56789-1", "hyphens, which the free mode takes"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.why) + ": " + r.field);
    const auto take = SymbologyOf(r.type).takeMergeField;
    ASSERT_NE(take, nullptr);
    EXPECT_EQ(take(r.field), r.taken);
  }
}

// A serial copy's value against the template symbol's start data: it is the sequence value, advanced
// from the start without a typed check digit, and fits while it holds no more digits than that (the
// carry that adds one would make a data digit the check digit) and reads as a data file's field.
TEST(DigitSymbologyMergeFields, SerialValuesKeepTheStartsDigitCount) {
  RegisterSymbologyRows();
  struct Row {
    BarcodeType type;
    std::string start, value;
    bool fits;
  } rows[] = {
      {BarcodeType::kJan13, "999999999998", "999999999999", true},
      {BarcodeType::kJan13, "999999999998", "1000000000000", false},
      // A typed check digit: the sequence goes on without it, and the copy gets its own.
      {BarcodeType::kJan13, "4912345678904", "491234567891", true},
      // Story: a value advanced with the check digit's place in it would have its last digit replaced.
      {BarcodeType::kJan13, "4912345678904", "4912345678905", false},
      {BarcodeType::kJan13, "9999999999994", "1000000000000", false},
      {BarcodeType::kJan13, "490123456789&99", "490123456790&00", true},  // the add-on carries into the code
      {BarcodeType::kJan13, "999999999999&99", "1000000000000&00", false},
      {BarcodeType::kJan8, "9999998", "10000000", false},
      {BarcodeType::kJan8, "49012347", "4901235", true},
      {BarcodeType::kUpcA, "99999999998", "99999999999", true},
      {BarcodeType::kUpcA, "012345678905", "01234567891", true},
      {BarcodeType::kUpcE, "999999", "1000000", false},
      {BarcodeType::kItf, "9999999999998", "9999999999999", true},
      {BarcodeType::kItf, "9999999999999", "10000000000000", false},
      {BarcodeType::kItf, "14901234567891", "1490123456790", true},
      {BarcodeType::kItf, "14901234567891", "14901234567892", false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.start + " -> " + r.value);
    const SymbologyOps& row = SymbologyOf(r.type);
    ASSERT_NE(row.serialValueFits, nullptr);
    if (r.type == BarcodeType::kItf) {
      ItfParams p = ItfFactoryNumbers();
      StoreCutPascalField(p.data, r.start);
      EXPECT_EQ(row.serialValueFits(p.header, r.value), r.fits);
    } else {
      EanUpcParams p{};
      const std::size_t amp = r.start.find('&');
      ASSERT_TRUE(StoreEanUpcCode(p, r.start.substr(0, amp), amp == std::string::npos ? "" : r.start.substr(amp + 1)));
      EXPECT_EQ(row.serialValueFits(p.header, r.value), r.fits);
    }
  }
}

}  // namespace
