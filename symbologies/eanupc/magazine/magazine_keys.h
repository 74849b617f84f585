// The parameter keys of the magazine code block, shared by its art tags and its preset records: one
// row per key with the field it holds, its value type and what a reader does when it is missing.
// The four label texts are not rows: they have a UTF-8 tag and a Shift_JIS copy of their own.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <variant>

#include "symbologies/eanupc/magazine/magazine_params.h"

enum class MagzKeyValue : std::uint8_t { kFlag, kShort, kLong, kReal, kText };

enum class MagzKeyMissing : std::uint8_t {
  kRequired,  // a tag reader stops with the error; a preset reader leaves the field
  kPartly,    // data and add-on: the field stays, reading goes on, the tag reader reports '!rSc'
  kDefault,   // the field takes `missingValue`
};

using MagzFieldRef = std::variant<std::int32_t*, std::int16_t*, double*, std::uint8_t*>;

struct MagzKey {
  std::string_view key;
  MagzKeyValue value;
  MagzFieldRef (*field)(MagzParams& p);
  MagzKeyMissing missing = MagzKeyMissing::kRequired;
  double missingValue = 0;
  // Older symbols keep this real in single precision through a 16.16 fixed-point value.
  bool fixedInOlder = false;
};

// Every key in the order of the art tags; the label texts follow "d", the flags "i" on after them.
extern const std::array<MagzKey, 41> kMagzKeys;
// The keys of a preset record in order (the opacity "Q0" before its switch "Q").
extern const std::array<std::string_view, 41> kMagzPresetKeyOrder;

const MagzKey* FindMagzKey(std::string_view key);
void ApplyMagzMissingDefault(const MagzKey& k, MagzParams& p);
// The real an older symbol stored: single precision, through 16.16 fixed point.
double MagzOlderFixedValue(double stored);

// One label text: the field, its UTF-8 tag key, and the key of its Shift_JIS tag copy, which is
// also its preset key.
struct MagzLabelKey {
  std::string_view utf8Key;
  std::string_view sjisKey;
  char* (*field)(MagzParams& p);
  std::size_t bytes;  // room of the field, the terminating zero included
};
extern const std::array<MagzLabelKey, 4> kMagzLabelKeys;
