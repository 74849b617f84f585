// The host's character-encoding service for the fuzz targets: Shift_JIS <-> UTF-8 through iconv
// (code page 932), as the host converts.
#pragma once
#include <iconv.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>

#include "platform/suites/character_encoding.h"

namespace fuzz_support {

// Each call opens its own converter and converts the whole buffer in one iconv call, so no state
// is shared between calls; an encoding other than these two is refused as a bad parameter.
struct IconvEncoding final : AICharacterEncodingSuite {
  // dstBytes is zeroed first so that every failure reports no output.
  AIErr ConvertBuffer(const void* src, std::size_t srcBytes, std::int32_t srcEnc, void* dst, std::size_t cap,
                      std::int32_t dstEnc, std::size_t* dstBytes) const override {
    *dstBytes = 0;
    auto name = [](std::int32_t e) { return e == kAIUTF8CharacterEncoding ? "UTF-8" : e == kAIShiftJISCharacterEncoding ? "CP932" : nullptr; };
    if (!name(srcEnc) || !name(dstEnc)) return kBadParameterErr;
    // iconv_open takes the target encoding first, then the source.
    iconv_t cd = iconv_open(name(dstEnc), name(srcEnc));
    if (cd == reinterpret_cast<iconv_t>(-1)) return kCantHappenErr;
    char* in = const_cast<char*>(static_cast<const char*>(src));
    char* out = static_cast<char*>(dst);
    std::size_t inLeft = srcBytes, outLeft = cap;
    const std::size_t r = iconv(cd, &in, &inLeft, &out, &outLeft);
    // errno is saved before iconv_close, which may change it.
    const int err = errno;
    iconv_close(cd);
    // E2BIG means dst ran out of room; any other failure, such as invalid or incomplete bytes, is
    // reported as invalid input.
    if (r == static_cast<std::size_t>(-1)) return err == E2BIG ? kEncodingBufferTooShortErr : kEncodingInvalidBytesErr;
    *dstBytes = cap - outLeft;
    return kNoErr;
  }
};

}  // namespace fuzz_support
