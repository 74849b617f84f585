// The data forms by which the symbology rows take a record field for a data-merge regeneration:
// the book code's number and price parts and the magazine code's three parts (the length-prefixed
// and "&" forms are covered by the regeneration table); the rules by which the digit symbologies
// take a data file's field only as it reads, and a serial copy's value only while it keeps the
// start data's digit count.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "barcode/merge_data/linear_merge_data.h"
#include "barcode/merge_data/merge_field_rule.h"
#include "barcode/symbology_table.h"
#include "symbologies/eanupc/ean_upc/ean_upc_params.h"
#include "symbologies/eanupc/book/book_params.h"
#include "symbologies/eanupc/magazine/magazine_params.h"
#include "symbologies/eanupc/magazine/magazine_params_ops.h"
#include "symbologies/linear/code11/code11_params.h"
#include "symbologies/linear/code39/code39_params_ops.h"
#include "symbologies/linear/itf/itf_params_ops.h"
#include "symbologies/linear/nw7/nw7_params_ops.h"
#include "symbologies/linear/nw7/nw7_tables.h"
#include "symbologies/linear/two_of_five/two_of_five_params_ops.h"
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

// A template symbol's block as its tags fill it: the panel's factory values, and for the families
// with a check option the template's option ("チェック／訂正" 1, "自動付加" 2) and kind.
struct Template {
  BarcodeType type;
  std::int16_t option = -1;  // -1: the factory's
  std::int16_t kind = -1;
  bool freeMode = false;  // ITF: the free mode rather than the GS1 standard mode
};

// The block of a template, in storage of its own.
class TemplateBlock {
 public:
  explicit TemplateBlock(const Template& t) {
    switch (t.type) {
      case BarcodeType::kItf: {
        ItfParams p = ItfFactoryNumbers();
        p.gs1Standard = t.freeMode ? 0 : 1;
        Keep(p);
        break;
      }
      case BarcodeType::kBook: {
        BookParams p;
        SetBookFactoryNumbers(p);
        Keep(p);
        break;
      }
      case BarcodeType::kMagazine: Keep(MagzFactoryNumbers()); break;
      case BarcodeType::kNw7: Keep(Checked(Nw7FactoryNumbers(), t)); break;
      case BarcodeType::kCode39: Keep(Checked(Code39FactoryNumbers(), t)); break;
      case BarcodeType::kCode11: {
        Code11Params p;  // its members' own values are the factory's options
        if (t.option >= 0) p.checkOption = t.option;
        if (t.kind >= 0) p.checkCount = t.kind;
        Keep(p);
        break;
      }
      case BarcodeType::kInterleaved2of5: Keep(Checked(TwoOf5FactoryNumbers(), t)); break;
      case BarcodeType::kCode2of5:
      case BarcodeType::kMatrix2of5:
      case BarcodeType::kNec2of5:
      case BarcodeType::kMsi: Keep(Checked(TofFactoryNumbers(t.type), t)); break;
      default: Keep(EanUpcFactoryNumbers(static_cast<EanUpcSymbology>(t.type))); break;
    }
  }
  const ParamsHeader& header() const { return *reinterpret_cast<const ParamsHeader*>(storage_.data()); }

 private:
  template <class P>
  static P Checked(P p, const Template& t) {
    if (t.option >= 0) p.checkOption = t.option;
    if (t.kind >= 0) p.checkKind = t.kind;
    return p;
  }
  template <class P>
  void Keep(const P& p) {
    storage_.assign(sizeof(P) / sizeof(std::max_align_t) + 1, std::max_align_t{});
    std::memcpy(static_cast<void*>(storage_.data()), &p, sizeof p);
  }
  std::vector<std::max_align_t> storage_;
};

