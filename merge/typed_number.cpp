/*
 * Reads the numbers typed into edit fields through ReadFieldNumber and keeps every integer result
 * within 32 bits. The Typed functions read a given text, the Edit functions first fetch an edit's
 * text, and the Take functions also report, through TellRefusedNumber, a number the field's unit
 * refuses. ClampToInt32 and StepInteger are the two ways a wider value becomes an int32_t, so that
 * a narrowing cast or an up-down step never leaves the type's range.
 */
#include "merge/typed_number.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "plugin/measurement.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "plugin/ui/dialog_helpers.h"
#include "platform/suites/user.h"

namespace {

constexpr std::int32_t kLowest = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kHighest = std::numeric_limits<std::int32_t>::max();

}  // namespace

std::optional<double> TypedReal(std::u16string_view text) { return ReadFieldNumber(text, FieldUnit::kPlain).value; }

std::optional<std::int32_t> TypedInteger(std::u16string_view text) {
  const auto value = ReadFieldNumber(text, FieldUnit::kWhole).value;
  if (!value) return std::nullopt;
  return ClampToInt32(*value);
}

std::optional<double> TakeEditNumber(ui::WindowRef edit, FieldUnit unit, std::string_view field, bool* refused) {
  if (refused) *refused = false;
  if (!edit) return std::nullopt;
  const FieldNumber read = ReadFieldNumber(ui::GetText(edit), unit, field);
  if (!read.refusal.empty()) {
    TellRefusedNumber(read.refusal);
    if (refused) *refused = true;
  }
  return read.value;
}

std::optional<std::int32_t> TakeEditInteger(ui::WindowRef edit, std::string_view field) {
  const auto value = TakeEditNumber(edit, FieldUnit::kWhole, field);
  if (!value) return std::nullopt;
  return ClampToInt32(*value);
}

void TellRefusedNumber(std::string_view refusal) {
  if (const auto* user = HostSuite<AIUserSuite>())
    user->MessageAlert(ToHostText(std::string(refusal) + "\n［組版QAVI7］").c_str());
}

std::optional<double> EditReal(ui::WindowRef edit) {
  if (!edit) return std::nullopt;
  return TypedReal(ui::GetText(edit));
}

std::optional<std::int32_t> EditInteger(ui::WindowRef edit) {
  if (!edit) return std::nullopt;
  return TypedInteger(ui::GetText(edit));
}

void StepIntegerEdit(ui::WindowRef edit, std::int64_t delta) {
  if (const auto typed = EditInteger(edit)) SetWindowInteger(StepInteger(*typed, delta), edit);
}

std::int32_t ClampToInt32(double value) {
  // NaN has no place in the clamp's ordering, so it is mapped to 0 first. Otherwise 3.9 truncates
  // to 3, -3.9 to -3, and 1e12 clamps to 2147483647.
  if (std::isnan(value)) return 0;
  return static_cast<std::int32_t>(std::clamp(std::trunc(value), double{kLowest}, double{kHighest}));
}

std::int32_t StepInteger(std::int32_t value, std::int64_t delta) {
  // Example: value 2147483647 and delta 10 sum to 2147483657 in 64 bits, which then clamps to
  // 2147483647. Clamping delta first keeps a delta near the 64-bit limit from overflowing that
  // sum.
  delta = std::clamp<std::int64_t>(delta, kLowest, kHighest);  // the sum then stays within 64 bits
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{value} + delta, kLowest, kHighest));
}
