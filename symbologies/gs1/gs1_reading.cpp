#include "symbologies/gs1/gs1_reading.h"

#include <algorithm>
#include <array>
#include <optional>

#include "barcode/control_mnemonics.h"
#include "barcode/text_utils.h"
#include "plugin/strings.h"
#include "symbologies/gs1/gs1_content.h"
#include "symbologies/gs1/gs1_element_strings.h"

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

// A typed character (with its position in the printed text) or a typed "<FNC 1>" (at: the position
// of the character after it).
struct Token {
  bool fnc1 = false;
  char c = 0;
  std::size_t at = 0;
};

Gs1Fault Fault(Gs1FaultKind kind, std::string_view ai = {}, std::string_view character = {}) {
  Gs1Fault f;
  f.kind = kind;
  f.ai = std::string(ai);
  f.character = std::string(character);
  return f;
}

class Reader {
 public:
  Reader(Gs1Reading& r, std::string_view excluded) : r_(r), excluded_(excluded) {}

  // The tokens and the printed text; a mnemonic is a fault.
  Gs1Fault Scan(std::string_view typed) {
    r_.printed.reserve(typed.size());
    tokens_.reserve(typed.size());
    for (std::size_t i = 0; i < typed.size();) {
      if (typed.compare(i, kGs1TypedFnc1.size(), kGs1TypedFnc1) == 0) {
        tokens_.push_back({true, 0, r_.printed.size()});
        i += kGs1TypedFnc1.size();
        continue;
      }
      if (const std::string_view name = NameAt(typed, i); !name.empty()) return Fault(Gs1FaultKind::kMnemonic, {}, name);
      tokens_.push_back({false, typed[i], r_.printed.size()});
      r_.printed += typed[i++];
    }
    return {};
  }

  // The first typed character that can be the AI delimiter, or 0.
  char FindDelimiter() const {
    std::string unused;
    for (const Token& t : tokens_)
      if (!t.fnc1 && AddAiBracketPair(t.c, unused)) return t.c;
    return '\0';
  }

  Gs1Fault Read(char delimiter) {
    r_.delimiter = delimiter;
    std::string skip(excluded_);
    if (delimiter) AddAiBracketPair(delimiter, skip);
    skip_ = ByteSet(skip);
    Gs1Fault f = delimiter == '\0'                         ? Undelimited()
                 : AiBracketPartner(delimiter) == delimiter ? Runs(delimiter)
                                                            : Bracketed(delimiter, AiBracketPartner(delimiter));
    if (!f && r_.elements.empty()) f = Fault(Gs1FaultKind::kNoAi);
    if (f) return f;
    for (std::size_t i = 0; i + 1 < r_.elements.size(); ++i)
      r_.elements[i].separatorAfter = !HasPredefinedLength(r_.elements[i].ai);
    return {};
  }

 private:
  // The element being read is whole: its value is checked and it joins the list.
  Gs1Fault Close() {
    if (Gs1Fault f = CheckGs1ElementString(element_.ai, element_.value, seen_)) return f;
    r_.elements.push_back(std::move(element_));
    element_ = {};
    return {};
  }
  // A typed "<FNC 1>" pending after the last element, met by the next AI.
  Gs1Fault MeetFnc1() {
    if (!fnc1_) return {};
    fnc1_ = false;
    return HasPredefinedLength(r_.elements.back().ai) ? Fault(Gs1FaultKind::kFnc1Place, r_.elements.back().ai)
                                                      : Gs1Fault{};
  }
  std::string_view LastAi() const {
    return !element_.ai.empty() || r_.elements.empty() ? std::string_view(element_.ai) : r_.elements.back().ai;
  }

