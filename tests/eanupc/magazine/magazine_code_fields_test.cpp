// The magazine code's digit fields: normalisation, splitting the data into the fields and composing
// it back, the code and field edits, and the size setter's derived bar height.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "plugin/strings.h"
#include "symbologies/eanupc/magazine/magazine_code_fields.h"
#include "tests/eanupc/magazine/magazine_test_support.h"

namespace {

TEST(MagzCodeFields, NormalizeDigitField) {
  struct Case {
    const char* text;
    std::size_t n;
    const char* out;
  };
  const Case cases[] = {{"12", 3, "012"}, {"4a", 2, "40"}, {"12345", 3, "345"}, {"", 1, "0"}, {"491", 3, "491"}};
  for (const Case& c : cases) EXPECT_EQ(NormalizeDigitField(c.text, c.n), c.out) << c.text;
}

TEST(MagzCodeFields, SplitAndCompose) {
  MagzParams p = magz_test::Params();
  SplitMagzData(p.dataText(), p.addOnText(), p);
  EXPECT_EQ(MagzCodeFields(p), (MagzCodeFieldTexts{"491", "2", "12345", "01", "6", "0", "0680"}));
  SetMagzTextField(p.labelSuffix, "2");
  SplitMagzData(p.dataText(), p.addOnText(), p);
  EXPECT_EQ(MagzFieldText(p.codeFields[kMagzIssueField]), "1") << "printed without its 0";
  EXPECT_EQ(ComposeMagzData(p), 1);
  EXPECT_EQ(p.dataText(), "491212345016") << "padded back to two digits";
  EXPECT_EQ(p.addOnText(), "00680");
}

TEST(MagzCodeFields, ComposePadsShortDataAndKeepsTheRest) {
  MagzParams p = magz_test::Params("49", "1");  // short, as tags or presets may give it
  SplitMagzData(p.dataText(), p.addOnText(), p);
  EXPECT_EQ(MagzCodeFields(p), (MagzCodeFieldTexts{"49", "", "", "", "", "1", ""}));
  ComposeMagzData(p);
  EXPECT_EQ(p.dataText(), "049000000000");
  EXPECT_EQ(p.addOnText(), "10000");
  MagzParams q = magz_test::Params("4912123450169", "00680");
  SplitMagzData(q.dataText(), q.addOnText(), q);
  ComposeMagzData(q);
  EXPECT_EQ(q.dataText(), "491212345016") << "the fields' code, its check digit computed from them";
}

TEST(MagzCodeFields, SetCodeStoresTheDigitsAsTyped) {
  struct Case {
    const char* data;
    const char* addOn;
    const char* storedData;
    const char* storedAddOn;
    std::int16_t addOnKind;
  };
  const Case cases[] = {
      {"4912123450166", "00680", "491212345016", "00680", 3},  // typed check digit dropped
      {"491212345016", "12", "491212345016", "12", 2},        // a two-digit add-on stays one
      {"491212345016", "", "491212345016", "", 1},            // an empty add-on is no add-on
  };
  for (const Case& c : cases) {
    MagzParams p = magz_test::Params();
    std::string data = c.data, addOn = c.addOn;
    char check[2] = {};
    EXPECT_EQ(SetMagzCode(p, data, addOn, check), 0) << c.data;
    EXPECT_EQ(data, c.storedData);
    EXPECT_EQ(addOn, c.storedAddOn);
    EXPECT_EQ(p.dataText(), c.storedData);
    EXPECT_EQ(p.addOnKind, c.addOnKind);
    EXPECT_NE(check[0], '?');
  }
}

// What is not ASCII digits, and a JAN code or add-on typed short or long, is refused as typed,
// never padded or cut into another valid code; the fields stay showable.
TEST(MagzCodeFields, SetCodeRefusesWhatIsNotACode) {
  struct Case {
    const char* data;
    const char* addOn;
  };
  const Case cases[] = {
      {"\xEF\xBC\x94\xEF\xBC\x99\xEF\xBC\x91\xEF\xBC\x92", "00680"},  // full-width ４９１２
      {"49121abc", "00680"},
      {"49-2123450166", "00680"},
      {"", "00680"},
      {"491212345016", "12a"},
      {"491212345016", "\xEF\xBC\x90\xEF\xBC\x90"},
      {"4912", "00680"},
      {"49121234501", "00680"},            // one digit short
      {"49121234501661", "00680"},         // one past the check digit
      {"4912123450161", "00680"},          // a wrong check digit, never corrected
      {"491212345016", "1"},
      {"491212345016", "0068"},
      {"491212345016", "006800"},
  };
  for (const Case& c : cases) {
    MagzParams p = magz_test::Params();
    std::string data = c.data, addOn = c.addOn;
    char check[2] = {};
    EXPECT_EQ(SetMagzCode(p, data, addOn, check), 1) << c.data << " " << c.addOn;
    EXPECT_EQ(check[0], '?');
    EXPECT_EQ(data, c.data);
    EXPECT_EQ(addOn, c.addOn);
    EXPECT_EQ(p.addOnKind, 0);
    for (const std::string& field : MagzCodeFields(p)) EXPECT_TRUE(IsWellFormedUtf8(field)) << c.data;
  }
}

// The issue and the price are numbers: typed without their leading zeros they are padded; every
// other field is a code, typed whole.
TEST(MagzCodeFields, SetCodeFieldsPadsTheIssueAndThePriceAndComposes) {
  MagzParams p = magz_test::Params();
  MagzCodeFieldTexts fields{"491", "3", "12345", "7", "8", "9", "12"};
  std::string data, addOn;
  char check[2] = {};
  EXPECT_EQ(SetMagzCodeFields(p, fields, data, addOn, check), 0);
  EXPECT_EQ(fields, (MagzCodeFieldTexts{"491", "3", "12345", "07", "8", "9", "0012"}));
  EXPECT_EQ(data, "491312345078");
  EXPECT_EQ(addOn, "90012");
  MagzCodeFieldTexts small{"491", "2", "12345", "01", "6", "0", "680"};
  EXPECT_EQ(SetMagzCodeFields(p, small, data, addOn, check), 0);
  EXPECT_EQ(small[kMagzPriceField], "0680");
  MagzCodeFieldTexts none{"491", "2", "12345", "01", "6", "", ""};
  EXPECT_EQ(SetMagzCodeFields(p, none, data, addOn, check), 0);
  EXPECT_EQ(addOn, "") << "both add-on fields empty: no add-on";
  EXPECT_EQ(p.addOnKind, 1);
}

// A field that is not exactly its digits refuses the code as typed: nothing is cut to its last
// digits, padded into a code or read as "0".
TEST(MagzCodeFields, SetCodeFieldsRefusesWhatTheFieldsCannotHoldAsTyped) {
  const MagzCodeFieldTexts cases[] = {
      {"491", "x", "12345", "01", "6", "0", "0680"},
      {"491", "2", "12345", "01", "", "0", "0680"},
      {"491", "2", "12345", "01", "6", "0", "12345"},
      {"491", "2", "12345", "01", "6", "0", "10000"},
      {"491", "2", "12345", "01", "6", "", "12345"},  // with the empty reserve, five digits
      {"491", "2", "12345", "01", "6", "0", ""},
      {"491", "2", "\xEF\xBC\x91", "01", "6", "0", "0680"},
      {"4912", "2", "12345", "01", "6", "0", "0680"},   // the flag typed with the year digit
      {"49", "2", "12345", "01", "6", "0", "0680"},     // a code typed short
      {"491", "2", "123456", "01", "6", "0", "0680"},   // one digit past the magazine code
      {"491", "2", "2345", "01", "6", "0", "0680"},
      {"491", "2", "12345", "123", "6", "0", "0680"},
      {"491", "2", "12345", "01", "6", "0", "000680"},  // leading zeros past the field
      {"491", "2", "12345", "0 1", "6", "0", "0680"},
      {"491", "2", "12345", "01", "6", "0", "068O"},
  };
  for (const MagzCodeFieldTexts& typed : cases) {
    MagzParams p = magz_test::Params();
    MagzCodeFieldTexts fields = typed;
    std::string data, addOn;
    char check[2] = {};
    EXPECT_EQ(SetMagzCodeFields(p, fields, data, addOn, check), 1) << testing::PrintToString(typed);
    EXPECT_EQ(check[0], '?');
    EXPECT_EQ(p.addOnKind, 0);
    EXPECT_EQ(fields, typed) << "the fields keep what was typed";
    // The fields typed right again make the code of the fields alone: nothing of the refused text
    // stays behind the twelve digits (a stray character there would pass for a check digit).
    MagzCodeFieldTexts right{"491", "2", "12345", "01", "6", "0", "0680"};
    EXPECT_EQ(SetMagzCodeFields(p, right, data, addOn, check), 0);
    EXPECT_EQ(data, "491212345016") << testing::PrintToString(typed);
    EXPECT_EQ(addOn, "00680");
  }
}

TEST(MagzCodeFields, SizeRefusesBarsOfNoLength) {
  MagzParams p = magz_test::Params();
  p.scale = 2;
  double value = 40;
  SetMagzSize(p, &value);
  EXPECT_DOUBLE_EQ(p.barHeight, 18);
  EXPECT_DOUBLE_EQ(value, 40);
  for (double typed : {1.0, 4.0}) {  // less than the margins (2 x 2 mm shown), and the margins alone
    value = typed;
    EXPECT_FALSE(SetMagzSize(p, &value));
    EXPECT_DOUBLE_EQ(p.barHeight, 18);
    EXPECT_DOUBLE_EQ(value, 40) << "the total held";
  }
  value = std::numeric_limits<double>::quiet_NaN();  // no number: the total held, nothing told
  EXPECT_TRUE(SetMagzSize(p, &value));
  EXPECT_DOUBLE_EQ(value, 40);
  p.sizeBasis = 1;
  value = 1;
  EXPECT_TRUE(SetMagzSize(p, &value));
  EXPECT_DOUBLE_EQ(p.barHeight, 0.5);
}

}  // namespace
