#include "symbologies/eanupc/magazine/magazine_code_fields.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <utility>

#include "barcode/barcode_limits.h"
#include "barcode/check_digits.h"
#include "barcode/merge_data/digit_data.h"
#include "barcode/panel/data_fault.h"
#include "plugin/strings.h"
#include "symbologies/eanupc/magazine/magazine.h"
#include "symbologies/eanupc/magazine/magazine_params_ops.h"

namespace {

// Where each field stands: in the data (true) or the add-on, from which position (0-based).
struct FieldPlace {
  bool inData;
  std::size_t at;
};
constexpr FieldPlace kFieldPlaces[kMagzCodeFieldCount] = {{true, 0}, {true, 3}, {true, 4}, {true, 9},
                                                          {true, 11}, {false, 0}, {false, 1}};
static_assert(std::size(kFieldPlaces) == kMagzCodeFieldCount);
constexpr std::size_t kDataDigits = 12;
constexpr std::size_t kAddOnDigits = 5;

// n characters of text from position at; a part that would split a character (data that is not
// digits, as typed or read from a symbol) gives nothing, so that the field stays showable text.
std::string_view Part(std::string_view text, std::size_t at, std::size_t n) {
  const std::string_view part = at < text.size() ? text.substr(at, n) : std::string_view{};
  return IsWellFormedUtf8(part) ? part : std::string_view{};
}

bool IsDigitText(std::string_view text) { return !text.empty() && std::all_of(text.begin(), text.end(), IsAsciiDigit); }

bool IsAddOnField(int i) { return !kFieldPlaces[i].inData; }

// Both add-on fields empty: the symbol has no add-on.
bool AddOnFieldsEmpty(const MagzParams& p) {
  return MagzFieldText(p.codeFields[kMagzReserveField]).empty() && MagzFieldText(p.codeFields[kMagzPriceField]).empty();
}

// The fields that hold a number, whose leading zeros may be left out when typed: the issue (a
// label with a suffix prints it without its 0) and the price. The flag, the year digits, the
// magazine code and the reserve code are codes, typed whole.
constexpr bool kPaddedField[kMagzCodeFieldCount] = {false, false, false, true, false, false, true};

// A typed field the symbol cannot hold as typed: empty (unless the whole add-on is), anything but
// ASCII digits, more digits than the field has (never cut), or fewer in a field that is no number.
bool FieldRefused(const MagzParams& p, int i) {
  const std::string_view field = MagzFieldText(p.codeFields[i]);
  if (field.empty()) return !(IsAddOnField(i) && AddOnFieldsEmpty(p));
  const std::optional<std::string> digits = EncodedDigitData(field, kDigitsOnly);
  const auto n = static_cast<std::size_t>(kMagzCodeFieldDigits[i]);
  return !digits || digits->size() > n || (digits->size() < n && !kPaddedField[i]);
}

void SetField(MagzParams& p, int i, std::string_view text) {
  SetMagzTextField(p.codeFields[i], text);  // at most 7 bytes, whole characters
}

bool AnyFieldRefused(const MagzParams& p) {
  for (int i = 0; i < kMagzCodeFieldCount; ++i)
    if (FieldRefused(p, i)) return true;
  return false;
}

// The data and add-on that fields some of which are refused stand for: the fields as they are
// (the others normalised), which the check refuses. An empty field and an over-long price can make
// up the digit count of the add-on: the data are then left empty, so that no code passes.
std::pair<std::string, std::string> CodeOfRefusedFields(const MagzParams& p) {
  std::string data, addOn;
  for (int i = 0; i < kMagzCodeFieldCount; ++i) {
    std::string field(MagzFieldText(p.codeFields[i]));
    if (!FieldRefused(p, i)) field = NormalizeDigitField(field, static_cast<std::size_t>(kMagzCodeFieldDigits[i]));
    (IsAddOnField(i) ? addOn : data) += field;
  }
  if (EncodeMagz(data, addOn).valid) data.clear();
  return {data, addOn};
}

// The fields' names, as the panel labels them.
const auto& kFieldNames = kMagzFieldNames;

// The fault of a field or code of digits: empty, a character that is no digit, or its digit count.
std::string DigitsFault(std::string_view name, std::string_view text, std::initializer_list<std::size_t> counts) {
  if (text.empty()) return EmptyFault(name);
  if (std::string fault = DigitDataFault(name, text, kDigitsOnly); !fault.empty()) return fault;
  return CountFault(name, counts, text.size());
}

}  // namespace

