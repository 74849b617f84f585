#include "merge/typed_number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace {

constexpr std::int32_t kLowest = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kHighest = std::numeric_limits<std::int32_t>::max();

std::string_view NumberStart(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  return text;
}

}  // namespace

double TypedReal(std::string_view text) {
  text = NumberStart(text);
  // Only a decimal number counts: from_chars would also take "inf" and "nan".
  const std::size_t digits = text.size() > 1 && text.front() == '-' ? 1 : 0;
  if (text.size() <= digits || !(std::isdigit(static_cast<unsigned char>(text[digits])) || text[digits] == '.'))
    return 0;
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  return ec == std::errc() && std::isfinite(value) ? value : 0;
}

std::int32_t TypedInteger(std::string_view text) {
  text = NumberStart(text);
  std::int64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec == std::errc::result_out_of_range) return text.front() == '-' ? kLowest : kHighest;
  if (ec != std::errc()) return 0;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, kLowest, kHighest));
}

std::int32_t ClampToInt32(double value) {
  if (std::isnan(value)) return 0;
  return static_cast<std::int32_t>(std::clamp(std::trunc(value), double{kLowest}, double{kHighest}));
}

std::int32_t StepInteger(std::int32_t value, std::int64_t delta) {
  delta = std::clamp<std::int64_t>(delta, kLowest, kHighest);  // the sum then stays within 64 bits
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{value} + delta, kLowest, kHighest));
}
