// A symbol's start data for the serial mode: the data as entered joined to its second part, and the
// check-digit warning of a data text that already holds the check digit.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "merge/modes/serial_barcode_data.h"
#include "symbologies/databar/databar_params.h"
#include "symbologies/eanupc/ean_upc/ean_upc_params.h"
#include "symbologies/linear/nw7/nw7_params.h"
#include "symbologies/symbology_rows.h"

namespace {

struct EanCase {
  BarcodeKind kind;
  const char* data;
  const char* addOn;
  const char* value;
  bool warning;
  const char* sequence;  // what the sequence advances: the value without a typed check digit
};

TEST(SerialBarcodeDataTest, EanUpcDataAndAddOnWithTheCheckDigitWarning) {
  RegisterEanUpcRows();
  const EanCase cases[] = {
      {BarcodeKind::kJan13, "490123456789", "", "490123456789", false, "490123456789"},
      // 13 digits: the check digit typed
      {BarcodeKind::kJan13, "4901234567894", "", "4901234567894", true, "490123456789"},
      {BarcodeKind::kJan13, "490123456789", "12", "490123456789&12", false, "490123456789&12"},
      {BarcodeKind::kJan13, "4901234567894", "12", "4901234567894&12", true, "490123456789&12"},
      {BarcodeKind::kJan8, "4901234", "", "4901234", false, "4901234"},
      {BarcodeKind::kJan8, "49012345", "", "49012345", true, "4901234"},
      {BarcodeKind::kUpcA, "01234567890", "", "01234567890", false, "01234567890"},
      {BarcodeKind::kUpcA, "012345678905", "", "012345678905", true, "01234567890"},
      {BarcodeKind::kUpcE, "012345", "", "012345", false, "012345"},
      {BarcodeKind::kUpcE, "0123456", "", "0123456", true, "012345"},
  };
  for (const EanCase& c : cases) {
    EanUpcParams p{};
    ASSERT_TRUE(StoreEanUpcCode(p, c.data, c.addOn));
    const SerialBarcodeData d = SerialDataOfBarcode(c.kind, p.header);
    EXPECT_EQ(d.value, c.value) << c.data;
    EXPECT_EQ(d.checkDigitWarning, c.warning) << c.data;
    EXPECT_EQ(SequenceStartValue(d), c.sequence) << c.data;
  }
}

TEST(SerialBarcodeDataTest, AmpersandsOfTheMainPartAreDoubled) {
  RegisterNw7Row();
  EXPECT_EQ(JoinSerialParts("A&B", "7"), "A&&B&7");
  EXPECT_EQ(JoinSerialParts("A&B", ""), "A&&B");
  Nw7Params p{};
  const std::string data = "A12&3B";
  p.data[0] = static_cast<std::uint8_t>(data.size());
  for (std::size_t i = 0; i < data.size(); ++i) p.data[i + 1] = static_cast<std::uint8_t>(data[i]);
  p.checkOption = 1;  // the user's check digit is in the data
  const SerialBarcodeData d = SerialDataOfBarcode(BarcodeKind::kNw7, p.header);
  EXPECT_EQ(d.value, "A12&3B");
  EXPECT_TRUE(d.checkDigitWarning);
}

}  // namespace

namespace {

TEST(SerialBarcodeDataTest, DataBarTakesItsCompositePartOnlyInCompositeVersions) {
  RegisterDataBarRows();
  Params_RSS p{};
  const std::string linear = "0104912345678904", composite = "(10)AB";
  p.linearData[0] = static_cast<std::uint8_t>(linear.size());
  std::copy(linear.begin(), linear.end(), p.linearData + 1);
  p.compositeData[0] = static_cast<std::uint8_t>(composite.size());
  std::copy(composite.begin(), composite.end(), p.compositeData + 1);
  struct Row {
    BarcodeKind kind;
    std::int16_t version;
    bool joined;
  };
  const Row rows[] = {{BarcodeKind::kDataBar, 4, false}, {BarcodeKind::kDataBar, 5, true},
                      {BarcodeKind::kDataBarLimited, 1, false}, {BarcodeKind::kDataBarLimited, 2, true},
                      {BarcodeKind::kDataBarExpanded, 2, false}, {BarcodeKind::kDataBarExpanded, 3, true}};
  for (const Row& r : rows) {
    p.version = r.version;
    const SerialBarcodeData d = SerialDataOfBarcode(r.kind, p.header);
    EXPECT_EQ(d.value, r.joined ? linear + "&" + composite : linear) << static_cast<int>(r.kind) << " " << r.version;
    EXPECT_EQ(d.checkDigitWarning, r.kind != BarcodeKind::kDataBarExpanded);
  }
}

}  // namespace

