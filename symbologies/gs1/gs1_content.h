// The content rules of one GS1 element string, (AI, value): a key's GS1 check digit and the dates a
// field holds (Gs1ContentOf in the AI table). The check of typed element strings (gs1_check.h) runs
// it on every field that has its length and characters, wherever the field stands in the data, so
// every GS1 symbology and the data merge refuse what it refuses; DataBar-14 and Limited run it on
// their (01).
#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "symbologies/gs1/gs1_check.h"

// Checks value, the field of ai with its length and characters already checked (digits where a key
// or date stands): kCheckDigit with the expected digit when the key's last digit is not the GS1
// modulo-10 check digit of the digits before it; kNoSuchMonth for a month 00 or past 12; kNoSuchDay
// for a day the month does not have (00 unless the form allows it, 29 February of a year not
// divisible by 4, or by 400 for a year of four digits that closes a century). kNone otherwise,
// and for an AI without content rules.
Gs1Fault CheckGs1FieldContent(std::string_view ai, std::string_view value);

// The element strings of one symbol met so far, for the rules over more than one: the same AI
// twice with different values, and the pairs of kGs1InvalidPairs.
class Gs1FieldsSeen {
 public:
  // Notes (ai, value); kRepeatedAi or kInvalidPair (naming ai) when it breaks a rule with one met
  // before, else kNone.
  Gs1Fault Add(std::string_view ai, std::string_view value);

 private:
  std::vector<std::pair<std::string, std::string>> seen_;
};

// The text of a content fault after "(AI): ": "チェックデジットは 4 です", "13 月はありません",
// "2 月 30 日はありません", "2 月 29 日はありません（25 年はうるう年ではありません）",
// "同じ AI に違う値があります", "(01) と一緒には使えません"; "" for other kinds.
std::string Gs1ContentFaultText(const Gs1Fault& fault);
