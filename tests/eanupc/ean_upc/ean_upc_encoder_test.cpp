// The EAN/UPC data check: check digits, separators, add-on lengths, refused data and byte limits.
// Expected check digits: the GS1 General Specifications' modulo-10 rule (weights 3, 1 from the
// right), worked by hand for each row.
#include <gtest/gtest.h>

#include "barcode/merge_data/merge_field_rule.h"
#include <zint.h>

#include <memory>
#include <string>

#include "barcode/check_digits.h"
#include "barcode/merge_data/merge_field_rule.h"
#include "plugin/strings.h"
#include "symbologies/eanupc/ean_upc/ean_upc_work_strings.h"
#include "tests/eanupc/ean_upc/ean_upc_test_support.h"

namespace {

using eanupc_test::Encode;

// zint's human-readable text of a UPC-E of six digits.
std::string ZintUpceText(const std::string& six) {
  zint_symbol* symbol = ZBarcode_Create();
  symbol->symbology = BARCODE_UPCE;
  std::string text;
  if (ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(six.data()), static_cast<int>(six.size())) < 5)
    text = reinterpret_cast<const char*>(symbol->text);
  ZBarcode_Delete(symbol);
  return text;
}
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
    // A typed check digit is checked, never corrected: a wrong one refuses the data.
    {__LINE__, Engine::Jan13, "4912345678901", "", false},
    {__LINE__, Engine::Upca, "012345678909", "", false},
    {__LINE__, Engine::Jan13, "4901234567894", "", true, "4901234567894", "4901234567894", '4'},
    // Hyphens and blanks stay in the text; the check digit goes after the last character, or is the
    // last digit even when separators follow it.
    {__LINE__, Engine::Jan13, "49-1234 567890", "", true, "49-1234 5678904", "4912345678904", '4'},
    {__LINE__, Engine::Jan13, "-491234567890-4-", "", true, "-491234567890-4-", "4912345678904", '4'},
    {__LINE__, Engine::Jan13, "-491234567890-1-", "", false},
    // A space before the first digit or after the last groups nothing: refused, never trimmed.
    {__LINE__, Engine::Jan13, " 4912345678904", "", false},
    {__LINE__, Engine::Jan13, "491234567890 ", "", false},
    {__LINE__, Engine::Upca, "0-12345-67890", "", true, "0-12345-678905", "012345678905", '5'},
    // Add-ons of 2 and 5 digits follow the symbol's digits; 1, 3 and 4 digits refuse the whole data.
    {__LINE__, Engine::Jan13, "4912345678904", "12", true, "4912345678904", "491234567890412", '4'},
    {__LINE__, Engine::Jan13, "4912345678904", "12345", true, "4912345678904", "491234567890412345", '4'},
    {__LINE__, Engine::Upca, "01234567890", "1-2", true, "012345678905", "01234567890512", '5'},
    {__LINE__, Engine::Jan13, "4912345678904", "1", false},
    {__LINE__, Engine::Jan13, "4912345678904", "123", false},
    {__LINE__, Engine::Jan13, "4912345678904", "1234", false},
    {__LINE__, Engine::Upca, "01234567890", "123456", false},
    // An add-on of other characters only is refused, like data without digits; blanks alone (ASCII
    // or the ideographic space) are no add-on.
    {__LINE__, Engine::Jan13, "4912345678904", "ab", false},
    {__LINE__, Engine::Jan13, "4912345678904", "-", false},
    {__LINE__, Engine::Upce, "078349", "\xE3\x83\xBC", false},  // a long-vowel mark
    {__LINE__, Engine::Jan13, "4912345678904", " ", true, "4912345678904", "4912345678904", '4'},
    {__LINE__, Engine::Jan8, "4912349", "\xE3\x80\x80 ", true, "49123494", "49123494", '4'},
    // A digit the symbol cannot hold refuses the entry, whether in the add-on or in the data: full-
    // width digits as an input method types them (alone or beside ASCII digits), Arabic-Indic digits.
    {__LINE__, Engine::Jan13, "4912345678904", "\xEF\xBC\x91\xEF\xBC\x92\xEF\xBC\x93\xEF\xBC\x94\xEF\xBC\x95", false},
    {__LINE__, Engine::Upca, "01234567890", "\xEF\xBC\x91\xEF\xBC\x92", false},
    {__LINE__, Engine::Jan8, "4912349", "12\xEF\xBC\x93\xEF\xBC\x94\xEF\xBC\x95", false},
    {__LINE__, Engine::Upce, "078349", "1\xD9\xA2", false},
    {__LINE__, Engine::Jan13, "491234567890\xEF\xBC\x94", "", false},
    // Wrong digit counts and non-digits.
    {__LINE__, Engine::Jan13, "", "", false},
    {__LINE__, Engine::Jan13, "49123456789", "", false},
    {__LINE__, Engine::Jan13, "49123456789012", "", false},
    {__LINE__, Engine::Jan13, "ABCDEFGHIJKL", "", false},
    {__LINE__, Engine::Upca, "0123456789", "", false},
    {__LINE__, Engine::Upca, "0123456789012", "", false},
    // Digits grouped by spaces and "-", nothing else: a letter O typed for a zero (once read as
    // another valid code, the letter passed over), a stray letter in the add-on, an ideographic space,
    // a byte of no character refuse the entry.
    {__LINE__, Engine::Jan13, "\xEF\xBC\x94\xEF\xBC\x99" "1234567890", "", false},
    {__LINE__, Engine::Jan13, "49O1234567894", "", false},
    {__LINE__, Engine::Jan13, "978-4-O7777-123-3", "", false},
    {__LINE__, Engine::Upca, "O36000291452", "", false},
    {__LINE__, Engine::Jan13, "4901234567894", "1A2", false},
    {__LINE__, Engine::Jan13, "\xE3\x80\x80" "491234567890", "", false},
    {__LINE__, Engine::Upca, "\xB9" "01234567890", "12", false},
    {__LINE__, Engine::Jan13, "49-0123-4567-894", "12 345", true, "49-0123-4567-894", "490123456789412345", '4'},
    {__LINE__, Engine::Jan13, "4901234 567894", "", true, "4901234 567894", "4901234567894", '4'},
    {__LINE__, Engine::Jan13, "4901234 567890", "", false},
    // JAN-8: 3*(4+1+3+9) + (9+2+4) = 51 + 15 = 66 -> 4; a wrong check digit is refused.
    {__LINE__, Engine::Jan8, "4912349", "", true, "49123494", "49123494", '4'},
    {__LINE__, Engine::Jan8, "49123494", "", true, "49123494", "49123494", '4'},
    {__LINE__, Engine::Jan8, "49123495", "", false},
    {__LINE__, Engine::Jan8, "491-2349", "", true, "491-23494", "49123494", '4'},
    {__LINE__, Engine::Jan8, "4912349", "12345", true, "49123494", "4912349412345", '4'},
    {__LINE__, Engine::Jan8, "491234", "", false},
    {__LINE__, Engine::Jan8, "491234949", "", false},
    {__LINE__, Engine::Jan8, "4912349", "1234", false},
    // UPC-E: 078349 expands to 0783400009: 3*(9+0+0+3+7) + (0+0+4+8+0) = 57 + 12 = 69 -> 1.
    {__LINE__, Engine::Upce, "078349", "", true, "0783491", "00783491", '1'},
    {__LINE__, Engine::Upce, "0783491", "", true, "0783491", "00783491", '1'},
    {__LINE__, Engine::Upce, "0783495", "", false},
    {__LINE__, Engine::Upce, "078349", "12", true, "0783491", "0078349112", '1'},
    // Seven digits are six and a check digit: 0078349 is 007834 and a check digit, which must be
    // the one of 0078000003 (3*(3+0+0+8+0) + (0+0+0+7+0) = 33 + 7 = 40 -> 0).
    {__LINE__, Engine::Upce, "0078349", "", false},
    {__LINE__, Engine::Upce, "0078340", "", true, "0078340", "00078340", '0'},
    // Eight digits are the printed ones: the number system 0 leads, the text line leaves it out.
    {__LINE__, Engine::Upce, "00783491", "", true, "0783491", "00783491", '1'},
    {__LINE__, Engine::Upce, "0 078349 1", "12", true, " 078349 1", "0078349112", '1'},
    {__LINE__, Engine::Upce, "00783495", "", false},
    {__LINE__, Engine::Upce, "10783491", "", false},
    {__LINE__, Engine::Upce, "007834910", "", false},
    {__LINE__, Engine::Upce, "07834", "", false},
    {__LINE__, Engine::Upce, "078349", "1", false},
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
      EXPECT_FALSE(e.fault.empty()) << "a refusal names its fault";
    }
  }
}

