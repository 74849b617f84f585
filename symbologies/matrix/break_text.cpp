/*
 * Copies a GS1 text into a caller's buffer with carriage returns before each new element string.
 * The result is zero-terminated, or the function returns -1 and leaves an empty text when the zero
 * still fits.
 */
#include "symbologies/matrix/break_text.h"

#include <cstring>

std::int32_t BreakTextAtSeparator(std::span<char> destination, std::string_view source, char separator) {
  std::size_t n = 0;
  const auto put = [&](char c) {
    if (n + 1 >= destination.size()) return false;  // room for c and the end zero
    destination[n++] = c;
    return true;
  };
  const auto refuse = [&]() -> std::int32_t {
    if (!destination.empty()) destination[0] = '\0';
    return -1;
  };
  // A longer source could not report its length as a positive 32-bit count.
  if (source.size() > 0x7FFFFFFE) return refuse();
  if (source.find(separator) == std::string_view::npos) {
    if (source.size() + 1 > destination.size()) return refuse();
    std::memcpy(destination.data(), source.data(), source.size());
    destination[source.size()] = '\0';
    return static_cast<std::int32_t>(source.size());
  }
  const bool opening = separator == '(' || separator == '<' || separator == '[' || separator == '{';
  int occurrences = 0;
  for (std::size_t i = 0; i < source.size(); ++i) {
    const char c = source[i];
    // A separator in the first byte opens the first element string and gets no break.
    if (i == 0 || c != separator) {
      if (!put(c)) return refuse();
      continue;
    }
    if (opening) {
      if (!put('\r') || !put(c)) return refuse();
      continue;
    }
    // Closing delimiters (odd counts) stay and opening ones get the break: with "%" as separator,
    // "%01%12%10%AB" becomes "%01%12\r%10%AB".
    if (++occurrences % 2 == 1) {
      if (!put(c)) return refuse();
    } else if (separator == ' ') {
      if (!put('\r')) return refuse();
    } else if (!put('\r') || !put(c)) {
      return refuse();
    }
  }
  if (destination.empty()) return refuse();
  destination[n] = '\0';
  return static_cast<std::int32_t>(n);
}
