#include "symbologies/gs1/gs1_reading.h"

#include <array>
#include <cctype>
#include <optional>

#include "barcode/check_digits.h"
#include "barcode/control_mnemonics.h"
#include "barcode/merge_data/merge_field_rule.h"
#include "barcode/panel/data_fault.h"
#include "barcode/text_utils.h"
#include "symbologies/gs1/gs1_content.h"
#include "symbologies/gs1/gs1_element_strings.h"
#include "symbologies/gs1/gs1_fault_note.h"

namespace gs1_reading_detail {

// The names of typed function characters and mnemonics other than the control characters' that the
// panels offer: none of them is GS1 data.
constexpr std::array<std::string_view, 9> kOtherNames = {"<NBSP>",  "<SHY>",    "<FNC 2>",  "<FNC 3>", "<FNC 4>",
                                                         "<SHIFT>", "<CODE A>", "<CODE B>", "<CODE C>"};

// The mnemonic or function-character name typed at text[i]; "" when none stands there.
std::string_view NameAt(std::string_view text, std::size_t i) {
  if (text[i] != '<') return {};
  const std::string_view rest = text.substr(i);
  for (std::size_t e = 0; e < kTypedDataMnemonics.size(); ++e) {
    if (rest.starts_with(kTypedDataMnemonics[e])) return kTypedDataMnemonics[e];
    const std::string_view alternative = kTypedDataMnemonicAlternatives[e];
    if (!alternative.empty() && rest.starts_with(alternative)) return alternative;
  }
  for (const std::string_view name : kOtherNames)
    if (rest.starts_with(name)) return name;
  return {};
}

inline bool IsFnc1At(std::string_view text, std::size_t i) {
  return text[i] == '<' && text.substr(i, kGs1TypedFnc1.size()) == kGs1TypedFnc1;
}

Gs1Fault Fault(Gs1FaultKind kind, std::string_view ai = {}, std::string_view character = {}) {
  Gs1Fault f;
  f.kind = kind;
  f.ai = std::string(ai);
  f.character = std::string(character);
  return f;
}

// The keys whose check digit the reading completes: the digits typed without it.
std::size_t DigitsWithoutCheck(std::string_view ai) {
  if (ai.size() != 2 || ai[0] != '0') return 0;
  return ai[1] == '0' ? 17 : ai[1] == '1' || ai[1] == '2' ? 13 : 0;
}

bool AllDigits(std::string_view s) {
  for (char c : s)
    if (!IsAsciiDigit(c)) return false;
  return true;
}

// A typed character (with its position in the printed text and in the completed text) or a typed
// "<FNC 1>" (at: the position of the character after it).
struct Token {
  bool fnc1 = false;
  char c = 0;
  std::uint32_t at = 0;
  std::uint32_t typedAt = 0;  // where it stands in the typed text
};

// The reading of one text, fed token by token in the order typed.
class Reader {
 public:
  Reader(Gs1Reading& r, std::string_view typed, const Gs1ReadingRule& rule) : r_(r), typed_(typed), rule_(rule) {}

  // The first typed character that can be the AI delimiter, or 0 (a mnemonic before it: 0 too, the
  // pass names it).
  char FindDelimiter() const {
    for (std::size_t i = 0; i < typed_.size();) {
      if (IsFnc1At(typed_, i)) {
        i += kGs1TypedFnc1.size();
        continue;
      }
      const auto u = static_cast<unsigned char>(typed_[i]);
      const char c = typed_[i];
      const bool alnum = IsAsciiDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
      if (u < 0x80 && !alnum && c != ':') return c;
      ++i;
    }
    return '\0';
  }

