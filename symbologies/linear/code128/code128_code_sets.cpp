// The code-set choice of Code 128: which of the sets A, B and C each character goes out in, with
// the CODE A/B/C switches, SHIFTs and the leading FNC1 of GS1 data, then a final pass that drops
// switches to the set already in use and turns a one-character excursion from A into B into a
// SHIFT.
//
// Examples (best mode, not GS1):
//   12        -> CODE C 12
//   123, A123 -> stay in set B
//   1234A     -> CODE C 1234 CODE B A
//   12345     -> CODE C 1234 CODE B 5
//   A1234     -> CODE B A CODE C 1234
//   A1234B    -> CODE B A CODE C 1234 CODE B B
//   A12345    -> CODE B A1 CODE C 2345
//   AB<NUL>ab -> CODE A AB NUL CODE B ab
//   aB<NUL>c  -> CODE B aB SHIFT NUL c
//   <FNC 4>a  -> CODE A FNC4 SHIFT a
// A character that an FNC4 changes (the one after a single FNC4, every one between two FNC4 pairs)
// goes out in set A or B, right after its FNC4 or a SHIFT, never in a set-C run: a reader applies
// the FNC4 to the next character of set A or B, wherever it stands.
//   1234<FNC 4>5678           -> CODE C 1234 CODE A FNC4 5678
//   <FNC 4><FNC 4>ab          -> CODE B FNC4 FNC4 ab
// GS1 (the delimiters are excluded characters and passed over):
//   (10)123   -> CODE C FNC1 (10)12 CODE B 3
//   (01)04901234567894(17)060721(30)05(10)XYZ stays in set C up to the FNC1 before AI 10, then B.
#include <vector>

#include "symbologies/linear/code128/code128.h"

namespace {

enum class Set : std::uint8_t { kNone, kA, kB, kC };

constexpr std::uint16_t ClassOf(Set s) {
  switch (s) {
    case Set::kA: return kCode128SetA;
    case Set::kB: return kCode128SetB;
    case Set::kC: return kCode128SetC;
    case Set::kNone: break;
  }
  return 0;
}

constexpr std::uint8_t SwitchCode(Set s) {
  return s == Set::kA ? kCode128CodeA : s == Set::kB ? kCode128CodeB : kCode128CodeC;
}

constexpr Set SetOfSwitch(std::uint8_t code) {
  return code == kCode128CodeA ? Set::kA : code == kCode128CodeB ? Set::kB : Set::kC;
}

class CodeSetChooser {
 public:
  CodeSetChooser(const Code128Codes& in, std::string_view excluded, bool gs1, std::int16_t mode)
      : in_(in), excluded_(excluded), gs1_(gs1), mode_(mode), changed_(in.size(), false) {
    // As a reader takes FNC4: a single one changes the next data character, a pair switches every
    // data character after it until the next pair.
    bool next = false;
    bool all = false;
    for (std::size_t i = 0; i < in_.size(); ++i) {
      if (Skipped(i)) continue;
      if (At(i) == kCode128Fnc4) {
        if (next) all = !all;
        next = !next;
      } else if (At(i) < kCode128CodeA) {
        changed_[i] = next || all;
        next = false;
      }
    }
  }

  std::optional<Code128Codes> Run() {
    const std::size_t n = in_.size();
    for (q_ = 0; q_ < n && !failed_; ++q_) {
      if (Skipped(q_)) continue;
      v_ = false;
      switch (mode_) {
        case 1: StepA(); break;
        case 2: StepB(); break;
        default: StepC(); break;
      }
      if (stopped_) {
        // A character of no code set, or data that do not start in the preferred set: nothing that
        // follows could be encoded, and a symbol of the part before it would not be the data.
        return std::nullopt;
      }
    }
    if (failed_) return std::nullopt;
    if (n > 0) Flush(n - 1);
    if (failed_) return std::nullopt;
    return FinalPass();
  }
  // Whether the last Run failed only because the code string would pass 249 codes.
  bool Overflowed() const { return failed_; }

 private:
  std::uint8_t At(std::size_t i) const { return static_cast<std::uint8_t>(in_[i]); }
  std::uint16_t ClassAt(std::size_t i) const { return Code128CharClasses[At(i)]; }
  bool Skipped(std::size_t i) const {
    return At(i) < kCode128CodeA && excluded_.find(in_[i]) != std::string_view::npos;
  }
  bool IsDigitAt(std::size_t i) const { return At(i) >= '0' && At(i) <= '9'; }
  bool LastPosition(std::size_t i) const { return i + 1 >= in_.size(); }
  // Whether no position after i holds a character that is not skipped.
  bool LastCounted(std::size_t i) const {
    for (std::size_t k = i + 1; k < in_.size(); ++k)
      if (!Skipped(k)) return false;
    return true;
  }

