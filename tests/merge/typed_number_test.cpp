// Numbers typed into the data-merge panels' edits, read the one way every panel reads a typed
// number: what each text reads as, the texts that are no number or more than one, and steps held
// within 32 bits.
#include "merge/typed_number.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "host/host_app.h"
#include "host/suites.h"
#include "plugin/measurement.h"
#include "plugin/suites.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// The host's number reading is reached through the module's suites.
class TypedNumber : public ::testing::Test {
 protected:
  void SetUp() override {
    host::HostOptions o;
    o.home = home_.path();
    app_ = std::make_unique<host::HostApp>(o);
    sSPBasic = app_->suiteObjects().Basic();
    suites_ = std::make_unique<::Suites>();
    ASSERT_EQ(suites_->Error(), kNoErr);
  }
  void TearDown() override {
    suites_.reset();
    sSPBasic = nullptr;
  }
  testing_support::TempDir home_;
  std::unique_ptr<host::HostApp> app_;
  std::unique_ptr<::Suites> suites_;
};

TEST_F(TypedNumber, ReadsTheWholeTextOrNothing) {
  struct Case {
    const char16_t* text;
    std::optional<double> real;
    std::optional<std::int32_t> integer;
  };
  const Case cases[] = {
      {u"12", 12, 12},
      {u" +12.5 ", 12.5, std::nullopt},
      {u"12.5 mm", std::nullopt, std::nullopt},  // nothing after the number is passed over
      {u"1cm", std::nullopt, std::nullopt},
      {u"3\uFF43\uFF4D", std::nullopt, std::nullopt},
      {u"\t-3", -3, -3},
      {u"-12.7", -12.7, std::nullopt},  // a count is taken whole or not at all
      {u".5", 0.5, std::nullopt},
      {u"1e3", 1000, 1000},
      {u"\uFF11\uFF10", 10, 10},            // full-width digits, as the input method types them
      {u"\uFF10\uFF0E\uFF13", 0.3, std::nullopt},
      {u"\uFF0D\uFF15", -5, -5},            // a full-width minus
      // every minus an input method types: the prolonged sound marks, hyphens and dashes, the minus sign
      {u"\u30FC\uFF11", -1, -1},
      {u"\uFF701", -1, -1},
      {u"\u20101.5", -1.5, std::nullopt},
      {u"\u20132", -2, -2},
      {u"\u20143", -3, -3},
      {u"\u22124", -4, -4},
      {u"\u301C1", std::nullopt, std::nullopt},  // a wave dash is none
      {u"0,3", std::nullopt, std::nullopt},  // a decimal comma is no number
      {u"12x", std::nullopt, std::nullopt},
      {u"abc", std::nullopt, std::nullopt},
      {u"", std::nullopt, std::nullopt},
      {u"+", std::nullopt, std::nullopt},
      {u"-", std::nullopt, std::nullopt},
      {u"nan", std::nullopt, std::nullopt},
      {u"inf", std::nullopt, std::nullopt},
      {u"1e999", std::nullopt, std::nullopt},
      {u"++1", std::nullopt, std::nullopt},
      {u"99999999999999999999", 1e20, kMax},
      {u"-99999999999999999999", -1e20, kMin},
      {u"2147483648", 2147483648.0, kMax},
      {u"-2147483649", -2147483649.0, kMin},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("row " + std::to_string(&c - cases));
    EXPECT_EQ(TypedReal(c.text), c.real);
    EXPECT_EQ(TypedInteger(c.text), c.integer);
  }
}

// A whole number typed digit for digit (a serial step), of any length, read as every number field
// reads it: its sign (every minus an input method types), its digits without leading zeros; anything
// else is none.
TEST(TypedWholeNumber, DigitForDigitOfAnyLength) {
  struct Case {
    const char* text;
    std::optional<std::string> digits;  // "-" before a negative number's
  };
  const Case cases[] = {
      {"1", "1"},
      {" 0001 ", "1"},
      {"１０", "10"},
      {"－１", "-1"},
      {"ー１", "-1"},
      {"ｰ1", "-1"},
      {"‐1", "-1"},
      {"–1", "-1"},
      {"−1", "-1"},
      {"+7", "7"},
      {"-0", "0"},
      {"\u3000123456789012345678901234567890", "123456789012345678901234567890"},
      {"1.5", std::nullopt},
      {"1e3", std::nullopt},
      {"x10", std::nullopt},
      {"--1", std::nullopt},
      {"1-", std::nullopt},
      {"", std::nullopt},
      {"\xFF" "1", std::nullopt},  // a byte of no character
  };
  for (const Case& c : cases) {
    const std::optional<TypedWholeNumber> read = ReadTypedWholeNumber(std::string_view(c.text));
    std::optional<std::string> shown;
    if (read) shown = (read->negative ? "-" : "") + read->digits;
    EXPECT_EQ(shown, c.digits) << c.text;
  }
}

TEST(TypedNumberSteps, RealsAndStepsAreHeldWithin32Bits) {
  EXPECT_EQ(ClampToInt32(1e30), kMax);
  EXPECT_EQ(ClampToInt32(-1e30), kMin);
  EXPECT_EQ(ClampToInt32(std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_EQ(ClampToInt32(std::numeric_limits<double>::infinity()), kMax);
  EXPECT_EQ(ClampToInt32(-2.9), -2);
  EXPECT_EQ(ClampToInt32(2147483647.9), kMax);
  EXPECT_EQ(StepInteger(kMax, 1), kMax);
  EXPECT_EQ(StepInteger(kMin, -1), kMin);
  EXPECT_EQ(StepInteger(5, -10), -5);
  EXPECT_EQ(StepInteger(0, std::numeric_limits<std::int64_t>::max()), kMax);
  EXPECT_EQ(StepInteger(-1, std::numeric_limits<std::int64_t>::min()), kMin);
}

}  // namespace