  // The pass: every token to the mode's reader; the first fault stops it, and a mnemonic anywhere in
  // the text is the fault named.
  // The pass; false when the reading's fault is set.
  bool Read(char delimiter) {
    r_.delimiter = delimiter;
    for (char c : rule_.excluded) skip_.Add(c);
    if (delimiter) {
      open_ = delimiter;
      close_ = AiBracketPartner(delimiter);
      skip_.Add(open_);
      skip_.Add(close_);
      mode_ = open_ == close_ ? Mode::kRuns : Mode::kBracketed;
    }
    bool ok = true;
    std::size_t i = 0;
    while (i < typed_.size()) {
      if (const std::size_t n = PlainValueRun(i); n > 0) {
        TakeValueRun(i, n);
        i += n;
        continue;
      }
      Token t;
      t.typedAt = static_cast<std::uint32_t>(i);
      const bool angle = typed_[i] == '<';
      if (angle && IsFnc1At(typed_, i)) {
        t.fnc1 = true;
        t.at = static_cast<std::uint32_t>(r_.printed.size());
        r_.completed.append(kGs1TypedFnc1);
        i += kGs1TypedFnc1.size();
      } else {
        if (angle)
          if (const std::string_view name = NameAt(typed_, i); !name.empty()) {
            ok = Fail(Gs1FaultKind::kMnemonic, {}, name);
            break;
          }
        t.c = typed_[i++];
        t.at = static_cast<std::uint32_t>(r_.printed.size());
        r_.printed += t.c;
        r_.completed += t.c;
      }
      if (!(ok = Feed(t))) break;
    }
    if (ok) ok = Finish();
    if (!ok) Drain(i);
    return ok;
  }

 private:
  enum class Mode { kUndelimited, kRuns, kBracketed };

  bool Feed(Token& t) {
    switch (mode_) {
      case Mode::kBracketed: return Bracketed(t);
      case Mode::kRuns: return Runs(t);
      case Mode::kUndelimited: return Undelimited(t);
    }
    return true;
  }
  bool Finish() {
    bool ok = true;
    switch (mode_) {
      case Mode::kBracketed: ok = FinishBracketed(); break;
      case Mode::kRuns: ok = FinishRuns(); break;
      case Mode::kUndelimited: ok = FinishUndelimited(); break;
    }
    if (!ok) return false;
    if (r_.elements.empty()) return Fail(Gs1FaultKind::kNoAi);
    for (std::size_t i = 0; i + 1 < r_.elements.size(); ++i)
      r_.elements[i].separatorAfter = !HasPredefinedLength(r_.elements[i].ai);
    return true;
  }
  bool Fail(Gs1FaultKind kind, std::string_view ai = {}, std::string_view character = {}) {
    r_.fault = Fault(kind, ai, character);
    return false;
  }
  bool Fail(Gs1Fault fault) {
    r_.fault = std::move(fault);
    return false;
  }

  // After a fault: a mnemonic anywhere is the fault named.
  void Drain(std::size_t i) {
    if (r_.fault.kind == Gs1FaultKind::kMnemonic) return;
    for (; i < typed_.size(); ++i)
      if (const std::string_view name = NameAt(typed_, i); !name.empty() && !IsFnc1At(typed_, i)) {
        Fail(Gs1FaultKind::kMnemonic, {}, name);
        return;
      }
  }

  // ---- the element being read

