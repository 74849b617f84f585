#include <algorithm>

#include "barcode/check_digits.h"
#include "symbologies/linear/common/check_kinds.h"
#include "barcode/merge_data/digit_data.h"
#include "barcode/panel/data_fault.h"
#include "symbologies/linear/two_of_five/msi.h"

namespace {

// The first check digit's algorithm of each kind, and whether a modulus 10 digit follows it.
struct MsiKind {
  CheckAlgorithm first;
  bool second;
};
// MSI's modulus 10 doubles odd positions and adds the product's digits: the Luhn method.
constexpr std::array<MsiKind, 4> kMsiKinds = {{
    {CheckAlgorithm::kMod10Weight21Split, false},  // 0
    {CheckAlgorithm::kMod10Weight21Split, true},   // 1
    {CheckAlgorithm::kMod11Weight2To7, false},     // 2
    {CheckAlgorithm::kMod11Weight2To7, true},      // 3
}};
static_assert(kMsiKinds.size() == 4);

}  // namespace

TwoOf5Encoding EncodeMsiPlssy(std::string_view data, std::int16_t checkOption, std::int16_t checkKind) {
  const bool withCheck = checkOption != 0;
  // Option 1 corrects typed check digits; any other non-zero option appends them.
  const bool correct = checkOption == static_cast<std::int16_t>(TofCheckOption::kCheckAndCorrect);
  const bool twoDigits = checkKind == static_cast<std::int16_t>(MsiCheckKind::kMod10Double) ||
                         checkKind == static_cast<std::int16_t>(MsiCheckKind::kMod11Mod10);
  const auto refuse = [&] {
    TwoOf5Encoding refused;
    // Without a check option a refused encoding's check stays empty.
    if (withCheck) refused.check = twoDigits ? "??" : "?";
    return refused;
  };
  // Correcting needs at least one data byte plus one check byte.
  if (data.empty() || data.size() > kTwoOf5MaxDataBytes || (correct && data.size() < 2)) return refuse();

  std::optional<std::string> taken = EncodedDigitData(data, kDigitsGroupedBySpaceOrHyphen);
  if (!taken) return refuse();
  std::string digits = std::move(*taken);
  // Drops the typed check digits: "12345" under kind 1 (two digits) leaves "123"; with fewer
  // digits than that, the result is empty and refused below.
  if (correct) digits.resize(digits.size() - std::min<std::size_t>(digits.size(), twoDigits ? 2 : 1));
  if (digits.empty()) return refuse();

  TwoOf5Encoding e;
  // Room for up to two appended check digits.
  e.text.reserve(data.size() + 2);
  e.text.assign(data);
  if (withCheck) {
    // The kind is only range-checked with an option on; with no option, any kind passes.
    if (checkKind < 0 || static_cast<std::size_t>(checkKind) >= kMsiKinds.size()) return refuse();
    const MsiKind kind = kMsiKinds[static_cast<std::size_t>(checkKind)];
    const std::optional<char> first = ComputeCheckDigit(kind.first, digits);
    if (!first) {
      // A modulus 11 remainder of 1: the modulus 10 kinds give every number a check digit.
      NoteDataFault(NoCheckDigitFault(kMsiCheckKindCaptions[static_cast<std::size_t>(checkKind)],
                                      kMsiCheckKindCaptions[static_cast<std::size_t>(MsiCheckKind::kMod10)]));
      return refuse();
    }
    std::string check(1, *first);
    // The second digit is computed over the data with the first check already appended.
    if (kind.second) check.push_back(*ComputeCheckDigit(CheckAlgorithm::kMod10Weight21Split, digits + *first));
    if (correct) {
      // The last digits of the text take the check digits, the last one the last.
      auto at = e.text.rbegin();
      std::string typed;
      for (auto c = check.rbegin(); c != check.rend(); ++c) {
        at = std::find_if(at, e.text.rend(), IsAsciiDigit);
        if (at == e.text.rend()) break;
        typed.insert(typed.begin(), *at);
        *at++ = *c;
      }
      // correctedFrom is set only when the typed digits differed from the computed ones.
      if (typed != check) e.correctedFrom = std::move(typed);
    } else {
      e.text.append(check);
    }
    // In both modes the drawn digits include the check digits.
    digits.append(check);
    e.check = std::move(check);
  }
  e.valid = true;
  e.digits = std::move(digits);
  return e;
}
