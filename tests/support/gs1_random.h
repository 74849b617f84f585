// Seeded random GS1 element strings for the read-back properties of the GS1 symbologies: a list of
// (AI, value) pairs, typed with brackets and expected back as an element string with FNC1 after
// every field of variable length that another AI follows. The AIs and their lengths are this
// file's own knowledge (GS1 General Specifications, Figure 5.10.1-1), not the module's table.
#pragma once
#include <cstdint>
#include <iterator>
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

// The field of an AI of the generator's pool: fixed length (0: variable, 1 to most), digits only.
struct Gs1PoolForm {
  int fixed = 0;
  int most = 0;
  bool numeric = false;
};
inline Gs1PoolForm Gs1PoolFormOf(std::string_view ai) {
  if (ai == "01" || ai == "02") return {14, 14, true};
  if (Gs1FixedLength(ai)) return {6, 6, true};  // the dates and weights of the pool
  if (ai.starts_with("392")) return {0, 15, true};
  if (ai == "10" || ai == "21") return {0, 20, false};
  if (ai == "240" || ai == "8004" || ai == "90") return {0, 30, false};
  return {0, 90, false};  // 91-99
}

// Ways to type element strings the GS1 check must refuse.
enum class Gs1Malformation {
  kNone,
  kLength,         // a fixed field a character short or over (a GTIN of 12 or 15 digits)
  kPastMost,       // a variable field past its most
  kNotAnAi,        // a pair that holds letters, one digit or an AI the GS1 list does not have
  kEmptyPair,      // "()"
  kEmptyField,     // an AI without data
  kOutsideSet,     // a space, "#", a kanji in a field; a letter among digits
  kBracketInData,  // "(" or ")" or "(JAPAN)" inside a field
};

inline const char* Gs1MalformationName(Gs1Malformation m) {
  switch (m) {
    case Gs1Malformation::kNone: return "well formed";
    case Gs1Malformation::kLength: return "a fixed field of another length";
    case Gs1Malformation::kPastMost: return "a variable field past its most";
    case Gs1Malformation::kNotAnAi: return "a pair that holds no AI";
    case Gs1Malformation::kEmptyPair: return "an empty pair";
    case Gs1Malformation::kEmptyField: return "an empty field";
    case Gs1Malformation::kOutsideSet: return "a character outside the set";
    case Gs1Malformation::kBracketInData: return "a bracket inside data";
  }
  return "";
}

// Whether an element string of ai beside those of used breaks a rule GS1 sets for one symbol: an
// AI given twice (its values would differ), or (01) beside (02).
inline bool Gs1Clashes(const std::vector<std::string>& used, std::string_view ai) {
  for (const std::string& u : used)
    if (u == ai || (u == "01" && ai == "02") || (u == "02" && ai == "01")) return true;
  return false;
}
inline std::vector<std::string> Gs1AisOf(const std::vector<Gs1Element>& elements) {
  std::vector<std::string> ais;
  for (const Gs1Element& e : elements) ais.push_back(e.ai);
  return ais;
}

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
    if (Chance(25)) {
      Gs1Element e = Element(most);
      if (!Gs1Clashes(Gs1AisOf(s.elements), e.ai)) s.elements.push_back(std::move(e));
    }
    return s;
  }
  // Turns one element of s (an element of the pool) into one the GS1 check must refuse; the way.
  Gs1Malformation Malform(Gs1ElementString& s) {
    Gs1Element& e = s.elements[static_cast<std::size_t>(Below(static_cast<int>(s.elements.size())))];
    const Gs1PoolForm form = Gs1PoolFormOf(e.ai);
    switch (Below(7)) {
      case 0:
        if (form.fixed) {
          // (a GTIN of 13 digits is no fault: its check digit is completed)
          const int length = form.fixed == 14 ? (Chance(50) ? 12 : 15) : form.fixed + (Chance(50) ? -1 : 1);
          e.value = Draw(kGs1Digits, length);
          return Gs1Malformation::kLength;
        }
        e.value += Draw(form.numeric ? kGs1Digits : kGs1Capitals, form.most + 1 - static_cast<int>(e.value.size()) + Below(3));
        return Gs1Malformation::kPastMost;
      case 1: {
        static constexpr std::string_view kNotAis[] = {"ab", "1", "14", "23", "4330x", "A1"};
        e.ai = std::string(kNotAis[static_cast<std::size_t>(Below(static_cast<int>(std::size(kNotAis))))]);
        return Gs1Malformation::kNotAnAi;
      }
      case 2:
        s.elements.insert(s.elements.begin() + Below(static_cast<int>(s.elements.size()) + 1), Gs1Element{});
        return Gs1Malformation::kEmptyPair;
      case 3:
        e.value.clear();
        return Gs1Malformation::kEmptyField;
      case 4:
      case 5: {
        static constexpr std::string_view kOutside[] = {" ", "#", "$", "@", "\xE6\xBC\xA2"};  // ... and 漢
        const std::string outside = form.numeric && Chance(50) ? std::string("A")
                                                               : std::string(kOutside[static_cast<std::size_t>(Below(5))]);
        e.value.insert(static_cast<std::size_t>(Below(static_cast<int>(e.value.size()) + 1)), outside);
        return Gs1Malformation::kOutsideSet;
      }
      default: {
        static constexpr std::string_view kBrackets[] = {"(", ")", "(JAPAN)"};
        e.value.insert(static_cast<std::size_t>(Below(static_cast<int>(e.value.size()) + 1)),
                       kBrackets[static_cast<std::size_t>(Below(3))]);
        return Gs1Malformation::kBracketInData;
      }
    }
  }
  // One to `count` elements, a GTIN first when gtin (with at least one more when more).
  Gs1ElementString Elements(int count, int most, bool gtin, bool more = false) {
    Gs1ElementString s;
    if (gtin) s.elements.push_back({"01", Gtin()});
    const int n = gtin && !more ? Below(count) : 1 + Below(count);
    for (int i = 0; i < n; ++i) {
      Gs1Element e = Element(most);
      if (!Gs1Clashes(Gs1AisOf(s.elements), e.ai)) s.elements.push_back(std::move(e));
    }
    return s;
  }

 private:
  std::mt19937& rng_;
};

}  // namespace testing_support
