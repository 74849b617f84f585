#include <cstdio>

#include "barcode/check_digits.h"
#include "symbologies/linear/code128/code128.h"

namespace {

enum class CodeSet : std::uint8_t { kA, kB, kC };

constexpr std::uint16_t ClassOf(CodeSet s) {
  return s == CodeSet::kA ? kCode128SetA : s == CodeSet::kB ? kCode128SetB : kCode128SetC;
}

// The digits after which the utility-payment text breaks into two lines.
constexpr std::size_t kPaymentFirstLineDigits = 30;

bool IsDigitCode(std::uint8_t c) { return c >= '0' && c <= '9'; }

// Whether every FNC4 has a character to change, taken as a reader takes it: a single FNC4 changes
// the next data character, a pair switches every data character after it until the next pair. The
// character of a single FNC4, and the first one after a pair that opens a run, must follow it with
// nothing but excluded characters and a SHIFT between: before a code-set switch, FNC1-3 or the end
// of the data the FNC4 changes nothing the data show, or a character it was not typed before.
bool EveryFnc4HasItsCharacter(std::string_view codes, std::string_view excluded) {
  bool next = false;      // a single FNC4 waits for its character
  bool all = false;       // inside a run between pairs
  bool opening = false;   // a pair that opened a run waits for its first character
  for (const char c : codes) {
    const auto code = static_cast<std::uint8_t>(c);
    if (code < kCode128CodeA) {
      if (excluded.find(c) != std::string_view::npos) continue;
      next = opening = false;
    } else if (code == kCode128Fnc4) {
      if (next) {
        all = !all;
        opening = all;
      }
      next = !next;
    } else if (code != kCode128Shift && (next || opening)) {
      return false;
    }
  }
  return !next && !opening;
}

}  // namespace

Code128Encoding EncodeCode128(std::string_view codes, std::string_view excluded) {
  Code128Encoding fail;
  if (codes.empty() || codes.size() > kCode128MaxCodes || !EveryFnc4HasItsCharacter(codes, excluded)) return fail;
  const auto at = [&](std::size_t i) { return static_cast<std::uint8_t>(codes[i]); };
  const auto skipped = [&](std::size_t i) {
    return at(i) < kCode128CodeA && excluded.find(codes[i]) != std::string_view::npos;
  };
  CodeSet set;
  Code128Encoding e;
  switch (at(0)) {
    case kCode128CodeA: set = CodeSet::kA; e.values.push_back(kCode128StartA); break;
    case kCode128CodeB: set = CodeSet::kB; e.values.push_back(kCode128StartB); break;
    case kCode128CodeC: set = CodeSet::kC; e.values.push_back(kCode128StartC); break;
    default: return fail;
  }
  bool shifted = false;  // the next counted code goes out in the other of A and B
  // The readable text says what a reader reads: a data character of set A or B that an FNC4 changes
  // (a single FNC4 before it, or a run between two pairs, but not both) is its Latin-1 character,
  // code + 128; excluded characters are printed as typed. Control characters are left out.
  bool fnc4Next = false;
  bool fnc4All = false;
  const auto print = [&](std::uint8_t ch) {
    if (ch >= 32 && ch <= 126) {
      e.text.push_back(static_cast<char>(ch));
    } else if (ch >= 160) {
      e.text.push_back(static_cast<char>(0xC0 | (ch >> 6)));
      e.text.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
    }
  };
  for (std::size_t i = 1; i < codes.size(); ++i) {
    if (skipped(i)) {
      print(at(i));
      continue;
    }
    const std::uint8_t code = at(i);
    const CodeSet current = shifted ? (set == CodeSet::kA ? CodeSet::kB : CodeSet::kA) : set;
    if (IsCode128Switch(code) || code == kCode128Shift) {
      // A switch or SHIFT right after a SHIFT would be read in the shifted set as another code.
      if (shifted) return fail;
      if (code == kCode128Shift) {
        if (set == CodeSet::kC) return fail;
        e.values.push_back(Code128EncodingTable[code].value);
        shifted = true;
        continue;
      }
      const CodeSet to = code == kCode128CodeA ? CodeSet::kA : code == kCode128CodeB ? CodeSet::kB : CodeSet::kC;
      if (to == set) return fail;
      e.values.push_back(Code128EncodingTable[code].value);
      set = to;
      continue;
    }
    shifted = false;
    if (current == CodeSet::kC) {
      if (code == kCode128Fnc1) {
        e.values.push_back(Code128EncodingTable[code].value);
        continue;
      }
      if (!IsDigitCode(code)) return fail;
      // The pair's second digit: the next code that is not excluded.
      std::size_t k = i + 1;
      while (k < codes.size() && skipped(k)) ++k;
      if (k == codes.size() || !IsDigitCode(at(k))) return fail;
      e.values.push_back(static_cast<std::uint8_t>((code - '0') * 10 + (at(k) - '0')));
      for (std::size_t j = i; j <= k; ++j) print(at(j));
      i = k;
      continue;
    }
    const Code128Value& v = Code128EncodingTable[code];
    if (!(v.sets & ClassOf(current))) return fail;
    e.values.push_back(code == kCode128Fnc4 && current == CodeSet::kB ? kCode128Fnc4ValueB : v.value);
    if (code == kCode128Fnc4) {
      if (fnc4Next) fnc4All = !fnc4All;
      fnc4Next = !fnc4Next;
    } else if (code < kCode128CodeA) {
      print(static_cast<std::uint8_t>(fnc4All != fnc4Next ? code + 128 : code));
      fnc4Next = false;
    }
  }
  const int check = Mod103CheckValue(e.values);
  e.values.push_back(static_cast<std::uint8_t>(check));
  char text[24];
  std::snprintf(text, sizeof text, "%3ld", static_cast<long>(check));
  e.check = text;
  e.valid = true;
  return e;
}

Code128Check CheckCode128(const Code128Params& p) {
  Code128Check result;
  const bool gs1 = p.gs1 != 0;
  if (p.codeSetMode == static_cast<std::int16_t>(Code128CodeSetMode::kEdited)) {
    const std::optional<Code128Codes> codes = ParseCode128Mnemonics(p.dataText(), false);
    if (codes) result.encoding = EncodeCode128(*codes, p.excludedText());
    return result;
  }
  // GS1 data go to their one reading as typed (line breaks aside): no mnemonic or comment is read here.
  const std::optional<Code128Codes> codes = gs1 ? Code128Gs1TypedText(p.dataText()) : ParseCode128Mnemonics(p.dataText(), false);
  if (!codes) return result;
  const bool payment = gs1 && p.utilityPayment != 0;
  std::string excluded(payment ? kCode128PaymentExcluded : p.excludedText());
  const std::optional<Code128Prepared> prepared =
      PrepareCode128Data(*codes, excluded, gs1, payment, p.codeSetMode, &result.gs1Fault);
  if (!prepared) return result;
  if (gs1) {
    result.completed = prepared->completed;
    result.completionNote = prepared->completionNote;
  }
  result.encoding = EncodeCode128(prepared->codes, excluded);
  if (result.encoding.valid && payment) {
    std::size_t digits = 0;
    for (std::size_t i = 0; i < result.encoding.text.size(); ++i)
      if (IsAsciiDigit(result.encoding.text[i]) && ++digits == kPaymentFirstLineDigits) {
        result.encoding.text.insert(i + 1, 1, '\r');
        break;
      }
  }
  return result;
}
