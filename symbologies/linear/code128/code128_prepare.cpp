#include <algorithm>
#include <array>

#include "barcode/check_digits.h"
#include "barcode/merge_data/digit_data.h"
#include "barcode/merge_data/merge_field_rule.h"
#include "barcode/text_utils.h"
#include "symbologies/gs1/gs1_reading.h"
#include "symbologies/linear/code128/code128.h"

int AddPaymentCheckDigit(std::string& data, Gs1Fault* fault, std::string_view passedOver) {
  const auto refuse = [&](Gs1FaultKind kind) -> Gs1Fault* {
    if (!fault) return nullptr;
    *fault = Gs1Fault{};
    fault->kind = kind;
    fault->ai = "91";
    fault->numeric = true;
    return fault;
  };
  const std::optional<std::string> carried = EncodedDigitData(data, {"", passedOver});
  if (!carried) {
    // the first character that is neither a digit nor punctuation, whole
    const std::size_t at = std::find_if(data.begin(), data.end(), [&](char c) {
                             return !IsAsciiDigit(c) && passedOver.find(c) == std::string_view::npos;
                           }) - data.begin();
    std::size_t end = at + 1;
    while (end < data.size() && (static_cast<unsigned char>(data[end]) & 0xC0) == 0x80) ++end;
    if (Gs1Fault* f = refuse(Gs1FaultKind::kCharacter); f && at < data.size()) {
      f->set = Gs1CharSet::kNumeric;
      f->character = static_cast<unsigned char>(data[at]) < 0x80 || end - at > 1 ? data.substr(at, end - at) : "";
    }
    return 0;
  }
  const std::string& digits = *carried;
  const std::size_t last = data.find_last_of("0123456789");
  if (digits.size() != kCode128PaymentDigits - 1 && digits.size() != kCode128PaymentDigits) {
    if (Gs1Fault* f = refuse(Gs1FaultKind::kWrongLength)) {
      f->lengths = {kCode128PaymentDigits};
      if (CompletionAllowed(Completion::kPaymentCheckDigit)) f->lengths.insert(f->lengths.begin(), kCode128PaymentDigits - 1);
    }
    return 0;
  }
  const char check = Mod10Weight3CheckDigit(std::string_view(digits).substr(0, kCode128PaymentDigits - 1));
  if (digits.size() < kCode128PaymentDigits) {
    // a run's field missing a digit of its amount or date would become another valid payment code
    if (!MayComplete(Completion::kPaymentCheckDigit)) {
      if (Gs1Fault* f = refuse(Gs1FaultKind::kKeyWithoutCheckDigit)) f->lengths = {kCode128PaymentDigits - 1};
      return 0;
    }
    data.push_back(check);
    return 1;
  }
  if (data[last] == check) return 1;
  if (Gs1Fault* f = refuse(Gs1FaultKind::kCheckDigit)) f->expected = check;
  return 0;
}

std::optional<Code128Prepared> PrepareCode128Data(const Code128Codes& codes, std::string& excluded, bool gs1,
                                                  bool payment, std::int16_t mode, Gs1Fault* fault) {
  // 1. Switches and SHIFT are written by hand only in mode 4.
  if (std::any_of(codes.begin(), codes.end(), [](char c) {
        const auto u = static_cast<std::uint8_t>(c);
        return IsCode128Switch(u) || u == kCode128Shift;
      }))
    return std::nullopt;
  Code128Prepared out;
  std::string data = codes;
  if (gs1) {
    // 2. The payment form's check digit, on the text as typed.
    if (payment && !AddPaymentCheckDigit(data, fault, excluded)) return std::nullopt;
    // the check digit added to 43 digits is told beside them: a digit lost from the amount or the
    // date would make another valid code
    if (payment && data.size() > codes.size())
      out.completionNote = "(91): 43 桁にチェックデジット " + std::string(1, data.back()) +
                           " を付けました（桁が抜けていないか確かめてください）";
    // The one reading of the element strings: the check digits of keys typed without them
    // completed, every AI of the GS1 table, every field of its length and set; the delimiter pair
    // joins the excluded characters (printed, passed over).
    const Gs1Reading reading = ReadGs1Text(data, excluded);
    if (!reading.Ok()) {
      if (fault) *fault = reading.fault;
      return std::nullopt;
    }
    if (reading.delimiter) AddAiBracketPair(reading.delimiter, excluded);
    // 3.
    out.completed = reading.completed.view();
    if (std::string note = Gs1CompletionNote(reading); !note.empty()) out.completionNote = std::move(note);
    // 4. FNC1 after every field of no predefined length that another AI follows.
    data = reading.PrintedWithSeparators(static_cast<char>(kCode128Fnc1));
  }
  // 5. GS1 data always take the best code sets.
  std::optional<Code128Codes> chosen = ChooseCode128CodeSets(data, excluded, gs1, gs1 ? 0 : mode);
  if (!chosen) return std::nullopt;
  out.codes = std::move(*chosen);
  return out;
}
