#include "barcode/check_digits.h"
#include "symbologies/eanupc/ean_upc/upca.h"

EanUpcEncoding EncodeUpca(std::string_view data, std::string_view addOn) {
  return EncodeEanUpcReadTwoWays(data, addOn, 12, UpcaTwoReadings);
}

std::optional<TwoReadings> UpcaTwoReadings(std::string_view data) {
  // a 0 before the digits adds nothing to the weighted sum: 11 digits whose last is the check digit
  // of the first 10 are a UPC-A with its check digit and its leading 0 dropped
  const std::optional<std::string> d = EanUpcDigitsWithCheck(data, 11);
  if (!d) return std::nullopt;
  const std::string completed = *d + Mod10Weight3CheckDigit(*d);
  const std::string zero = "0" + *d;
  return TwoReadings{TwoWayReading::kUpcaOrZeroDropped, *d, completed, completed, zero, zero};
}
