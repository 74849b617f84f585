#include "barcode/check_digits.h"
#include "symbologies/linear/postal/postnet.h"

PostNetEncoding EncodePostNet(std::string_view data) {
  PostNetEncoding refused;
  if (data.size() < kPostNetMinDataBytes || data.size() > kPostNetMaxDataBytes) return refused;
  std::string digits;
  int sum = 0;
  for (char c : data)
    if (IsAsciiDigit(c)) {
      digits.push_back(c);
      sum += c - '0';
    }
  if (digits.size() != 5 && digits.size() != 9 && digits.size() != 11) return refused;

  PostNetEncoding e;
  e.valid = true;
  e.check = static_cast<char>('0' + (10 - sum % 10) % 10);
  e.digits = std::move(digits);
  e.digits.push_back(e.check);
  e.text.assign(data);
  e.text.push_back(e.check);
  return e;
}
