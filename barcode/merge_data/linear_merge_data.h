// The data merge's data form of the linear symbologies and of the length-prefixed data fields:
// the record field's text, cut to 255 bytes, becomes the block's data.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "plugin/params_header.h"
#include "platform/art_types.h"

// The most bytes of a record field the length-prefixed form holds (the rows' mergeFieldBytes).
inline constexpr std::size_t kLinearMergeFieldBytes = 255;

// Stores text in a length-prefixed field of 256 bytes: the length byte and at most 255 bytes (a
// longer text is cut at byte 255, as the data merge's length-prefixed form defines).
inline void StoreCutPascalField(std::uint8_t (&field)[256], std::string_view text) {
  const std::size_t n = std::min<std::size_t>(text.size(), 255);
  if (n > 0) std::memcpy(field + 1, text.data(), n);
  field[0] = static_cast<std::uint8_t>(n);
}

// The row step of a block with `data[256]` and `targetArt` (every linear block).
template <class Params>
void PutLinearMergeData(ParamsHeader* block, std::string_view field, AIArtHandle target) {
  auto& p = reinterpret_cast<Params&>(*block);
  StoreCutPascalField(p.data, field);
  p.targetArt = target;
}