// What a refusal names: the right check digit, the counts needed and typed, the character and where
// it stands (a full-width digit with its hint), the add-on's rule.
TEST(EanUpcEncoder, RefusalNamesTheFirstFault) {
  struct Row {
    Engine engine;
    const char* data;
    const char* addOn;
    const char* fault;
  };
  const Row rows[] = {
      {Engine::Jan13, "4912345678905", "", "チェックデジットは 4 です（入力は 5）"},
      {Engine::Upce, "2783495", "", "チェックデジットは 9 です（入力は 5）"},
      {Engine::Upce, "00783495", "", "チェックデジットは 1 です（入力は 5）"},
      {Engine::Upce, "007834910", "", "データは 6、7、8 桁のいずれかです（入力は 9 桁）"},
      {Engine::Jan8, "491234", "", "データは 7 桁か 8 桁です（入力は 6 桁）"},
      {Engine::Jan13, "49O1234567894", "", "データ: 3 文字目の「O」は使えません"},
      {Engine::Jan13, "491234567890\xEF\xBC\x94", "", "データ: 13 文字目の「４」は使えません（全角の数字です: 半角で入力してください）"},
      {Engine::Jan13, "4912345678904", "123", "アドオンは 2 桁か 5 桁です（入力は 3 桁）"},
      {Engine::Jan13, "4912345678904", "-", "アドオンに数字がありません（2 桁か 5 桁です）"},
      {Engine::Jan13, "", "", "データがありません"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.data);
    EXPECT_EQ(Encode(r.engine, r.data, r.addOn).fault, r.fault);
  }
}

