#include "plugin/measurement.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "plugin/strings.h"

#include "plugin/suites.h"
#include "platform/suites/user.h"

std::optional<std::int32_t> HostUnitOfRulerUnit(std::int32_t rulerUnit) {
  if (rulerUnit < 1 || rulerUnit > static_cast<std::int32_t>(kRulerUnitToHostUnit.size())) return std::nullopt;
  return kRulerUnitToHostUnit[static_cast<std::size_t>(rulerUnit - 1)];
}

namespace {

constexpr std::int32_t kPrecision = 4;

// A length in points as a number in the unit: formatted as the host shows it, then read back, so
// that the limits are rounded as the user sees them.
AIErr PointsToUnit(const AIUserSuite& user, AIReal points, std::int32_t unit, AIReal* out) {
  std::u16string text;
  if (AIErr e = user.FormatMeasurement(points, unit, kPrecision, &text); e != kNoErr) return e;
  return user.ParseReal(text.c_str(), out);
}

}  // namespace

std::string RulerLengthText(double points, std::int32_t rulerUnit, std::int32_t precision) {
  constexpr std::int32_t kRulerPoints = 3;
  const std::int32_t unit = HostUnitOfRulerUnit(rulerUnit).value_or(*HostUnitOfRulerUnit(kRulerPoints));
  std::u16string text;
  if (const AIUserSuite* user = HostSuite<AIUserSuite>();
      user && user->FormatMeasurement(points, unit, precision, &text) == kNoErr)
    return FromHostText(text);
  char number[64];
  std::snprintf(number, sizeof number, "%.*f pt", static_cast<int>(std::clamp(precision, 0, 10)), points);
  return number;
}

std::optional<double> ReadTypedNumber(std::u16string_view typed) {
  const AIUserSuite* user = HostSuite<AIUserSuite>();
  if (!user) return std::nullopt;
  // Every minus-like character an input method types is a minus here as in every number field.
  std::u16string text(typed);
  for (char16_t& c : text)
    if (IsTypedMinus(c)) c = u'-';
  AIReal value = 0;
  if (user->ParseReal(text.c_str(), &value) != kNoErr || !std::isfinite(value)) return std::nullopt;
  return value;
}

namespace {

// Full-width ASCII, every minus-like character (IsTypedMinus) and the ideographic space as their
// ASCII forms (UTF-16 units outside them stay, as 0xFFFF, a character that is never part of a
// number or a label).
std::string FoldTyped(std::u16string_view typed) {
  std::string out;
  out.reserve(typed.size());
  for (const char16_t c : typed) {
    if (c >= 0xFF01 && c <= 0xFF5E) out += static_cast<char>(c - 0xFF01 + 0x21);
    else if (IsTypedMinus(c)) out += '-';
    else if (c == 0x3000) out += ' ';
    else if (c < 0x80) out += static_cast<char>(c);
    else out += '\xFF';
  }
  return out;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The length of the decimal number at the start of s ([+-] digits [. digits] [e [+-] digits]); 0
// when none stands there.
std::size_t NumberLength(std::string_view s) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    std::size_t k = i + 1;
    if (k < s.size() && (s[k] == '+' || s[k] == '-')) ++k;
    const std::size_t from = k;
    while (k < s.size() && IsDigit(s[k])) ++k;
    if (k > from) i = k;
  }
  return i;
}

const char* UnitName(FieldUnit unit) {
  switch (unit) {
    case FieldUnit::kMillimetres: return "mm";
    case FieldUnit::kPoints: return "pt";
    case FieldUnit::kMicrometres: return "1/1000 mm";
    case FieldUnit::kPercent: return "%";
    case FieldUnit::kEm: return "1/1000 em";
    case FieldUnit::kPlain:
    case FieldUnit::kWhole: break;
  }
  return "";
}

// "この欄は", or "「field」は" for a named field.
std::string FieldSubject(std::string_view field) {
  return field.empty() ? std::string("この欄は") : "「" + std::string(field) + "」は";
}

