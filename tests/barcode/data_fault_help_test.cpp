// The faults a panel names on its fault line, as the checks word them, and the help pages that
// quote them: each fault kind made by the check itself, and found word for word in a help page, so
// that a change of wording shows here until the help says the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

#include "barcode/panel/data_fault.h"
#include "host/build_paths.h"
#include "symbologies/eanupc/book/book_checks.h"
#include "symbologies/eanupc/book/book_params.h"
#include "symbologies/eanupc/ean_upc/ean_upc_geometry_kit.h"
#include "symbologies/eanupc/ean_upc/jan13.h"
#include "symbologies/eanupc/magazine/magazine_code_fields.h"
#include "symbologies/linear/code128/code128.h"
#include "symbologies/linear/code128/code128_params_ops.h"
#include "symbologies/linear/code39/code39.h"
#include "symbologies/linear/code93/code93.h"
#include "symbologies/linear/itf/itf.h"
#include "tests/eanupc/magazine/magazine_test_support.h"

namespace {

namespace fs = std::filesystem;

// The visible text of every help page, one after another: tags left out, the entities the pages use
// read as their characters.
std::string HelpText() {
  // Pages are read in directory order, which is not fixed, so the search below looks for each
  // quote anywhere in the joined text; the newline after each page keeps one page's last words
  // from running into the next page's first.
  std::string all;
  for (const auto& entry : fs::directory_iterator(fs::path(QAVI_RESOURCE_DIR) / "help")) {
    // Only ".html" files count; any other file in the help folder is passed over.
    if (entry.path().extension() != ".html") continue;
    // Read in binary mode so the bytes stay exactly as stored, and the UTF-8 quotes match the
    // fault texts byte for byte.
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    const std::string html = s.str();
    // Every character from a '<' through the next '>' is dropped, the brackets too. A '<' meant as
    // text is still written "&lt;" at this point, so it cannot open a false tag.
    bool inTag = false;
    for (std::size_t i = 0; i < html.size(); ++i) {
      if (html[i] == '<') inTag = true;
      else if (html[i] == '>') inTag = false;
      else if (!inTag) all.push_back(html[i]);
    }
    all.push_back('\n');
  }
  // Entities are read only after the tags are gone, so a decoded '<' is never taken for a tag.
  // "&amp;" comes last, so a page's "&amp;lt;" ends as the text "&lt;" and not as '<'.
  for (const auto& [entity, c] : {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}})
    for (std::size_t at; (at = all.find(entity)) != std::string::npos;) all.replace(at, std::string(entity).size(), c);
  return all;
}

// Starts from the factory numbers and overwrites only the three typed fields. The result is
// CheckBookData's fault text alone, which is empty when the book data passes.
std::string BookFault(const char* prefix, const char* isbn, const char* price) {
  BookParams p;
  SetBookFactoryNumbers(p);
  SetBookField(p.isbnPrefix, prefix);
  SetBookField(p.isbnData, isbn);
  SetBookField(p.priceCode, price);
  // The form is fixed to ISBN-10 for every book row, after the fields are set.
  p.isbnForm = kIsbnForm10;
  return CheckBookData(p).fault;
}

// Starts from the factory numbers with false (the GS1-128 row below passes true), stores the typed
// data, then sets the code-set mode in the int16 field that holds it.
std::string Code128Fault(std::string_view data, Code128CodeSetMode mode) {
  Code128Params p = Code128FactoryNumbers(false);
  StoreCode128Data(p, data);
  p.codeSetMode = static_cast<std::int16_t>(mode);
  return Code128DataFault(p);
}

