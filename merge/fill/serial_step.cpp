#include "merge/fill/serial_step.h"

#include <algorithm>
#include <cmath>

#include "barcode/text_utils.h"
#include "merge/fill/text_mnemonics.h"
#include "plugin/ai_error.h"
#include "plugin/measurement.h"
#include "plugin/strings.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The text with full-width digits (U+FF10 to U+FF19) as ASCII digits.
std::string FoldDigits(std::string_view text) {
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

// The start's form: as long as its part, a digit wherever the start has a digit and every other
// byte as the start's. The run where the non-zero digits stand, by the number they make; a digit the
// copies do not count may stand as the start has it ("(21)0001" for "(21)0099").
std::optional<SerialStepPart> TemplateForm(std::string_view folded, const SerialStepForm& form, std::size_t begin,
                                           std::size_t end, SerialStepFault* fault) {
  if (folded.size() != end - begin) return std::nullopt;
  for (std::size_t i = 0; i < folded.size(); ++i) {
    const char s = form.start[begin + i], t = folded[i];
    if (IsDigit(s) ? !IsDigit(t) : t != s) return std::nullopt;
  }
  SerialStepPart part;
  part.shaped = true;
  if (form.wholeNumber) {
    // Digits grouped for the eye: all of them one number, the step's too.
    std::string digits;
    for (char c : folded)
      if (IsDigit(c)) digits.push_back(c);
    part.digits = WithoutLeadingZeros(digits);
    return part;
  }
  const auto runs = SerialDigitRuns(form.start, form.literal, begin, end);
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

// The character at typed[i] (U+FFFF for a byte of none) and its length.
char32_t CharacterAt(std::string_view typed, std::size_t i, std::size_t* length) {
  const auto b = static_cast<unsigned char>(typed[i]);
  *length = 1;
  if (b < 0x80) return b;
  char32_t c = 0xFFFF;
  if (const std::size_t n = Utf8CharacterAt(typed, i, &c); n > 0) *length = n;
  return c;
}

bool IsMinusCharacter(char32_t c) { return c < 0x10000 && IsTypedMinus(static_cast<char16_t>(c)); }

// The length of a sign typed before a step in the start's form: "+", "-" or any minus-like
// character, full-width ones too; 0 when none stands first.
std::size_t SignLength(std::string_view typed, bool* down) {
  if (typed.empty()) return 0;
  std::size_t length = 0;
  const char32_t first = CharacterAt(typed, 0, &length);
  if (first == U'+' || first == 0xFF0B) {
    *down = false;
  } else if (IsMinusCharacter(first)) {
    *down = true;
  } else {
    return 0;
  }
  return length;
}

// The host's reading of a typed number (every number field's); none where no host reads it.
std::optional<double> FieldNumberOf(std::string_view typed) {
  try {
    return ReadFieldNumber(ToHostText(typed), FieldUnit::kPlain).value;
  } catch (const ai::Error&) {
    return std::nullopt;
  }
}

// A part of a step, in the start's form of form.start[begin, end) when shaped.
SerialStepPart ReadStepPart(std::string_view typed, const SerialStepForm& form, bool shaped, std::size_t begin,
                            std::size_t end, SerialStepFault* fault) {
  SerialStepPart part;
  if (const std::optional<TypedWholeNumber> plain = ReadTypedWholeNumber(typed)) {
    part.digits = plain->digits;
    part.down = plain->negative;
    return part;
  }
  if (shaped) {
    if (auto shapedPart = TemplateForm(FoldDigits(typed), form, begin, end, fault)) return *shapedPart;
    if (*fault != SerialStepFault::kNone) return part;
    // A sign before the start's form counts the run down (or up).
    bool down = false;
    if (const std::size_t sign = SignLength(typed, &down); sign > 0)
      if (auto signed_ = TemplateForm(FoldDigits(typed.substr(sign)), form, begin, end, fault)) {
        signed_->down = down && signed_->digits != "0";
        return *signed_;
      }
    if (*fault != SerialStepFault::kNone) return part;
  }
  // A number as every number field reads it, taken whole.
  if (const std::optional<double> number = FieldNumberOf(typed)) {
    if (std::trunc(*number) != *number) {
      *fault = SerialStepFault::kFraction;
    } else if (std::fabs(*number) >= 9007199254740992.0) {  // 2^53: beyond it a double holds no exact integer
      *fault = SerialStepFault::kTooLarge;
    } else {
      part.digits = std::to_string(static_cast<long long>(std::fabs(*number)));
      part.down = *number < 0;
    }
    return part;
  }
  *fault = SerialStepFault::kNotANumber;
  return part;
}

// The bytes of form's part p: [0, join) or [join + 1, size); the whole start for a start of one part.
std::pair<std::size_t, std::size_t> PartBytes(const SerialStepForm& form, std::size_t p) {
  const std::size_t join = form.twoParts ? SerialJoinAt(form.start) : std::string::npos;
  if (join == std::string::npos) return {p == 0 ? 0 : form.start.size(), form.start.size()};
  return p == 0 ? std::pair<std::size_t, std::size_t>{0, join} : std::pair<std::size_t, std::size_t>{join + 1, form.start.size()};
}

// Counts a plain number's part by the one run of part (0, 1; -1: of either part) it may count, or
// the run of the choice kept; else kChoose (several) or kNoSerial (GS1 data without one).
void ResolvePlain(const SerialStepForm& form, int part, std::string_view choice, SerialStep* step) {
  std::vector<SerialRunAt> candidates;
  for (const SerialRunAt& c : SerialCandidatesOf(form))
    if (part < 0 || c.part == static_cast<std::size_t>(part)) candidates.push_back(c);
  std::optional<SerialRunAt> counted;
  if (candidates.size() == 1) {
    counted = candidates.front();
  } else if (candidates.size() > 1) {
    if (const std::optional<std::size_t> kept = ReadSerialRunChoice(choice, form)) {
      const SerialRunAt named = SerialRunsOf(form)[*kept];
      for (const SerialRunAt& c : candidates)
        if (c.first == named.first) counted = c;
    }
    if (!counted) {
      step->fault = SerialStepFault::kChoose;
      return;
    }
  } else {
    // GS1 data without a serial number: nothing by rule. Other starts without a digit are refused
    // by the sequence (no digit to count).
    if (form.counted) step->fault = SerialStepFault::kNoSerial;
    return;
  }
  SerialStepPart number = step->part[part < 0 ? 0 : part];
  number.run = counted->run;
  if (part < 0) {
    // A start of two parts: the part that holds the run counts, the other stays.
    step->twoParts = true;
    step->part[0] = step->part[1] = SerialStepPart{};
    step->part[counted->part] = number;
  } else {
    step->part[part] = number;
  }
}

bool Counted(const SerialStepForm& form, std::size_t i) {
  if (!form.counted) return true;
  return i < form.counted->size() && (*form.counted)[i];
}

// The last kMarkContextBytes bytes of text at most, cut at a character's start.
constexpr std::size_t kMarkContextBytes = 30;

std::string_view Utf8Suffix(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return text;
  std::size_t from = text.size() - maxBytes;
  while (from < text.size() && (static_cast<unsigned char>(text[from]) & 0xC0) == 0x80) ++from;
  return text.substr(from);
}

// A start as a message shows it: its first kShownStartBytes bytes, "…" after a longer one.
constexpr std::size_t kShownStartBytes = 80;

std::string ShownStart(std::string_view start) {
  const std::string_view head = Utf8Prefix(start, kShownStartBytes);
  return std::string(head) + (head.size() < start.size() ? "…" : "");
}

// "「Box 1 of 00」は「1」を" for each run (at most kShownRuns, "…" after), to point with.
constexpr std::size_t kShownRuns = 6;

std::string PointingExamples(const SerialStepForm& form, const std::vector<SerialRunAt>& runs) {
  std::string text;
  for (std::size_t i = 0; i < runs.size() && i < kShownRuns; ++i) {
    const SerialRunAt& r = runs[i];
    text += (i ? "、" : "") + std::string("「") + ShownStart(ShapedStepFor(form, r)) + "」は「" +
            form.start.substr(r.first, r.end - r.first) + "」を";
  }
  if (runs.size() > kShownRuns) text += "、…";
  return text + "数えます";
}

// The first character of a step that is no part of a number (a digit, a sign, a blank); empty when
// every one could be.
std::string FirstNonNumberCharacter(std::string_view typed) {
  for (std::size_t i = 0; i < typed.size();) {
    std::size_t n = 0;
    const char32_t c = CharacterAt(typed, i, &n);
    const bool numberish = (c >= U'0' && c <= U'9') || (c >= 0xFF10 && c <= 0xFF19) || c == U'+' || c == 0xFF0B ||
                           IsMinusCharacter(c) || c == U' ' || c == U'\t' || c == 0x3000;
    if (!numberish) return std::string(typed.substr(i, n));
    i += n;
  }
  return {};
}

constexpr const char* kNotSet = "連番を設定しませんでした。\n［組版QAVI7］";

}  // namespace

SerialRunChoice SerialStep::Choice() const { return SerialRunChoice{{part[0].run, part[1].run}}; }

bool SerialStep::Zero() const { return part[0].digits == "0" && part[1].digits == "0"; }

bool SerialStep::Down() const { return part[0].down || part[1].down; }

std::vector<SerialRunAt> SerialRunsOf(const SerialStepForm& form) {
  std::vector<SerialRunAt> runs;
  if (form.wholeNumber) return runs;
  for (std::size_t p = 0; p < 2; ++p) {
    const auto [begin, end] = PartBytes(form, p);
    if (begin >= end) continue;
    const auto partRuns = SerialDigitRuns(form.start, form.literal, begin, end);
    for (std::size_t r = 0; r < partRuns.size(); ++r) runs.push_back({p, r, partRuns[r].first, partRuns[r].second});
  }
  return runs;
}

std::vector<SerialRunAt> SerialCandidatesOf(const SerialStepForm& form) {
  std::vector<SerialRunAt> candidates;
  for (const SerialRunAt& r : SerialRunsOf(form))
    for (std::size_t i = r.first; i < r.end; ++i)
      if (Counted(form, i)) {
        candidates.push_back(r);
        break;
      }
  return candidates;
}

SerialStep ReadSerialStep(std::string_view typed, const SerialStepForm& form, std::string_view choice) {
  SerialStep step;
  const std::size_t startJoin = form.twoParts ? SerialJoinAt(form.start) : std::string::npos;
  const std::size_t stepJoin = form.twoParts ? SerialJoinAt(typed) : std::string::npos;
  if (stepJoin == std::string::npos) {
    // One step: in the start's form only where the start is one part; a number counts the run of
    // either part it may count.
    step.part[0] = ReadStepPart(typed, form, startJoin == std::string::npos, 0, form.start.size(), &step.fault);
    if (step.fault == SerialStepFault::kNone && !step.part[0].shaped && !form.wholeNumber && step.part[0].digits != "0")
      ResolvePlain(form, startJoin == std::string::npos ? 0 : -1, choice, &step);
    return step;
  }
  step.twoParts = true;
  const std::size_t mainEnd = startJoin == std::string::npos ? form.start.size() : startJoin;
  step.part[0] = ReadStepPart(typed.substr(0, stepJoin), form, true, 0, mainEnd, &step.fault);
  if (step.fault == SerialStepFault::kNone) {
    const std::size_t secondBegin = startJoin == std::string::npos ? form.start.size() : startJoin + 1;
    step.part[1] = ReadStepPart(typed.substr(stepJoin + 1), form, true, secondBegin, form.start.size(), &step.fault);
  }
  for (int p = 0; p < 2 && step.fault == SerialStepFault::kNone && !form.wholeNumber; ++p)
    if (!step.part[p].shaped && step.part[p].digits != "0") ResolvePlain(form, p, choice, &step);
  return step;
}

std::string SerialRunChoiceText(const SerialStepForm& form, std::size_t index) {
  std::string text = std::to_string(index + 1) + "\t";
  const std::vector<SerialRunAt> runs = SerialRunsOf(form);
  std::size_t next = 0;
  for (std::size_t i = 0; i < form.start.size();) {
    if (next < runs.size() && runs[next].first == i) {
      text += '#';
      i = runs[next++].end;
      continue;
    }
    const char c = form.start[i++];
    if (c == '#' || c == '\\') text += '\\';
    text += c;
  }
  return text;
}

std::optional<std::size_t> ReadSerialRunChoice(std::string_view kept, const SerialStepForm& form) {
  const std::size_t tab = kept.find('\t');
  if (tab == std::string_view::npos || tab == 0 || tab > 9) return std::nullopt;
  std::size_t index = 0;
  for (char c : kept.substr(0, tab)) {
    if (!IsDigit(c)) return std::nullopt;
    index = index * 10 + static_cast<std::size_t>(c - '0');
  }
  const std::size_t runs = SerialRunsOf(form).size();
  if (index < 1 || index > runs) return std::nullopt;
  // The form it was made for: the start's form now, with the same runs.
  if (SerialRunChoiceText(form, index - 1) != kept) return std::nullopt;
  return index - 1;
}

std::string ShapedStepFor(const SerialStepForm& form, const SerialRunAt& run) {
  std::string step = form.start;
  for (const SerialRunAt& r : SerialRunsOf(form))
    for (std::size_t i = r.first; i < r.end; ++i) step[i] = '0';
  if (run.end > run.first && run.end <= step.size()) step[run.end - 1] = '1';
  return step;
}

std::string MarkedStart(std::string_view start, const SerialRunAt& run) {
  const std::string_view before = start.substr(0, run.first);
  const std::string_view digits = start.substr(run.first, run.end - run.first);
  const std::string_view after = start.substr(run.end);
  const std::string_view shownBefore = Utf8Suffix(before, kMarkContextBytes);
  const std::string_view shownAfter = Utf8Prefix(after, kMarkContextBytes);
  return (shownBefore.size() < before.size() ? "…" : "") + std::string(shownBefore) + "［" + std::string(digits) + "］" +
         std::string(shownAfter) + (shownAfter.size() < after.size() ? "…" : "");
}

SerialStepForm SerialStepFormOf(const SymbologyOps& row, const ParamsHeader& block) {
  SerialStepForm form;
  if (!row.serialStartData) return form;
  const SerialStartData data = row.serialStartData(block);
  form.start = EncodeTextMnemonics(data.value);
  if (row.serialLiteralBytes) form.literal = row.serialLiteralBytes(block, form.start);
  if (data.checkDigitAt < data.value.size()) {
    // The typed check characters are no digits of the number: each copy gets its own.
    const std::size_t at = EncodeTextMnemonics(data.value.substr(0, data.checkDigitAt)).size();
    const std::size_t n = EncodeTextMnemonics(data.value.substr(data.checkDigitAt, data.checkDigitBytes)).size();
    if (form.literal.empty()) form.literal.assign(form.start.size(), true);
    for (std::size_t i = at; i < at + n && i < form.literal.size(); ++i) form.literal[i] = false;
  }
  if (row.serialCountedBytes) form.counted = row.serialCountedBytes(block, form.start);
  form.twoParts = row.serialTwoParts;
  form.wholeNumber = row.serialWholeNumber;
  return form;
}

SerialStepForm PlainSerialStepForm(std::string_view start) {
  SerialStepForm form;
  form.start = start;
  return form;
}

std::string SerialStepFaultText(const SerialStep& step, std::string_view typed, const SerialStepForm& form) {
  const std::string shownStep = ShownStart(typed);
  switch (step.fault) {
    case SerialStepFault::kFraction:
      return "ステップデータ「" + shownStep + "」に小数があります。連番が数えるのは整数のステップだけです。" + kNotSet;
    case SerialStepFault::kTooLarge:
      return "ステップデータ「" + shownStep + "」の数が大きすぎて正確に読めません。符号と数字だけで入れてください。" + kNotSet;
    case SerialStepFault::kSeveralRuns:
      return "ステップデータ（開始データの形）で 0 以外の数字が、開始データの 2 か所以上の数字に入っています。連番が数えるのは"
             "ひとつながりの数字 1 か所だけです。数える所だけに数字を入れてください。" +
             std::string(kNotSet);
    case SerialStepFault::kNotCounted:
      return "ステップデータ（開始データの形）で 0 以外の数字を入れた所は、連番が数えない数字です（AI の番号、日付、"
             "チェックデジット、制御文字の名前など。標準料金代理収納用では 9～30 桁目を数えます）。" +
             PointingExamples(form, SerialRunsOf(form)) + "。" + kNotSet;
    case SerialStepFault::kNotANumber: {
      const std::string bad = FirstNonNumberCharacter(typed);
      return "ステップデータ「" + shownStep + "」は、数（1、-1 など）としても、開始データ「" + ShownStart(form.start) +
             "」の形（数字を 0 にして、数える所に数を入れたもの）としても読めません" +
             (bad.empty() ? std::string() : "（「" + bad + "」は数に使えない文字です）") + "。" + kNotSet;
    }
    case SerialStepFault::kChoose: {
      const std::vector<SerialRunAt> candidates = SerialCandidatesOf(form);
      return "開始データ「" + ShownStart(form.start) + "」には、連番で数えられる数字が " + std::to_string(candidates.size()) +
             " か所あります。数える所は、ステップデータを開始データの形で入れて指してください: " +
             PointingExamples(form, candidates) + "（数える所に数を入れ、ほかの数字は 0 のまま）。" + kNotSet;
    }
    case SerialStepFault::kNoSerial:
      return "このデータには連番で数えるシリアル番号がありません（(21) シリアル番号、(00) SSCC、(8004) GIAI、(253)・(255)・"
             "(8003) のキーの後のシリアル部分）。ロット、数量、重さ、GTIN などを数えるときは、ステップデータを開始データの形で入れて、"
             "数える所を指してください" +
             (SerialRunsOf(form).empty() ? std::string() : ": " + PointingExamples(form, SerialRunsOf(form))) + "。" + kNotSet;
    case SerialStepFault::kNone: break;
  }
  return {};
}
