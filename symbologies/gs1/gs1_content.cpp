#include "symbologies/gs1/gs1_content.h"

#include "barcode/check_digits.h"
#include "symbologies/gs1/gs1_ai_table.h"

namespace gs1_content_detail {

// The number written by the two or four digits at value[at]; -1 when a character is no digit.
int Number(std::string_view value, std::size_t at, std::size_t digits) {
  if (at + digits > value.size()) return -1;
  int n = 0;
  for (std::size_t i = at; i < at + digits; ++i) {
    if (!IsAsciiDigit(value[i])) return -1;
    n = 10 * n + (value[i] - '0');
  }
  return n;
}

// The Gregorian leap year. A two-digit year stands for one of the century around today (the GS1
// General Specifications, section 7.12), in which no century year but 2000 falls: every fourth year
// leaps.
bool LeapYear(int year, bool fourDigits) {
  if (!fourDigits || year % 100 != 0) return year % 4 == 0;
  return year % 400 == 0;
}

// The date of form at value[at]; a field too short for it (a whole part left out) has none.
Gs1Fault CheckDate(std::string_view ai, std::string_view value, std::size_t at, Gs1DateForm form) {
  const bool fourDigits = form == Gs1DateForm::kYyyymmdd;
  const std::size_t yearDigits = fourDigits ? 4 : 2;
  const int year = Number(value, at, yearDigits);
  const int month = Number(value, at + yearDigits, 2);
  const int day = Number(value, at + yearDigits + 2, 2);
  if (year < 0 || month < 0 || day < 0) return {};
  Gs1Fault f;
  f.ai = std::string(ai);
  f.month = month;
  if (month < 1 || month > 12) {
    f.kind = Gs1FaultKind::kNoSuchMonth;
    return f;
  }
  static constexpr int kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leapDay = month == 2 && day == 29;
  const bool dayMissing = (day == 0 && form != Gs1DateForm::kYymmd0) || day > kDays[month - 1] ||
                          (leapDay && !LeapYear(year, fourDigits));
  if (!dayMissing) return {};
  f.kind = Gs1FaultKind::kNoSuchDay;
  f.day = day;
  if (leapDay) f.year = std::string(value.substr(at, yearDigits));
  return f;
}

}  // namespace gs1_content_detail

namespace gcn = gs1_content_detail;

bool CheckGs1FieldContent(std::string_view ai, std::string_view value, Gs1Fault& fault) {
  const Gs1FieldContent content = Gs1ContentOf(ai);
  const auto fail = [&](Gs1FaultKind kind) -> Gs1Fault& {
    fault = Gs1Fault{};
    fault.kind = kind;
    fault.ai = std::string(ai);
    return fault;
  };
  if (content.keyDigits != 0 && value.size() >= content.keyDigits) {
    const std::string_view key = value.substr(0, content.keyDigits);
    for (char c : key)
      if (!IsAsciiDigit(c)) return true;  // not a key: the check of the field's characters names it
    if (content.zeroFirst && key[0] != '0') {
      fail(Gs1FaultKind::kZeroFirst);
      return false;
    }
    const char expected = Mod10Weight3CheckDigit(key.substr(0, key.size() - 1));
    if (key.back() != expected) {
      fail(Gs1FaultKind::kCheckDigit).expected = expected;
      return false;
    }
  }
  if (content.date != Gs1DateForm::kNone) {
    if (Gs1Fault f = gcn::CheckDate(ai, value, 0, content.date)) {
      fault = std::move(f);
      return false;
    }
    if (content.secondDateAt != 0)
      if (Gs1Fault f = gcn::CheckDate(ai, value, content.secondDateAt, content.date)) {
        fault = std::move(f);
        return false;
      }
  }
  return true;
}

std::string Gs1ContentFaultText(const Gs1Fault& f) {
  const std::string month = std::to_string(f.month) + " 月";
  switch (f.kind) {
    case Gs1FaultKind::kCheckDigit: return std::string("チェックデジットは ") + f.expected + " です";
    case Gs1FaultKind::kZeroFirst: return "先頭の桁は 0 だけです";
    case Gs1FaultKind::kNoSuchMonth: return month + "はありません";
    case Gs1FaultKind::kNoSuchDay:
      return month + " " + std::to_string(f.day) + " 日はありません" +
             (f.year.empty() ? "" : "（" + f.year + " 年はうるう年ではありません）");
    case Gs1FaultKind::kRepeatedAi: return "同じ AI に違う値があります";
    case Gs1FaultKind::kInvalidPair: return "(" + f.other + ") と一緒には使えません";
    default: return "";
  }
}