  // "(AI)value(AI)value...": open and close differ.
  Gs1Fault Bracketed(char open, char close) {
    enum class State { kBefore, kInAi, kInValue } state = State::kBefore;
    for (const Token& t : tokens_) {
      if (t.fnc1) {
        // Only right after a value: the next AI then decides.
        if (state != State::kInValue || fnc1_) return Fault(Gs1FaultKind::kFnc1Place, LastAi());
        if (Gs1Fault f = Close()) return f;
        fnc1_ = true;
        state = State::kBefore;
        continue;
      }
      const bool opening = t.c == open, closing = t.c == close;
      if (!opening && !closing && skip_.Contains(t.c)) continue;
      if (fnc1_ && !opening) return Fault(Gs1FaultKind::kFnc1Place, LastAi());
      switch (state) {
        case State::kBefore:
          if (!opening) return Fault(r_.elements.empty() ? Gs1FaultKind::kNoLeadingAi : Gs1FaultKind::kStrayBracket, LastAi());
          if (Gs1Fault f = MeetFnc1()) return f;
          state = State::kInAi;
          break;
        case State::kInAi:
          if (!closing) {  // an opening bracket here makes the pair hold no AI
            element_.ai += t.c;
            element_.aiAt.push_back(t.at);
            break;
          }
          if (Gs1Fault f = CheckGs1Ai(element_.ai)) return f;
          state = State::kInValue;
          break;
        case State::kInValue:
          if (closing) return Fault(Gs1FaultKind::kStrayBracket, element_.ai);
          if (!opening) {
            element_.value += t.c;
            element_.valueAt.push_back(t.at);
            break;
          }
          if (Gs1Fault f = Close()) return f;
          state = State::kInAi;
          break;
      }
    }
    if (fnc1_) return Fault(Gs1FaultKind::kFnc1Place, LastAi());
    if (state == State::kInAi) return Fault(Gs1FaultKind::kUnclosedBracket, element_.ai);
    if (state == State::kInValue) return Close();
    return {};
  }

  // AI, value, AI, value, ... split by runs of a delimiter that is its own partner.
  Gs1Fault Runs(char delimiter) {
    bool runIsAi = true;  // the run being read (or the next one) is an AI
    bool inRun = false;
    bool delimitedSinceFnc1 = false;
    const auto closeRun = [&]() -> Gs1Fault {
      inRun = false;
      runIsAi = !runIsAi;
      return runIsAi ? Close() : CheckGs1Ai(element_.ai);
    };
    for (const Token& t : tokens_) {
      if (t.fnc1) {
        const bool afterValue = (inRun && !runIsAi) || (!inRun && runIsAi && !r_.elements.empty());
        if (!afterValue || fnc1_) return Fault(Gs1FaultKind::kFnc1Place, LastAi());
        if (inRun)
          if (Gs1Fault f = closeRun()) return f;
        fnc1_ = true;
        delimitedSinceFnc1 = false;
        continue;
      }
      if (t.c == delimiter) {
        delimitedSinceFnc1 = true;
        if (inRun)
          if (Gs1Fault f = closeRun()) return f;
        continue;
      }
      if (skip_.Contains(t.c)) continue;
      if (!inRun) {
        if (fnc1_ && !delimitedSinceFnc1) return Fault(Gs1FaultKind::kFnc1Place, LastAi());
        if (runIsAi)
          if (Gs1Fault f = MeetFnc1()) return f;
        inRun = true;
      }
      (runIsAi ? element_.ai : element_.value) += t.c;
      (runIsAi ? element_.aiAt : element_.valueAt).push_back(t.at);
    }
    if (inRun)
      if (Gs1Fault f = closeRun()) return f;
    if (fnc1_) return Fault(Gs1FaultKind::kFnc1Place, LastAi());
    if (!runIsAi) return Close();  // an AI that no value followed: its value is empty
    return {};
  }

  // Text without delimiters, read as a reader reads the symbol: the AI found in the table, a value of
  // predefined length by its length, any other up to a typed "<FNC 1>" or the end.
  Gs1Fault Undelimited() {
    std::vector<Token> segment;
    for (std::size_t i = 0; i <= tokens_.size(); ++i) {
      const bool end = i == tokens_.size();
      if (!end && !tokens_[i].fnc1) {
        if (!skip_.Contains(tokens_[i].c)) segment.push_back(tokens_[i]);
        continue;
      }
      if (segment.empty()) {
        if (end && !r_.elements.empty() && !fnc1_) return {};
        return Fault(r_.elements.empty() && end ? Gs1FaultKind::kNoAi : Gs1FaultKind::kFnc1Place, LastAi());
      }
      if (Gs1Fault f = MeetFnc1()) return f;
      if (Gs1Fault f = ReadSegment(segment)) return f;
      segment.clear();
      fnc1_ = !end;
    }
    return {};
  }
  Gs1Fault ReadSegment(const std::vector<Token>& s) {
    for (std::size_t at = 0; at < s.size();) {
      std::string ai;
      std::optional<Gs1FieldForm> form;
      for (std::size_t length = 2; length <= 4 && !form && at + length <= s.size(); ++length) {
        ai.clear();
        for (std::size_t k = at; k < at + length; ++k) ai += s[k].c;
        if (std::all_of(ai.begin(), ai.end(), IsAsciiDigit)) form = FindGs1Ai(ai);
      }
      if (!form) {
        if (r_.elements.empty()) return Fault(Gs1FaultKind::kNoAi);
        std::string shown;
        for (std::size_t k = at; k < std::min(at + 4, s.size()); ++k) shown += s[k].c;
        return Fault(Gs1FaultKind::kNotAnAi, shown);
      }
      for (std::size_t k = at; k < at + ai.size(); ++k) element_.aiAt.push_back(s[k].at);
      element_.ai = ai;
      at += ai.size();
      std::size_t length = s.size() - at;
      if (HasPredefinedLength(ai) && !form->Variable()) length = std::min(length, form->MaxLength());
      for (std::size_t k = at; k < at + length; ++k) {
        element_.value += s[k].c;
        element_.valueAt.push_back(s[k].at);
      }
      at += length;
      if (Gs1Fault f = Close()) return f;
    }
    return {};
  }