  void Append(std::uint8_t code) {
    if (out_.size() >= kCode128MaxCodes) {
      failed_ = true;
      return;
    }
    out_.push_back(static_cast<char>(code));
  }
  // Copies the input positions o_ .. q to the output.
  void Flush(std::size_t q) {
    for (; o_ <= q && o_ < in_.size() && !failed_; ++o_) Append(At(o_));
  }
  void SwitchTo(Set s) {
    const bool first = p_ == Set::kNone;
    Append(SwitchCode(s));
    if (first && gs1_) Append(kCode128Fnc1);
    p_ = s;
  }
  bool NextIsOfCurrentSet(std::size_t q) const {
    return LastPosition(q) || (ClassAt(q + 1) & ClassOf(p_)) != 0;
  }

  // Appends a switch to set s for the character at q_. When the output ends with the FNC4s that
  // change that character, the switch goes in front of them (or in place of the switch or SHIFT
  // that brought them, which then served nothing else), so that no switch stands between an FNC4
  // and its character.
  void SwitchForCharacter(Set s) {
    std::size_t at = out_.size();
    bool fnc4 = false;
    for (; at > 0; --at) {
      const auto code = static_cast<std::uint8_t>(out_[at - 1]);
      if (code == kCode128Fnc4) {
        fnc4 = true;
      } else if (!(code < kCode128CodeA && excluded_.find(out_[at - 1]) != std::string_view::npos)) {
        break;
      }
    }
    if (!changed_[q_] || !fnc4) {
      Append(SwitchCode(s));
    } else if (at > 0 && (IsCode128Switch(static_cast<std::uint8_t>(out_[at - 1])) ||
                          static_cast<std::uint8_t>(out_[at - 1]) == kCode128Shift)) {
      out_[at - 1] = static_cast<char>(SwitchCode(s));
    } else if (out_.size() >= kCode128MaxCodes) {
      failed_ = true;
    } else {
      out_.insert(out_.begin() + static_cast<std::ptrdiff_t>(at), static_cast<char>(SwitchCode(s)));
    }
    p_ = s;
  }

  void StepC() {
    if (changed_[q_]) {
      // A character an FNC4 changes never starts a run of digit pairs.
      StepB();
      return;
    }
    if (!(ClassAt(q_) & kCode128SetC)) {
      if (mode_ == 3 && p_ == Set::kNone) {
        stopped_ = true;
        return;
      }
      StepB();
      return;
    }
    // The stretch of set-C characters (and skipped ones) from q_; e: its last counted position.
    std::size_t e = q_;
    std::optional<std::size_t> o;  // first digit
    std::optional<std::size_t> u;  // last digit of the first digit run
    std::optional<std::size_t> t;  // the FNC1 that ends the first digit run
    std::size_t s = 0;             // digits of the first run
    std::size_t ndig = 0;
    bool runOpen = true;
    if (At(q_) == kCode128Fnc1) {
      runOpen = false;
    } else {
      for (std::size_t k = q_; k < in_.size(); ++k) {
        if (Skipped(k)) continue;
        if (!(ClassAt(k) & kCode128SetC) || changed_[k]) break;
        e = k;
        if (IsDigitAt(k)) {
          ++ndig;
          if (runOpen) {
            if (!o) o = k;
            u = k;
            ++s;
          }
        } else if (At(k) == kCode128Fnc1 && runOpen) {
          runOpen = false;
          if (s > 0) t = k;
        }
      }
    }
    if (s == 0) {
      if (p_ != Set::kNone) Flush(e);
      q_ = e;
      return;
    }
    if (s == 1) {
      StepB();
      return;
    }
    std::size_t d = s;
    if ((p_ == Set::kA || p_ == Set::kB) && s % 2 == 1) {
      Flush(*o);
      d = s - 1;
      ndig -= 1;
    }
    const bool takeC = p_ == Set::kC || d >= 4 ||
                       (p_ == Set::kNone && d == 2 && (LastCounted(e) || t || ndig > 3)) ||
                       (p_ == Set::kNone && d == 3 && t && gs1_) ||
                       ((p_ == Set::kA || p_ == Set::kB) && d == 2 && ndig > 3);
    if (!takeC) {
      q_ = e;
      StepB();
      return;
    }
    if (p_ != Set::kC) SwitchTo(Set::kC);
    if (d % 2 == 0) {
      const std::size_t end = t ? *t : *u;
      Flush(end);
      p_ = Set::kC;
      q_ = end;
      return;
    }
    Flush(*u - 1);
    p_ = Set::kC;
    q_ = *u - 1;
    StepB();
  }