  void TakeAi(const Token& t) {
    element_.ai += t.c;
    element_.aiAt.push_back(t.at);
  }
  void TakeValue(const Token& t) {
    element_.value += t.c;
    element_.valueAt.push_back(t.at);
    valueEnd_ = static_cast<std::uint32_t>(r_.completed.size());
  }
  // How many characters from typed_[i] on the value being read takes as they stand, one after
  // another: inside a value that only a delimiter or a typed "<FNC 1>" ends, up to the first "<" (a
  // typed function character or mnemonic), delimiter or passed-over character. 0 elsewhere (text
  // without delimiters, where a value's length can end it, is read character by character).
  std::size_t PlainValueRun(std::size_t i) const {
    const bool inValue = (mode_ == Mode::kBracketed && state_ == State::kInValue && !fnc1_) ||
                         (mode_ == Mode::kRuns && inRun_ && !runIsAi_);
    if (!inValue) return 0;
    std::size_t j = i;
    while (j < typed_.size() && typed_[j] != '<' && !skip_.Contains(typed_[j])) ++j;
    return j - i;
  }
  // The n characters from typed_[i] on, taken into the value as TakeValue takes each.
  void TakeValueRun(std::size_t i, std::size_t n) {
    const std::string_view run = typed_.substr(i, n);
    const auto at = static_cast<std::uint32_t>(r_.printed.size());
    r_.printed.append(run);
    r_.completed.append(run);
    element_.value.append(run);
    for (std::uint32_t k = 0; k < n; ++k) element_.valueAt.push_back(at + k);
    valueEnd_ = static_cast<std::uint32_t>(r_.completed.size());
  }
  // The AI read whole: its field's form.
  bool FindForm() {
    form_ = FindGs1Ai(element_.ai);
    return form_ ? true : Fail(CheckGs1Ai(element_.ai));
  }
  // The check digit of a key typed without it, after its last digit, where such a key may be
  // completed (a data-merge field's is refused instead, MayComplete).
  bool Complete() {
    const std::size_t digits = DigitsWithoutCheck(element_.ai);
    if (digits == 0 || element_.value.size() != digits || !AllDigits(element_.value)) return true;
    if (!MayComplete(Completion::kGs1KeyCheckDigit)) return Fail(Gs1FaultKind::kKeyWithoutCheckDigit, element_.ai);
    const char check = Mod10Weight3CheckDigit(element_.value);
    const std::uint32_t at = element_.valueAt.back() + 1;
    r_.printed.insert_at(at, check);
    r_.completed.insert_at(valueEnd_, check);
    element_.value += check;
    element_.valueAt.push_back(at);
    element_.completed = true;
    return true;
  }
  // The element being read is whole: its key completed, its value checked, and it joins the list.
  bool Close() {
    if (!Complete()) return false;
    if (!form_ && !FindForm()) return false;
    if (!CheckGs1Field(element_.ai, *form_, element_.value, r_.fault)) return false;
    if (!CheckGs1AgainstEarlier(element_.ai, element_.value, rule_.before.data(), rule_.before.size(), r_.fault))
      return false;
    if (!CheckGs1AgainstEarlier(element_.ai, element_.value, r_.elements.data(), r_.elements.size(), r_.fault))
      return false;
    r_.elements.push_back(std::move(element_));
    element_.clear();
    form_.reset();
    return true;
  }
  // A typed "<FNC 1>" pending after the last element, met by the next AI.
  bool MeetFnc1() {
    if (!fnc1_) return true;
    fnc1_ = false;
    return HasPredefinedLength(r_.elements.back().ai) ? Fail(Gs1FaultKind::kFnc1Place, r_.elements.back().ai) : true;
  }
  std::string_view LastAi() const {
    return !element_.ai.empty() || r_.elements.empty() ? element_.ai.view() : r_.elements.back().ai.view();
  }

  // ---- "(AI)value(AI)value...": open and close differ

  bool Bracketed(const Token& t) {
    if (t.fnc1) {
      // Only right after a value: the next AI then decides.
      if (state_ != State::kInValue || fnc1_) return Fail(Gs1FaultKind::kFnc1Place, LastAi());
      if (!Close()) return false;
      fnc1_ = true;
      state_ = State::kBefore;
      return true;
    }
    const bool opening = t.c == open_, closing = t.c == close_;
    if (!opening && !closing && skip_.Contains(t.c)) return true;
    if (fnc1_ && !opening) return Fail(Gs1FaultKind::kFnc1Place, LastAi());
    switch (state_) {
      case State::kBefore:
        if (!opening) return Fail(r_.elements.empty() ? Gs1FaultKind::kNoLeadingAi : Gs1FaultKind::kStrayBracket, LastAi());
        if (!MeetFnc1()) return false;
        state_ = State::kInAi;
        return true;
      case State::kInAi:
        if (!closing) {  // an opening bracket here makes the pair hold no AI
          TakeAi(t);
          return true;
        }
        if (!FindForm()) return false;
        state_ = State::kInValue;
        return true;
      case State::kInValue:
        if (closing) return Fail(Gs1FaultKind::kStrayBracket, element_.ai);
        if (!opening) {
          TakeValue(t);
          return true;
        }
        if (!Close()) return false;
        state_ = State::kInAi;
        return true;
    }
    return true;
  }
  bool FinishBracketed() {
    if (fnc1_) return Fail(Gs1FaultKind::kFnc1Place, LastAi());
    if (state_ == State::kInAi) return Fail(Gs1FaultKind::kUnclosedBracket, element_.ai);
    if (state_ == State::kInValue) return Close();
    return true;
  }

  // ---- AI, value, AI, value, ... split by runs of a delimiter that is its own partner

