// The GS1 check against zint's, by a seeded property: random element strings over every AI of the
// table, well formed and malformed (a character short or over in every fixed-length field, variable
// fields past their most, pairs that hold no AI and empty pairs, empty fields, characters outside
// the AI's set, a bracket inside data), typed with "[" and "]" into GS1 Data Matrix. Every string
// zint's GS1 check accepts is taken by the module and its symbol reads back (zxing-cpp) as typed;
// every malformed one is refused by both. The strings zint refuses for rules of content the module
// does not check (dates, check digits, country codes) only count.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "barcode/geometry_context.h"
#include "symbologies/gs1/gs1_ai_table.h"
#include "symbologies/matrix/datamatrix/datamatrix.h"
#include "symbologies/matrix/datamatrix/datamatrix_symbol.h"
#include "symbologies/matrix/datamatrix/datamatrix_work.h"
#include "tests/matrix/datamatrix/datamatrix_symbol_support.h"
#include "tests/support/drawing_raster.h"
#include "tests/support/gs1_random.h"
#include "tests/support/property_failures.h"
#include "tests/support/render_decode.h"
#include "tests/support/table_size.h"
#include "tests/support/zint_bars.h"

namespace gs1_zint_property_testing {

// The inputs: all of them in the release build, the first quarter under the sanitizers (the same seeds).
constexpr int kInputs = static_cast<int>(testing_support::TableSize(4000, 1000));
using testing_support::kGs1Digits;

using testing_support::Gs1Malformation;
using Malformed = Gs1Malformation;

struct Element {
  std::string ai;
  std::string value;
};

struct Input {
  std::vector<Element> elements;
  Malformed malformed = Malformed::kNone;