  void StepB() {
    if (!(ClassAt(q_) & kCode128SetB)) {
      if (mode_ == 2 && p_ == Set::kNone) {
        stopped_ = true;
        return;
      }
      StepA();
      return;
    }
    if (p_ == Set::kNone) {
      SwitchTo(Set::kB);
    } else if (p_ == Set::kA && (ClassAt(q_) & kCode128SetA)) {
      StepA();
      return;
    } else if (p_ != Set::kB) {
      if (p_ != Set::kC && NextIsOfCurrentSet(q_)) {
        Append(kCode128Shift);
      } else {
        SwitchForCharacter(Set::kB);
      }
    }
    Flush(q_);
  }

  void StepA() {
    if (!(ClassAt(q_) & kCode128SetA)) {
      if ((mode_ == 1 && p_ == Set::kNone) || v_) {
        stopped_ = true;
        return;
      }
      v_ = true;
      StepC();
      return;
    }
    if (p_ == Set::kNone) {
      SwitchTo(Set::kA);
    } else if (p_ == Set::kB && LookBackToA()) {
      p_ = Set::kA;
    } else if (p_ != Set::kA) {
      if (p_ != Set::kC && NextIsOfCurrentSet(q_)) {
        Append(kCode128Shift);
      } else {
        SwitchForCharacter(Set::kA);
      }
    }
    Flush(q_);
  }

  // In set B: when every character written since the last CODE B or SHIFT is of set A too, that
  // code becomes CODE A (the whole stretch goes out in A) and true is returned.
  bool LookBackToA() {
    for (std::size_t k = out_.size(); k-- > 0;) {
      const auto code = static_cast<std::uint8_t>(out_[k]);
      if (code == kCode128CodeB || code == kCode128Shift) {
        out_[k] = static_cast<char>(kCode128CodeA);
        return true;
      }
      if (code < kCode128CodeA && excluded_.find(out_[k]) != std::string_view::npos) continue;
      if (!(Code128CharClasses[code] & kCode128SetA)) return false;
    }
    return false;
  }

  Code128Codes FinalPass() const {
    Code128Codes result;
    result.reserve(out_.size());
    Set r = Set::kNone;
    for (std::size_t i = 0; i < out_.size(); ++i) {
      const auto code = static_cast<std::uint8_t>(out_[i]);
      if (!IsCode128Switch(code)) {
        result.push_back(out_[i]);
        continue;
      }
      const Set named = SetOfSwitch(code);
      if (i == 0) {
        r = named;
        result.push_back(out_[i]);
        continue;
      }
      if (named == r) continue;
      if (r != Set::kC && code == kCode128CodeB && i + 2 < out_.size() &&
          (static_cast<std::uint8_t>(out_[i + 2]) == kCode128CodeA ||
           static_cast<std::uint8_t>(out_[i + 2]) == kCode128CodeC)) {
        result.push_back(static_cast<char>(kCode128Shift));
        continue;
      }
      result.push_back(out_[i]);
      r = named;
    }
    return result;
  }

  const Code128Codes& in_;
  std::string_view excluded_;
  bool gs1_;
  std::int16_t mode_;
  Code128Codes out_;
  Set p_ = Set::kNone;
  std::size_t o_ = 0;
  std::size_t q_ = 0;
  bool v_ = false;
  bool stopped_ = false;
  bool failed_ = false;
  std::vector<bool> changed_;  // per input position: a data character an FNC4 changes
};

}  // namespace

std::optional<Code128Codes> ChooseCode128CodeSets(const Code128Codes& codes, std::string_view excluded, bool gs1,
                                                  std::int16_t mode) {
  if (codes.size() > kCode128MaxCodes) return std::nullopt;
  return CodeSetChooser(codes, excluded, gs1, mode).Run();
}

bool Code128CodeSetsOverflow(const Code128Codes& codes, std::string_view excluded, bool gs1, std::int16_t mode) {
  if (codes.size() > kCode128MaxCodes) return true;
  CodeSetChooser chooser(codes, excluded, gs1, mode);
  return !chooser.Run() && chooser.Overflowed();
}
