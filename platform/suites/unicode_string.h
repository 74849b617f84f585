// UTF-8 and UTF-16 conversions at the host boundary.
#pragma once
#include <string>

#include "platform/host_types.h"

struct AIUnicodeStringSuite {
  static constexpr const char* kName = "AI Unicode String Suite";
  static constexpr std::int32_t kVersion = 10;
  // Strict: malformed UTF-8 (overlong forms, surrogates, bytes past U+10FFFF, cut sequences) gives
  // kEncodingInvalidBytesErr and an empty output.
  virtual AIErr FromUtf8(const char* text, std::size_t bytes, std::u16string* out) const = 0;
  // An unpaired surrogate gives kEncodingInvalidBytesErr and an empty output.
  virtual AIErr ToUtf8(const char16_t* text, std::size_t units, std::string* out) const = 0;

 protected:
  ~AIUnicodeStringSuite() = default;
};