// A data file's field, read with the template's own options as its panel reads the same text:
// digits (and what else the symbology encodes), grouped by what the panel takes for the eye, no
// other character; a check character, where the field holds one, the one the encoder computes
// (the panel would correct a wrong one and warn; a run has no one to warn). "自動付加" templates
// append to data without check characters. Check characters by the examples and worked
// out by hand: GS1's modulus 10 (UPC-E over its expansion), modulus 10 weights 3 and 1 from the
// right, MSI's modulus 10, Code 39's modulus 43, NW-7's modulus 16, Code 11's C and K.
TEST(DigitSymbologyMergeFields, TakenOnlyAsTheyRead) {
  RegisterSymbologyRows();
  const std::optional<std::string> refused;
  const Template jan13{BarcodeType::kJan13}, jan8{BarcodeType::kJan8}, upcA{BarcodeType::kUpcA},
      upcE{BarcodeType::kUpcE}, itf{BarcodeType::kItf}, itfFree{BarcodeType::kItf, -1, -1, true},
      book{BarcodeType::kBook}, magazine{BarcodeType::kMagazine};
  // "チェック／訂正" with modulus 10 weights 3, 1 (kind 2), and "自動付加".
  const Template i2of5{BarcodeType::kInterleaved2of5, 1, 2}, i2of5Append{BarcodeType::kInterleaved2of5, 2, 2},
      code2of5{BarcodeType::kCode2of5, 1, 2}, matrix2of5{BarcodeType::kMatrix2of5, 1, 2},
      nec2of5{BarcodeType::kNec2of5, 1, 2}, msi{BarcodeType::kMsi, 1, 0}, msiAppend{BarcodeType::kMsi, 2, 0},
      code39{BarcodeType::kCode39, 1, 0}, code39Append{BarcodeType::kCode39, 2, 0},
      nw7{BarcodeType::kNw7, 1, kNw7Modulus16Kind}, code11{BarcodeType::kCode11, 1, 1},
      code11Append{BarcodeType::kCode11, 2, 1};
  struct Row {
    Template templ;
    std::string field;
    std::optional<std::string> taken;
    const char* why;
  } rows[] = {
      {jan13, "4547691239136", "4547691239136", "the right check digit"},
      {jan13, "454769123913", "454769123913", "twelve digits: the check digit is appended"},
      {jan13, "9784777771234", refused, "a wrong check digit (3) is not corrected into another code"},
      {jan13, "No.1 454769123913", refused, "stray characters are not skipped"},
      {jan13, "49O1234567894", refused, "a letter O for a zero"},
      {jan13, "978-4-O7777-123-3", refused, "a letter O among grouped digits"},
      {jan13, "4547-6912-3913-6", "4547-6912-3913-6", "digits grouped by hyphens, as the panel takes them"},
      {jan13, "49-0123-4567-894", "49-0123-4567-894", ""},
      {jan13, "4901234 567894", "4901234 567894", "grouped by a space"},
      {jan13, " 4547691239136", refused, "a blank a spreadsheet left before the digits groups nothing: refused"},
      {jan13, "49-0123-4567-895", refused, "grouped, with a wrong check digit (4)"},
      {jan13, "49 0123 4567 89", "49 0123 4567 89", "grouped, the check digit appended"},
      {jan13, "4901234567894 ", refused, "a trailing blank: refused and named, never trimmed"},
      {jan13, "４５４７６９１２３９１３６", refused, "full-width digits, which the panel refuses too"},
      {jan13, "4547691239136&12", "4547691239136&12", "a two-digit add-on"},
      {jan13, "4547691239136&12 345", "4547691239136&12 345", "a five-digit add-on grouped"},
      {jan13, "4547691239136&1-2", "4547691239136&1-2", "a two-digit add-on grouped by a hyphen"},
      {jan13, "4547691239136&１２３４５", refused, "a full-width add-on"},
      {jan13, "4547691239136&1A2", refused, "a letter in the add-on"},
      {jan13, "4547691239136&-", refused, "an add-on of a separator only"},
      {jan13, "4547691239136& ", "4547691239136& ", "a blank add-on is none"},
      {jan13, "4547691239136&123", refused, "an add-on of three digits"},
      {jan13, "45476912391", refused, "eleven digits"},
      {jan8, "49123494", "49123494", "the right check digit"},
      {jan8, "4912-3494", "4912-3494", "grouped"},
      {jan8, "49123495", refused, "a wrong one"},
      {upcA, "036000291452", "036000291452", "the right check digit"},
      {upcA, "0 36000 29145 2", "0 36000 29145 2", "grouped as the printed text groups it"},
      {upcA, "O36000291452", refused, "a letter O for the number system"},
      {upcA, "036000291453", refused, "a wrong one"},
      {upcA, "03600029145", "03600029145", "eleven digits"},
      {upcE, "4252614", "4252614", "the right check digit over 04210000526"},
      {upcE, "425261-4", "425261-4", "grouped"},
      {upcE, "4252615", refused, "a wrong one"},
      {upcE, "425261", "425261", "six digits"},
      {itf, "14901234567891", "14901234567891", "ITF-14 with the right check digit"},
      {itf, "14901234567890", refused, "a wrong one"},
      {itf, "1490123456789", refused, "thirteen digits: a GTIN-14 without its check digit, or a JAN-13 without its 0"},
      {itfFree, "4901234567894", refused, "thirteen digits in the free mode too"},
      {itfFree, "12345", "12345", "five digits get their check digit"},
      {itf, "１４９０１２３４５６７８９", refused, "full-width"},
      {itf, "No.1 1490123456789", refused, "stray characters"},
      {itf, "1490I23456789", refused, "a letter I for a one"},
      {itf, "1 49 01234 56789 1", "1 49 01234 56789 1", "the groups of the printed text"},
      {itf, "1 49 01234 56789 0", refused, "grouped, with a wrong check digit"},
      // The template's mode reads it as its panel does: the GS1 mode refuses the hyphen.
      {itf, "1-49-01234-56789-1", refused, "hyphens, which the GS1 mode refuses"},
      {itfFree, "1-49-01234-56789-1", "1-49-01234-56789-1", "hyphens, which the free mode takes"},
      {itfFree, "1-49-01234-56789-0", refused, "the free mode, a wrong check digit"},
      // Interleaved 2 of 5: 1234567 has the check digit 0, 9234567 has 6.
      {i2of5, "12345670", "12345670", "the right check digit"},
      {i2of5, "12345671", refused, "a wrong check digit, which the encoder would correct into 12345670"},
      {i2of5, "92345670", refused, "a wrong other digit: the check digit no longer fits"},
      {i2of5, "92345676", "92345676", ""},
      {i2of5, "1234-5670", "1234-5670", "grouped"},
      {i2of5, "1234567O", refused, "a letter O for the check digit"},
      {i2of5Append, "1234567", "1234567", "自動付加 appends"},
      {i2of5Append, "12345671", "12345671", "自動付加 takes every digit as data"},
      {code2of5, "12345670", "12345670", ""},
      {code2of5, "12345671", refused, ""},
      {matrix2of5, "12345670", "12345670", ""},
      {matrix2of5, "12345675", refused, ""},
      {nec2of5, "12345670", "12345670", ""},
      {nec2of5, "12345679", refused, ""},
      {nec2of5, "1234a5670", refused, "a letter among the digits"},
      // MSI modulus 10: 1234567 has the check digit 4.
      {msi, "12345674", "12345674", ""},
      {msi, "12345675", refused, "corrected into 12345674 by the encoder"},
      {msiAppend, "1234567", "1234567", ""},
      // Code 39 modulus 43: ABC-12 has the check character T.
      {code39, "ABC-12T", "ABC-12T", ""},
      {code39, "ABC-12X", refused, "corrected into ABC-12T by the encoder"},
      {code39Append, "ABC-12", "ABC-12", ""},
      // NW-7 modulus 16 between the start and stop characters A: 12345 has the check character 1.
      {nw7, "123451", "123451", ""},
      {nw7, "123457", refused, "corrected into A123451A by the encoder"},
      // Code 11 C and K: 123-45 has 5 and 2.
      {code11, "123-4552", "123-4552", ""},
      {code11, "123-4599", refused, "corrected into 123-4552 by the encoder"},
      {code11, "123-4 552", "123-4 552", "a space groups"},
      {code11, "123-45S2", refused, "a letter S for a five"},
      {code11Append, "123-45", "123-45", ""},
      // The book code: its number read as the panel's fields take it, its check character checked.
      {book, "ISBN978-4-7777-7123-3&C2000 \\1750E", "ISBN978-4-7777-7123-3&C2000 \\1750E", "the right check digit"},
      {book, "ISBN978-4-7777-7124-4&C2000 \\1750E", refused, "one digit mistyped: another book's code if corrected"},
      {book, "ISBN97a-4-7777-7123-4&C2000 \\1750E", refused, "a letter in the prefix"},
      {book, "ISBN978-4-7777-7123&C2000 \\1750E", "ISBN978-4-7777-7123&C2000 \\1750E", "the check digit appended"},
      {book, "4-88888-885-X&C2000 \\1750E", "4-88888-885-X&C2000 \\1750E", "an ISBN of ten, its check character right"},
      {book, "4-88888-885-3&C2000 \\1750E", refused, "an ISBN of ten, its check character wrong (X)"},
      // A price part is stored whole (63 bytes) or refused: blanks may stand among a price's digits,
      // and a cut one would read as another price.
      {book, "ISBN978-4-7777-7123-3&C2000 \\17" + std::string(51, ' ') + "50E", refused, "a price part of 64 bytes"},
      {book, "ISBN978-4-7777-7123-3&C2000 \\17" + std::string(50, ' ') + "50E",
       "ISBN978-4-7777-7123-3&C2000 \\17" + std::string(50, ' ') + "50E", "63 bytes, the yen sign counted as stored"},
      // The magazine code: 491212345016 has the check digit 6.
      {magazine, "4912123450166&00680", "4912123450166&00680", "the right check digit"},
      {magazine, "4912123450161&00680", refused, "a wrong check digit"},
      {magazine, "491212345016&00680&春号", "491212345016&00680&春号", "the check digit appended"},
      {magazine, "49121234501&00680", refused, "eleven digits"},
      {magazine, "4912-12345016&00680", refused, "the magazine code takes no separator"},
      {magazine, "491212345016&0068O", refused, "a letter in the add-on"},
      {magazine, "491212345016&00680&" + std::string(63, 'x'), "491212345016&00680&" + std::string(63, 'x'),
       "a free text of 63 bytes"},
      {magazine, "491212345016&00680&" + std::string(64, 'x'), refused, "a free text of 64 bytes, never cut"},
  };
  const RecordFieldReading recordField;
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.why) + ": " + r.field + " (type " + std::to_string(static_cast<int>(r.templ.type)) + ")");
    const auto take = SymbologyOf(r.templ.type).takeMergeField;
    ASSERT_NE(take, nullptr);
    EXPECT_EQ(take(TemplateBlock(r.templ).header(), r.field), r.taken);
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
      // The book code: the ISBN and the price part; a typed check character leaves the sequence as
      // JAN's does, and the copy's ISBN gets its own.
      {BarcodeType::kBook, "4-7777-7123-3&C2000 ¥1750E", "4-7777-7124-&C2000 ¥1750E", true},
      {BarcodeType::kBook, "4-7777-7123-3&C2000 ¥1750E", "4-7777-7123-4&C2000 ¥1750E", false},
      {BarcodeType::kBook, "4-88888-885-X&C2000 ¥1750E", "4-88888-886-&C2000 ¥1750E", true},
      {BarcodeType::kBook, "4-77777-123&C2000 ¥1750E", "4-77777-124&C2000 ¥1750E", true},
      {BarcodeType::kMagazine, "4912123450166&00680", "491212345017&00680", true},
      {BarcodeType::kMagazine, "4912123450166&00680", "4912123450167&00680", false},
      {BarcodeType::kMagazine, "999999999999&00680", "1000000000000&00680", false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.start + " -> " + r.value);
    const SymbologyOps& row = SymbologyOf(r.type);
    ASSERT_NE(row.serialValueFits, nullptr);
    const std::size_t amp = r.start.find('&');
    const std::string main = r.start.substr(0, amp), second = amp == std::string::npos ? "" : r.start.substr(amp + 1);
    if (r.type == BarcodeType::kItf) {
      ItfParams p = ItfFactoryNumbers();
      StoreCutPascalField(p.data, r.start);
      EXPECT_EQ(row.serialValueFits(p.header, r.value), r.fits);
    } else if (r.type == BarcodeType::kBook) {
      BookParams p;
      SetBookFactoryNumbers(p);
      SetBookField(p.isbnData, main);
      SetBookField(p.priceCode, second);
      EXPECT_EQ(row.serialValueFits(p.header, r.value), r.fits);
    } else if (r.type == BarcodeType::kMagazine) {
      MagzParams p = MagzFactoryNumbers();
      SetMagzPascalField(p.data, main);
      SetMagzPascalField(p.addOn, second);
      EXPECT_EQ(row.serialValueFits(p.header, r.value), r.fits);
    } else {
      EanUpcParams p{};
      ASSERT_TRUE(StoreEanUpcCode(p, main, second));
      EXPECT_EQ(row.serialValueFits(p.header, r.value), r.fits);
    }
  }
}

}  // namespace
