#include <algorithm>
#include <optional>
#include <string>

#include "barcode/check_digits.h"
#include "barcode/merge_data/digit_data.h"
#include "barcode/panel/data_fault.h"
#include "symbologies/eanupc/ean_upc/jan13.h"
#include "symbologies/eanupc/ean_upc/upce.h"

std::string ExpandUpce(std::string_view d) {
  if (d.size() != 6 || !std::all_of(d.begin(), d.end(), IsAsciiDigit)) return {};
  const std::string s(d);
  switch (d[5]) {
    case '0':
    case '1':
    case '2': return s.substr(0, 2) + s[5] + "0000" + s.substr(2, 3);
    case '3': return s.substr(0, 3) + "00000" + s.substr(3, 2);
    case '4': return s.substr(0, 4) + "00000" + s[4];
    default: return s.substr(0, 5) + "0000" + s[5];
  }
}

char UpceCheckDigit(std::string_view sixDigits) {
  // The number system 0 in front adds nothing to the weighted sum.
  return Mod10Weight3CheckDigit(ExpandUpce(sixDigits));
}

namespace {

// The wording of the readings of typed digits.
constexpr std::string_view kSevenDigitReading = "7 桁は 6 桁とチェックデジットと読みます";
constexpr std::string_view kEightDigitReading = "8 桁は印字どおりのナンバーシステム、6 桁、チェックデジットと読みます";

EanUpcEncoding Refused(std::string fault) {
  EanUpcEncoding e;
  e.fault = std::move(fault);
  return e;
}

}  // namespace

EanUpcEncoding EncodeUpce(std::string_view data, std::string_view addOn) {
  // Six typed digits and the check digit; the encoded digits start with the number system.
  const auto common = [&addOn](std::string_view typed) { return EncodeEanUpc(typed, addOn, 7, UpceCheckDigit, "0"); };
  const std::optional<std::string> digits =
      data.size() <= kEanMaxDataBytes ? EncodedDigitData(data, kDigitsGroupedBySpaceOrHyphen) : std::nullopt;
  if (!digits || digits->empty()) return common(data);  // what the common check refuses
  const std::string& d = *digits;
  if (d.size() < 6 || d.size() > 8) return Refused(CountFault("データ", {6, 7, 8}, d.size()));
  if (d.size() == 6) return common(data);

  if (d.size() == 8) {
    // The digits printed under the symbol: the number system (0 only) first; the text line leaves it
    // out, since the drawing shows it before the text line.
    if (d[0] != '0')
      return Refused(std::string(kEightDigitReading) + ": ナンバーシステムは 0 だけです（入力は " + d[0] + "）");
    const std::size_t at = data.find(d[0]);
    std::string rest(data.substr(at + 1));
    // a separator right after the number system would lead the six digits
    const std::size_t first = rest.find_first_not_of(" -");
    EanUpcEncoding e = common(std::string_view(rest).substr(first));
    if (e.valid) e.textLine = std::move(rest);
    return e;
  }

  // Seven digits are six and a check digit. Those that begin with 0 or 1 could also be a number
  // system and six digits without the check digit: the panel says which reading it takes, and never
  // names a check digit whose typing would make another item.
  EanUpcEncoding e = common(data);
  if (d[0] != '0' && d[0] != '1') return e;
  const std::string six = d.substr(0, 6);
  if (UpceCheckDigit(six) != d[6])
    return Refused(std::string(kSevenDigitReading) + "（" + six + " のチェックデジットは " + d[6] +
                   " ではありません）。ナンバーシステムから入力するときは印字どおりの 8 桁で入力してください");
  if (d[0] == '1')
    return Refused(std::string(kSevenDigitReading) + "。先頭の 1 がナンバーシステムなら作れません（ナンバーシステム 0 "
                   "だけです）。6 桁とチェックデジットのつもりなら印字どおりの 8 桁（0" + d + "）で入力してください");
  if (e.valid)
    if (const std::optional<TwoReadings> r = UpceTwoReadings(data)) ReadEanUpcTwoWays(*r, &e);
  return e;
}

std::optional<TwoReadings> UpceTwoReadings(std::string_view data) {
  const std::optional<std::string> d = EncodedDigitData(data, kDigitsGroupedBySpaceOrHyphen);
  if (!d || d->size() != 7 || (*d)[0] != '0' || UpceCheckDigit(std::string_view(*d).substr(0, 6)) != (*d)[6])
    return std::nullopt;
  // each reading as printed under the symbol: the number system, the six digits, the check digit
  const std::string six = d->substr(0, 6), other = d->substr(1, 6);
  const char otherCheck = UpceCheckDigit(other);
  return TwoReadings{TwoWayReading::kUpceSevenDigits, *d, "0 " + six + " " + (*d)[6], "0" + *d,
                     "0 " + other + " " + otherCheck, "0" + other + otherCheck};
}

double MeasureUpceSize(const EanUpcParams& p) { return MeasureEanUpcSize(p, kUpceSymbolMm); }
