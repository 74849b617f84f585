// Seeded random GS1 element strings for the read-back properties of the GS1 symbologies: a list of
// (AI, value) pairs, typed with brackets and expected back as an element string with FNC1 after
// every field of variable length that another AI follows. The AIs and their lengths are this
// file's own knowledge (GS1 General Specifications, Figure 5.10.1-1), not the module's table.
#pragma once
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

struct Gs1Element {
  std::string ai;
  std::string value;
};

// AIs of predefined length among those the generator uses.
inline bool Gs1FixedLength(std::string_view ai) {
  return ai == "01" || ai == "02" || ai == "11" || ai == "13" || ai == "15" || ai == "17" || ai == "3103" ||
         ai == "3202" || ai == "3102";
}

struct Gs1ElementString {
  std::vector<Gs1Element> elements;

  // "(01)04901234567894(10)ABC" with the given brackets.
  std::string Bracketed(char open = '(', char close = ')') const {
    std::string s;
    for (const Gs1Element& e : elements) s += open + e.ai + close + e.value;
    return s;
  }
  // "0104901234567894" "10ABC" fnc1 "21..." : FNC1 after each variable-length field another AI follows.
  std::string Separated(char fnc1) const {
    std::string s;
    for (std::size_t i = 0; i < elements.size(); ++i) {
      s += elements[i].ai + elements[i].value;
      if (i + 1 < elements.size() && !Gs1FixedLength(elements[i].ai)) s += fnc1;
    }
    return s;
  }
};

// The GS1 modulo-10 check digit of the digits.
inline char Gs1CheckDigit(std::string_view digits) {
  int sum = 0;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    const int d = digits[digits.size() - 1 - i] - '0';
    sum += i % 2 == 0 ? 3 * d : d;
  }
  return static_cast<char>('0' + (10 - sum % 10) % 10);
}

// The alphabets of element-string values.
inline constexpr std::string_view kGs1Digits = "0123456789";
inline constexpr std::string_view kGs1Capitals = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
// GS1's 82 characters but the brackets the data are typed with.
inline constexpr std::string_view kGs1Characters =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz!\"%&'*+,-./:;<=>?_";

class RandomGs1 {
 public:
  explicit RandomGs1(std::mt19937& rng) : rng_(rng) {}

  int Below(int n) { return static_cast<int>(rng_() % static_cast<std::uint32_t>(n)); }
  bool Chance(int percent) { return Below(100) < percent; }
  std::string Draw(std::string_view alphabet, int length) {
    std::string s;
    for (int i = 0; i < length; ++i) s += alphabet[static_cast<std::size_t>(Below(static_cast<int>(alphabet.size())))];
    return s;
  }
  // A GTIN-14 with its check digit; indicator 9 now and then (the compressed Expanded methods).
  std::string Gtin() {
    std::string g = Chance(30) ? "9" : "0";
    g += Draw(kGs1Digits, 12);
    return g + Gs1CheckDigit(g);
  }
  std::string Date() {
    const int month = 1 + Below(12);
    const int day = 1 + Below(28);
    const auto two = [](int v) { return std::string(1, static_cast<char>('0' + v / 10)) + static_cast<char>('0' + v % 10); };
    return two(Below(100)) + two(month) + two(day);
  }
  // A value of variable length up to most characters: digits (odd lengths as often as even),
  // capitals, or GS1 characters.
  std::string Variable(int most) {
    const int length = 1 + Below(most);
    switch (Below(4)) {
      case 0:
      case 1: return Draw(kGs1Digits, length);
      case 2: return Draw(kGs1Capitals, length);
      default: return Draw(kGs1Characters, length);
    }
  }
  // One element of the pool: dates, weights, prices, lots, serials and internal AIs.
  Gs1Element Element(int most) {
    switch (Below(9)) {
      case 0: return {Chance(50) ? "11" : "17", Date()};
      case 1: return {"3103", Draw(kGs1Digits, 6)};
      case 2: return {"3202", "00" + Draw(kGs1Digits, 4)};
      case 3: return {"10", Variable(most)};
      case 4: return {"21", Variable(most)};
      case 5: return {"392" + std::string(1, static_cast<char>('0' + Below(4))), Draw(kGs1Digits, 1 + Below(9))};
      case 6: return {std::string("9") + static_cast<char>('1' + Below(9)), Variable(most)};
      case 7: return {"240", Variable(most)};
      default: return {"8004", Variable(most)};
    }
  }
  // AI 90 as the composite's method "11" takes it: one to three digits (not starting with 0), a
  // capital, then capitals and digits, often followed by AI 21 or 8004.
  Gs1ElementString Ai90(int most) {
    Gs1ElementString s;
    std::string v = std::to_string(1 + Below(Chance(70) ? 30 : 999)) + static_cast<char>('A' + Below(26));
    if (Chance(85)) v += Draw(Chance(50) ? kGs1Capitals : std::string_view("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"), Below(most));
    s.elements.push_back({"90", v});
    if (Chance(70)) s.elements.push_back({Chance(60) ? "21" : "8004", Variable(most)});
    if (Chance(25)) s.elements.push_back(Element(most));
    return s;
  }
  // One to `count` elements, a GTIN first when gtin (with at least one more when more).
  Gs1ElementString Elements(int count, int most, bool gtin, bool more = false) {
    Gs1ElementString s;
    if (gtin) s.elements.push_back({"01", Gtin()});
    const int n = gtin && !more ? Below(count) : 1 + Below(count);
    for (int i = 0; i < n; ++i) s.elements.push_back(Element(most));
    return s;
  }

 private:
  std::mt19937& rng_;
};

}  // namespace testing_support
