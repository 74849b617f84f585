// The book code panel's one reading of a typed classification-and-price code, by a seeded
// property: "C" and four digits, blanks, a yen sign ("¥", "￥", "\") or none, a price of up to five
// digits with thousands separators in their places or not, an end mark ("E", ",-", "-") or none,
// and the slips hands make (a letter O for a zero, a decimal point, a full-width digit, a stray
// letter, a sixth digit). Each is refused or made; a made symbol's two rows read (zxing-cpp) as the
// ISBN typed and as "192", the classification and the price in five digits with the check digit
// the test computes; a refused one shows "?" for the lower row.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "symbologies/eanupc/book/book_view.h"
#include "tests/support/panel_property.h"
#include "tests/support/table_size.h"

namespace book_property_testing {

using testing_support::TypedTextRandom;

// The inputs: all of them in the release build, the first quarter under the sanitizers (the same seeds).
constexpr int kInputs = static_cast<int>(testing_support::TableSize(120, 30));

struct Typed {
  std::string text;
  std::optional<std::string> lower;  // the lower row the test expects; nothing: refused
};

Typed Next(TypedTextRandom& r) {
  const std::string classification = r.Digits(4);
  const int n = r.Chance(10) ? 6 : r.Below(6);  // 0 to 5 price digits, now and then 6
  const std::string price = r.Digits(n);
  bool sound = n <= 5;
  // the price with thousands separators where they belong, or misplaced
  std::string shown = price;
  if (n >= 4 && r.Chance(40)) shown.insert(shown.size() - 3, ",");
  if (n >= 2 && r.Chance(10)) {
    shown.insert(1, ",");
    sound = n == 4 && shown.find(',', 2) == std::string::npos;  // "1,234" is still right
  }
  const std::string blanks = r.Draw(" ", r.Below(2));
  const std::string yen = r.Pick<std::string>({"¥", "￥", "\\", ""});
  // digits straight after the classification's four make it longer: refused
  if (blanks.empty() && yen.empty() && n > 0) sound = false;
  std::string text = "C" + classification + blanks + yen + shown + r.Pick<std::string>({"E", ",-", "-", "", "E "});
  if (r.Chance(25)) {
    // a slip: a character no price code holds, put anywhere after the "C"
    const std::string slip = r.Pick<std::string>({"O", ".", "０", "e", "A", "円", "$"});
    std::size_t at = 1 + static_cast<std::size_t>(r.Below(static_cast<int>(text.size())));
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
    text.insert(at, slip);
    sound = false;
  }
  Typed t{text, std::nullopt};
  if (sound) {
    const std::string digits = "192" + classification + std::string(5 - price.size(), '0') + price;
    t.lower = digits + testing_support::Gs1CheckDigit(digits);
  }
  return t;
}

class BookProperty : public testing_support::PanelPropertyTest {};

TEST_F(BookProperty, TypedPriceCodesAreRefusedOrReadAsTyped) {
  OpenPanel(BarcodeType::kBook);
  Type(book_ids::kIsbnData, "4-77777-123");
  const std::string upper = "978477777123" + std::string(1, testing_support::Gs1CheckDigit("978477777123"));
  const testing_support::PanelIds ids{.data = book_ids::kPriceCode, .create = 1041, .check = book_ids::kLowerDigits};
  testing_support::PropertyFailures failures;
  int made = 0, refused = 0;
  TypedTextRandom random(1920);  // fixed: failures replay
  for (int n = 0; n < kInputs; ++n) {
    const Typed t = Next(random);
    const std::string what = ::testing::PrintToString(t.text) + " input " + std::to_string(n);
    const auto out = TypeAndMake(ids, t.text, {.ean13Rows = true});
    if (!out.made) {
      ++refused;
      if (t.lower) failures.Add("refused", what + " (" + *t.lower + " expected)");
      if (out.check != "?") failures.Add("refused without \"?\"", what + " shows " + out.check);
      continue;
    }
    ++made;
    std::vector<std::string> rows;
    for (const auto& d : out.read) rows.push_back(d.text);
    if (!t.lower)
      failures.Add("made", what + " reads " + ::testing::PrintToString(rows));
    else if (rows != std::vector<std::string>{upper, *t.lower})
      failures.Add("read other data", what + " reads " + ::testing::PrintToString(rows) + ", not " + *t.lower);
  }
  EXPECT_EQ(failures.Total(), 0) << failures.Summary();
  EXPECT_GT(made, kInputs / 3);
  EXPECT_GT(refused, kInputs / 8);
}

}  // namespace book_property_testing
