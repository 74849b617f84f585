// The parameter keys of the EAN/UPC block, shared by its art tags and its preset records: one row
// per key with the field it holds, its value type and what a reader does when the key is missing.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <variant>

#include "symbologies/eanupc/ean_upc/ean_upc_params.h"

enum class EanKeyValue : std::uint8_t {
  kFlag,   // std::int32_t 0 / 1
  kShort,  // std::int16_t
  kLong,   // std::int32_t
  kReal,   // double
  kText,   // length-prefixed text of 256 bytes
};

enum class EanKeyMissing : std::uint8_t {
  kRequired,  // a tag reader stops with the error; a preset reader leaves the field
  kPartly,    // data and add-on: reading goes on, and a tag reader ends with '!rSc'
  kDefault,   // the field takes `missingValue`
  kOlderKey,  // the older key is read and corrected by guard-bar height - bar height
};

using EanFieldRef = std::variant<std::int32_t*, std::int16_t*, double*, std::uint8_t*>;

struct EanUpcKey {
  std::string_view key;
  EanKeyValue value;
  EanFieldRef (*field)(EanUpcParams& p);
  EanKeyMissing missing = EanKeyMissing::kRequired;
  double missingValue = 0;
  // kOlderKey: the key of older versions, and the sign with which guard-bar height - bar height is
  // added to its value (I + (H - G) is the add-on bar height, Y - (H - G) the add-on text offset).
  std::string_view olderKey = {};
  double olderSign = 0;
  // In symbols of older versions: the value is a flag (bearer kind: "1" a frame, else none), or a
  // real of single precision ("%f").
  bool flagInOlder = false;
  bool floatInOlder = false;
};

// Every key, in the order of the art tags.
extern const std::array<EanUpcKey, 37> kEanUpcKeys;

// The keys in the order of a preset record (the opacity "Q0" before its switch "Q").
extern const std::array<std::string_view, 37> kEanUpcPresetKeyOrder;

// The row of a key; null for a key that is not the block's.
const EanUpcKey* FindEanUpcKey(std::string_view key);

// A kDefault key that is missing: its field takes the key's default.
void ApplyMissingDefault(const EanUpcKey& k, EanUpcParams& p);
// A kOlderKey key that is missing: its field from the older key's value, corrected by the block's
// guard-bar height - bar height (read before).
void ApplyOlderKeyValue(const EanUpcKey& k, EanUpcParams& p, double olderValue);
