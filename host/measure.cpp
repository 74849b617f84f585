/*
 * Converts between numbers in points and the text the host shows and reads for measurements. Fold
 * first rewrites full-width characters and the minus sign to ASCII; Parser then reads either a
 * bare number with an optional label (ParseReal) or a whole arithmetic expression whose labelled
 * numbers are converted into the field's unit (Evaluate). FormatReal rounds and prints a number
 * with trailing zeros trimmed, and FormatMeasurement and Evaluate append the unit's label from the
 * kUnits table, which FindUnit searches by code.
 */
#include "host/measure.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <optional>

namespace host::measure {
namespace {

// Points per millimetre: 72 points to the inch over 25.4 mm, about 2.8346.
constexpr double kMm = 72.0 / 25.4;

// The host's measurement units: code, label, points per unit.
constexpr UnitInfo kUnits[] = {
    {kAIPointUnits, "pt", 1.0},       {kAIInchUnits, "in", 72.0},       {kAIMillimeterUnits, "mm", kMm},
    {kAICentimeterUnits, "cm", 10 * kMm}, {kAIPicaUnits, "p", 12.0},    {kAIFeetInchesUnits, "ft", 864.0},
    {kAIPixelUnits, "px", 1.0},       {kAIQUnits, "Q", kMm / 4},        {kAIMeterUnits, "m", 1000 * kMm},
    {kAIYardUnits, "yd", 2592.0},     {kAIFeetUnits, "ft", 864.0},
};
static_assert(std::size(kUnits) == 11);

// Labels read in texts (longest first where one is a prefix of another), with the unit they mean.
struct Label {
  const char* text;
  double points;
};
constexpr Label kLabels[] = {
    {"inch", 72.0}, {"pica", 12.0}, {"pt", 1.0}, {"in", 72.0}, {"mm", kMm},  {"cm", 10 * kMm}, {"px", 1.0},
    {"pc", 12.0},   {"ft", 864.0},  {"yd", 2592.0}, {"\"", 72.0}, {"Q", kMm / 4}, {"q", kMm / 4}, {"H", kMm / 4},
    {"m", 1000 * kMm}, {"p", 12.0},
};

// Full-width digits, point, signs and the minus sign read as ASCII; other characters pass as UTF-8.
std::string Fold(const std::string& in) {
  std::string out;
  for (std::size_t i = 0; i < in.size();) {
    const auto c = static_cast<unsigned char>(in[i]);
    // A three-byte UTF-8 sequence led by 0xEF covers U+F000 to U+FFFF; its code point is rebuilt
    // from the low bits of each byte so the full-width range can be tested.
    if (c == 0xEF && i + 2 < in.size()) {
      const unsigned cp = ((c & 0x0Fu) << 12) | ((static_cast<unsigned char>(in[i + 1]) & 0x3Fu) << 6) |
                          (static_cast<unsigned char>(in[i + 2]) & 0x3Fu);
      if (cp >= 0xFF01 && cp <= 0xFF5E) {  // full-width ASCII
        // Full-width forms sit at a fixed offset from ASCII: U+FF10 (full-width 0) becomes 0x0F +
        // 0x21 = 0x30, which is '0'.
        out += static_cast<char>(cp - 0xFF01 + 0x21);
        i += 3;
        continue;
      }
    }
    if (in.compare(i, 3, "\xE2\x88\x92") == 0) {  // U+2212 minus sign
      out += '-';
      i += 3;
      continue;
    }
    // Any other byte, including the rest of a multibyte sequence, is copied unchanged.
    out += in[i++];
  }
  return out;
}

class Parser {
 public:
  // unitPoints is the size in points of the unit that labelled numbers are converted into;
  // ParseReal passes 1.0.
  Parser(const std::string& text, double unitPoints) : s_(text), unit_(unitPoints) {}

  // Reads an expression that must use up the whole text, with trailing blanks allowed; "2 + 3 x"
  // fails because the "x" is left over.
  std::optional<double> Whole() {
    auto v = Expr();
    Skip();
    if (!v || i_ != s_.size()) return std::nullopt;
    return v;
  }

