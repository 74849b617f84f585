// The content rules of one GS1 element string, (AI, value): a key's GS1 check digit and the dates a
// field holds (Gs1ContentOf in the AI table). The check of typed element strings (gs1_check.h) runs
// it on every field that has its length and characters, wherever the field stands in the data, so
// every GS1 symbology and the data merge refuse what it refuses; DataBar-14 and Limited run it on
// their (01).
#pragma once
#include <string>
#include <string_view>

#include "symbologies/gs1/gs1_check.h"

// Checks value, the field of ai with its length and characters already checked (digits where a key
// or date stands): kZeroFirst when a key that opens with a filler 0 ((8003)) opens with another
// digit; kCheckDigit with the expected digit when the key's last digit is not the GS1
// modulo-10 check digit of the digits before it; kNoSuchMonth for a month 00 or past 12; kNoSuchDay
// for a day the month does not have (00 unless the form allows it, 29 February of a year not
// divisible by 4, or by 400 for a year of four digits that closes a century), into fault, and false;
// true (fault untouched) otherwise, and for an AI without content rules.
bool CheckGs1FieldContent(std::string_view ai, std::string_view value, Gs1Fault& fault);

// The text of a content fault after "(AI): ": "チェックデジットは 4 です", "先頭の桁は 0 だけです", "13 月はありません",
// "2 月 30 日はありません", "2 月 29 日はありません（25 年はうるう年ではありません）",
// "同じ AI に違う値があります", "(01) と一緒には使えません"; "" for other kinds.
std::string Gs1ContentFaultText(const Gs1Fault& fault);
