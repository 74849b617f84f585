#include <algorithm>
#include <array>

#include "barcode/check_digits.h"
#include "barcode/merge_data/digit_data.h"
#include "barcode/text_utils.h"
#include "symbologies/gs1/gs1_element_strings.h"
#include "symbologies/linear/code128/code128.h"

namespace {

constexpr std::size_t kPaymentDigits = 44;

// Runs the SSCC and GTIN completion on data in a zero-terminated buffer with room for the digit.
void CompleteGs1CheckDigits(std::string& data, char delimiter, std::string_view skippable) {
  // The routines read a C string: data holding a zero byte are not an element string to complete.
  if (data.find('\0') != std::string::npos) return;
  std::array<char, 258> buffer{};
  std::copy(data.begin(), data.end(), buffer.begin());
  const std::string skip(skippable);  // zero-terminated for the routines
  CompleteSsccCheckDigit(std::span<char>(buffer.data(), data.size() + 2), delimiter, skip);
  CompleteGtinCheckDigit(std::span<char>(buffer.data(), data.size() + 2), delimiter, skip);
  data.assign(buffer.data());
}

}  // namespace

int AddPaymentCheckDigit(std::string& data, std::string_view passedOver) {
  const std::optional<std::string> carried = EncodedDigitData(data, {"", passedOver});
  if (!carried) return 0;
  const std::string& digits = *carried;
  const std::size_t last = data.find_last_of("0123456789");
  if (digits.size() != kPaymentDigits - 1 && digits.size() != kPaymentDigits) return 0;
  const char check = Mod10Weight3CheckDigit(std::string_view(digits).substr(0, kPaymentDigits - 1));
  if (digits.size() == kPaymentDigits)
    data[last] = check;
  else
    data.push_back(check);
  return 1;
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
  char delimiter = 0;
  if (gs1) {
    for (char c : data)
      if (AddAiBracketPair(c, excluded)) {
        delimiter = c;
        break;
      }
    // 2. Check digits.
    if (payment) {
      if (!AddPaymentCheckDigit(data, excluded)) return std::nullopt;
    } else {
      CompleteGs1CheckDigits(data, delimiter, excluded);
    }
  }
  // The element strings with AI brackets: every AI of the GS1 table, every field of its length and set.
  if (gs1 && delimiter != 0) {
    if (Gs1Fault found = CheckGs1ElementStrings(data, delimiter, excluded)) {
      if (fault) *fault = std::move(found);
      return std::nullopt;
    }
  }
  // 3.
  if (gs1) out.completed = data;
  // 4. FNC1 after every field of no predefined length that another AI follows.
  if (gs1 && delimiter != 0) {
    if (data.size() > 255) return std::nullopt;
    std::array<std::uint8_t, 256> source{};
    std::array<std::uint8_t, 256> separated{};
    source[0] = static_cast<std::uint8_t>(data.size());
    std::copy(data.begin(), data.end(), source.begin() + 1);
    if (!InsertGs1Separators(std::span<const std::uint8_t>(source.data(), data.size() + 1), separated, kCode128Fnc1,
                             delimiter))
      return std::nullopt;
    data.assign(reinterpret_cast<const char*>(separated.data() + 1), separated[0]);
  }
  // 5. GS1 data always take the best code sets.
  std::optional<Code128Codes> chosen = ChooseCode128CodeSets(data, excluded, gs1, gs1 ? 0 : mode);
  if (!chosen) return std::nullopt;
  out.codes = std::move(*chosen);
  return out;
}