  bool CloseRun() {
    inRun_ = false;
    runIsAi_ = !runIsAi_;
    return runIsAi_ ? Close() : FindForm();
  }
  bool Runs(const Token& t) {
    if (t.fnc1) {
      const bool afterValue = (inRun_ && !runIsAi_) || (!inRun_ && runIsAi_ && !r_.elements.empty());
      if (!afterValue || fnc1_) return Fail(Gs1FaultKind::kFnc1Place, LastAi());
      if (inRun_)
        if (!CloseRun()) return false;
      fnc1_ = true;
      delimitedSinceFnc1_ = false;
      return true;
    }
    if (t.c == open_) {
      delimitedSinceFnc1_ = true;
      if (inRun_) return CloseRun();
      return true;
    }
    if (skip_.Contains(t.c)) return true;
    if (!inRun_) {
      if (fnc1_ && !delimitedSinceFnc1_) return Fail(Gs1FaultKind::kFnc1Place, LastAi());
      if (runIsAi_)
        if (!MeetFnc1()) return false;
      inRun_ = true;
    }
    if (runIsAi_)
      TakeAi(t);
    else
      TakeValue(t);
    return true;
  }
  bool FinishRuns() {
    if (inRun_)
      if (!CloseRun()) return false;
    if (fnc1_) return Fail(Gs1FaultKind::kFnc1Place, LastAi());
    if (!runIsAi_) return Close();  // an AI that no value followed: its value is empty
    return true;
  }

  // ---- text without delimiters, read as a reader reads the symbol: the AI found in the table, a
  // value of predefined length by its length, any other up to a typed "<FNC 1>" or the end

  // The AI being read has all its characters: the table's AI, or the fault.
  bool NotAnAi() {
    if (r_.elements.empty()) return Fail(Gs1FaultKind::kNoAi);
    return Fail(Gs1FaultKind::kNotAnAi, element_.ai);
  }
  // The value ends before a key's 14th digit: a leading (01) typed without its check digit, or 13
  // digits that "8200" follows where the 14 would not end in their check digit.
  bool KeyEndsBefore(const Token& t) const {
    if (DigitsWithoutCheck(element_.ai) != 13 || element_.value.size() != 13 || !AllDigits(element_.value)) return false;
    if (rule_.leadingKey == Gs1LeadingKey::kWithoutCheckDigit && r_.elements.empty() && element_.ai == "01") return true;
    return typed_.substr(t.typedAt, 4) == "8200" && Mod10Weight3CheckDigit(element_.value) != '8';
  }
  bool Undelimited(Token& t) {
    if (t.fnc1) {
      if (!inSegment_) return Fail(Gs1FaultKind::kFnc1Place, LastAi());
      if (!EndSegment()) return false;
      fnc1_ = true;
      return true;
    }
    if (skip_.Contains(t.c)) return true;
    if (!inSegment_) {
      inSegment_ = true;
      if (!MeetFnc1()) return false;
    }
    if (form_ && (element_.value.size() == valueLimit_ || KeyEndsBefore(t))) {
      if (!Close()) return false;
      t.at = static_cast<std::uint32_t>(r_.printed.size() - 1);  // a check digit may have come before it
    }
    if (!form_) {
      TakeAi(t);
      if (element_.ai.size() >= 2 && AllDigits(element_.ai)) form_ = FindGs1Ai(element_.ai);
      if (form_) {
        valueLimit_ = HasPredefinedLength(element_.ai) && !form_->Variable() ? form_->MaxLength() : std::size_t(-1);
      } else if (element_.ai.size() == 4) {
        return NotAnAi();
      }
      return true;
    }
    TakeValue(t);
    return true;
  }
  // A typed "<FNC 1>" or the end closes the segment: the AI being read is no AI, a value is whole.
  bool EndSegment() {
    inSegment_ = false;
    if (form_) return Close();
    if (!element_.ai.empty()) return NotAnAi();
    return true;
  }
  bool FinishUndelimited() {
    if (!inSegment_) {
      if (!r_.elements.empty() && !fnc1_) return true;
      return Fail(r_.elements.empty() ? Gs1FaultKind::kNoAi : Gs1FaultKind::kFnc1Place, LastAi());
    }
    return EndSegment();
  }

