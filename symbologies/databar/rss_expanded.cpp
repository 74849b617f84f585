#include "symbologies/databar/rss_expanded.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "barcode/art/linear_art.h"
#include "barcode/panel/data_fault.h"
#include "barcode/text_utils.h"
#include "symbologies/databar/gs1_bit_fields.h"
#include "symbologies/gs1/gs1_fault_note.h"
#include "symbologies/gs1/gs1_reading.h"

namespace {

// "(01)04901234567894(3103)001750": the element strings of a reading with their AIs in brackets.
std::string BracketedElements(const Gs1Reading& reading) {
  std::string text;
  for (const Gs1Element& e : reading.elements) text += "(" + std::string(e.ai.view()) + ")" + std::string(e.value.view());
  return text;
}

}  // namespace

RssExpandedData ParseRssExpandedData(std::string_view data, int checkFlag, std::string_view excluded,
                                     std::size_t capacity) {
  RssExpandedData out;
  out.checkFlag = checkFlag;
  if (data.size() > capacity) return out;

  // 1. the one reading: it completes the SSCC and GTIN check digits left out. A record whose
  // check-digit flag is clear (documents and presets of earlier versions) took a leading (01) typed
  // without AI brackets as its 13 digits: its text is read both ways, the reading that holds is
  // taken, and text that holds both ways (the 14th digit the check digit of the 13 and the start of
  // another AI) is refused, both readings named
  Gs1ReadingRule rule{excluded};
  Gs1Reading reading = ReadGs1TextBy(data, rule);
  if (!checkFlag) {
    Gs1ReadingRule without = rule;
    without.leadingKey = Gs1LeadingKey::kWithoutCheckDigit;
    Gs1Reading thirteen = ReadGs1TextBy(data, without);
    const bool differ = thirteen.Ok() && (!reading.Ok() || thirteen.Encoded(kGs1Fnc1) != reading.Encoded(kGs1Fnc1));
    if (differ && reading.Ok()) {
      out.fault = "(01) の 14 桁目はチェックデジットとも次の AI の始まりとも読めます（" + BracketedElements(reading) +
                  " か " + BracketedElements(thirteen) + "）: AI を括弧で囲んで入力してください";
      return out;
    }
    if (differ) reading = std::move(thirteen);
  }
  if (!reading.Ok()) {
    out.gs1Fault = reading.fault;
    HintBareGtin(&out.gs1Fault, data);
    return out;
  }
  // the check digit is added: never cut
  if (reading.completed.size() > capacity || reading.printed.size() > capacity) return out;
  if (reading.delimiter != '\0' || reading.Completed() || reading.elements.front().ai == "01") out.checkFlag = 1;

  // 2. what the symbol encodes, FNC1 as 127; a GTIN at the start: its check digit shown, out of the
  // encoded data
  const std::string enc = reading.Encoded(kGs1Fnc1);
  if (enc.size() > capacity) return out;
  out.checkDigit = ' ';
  const Gs1Element& first = reading.elements.front();
  if (first.ai == "01") {
    out.checkDigit = first.value.back();
    out.encoded = std::string(first.value.substr(0, 13)) + enc.substr(16);
    out.ai01 = true;
  } else {
    out.encoded = enc;
  }
  out.text = reading.printed.view();
  out.typed = reading.completed.view();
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

// Why general-purpose compaction refused data: a character it has no code for, named; otherwise
// the data outgrew the field (a run or the bit buffer), which is the symbol's capacity.
std::string GeneralPurposeFault(std::string_view data) {
  for (std::size_t i = 0; i < data.size(); ++i) {
    const auto c = static_cast<unsigned char>(data[i]);
    if (c == static_cast<unsigned char>(kGs1Fnc1) || (c >= '0' && c <= '9')) continue;
    if (GeneralPurposeCode(c, kGpIso646).value < 0)
      return "データ: " + ShownCharacter(WholeCharacterAt(data, i)) + "は拡張型の汎用データに符号化できません";
  }
  return ExpandedCapacityFault(0);
}

}  // namespace rss_expanded_bits

std::string ExpandedCapacityFault(int needed) {
  if (needed <= 0)
    return "データ量が上限を超えています（" + std::to_string(kExpandedMostSymbolCharacters) + " シンボルキャラクタまで）";
  return CapacityFault(static_cast<std::size_t>(needed), kExpandedMostSymbolCharacters, "シンボルキャラクタ");
}

