// The characters of the Japan Post customer barcode: the nineteen symbol characters with their
// check values and three bars, the start and stop codes, and the pair of characters that stands for
// each capital letter. Bars and values as the Japan Post customer barcode defines them.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

// The four bars of the symbology; 0 ends a character's list of bars.
enum class PostBarKind : std::uint8_t {
  kEnd = 0,
  kLong = 1,       // full height
  kAscender = 2,   // upper semi-long bar
  kDescender = 3,  // lower semi-long bar
  kTiming = 4,     // the short middle bar
};

// Bars of a character packed as 4-bit PostBarKind codes, the first bar in the lowest nibble.
using PostBarWord = std::uint16_t;

constexpr PostBarWord PostBars(PostBarKind a, PostBarKind b, PostBarKind c = PostBarKind::kEnd) {
  return static_cast<PostBarWord>(static_cast<unsigned>(a) | static_cast<unsigned>(b) << 4 |
                                  static_cast<unsigned>(c) << 8);
}

// Start: long then descender; stop: descender then long.
inline constexpr PostBarWord kPostStartWord = 0x31;
inline constexpr PostBarWord kPostStopWord = 0x13;
static_assert(kPostStartWord == PostBars(PostBarKind::kLong, PostBarKind::kDescender));
static_assert(kPostStopWord == PostBars(PostBarKind::kDescender, PostBarKind::kLong));

// One symbol character: its display name, internal code, check value and bars.
struct PostCharRow {
  std::string_view name;
  char code;
  std::int16_t value;
  PostBarWord bars;
};

namespace post_detail {
constexpr PostBarKind L = PostBarKind::kLong, A = PostBarKind::kAscender, D = PostBarKind::kDescender,
                      T = PostBarKind::kTiming;
}  // namespace post_detail

// The nineteen symbol characters in the order of their check values: digits, "-" (held as "a") and
// the control codes CC1 to CC8 (held as "b" to "i").
inline constexpr std::array<PostCharRow, 19> kPostCharRows{{
    {"0", '0', 0, PostBars(post_detail::L, post_detail::T, post_detail::T)},
    {"1", '1', 1, PostBars(post_detail::L, post_detail::L, post_detail::T)},
    {"2", '2', 2, PostBars(post_detail::L, post_detail::D, post_detail::A)},
    {"3", '3', 3, PostBars(post_detail::D, post_detail::L, post_detail::A)},
    {"4", '4', 4, PostBars(post_detail::L, post_detail::A, post_detail::D)},
    {"5", '5', 5, PostBars(post_detail::L, post_detail::T, post_detail::L)},
    {"6", '6', 6, PostBars(post_detail::D, post_detail::A, post_detail::L)},
    {"7", '7', 7, PostBars(post_detail::A, post_detail::L, post_detail::D)},
    {"8", '8', 8, PostBars(post_detail::A, post_detail::D, post_detail::L)},
    {"9", '9', 9, PostBars(post_detail::T, post_detail::L, post_detail::L)},
    {"-", 'a', 10, PostBars(post_detail::T, post_detail::L, post_detail::T)},
    {"CC1", 'b', 11, PostBars(post_detail::D, post_detail::A, post_detail::T)},
    {"CC2", 'c', 12, PostBars(post_detail::D, post_detail::T, post_detail::A)},
    {"CC3", 'd', 13, PostBars(post_detail::A, post_detail::D, post_detail::T)},
    {"CC4", 'e', 14, PostBars(post_detail::T, post_detail::D, post_detail::A)},
    {"CC5", 'f', 15, PostBars(post_detail::A, post_detail::T, post_detail::D)},
    {"CC6", 'g', 16, PostBars(post_detail::T, post_detail::A, post_detail::D)},
    {"CC7", 'h', 17, PostBars(post_detail::T, post_detail::T, post_detail::L)},
    {"CC8", 'i', 18, PostBars(post_detail::L, post_detail::L, post_detail::L)},
}};
static_assert(kPostCharRows.size() == 19);

inline constexpr int kPostCheckModulus = 19;
inline constexpr char kPostPadCode = 'e';  // CC4 fills the body after the data

// Indexed by byte: the check value in the high 16 bits (signed; -1 for a byte that is no symbol
// character) and the three bars in the low 12 bits.
using PostCharEntry = std::uint32_t;
constexpr PostCharEntry MakePostCharEntry(std::int16_t value, PostBarWord bars) {
  return static_cast<PostCharEntry>(static_cast<std::uint16_t>(value)) << 16 | bars;
}
constexpr std::int16_t PostCheckValue(PostCharEntry e) { return static_cast<std::int16_t>(e >> 16); }
constexpr PostBarWord PostBarWordOf(PostCharEntry e) { return static_cast<PostBarWord>(e & 0xFFF); }

inline constexpr std::array<PostCharEntry, 128> PostCharTable = [] {
  std::array<PostCharEntry, 128> t{};
  for (PostCharEntry& e : t) e = MakePostCharEntry(-1, 0);
  for (const PostCharRow& r : kPostCharRows) t[static_cast<unsigned char>(r.code)] = MakePostCharEntry(r.value, r.bars);
  return t;
}();
static_assert(PostCharTable.size() == 128);
static_assert(PostCheckValue(PostCharTable['e']) == 14 && PostCheckValue(PostCharTable['A']) == -1);

// "A" to "J": CC1 then "0" to "9"; "K" to "T": CC2 then "0" to "9"; "U" to "Z": CC3 then "0" to "5".
inline constexpr std::array<std::array<char, 2>, 26> PostLetterPairs = [] {
  std::array<std::array<char, 2>, 26> t{};
  for (int i = 0; i < 26; ++i) t[i] = {static_cast<char>('b' + i / 10), static_cast<char>('0' + i % 10)};
  return t;
}();
static_assert(PostLetterPairs.size() == 26);
static_assert(PostLetterPairs[25][0] == 'd' && PostLetterPairs[25][1] == '5');
