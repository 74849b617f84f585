// The bit fields of GS1 DataBar Expanded and of the composite component (ISO/IEC 24724 general-purpose
// compaction and compressed fields, ISO/IEC 24723 AI 90 field): general-purpose compaction in its
// numeric, alphanumeric and ISO/IEC 646 modes, the weight, price and date fields of the Expanded
// encodation methods, and the AI 90 fields of the composite method "11".
//
// Element-string data is bytes without AI brackets, FNC1 as the byte 127. Every encoder appends to a
// bounded bit string of "0" and "1", most significant bit first, and returns 1 on success and 0 when
// it refuses the data; a refusal may leave a partial field, which the caller discards. The choice of
// modes and the handling of a single last digit are this system's own (valid encodations whose bits
// can differ from other encoders' for mixed data).
#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

inline constexpr char kGs1Fnc1 = 127;

// A bit string of at most kCapacity bits behind the "0"/"1" contract; an append that would not fit
// changes nothing and reports false, which the encoders turn into a refusal of the data.
class BitString {
 public:
  static constexpr std::size_t kBytes = 2048;  // the buffer of both users, with its terminator
  static constexpr std::size_t kCapacity = kBytes - 1;

  BitString() { bits_[0] = '\0'; }
  // Only the bits written and their terminator are copied.
  BitString(const BitString& other) : size_(other.size_) { std::memcpy(bits_.data(), other.bits_.data(), size_ + 1); }
  BitString& operator=(const BitString& other) {
    size_ = other.size_;
    std::memmove(bits_.data(), other.bits_.data(), size_ + 1);
    return *this;
  }

  bool Append(std::string_view bits);
  // value's lowest `count` bits, most significant first (count 0 to 32).
  bool AppendValue(std::uint32_t value, int count);
  bool Append(const BitString& other) { return Append(other.view()); }
  void Truncate(std::size_t size) {
    if (size < size_) size_ = size;
    bits_[size_] = '\0';
  }
  void Clear() { Truncate(0); }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::string_view view() const { return {bits_.data(), size_}; }
  const char* c_str() const { return bits_.data(); }

 private:
  std::size_t size_ = 0;
  std::array<char, kBytes> bits_;  // the first size_ + 1 bytes written: the bits and their terminator
};

// General-purpose modes.
inline constexpr std::int16_t kGpNumeric = 0;
inline constexpr std::int16_t kGpAlphanumeric = 1;
inline constexpr std::int16_t kGpIso646 = 2;

// One entry of the general-purpose encodation table: value and bit count, value -1 for no code.
struct GpCode {
  std::int16_t value;
  std::int16_t bits;
};
// ISO/IEC 24724 general-purpose encodation: entries 0-127 the alphanumeric table by character, entries
// 128-255 the ISO/IEC 646 table by 128 + character (FNC1 = 127 in both).
extern const std::array<GpCode, 256> kGeneralPurposeCodes;
// The code of byte c in mode (kGpAlphanumeric or kGpIso646); {-1, 0} for none, bytes above 127 included.
GpCode GeneralPurposeCode(unsigned char c, int mode);

// ISO/IEC 24723 AI 90 letters with the 4-bit codes 0000 to 1111 in this order.
inline constexpr std::string_view kAi90Letters = "BDHIJKLNPQRSTVWZ";
static_assert(kAi90Letters.size() == 16);

// Days of the months of a common year.
inline constexpr std::array<int, 12> kDaysPerMonth = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Numeric field of digits and FNC1: pairs in 7 bits (11 a + b + 8, FNC1 counting 10). A single last
// digit d: with n the stream length so far (bitOffset bits precede out), r = bits left to the end of
// the stream: with target 0 to the next multiple of 12 (never ending before 36 bits, and with
// oddDataCharacters to an odd number of 12-bit data characters, as the stacked Expanded symbols are
// padded), else to target. r of 4 to 6 writes d + 1 in 4 bits (with a target padded by "0" or "00"),
// which a reader takes only when fewer than 7 bits follow; any other r the pair (d, FNC1). Refuses an
// odd run ending in FNC1, a negative r and characters other than digits and FNC1.
int EncodeGeneralNumeric(std::string_view run, std::size_t bitOffset, BitString& out, std::size_t target,
                         bool oddDataCharacters = false);