std::string MagzDataFault(const MagzParams& p) {
  for (int i = 0; i < kMagzCodeFieldCount; ++i)
    if (FieldRefused(p, i)) {
      const auto n = static_cast<std::size_t>(kMagzCodeFieldDigits[i]);
      const std::string_view field = MagzFieldText(p.codeFields[i]);
      // The issue and the price are numbers: their digits may be fewer, never more.
      if (kPaddedField[i] && field.size() > n && FirstRefusedDigitByte(field, kDigitsOnly) == std::string_view::npos)
        return std::string(kFieldNames[i]) + "は " + std::to_string(n) + " 桁までです（入力は " +
               std::to_string(field.size()) + " 桁）";
      return DigitsFault(kFieldNames[i], field, {n});
    }
  const std::string_view data = p.dataText(), addOn = p.addOnText();
  if (data.empty() || FirstRefusedDigitByte(data, kDigitsOnly) != std::string_view::npos ||
      (data.size() != kDataDigits && data.size() != kDataDigits + 1))
    return DigitsFault("JANコード", data, {kDataDigits, kDataDigits + 1});
  if (data.size() == kDataDigits + 1) {
    const char right = Mod10Weight3CheckDigit(data.substr(0, kDataDigits));
    if (data.back() != right) return CheckDigitFault(std::string(1, right), data.substr(kDataDigits));
  }
  if (!addOn.empty()) return DigitsFault("アドオンコード", addOn, {2, kAddOnDigits});
  return "";
}

std::string NormalizeDigitField(std::string_view text, std::size_t n) {
  if (text.size() > n) text = text.substr(text.size() - n);
  std::string out(n - text.size(), '0');
  for (char c : text) out.push_back(IsAsciiDigit(c) ? c : '0');
  return out;
}

void SplitMagzData(std::string_view data, std::string_view addOn, MagzParams& p) {
  for (int i = 0; i < kMagzCodeFieldCount; ++i) {
    const FieldPlace& place = kFieldPlaces[i];
    // The price ends the add-on: it takes the rest, so that a price typed too long (kept as typed
    // in a refused add-on) comes back as typed, never cut to four digits that would pass.
    const std::size_t n = i == kMagzPriceField ? std::string_view::npos : static_cast<std::size_t>(kMagzCodeFieldDigits[i]);
    SetField(p, i, Part(place.inData ? data : addOn, place.at, n));
  }
  char* issue = p.codeFields[kMagzIssueField];
  if (!MagzFieldText(p.labelSuffix).empty() && issue[0] == '0') std::memmove(issue, issue + 1, std::strlen(issue));
}

int ComposeMagzData(MagzParams& p) {
  std::string data(p.dataText());
  std::string addOn(p.addOnText());
  // Short data from a tag or a preset: pad, so that every field has its positions.
  if (data.size() < kDataDigits) data.resize(kDataDigits, '0');
  // Nothing beyond the fields stays: the code is the fields' twelve digits, its check digit computed
  // from them (one held before would be another code's).
  if (data.size() > kDataDigits) data.resize(kDataDigits);
  const bool noAddOn = AddOnFieldsEmpty(p);
  addOn.resize(kAddOnDigits, '0');
  for (int i = 0; i < kMagzCodeFieldCount; ++i) {
    if (noAddOn && IsAddOnField(i)) continue;
    const auto n = static_cast<std::size_t>(kMagzCodeFieldDigits[i]);
    std::string field(MagzFieldText(p.codeFields[i]));
    if (i == kMagzPriceField) {
      for (char& c : field)
        if (!IsAsciiDigit(c)) c = '0';
      // The price holds four digits: anything above 10000 is no price.
      long value = 0;
      for (char c : field) value = std::min(value * 10 + (c - '0'), 100000L);
      if (value > 10000) field = "0000";
    }
    field = NormalizeDigitField(field, n);
    SetField(p, i, field);
    std::string& target = kFieldPlaces[i].inData ? data : addOn;
    target.replace(kFieldPlaces[i].at, n, field);
  }
  if (noAddOn) addOn.clear();
  SetMagzPascalField(p.data, data);
  SetMagzPascalField(p.addOn, addOn);
  return 1;
}

