// The parameter keys of the Japan Post and POSTNET block, shared by their art tags and their preset
// records: one row per key with the field it holds, its value type and what a reader does when it
// is missing.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <variant>

#include "symbologies/linear/postal/post_params.h"

enum class PostKeyValue : std::uint8_t {
  kFlag,    // "1" / "0"
  kShort,   // "%hd"
  kLong,    // "%ld"
  kReal,    // "%.6lf"
  kPascal,  // length-prefixed text
};

enum class PostKeyMissing : std::uint8_t {
  kRequired,  // a tag reader stops with the error; a preset reader leaves the field
  kPartly,    // the data: the field stays, reading goes on, the tag reader reports '!rSc'
  kDefault,   // the field takes `missingValue`
};

using PostFieldRef = std::variant<std::int32_t*, std::int16_t*, double*, std::uint8_t*>;

struct PostKey {
  std::string_view key;
  PostKeyValue value;
  PostFieldRef (*field)(PostParams& p);
  PostKeyMissing missing = PostKeyMissing::kRequired;
  double missingValue = 0;
  // The text keys "O" to "V": read only when "O" is there, else the text style is reset.
  bool text = false;
};

// Every key in the order of the art tags.
inline constexpr std::size_t kPostKeyCount = 27;
extern const std::array<PostKey, kPostKeyCount> kPostKeys;
// The keys of a preset record in order (the opacity "K0" before its switch "K").
extern const std::array<std::string_view, kPostKeyCount> kPostPresetKeyOrder;

const PostKey* FindPostKey(std::string_view key);
void ApplyPostMissingDefault(const PostKey& k, PostParams& p);
