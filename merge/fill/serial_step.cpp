#include "merge/fill/serial_step.h"

#include <cmath>

#include "merge/fill/text_mnemonics.h"
#include "merge/typed_number.h"
#include "plugin/ai_error.h"
#include "plugin/strings.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The text with full-width digits (U+FF10 to U+FF19) as ASCII digits; signs too when withSigns
// (U+FF0B, U+FF0D and the minus sign U+2212).
std::string FoldStepText(std::string_view text, bool withSigns) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (text.compare(i, 2, "\xEF\xBC") == 0 && i + 2 < text.size()) {
      const auto c = static_cast<unsigned char>(text[i + 2]);
      if (c >= 0x90 && c <= 0x99) {
        out.push_back(static_cast<char>('0' + (c - 0x90)));
        i += 3;
        continue;
      }
      if (withSigns && (c == 0x8B || c == 0x8D)) {
        out.push_back(c == 0x8B ? '+' : '-');
        i += 3;
        continue;
      }
    }
    if (withSigns && text.compare(i, 3, "\xE2\x88\x92") == 0) {
      out.push_back('-');
      i += 3;
      continue;
    }
    out.push_back(text[i++]);
  }
  return out;
}

std::string WithoutLeadingZeros(std::string digits) {
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return "0";
  return digits.substr(first);
}

// An optional sign and digits, blanks (ASCII, tab, U+3000) around them.
std::optional<SerialStepPart> StrictNumber(std::string_view folded) {
  const auto blank = [&](std::size_t i) -> std::size_t {
    if (i < folded.size() && (folded[i] == ' ' || folded[i] == '\t')) return 1;
    if (folded.compare(i, 3, "\xE3\x80\x80") == 0) return 3;
    return 0;
  };
  std::size_t b = 0, e = folded.size();
  while (std::size_t n = blank(b)) b += n;
  while (e > b) {
    if (folded[e - 1] == ' ' || folded[e - 1] == '\t') {
      --e;
    } else if (e - b >= 3 && folded.compare(e - 3, 3, "\xE3\x80\x80") == 0) {
      e -= 3;
    } else {
      break;
    }
  }
  std::string_view s = folded.substr(b, e - b);
  bool down = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    down = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return std::nullopt;
  for (char c : s)
    if (!IsDigit(c)) return std::nullopt;
  SerialStepPart part;
  part.digits = WithoutLeadingZeros(std::string(s));
  part.down = down && part.digits != "0";
  return part;
}

// The start's form: as long as its part, a digit wherever the start has a digit and every other
// byte as the start's. The run where the non-zero digits stand, by the number they make; a digit the
// copies do not count may stand as the start has it ("(21)0001" for "(21)0099").
std::optional<SerialStepPart> TemplateForm(std::string_view folded, const SerialStepForm& form, std::size_t begin,
                                           std::size_t end, SerialStepFault* fault) {
  if (form.wholeNumber || folded.size() != end - begin) return std::nullopt;
  for (std::size_t i = 0; i < folded.size(); ++i) {
    const char s = form.start[begin + i], t = folded[i];
    if (IsDigit(s) ? !IsDigit(t) : t != s) return std::nullopt;
  }
  const auto runs = SerialDigitRuns(form.start, form.literal, begin, end);
  SerialStepPart part;
  std::optional<std::size_t> chosen;
  for (std::size_t i = 0; i < folded.size(); ++i) {
    if (folded[i] < '1' || folded[i] > '9') continue;
    std::optional<std::size_t> in;
    for (std::size_t r = 0; r < runs.size(); ++r)
      if (begin + i >= runs[r].first && begin + i < runs[r].second) in = r;
    if (!in) {
      // A digit the copies never count (an AI's, a mnemonic's) may stand as the start has it.
      if (folded[i] == form.start[begin + i]) continue;
      *fault = SerialStepFault::kNotCounted;
      return part;
    }
    if (chosen && *chosen != *in) {
      *fault = SerialStepFault::kSeveralRuns;
      return part;
    }
    chosen = in;
  }
  if (!chosen) return part;  // all 0: numbers nothing
  part.run = chosen;
  part.digits = WithoutLeadingZeros(std::string(folded.substr(runs[*chosen].first - begin,
                                                              runs[*chosen].second - runs[*chosen].first)));
  return part;
}

// The host's reading of a typed number (TypedReal); none where no host reads it.
std::optional<double> TypedStepNumber(std::string_view typed) {
  try {
    return TypedReal(ToHostText(typed));
  } catch (const ai::Error&) {
    return std::nullopt;
  }
}

