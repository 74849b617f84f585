#include <algorithm>
#include <cstring>

#include "barcode/check_digits.h"
#include "barcode/merge_data/merge_field_rule.h"
#include "plugin/strings.h"
#include "symbologies/eanupc/magazine/magazine.h"

namespace {

bool AllDigits(std::string_view text) { return std::all_of(text.begin(), text.end(), IsAsciiDigit); }

}  // namespace

EanUpcEncoding EncodeMagz(std::string_view data, std::string_view addOn) {
  EanUpcEncoding result;
  // Unlike JAN-13 no separator is skipped: the digits are composed from the panel's fields.
  if (data.empty() || !AllDigits(data) || (data.size() != 12 && data.size() != 13)) return result;
  const char check = Mod10Weight3CheckDigit(data.substr(0, 12));
  // A thirteenth digit is the check digit as typed: a wrong one is refused, never corrected into
  // another code.
  if (data.size() == 13 && data[12] != check) return result;
  if (data.size() == 12 && !MayComplete(Completion::kMagazineCheckDigit)) return result;
  std::string textLine(data.substr(0, 12));
  textLine.push_back(check);
  if (!AllDigits(addOn) || (!addOn.empty() && addOn.size() != 2 && addOn.size() != 5)) return result;

  result.valid = true;
  result.textLine = textLine;
  result.addOnText = std::string(addOn);
  result.encodedDigits = textLine + std::string(addOn);
  result.checkDigit = check;
  result.symbolDigits = 13;
  return result;
}

double MeasureMagzSize(const MagzParams& p) {
  double width = kEan13SymbolMm;
  if (p.sizeBasis != static_cast<std::int16_t>(MagzSizeBasis::BarsOnly)) width += p.leftMargin + p.rightMargin;
  if (p.addOnKind == 2) width += p.addOnGap + kEanAddOn2Mm;
  if (p.addOnKind == 3) width += p.addOnGap + kEanAddOn5Mm;
  return width;
}

std::int32_t MagzPathCount(std::int16_t addOnKind) {
  switch (addOnKind) {
    case 1: return 31;
    case 2: return 31 + EanAddOnPathCount(2);
    case 3: return 31 + EanAddOnPathCount(5);
    default: return 0;
  }
}

std::string MagzLabelText(const MagzParams& p) {
  const std::string_view data = p.dataText();
  // Data read from tags or presets may be short: take what is there.
  const auto part = [&](std::size_t from, std::size_t n) {
    return from < data.size() ? data.substr(from, n) : std::string_view{};
  };
  const std::string_view suffix = MagzFieldText(p.labelSuffix);
  std::string_view issue = part(9, 2);
  if (!suffix.empty() && issue.size() == 2 && issue[0] == '0') issue = issue.substr(1);
  std::string text(MagzFieldText(p.labelPrefix));
  text += part(4, 5);
  text += MagzFieldText(p.codeSeparator);
  text += issue;
  if (!suffix.empty()) {
    text += MagzFieldText(p.suffixSeparator);
    text += suffix;
  }
  return text;
}

std::string MagzDigitsText(const MagzParams& p, const EanUpcEncoding& e) {
  return e.textLine + (p.janTextTwoLines ? '\r' : ' ') + e.addOnText;
}

void SetMagzTextField(char* field, std::size_t fieldBytes, std::string_view text) {
  // An empty view may carry no pointer at all; the copy wants one.
  CopyUtf8Bounded(std::span<char>(field, fieldBytes), text.empty() ? std::string_view("") : text);
}

void SetMagzPascalField(std::uint8_t (&field)[256], std::string_view text) {
  const std::string_view kept = Utf8Prefix(text, 255);
  field[0] = static_cast<std::uint8_t>(kept.size());
  if (!kept.empty()) std::memcpy(field + 1, kept.data(), kept.size());
}