#include <zint.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string_view>

#include "barcode/merge_data/linear_merge_data.h"
#include "symbologies/eanupc/book/book_params.h"
#include "symbologies/eanupc/magazine/magazine_params.h"
#include "symbologies/linear/code11/code11_params.h"
#include "symbologies/linear/code128/code128_params.h"
#include "symbologies/linear/code39/code39_params.h"
#include "symbologies/linear/code93/code93_params.h"
#include "symbologies/linear/itf/itf_params.h"
#include "symbologies/linear/postal/post_params.h"
#include "symbologies/linear/two_of_five/tof_params.h"
#include "symbologies/matrix/datamatrix/datamatrix_params.h"
#include "symbologies/matrix/micro_qr/micro_qr_params.h"
#include "symbologies/matrix/pdf417/pdf417_params.h"
#include "symbologies/matrix/qr/qr_params.h"
#include "symbologies/matrix/rmqr/rmqr_params.h"
#include "barcode/symbology_table.h"
#include "merge/fill/serial_copy.h"
#include "merge/modes/serial_assign.h"
#include "merge/modes/serial_digits.h"
#include "tests/support/merge_templates.h"
#include "tests/support/zint_bars.h"

namespace serial_start_test {

// "あ" as Shift_JIS bytes and as UTF-8: the 2-D symbols show their Shift_JIS data as UTF-8.
constexpr std::string_view kSjisA = "\x82\xa0";
constexpr std::string_view kUtf8A = "\xe3\x81\x82";

template <std::size_t N>
void PutCText(char (&field)[N], std::string_view text) {
  std::memcpy(field, text.data(), text.size());
  field[text.size()] = '\0';
}

// The start data read from a block of P (its defaults, then fill) as a symbol of kind.
template <class P>
std::function<SerialBarcodeData(BarcodeKind)> Block(std::function<void(P&)> fill) {
  return [fill](BarcodeKind kind) {
    auto p = std::make_unique<P>();
    fill(*p);
    return SerialDataOfBarcode(kind, reinterpret_cast<const ParamsHeader&>(*p));
  };
}

// A length-prefixed data text and the check option of a linear block.
template <class P>
std::function<SerialBarcodeData(BarcodeKind)> Linear(std::string data, std::int16_t checkOption = 0) {
  return Block<P>([=](P& p) {  // checkOption is used only by blocks that have one
    StoreCutPascalField(p.data, data);
    if constexpr (requires { p.checkOption; }) p.checkOption = checkOption;
  });
}

// Data and add-on of a JAN/UPC block.
std::function<SerialBarcodeData(BarcodeKind)> EanUpc(std::string data, std::string addOn) {
  return Block<EanUpcParams>([data, addOn](EanUpcParams& p) { ASSERT_TRUE(StoreEanUpcCode(p, data, addOn)); });
}

// The zero-terminated data of a 2-D block, and its GS1 switch where it has one.
template <class P>
std::function<SerialBarcodeData(BarcodeKind)> TwoD(std::string data, int gs1 = 0) {
  return Block<P>([=](P& p) {  // gs1 is used only by blocks that have the switch
    PutCText(p.data, data);
    if constexpr (requires { p.gs1; }) p.gs1 = static_cast<std::int16_t>(gs1);
    if constexpr (requires { p.gs1Mode; }) p.gs1Mode = gs1;
  });
}

// A DataBar block: linear and 2-D data, version, and Expanded's check-digit flag.
std::function<SerialBarcodeData(BarcodeKind)> DataBar(std::string linear, std::string composite,
                                                      std::int16_t version, std::int32_t checkDigitFlag) {
  return Block<Params_RSS>([=](Params_RSS& p) {
    StoreCutPascalField(p.linearData, linear);
    StoreCutPascalField(p.compositeData, composite);
    p.version = version;
    p.checkDigitFlag = checkDigitFlag;
  });
}

TEST(SerialBarcodeDataTest, EveryKindReadsItsOwnBlock) {
  testing_support::TemplateHost host;  // the host's character encodings
  struct Row {
    BarcodeKind kind;
    std::function<SerialBarcodeData(BarcodeKind)> read;
    std::string value;
    bool warning;
  };
  const std::string sjis = "QR" + std::string(kSjisA), utf8 = "QR" + std::string(kUtf8A);
  const std::string gs1 = "(01)04912345678904";
  const Row rows[] = {
      {BarcodeKind::kJan13, EanUpc("4901234567894", "12"), "4901234567894&12", true},
      {BarcodeKind::kJan8, EanUpc("4901234", ""), "4901234", false},
      {BarcodeKind::kUpcA, EanUpc("012345678905", ""), "012345678905", true},
      {BarcodeKind::kUpcE, EanUpc("012345", "12345"), "012345&12345", false},
      {BarcodeKind::kBook, Block<BookParams>([](BookParams& p) {
         SetBookField(p.isbnData, "978&4123456789");
         SetBookField(p.priceCode, "1920123012000");
       }),
       "978&&4123456789&1920123012000", false},
      {BarcodeKind::kMagazine, Block<MagzParams>([](MagzParams& p) {
         StoreCutPascalField(p.data, "491234567890");
         StoreCutPascalField(p.addOn, "01234");
       }),
       "491234567890&01234", false},
      {BarcodeKind::kNw7, Linear<Nw7Params>("A0123B", 1), "A0123B", true},
      {BarcodeKind::kCode39, Linear<Code39Params>("CODE&39", 2), "CODE&39", false},
      {BarcodeKind::kCode128, Linear<Code128Params>("Code 128"), "Code 128", false},
      {BarcodeKind::kGs1_128, Linear<Code128Params>(gs1), gs1, true},
      {BarcodeKind::kItf, Linear<ItfParams>("1490123456789"), "1490123456789", false},
      {BarcodeKind::kItf, Linear<ItfParams>("149012345678"), "149012345678", true},
      {BarcodeKind::kInterleaved2of5, Linear<TofParams>("123456", 1), "123456", true},
      {BarcodeKind::kJapanPost, Linear<PostParams>("1008799-3-1"), "1008799-3-1", false},
      {BarcodeKind::kQr, TwoD<QrParams>(sjis), utf8, false},
      {BarcodeKind::kQr, TwoD<QrParams>(gs1, 1), gs1, true},
      {BarcodeKind::kMicroQr, TwoD<MicroQrParams>(sjis), utf8, false},
      {BarcodeKind::kCode2of5, Linear<TofParams>("2468", 0), "2468", false},
      {BarcodeKind::kMatrix2of5, Linear<TofParams>("13579", 1), "13579", true},
      {BarcodeKind::kNec2of5, Linear<TofParams>("97531", 2), "97531", false},
      {BarcodeKind::kMsi, Linear<TofParams>("80523", 1), "80523", true},
      {BarcodeKind::kCode11, Linear<Code11Params>("123-45", 1), "123-45", true},
      {BarcodeKind::kCode93, Linear<Code93Params>("CODE 93"), "CODE 93", false},
      {BarcodeKind::kPostNet, Linear<PostParams>("55555"), "55555", false},
      {BarcodeKind::kDataBar, DataBar("0104912345678904", "(10)AB", 5, 0), "0104912345678904&(10)AB", true},
      {BarcodeKind::kDataBarLimited, DataBar("0104912345678904", "(10)AB", 1, 0), "0104912345678904", true},
      {BarcodeKind::kDataBarExpanded, DataBar(gs1 + "(10)A&B", "", 0, 0), gs1 + "(10)A&&B", false},
      {BarcodeKind::kDataBarExpanded, DataBar(gs1 + "(10)A&B", "(21)7", 3, 0), gs1 + "(10)A&&B&(21)7", false},
      {BarcodeKind::kDataBarExpanded, DataBar(gs1, "", 0, 1), gs1, true},
      {BarcodeKind::kDataMatrix, TwoD<DataMatrixParams>(sjis), utf8, false},
      {BarcodeKind::kDataMatrix, TwoD<DataMatrixParams>(gs1, 1), gs1, true},
      {BarcodeKind::kPdf417, TwoD<Pdf417Params>(sjis), sjis, false},  // its bytes as they are
      {BarcodeKind::kRmqr, TwoD<RmqrParams>(sjis), utf8, false},
      // GS1 rMQR as GS1 QR Code: the warning in the GS1 mode
      {BarcodeKind::kRmqr, TwoD<RmqrParams>(gs1, 1), gs1, true},
      // A group whose kind is not known has no start data.
      {BarcodeKind::kNone, Linear<Code39Params>("CODE39", 1), "", false},
  };
  bool seen[kBarcodeKindLimit] = {};
  for (const Row& r : rows) {
    const SerialBarcodeData d = r.read(r.kind);
    EXPECT_EQ(d.value, r.value) << static_cast<int>(r.kind);
    EXPECT_EQ(d.checkDigitWarning, r.warning) << static_cast<int>(r.kind);
    if (r.kind != BarcodeKind::kNone) seen[static_cast<int>(r.kind)] = true;
  }
  for (int k = 0; k < kBarcodeKindLimit; ++k)
    EXPECT_EQ(seen[k], ToBarcodeKind(k).has_value()) << "kind " << k << " needs a row";
}

// The families whose check-and-correct option keeps the check characters in the data: the typed
// ones leave the sequence wherever they stand (start and stop characters, "*" and excluded
// characters in the data aside), and a copy gets the ones zint, the independent encoder, gives its
// value.
// A block of P with its defaults, then fill, as a template symbol's block.
template <class P>
std::shared_ptr<const ParamsHeader> Filled(std::function<void(P&)> fill) {
  auto p = std::make_shared<P>();
  fill(*p);
  return {p, &reinterpret_cast<const ParamsHeader&>(*p)};
}

TEST(SerialBarcodeDataTest, TypedCheckCharactersLeaveTheSequenceAndEachCopyGetsItsOwn) {
  RegisterNw7Row();
  RegisterCode39Row();
  RegisterCode11Row();
  RegisterTwoOfFiveRows();
  using testing_support::ZintText;
  const auto unframed = [](std::string text) { return text.substr(1, text.size() - 2); };
  struct Row {
    BarcodeKind kind;
    std::shared_ptr<const ParamsHeader> block;  // the template symbol's, as its tags filled it
    std::string sequence;  // what the sequence advances
    std::string value;     // a copy's sequence value
    std::string copy;      // the copy's data
  };
  const Row rows[] = {
      // start and stop typed in the data; modulus 16
      {BarcodeKind::kNw7, Filled<Nw7Params>([](Nw7Params& p) {
         StoreCutPascalField(p.data, "A401590B");
         p.startChar = p.stopChar = 0;
         p.checkOption = 1;
         p.checkKind = 6;
       }),
       "A40159B", "A40160B", ZintText(BARCODE_CODABAR, "A40160B", 2)},
      {BarcodeKind::kCode39, Filled<Code39Params>([](Code39Params& p) {
         StoreCutPascalField(p.data, "*QA-12990*");
         p.startStopInData = 1;
         p.checkOption = 1;
       }),
       "*QA-1299*", "*QA-1300*", ZintText(BARCODE_CODE39, "QA-1300", 1)},
      // an excluded space after the check character stays where it is
      {BarcodeKind::kCode39, Filled<Code39Params>([](Code39Params& p) {
         StoreCutPascalField(p.data, "QA-12990 ");
         p.excludedChars[0] = ' ';
         p.checkOption = 1;
       }),
       "QA-1299 ", "QA-1300 ", unframed(ZintText(BARCODE_CODE39, "QA-1300", 1)) + " "},
      // Full ASCII ending in a mnemonic: a check character without a digit, never stepped
      {BarcodeKind::kCode39, Filled<Code39Params>([](Code39Params& p) {
         StoreCutPascalField(p.data, "a1<CR>");
         p.fullAscii = 1;
         p.checkOption = 1;
       }),
       "a1<CR>", "a2<CR>", "a2<CR>"},
      // Full ASCII with a comment after the check character: the comment's ">" closes no mnemonic
      {BarcodeKind::kCode39, Filled<Code39Params>([](Code39Params& p) {
         StoreCutPascalField(p.data, "QA-12990<;lot>");
         p.fullAscii = 1;
         p.checkOption = 1;
       }),
       "QA-1299<;lot>", "QA-1300<;lot>", unframed(ZintText(BARCODE_CODE39, "QA-1300", 1)) + "<;lot>"},
      // two check digits (modulus 10 twice, zint's option 2) a space apart
      {BarcodeKind::kMsi, Filled<TofParams>([](TofParams& p) {
         StoreCutPascalField(p.data, "8059 9 9");
         p.checkOption = 1;
         p.checkKind = 1;
       }),
       "8059 ", "8060 ", [&] {
         const std::string z = ZintText(BARCODE_MSI_PLESSEY, "8060", 2);
         return "8060 " + z.substr(4, 1) + " " + z.substr(5, 1);
       }()},
      // C and K, "-" among the data
      {BarcodeKind::kCode11, Filled<Code11Params>([](Code11Params& p) {
         StoreCutPascalField(p.data, "12-3900");
         p.checkOption = 1;
       }), "12-39", "12-40", ZintText(BARCODE_CODE11, "12-40", 0)},
      {BarcodeKind::kInterleaved2of5, Filled<TofParams>([](TofParams& p) {
         StoreCutPascalField(p.data, "123990");
         p.checkOption = 1;
       }), "12399", "12400",
       ZintText(BARCODE_C25INTER, "12400", 1)},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.sequence);
    const SerialBarcodeData d = SerialDataOfBarcode(r.kind, *r.block);
    EXPECT_TRUE(d.checkDigitWarning);
    EXPECT_EQ(SequenceStartValue(d), r.sequence);
    const SymbologyOps& row = SymbologyOf(*TypeOfKind(r.kind));
    ASSERT_NE(row.serialCopyData, nullptr);
    EXPECT_EQ(row.serialCopyData(*r.block, r.value), r.copy);
  }
}