// Each row makes its fault through the real check, so the text compared is the one the panel would
// show, not a copy of it.
TEST(DataFaultHelp, EveryFaultKindIsQuotedByTheHelp) {
  struct Row {
    const char* kind;
    std::function<std::string()> fault;
  };
  // std::function lets multi-statement rows sit beside one-call rows. No lambda runs until the
  // loop, after the help text is read.
  const Row rows[] = {
      {"check digit", [] { return EncodeJan13("4912345678905", "").fault; }},
      {"ITF check digit", [] { return EncodeItf("14901234567890", true).fault; }},
      {"ISBN check character", [] { return BookFault("978", "4-7777-7123-X", "C2000 ¥1750E"); }},
      {"digits needed and typed", [] { return EncodeJan13("49123456789", "").fault; }},
      {"ITF digit counts", [] { return EncodeItf("149012345678", false).fault; }},
      {"ITF-14 digit counts", [] { return EncodeItf("149012345678", true).fault; }},
      {"ISBN digits", [] { return BookFault("978", "4-77777-12", "C2000 ¥1750E"); }},
      {"prefix digits", [] { return BookFault("97", "4-77777-123", "C2000 ¥1750E"); }},
      {"character and position", [] { return EncodeJan13("49123456789O", "").fault; }},
      {"full-width digit", [] { return EncodeJan13("\xEF\xBC\x94\xEF\xBC\x99" "1234567890", "").fault; }},
      {"Code 39 start/stop", [] { return EncodeCode39("*AB*C*", false, 0, 0, "", true).fault; }},
      {"Code 39 frame", [] { return EncodeCode39("AB", false, 0, 0, "").fault; }},
      {"add-on digits", [] { return EncodeJan13("4912345678904", "123").fault; }},
      {"add-on without digits", [] { return EncodeJan13("4912345678904", "-").fault; }},
      {"empty data", [] { return EncodeJan13("", "").fault; }},
      {"empty ISBN", [] { return BookFault("978", "", "C2000 ¥1750E"); }},
      {"data too long", [] { return EncodeJan13(std::string(255, '1'), "").fault; }},
      {"price code form", [] { return BookFault("978", "4-77777-123", "C2000 ¥1750円"); }},
      {"price code head", [] { return BookFault("978", "4-77777-123", "D2000 ¥1750E"); }},
      {"bar-width correction", [] { return std::string(kCorrectionFault); }},
      {"capacity", [] { return CapacityFault(3750, 2329, ""); }},
      {"add-on gap under the correction", [] { return std::string(kAddOnGapCorrectionFault); }},
      {"Code 93 character", [] {
         // The data field is length-prefixed: byte 0 holds the count and the bytes follow it.
         // typed.size() is the byte count, 6 here, not a character count, and it must fit in a
         // uint8_t.
         Code93Params p{};
         const std::string_view typed = "AB\xE2\x82\xAC" "C";
         p.data[0] = static_cast<std::uint8_t>(typed.size());
         std::copy(typed.begin(), typed.end(), p.data + 1);
         return CheckCode93(p).fault;
       }},
      {"Code 128 switch outside 編集", [] { return Code128Fault("abc<CODE A>", Code128CodeSetMode::kBest); }},
      {"Code 128 code set", [] { return Code128Fault("abc", Code128CodeSetMode::kA); }},
      {"Code 128 too long", [] { return Code128DataTooLongFault(); }},
      {"GS1-128 too long once completed", [] {
         // No data is stored; the row relies on the GS1-128 factory numbers alone giving the
         // too-long-once-completed fault.
         Code128Params p = Code128FactoryNumbers(true);
         return Code128DataFault(p);
       }},
      {"magazine price digits", [] {
         // The fields are split out of the test parameters, the price is replaced, and all are
         // written back into p. data, addOn and check are outputs this row ignores; the fault is
         // then read from p.
         MagzParams p = magz_test::Params();
         MagzCodeFieldTexts fields = MagzCodeFields(p);
         fields[kMagzPriceField] = "00680";
         std::string data, addOn;
         char check[2] = {};
         SetMagzCodeFields(p, fields, data, addOn, check);
         return MagzDataFault(p);
       }},
      // the 2-D panels' faults, as the fault-line table types them
      {"Micro QR capacity", [] { return CapacityFault(40, 21, ""); }},
      {"rMQR capacity", [] { return CapacityFault(400, 219, ""); }},
      {"Data Matrix capacity", [] { return CapacityFault(3336, 1558, "コードワード"); }},
      {"PDF417 capacity", [] { return CapacityFault(2565, 270, "コードワード"); }},
      {"numeric mode", [] { return CharacterFault("数字モード", "12Ａ4", 2); }},
      {"alphanumeric mode", [] { return CharacterFault("英数字モード", "AB-1a", 4); }},
      {"numeric compaction", [] { return CharacterFault("数字圧縮", "12a3", 2); }},
      {"QR family field", [] { return TooLongFault(65535); }},
      {"Data Matrix field", [] { return TooLongFault(16383); }},
      {"PDF417 field", [] { return TooLongFault(8191); }},
      {"excluded characters", [] { return TooLongFault(31, kExcludedFieldName); }},
      // a note while "作成" is enabled
      {"JAN/UPC scale below the rules", [] { return EanScaleNote(0.6); }},
  };
  const std::string help = HelpText();
  for (const Row& r : rows) {
    const std::string fault = r.fault();
    // An empty fault means the check accepted the data, so the row would prove nothing. The test
    // stops there, naming the row.
    ASSERT_FALSE(fault.empty()) << r.kind;
    // The 「」 brackets make the whole fault text appear as one quotation, not merely as part of
    // some longer sentence.
    EXPECT_NE(help.find("「" + fault + "」"), std::string::npos) << r.kind << ": no help page quotes 「" << fault << "」";
  }
}

}  // namespace
