// Registers the symbology-table rows of CODE128 and GS1-128 (types 8 and 9): one parameter block,
// created in one step by MakeCode128Art.
#include "barcode/check_digits.h"
#include "barcode/merge_data/linear_merge_data.h"
#include "barcode/symbology_table.h"
#include "symbologies/linear/code128/code128.h"
#include "symbologies/linear/code128/code128_art.h"
#include "symbologies/linear/code128/code128_params_ops.h"
#include "symbologies/linear/code128/code128_presets.h"
#include "symbologies/linear/code128/code128_tags.h"
#include "symbologies/gs1/gs1_serial.h"
#include "symbologies/symbology_rows.h"

namespace {

// The utility-payment form holds 44 digits in fixed places, punctuation between them printed for the
// eye: the AI (91) and the biller's identification (digits 1 to 8), 22 digits the biller numbers
// its slips with (9 to 30, the rest of the first printed line), the due date, the stamp flag and the
// amount (31 to 43) and the check digit (44). A serial run counts in the 22 digits only: a run of
// them as for any other data (the only one, or the one the user points at), never the
// date, the amount or the check digit, which every copy gets computed for its own 43 digits. A copy
// whose count outgrows its digits would no longer hold 44: it is not drawn and is named.
constexpr std::size_t kPaymentCountedFirst = 8;  // digit indexes [8, 30): digits 9 to 30
constexpr std::size_t kPaymentCountedEnd = 30;

bool IsPaymentDigit(char c) { return c >= '0' && c <= '9'; }

// The payment data's digits.
std::string PaymentDigits(std::string_view data) {
  std::string digits;
  for (const char c : data)
    if (IsPaymentDigit(c)) digits.push_back(c);
  return digits;
}

// The payment start: its check digit (the 44th digit) marked, so that the sequence counts without it.
void MarkPaymentCheckDigit(SerialStartData* start) {
  if (PaymentDigits(start->value).size() != kCode128PaymentDigits) return;
  start->checkDigitAt = start->value.find_last_of("0123456789");
  start->checkDigitBytes = 1;
}

// Of payment data, only the digits 9 to 30 are digits of the serial number.
std::vector<bool> PaymentSerialNumberBytes(std::string_view typed) {
  std::vector<bool> literal(typed.size(), true);
  std::size_t digit = 0;
  for (std::size_t i = 0; i < typed.size(); ++i) {
    if (!IsPaymentDigit(typed[i])) continue;
    literal[i] = digit >= kPaymentCountedFirst && digit < kPaymentCountedEnd;
    ++digit;
  }
  return literal;
}

// The check digit of a payment copy's data: that of its first 43 digits; none unless it holds 44.
std::optional<std::string> PaymentCheckDigit(std::string_view data) {
  const std::string digits = PaymentDigits(data);
  if (digits.size() != kCode128PaymentDigits) return std::nullopt;
  return std::string(1, Mod10Weight3CheckDigit(std::string_view(digits).substr(0, kCode128PaymentDigits - 1)));
}

// GS1-128's start data: the check digit of the payment form is advanced without (a GS1 key's
// stays in the sequence and every copy's is computed for its own key).
SerialStartData Gs1_128SerialStartData(const ParamsHeader& block) {
  SerialStartData start = LinearSerialStartData<Code128Params, true>(block);
  if (reinterpret_cast<const Code128Params&>(block).utilityPayment) MarkPaymentCheckDigit(&start);
  return start;
}

std::optional<std::string> Gs1_128SerialCopyData(const ParamsHeader& block, std::string_view value) {
  const auto& p = reinterpret_cast<const Code128Params&>(block);
  if (p.utilityPayment) return SerialCopyWithCheck(Gs1_128SerialStartData(block), value, PaymentCheckDigit);
  return Gs1SerialCopy(p.dataText(), value, p.excludedText());
}

// The serial mode's reading: Code 128 data with their mnemonics and comments as the encoder reads
// them; GS1 data by the one GS1 serial rule (the digits of element values that are no date), the
// utility-payment form's by its own (its digits 9 to 30).
std::vector<bool> Code128SerialLiteralBytes(const ParamsHeader& block, std::string_view typed) {
  const auto& p = reinterpret_cast<const Code128Params&>(block);
  std::vector<bool> literal;
  if (!p.gs1) {
    ParseCode128Mnemonics(typed, false, &literal);
  } else if (p.utilityPayment) {
    literal = PaymentSerialNumberBytes(typed);
  } else {
    literal = Gs1SerialNumberBytes(typed, p.excludedText(), 0, p.dataText());
  }
  return literal;
}

// What a step typed as a number counts: in GS1 data their serial number (Gs1SerialCountedBytes).
std::optional<std::vector<bool>> Code128SerialCountedBytes(const ParamsHeader& block, std::string_view typed) {
  const auto& p = reinterpret_cast<const Code128Params&>(block);
  if (!p.gs1 || p.utilityPayment) return std::nullopt;
  return Gs1SerialCountedBytes(typed, p.excludedText());
}

// Code 128 data read their control mnemonics; GS1 data are read as typed and take no line break.
bool Code128ReadsMnemonics(const ParamsHeader& block) { return !reinterpret_cast<const Code128Params&>(block).gs1; }

// GS1 element strings hold no space at their ends (a data merge reads a field without them).
bool Code128Gs1Data(const ParamsHeader& block) { return reinterpret_cast<const Code128Params&>(block).gs1; }

constexpr SymbologyOps Code128Row(BarcodeType type) {
  return {.type = type,
          .blockSize = sizeof(Code128Params),
          .step = SymbologyStep::kOneStep,
          .init = type == BarcodeType::kGs1_128 ? InitGs1_128ParamsOf : InitCode128ParamsOf,
          .check = CheckCode128DataOf,
          .checkTextPreset = "??",
          .build = BuildCode128ArtOf,
          .generate = MakeCode128ArtOf,
          .writeTags = WriteCode128ArtTagsOf,
          .readTags = ReadCode128ArtTagsOf,
          .putMergeData = PutLinearMergeData<Code128Params>,
          .mergeFieldBytes = kLinearMergeFieldBytes,
          .mergeLineBreakMnemonics = Code128ReadsMnemonics,
          .serialExcluded = ExcludedTextOf<Code128Params>,
          .serialCopyData = type == BarcodeType::kGs1_128 ? Gs1_128SerialCopyData : nullptr,
          .serialStartData = type == BarcodeType::kGs1_128 ? Gs1_128SerialStartData
                                                           : LinearSerialStartData<Code128Params, false>,
          .serialLiteralBytes = Code128SerialLiteralBytes,
          .serialCountedBytes = Code128SerialCountedBytes,
          .writePreset = WriteCode128Preset,
          .readPreset = ReadCode128PresetOf,
          .mergeEdgeSpacesLeftOut = Code128Gs1Data,
          .takeData = TakeBlockMembers<Code128Params, &Code128Params::data, &Code128Params::excluded>};
}

}  // namespace

void RegisterCode128Rows() {
  RegisterSymbologyRow(Code128Row(BarcodeType::kCode128));
  RegisterSymbologyRow(Code128Row(BarcodeType::kGs1_128));
}