  std::string Bracketed() const {
    std::string s;
    for (const Element& e : elements) s += "[" + e.ai + "]" + e.value;
    return s;
  }
  // What a reader gives back: GS after every field another AI follows unless the AI's first two
  // digits are among the predefined-length ones of the GS1 General Specifications (Figure 7.8.5.2-1).
  std::string Read() const {
    static const std::vector<std::string> kPredefined = {"00", "01", "02", "03", "04", "11", "12", "13", "14", "15", "16",
                                                         "17", "18", "19", "20", "31", "32", "33", "34", "35", "36", "41"};
    std::string s;
    for (std::size_t i = 0; i < elements.size(); ++i) {
      s += elements[i].ai + elements[i].value;
      bool predefined = false;
      for (const std::string& p : kPredefined) predefined = predefined || elements[i].ai.starts_with(p);
      if (i + 1 < elements.size() && !predefined) s += '\x1D';
    }
    return s;
  }
};

// The characters of each set, and characters outside it.
std::string_view Alphabet(Gs1CharSet set) {
  switch (set) {
    case Gs1CharSet::kNumeric: return "0123456789";
    case Gs1CharSet::kCset82:
      return "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz!\"%&'()*+,-./:;<=>?_";
    case Gs1CharSet::kCset39: return "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ#-/";
    case Gs1CharSet::kCset64: return "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-_";
    case Gs1CharSet::kMinus: return "-";
  }
  return "";
}
const std::vector<std::string> kOutside82 = {" ", "#", "$", "@", "\\", "^", "`", "{", "|", "}", "~", "漢", "\xC3\xA9", "\t"};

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
    const int count = 1 + random_.Below(3);
    std::vector<std::string> used;  // no AI twice, no (01) beside (02): one symbol may not hold them
    for (int i = 0; i < count; ++i) {
      Element e = NextElement();
      if (testing_support::Gs1Clashes(used, e.ai)) continue;
      used.push_back(e.ai);
      in.elements.push_back(std::move(e));
    }
    if (random_.Chance(45)) Malform(in);
    return in;
  }

 private:
  Element NextElement() {
    // half the time an AI of everyday labels, whose values are made as zint's content rules want them
    if (random_.Chance(50)) return Everyday();
    const Gs1AiListing& a = ais_[static_cast<std::size_t>(random_.Below(static_cast<int>(ais_.size())))];
    return {std::string(a.Ai()), Value(a.form)};
  }
  Element Everyday() {
    switch (random_.Below(10)) {
      case 0: return {"01", random_.Gtin()};
      case 1: return {std::string(1, '1') + "1357"[random_.Below(4)], random_.Date()};
      case 2: return {"17", random_.Date().substr(0, 4) + "00"};  // a month without its day
      case 3: return {"310" + std::to_string(random_.Below(6)), random_.Draw(kGs1Digits, 6)};
      case 4: return {"10", random_.Variable(20)};
      case 5: return {"21", random_.Variable(20)};
      case 6: return {"41" + std::to_string(random_.Below(8)), Keyed(13)};
      case 7: return {"392" + std::to_string(random_.Below(10)), random_.Draw(kGs1Digits, 1 + random_.Below(15))};
      case 8: return {"9" + std::to_string(random_.Below(10)), random_.Variable(30)};
      default: return {"8200", "https://example.com/" + random_.Draw(Alphabet(Gs1CharSet::kCset64), random_.Below(20))};
    }
  }
  // digits - 1 random digits and their GS1 check digit.
  std::string Keyed(int digits) {
    const std::string d = random_.Draw(kGs1Digits, digits - 1);
    return d + testing_support::Gs1CheckDigit(d);
  }
  // A value of the form: each part of its set; whole parts given or not, the variable one 0 (or 1)
  // to its most.
  std::string Value(const Gs1FieldForm& form) {
    std::string v;
    for (std::size_t i = 0; i < form.PartCount(); ++i) {
      const Gs1FieldPart& p = form.parts[i];
      int length = p.max;
      if (p.whole) length = random_.Chance(50) ? p.max : 0;
      else if (p.min != p.max) length = p.min + random_.Below(p.max - p.min + 1);
      v += Draw(p.set, length);
    }
    return v;
  }
  // Characters of the set, without "<;" (Data Matrix takes "<;" ... ">" as a comment of the typist).
  std::string Draw(Gs1CharSet set, int length) {
    std::string s;
    while (static_cast<int>(s.size()) < length) {
      const std::string c = random_.Draw(Alphabet(set), 1);
      if (c == ";" && !s.empty() && s.back() == '<') continue;
      s += c;
    }
    return s;
  }
  void Malform(Input& in) {
    Element& e = in.elements[static_cast<std::size_t>(random_.Below(static_cast<int>(in.elements.size())))];
    const Gs1FieldForm form = *FindGs1Ai(e.ai);
    switch (random_.Below(7)) {
      case 0:
      case 1:
        if (!form.Variable()) {
          // another length than the form's: one short or over, or between or past its lengths
          // (an SSCC or GTIN one digit short is not: the panels complete its check digit)
          const bool completed = e.ai == "00" || e.ai == "01" || e.ai == "02";
          std::size_t length = 0;
          do length = 1 + static_cast<std::size_t>(random_.Below(static_cast<int>(form.MaxLength()) + 2));
          while (form.LengthAllowed(length) || (completed && length + 1 == form.MaxLength()));
          e.value.clear();
          for (std::size_t i = 0; i < length; ++i) e.value += Draw(form.SetAt(i), 1);
          in.malformed = Malformed::kLength;
        } else {
          const int over = static_cast<int>(form.MaxLength()) + 1 + random_.Below(4);
          e.value += Draw(form.SetAt(form.MaxLength()), over - static_cast<int>(e.value.size()));
          in.malformed = Malformed::kPastMost;
        }
        return;
      case 2: {
        static const std::vector<std::string> kLetters = {"ab", "A1", "x", "0A", "1-"};
        std::string ai;
        switch (random_.Below(3)) {
          case 0: ai = kLetters[static_cast<std::size_t>(random_.Below(static_cast<int>(kLetters.size())))]; break;
          case 1: ai = random_.Draw(kGs1Digits, random_.Chance(50) ? 1 : 5 + random_.Below(2)); break;
          default:
            // a number of two to four digits that is no AI (and opens with no "0" past two digits:
            // zint reads "[001]" as AI 01)
            do ai = random_.Draw(kGs1Digits, 2 + random_.Below(3));
            while (FindGs1Ai(ai) || (ai.size() > 2 && ai[0] == '0'));
        }
        e.ai = ai;
        in.malformed = Malformed::kNotAnAi;
        return;
      }
      case 3:
        in.elements.insert(in.elements.begin() + random_.Below(static_cast<int>(in.elements.size()) + 1), Element{"", ""});
        in.malformed = Malformed::kEmptyPair;
        return;
      case 4:
        e.value.clear();
        in.malformed = Malformed::kEmptyField;
        return;
      case 5: {
        if (e.value.empty()) e.value = Draw(form.SetAt(0), 1);
        const std::size_t at = static_cast<std::size_t>(random_.Below(static_cast<int>(e.value.size())));
        const Gs1CharSet set = form.SetAt(at);
        std::string outside;
        if (set == Gs1CharSet::kNumeric) outside = random_.Chance(50) ? "A" : kOutside82[static_cast<std::size_t>(random_.Below(4))];
        else if (set == Gs1CharSet::kCset39) outside = random_.Chance(50) ? "a" : "!";
        else if (set == Gs1CharSet::kCset64 || set == Gs1CharSet::kMinus) outside = "!";
        else outside = kOutside82[static_cast<std::size_t>(random_.Below(static_cast<int>(kOutside82.size())))];
        e.value.replace(at, 1, outside);
        in.malformed = Malformed::kOutsideSet;
        return;
      }
      default: {
        static const std::vector<std::string> kBrackets = {"[", "]", "[AB]", "[JAPAN]", "[]"};
        e.value.insert(static_cast<std::size_t>(random_.Below(static_cast<int>(e.value.size()) + 1)),
                       kBrackets[static_cast<std::size_t>(random_.Below(static_cast<int>(kBrackets.size())))]);
        in.malformed = Malformed::kBracketInData;
        return;
      }
    }
  }

  std::mt19937 rng_;
  testing_support::RandomGs1 random_;
  std::vector<Gs1AiListing> ais_;
};

