// Numbers typed into the data-merge panels' edits: what each text reads as, and steps held within
// 32 bits.
#include "merge/typed_number.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string_view>

namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

TEST(TypedNumber, ReadsTheNumberAtTheStartOfTheText) {
  struct Case {
    std::string_view text;
    double real;
    std::int32_t integer;
  };
  const Case cases[] = {
      {"12", 12, 12},          {" +12.5 mm", 12.5, 12},  {"\t-3", -3, -3},        {"-12.7", -12.7, -12},
      {".5", 0.5, 0},          {"1e3", 1000, 1},         {"1e30", 1e30, 1},       {"abc", 0, 0},
      {"", 0, 0},              {"+", 0, 0},              {"-", 0, 0},             {"nan", 0, 0},
      {"inf", 0, 0},           {"-inf", 0, 0},           {"1e999", 0, 1},         {"++1", 0, 0},
      {"99999999999999999999", 1e20, kMax},              {"-99999999999999999999", -1e20, kMin},
      {"2147483648", 2147483648.0, kMax},                {"-2147483649", -2147483649.0, kMin},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TypedReal(c.text), c.real);
    EXPECT_EQ(TypedInteger(c.text), c.integer);
  }
}

TEST(TypedNumber, RealsAndStepsAreHeldWithin32Bits) {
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
