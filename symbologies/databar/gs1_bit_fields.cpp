#include "symbologies/databar/gs1_bit_fields.h"

#include <algorithm>

#include "barcode/check_digits.h"

bool BitString::Append(std::string_view bits) {
  if (bits.size() > kCapacity - size_) return false;
  std::copy(bits.begin(), bits.end(), bits_.begin() + static_cast<std::ptrdiff_t>(size_));
  size_ += bits.size();
  bits_[size_] = '\0';
  return true;
}

bool BitString::AppendValue(std::uint32_t value, int count) {
  if (count < 0 || count > 32 || static_cast<std::size_t>(count) > kCapacity - size_) return false;
  for (int bit = count - 1; bit >= 0; --bit) bits_[size_++] = static_cast<char>('0' + ((value >> bit) & 1));
  bits_[size_] = '\0';
  return true;
}

namespace {

// ISO/IEC 24724 general-purpose encodation, alphanumeric (entries 0-127) and ISO/IEC 646 (128-255)
// tables: digits and FNC1 in 5 bits in both; alphanumeric A-Z and * , - . / in 6 bits; ISO/IEC 646
// A-Z and a-z in 7 bits, its punctuation and space in 8 bits.
constexpr std::array<GpCode, 256> BuildGeneralPurposeCodes() {
  std::array<GpCode, 256> t{};
  for (auto& e : t) e = {-1, 0};
  for (int table : {0, 128}) {
    for (int d = 0; d <= 9; ++d) t[table + '0' + d] = {static_cast<std::int16_t>(d + 5), 5};
    t[table + kGs1Fnc1] = {15, 5};
  }
  for (int c = 0; c < 26; ++c) {
    t['A' + c] = {static_cast<std::int16_t>(32 + c), 6};
    t[128 + 'A' + c] = {static_cast<std::int16_t>(64 + c), 7};
    t[128 + 'a' + c] = {static_cast<std::int16_t>(90 + c), 7};
  }
  constexpr std::string_view alnumPunctuation = "*,-./";  // 58-62
  for (std::size_t i = 0; i < alnumPunctuation.size(); ++i)
    t[static_cast<unsigned char>(alnumPunctuation[i])] = {static_cast<std::int16_t>(58 + i), 6};
  constexpr std::string_view isoPunctuation = "!\"%&'()*+,-./:;<=>?_ ";  // 232-252
  for (std::size_t i = 0; i < isoPunctuation.size(); ++i)
    t[128 + static_cast<unsigned char>(isoPunctuation[i])] = {static_cast<std::int16_t>(232 + i), 8};
  return t;
}

// The value of a numeric-field character: digit value, FNC1 10, -1 otherwise.
int GpNumericValue(char c) {
  if (IsAsciiDigit(c)) return c - '0';
  return c == kGs1Fnc1 ? 10 : -1;
}

bool HasAlphanumericCode(char c) {
  return GeneralPurposeCode(static_cast<unsigned char>(c), kGpAlphanumeric).value >= 0;
}

// True when every one of the `count` characters after pos has an alphanumeric code, the data ending
// within them included.
bool NextHaveAlphanumericCodes(std::string_view data, std::size_t pos, std::size_t count) {
  for (std::size_t k = 1; k <= count && pos + k < data.size(); ++k)
    if (!HasAlphanumericCode(data[pos + k])) return false;
  return true;
}

constexpr std::size_t kGpRunMost = 255;  // the longest run

// One run of general-purpose compaction: data[start, end) in mode, then the mode that follows and
// the latch to it ("" at the end of the data or for the FNC1 that ends an alphanumeric run).
struct GpRun {
  std::size_t end = 0;
  std::int16_t nextMode = kGpNumeric;
  std::string_view latch;
};

// The FNC1 rules of the alphanumeric and ISO/IEC 646 runs: an FNC1 at pos after `digits` digits
// ends the run, joining it when no digits precede, else giving back all of them (odd count, FNC1
// last, a digit after it) or all but one.
GpRun EndRunAtFnc1(std::string_view data, std::size_t pos, std::size_t digits) {
  if (digits == 0) return {pos + 1, kGpNumeric, ""};
  const bool all = digits % 2 == 1 || pos + 1 == data.size() || IsAsciiDigit(data[pos + 1]);
  return {pos - (all ? digits : digits - 1), kGpNumeric, "000"};
}

GpRun CollectNumericRun(std::string_view data, std::size_t start) {
  std::size_t pos = start;
  for (; pos < data.size(); ++pos) {
    const char c = data[pos];
    const std::size_t f = pos - start;
    const bool last = pos + 1 == data.size();
    const bool numeric = GpNumericValue(c) >= 0;
    if (f % 2 == 1) {
      if (!numeric) return {pos - 1, kGpAlphanumeric, "0000"};  // give back the unpaired character
      continue;
    }
    if (!numeric || (last && !IsAsciiDigit(c)) || (c == kGs1Fnc1 && !last && !IsAsciiDigit(data[pos + 1])))
      return {pos, kGpAlphanumeric, "0000"};
  }
  return {pos, kGpNumeric, ""};
}

GpRun CollectAlphanumericRun(std::string_view data, std::size_t start, bool startedAlphanumeric) {
  std::size_t digits = 0;  // consecutive digits at the end of the run
  std::size_t pos = start;
  for (; pos < data.size(); ++pos) {
    const char c = data[pos];
    if (c == kGs1Fnc1) return EndRunAtFnc1(data, pos, digits);
    if (!HasAlphanumericCode(c)) return {pos, kGpIso646, "00100"};
    if (!IsAsciiDigit(c)) {
      digits = 0;
      continue;
    }
    const std::size_t g = ++digits;
    const std::size_t first = pos + 1 - g;
    const bool last = pos + 1 == data.size();
    if ((g >= 4 && ((startedAlphanumeric && first == 0) || last)) || g == 6) return {first, kGpNumeric, "000"};
  }
  return {pos, kGpAlphanumeric, ""};
}

GpRun CollectIso646Run(std::string_view data, std::size_t start) {
  std::size_t digits = 0;         // c: consecutive digits
  std::size_t alphanumerics = 0;  // a: consecutive characters with an alphanumeric code
  std::size_t pos = start;
  for (; pos < data.size(); ++pos) {
    const char c = data[pos];
    const bool last = pos + 1 == data.size();
    if (!HasAlphanumericCode(c)) {
      digits = alphanumerics = 0;
      continue;
    }
    if (c == kGs1Fnc1) return EndRunAtFnc1(data, pos, digits);
    if (IsAsciiDigit(c)) {
      if (++digits == 4) {
        if (last || NextHaveAlphanumericCodes(data, pos, 6)) return {pos - 3, kGpNumeric, "000"};
        digits = 0;
      }
    } else {
      digits = 0;
    }
    if (++alphanumerics == 5) {
      if (last || NextHaveAlphanumericCodes(data, pos, 5)) return {pos - 4, kGpAlphanumeric, "00100"};
      alphanumerics = 0;
    }
  }
  return {pos, kGpIso646, ""};
}

int EncodeTableRun(std::string_view run, int mode, BitString& out) {
  for (char c : run) {
    const GpCode code = GeneralPurposeCode(static_cast<unsigned char>(c), mode);
    if (code.value < 0 || !out.AppendValue(static_cast<std::uint32_t>(code.value), code.bits)) return 0;
  }
  return 1;
}

bool AllDigits(std::string_view s) { return std::all_of(s.begin(), s.end(), IsAsciiDigit); }

// The number written by the ASCII digits of s (all digits, at most nine).
std::uint32_t DigitsValue(std::string_view s) {
  std::uint32_t v = 0;
  for (char c : s) v = 10 * v + static_cast<std::uint32_t>(c - '0');
  return v;
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

}  // namespace

const std::array<GpCode, 256> kGeneralPurposeCodes = BuildGeneralPurposeCodes();
// the ends of both tables: "/" 62 in 6 bits, space 252 in 8 bits
static_assert(BuildGeneralPurposeCodes()['/'].value == 62 && BuildGeneralPurposeCodes()[128 + ' '].value == 252);

GpCode GeneralPurposeCode(unsigned char c, int mode) {
  if (c > 127) return {-1, 0};
  return kGeneralPurposeCodes[mode == kGpIso646 ? 128 + c : c];
}

int EncodeGeneralNumeric(std::string_view run, std::size_t bitOffset, BitString& out, std::size_t target,
                         bool oddDataCharacters) {
  if (run.size() % 2 == 1 && run.back() == kGs1Fnc1) return 0;
  std::size_t i = 0;
  for (; i + 1 < run.size(); i += 2) {
    const int a = GpNumericValue(run[i]);
    const int b = GpNumericValue(run[i + 1]);
    if (a < 0 || b < 0 || !out.AppendValue(static_cast<std::uint32_t>(11 * a + b + 8), 7)) return 0;
  }
  if (i == run.size()) return 1;
  // a single last digit
  const int d = GpNumericValue(run[i]);
  if (d < 0) return 0;
  const std::size_t n = bitOffset + out.size();
  std::size_t r = 0;
  if (target == 0) {
    r = (12 - n % 12) % 12;
    if (n + r <= 24) r += 12;  // the stream never ends before 36 bits
    // The stacked symbols pad an even number of data characters with one more: the 4-bit form would
    // then stand 16 to 18 bits before the end, where a reader takes 7 bits as a pair.
    if (oddDataCharacters && (n + r) / 12 % 2 == 0) r += 12;
  } else {
    if (target < n) return 0;
    r = target - n;
  }
  if (r >= 4 && r <= 6) {
    if (!out.AppendValue(static_cast<std::uint32_t>(d + 1), 4)) return 0;
    return target == 0 || out.Append(std::string_view("00", r - 4)) ? 1 : 0;
  }
  return out.AppendValue(static_cast<std::uint32_t>(11 * d + 10 + 8), 7) ? 1 : 0;
}

int EncodeGeneralPurpose(std::string_view data, std::size_t bitOffset, BitString* out, std::size_t target,
                         std::int16_t& mode, std::int16_t& finalMode, bool oddDataCharacters) {
  std::int16_t current = mode >= kGpNumeric && mode <= kGpIso646 ? mode : kGpNumeric;
  const bool startedAlphanumeric = current == kGpAlphanumeric;
  if (!out) mode = -1;
  std::size_t pos = 0;
  // Every run either takes a character or changes the mode; the bound stops a cycle of mode changes
  // that the rules do not allow anyway.
  for (std::size_t steps = 0; pos < data.size(); ++steps) {
    if (steps > 4 * data.size() + 4) return 0;
    GpRun run;
    switch (current) {
      case kGpNumeric:
        run = CollectNumericRun(data, pos);
        break;
      case kGpAlphanumeric:
        run = CollectAlphanumericRun(data, pos, startedAlphanumeric);
        break;
      default:
        run = CollectIso646Run(data, pos);
        break;
    }
    const std::string_view text = data.substr(pos, run.end - pos);
    if (text.size() > kGpRunMost) return 0;
    if (!out) {
      if (!text.empty()) {
        mode = current;
        return 1;
      }
    } else {
      const int ok = current == kGpNumeric ? EncodeGeneralNumeric(text, bitOffset, *out, target, oddDataCharacters)
                                           : EncodeTableRun(text, current, *out);
      if (!ok || (run.end < data.size() && !out->Append(run.latch))) return 0;
    }
    pos = run.end;
    current = run.nextMode;  // an FNC1 closing the data in alphanumeric or ISO/IEC 646 mode returns to numeric
  }
  finalMode = current;
  return 1;
}

int EncodeAi90Alpha(std::string_view rest, BitString& out, int& consumedAll, std::int16_t& used) {
  const std::size_t fnc1 = std::min(rest.find(kGs1Fnc1), rest.size());
  std::size_t capitals = 0, digits = 0;
  for (char c : rest.substr(0, fnc1)) {
    if (c >= 'A' && c <= 'Z')
      ++capitals;
    else if (IsAsciiDigit(c))
      ++digits;
    else
      return 0;
  }
  if (digits >= capitals) return 0;
  for (char c : rest.substr(0, fnc1)) {
    const bool ok = IsAsciiDigit(c) ? out.AppendValue(static_cast<std::uint32_t>(c - '0' + 52), 6)
                                    : out.AppendValue(static_cast<std::uint32_t>(c - 'A'), 5);
    if (!ok) return 0;
  }
  if (fnc1 < rest.size() && !out.Append("11111")) return 0;
  consumedAll = fnc1 == rest.size() ? 1 : 0;
  used = static_cast<std::int16_t>(std::min<std::size_t>(fnc1, INT16_MAX));
  return 1;
}

int EncodeAi90Data(std::string& data, BitString& out, std::int16_t& gpStart, int& alphaAll, std::int16_t& gpMode) {
  // "90", up to three digits (the first not "0"), a capital
  if (data.size() < 3 || data.compare(0, 2, "90") != 0 || data[2] == '0' || data.size() > INT16_MAX) return 0;
  std::size_t letterAt = 2;
  while (letterAt < data.size() && letterAt < 5 && IsAsciiDigit(data[letterAt])) ++letterAt;
  if (letterAt == data.size() || data[letterAt] < 'A' || data[letterAt] > 'Z') return 0;
  const std::uint32_t number = DigitsValue(std::string_view(data).substr(2, letterAt - 2));
  const char letter = data[letterAt];

  // number-letter field: short with a table letter and a number up to 30, else long
  BitString numberLetter;
  const std::size_t letterCode = kAi90Letters.find(letter);
  if (number <= 30 && letterCode != std::string_view::npos) {
    numberLetter.AppendValue(number, 5);
    numberLetter.AppendValue(static_cast<std::uint32_t>(letterCode), 4);
  } else {
    numberLetter.Append("11111");
    numberLetter.AppendValue(number, 10);
    numberLetter.AppendValue(static_cast<std::uint32_t>(letter - 'A'), 5);
  }

  alphaAll = 0;
  gpMode = kGpNumeric;
  if (letterAt + 1 == data.size()) {
    // nothing follows the letter: alphanumeric mode bits and no next AI
    gpStart = static_cast<std::int16_t>(data.size());
    return out.Append("00") && out.Append(numberLetter) ? 1 : 0;
  }

  // mode bits: the alpha field when it takes the rest, else the mode general purpose starts in
  const std::string_view rest = std::string_view(data).substr(letterAt + 1);
  BitString alpha;
  std::int16_t used = 0;
  const bool useAlpha = EncodeAi90Alpha(rest, alpha, alphaAll, used) == 1;
  if (useAlpha) {
    if (!out.Append("11")) return 0;
    gpStart = static_cast<std::int16_t>(letterAt + 1 + static_cast<std::size_t>(used));
  } else {
    alphaAll = 0;
    std::int16_t probed = kGpNumeric, unused = 0;
    EncodeGeneralPurpose(rest, 0, nullptr, 0, probed, unused);
    // The bits name the mode the data start in: numeric "10" when a numeric run opens them, else
    // alphanumeric "0"; data that open in ISO/IEC 646 start alphanumeric and reach it by its latch
    // ("00100"), 6 bits shorter than numeric and its two latches ("10", "0000", "00100").
    gpMode = probed == kGpNumeric ? kGpNumeric : kGpAlphanumeric;
    if (!out.Append(gpMode == kGpAlphanumeric ? "0" : "10")) return 0;
    gpStart = static_cast<std::int16_t>(letterAt + 1);
  }

  // next-AI indicator: AI 21 or 8004 after the AI 90 data moves into the indicator. Only the AI's
  // digits go: the FNC1 before them ends AI 90's data, and the reader puts the AI after it.
  std::string_view indicator = "0";
  if (!alphaAll) {
    const std::size_t fnc1 = data.find(kGs1Fnc1, static_cast<std::size_t>(gpStart));
    if (fnc1 != std::string::npos) {
      const std::string_view after = std::string_view(data).substr(fnc1 + 1);
      if (after.size() > 2 && after.substr(0, 2) == "21") {
        indicator = "10";
        data.erase(fnc1 + 1, 2);
      } else if (after.size() > 4 && after.substr(0, 4) == "8004") {
        indicator = "11";
        data.erase(fnc1 + 1, 4);
      }
    }
  }
  // The alpha field's closing "11111" is the FNC1 at gpStart: general purpose continues after it.
  if (useAlpha && !alphaAll) ++gpStart;
  if (!out.Append(indicator) || !out.Append(numberLetter)) return 0;
  return !useAlpha || out.Append(alpha) ? 1 : 0;
}

int EncodeWeight3103(std::string_view rest, BitString& out) {
  if (rest.size() != 10 || !AllDigits(rest) || rest.substr(0, 4) != "3103") return 0;
  const std::uint32_t weight = DigitsValue(rest.substr(4));
  return weight <= 32767 && out.AppendValue(weight, 15) ? 1 : 0;
}

int EncodeWeight320x(std::string_view rest, BitString& out) {
  if (rest.size() != 10 || !AllDigits(rest)) return 0;
  const std::uint32_t weight = DigitsValue(rest.substr(4));
  if (rest.substr(0, 4) == "3202") return weight <= 9999 && out.AppendValue(weight, 15) ? 1 : 0;
  if (rest.substr(0, 4) == "3203") return weight <= 22767 && out.AppendValue(weight + 10000, 15) ? 1 : 0;
  return 0;
}

int EncodePrice393x(std::string_view rest, std::size_t bitOffset, BitString& out, bool oddDataCharacters) {
  if (rest.size() < 8 || rest.size() > 26 || !AllDigits(rest) || rest.substr(0, 3) != "393" || rest[3] > '3') return 0;
  if (!out.AppendValue(static_cast<std::uint32_t>(rest[3] - '0'), 2) ||
      !out.AppendValue(DigitsValue(rest.substr(4, 3)), 10))
    return 0;
  return EncodeGeneralNumeric(rest.substr(7), bitOffset, out, 0, oddDataCharacters);
}

int EncodeWeight20Bit(std::string_view s, BitString& out) {
  if (s.size() < 7 || !AllDigits(s.substr(0, 7)) || s[1] != '0') return 0;
  const std::uint32_t field = static_cast<std::uint32_t>(s[0] - '0') * 100000 + DigitsValue(s.substr(2, 5));
  return out.AppendValue(field, 20) ? 1 : 0;
}

int EncodeDate16(std::string_view s, BitString& out) {
  if (s.size() < 6 || !AllDigits(s.substr(0, 6))) return 0;
  const int year = static_cast<int>(DigitsValue(s.substr(0, 2)));
  const int month = static_cast<int>(DigitsValue(s.substr(2, 2)));
  const int day = static_cast<int>(DigitsValue(s.substr(4, 2)));
  if (month < 1 || month > 12) return 0;
  const int days = kDaysPerMonth[static_cast<std::size_t>(month - 1)] + (month == 2 && IsLeapYear(2000 + year) ? 1 : 0);
  if (day > days) return 0;
  return out.AppendValue(static_cast<std::uint32_t>((year * 12 + month - 1) * 32 + day), 16) ? 1 : 0;
}

int EncodeWeightDate(std::string_view pattern, std::string_view rest, BitString& out) {
  const std::size_t entry = out.size();
  const auto fail = [&] {
    out.Truncate(entry);
    return 0;
  };
  if (pattern.size() != 6 || rest.size() < 10 || rest.substr(0, 3) != pattern.substr(0, 3)) return fail();
  if (!EncodeWeight20Bit(rest.substr(3), out)) return fail();
  if (rest.size() == 18) {
    // the pattern's date AI at 10-11, the date from 12
    if (rest.substr(10, 2) != pattern.substr(4, 2) || !EncodeDate16(rest.substr(12), out)) return fail();
    return 1;
  }
  if (rest.size() != 10) return fail();
  const std::string_view ai = rest.substr(0, 4);
  if (ai == "3103" || ai == "3202" || ai == "3203") return fail();
  return out.AppendValue(38400, 16) ? 1 : fail();  // no date
}