// A part of a step, in the start's form of form.start[begin, end) when shaped.
SerialStepPart ReadStepPart(std::string_view typed, const SerialStepForm& form, bool shaped, std::size_t begin,
                            std::size_t end, SerialStepFault* fault) {
  if (auto plain = StrictNumber(FoldStepText(typed, true))) return *plain;
  const std::string digitsFolded = FoldStepText(typed, false);
  if (shaped)
    if (auto part = TemplateForm(digitsFolded, form, begin, end, fault)) return *part;
  // A number as every number field reads it, taken whole.
  if (const std::optional<double> number = TypedStepNumber(typed)) {
    SerialStepPart part;
    if (std::trunc(*number) != *number) {
      *fault = SerialStepFault::kFraction;
      return part;
    }
    if (std::fabs(*number) >= 9007199254740992.0) {  // 2^53: beyond it a double holds no exact integer
      *fault = SerialStepFault::kTooLarge;
      return part;
    }
    part.digits = std::to_string(static_cast<long long>(std::fabs(*number)));
    part.down = *number < 0;
    return part;
  }
  // Any other text: the number its digits make.
  SerialStepPart part;
  std::string digits;
  for (char c : digitsFolded)
    if (IsDigit(c)) digits.push_back(c);
  part.digits = WithoutLeadingZeros(digits);
  return part;
}

}  // namespace

SerialRunChoice SerialStep::Choice() const { return SerialRunChoice{{part[0].run, part[1].run}}; }

bool SerialStep::Zero() const { return part[0].digits == "0" && part[1].digits == "0"; }

bool SerialStep::Down() const { return part[0].down || part[1].down; }

SerialStep ReadSerialStep(std::string_view typed, const SerialStepForm& form) {
  SerialStep step;
  const std::size_t startJoin = form.twoParts ? SerialJoinAt(form.start) : std::string::npos;
  const std::size_t stepJoin = form.twoParts ? SerialJoinAt(typed) : std::string::npos;
  if (stepJoin == std::string::npos) {
    // One step: for a start of two parts it goes to the part that holds a number (AdvanceSerialValue);
    // it is in the start's form only where the start is one part.
    step.part[0] = ReadStepPart(typed, form, startJoin == std::string::npos, 0, form.start.size(), &step.fault);
    return step;
  }
  step.twoParts = true;
  const std::size_t mainEnd = startJoin == std::string::npos ? form.start.size() : startJoin;
  step.part[0] = ReadStepPart(typed.substr(0, stepJoin), form, true, 0, mainEnd, &step.fault);
  if (step.fault == SerialStepFault::kNone) {
    const std::size_t secondBegin = startJoin == std::string::npos ? form.start.size() : startJoin + 1;
    step.part[1] = ReadStepPart(typed.substr(stepJoin + 1), form, true, secondBegin, form.start.size(), &step.fault);
  }
  return step;
}

SerialStepForm SerialStepFormOf(const SymbologyOps& row, const ParamsHeader& block) {
  SerialStepForm form;
  if (!row.serialStartData) return form;
  form.start = EncodeTextMnemonics(row.serialStartData(block).value);
  if (row.serialLiteralBytes) form.literal = row.serialLiteralBytes(block, form.start);
  form.twoParts = row.serialTwoParts;
  form.wholeNumber = row.serialWholeNumber;
  return form;
}

SerialStepForm PlainSerialStepForm(std::string_view start) {
  SerialStepForm form;
  form.start = start;
  return form;
}

std::string SerialStepFaultText(SerialStepFault fault) {
  switch (fault) {
    case SerialStepFault::kFraction:
      return "ステップデータに小数があります。連番が数えるのは整数のステップだけです。連番を設定しませんでした。\n［組版QAVI7］";
    case SerialStepFault::kTooLarge:
      return "ステップデータの数が大きすぎて正確に読めません。符号と数字だけで入れてください。連番を設定しませんでした。\n［組版QAVI7］";
    case SerialStepFault::kSeveralRuns:
      return "ステップデータ（開始データの形）で 0 以外の数字が、開始データの 2 か所以上の数字に入っています。連番が数えるのは"
             "ひとつながりの数字 1 か所だけです。数える所だけに数字を入れてください。連番を設定しませんでした。\n［組版QAVI7］";
    case SerialStepFault::kNotCounted:
      return "ステップデータ（開始データの形）で 0 以外の数字を入れた所は、連番が数えない数字です（AI の番号、制御文字の名前など。"
             "GS1 データでは (21) シリアル番号、なければ日付でない最後の AI の値を、標準料金代理収納用では 9～30 桁目を数えます）。"
             "連番を設定しませんでした。\n［組版QAVI7］";
    case SerialStepFault::kNone: break;
  }
  return {};
}
