#include "barcode/check_digits.h"

char Mod10Weight3CheckDigit(std::string_view text) {
  unsigned sum = 0;
  unsigned weight = 3;
  for (auto it = text.rbegin(); it != text.rend(); ++it) {
    if (IsAsciiDigit(*it)) sum += weight * static_cast<unsigned>(*it - '0');
    weight = weight == 3 ? 1 : 3;
  }
  return static_cast<char>('0' + (10 - sum % 10) % 10);
}
