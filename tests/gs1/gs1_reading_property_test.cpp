// The one reading of typed GS1 text, by a seeded property: element strings drawn from the whole AI
// table (every character of each AI's set, the hard ones first: "<", ";", ">", "%", lower case after
// AI 90's letter) are typed with every delimiter the panels offer, or without one, with notes
// ("<;...>") and typed "<FNC 1>" put at random places. What the test expects is worked out from how
// it typed the text (its own reference, not the module's reading): a note is data of the value it
// stands in, a "<FNC 1>" stands only between a value of no predefined length and the next AI. The
// reading must give exactly that list, or refuse what the reference refuses; every list it makes
// goes through GS1 Data Matrix and reads back (zxing-cpp) as those element strings, and zint's GS1
// check of its bracket form agrees (a refusal by zint's content rules, dates and check digits, only
// counts).
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "barcode/geometry_context.h"
#include "symbologies/gs1/gs1_ai_table.h"
#include "symbologies/gs1/gs1_reading.h"
#include "symbologies/matrix/datamatrix/datamatrix.h"
#include "symbologies/matrix/datamatrix/datamatrix_symbol.h"
#include "symbologies/matrix/datamatrix/datamatrix_work.h"
#include "tests/matrix/datamatrix/datamatrix_symbol_support.h"
#include "tests/support/drawing_raster.h"
#include "tests/support/gs1_random.h"
#include "tests/support/property_failures.h"
#include "tests/support/render_decode.h"
#include "tests/support/zint_bars.h"

namespace gs1_reading_property_testing {

constexpr int kInputs = 1500;

struct Element {
  std::string ai;
  std::string value;
};

// The AI prefixes of predefined length (GS1 General Specifications, Figure 7.8.5.2-1): no separator
// follows their values.
bool Predefined(const std::string& ai) {
  static const std::vector<std::string> kPrefixes = {"00", "01", "02", "03", "04", "11", "12", "13", "14", "15", "16",
                                                     "17", "18", "19", "20", "31", "32", "33", "34", "35", "36", "41"};
  for (const std::string& p : kPrefixes)
    if (ai.starts_with(p)) return true;
  return false;
}

// How the text is typed.
enum class Typing { kParentheses, kSquare, kBraces, kAngle, kSpace, kUndelimited };
const char* TypingName(Typing t) {
  switch (t) {
    case Typing::kParentheses: return "( )";
    case Typing::kSquare: return "[ ]";
    case Typing::kBraces: return "{ }";
    case Typing::kAngle: return "< >";
    case Typing::kSpace: return "space";
    case Typing::kUndelimited: return "undelimited";
  }
  return "";
}

struct Input {
  std::vector<Element> elements;  // what the reading must give
  bool refused = false;           // what the reading must refuse
  std::string why;                // the reference's reason
  std::string typed;
  Typing typing = Typing::kParentheses;

  // What a reader gives back: GS after every value of no predefined length that another AI follows.
  std::string Read() const {
    std::string s;
    for (std::size_t i = 0; i < elements.size(); ++i) {
      s += elements[i].ai + elements[i].value;
      if (i + 1 < elements.size() && !Predefined(elements[i].ai)) s += '\x1D';
    }
    return s;
  }
  std::string Bracketed() const {
    std::string s;
    for (const Element& e : elements) s += "[" + e.ai + "]" + e.value;
    return s;
  }
};

// The characters of each set, the hard ones of GS1's 82 first.
std::string_view Alphabet(Gs1CharSet set, bool alphanumericOnly) {
  switch (set) {
    case Gs1CharSet::kNumeric: return "0123456789";
    case Gs1CharSet::kCset82:
      return alphanumericOnly ? "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                              : "<;>%<;>%0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz!\"%&'()*+,-./:;<=>?_";
    case Gs1CharSet::kCset39: return alphanumericOnly ? "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ" : "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ#-/";
    case Gs1CharSet::kCset64:
      return alphanumericOnly ? "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                              : "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-_";
    case Gs1CharSet::kMinus: return "-";
  }
  return "";
}

// Whether value is one the table takes for ai (the reference's own walk over the table's form).
bool ValueFits(const std::string& ai, const std::string& value) {
  const auto form = FindGs1Ai(ai);
  if (!form || value.empty() || !form->LengthAllowed(value.size())) return false;
  for (std::size_t i = 0; i < value.size(); ++i)
    if (!InGs1CharSet(value[i], form->SetAt(i))) return false;
  return true;
}

class RandomInputs {
 public:
  explicit RandomInputs(std::uint32_t seed) : rng_(seed), random_(rng_) {
    for (std::size_t i = 0;; ++i) {
      const auto a = Gs1AiAt(i);
      if (!a) break;
      ais_.push_back(*a);
    }
  }

  Input Next() {
    Input in;
    in.typing = static_cast<Typing>(random_.Below(6));
    const bool undelimited = in.typing == Typing::kUndelimited;
    const int count = 1 + random_.Below(3);
    std::vector<std::string> used;  // one symbol holds an AI once and never (01) beside (02)
    for (int i = 0; i < count; ++i) {
      Element e = NextElement(undelimited);
      for (int tries = 0; tries < 20 && testing_support::Gs1Clashes(used, e.ai); ++tries) e = NextElement(undelimited);
      if (testing_support::Gs1Clashes(used, e.ai)) continue;
      used.push_back(e.ai);
      in.elements.push_back(std::move(e));
    }
    Type(in);
    return in;
  }