std::string UnitRefusal(FieldUnit unit, std::u16string_view typed, std::string_view field) {
  const std::string shown = FromHostText(std::u16string(typed));
  const std::string subject = FieldSubject(field);
  if (unit == FieldUnit::kWhole) return subject + "整数で入力してください（入力は " + shown + "）";
  if (unit == FieldUnit::kPlain) return subject + "単位を付けずに入力してください（入力は " + shown + "）";
  return subject + " " + UnitName(unit) + " で入力してください（入力は " + shown + "）";
}

// The text folded and without the blanks around it.
std::string_view Trimmed(const std::string& folded) {
  std::string_view s = folded;
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

bool IsTypedMinus(char16_t c) {
  switch (c) {
    case u'-':
    case 0x2010:  // hyphen
    case 0x2011:  // non-breaking hyphen
    case 0x2012:  // figure dash
    case 0x2013:  // en dash
    case 0x2014:  // em dash
    case 0x2015:  // horizontal bar
    case 0x2212:  // minus sign
    case 0x30FC:  // katakana prolonged sound mark
    case 0xFE63:  // small hyphen-minus
    case 0xFF0D:  // full-width hyphen-minus
    case 0xFF70:  // half-width prolonged sound mark
      return true;
    default:
      return false;
  }
}

std::optional<TypedWholeNumber> ReadTypedWholeNumber(std::u16string_view typed) {
  const std::string folded = FoldTyped(typed);
  std::string_view s = Trimmed(folded);
  TypedWholeNumber number;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    number.negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty() || !std::all_of(s.begin(), s.end(), IsDigit)) return std::nullopt;
  const std::size_t first = s.find_first_not_of('0');
  number.digits = first == std::string_view::npos ? "0" : std::string(s.substr(first));
  if (number.digits == "0") number.negative = false;
  return number;
}

std::optional<TypedWholeNumber> ReadTypedWholeNumber(std::string_view utf8) {
  // The characters of the Basic Multilingual Plane, where every character of a number lies; any
  // other (and a byte of no character) as U+FFFF, which no number holds.
  std::u16string typed;
  typed.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    const std::size_t n = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
    bool whole = n > 0 && i + n <= utf8.size();
    char32_t c = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
    for (std::size_t k = 1; whole && k < n; ++k) {
      const auto t = static_cast<unsigned char>(utf8[i + k]);
      whole = (t & 0xC0) == 0x80;
      c = (c << 6) | (t & 0x3F);
    }
    typed.push_back(whole && c < 0x10000 ? static_cast<char16_t>(c) : u'\uFFFF');
    i += whole ? n : 1;
  }
  return ReadTypedWholeNumber(std::u16string_view(typed));
}

FieldNumber ReadFieldNumber(std::u16string_view typed, FieldUnit unit, std::string_view field) {
  const AIUserSuite* user = HostSuite<AIUserSuite>();
  if (!user) return {};
  const std::string folded = FoldTyped(typed);
  const std::string_view s = Trimmed(folded);
  const std::size_t length = NumberLength(s);
  if (length == 0) return {};  // empty, or no number: the field keeps its value
  const std::string number(s.substr(0, length));
  AIReal value = 0;
  if (user->ParseReal(ToHostText(number).c_str(), &value) != kNoErr || !std::isfinite(value)) return {};
  std::string_view label = s.substr(length);
  while (!label.empty() && IsBlank(label.front())) label.remove_prefix(1);
  const bool length_unit =
      unit == FieldUnit::kMillimetres || unit == FieldUnit::kPoints || unit == FieldUnit::kMicrometres;
  if (!label.empty()) {
    const bool letters = std::all_of(label.begin(), label.end(), [](char c) {
      return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '"';
    });
    // A length label: the host converts the number into the field's unit (1/1000 mm through mm).
    AIMeasurementOptions inField;
    inField.unit = unit == FieldUnit::kPoints ? kAIPointUnits : kAIMillimeterUnits;
    inField.minimum = -1e300;
    inField.maximum = 1e300;
    inField.precision = 10;
    std::u16string shown;
    AIReal converted = 0;
    if (unit == FieldUnit::kPercent && label == "%") {
      // the field's own unit
    } else if (length_unit && letters &&
               user->EvaluateMeasurement(ToHostText(number + std::string(label)).c_str(), inField, &shown,
                                         &converted) == kNoErr &&
               std::isfinite(converted)) {
      value = unit == FieldUnit::kMicrometres ? converted * 1000 : converted;
    } else {
      return {std::nullopt, UnitRefusal(unit, typed, field)};
    }
  }
  if (unit == FieldUnit::kWhole && value != std::trunc(value)) return {std::nullopt, UnitRefusal(unit, typed, field)};
  if (value == 0) value = 0;  // "-0" is 0
  return {value, {}};
}

