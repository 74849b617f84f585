#include "symbologies/databar/rss_expanded.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "barcode/art/linear_art.h"
#include "barcode/check_digits.h"
#include "barcode/text_utils.h"
#include "symbologies/databar/gs1_typed_walk.h"
#include "symbologies/gs1/gs1_content.h"
#include "symbologies/gs1/gs1_element_strings.h"
#include "symbologies/gs1/gs1_fault_note.h"

namespace rss_expanded_data {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace rss_expanded_data

RssExpandedData ParseRssExpandedData(std::string_view data, int checkFlag, std::string_view excluded,
                                     std::size_t capacity) {
  using namespace rss_expanded_data;
  RssExpandedData out;
  out.checkFlag = checkFlag;
  if (data.size() > capacity) return out;

  // 1. the skip set: the excluded characters and the AI bracket pair; with brackets the SSCC and GTIN
  // check digits are completed in the typed text
  std::string skip(excluded);
  const char bracket = FindAiBracket(data, skip);
  std::vector<char> typed(capacity + 1, '\0');
  std::copy(data.begin(), data.end(), typed.begin());
  if (bracket != '\0') {
    CompleteSsccCheckDigit(typed, bracket, skip);
    CompleteGtinCheckDigit(typed, bracket, skip);
    out.checkFlag = 1;
  }
  const std::string_view completed(typed.data(), std::strlen(typed.data()));

  // 2. with AI brackets, the element strings as the GS1 table has them: a (01) field of 12 or 15
  // digits, a date of four digits or a weight without its zeros would otherwise be read with digits
  // of the next AI
  if (Gs1Fault fault = CheckGs1TypedData(completed, skip, bracket)) {
    out.gs1Fault = std::move(fault);
    return out;
  }

  // 3. the walk, with FNC1 after every variable-length field that another AI follows; 5. nothing to
  // encode is refused
  Gs1TypedWalk w = WalkGs1TypedData(completed, skip, bracket);
  if (!w.ok || w.encoded.size() > capacity) return out;

  // 6. a GTIN at the start: its check digit into the display text, out of the encoded data
  out.checkDigit = ' ';
  const std::string_view enc(w.encoded);
  if (enc.size() > 14 && enc.substr(0, 2) == "01" && std::all_of(enc.begin() + 2, enc.begin() + 15, IsDigit)) {
    const char check = Mod10Weight3CheckDigit(enc.substr(2, 13));
    const std::size_t after = w.displayAt[14] + 1;  // the display position after the 13 digits
    if (out.checkFlag) {
      if (enc.size() < 16 || after >= w.display.size()) return out;
      // the 14th digit as typed: a wrong check digit is refused, never replaced by another GTIN's
      out.gs1Fault = CheckGs1FieldContent("01", enc.substr(2, 14));
      if (out.gs1Fault) return out;
      w.display[after] = check;
    } else {
      // the check digit is added: a text with no room for it is refused, never cut
      if (w.display.size() + 1 > capacity) return out;
      w.display.insert(after, 1, check);
    }
    const std::size_t restAt = enc.size() > 15 && IsDigit(enc[15]) ? 16 : 15;
    out.encoded = std::string(enc.substr(2, 13)) + std::string(enc.substr(restAt));
    out.ai01 = true;
    out.checkDigit = check;
  } else {
    out.encoded = w.encoded;
  }
  if (w.display.size() > capacity) return out;
  out.text = std::move(w.display);
  out.valid = true;
  return out;
}

// ---- bit string

namespace rss_expanded_bits {

// The GTIN's last 12 digits as four 10-bit groups of three digits.
bool AppendGtinGroups(std::string_view gtin13, BitString& b) {
  for (std::size_t i = 1; i < 13; i += 3) {
    const auto v = static_cast<std::uint32_t>((gtin13[i] - '0') * 100 + (gtin13[i + 1] - '0') * 10 + (gtin13[i + 2] - '0'));
    if (!b.AppendValue(v, 10)) return false;
  }
  return true;
}

constexpr std::array<std::string_view, 8> kWeightDatePatterns = {"310X11", "320X11", "310X13", "320X13",
                                                                 "310X15", "320X15", "310X17", "320X17"};

bool AllDigitsText(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace rss_expanded_bits

int PadExpandedBits(BitString& bits, bool numericEnd, int minimum, bool stacked) {
  int d = static_cast<int>((bits.size() + 11) / 12);
  if (stacked && d % 2 == 0) ++d;  // the check character makes the total even
  if (d > kExpandedMostDataCharacters) return 0;
  d = std::max(d, minimum);
  const std::size_t total = static_cast<std::size_t>(d) * 12;
  std::string pad = numericEnd ? "0000" : "";
  while (pad.size() + bits.size() < total) pad += "00100";
  pad.resize(total - bits.size());
  if (!bits.Append(pad)) return 0;

  // the variable-length field: parity of the symbol characters, and more than 14 of them
  const int symbols = d + 1;
  std::string s(bits.view());
  const std::size_t at = s.find_first_not_of("01");
  if (at != std::string::npos && at + 1 < 12) {
    s[at] = symbols % 2 == 1 ? '1' : '0';
    s[at + 1] = symbols > 14 ? '1' : '0';
    bits.Clear();
    bits.Append(s);
  }
  return 1;
}

ExpandedBits EncodeExpandedBitString(std::string_view encoded, bool ai01, bool stacked, bool linkage) {
  using namespace rss_expanded_bits;
  ExpandedBits r;
  BitString& b = r.bits;
  b.Append(linkage ? "1" : "0");
  bool pad = false, numericEnd = false;
  int minimum = 0;
  const auto refuse = [&r] {
    r.result = -1;
    r.method.clear();
    r.symbolCharacters = 0;
    return std::move(r);
  };

  if (!ai01) {
    r.method = "00";
    b.Append("0022");
    std::int16_t mode = kGpNumeric, finalMode = kGpNumeric;
    if (encoded.empty() || !EncodeGeneralPurpose(encoded, 0, &b, 0, mode, finalMode, stacked)) return refuse();
    pad = true;
    numericEnd = finalMode == kGpNumeric;
    minimum = 3;
  } else {
    if (encoded.size() < 13 || !AllDigitsText(encoded.substr(0, 13))) return refuse();
    const std::string_view gtin = encoded.substr(0, 13);
    const std::string_view rest = encoded.substr(13);
    bool done = false;
    if (gtin[0] == '9' && !rest.empty()) {
      BitString t;
      if (!done && rest.size() == 10 && rest.substr(0, 4) == "3103" && EncodeWeight3103(rest, t)) {
        r.method = "0100";
        b.Append("0100");
        AppendGtinGroups(gtin, b);
        b.Append(t);
        done = true;
      }
      t.Clear();
      if (!done && EncodeWeight320x(rest, t)) {
        r.method = "0101";
        b.Append("0101");
        AppendGtinGroups(gtin, b);
        b.Append(t);
        done = true;
      }
      if (!done && rest.size() >= 5 && rest.size() <= 19 && AllDigitsText(rest) && rest.substr(0, 3) == "392" &&
          rest[3] <= '3') {
        BitString c = b;
        c.Append("0110022");
        AppendGtinGroups(gtin, c);
        c.AppendValue(static_cast<std::uint32_t>(rest[3] - '0'), 2);
        if (EncodeGeneralNumeric(rest.substr(4), 0, c, 0, stacked)) {
          r.method = "01100";
          b = c;
          done = pad = numericEnd = true;
          minimum = 5;
        }
      }
      if (!done) {
        BitString c = b;
        c.Append("0110122");
        AppendGtinGroups(gtin, c);
        if (EncodePrice393x(rest, 0, c, stacked)) {
          r.method = "01101";
          b = c;
          done = pad = numericEnd = true;
          minimum = 6;
        }
      }
      for (std::size_t i = 0; !done && i < kWeightDatePatterns.size(); ++i) {
        BitString c = b;
        c.Append("0111");
        c.AppendValue(static_cast<std::uint32_t>(i), 3);
        AppendGtinGroups(gtin, c);
        if (EncodeWeightDate(kWeightDatePatterns[i], rest, c)) {
          r.method = std::string(c.view().substr(1, 7));
          b = c;
          done = true;
        }
      }
    }
    if (!done) {
      // method "1": the GTIN, then general-purpose compaction of the rest
      r.method = "1";
      b.Append("122");
      b.AppendValue(static_cast<std::uint32_t>(gtin[0] - '0'), 4);
      AppendGtinGroups(gtin, b);
      std::int16_t mode = kGpNumeric, finalMode = kGpNumeric;
      if (!rest.empty() && !EncodeGeneralPurpose(rest, 0, &b, 0, mode, finalMode, stacked)) return refuse();
      pad = true;
      numericEnd = rest.empty() || finalMode == kGpNumeric;
      minimum = 4;
    }
  }
  if (pad && !PadExpandedBits(b, numericEnd, minimum, stacked)) return refuse();
  if (b.size() % 12 != 0) return refuse();
  r.symbolCharacters = static_cast<int>(b.size() / 12) + 1;
  if (r.symbolCharacters > kExpandedMostSymbolCharacters) return refuse();
  r.result = 0;
  return r;
}

// ---- the edge

int EncodeExpandedBits(bool stacked, bool linkage) {
  QaviGlobals* g = gQaviGlobals;
  if (!g) return -1;
  const ExpandedBits r = EncodeExpandedBitString(WorkText(g->encodedData), g->expanded.ai01 != 0, stacked, linkage);
  g->expanded.symbolCharacters = static_cast<std::int16_t>(r.symbolCharacters);
  if (!g->bitStr_RSSExp) {
    g->expanded.symbolCharacters = 0;
    return -108;
  }
  const std::string_view bits = r.result == 0 ? r.bits.view() : std::string_view();
  const std::size_t n = std::min(bits.size(), kBitStrRssExpBytes - 1);
  if (n > 0) std::memcpy(g->bitStr_RSSExp, bits.data(), n);
  g->bitStr_RSSExp[n] = '\0';
  return r.result;
}

int EncodeRssExpanded(PascalText& data, std::int16_t& checkFlag, bool stacked, bool linkage, const char* excluded,
                      char* checkDigit) {
  const std::string_view typed(reinterpret_cast<const char*>(data.data() + 1), data[0]);
  const std::string_view skip = excluded ? std::string_view(excluded, strnlen(excluded, 31)) : std::string_view();
  RssExpandedData r = ParseRssExpandedData(typed, checkFlag, skip, data.size() - 1);
  NoteGs1Fault(r.gs1Fault);
  if (gQaviGlobals) {
    gQaviGlobals->expanded.symbolCharacters = 0;
    gQaviGlobals->expanded.ai01 = static_cast<std::int16_t>(r.valid && r.ai01 ? 1 : 0);
  }
  const char refused[] = "?";
  if (!r.valid) return StoreLinearEncoding(false, {}, {}, refused, checkDigit);
  const char check[] = {r.checkDigit, '\0'};
  StoreLinearEncoding(true, r.text, r.encoded, check, checkDigit);
  if (EncodeExpandedBits(stacked, linkage) != 0) return StoreLinearEncoding(false, {}, {}, refused, checkDigit);
  data[0] = static_cast<std::uint8_t>(r.text.size());
  std::copy(r.text.begin(), r.text.end(), data.begin() + 1);
  checkFlag = static_cast<std::int16_t>(r.checkFlag);
  return 1;
}