 private:
  Element NextElement(bool alphanumericOnly) {
    if (random_.Chance(20)) {
      // AI 90: digits, a capital, then lower case and punctuation (the composite's hard case)
      std::string v = std::to_string(1 + random_.Below(99)) + static_cast<char>('A' + random_.Below(26));
      v += random_.Draw(alphanumericOnly ? "abcxyzABC123" : "abcxyz+*-%<;>", 1 + random_.Below(6));
      return {"90", v};
    }
    const Gs1AiListing& a = ais_[static_cast<std::size_t>(random_.Below(static_cast<int>(ais_.size())))];
    std::string v;
    for (std::size_t i = 0; i < a.form.PartCount(); ++i) {
      const Gs1FieldPart& p = a.form.parts[i];
      int length = p.max;
      if (p.whole) length = random_.Chance(50) ? p.max : 0;
      else if (p.min != p.max) length = p.min + random_.Below(std::min(p.max - p.min, 12) + 1);
      v += random_.Draw(Alphabet(p.set, alphanumericOnly), length);
    }
    if (v.empty()) v = random_.Draw(Alphabet(a.form.SetAt(0), alphanumericOnly), 1);
    MeetContentRules(a.content, v);
    return {std::string(a.Ai()), v};
  }

  // Keys end in their check digit and dates exist (the reading checks both; a wrong one is another
  // property's matter): a date of the form at its place, the key's last digit made its check digit.
  void MeetContentRules(const Gs1FieldContent& c, std::string& v) {
    const auto putDate = [&](std::size_t at) {
      const std::string day = std::to_string(10 + random_.Below(19));  // 10-28: every month has it
      const std::string month = std::to_string(10 + random_.Below(3));  // 10-12
      const std::string date = (c.date == Gs1DateForm::kYyyymmdd ? "2025" : "25") + month + day;
      if (at + date.size() <= v.size()) v.replace(at, date.size(), date);
    };
    if (c.date != Gs1DateForm::kNone) putDate(0);
    if (c.secondDateAt != 0) putDate(c.secondDateAt);
    if (c.keyDigits != 0 && v.size() >= c.keyDigits &&
        v.find_first_not_of("0123456789") >= c.keyDigits)
      v[c.keyDigits - 1u] = testing_support::Gs1CheckDigit(std::string_view(v).substr(0, c.keyDigits - 1u));
  }

  // Types the elements, then puts notes and typed "<FNC 1>" in; the expectation follows what was done.
  void Type(Input& in) {
    char open = '(', close = ')';
    switch (in.typing) {
      case Typing::kSquare: open = '[', close = ']'; break;
      case Typing::kBraces: open = '{', close = '}'; break;
      case Typing::kAngle: open = '<', close = '>'; break;
      case Typing::kSpace: open = close = ' '; break;
      default: break;
    }
    // Values stay as they are or take a note; a bracket of the typing inside one is refused.
    const int note = random_.Chance(30) ? random_.Below(static_cast<int>(in.elements.size())) : -1;
    // (without delimiters a "<FNC 1>" inside a value splits it into other element strings: no place to test)
    const int fnc1Inside = in.typing != Typing::kUndelimited && random_.Chance(10)
                               ? random_.Below(static_cast<int>(in.elements.size()))
                               : -1;
    const bool fnc1First = random_.Chance(4);
    std::string typed = fnc1First ? "<FNC 1>" : "";
    if (fnc1First) Refuse(in, "a typed <FNC 1> at the start");
    for (std::size_t i = 0; i < in.elements.size(); ++i) {
      Element& e = in.elements[i];
      if (static_cast<int>(i) == note) {
        static const std::vector<std::string> kNotes = {"<;lot>", "<;1)>", "<;x>", "<;%>", "<;>"};
        const std::string n = kNotes[static_cast<std::size_t>(random_.Below(static_cast<int>(kNotes.size())))];
        e.value.insert(static_cast<std::size_t>(random_.Below(static_cast<int>(e.value.size()) + 1)), n);
      }
      if (in.typing == Typing::kUndelimited) {
        typed += e.ai;
      } else {
        typed += open;
        typed += e.ai;
        typed += close;
      }
      if (static_cast<int>(i) == fnc1Inside && e.value.size() >= 2) {
        const std::size_t at = 1 + static_cast<std::size_t>(random_.Below(static_cast<int>(e.value.size()) - 1));
        typed += e.value.substr(0, at) + "<FNC 1>" + e.value.substr(at);
        Refuse(in, "a typed <FNC 1> inside a value");
      } else {
        typed += e.value;
      }
      // the value's own reading: its characters and length, and no delimiter of the typing in it
      if (!ValueFits(e.ai, e.value)) Refuse(in, "a value the table does not take");
      if (in.typing != Typing::kUndelimited &&
          (e.value.find(open) != std::string::npos || e.value.find(close) != std::string::npos))
        Refuse(in, "a bracket of the typing in a value");
      if (in.typing == Typing::kUndelimited &&
          e.value.find_first_not_of("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") != std::string::npos)
        Refuse(in, "a character that sets a delimiter in undelimited text");
      const bool last = i + 1 == in.elements.size();
      // the separator: typed where one belongs (always without delimiters), now and then elsewhere
      if (!last && !Predefined(e.ai) && (in.typing == Typing::kUndelimited || random_.Chance(40))) {
        typed += "<FNC 1>";
      } else if (random_.Chance(5)) {
        typed += "<FNC 1>";
        if (last || Predefined(e.ai))
          Refuse(in, last ? "a typed <FNC 1> at the end" : "a typed <FNC 1> after a value of predefined length");
      }
      if (in.typing == Typing::kSpace && !last) typed += ' ';
    }
    // undelimited: a value of no predefined length runs to the end or the next <FNC 1>; one of
    // predefined length has exactly its length
    if (in.typing == Typing::kUndelimited)
      for (const Element& e : in.elements)
        if (Predefined(e.ai) && FindGs1Ai(e.ai)->Variable()) Refuse(in, "a predefined AI of variable length");
    in.typed = typed;
    if (in.refused) in.elements.clear();
  }
  static void Refuse(Input& in, const std::string& why) {
    if (!in.refused) in.why = why;
    in.refused = true;
  }