  // A number and an optional label, nothing else.
  std::optional<double> PlainNumber() {
    Skip();
    auto v = Number();
    if (!v) return std::nullopt;
    Skip();
    // The label is read only so that the text may carry one; its value is dropped, so "12 mm"
    // gives 12.
    MatchLabel();
    Skip();
    if (i_ != s_.size()) return std::nullopt;
    return v;
  }

 private:
  void Skip() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t')) ++i_;
  }
  // Scans a signed decimal with an optional exponent and leaves i_ unmoved on failure. A lone "."
  // has no digits and is refused; "1.2.3" is scanned whole, but from_chars stops after "1.2", so
  // the end check rejects it.
  std::optional<double> Number() {
    std::size_t j = i_;
    if (j < s_.size() && (s_[j] == '-' || s_[j] == '+')) ++j;
    const std::size_t digits = j;
    while (j < s_.size() && ((s_[j] >= '0' && s_[j] <= '9') || s_[j] == '.')) ++j;
    if (j == digits || (j == digits + 1 && s_[digits] == '.')) return std::nullopt;
    if (j < s_.size() && (s_[j] == 'e' || s_[j] == 'E')) {
      std::size_t k = j + 1;
      if (k < s_.size() && (s_[k] == '-' || s_[k] == '+')) ++k;
      const std::size_t e = k;
      while (k < s_.size() && s_[k] >= '0' && s_[k] <= '9') ++k;
      // An "e" with no digits after it is not taken as an exponent, so "2e" reads the 2 and leaves
      // the "e".
      if (k > e) j = k;
    }
    double v = 0;
    // std::from_chars does not accept a leading '+', so it is stepped over; a '-' is left for
    // from_chars to read.
    const char* first = s_.data() + i_ + (s_[i_] == '+' ? 1 : 0);
    auto [p, ec] = std::from_chars(first, s_.data() + j, v);
    if (ec != std::errc() || p != s_.data() + j || !std::isfinite(v)) return std::nullopt;
    i_ = j;
    return v;
  }
  // The points of a label at the current place; nullopt (nothing read) when there is none.
  std::optional<double> MatchLabel() {
    for (const auto& l : kLabels) {
      const std::size_t n = std::char_traits<char>::length(l.text);
      if (s_.compare(i_, n, l.text) != 0) continue;
      // A label ends where the letters end ("mm" is not "m" followed by "m").
      const std::size_t after = i_ + n;
      // A label followed by another letter is refused, so in "5min" the "m" does not match and no
      // label is read.
      if (after < s_.size() && ((s_[after] >= 'a' && s_[after] <= 'z') || (s_[after] >= 'A' && s_[after] <= 'Z')))
        continue;
      i_ = after;
      return l.points;
    }
    return std::nullopt;
  }
  // Expr, Term and Factor give the usual precedence: * and / bind tighter than + and -, and both
  // groups work left to right, so "10 - 4 - 3" is 3.
  std::optional<double> Expr() {
    auto v = Term();
    while (v) {
      Skip();
      if (i_ >= s_.size() || (s_[i_] != '+' && s_[i_] != '-')) break;
      const char op = s_[i_++];
      auto r = Term();
      if (!r) return std::nullopt;
      v = op == '+' ? *v + *r : *v - *r;
    }
    return v;
  }
  std::optional<double> Term() {
    auto v = Factor();
    while (v) {
      Skip();
      if (i_ >= s_.size() || (s_[i_] != '*' && s_[i_] != '/')) break;
      const char op = s_[i_++];
      auto r = Factor();
      // Division by zero makes the whole expression fail instead of producing an infinity.
      if (!r || (op == '/' && *r == 0)) return std::nullopt;
      v = op == '*' ? *v * *r : *v / *r;
    }
    return v;
  }
  std::optional<double> Factor() {
    Skip();
    // A unary sign applies to the following factor, so "--2" is 2 and "-(1+2)" is -3.
    if (i_ < s_.size() && (s_[i_] == '-' || s_[i_] == '+')) {
      const char sign = s_[i_++];
      auto v = Factor();
      if (!v) return std::nullopt;
      return sign == '-' ? -*v : *v;
    }
    if (i_ < s_.size() && s_[i_] == '(') {
      ++i_;
      auto v = Expr();
      Skip();
      if (!v || i_ >= s_.size() || s_[i_] != ')') return std::nullopt;
      ++i_;
      return v;
    }
    auto n = Number();
    if (!n) return std::nullopt;
    Skip();
    const std::size_t at = i_;
    auto label = MatchLabel();
    // A number with no label is already in the field's unit and is returned unconverted.
    if (!label) return n;
    double points = *n * *label;
    // "3p6": picas followed by points.
    if (*label == 12.0 && s_.compare(at, 1, "p") == 0 && i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9') {
      auto extra = Number();
      if (!extra) return std::nullopt;
      points += *n < 0 ? -*extra : *extra;
    }
    // Labelled amounts go to points and then into the field's unit: with millimetres, "1in" is 72
    // / 2.8346 = 25.4.
    return points / unit_;
  }

