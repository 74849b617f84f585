/*
 * Turns panel data into Code 93 symbol characters. Each byte goes through the Full ASCII table
 * into one or two internal characters. The Mod 47 check characters C and K are then appended, and
 * the same pair is also built as display text. CheckCode93 first resolves the mnemonics in the
 * stored data, then encodes. On a refusal it picks one fault message by testing, in this order,
 * for empty data, a byte of 0x80 or above, too many bytes, and otherwise too long an expansion.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "barcode/check_digits.h"
#include "barcode/panel/data_fault.h"
#include "symbologies/linear/code93/code93.h"
#include "symbologies/linear/common/wide_narrow.h"

namespace {

// A check character that is one of the four internal shift characters is shown by its name, so '{'
// reads as "($)". Every other character is appended as it is.
void AppendDisplay(std::string& out, char c) {
  switch (c) {
    case kCode93ShiftDollar: out.append(kCode93ShiftNames[0]); break;
    case kCode93ShiftPercent: out.append(kCode93ShiftNames[1]); break;
    case kCode93ShiftSlash: out.append(kCode93ShiftNames[2]); break;
    case kCode93ShiftPlus: out.append(kCode93ShiftNames[3]); break;
    default: out.push_back(c); break;
  }
}

// The value indexes the characters in check-value order; Mod 47 results fall in 0..46.
char CharacterOfValue(int value) { return kCode93Rows[static_cast<std::size_t>(value)].code; }

}  // namespace

Code93Encoding EncodeCode93(std::string_view data, std::string_view excluded) {
  Code93Encoding refused;
  refused.check = "??";
  if (data.empty() || data.size() > kCode93MaxDataBytes) return refused;

  std::string expanded;
  expanded.reserve(kCode93MaxExpansion + 2);
  std::string text;
  for (char c : data) {
    const auto code = static_cast<unsigned char>(c);
    // Bytes from 128 up, read unsigned, have no Full ASCII entry and refuse the whole data.
    if (code >= Code93FullAsciiTable.size()) return refused;
    // Only printable bytes form the human-readable text. It is filled before the exclusion test,
    // so excluded characters are shown but not encoded.
    if (code >= 32 && code <= 126) text.push_back(c);
    if (IsExcludedChar(excluded, c)) continue;
    const std::string_view expansion = Code93FullAsciiTable[code];
    // The limit applies to the expanded length. For example, lowercase letters take two symbol
    // characters each.
    if (expanded.size() + expansion.size() > kCode93MaxExpansion) return refused;
    expanded.append(expansion);
  }

  std::vector<std::uint8_t> values;
  values.reserve(expanded.size() + 2);
  for (char c : expanded) values.push_back(static_cast<std::uint8_t>(Code93CharTable[static_cast<unsigned char>(c)].value));
  // C is weighted over the data values only. It is pushed before K is computed, so K covers the
  // data plus C.
  const int c = Mod47CheckValue(values, kCode93WeightC);
  values.push_back(static_cast<std::uint8_t>(c));
  const int k = Mod47CheckValue(values, kCode93WeightK);

  Code93Encoding e;
  e.valid = true;
  e.text = std::move(text);
  e.encoded = std::move(expanded);
  e.encoded.push_back(CharacterOfValue(c));
  e.encoded.push_back(CharacterOfValue(k));
  AppendDisplay(e.check, CharacterOfValue(c));
  AppendDisplay(e.check, CharacterOfValue(k));
  return e;
}

Code93Encoding CheckCode93(const Code93Params& p) {
  const std::string parsed = ParseCode93Mnemonics(p.dataText());
  Code93Encoding e = EncodeCode93(parsed, p.excludedText());
  if (e.valid) return e;
  const std::string_view typed = p.dataText();
  const std::size_t other = std::find_if(typed.begin(), typed.end(), [](char c) {
                              return static_cast<unsigned char>(c) >= 0x80;
                            }) - typed.begin();
  if (parsed.empty()) e.fault = EmptyFault("データ");
  else if (other < typed.size()) e.fault = CharacterFault("データ", typed, other);
  else if (parsed.size() > kCode93MaxDataBytes)
    e.fault = "データが長すぎます（" + std::to_string(kCode93MaxDataBytes) + " バイトまで）";
  else e.fault = "データが長すぎます（符号化して " + std::to_string(kCode93MaxExpansion) + " 文字まで）";
  return e;
}
