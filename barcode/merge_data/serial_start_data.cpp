#include "barcode/merge_data/serial_start_data.h"

std::string JoinSerialParts(std::string_view main, std::string_view second) {
  std::string joined;
  for (char c : main) {
    joined.push_back(c);
    if (c == '&') joined.push_back('&');
  }
  if (!second.empty()) {
    joined.push_back('&');
    joined += second;
  }
  return joined;
}

std::size_t CountSerialDigits(std::string_view text) {
  std::size_t n = 0;
  for (char c : text)
    if (c >= '0' && c <= '9') ++n;
  return n;
}