// General-purpose compaction of data from mode (in: the starting mode, values outside 0-2 count as
// numeric). Runs are cut by this system's mode rules and followed by their latches (numeric to
// alphanumeric "0000", to numeric "000", to ISO/IEC 646 "00100", ISO/IEC 646 to alphanumeric
// "00100"); no latch closes the data; finalMode receives the mode at the end. Refuses a character
// without a code in its run's mode and a run over 255 characters.
// With out null the call only probes: mode becomes the mode of the first non-empty run (-1 for empty
// data) and nothing is written. oddDataCharacters: as for EncodeGeneralNumeric.
int EncodeGeneralPurpose(std::string_view data, std::size_t bitOffset, BitString* out, std::size_t target,
                         std::int16_t& mode, std::int16_t& finalMode, bool oddDataCharacters = false);

// The AI 90 alpha field of rest up to its first FNC1: capitals in 5 bits (letter - 'A'), digits in 6
// bits (digit + 52), the FNC1 as "11111" ending the field. consumedAll: 1 when no FNC1 ended it;
// used: the characters before the FNC1 or the end. Refuses other characters and digits not fewer
// than capitals.
int EncodeAi90Alpha(std::string_view rest, BitString& out, int& consumedAll, std::int16_t& used);

// The fields after the composite method bits "11", for data "90" + up to three digits (the first not
// "0") + a capital: mode bits, next-AI indicator, number-letter field, alpha field. gpStart: where
// general-purpose compaction continues; alphaAll: 1 when the alpha field consumed the rest; gpMode:
// the mode it starts in. The AI "21" or "8004" after the FNC1 that ends AI 90's data, with data
// after it, is removed from data (the indicator carries it); the FNC1 stays, since it is what ends
// AI 90's data for a reader (in the alpha field it is the closing "11111"). Refuses data of another
// form.
int EncodeAi90Data(std::string& data, BitString& out, std::int16_t& gpStart, int& alphaAll, std::int16_t& gpMode);

// 15-bit weight of method "0100": rest is "3103" + six digits, weight <= 32 767.
int EncodeWeight3103(std::string_view rest, BitString& out);
// 15-bit weight of method "0101": "3202" + weight <= 9 999, or "3203" + weight <= 22 767 (+ 10 000).
int EncodeWeight320x(std::string_view rest, BitString& out);
// Price fields of method "01101": 8 to 26 digits "393" x (0-3), currency, price: x in 2 bits, the
// currency in 10 bits, the price as a numeric field without target (bitOffset and
// oddDataCharacters passed on).
int EncodePrice393x(std::string_view rest, std::size_t bitOffset, BitString& out, bool oddDataCharacters = false);
// 20-bit weight: the first seven characters are digits, x and a weight starting with "0":
// x x 100 000 + the weight's last five digits.
int EncodeWeight20Bit(std::string_view s, BitString& out);
// 16-bit date YYMMDD (the first six characters): (YY x 12 + MM - 1) x 32 + DD; months 1-12, days 0 to
// the month's length (February 29 in the leap years of 2000 + YY). Day 00 is a month without its day,
// which the GS1 date AIs allow.
int EncodeDate16(std::string_view s, BitString& out);
// Weight and date of the methods "0111000" to "0111111" for pattern "310X11", "320X11", "310X13",
// "320X13", "310X15", "320X15", "310X17" or "320X17": rest is the pattern's weight AI (its first three
// characters, x and six digits) and either its date AI with a date (18 characters) or nothing (10
// characters, the no-date value 38 400; refused for 3103, 3202 and 3203). On failure out is cut back
// to its length at the call.
int EncodeWeightDate(std::string_view pattern, std::string_view rest, BitString& out);