  Gs1Reading& r_;
  std::string_view typed_;
  const Gs1ReadingRule& rule_;
  // The excluded characters and the delimiter pair: passed over.
  struct Skip {
    std::uint64_t bits[4] = {};
    void Add(char c) {
      const auto u = static_cast<unsigned char>(c);
      bits[u >> 6] |= std::uint64_t{1} << (u & 63);
    }
    bool Contains(char c) const {
      const auto u = static_cast<unsigned char>(c);
      return (bits[u >> 6] >> (u & 63)) & 1;
    }
  } skip_;
  Mode mode_ = Mode::kUndelimited;
  char open_ = 0, close_ = 0;
  Gs1Element element_;
  std::optional<Gs1FieldForm> form_;      // the form of element_'s AI once read
  std::uint32_t valueEnd_ = 0;            // the completed text's position after element_'s last value character
  bool fnc1_ = false;                     // a typed "<FNC 1>" follows the last element
  // bracketed
  enum class State { kBefore, kInAi, kInValue } state_ = State::kBefore;
  // runs
  bool runIsAi_ = true;  // the run being read (or the next one) is an AI
  bool inRun_ = false;
  bool delimitedSinceFnc1_ = false;
  // undelimited
  bool inSegment_ = false;
  std::size_t valueLimit_ = 0;
};

// The typed text as the printed and completed texts.
void CopyWhole(Gs1Reading& r, std::string_view typed) {
  r.printed.clear();
  r.completed.clear();
  r.completed.append(typed);
  for (std::size_t i = 0; i < typed.size();) {
    if (IsFnc1At(typed, i)) {
      i += kGs1TypedFnc1.size();
      continue;
    }
    r.printed += typed[i++];
  }
}

// A refused text (its fault set): no element strings, the texts as typed.
void Refuse(Gs1Reading& r, std::string_view typed) {
  r.elements.clear();
  CopyWhole(r, typed);
}

// A space that starts or ends typed (unless it is the AI delimiter, or the excluded characters pass
// it over) is named where it
// stands, before any AI is looked for: read as part of an AI or a value it would be told as another
// fault that hides it. True when r was refused so.
bool RefusedEdgeSpace(Gs1Reading& r, std::string_view typed, std::string_view excluded, char delimiter) {
  if (typed.empty() || excluded.find(' ') != std::string_view::npos) return false;
  if (delimiter == ' ') {
    // spaces as the delimiter open the first AI with one ("  01 0490..."); a space before a bracket
    // ("(01)…") is a stray one
    const std::size_t first = typed.find_first_not_of(' ');
    if (first == std::string_view::npos || std::isalnum(static_cast<unsigned char>(typed[first]))) return false;
  }
  const char* where = typed.front() == ' ' ? "先頭" : typed.back() == ' ' ? "末尾" : nullptr;
  if (!where) return false;
  r.fault = Fault(Gs1FaultKind::kEdgeSpace, {}, where);
  Refuse(r, typed);
  return true;
}

}  // namespace gs1_reading_detail

namespace grd = gs1_reading_detail;

Gs1Reading ReadGs1TextBy(std::string_view typed, const Gs1ReadingRule& rule) {
  Gs1Reading r;
  grd::Reader reader(r, typed, rule);
  const char delimiter = reader.FindDelimiter();
  if (grd::RefusedEdgeSpace(r, typed, rule.excluded, delimiter)) return r;
  if (rule.reserved != '\0') {
    const std::string_view shown(&rule.reserved, 1);
    std::optional<Gs1Fault> reserved;
    if (rule.excluded.find(rule.reserved) != std::string_view::npos)
      reserved = grd::Fault(Gs1FaultKind::kReservedExcluded, {}, shown);
    else if (delimiter != '\0' && IsMatchingAiBracket(rule.reserved, delimiter))
      reserved = grd::Fault(Gs1FaultKind::kReservedDelimiter, {}, shown);
    if (reserved) {
      // a mnemonic anywhere is named first
      for (std::size_t i = 0; i < typed.size(); ++i)
        if (const std::string_view name = grd::NameAt(typed, i); !name.empty() && !grd::IsFnc1At(typed, i)) {
          reserved = grd::Fault(Gs1FaultKind::kMnemonic, {}, name);
          break;
        }
      r.fault = std::move(*reserved);
      grd::Refuse(r, typed);
      return r;
    }
  }
  if (!reader.Read(delimiter)) grd::Refuse(r, typed);
  HintBareGtin(&r.fault, typed);
  return r;
}

Gs1Reading ReadGs1Text(std::string_view typed, std::string_view excluded, char reserved) {
  return ReadGs1TextBy(typed, Gs1ReadingRule{excluded, reserved});
}

Gs1Reading ReadGs1TextWith(std::string_view typed, char delimiter, std::string_view excluded) {
  Gs1Reading r;
  const Gs1ReadingRule rule{excluded};
  if (grd::RefusedEdgeSpace(r, typed, excluded, delimiter)) return r;
  grd::Reader reader(r, typed, rule);
  if (!reader.Read(delimiter)) grd::Refuse(r, typed);
  HintBareGtin(&r.fault, typed);
  return r;
}