std::string RulerLengthRefusal(std::u16string_view typed, std::string_view field) {
  const std::string folded = FoldTyped(typed);
  if (NumberLength(Trimmed(folded)) == 0) return {};
  return FieldSubject(field) + "長さ（数と mm、cm、pt などの単位）で入力してください（入力は " +
         FromHostText(std::u16string(typed)) + "）";
}

AIErr ParseMeasurementText(std::u16string_view typed, AIReal minimum, AIReal maximum, std::u16string* text,
                           AIReal* value, std::int32_t rulerUnit) {
  const AIUserSuite* user = HostSuite<AIUserSuite>();
  if (!user) return kCantHappenErr;
  std::u16string input(typed);
  for (char16_t& c : input)
    if (IsTypedMinus(c)) c = u'-';
  // An emptied field is no length: the caller keeps the one it held (the host would give the
  // default, which is not always the value held).
  if (input.find_first_not_of(u" \t\u3000") == std::u16string::npos) return kBadNumberErr;
  const auto unit = HostUnitOfRulerUnit(rulerUnit);
  if (!unit) {
    // Unknown unit: a plain number, clamped. A non-finite number is no number: it would pass both
    // comparisons below unclamped.
    AIReal v = 0;
    if (AIErr e = user->ParseReal(input.c_str(), &v); e != kNoErr) return e;
    if (!std::isfinite(v)) return kBadNumberErr;
    if (v < minimum) v = minimum;
    if (v > maximum) v = maximum;
    std::u16string shown;
    if (AIErr e = user->FormatReal(v, kPrecision, &shown); e != kNoErr) return e;
    *text = std::move(shown);
    *value = v;
    return kNoErr;
  }
  // The expression in the ruler unit, with the limits and the current value in that unit.
  AIMeasurementOptions inUnit;
  inUnit.unit = *unit;
  inUnit.precision = kPrecision;
  if (AIErr e = PointsToUnit(*user, minimum, *unit, &inUnit.minimum); e != kNoErr) return e;
  if (AIErr e = PointsToUnit(*user, maximum, *unit, &inUnit.maximum); e != kNoErr) return e;
  if (AIErr e = PointsToUnit(*user, *value, *unit, &inUnit.defaultValue); e != kNoErr) return e;
  std::u16string normalised;
  AIReal number = 0;
  if (AIErr e = user->EvaluateMeasurement(input.c_str(), inUnit, &normalised, &number); e != kNoErr) return e;
  // The normalised text again, in points, for the value.
  AIMeasurementOptions inPoints;
  inPoints.unit = kAIPointUnits;
  inPoints.minimum = minimum;
  inPoints.maximum = maximum;
  inPoints.defaultValue = minimum;
  inPoints.precision = kPrecision;
  std::u16string discarded;
  AIReal points = 0;
  if (AIErr e = user->EvaluateMeasurement(normalised.c_str(), inPoints, &discarded, &points); e != kNoErr) return e;
  if (!std::isfinite(points)) return kBadNumberErr;
  *text = std::move(normalised);
  *value = points;
  return kNoErr;
}

void SetSpinAcceleration(ui::WindowRef spin, std::int32_t rulerUnit) {
  if (!spin) return;
  std::uint32_t increment = 10;
  switch (rulerUnit) {
    case 1:
    case 2: increment = 1; break;
    case 4:
    case 6:
    case 8: increment = 100; break;
    default: break;
  }
  ui::SetSpinAccel(spin, {ui::SpinAccel{0, increment}});
}
