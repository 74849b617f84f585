// Conversions between the host's character encodings.
#pragma once
#include "platform/host_types.h"

inline constexpr std::int32_t kAIUTF8CharacterEncoding = 1;
inline constexpr std::int32_t kAIShiftJISCharacterEncoding = 256;
// The system's Japanese code page: Shift_JIS as the system converts it.
inline constexpr std::int32_t kAISystemJapaneseCharacterEncoding = 17;

struct AICharacterEncodingSuite {
  static constexpr const char* kName = "AI Character Encoding Suite";
  static constexpr std::int32_t kVersion = 5;
  // Converts srcBytes bytes of src into dst (at most dstCapacity bytes, no terminator written).
  // Results: kEncodingBufferTooShortErr ('Shrt') when dst is too small, kEncodingInvalidBytesErr
  // ('InvB') for a byte sequence that is not valid in the source encoding, kEncodingUnmappableErr
  // ('!Map') for a character the target encoding has no code for, kBadParameterErr for an unknown
  // encoding. On any failure *dstBytes is 0.
  virtual AIErr ConvertBuffer(const void* src, std::size_t srcBytes, std::int32_t srcEncoding, void* dst,
                              std::size_t dstCapacity, std::int32_t dstEncoding, std::size_t* dstBytes) const = 0;

 protected:
  ~AICharacterEncodingSuite() = default;
};