  std::string s_;
  double unit_;
  std::size_t i_ = 0;
};

// Rounds to precision decimal places: 1.236 at precision 2 becomes round(123.6) / 100 = 1.24. If
// scaling overflows to a non-finite value, v is returned as it was.
double RoundTo(double v, std::int32_t precision) {
  const double scale = std::pow(10.0, precision);
  const double r = std::round(v * scale) / scale;
  return std::isfinite(r) ? r : v;
}

}  // namespace

const UnitInfo* FindUnit(std::int32_t code) {
  for (const auto& u : kUnits)
    if (u.code == code) return &u;
  return nullptr;
}

AIErr FormatReal(double value, std::int32_t precision, std::string* text) {
  // Precision is limited to 0 to 10 places; buf holds the widest fixed-notation double, about 309
  // integer digits, plus a sign, a point and ten decimals.
  if (precision < 0 || precision > 10) return kBadParameterErr;
  if (!std::isfinite(value)) return kBadNumberErr;
  char buf[400];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, RoundTo(value, precision), std::chars_format::fixed, precision);
  if (ec != std::errc()) return kBadNumberErr;
  std::string s(buf, p);
  // Trailing zeros are trimmed only after a decimal point, so "1.500" becomes "1.5", "2.000"
  // becomes "2" and "100" stays as it is.
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  // A small negative value rounded to zero prints as "-0", which is shown as "0".
  if (s == "-0") s = "0";
  *text = std::move(s);
  return kNoErr;
}

AIErr FormatMeasurement(double points, std::int32_t unit, std::int32_t precision, std::string* text) {
  const UnitInfo* u = FindUnit(unit);
  if (!u) return kBadParameterErr;
  std::string number;
  if (AIErr e = FormatReal(points / u->points, precision, &number); e != kNoErr) return e;
  *text = number + " " + u->label;
  return kNoErr;
}

AIErr ParseReal(const std::string& text, double* value) {
  auto v = Parser(Fold(text), 1.0).PlainNumber();
  if (!v) return kBadNumberErr;
  *value = *v;
  return kNoErr;
}

AIErr Evaluate(const std::string& text, const AIMeasurementOptions& o, std::string* normalised, double* value) {
  const UnitInfo* u = FindUnit(o.unit);
  // !(minimum <= maximum) also refuses a NaN bound, which would pass a plain minimum > maximum
  // test.
  if (!u || o.precision < 0 || o.precision > 10 || !(o.minimum <= o.maximum)) return kBadParameterErr;
  const std::string folded = Fold(text);
  double v = o.defaultValue;
  // Empty or blank text keeps the default value; any other text must parse as a whole expression.
  if (folded.find_first_not_of(" \t") != std::string::npos) {
    auto r = Parser(folded, u->points).Whole();
    if (!r || !std::isfinite(*r)) return kBadNumberErr;
    v = *r;
  }
  if (!std::isfinite(v)) return kBadNumberErr;
  // The value is clamped to the range before rounding, so the returned value and the text carry
  // the same rounded number.
  v = RoundTo(std::clamp(v, o.minimum, o.maximum), o.precision);
  std::string number;
  if (AIErr e = FormatReal(v, o.precision, &number); e != kNoErr) return e;
  *normalised = number + " " + u->label;
  *value = v;
  return kNoErr;
}

}  // namespace host::measure