bool MagzFieldsHeldAsTyped(const MagzParams& p) {
  if (!AnyFieldRefused(p)) return false;
  const auto [data, addOn] = CodeOfRefusedFields(p);
  return data == p.dataText() && addOn == p.addOnText();
}

MagzCodeFieldTexts MagzCodeFields(const MagzParams& p) {
  MagzCodeFieldTexts out;
  for (int i = 0; i < kMagzCodeFieldCount; ++i) out[static_cast<std::size_t>(i)] = MagzFieldText(p.codeFields[i]);
  return out;
}

int SetMagzCode(MagzParams& p, std::string& data, std::string& addOn, char* checkDigit) {
  // Only a right typed check digit is dropped (and computed again); everything else is kept as
  // typed, so that the check refuses what the symbol cannot hold (a wrong check digit, too few or
  // too many digits, an add-on of other than 2 or 5 digits, full-width digits, letters) instead of
  // correcting or padding it into another code. An empty add-on is no add-on.
  if (IsDigitText(data) && data.size() == kDataDigits + 1 &&
      data.back() == Mod10Weight3CheckDigit(std::string_view(data).substr(0, kDataDigits)))
    data.resize(kDataDigits);
  SetMagzPascalField(p.data, data);
  SetMagzPascalField(p.addOn, addOn);
  data = p.dataText();
  addOn = p.addOnText();
  SplitMagzData(data, addOn, p);
  return CheckMagzData(p, checkDigit) ? 0 : 1;
}

int SetMagzCodeFields(MagzParams& p, MagzCodeFieldTexts& fields, std::string& data, std::string& addOn,
                      char* checkDigit) {
  for (int i = 0; i < kMagzCodeFieldCount; ++i) SetField(p, i, fields[static_cast<std::size_t>(i)]);
  if (!AnyFieldRefused(p)) {
    // Data left by a refused edit hold the fields as typed, no code: nothing past the fields' twelve
    // digits is kept from them (a stray thirteenth character would pass for a check digit).
    if (!EncodeMagz(p.dataText(), p.addOnText()).valid)
      SetMagzPascalField(p.data, p.dataText().substr(0, std::min(p.dataText().size(), kDataDigits)));
    ComposeMagzData(p);
  } else {
    // The fields stay as typed; the code is made of them as they are, which the check refuses.
    const auto [typedData, typedAddOn] = CodeOfRefusedFields(p);
    SetMagzPascalField(p.data, typedData);
    SetMagzPascalField(p.addOn, typedAddOn);
  }
  const int result = CheckMagzData(p, checkDigit) ? 0 : 1;
  data = p.dataText();
  addOn = p.addOnText();
  fields = MagzCodeFields(p);
  return result;
}

bool SetMagzSize(MagzParams& p, double* value) {
  const bool barsOnly = p.sizeBasis == static_cast<std::int16_t>(MagzSizeBasis::BarsOnly);
  bool refused = false;
  // A text that is no number keeps the heights held.
  if (std::isfinite(*value)) {
    const double total = std::clamp(*value, kLengthLimits.lower, kLengthLimits.upper) / p.scale;
    const double bars = barsOnly ? total : total - p.topMargin - p.bottomMargin;
    // A height no larger than the margins would leave the bars no length: refused, the heights
    // held.
    refused = !(bars > 0);
    if (!refused) p.barHeight = bars;
  }
  p.totalHeight = barsOnly ? p.barHeight : p.topMargin + p.barHeight + p.bottomMargin;
  *value = p.totalHeight * p.scale;
  return !refused;
}