bool CheckGs1AgainstEarlier(std::string_view ai, std::string_view value, const Gs1Element* earlier, std::size_t count,
                            Gs1Fault& fault) {
  for (std::size_t i = 0; i < count; ++i) {
    const std::string_view seenAi = earlier[i].ai;
    Gs1FaultKind kind = Gs1FaultKind::kNone;
    std::string_view other;
    if (seenAi == ai && earlier[i].value.view() != value) kind = Gs1FaultKind::kRepeatedAi;
    for (const Gs1AiPair& p : kGs1InvalidPairs)
      if ((p.first == seenAi && p.second == ai) || (p.second == seenAi && p.first == ai)) {
        kind = Gs1FaultKind::kInvalidPair;
        other = seenAi;
      }
    if (kind == Gs1FaultKind::kNone) continue;
    fault = Gs1Fault{};
    fault.kind = kind;
    fault.ai = std::string(ai);
    fault.other = std::string(other);
    return false;
  }
  return true;
}

std::string Gs1CompletionNote(const Gs1Reading& reading) {
  for (const Gs1Element& e : reading.elements) {
    if (!e.completed || (e.ai != "01" && e.ai != "02") || e.value.size() != 14) continue;
    const std::string note = GtinFromJan13Note(e.value.substr(0, 13), e.value.view());
    if (!note.empty()) return "(" + e.ai.str() + "): " + note;
  }
  return {};
}

bool Gs1Reading::Completed() const {
  return std::any_of(elements.begin(), elements.end(), [](const Gs1Element& e) { return e.completed; });
}

std::string Gs1Reading::Encoded(char separator, std::vector<std::size_t>& printedAt) const {
  std::string out;
  printedAt.clear();
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const Gs1Element& e = elements[i];
    out += e.ai.view();
    printedAt.insert(printedAt.end(), e.aiAt.begin(), e.aiAt.end());
    out += e.value.view();
    printedAt.insert(printedAt.end(), e.valueAt.begin(), e.valueAt.end());
    if (e.separatorAfter) {
      out += separator;
      printedAt.push_back(elements[i + 1].aiAt.front());
    }
  }
  return out;
}

std::string Gs1Reading::Encoded(char separator) const {
  std::string out;
  for (const Gs1Element& e : elements) {
    out += e.ai.view();
    out += e.value.view();
    if (e.separatorAfter) out += separator;
  }
  return out;
}

std::string Gs1Reading::PrintedWithSeparators(char separator) const {
  const std::string_view text = printed;
  std::string out;
  out.reserve(text.size() + elements.size());
  std::size_t from = 0;
  for (std::size_t i = 0; i + 1 < elements.size(); ++i) {
    if (!elements[i].separatorAfter) continue;
    const std::size_t at = elements[i + 1].aiAt.front();
    out.append(text, from, at - from);
    out += separator;
    from = at;
  }
  out.append(text, from);
  return out;
}

std::string Gs1Reading::PrintedLines() const {
  const std::string_view text = printed;
  if (!Ok()) return std::string(text);
  std::string out;
  out.reserve(text.size() + elements.size());
  std::size_t from = 0;
  for (std::size_t i = 0; i + 1 < elements.size(); ++i) {
    const Gs1Element& e = elements[i];
    const std::size_t gapStart = (e.valueAt.empty() ? e.aiAt.back() : e.valueAt.back()) + 1;
    const std::size_t next = elements[i + 1].aiAt.front();
    // the first delimiter of the gap between the two; none: right before the AI
    std::size_t at = next;
    for (std::size_t k = gapStart; k < next; ++k)
      if (delimiter != '\0' && IsMatchingAiBracket(text[k], delimiter)) {
        at = k;
        break;
      }
    if (delimiter == ' ' && at < next) {
      // spaces: the run between value and AI gives way to the line end
      std::size_t end = at;
      while (end < next && text[end] == ' ') ++end;
      out.append(text, from, at - from);
      out += '\r';
      from = end;
      continue;
    }
    out.append(text, from, at - from);
    out += '\r';
    from = at;
  }
  out.append(text, from);
  return out;
}

std::string Gs1PrintedText(std::string_view typed) { return ReadGs1Text(typed, {}).printed.str(); }