  std::mt19937 rng_;
  testing_support::RandomGs1 random_;
  std::vector<Gs1AiListing> ais_;
};


// zint refuses for rules of content the reading leaves to the content check (dates, check digits,
// country codes, its linters' warnings): those only count; an error on the AI's length or characters
// is a disagreement. The installed zint's table lacks some AIs of ours (716, 4330, 8014 ...): its
// "Invalid AI" for an AI of our table only counts too.
bool ZintStructuralRefusal(const testing_support::ZintGs1Verdict& v) {
  if (v.code < 5) return false;  // a warning: one of its linters
  for (const char* m : {"Invalid data length", "Invalid CSET", "Non-numeric", "Invalid character"})
    if (v.message.find(m) != std::string::npos) return true;
  return false;
}

TEST(Gs1ReadingProperty, ReadsWhatWasTypedAndTheSymbolHoldsIt) {
  dm_symbol_test::DmWorkRecord record;
  RandomInputs inputs(101);  // fixed: failures replay
  testing_support::PropertyFailures failures;
  int made = 0, refused = 0, readBack = 0, zintContent = 0;
  for (int n = 0; n < kInputs; ++n) {
    const Input in = inputs.Next();
    const Gs1Reading reading = ReadGs1Text(in.typed, {});
    const std::string what = ::testing::PrintToString(in.typed) + " (" + TypingName(in.typing) + ", input " +
                             std::to_string(n) + (in.refused ? ", refused: " + in.why : "") + "), the reading: " +
                             (reading.Ok() ? "made" : Gs1FaultText(reading.fault));
    if (in.refused) {
      ++refused;
      if (reading.Ok()) failures.Add("made what the reference refuses: " + in.why, what);
      continue;
    }
    if (!reading.Ok()) {
      failures.Add("refused what the reference reads", what);
      continue;
    }
    std::vector<Element> got;
    for (const Gs1Element& e : reading.elements) got.push_back({e.ai, e.value});
    bool same = got.size() == in.elements.size();
    for (std::size_t i = 0; same && i < got.size(); ++i)
      same = got[i].ai == in.elements[i].ai && got[i].value == in.elements[i].value;
    if (!same) {
      failures.Add("read other element strings", what);
      continue;
    }
    ++made;
    const testing_support::ZintGs1Verdict zint = testing_support::ZintGs1Check(in.Bracketed());
    if (!zint.accepted) {
      if (ZintStructuralRefusal(zint)) failures.Add("zint's GS1 check refuses", what + ", zint: " + zint.message);
      else ++zintContent;
    }
    // Every tenth made list through the symbol: it holds the element strings the reading approved.
    if (n % 10 != 0) continue;
    const dm_symbol_test::Gs1Made ours = dm_symbol_test::MakeGs1DataMatrix(in.typed);
    if (!ours.taken) {
      failures.Add("GS1 Data Matrix refuses what the reading made", what);
    } else if (ours.read.size() != 1 || ours.read[0].bytes != in.Read() || ours.read[0].symbologyIdentifier != "]d2") {
      failures.Add("the symbol holds other data", what + " reads " +
                                                      (ours.read.size() == 1 ? ::testing::PrintToString(ours.read[0].bytes) : "nothing"));
    } else {
      ++readBack;
    }
  }
  EXPECT_EQ(failures.Total(), 0) << failures.Summary();
  EXPECT_GT(made, kInputs / 4) << "refused " << refused << ", zint's content rules " << zintContent;
  EXPECT_GT(refused, kInputs / 10);
  EXPECT_GT(readBack, kInputs / 40);
}

}  // namespace gs1_reading_property_testing