// The element strings through GS1 Data Matrix; the symbol read by zxing-cpp when they were taken.

TEST(Gs1CheckAgainstZint, RandomElementStrings) {
  dm_symbol_test::DmWorkRecord record;
  RandomInputs inputs(9001);  // fixed: failures replay
  testing_support::PropertyFailures failures;
  int zintAccepted = 0, readBack = 0, contentRules = 0, malformed = 0;
  for (int n = 0; n < kInputs; ++n) {
    const Input in = inputs.Next();
    const std::string typed = in.Bracketed();
    const testing_support::ZintGs1Verdict zint = testing_support::ZintGs1Check(typed);
    const dm_symbol_test::Gs1Made ours = dm_symbol_test::MakeGs1DataMatrix(typed);
    const std::string what = ::testing::PrintToString(typed) + " (" + testing_support::Gs1MalformationName(in.malformed) + ", input " +
                             std::to_string(n) + "), zint: " + (zint.accepted ? "accepted" : zint.message);
    if (in.malformed != Malformed::kNone) {
      ++malformed;
      if (ours.taken) failures.Add(std::string("taken: ") + testing_support::Gs1MalformationName(in.malformed), what);
      if (zint.accepted) failures.Add(std::string("zint accepts: ") + testing_support::Gs1MalformationName(in.malformed), what);
      continue;
    }
    if (!zint.accepted) {
      ++contentRules;  // a date, check digit, country code ... zint's content rules refuse
      continue;
    }
    ++zintAccepted;
    if (!ours.taken) {
      failures.Add("zint accepts, the module refuses", what);
    } else if (ours.read.size() != 1 || ours.read[0].bytes != in.Read() || ours.read[0].symbologyIdentifier != "]d2") {
      failures.Add(ours.read.size() == 1 ? "read other data" : "read nothing",
                   what + ", drawn " + ours.drawn + " reads " +
                       (ours.read.size() == 1 ? ::testing::PrintToString(ours.read[0].bytes) : "nothing"));
    } else {
      ++readBack;
    }
  }
  EXPECT_EQ(failures.Total(), 0) << failures.Summary();
  // Enough of each kind for the property to say something.
  EXPECT_GT(readBack, kInputs / 4) << "zint accepted " << zintAccepted << ", refused by its content rules "
                                    << contentRules;
  EXPECT_GT(malformed, kInputs / 4);
}

}  // namespace gs1_zint_property_testing