int PadExpandedBits(BitString& bits, bool numericEnd, int minimum, bool stacked, int* needed) {
  int d = static_cast<int>((bits.size() + 11) / 12);
  if (stacked && d % 2 == 0) ++d;  // the check character makes the total even
  if (d > kExpandedMostDataCharacters) {
    if (needed) *needed = d + 1;
    return 0;
  }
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
  const auto refuse = [&r](std::string fault) {
    r.result = -1;
    r.method.clear();
    r.symbolCharacters = 0;
    r.fault = std::move(fault);
    return std::move(r);
  };

  if (!ai01) {
    r.method = "00";
    b.Append("0022");
    std::int16_t mode = kGpNumeric, finalMode = kGpNumeric;
    if (encoded.empty()) return refuse(EmptyFault("データ"));
    if (!EncodeGeneralPurpose(encoded, 0, &b, 0, mode, finalMode, stacked)) return refuse(GeneralPurposeFault(encoded));
    pad = true;
    numericEnd = finalMode == kGpNumeric;
    minimum = 3;
  } else {
    if (encoded.size() < 13 || !AllDigitsText(encoded.substr(0, 13))) return refuse("(01): GTIN は 14 桁の数字です");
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
      // The price element string, and the element strings after it: a reader takes what follows
      // the price's FNC1 as general-purpose data, so they follow the price in the same field.
      const std::string_view price = rest.substr(0, std::min(rest.find(kGs1Fnc1), rest.size()));
      const std::string_view after = rest.substr(price.size());
      // The price digits and what follows them, from numeric mode, into c.
      const auto pricedData = [&](std::string_view digitsOn, BitString& c) {
        std::int16_t mode = kGpNumeric, finalMode = kGpNumeric;
        if (!EncodeGeneralPurpose(digitsOn, 0, &c, 0, mode, finalMode, stacked)) return false;
        numericEnd = finalMode == kGpNumeric;
        return true;
      };
      if (!done && price.size() >= 5 && price.size() <= 19 && AllDigitsText(price) && price.substr(0, 3) == "392" &&
          price[3] <= '3') {
        BitString c = b;
        c.Append("0110022");
        AppendGtinGroups(gtin, c);
        c.AppendValue(static_cast<std::uint32_t>(price[3] - '0'), 2);
        if (pricedData(rest.substr(4), c)) {
          r.method = "01100";
          b = c;
          done = pad = true;
          minimum = 5;
        }
      }
      if (!done) {
        BitString c = b;
        c.Append("0110122");
        AppendGtinGroups(gtin, c);
        // without further element strings the price's own field; with them x and the currency, then
        // the price digits and the rest as general-purpose data
        bool priced = false;
        if (after.empty()) {
          priced = EncodePrice393x(price, 0, c, stacked) != 0;
          numericEnd = true;
        } else {
          BitString probe;  // the price's form: "393", x of 0-3, the currency and its digits
          priced = EncodePrice393x(price, 0, probe) &&
                   c.AppendValue(static_cast<std::uint32_t>(price[3] - '0'), 2) &&
                   c.AppendValue(static_cast<std::uint32_t>(std::stoi(std::string(price.substr(4, 3)))), 10) &&
                   pricedData(rest.substr(7), c);
        }
        if (priced) {
          r.method = "01101";
          b = c;
          done = pad = true;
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
      if (!rest.empty() && !EncodeGeneralPurpose(rest, 0, &b, 0, mode, finalMode, stacked))
        return refuse(GeneralPurposeFault(rest));
      pad = true;
      numericEnd = rest.empty() || finalMode == kGpNumeric;
      minimum = 4;
    }
  }
  int needed = 0;
  if (pad && !PadExpandedBits(b, numericEnd, minimum, stacked, &needed)) return refuse(ExpandedCapacityFault(needed));
  if (b.size() % 12 != 0) return refuse("?");
  r.symbolCharacters = static_cast<int>(b.size() / 12) + 1;
  if (r.symbolCharacters > kExpandedMostSymbolCharacters) return refuse(ExpandedCapacityFault(r.symbolCharacters));
  r.result = 0;
  return r;
}

// ---- the edge

int EncodeExpandedBits(bool stacked, bool linkage) {
  QaviGlobals* g = gQaviGlobals;
  if (!g) return -1;
  const ExpandedBits r = EncodeExpandedBitString(WorkText(g->encodedData), g->expanded.ai01 != 0, stacked, linkage);
  g->expanded.symbolCharacters = static_cast<std::int16_t>(r.symbolCharacters);
  NoteDataFault(r.fault);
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
  NoteDataFault(r.fault);
  if (gQaviGlobals) {
    gQaviGlobals->expanded.symbolCharacters = 0;
    gQaviGlobals->expanded.ai01 = static_cast<std::int16_t>(r.valid && r.ai01 ? 1 : 0);
  }
  const char refused[] = "?";
  if (!r.valid) return StoreLinearEncoding(false, {}, {}, refused, checkDigit);
  const char check[] = {r.checkDigit, '\0'};
  StoreLinearEncoding(true, r.text, r.encoded, check, checkDigit);
  if (EncodeExpandedBits(stacked, linkage) != 0) return StoreLinearEncoding(false, {}, {}, refused, checkDigit);
  data[0] = static_cast<std::uint8_t>(r.typed.size());
  std::copy(r.typed.begin(), r.typed.end(), data.begin() + 1);
  checkFlag = static_cast<std::int16_t>(r.checkFlag);
  return 1;
}
