// The data forms by which the symbology rows take a record field for a data-merge regeneration:
// the book code's number and price parts and the magazine code's three parts (the length-prefixed
// and "&" forms are covered by the regeneration table).
#include <gtest/gtest.h>

#include <string>

#include "barcode/symbology_table.h"
#include "symbologies/eanupc/book/book_params.h"
#include "symbologies/eanupc/magazine/magazine_params.h"
#include "symbologies/eanupc/magazine/magazine_params_ops.h"

namespace {

AIArtHandle FakeTarget() { return reinterpret_cast<AIArtHandle>(std::uintptr_t{0x5150}); }

TEST(BookMergeData, IsbnHeadPrefixAndYenPrice) {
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

}  // namespace
