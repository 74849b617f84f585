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

std::string SequenceStartValue(const SerialStartData& start) {
  std::string value = start.value;
  if (start.checkDigitAt < value.size()) value.erase(start.checkDigitAt, 1);
  return value;
}

std::size_t JoinedLastDigitAt(std::string_view main) {
  std::size_t at = std::string_view::npos, ampersands = 0, before = 0;
  for (std::size_t i = 0; i < main.size(); ++i) {
    if (main[i] >= '0' && main[i] <= '9') {
      at = i;
      before = ampersands;
    } else if (main[i] == '&') {
      ++ampersands;
    }
  }
  return at == std::string_view::npos ? std::string::npos : at + before;
}