// UPC-E names the reading it takes of typed digits that a reader of the printed symbol could have
// meant otherwise: seven digits beginning with 0 or 1 may be a number system and six digits. A
// refusal never names a check digit whose typing would make another item; eight digits are the
// printed form, read back as the number system, the six digits and the check digit.
TEST(UpceReading, SaysHowTypedDigitsAreRead) {
  const std::string seven = "7 桁は 6 桁とチェックデジットと読みます";
  const struct {
    int line;
    const char* data;
    const char* encoded;  // "" when refused
    std::string fault;    // the refusal, or the note beside a made symbol
  } rows[] = {
      {__LINE__, "00234566", "00234566", ""},
      {__LINE__, "0234566", "00234566",
       "0234566 を 6 桁とチェックデジットの UPC-E 0 023456 6 と読みました。ナンバーシステム 0 と 6 桁の UPC-E 0 234566 6 "
       "のつもりなら 02345666 と入力してください"},
      {__LINE__, "0123457", "00123457",
       "0123457 を 6 桁とチェックデジットの UPC-E 0 012345 7 と読みました。ナンバーシステム 0 と 6 桁の UPC-E 0 123457 2 "
       "のつもりなら 01234572 と入力してください"},
      {__LINE__, "0023456", "", seven + "（002345 のチェックデジットは 6 ではありません）。ナンバーシステムから入力するときは印字どおりの 8 桁で入力してください"},
      {__LINE__, "1200003", "", seven + "。先頭の 1 がナンバーシステムなら作れません（ナンバーシステム 0 だけです）。6 桁とチェックデジットのつもりなら印字どおりの 8 桁（01200003）で入力してください"},
      {__LINE__, "01200003", "01200003", ""},
      {__LINE__, "2783499", "02783499", ""},
      {__LINE__, "12000037", "", "8 桁は印字どおりのナンバーシステム、6 桁、チェックデジットと読みます: ナンバーシステムは 0 だけです（入力は 1）"},
      {__LINE__, "02345", "", "データは 6、7、8 桁のいずれかです（入力は 5 桁）"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << "row at line " << r.line << ": " << r.data);
    const EanUpcEncoding e = EncodeUpce(r.data, "");
    EXPECT_EQ(e.encodedDigits, r.encoded);
    EXPECT_EQ(e.valid ? e.note : e.fault, r.fault);
  }
  // The hint the refusal of 0023456 once gave, 0023450, is another item: 0 002345 0.
  EXPECT_EQ(EncodeUpce("0023450", "").encodedDigits, "00023450");
}