  Gs1Reading& r_;
  std::string_view excluded_;
  ByteSet skip_{""};
  std::vector<Token> tokens_;
  Gs1Element element_;
  Gs1FieldsSeen seen_;  // the element strings read so far, for the rules over more than one
  bool fnc1_ = false;  // a typed "<FNC 1>" follows the last element
};

Gs1Reading Finish(Gs1Reading r, Gs1Fault fault) {
  if (fault) {
    r.fault = std::move(fault);
    r.elements.clear();
  }
  return r;
}

}  // namespace gs1_reading_detail

namespace grd = gs1_reading_detail;

Gs1Reading ReadGs1Text(std::string_view typed, std::string_view excluded, char reserved) {
  Gs1Reading r;
  grd::Reader reader(r, excluded);
  if (Gs1Fault f = reader.Scan(typed)) return grd::Finish(std::move(r), std::move(f));
  const char delimiter = reader.FindDelimiter();
  if (reserved != '\0') {
    const std::string_view shown(&reserved, 1);
    if (excluded.find(reserved) != std::string_view::npos)
      return grd::Finish(std::move(r), grd::Fault(Gs1FaultKind::kReservedExcluded, {}, shown));
    if (delimiter != '\0' && IsMatchingAiBracket(reserved, delimiter))
      return grd::Finish(std::move(r), grd::Fault(Gs1FaultKind::kReservedDelimiter, {}, shown));
  }
  Gs1Fault f = reader.Read(delimiter);
  return grd::Finish(std::move(r), std::move(f));
}

Gs1Reading ReadGs1TextWith(std::string_view typed, char delimiter, std::string_view excluded) {
  Gs1Reading r;
  grd::Reader reader(r, excluded);
  Gs1Fault f = reader.Scan(typed);
  if (!f) f = reader.Read(delimiter);
  return grd::Finish(std::move(r), std::move(f));
}

std::string Gs1Reading::Encoded(char separator, std::vector<std::size_t>& printedAt) const {
  std::string out;
  printedAt.clear();
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const Gs1Element& e = elements[i];
    out += e.ai;
    printedAt.insert(printedAt.end(), e.aiAt.begin(), e.aiAt.end());
    out += e.value;
    printedAt.insert(printedAt.end(), e.valueAt.begin(), e.valueAt.end());
    if (e.separatorAfter) {
      out += separator;
      printedAt.push_back(elements[i + 1].aiAt.front());
    }
  }
  return out;
}

std::string Gs1Reading::Encoded(char separator) const {
  std::vector<std::size_t> unused;
  return Encoded(separator, unused);
}

std::string Gs1Reading::PrintedWithSeparators(char separator) const {
  std::string out;
  out.reserve(printed.size() + elements.size());
  std::size_t from = 0;
  for (std::size_t i = 0; i + 1 < elements.size(); ++i) {
    if (!elements[i].separatorAfter) continue;
    const std::size_t at = elements[i + 1].aiAt.front();
    out.append(printed, from, at - from);
    out += separator;
    from = at;
  }
  out.append(printed, from);
  return out;
}

std::string Gs1PrintedText(std::string_view typed) { return ReadGs1Text(typed, {}).printed; }
