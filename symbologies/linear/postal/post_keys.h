// The parameter keys of the Japan Post and POSTNET block, shared by their art tags and their preset
// records: one row per key with the field it holds, its value type and what a reader does when it
// is missing. The text keys "O" to "V" are read only when "O" is there, else the text is reset.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "barcode/record_schema.h"
#include "symbologies/linear/postal/post_params.h"

using PostKey = RecordKey<PostParams>;

// Every key in the order of the art tags.
inline constexpr std::size_t kPostKeyCount = 27;
extern const std::array<PostKey, kPostKeyCount> kPostKeys;
// The keys of a preset record in order (the opacity "K0" before its switch "K").
extern const std::array<std::string_view, kPostKeyCount> kPostPresetKeyOrder;

inline const PostKey* FindPostKey(std::string_view key) { return FindRecordKey<PostParams>(kPostKeys, key); }
