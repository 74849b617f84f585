// The parameter keys of the book code block, shared by its art tags and its preset records: one
// row per key with the value it holds and what a reader does when the key is missing. A few keys
// hold a value derived from the block (alignment and placement in their older coding, positions
// from the outer corner): they live in BookKeyWire beside the block.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <variant>

#include "symbologies/eanupc/book/book_params.h"

enum class BookKeyValue : std::uint8_t {
  kFlag,    // std::int32_t 0 / 1
  kShort,   // std::int16_t
  kLong,    // std::int32_t
  kReal,    // double
  kField,   // a 64-byte length-prefixed field
  kPascal,  // a 256-byte length-prefixed text (font names)
  kText,    // a zero-terminated 256-byte text
};

enum class BookKeyMissing : std::uint8_t {
  kRequired,  // a tag reader stops with the error; a preset reader leaves the field
  kDefault,   // the field takes `missingValue`
  kSpecial,   // handled by the reader (c, m, d, g, h, i, k, l, n, z, a0, a1)
};

// The values that keys hold in a coding of their own.
struct BookKeyWire {
  std::int16_t olderAlign = 1;      // O: isbnTextAlign + 1
  std::int16_t olderPlacement = 0;  // Y: the older placement code
  double isbnTextXFromCorner = 0;   // R
  double isbnTextYFromCorner = 0;   // S
};

using BookFieldRef = std::variant<std::int32_t*, std::int16_t*, double*, std::uint8_t*, char*>;

struct BookKey {
  std::string_view key;
  BookKeyValue value;
  BookFieldRef (*field)(BookParams& p, BookKeyWire& w);
  BookKeyMissing missing = BookKeyMissing::kRequired;
  double missingValue = 0;
  bool fixedInOlder = false;  // older symbols: a 16.16 fixed-point value written as a real
};

// Every key, in the order of the art tags (c, m, d read first by the tag reader).
extern const std::array<BookKey, 68> kBookKeys;
// The keys in the order of a preset record (no d; M0 before M; the colour lines before b0).
extern const std::array<std::string_view, 67> kBookPresetKeyOrder;

const BookKey* FindBookKey(std::string_view key);

// The wire values of a block: O, Y, R and S.
BookKeyWire BookWireOf(const BookParams& p);
// O and Y read back into the block (z and a0 override them when present).
std::int16_t IsbnAlignFromOlder(std::int16_t o);
std::int16_t PlacementFromOlder(std::int16_t y);