// A symbol of two parts numbers one part at a time and a carry never leaves it: a JAN-13's add-on
// (or its code, with a step "1&0"), a book's price, a magazine add-on's price, a composite's 2-D
// data (or, without a digit in their values, the linear GTIN). Each copy's data as the fill takes
// it; nothing where the number outgrew its field. A step that is 0 in every part holding a number
// ("1&0" for a book or a magazine, whose main part holds none) is refused at "セット" and at the
// run (both ask SerialAssignmentRefusal), and advancing by it tells that no part advanced.
TEST(SerialBarcodeDataTest, EachPartKeepsItsField) {
  RegisterEanUpcRows();
  RegisterBookRow();
  RegisterMagazineRow();
  RegisterDataBarRows();
  using Copies = std::vector<std::optional<std::string>>;
  const auto ean = Filled<EanUpcParams>([](EanUpcParams& p) { ASSERT_TRUE(StoreEanUpcCode(p, "490123456789", "98")); });
  const auto book = Filled<BookParams>([](BookParams& p) {
    SetBookField(p.isbnData, "4-77777-123");
    SetBookField(p.priceCode, "C0036 ¥998E");
  });
  const auto magazine = Filled<MagzParams>([](MagzParams& p) {
    StoreCutPascalField(p.data, "491234567890");
    StoreCutPascalField(p.addOn, "09998");
  });
  const auto composite = [](const char* twoD) {
    return Filled<Params_RSS>([twoD](Params_RSS& p) {
      StoreCutPascalField(p.linearData, "(01)04901234567894");
      StoreCutPascalField(p.compositeData, twoD);
      p.version = 5;  // CC-A
    });
  };
  // Expanded with a lot that ends in "&" (the main part's "&" doubled at the end of the joined
  // value) and no 2-D part, in a version without and with one.
  const auto expanded = [](const char* linear, const char* twoD, std::int16_t version) {
    return Filled<Params_RSS>([=](Params_RSS& p) {
      StoreCutPascalField(p.linearData, linear);
      StoreCutPascalField(p.compositeData, twoD);
      p.version = version;
    });
  };
  struct Row {
    BarcodeKind kind;
    std::shared_ptr<const ParamsHeader> block;
    const char* step;
    Copies copies;               // the second copy on
    const char* told = nullptr;  // the refusal (its beginning); its copies are none
  };
  // GS1 data with no serial number: no step typed as a number counts anything.
  const char* kNoSerialHead = "このデータには連番で数えるシリアル番号がありません";
  const Row rows[] = {
      {BarcodeKind::kJan13, ean, "1", {"490123456789&99", std::nullopt}},
      {BarcodeKind::kJan13, ean, "1&0", {"490123456790&98", "490123456791&98"}},
      {BarcodeKind::kBook, book, "1", {"4-77777-123&C0036 ¥999E", "4-77777-123&C0036 ¥1000E"}},
      {BarcodeKind::kMagazine, magazine, "1", {"491234567890&09999", std::nullopt}},
      {BarcodeKind::kDataBar, composite("(21)9"), "1", {"(01)04901234567894&(21)10", "(01)04901234567894&(21)11"}},
      {BarcodeKind::kDataBar, composite("(10)LOT(21)9"), "7",
       {"(01)04901234567894&(10)LOT(21)16", "(01)04901234567894&(10)LOT(21)23"}},
      // the GTIN counted only where a step in the start's form points at it, never by a rule
      {BarcodeKind::kDataBar, composite("(21)9"), "1&0", {}, kNoSerialHead},
      {BarcodeKind::kDataBar, composite("(21)9"), "(01)00000000000014&(21)0", {"(01)04901234567900&(21)9"}},
      {BarcodeKind::kDataBar, composite("(90)AB"), "1", {}, kNoSerialHead},
      {BarcodeKind::kDataBar, composite("(90)AB"), "(01)00000000000014&(90)AB",
       {"(01)04901234567900&(90)AB", "(01)04901234567917&(90)AB"}},
      {BarcodeKind::kJan13, ean, "0&1", {"490123456789&99", std::nullopt}},
      {BarcodeKind::kBook, book, "0&1", {"4-77777-123&C0036 ¥999E"}},
      {BarcodeKind::kBook, book, "1&0", {}, kZeroStepPartMessage},
      // the step template of the start with a 1 typed into its main part
      {BarcodeKind::kBook, book, "0000000001&C0000 ¥000E", {}, kZeroStepPartMessage},
      {BarcodeKind::kMagazine, magazine, "1&0", {}, kZeroStepPartMessage},
      {BarcodeKind::kDataBar, composite("(90)AB"), "0&1", {}, kNoSerialHead},
      {BarcodeKind::kDataBarExpanded, expanded("(01)04901234567894(21)9(10)A&", "", 0), "1",
       {"(01)04901234567894(21)10(10)A&", "(01)04901234567894(21)11(10)A&"}},
      // a composite version's copy stays joined: its data form reads the lot "A&" and no 2-D part
      {BarcodeKind::kDataBarExpanded, expanded("(01)04901234567894(21)9(10)A&", "", 3), "1",
       {"(01)04901234567894(21)10(10)A&&", "(01)04901234567894(21)11(10)A&&"}},
  };
  for (const Row& r : rows) {
    const SymbologyOps& row = SymbologyOf(*TypeOfKind(r.kind));
    SerialSequenceStart start = SerialSequenceStartOf(row, *r.block);
    SCOPED_TRACE(start.value + " + " + r.step);
    EXPECT_TRUE(start.twoParts);
    SerialSource source;
    source.kind = SerialSourceKind::kBarcode;
    source.value = start.value;
    source.barcodeSequence = start;
    source.row = &row;
    source.block = r.block;
    const std::string told = SerialAssignmentRefusal({&source, 1}, r.step).value_or("");
    EXPECT_EQ(told.substr(0, r.told ? std::strlen(r.told) : 0), r.told ? r.told : "");
    EXPECT_EQ(told.empty(), r.told == nullptr) << told;
    // The sequence as a run makes it: the step read against the start.
    SerialColumn column = SerialColumnOf(source, r.step);
    // a step of 0 in every part that holds a number advances nothing
    if (r.told == kZeroStepPartMessage) {
      const std::string before = column.value;
      EXPECT_EQ(AdvanceSerialValue(&column.value, &column.literal, *column.reading, column.twoParts), kNoDigitsErr);
      EXPECT_EQ(column.value, before);
    }
    for (const std::optional<std::string>& copy : r.copies) {
      const AIErr err = AdvanceSerialValue(&column.value, &column.literal, *column.reading, column.twoParts);
      ASSERT_TRUE(err == kNoErr) << err;
      EXPECT_EQ(SerialCopyDataOf(row, *r.block, column.value, r.step), copy) << column.value;
    }
  }
}

}  // namespace serial_start_test