// Typed digits that read as two items (the list of two_way_readings.h): a panel draws the reading
// it takes and says so, naming the other's form; a data merge's record field of the same digits is
// refused naming both; digits of one reading are completed in both, as is every serial copy.
TEST(EanUpcTwoReadings, APanelNotesThemAndARecordFieldIsRefused) {
  const struct {
    int line;
    EanUpcEncoding (*encode)(std::string_view, std::string_view);
    const char* data;
    const char* drawn;  // the encoded digits a panel draws
    bool twoWays;
  } rows[] = {
      {__LINE__, EncodeJan13, "036000291452", "0360002914522", true},
      {__LINE__, EncodeJan13, "0360-0029-1452", "0360002914522", true},
      {__LINE__, EncodeJan13, "490123456789", "4901234567894", false},   // not beginning with 0
      {__LINE__, EncodeJan13, "012345678901", "0123456789012", false},   // 1 is not the UPC-A check digit of 01234567890
      {__LINE__, EncodeJan13, "0036000291452", "0036000291452", false},  // 13 digits: the UPC-A as a JAN-13
      {__LINE__, EncodeUpca, "36000291452", "360002914522", true},
      {__LINE__, EncodeUpca, "03600029145", "036000291452", false},
      {__LINE__, EncodeUpca, "036000291452", "036000291452", false},
      {__LINE__, EncodeUpce, "0234566", "00234566", true},
      {__LINE__, EncodeUpce, "2783499", "02783499", false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << "row at line " << r.line << ": " << r.data);
    const EanUpcEncoding panel = r.encode(r.data, "");
    ASSERT_TRUE(panel.valid);
    EXPECT_EQ(panel.encodedDigits, r.drawn);
    EXPECT_EQ(!panel.note.empty(), r.twoWays) << panel.note;
    {
      const RecordFieldReading field;
      const EanUpcEncoding merged = r.encode(r.data, "");
      EXPECT_EQ(merged.valid, !r.twoWays);
      if (r.twoWays) {
        EXPECT_NE(merged.fault.find("とも読めます"), std::string::npos) << merged.fault;
      }
    }
    const RecordFieldReading copy(MergeReading::kSerialCopy);
    EXPECT_EQ(r.encode(r.data, "").encodedDigits, r.drawn);
  }
  EXPECT_EQ(EncodeUpca("36000291452", "").note,
            "36000291452 をチェックデジットを付けた UPC-A 360002914522 と読みました。先頭の 0 が落ちた UPC-A 036000291452 "
            "のつもりなら 036000291452 と入力してください");
}

// The data field holds 255 bytes: twelve digits in 254 bytes still take their appended check digit;
// a longer entry is refused rather than cut. The add-on field holds 255 bytes.
TEST(EanUpcEncoder, DataAndAddOnAreBoundedByTheirFields) {
  const std::string data254 = "491234567890" + std::string(242, '-');
  const EanUpcEncoding fits = EncodeJan13(data254, "");
  ASSERT_TRUE(fits.valid);
  EXPECT_EQ(fits.textLine.size(), 255u);
  EXPECT_FALSE(EncodeJan13(data254 + "-", "").valid);
  EXPECT_FALSE(EncodeJan13(std::string(242, '-') + "4912345678904", "").valid) << "255 bytes, even with 13 digits";

  const std::string addOn255 = "12" + std::string(253, '-');
  EXPECT_TRUE(EncodeJan13("491234567890", addOn255).valid);
  EXPECT_FALSE(EncodeJan13("491234567890", addOn255 + "-").valid);
}

TEST(EanUpcEncoder, AddOnKindFollowsTheEncodedDigits) {
  EXPECT_EQ(EanAddOnKindOf(EncodeJan13("491234567890", "")), EanAddOnKind::None);
  EXPECT_EQ(EanAddOnKindOf(EncodeJan13("491234567890", "12")), EanAddOnKind::TwoDigits);
  EXPECT_EQ(EanAddOnKindOf(EncodeUpca("01234567890", "12345")), EanAddOnKind::FiveDigits);
  EXPECT_EQ(EanAddOnKindOf(EncodeUpca("01234567890", "123")), EanAddOnKind::Unknown);
  EXPECT_EQ(EanAddOnKindOf(EncodeJan8("4912349", "12")), EanAddOnKind::TwoDigits);
  EXPECT_EQ(EanAddOnKindOf(EncodeUpce("078349", "12345")), EanAddOnKind::FiveDigits);
}

// The six compression forms of UPC-E (the last digit 0, 1, 2, 3, 4 and 5-9): the UPC-A numbers of
// the zero-suppression rules worked by hand, and the check digits zint computes for the same six
// digits.
TEST(UpceExpansion, EveryCompressionForm) {
  struct Row {
    const char* six;
    const char* expanded;
  };
  const Row rows[] = {
      {"123450", "1200000345"},  // d6 0: d1 d2 d6 0000 d3 d4 d5
      {"123451", "1210000345"},  // d6 1
      {"123452", "1220000345"},  // d6 2
      {"123453", "1230000045"},  // d6 3: d1 d2 d3 00000 d4 d5
      {"123454", "1234000005"},  // d6 4: d1 d2 d3 d4 00000 d5
      {"123455", "1234500005"},  // d6 5-9: d1 d2 d3 d4 d5 0000 d6
      {"078349", "0783400009"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.six);
    EXPECT_EQ(ExpandUpce(r.six), r.expanded);
    const std::string zint = ZintUpceText(r.six);  // "0", the six digits, the check digit
    ASSERT_EQ(zint.size(), 8u) << zint;
    EXPECT_EQ(UpceCheckDigit(r.six), zint[7]);
    EXPECT_EQ(Mod10Weight3CheckDigit(r.expanded), zint[7]) << "the check digit of the expanded number";
  }
  EXPECT_EQ(ExpandUpce("12345"), "");
  EXPECT_EQ(ExpandUpce("12345a"), "");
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
