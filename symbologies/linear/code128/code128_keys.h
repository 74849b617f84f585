// The parameter keys of the CODE128 and GS1-128 block shared by its art tags and preset records:
// one row per key with its field, value type and what a reader does when it is missing. The data
// ("W"), the excluded characters ("X") and the code-set mode ("g", with its older companion "b")
// are read and written by the tag and preset code itself.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "symbologies/linear/code128/code128_params.h"

enum class Code128KeyValue : std::uint8_t {
  kFlag,   // std::int32_t 0 / 1
  kShort,  // std::int16_t
  kLong,   // std::int32_t
  kReal,   // double
  kText,   // length-prefixed text of 256 bytes
};

using Code128FieldRef = std::variant<std::int32_t*, std::int16_t*, double*, std::uint8_t*>;

struct Code128Key {
  std::string_view key;
  Code128KeyValue value;
  Code128FieldRef (*field)(Code128Params& p);
  bool required = true;     // a tag reader stops at a missing required key
  double missingValue = 0;  // the value of a missing optional key
  bool flagInOlder = false;   // older symbols: a flag ("1" frame bearer, else none)
  bool floatInOlder = false;  // older symbols: a real of single precision
};

// The keys of the table, in the order of a preset record (the specials between them marked by
// null fields: "W", "X", "b", "g").
extern const std::array<Code128Key, 35> kCode128Keys;

// The mnemonic of a code of the older stored data (161-205), or empty.
std::string_view OlderCode128StoredMnemonic(std::uint8_t byte);

// The older stored data spelled out: "<CODE A>", "<CODE B>" or "<CODE C>" for the code-set types
// 1-3, then the data with each byte 161-205 written as its mnemonic. False when a mnemonic would
// take the result past 249 characters; data then keeps what was converted up to there.
bool ExpandCode128StoredData(std::string& data, std::int16_t codeSetType);
