#include "barcode/merge_data/digit_data.h"
#include "barcode/panel/data_fault.h"
#include "symbologies/linear/postal/postnet.h"

PostNetEncoding EncodePostNet(std::string_view data) {
  PostNetEncoding refused;
  if (data.size() > kPostNetMaxDataBytes) return refused;
  std::optional<std::string> taken = EncodedDigitData(data, kDigitsGroupedBySpaceOrHyphen);
  if (!taken) return refused;
  std::string digits = std::move(*taken);
  int sum = 0;
  for (const char c : digits) sum += c - '0';
  // A ZIP code, ZIP+4 or a delivery point of 11 digits; the count typed is told with the three.
  if (digits.size() != 5 && digits.size() != 9 && digits.size() != 11) {
    if (!digits.empty()) NoteDataFault(CountFault("データ", {5, 9, 11}, digits.size()));
    return refused;
  }

  PostNetEncoding e;
  e.valid = true;
  e.check = static_cast<char>('0' + (10 - sum % 10) % 10);
  e.digits = std::move(digits);
  e.digits.push_back(e.check);
  e.text.assign(data);
  e.text.push_back(e.check);
  return e;
}
