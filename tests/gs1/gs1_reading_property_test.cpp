// The one reading of typed GS1 text, by a seeded property: element strings drawn from the whole AI
// table (every character of each AI's set, the hard ones first: "<", ";", ">", "%", lower case after
// AI 90's letter) are typed with every delimiter the panels offer, or without one, with notes
// ("<;...>") and typed "<FNC 1>" put at random places. What the test expects is worked out from how
// it typed the text (its own reference, not the module's reading): a note is data of the value it
// stands in, a "<FNC 1>" stands only between a value of no predefined length and the next AI. The
// reading must give exactly that list, or refuse what the reference refuses; the lists it makes go
// through every GS1 family in turn, each symbol made from the typed text as its panel makes it:
// GS1 Data Matrix, GS1 QR Code, GS1-128, DataBar Expanded and Expanded Stacked read back by zxing-cpp (GS1 QR Code
// from the codewords zxing-cpp corrected, qr_stream_reader.h), the composite's 2-D component decoded
// from its codewords by the test's own decoder, each giving exactly those element strings; and
// zint's GS1 check of their bracket form agrees (a refusal by zint's content rules, dates and check
// digits, only counts). A family may refuse a list only for its length.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "barcode/geometry_context.h"
#include "symbologies/databar/composite/composite.h"
#include "symbologies/databar/rss_expanded.h"
#include "symbologies/databar/rss_expanded_geometry.h"
#include "symbologies/linear/code128/code128.h"
#include "symbologies/matrix/qr/qr_symbol.h"
#include "symbologies/matrix/qr/qr_version.h"
#include "symbologies/matrix/qr_family/qr_prepare.h"
#include "symbologies/gs1/gs1_ai_table.h"
#include "symbologies/gs1/gs1_reading.h"
#include "symbologies/matrix/datamatrix/datamatrix.h"
#include "symbologies/matrix/datamatrix/datamatrix_symbol.h"
#include "symbologies/matrix/datamatrix/datamatrix_work.h"
#include "tests/databar/composite/composite_decoder.h"
#include "tests/databar/databar_work_record.h"
#include "tests/linear/code128/code128_test_support.h"
#include "tests/matrix/datamatrix/datamatrix_symbol_support.h"
#include "tests/matrix/qr_family/qr_stream_reader.h"
#include "tests/matrix/qr_family/qr_test_env.h"
#include "tests/support/drawing_raster.h"
#include "tests/support/gs1_random.h"
#include "tests/support/property_failures.h"
#include "tests/support/render_decode.h"
#include "tests/support/table_size.h"
#include "tests/support/zint_bars.h"

namespace gs1_reading_property_testing {

// The inputs: all of them in the release build, the first quarter under the sanitizers (the same seeds).
constexpr int kInputs = static_cast<int>(testing_support::TableSize(1500, 400));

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
    if (c.keyDigits != 0 && v.size() >= c.keyDigits && v.find_first_not_of("0123456789") >= c.keyDigits) {
      if (c.zeroFirst) v[0] = '0';  // the GRAI's filler digit (zint checks it too)
      v[c.keyDigits - 1u] = testing_support::Gs1CheckDigit(std::string_view(v).substr(0, c.keyDigits - 1u));
    }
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


// ---- the families, each made from the typed text as its panel makes it

// What a family made of a typed text: refused (only its length may be why), or what the reader
// gives back in the form of Input::Read() (GS after a separated value).
struct FamilyRead {
  bool refused = false;
  std::optional<std::string> read;  // nothing: no symbol read
  bool byBits = false;              // read from the bit string the symbol was drawn from
};

// GS1 QR Code at level M, read from the data codewords zxing-cpp corrected.
FamilyRead MakeGs1Qr(const std::string& typed) {
  FamilyRead out;
  // The block (some 330 KB) is made once and set back to its first state for every text: a fresh
  // one each time costs more than the family's own work.
  static const std::unique_ptr<QrParams> kFirstState = qr_test::QrBlockFor(1, 1, 0);
  static const std::unique_ptr<QrParams> p = std::make_unique<QrParams>();
  *p = *kFirstState;
  p->gs1 = 1;
  p->moduleSize = 2;
  p->quietZone = 4;
  p->mask = -2;
  p->lineEndCode = kLineEndCrLf;
  p->moduleShape = static_cast<std::int16_t>(ModuleShape::kLine);  // the rows as stroked runs
  std::snprintf(p->data, sizeof p->data, "%s", typed.c_str());
  char delimiter = 0;
  if (!PrepareQrData(p->data, p->lineEndCode, p->excluded, &delimiter) || !ChooseQrVersion(*p, nullptr, nullptr)) {
    out.refused = true;
    return out;
  }
  p->aiDelimiter = delimiter;
  BarcodeDrawing d;
  d.pathCount = QrDrawingPathRoom(p->chosenVersion, gQaviGlobals->dataPartCount);
  AIRealMatrix placement{1, 0, 0, 1, 0, 0};
  if (d.AllocPaths() != kNoErr || BuildQrGeometry(*p, d, placement) != kNoErr) return out;
  const auto read = testing_support::DecodeFormat(testing_support::RasterizeDrawing(d, {.pixelsPerPoint = 3, .marginPoints = 8}),
                                                  "QRCode", true);
  if (read.size() == 1 && read[0].symbologyIdentifier == "]Q3") out.read = qr_test::ReadQrCodewords(read[0].codewords, read[0].ecLevel);
  return out;
}

// GS1-128 at 0.254 mm modules, read with its identifier.
FamilyRead MakeGs1_128(const std::string& typed) {
  FamilyRead out;
  if (typed.size() > 255) {
    out.refused = true;
    return out;
  }
  Code128Params p = code128_test::Params(typed, true);
  p.textShown = 0;
  const Code128Check check = CheckCode128(p);
  if (!check.encoding.valid) {
    out.refused = true;
    return out;
  }
  BarcodeDrawing d;
  d.pathCount = Code128PathCount(p, check.encoding.values.size());
  AIRealMatrix placement{1, 0, 0, 1, 0, 0};
  if (d.AllocPaths() != kNoErr ||
      BuildCode128Geometry(p, check.encoding.text, check.encoding.values, {}, d, placement) != kNoErr)
    return out;
  const auto read = testing_support::DecodeFormat(testing_support::RasterizeDrawing(d, {.pixelsPerPoint = 4, .marginPoints = 10}),
                                                  "Code128", false, true);
  if (read.size() == 1 && read[0].symbologyIdentifier == "]C1") out.read = read[0].bytes;
  return out;
}

// The element string of an Expanded bit string of the general methods, read by the test's
// general-purpose decoder: "00" (no GTIN), or "1" (a GTIN: its indicator in 4 bits, 12 digits in
// four groups of 10 bits, its check digit computed), after the linkage bit and the 2 bits of the
// symbol's length. Nothing for a compressed method.
std::optional<std::string> ExpandedBitsRead(std::string_view bits) {
  std::string head;
  std::size_t at = 0;
  if (bits.substr(0, 3) == "000") {
    at = 5;
  } else if (bits.substr(0, 2) == "01" && bits.size() >= 48) {
    const auto value = [&](std::size_t from, std::size_t n) {
      int v = 0;
      for (std::size_t i = 0; i < n; ++i) v = 2 * v + (bits[from + i] == '1');
      return v;
    };
    std::string gtin = std::to_string(value(4, 4));
    for (std::size_t g = 0; g < 4; ++g) gtin += std::to_string(1000 + value(8 + 10 * g, 10)).substr(1);
    head = "01" + gtin + testing_support::Gs1CheckDigit(gtin);
    at = 48;
  } else {
    return std::nullopt;
  }
  auto rest = databar_testing::DecodeGeneralPurpose(bits.substr(at), 0);
  if (!rest) return std::nullopt;
  std::replace(rest->begin(), rest->end(), kGs1Fnc1, '\x1D');
  return head + *rest;
}

// DataBar Expanded (one row, or stacked four segments a row) read by zxing-cpp, its text
// ("(01)...(10)...") against the element strings the test typed. zxing-cpp 1.4 reads no Expanded
// symbol that holds an AI its table lacks (those added in recent years: 4330, 7250, 8014 ...): such
// a symbol is judged by the bit string it was drawn from.
FamilyRead MakeExpanded(const Input& in, bool stacked) {
  FamilyRead out;
  const std::string& typed = in.typed;
  PascalText data = databar_testing::ToPascalText(typed);
  std::int16_t flag = 0;
  char check[2];
  if (typed.size() > 255 || EncodeRssExpanded(data, flag, stacked, false, "", check) != 1) {
    out.refused = true;
    return out;
  }
  DataBarGeometryParams p;
  p.version = stacked ? 1 : 0;
  p.segmentsPerRow = 4;
  p.moduleWidth = 0.33;
  p.barHeight = 5;
  p.linearTextShown = false;
  auto d = std::make_unique<BarcodeDrawing>();
  d->pathCount = 1500;
  AIRealMatrix placement{1, 0, 0, 1, 0, 0};
  if (d->AllocPaths() != 0) return out;
  if (BuildRssExpandedGeometry(p, gQaviGlobals->bitStr_RSSExp, {}, *d, placement) != 0) {
    out.refused = true;  // more data characters than the symbol holds
    return out;
  }
  const auto read = testing_support::DecodeFormat(testing_support::RasterizeDrawing(*d, {.pixelsPerPoint = 3, .marginPoints = 10}),
                                                  "DataBarExpanded", false, true);
  if (read.empty()) {
    out.read = ExpandedBitsRead({gQaviGlobals->bitStr_RSSExp, strnlen(gQaviGlobals->bitStr_RSSExp, kBitStrRssExpBytes)});
    out.byBits = true;
    return out;
  }
  if (read.size() != 1) return out;
  // the reader's text in brackets: exactly the typed element strings, then given in the separated form
  std::string bracketed;
  for (const Element& e : in.elements) bracketed += "(" + e.ai + ")" + e.value;
  out.read = read[0].text == bracketed ? in.Read() : read[0].text;
  return out;
}

// The composite's 2-D data under a DataBar Expanded (CC-A, or CC-B when ccB), its component decoded
// from the codewords the module computes.
FamilyRead MakeComponent(const std::string& typed, bool ccB) {
  FamilyRead out;
  PascalText linear = databar_testing::ToPascalText("(01)04901234567894(3103)001750");
  std::int16_t flag = 0;
  char check[2];
  if (EncodeRssExpanded(linear, flag, false, true, "", check) != 1 || typed.size() > 255) return out;
  gQaviGlobals->composite.kind = ccB ? kCompositeCcB : kCompositeCcA;
  PascalText data = databar_testing::ToPascalText(typed);
  if (CheckCompositeData(data, "", 9) != 1 || BuildCompositeBitStream(4) != 0) {
    out.refused = true;
    return out;
  }
  std::string why;
  out.read = databar_testing::ReadComponentState(gQaviGlobals->composite, why);
  if (out.read) std::replace(out.read->begin(), out.read->end(), kGs1Fnc1, '\x1D');
  return out;
}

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
  // one work record for every family: the QR engine's host and buffers, Data Matrix's, Expanded's
  qr_test::QrEngineEnv env;
  dm_symbol_test::DmWorkRecord record(&env.globals());
  std::array<char, kBitStrRssExpBytes> expandedBits{};
  env.globals().bitStr_RSSExp = expandedBits.data();
  struct Family {
    const char* name;
    int made = 0, tooLong = 0, byBits = 0;
  };
  Family families[] = {{"GS1 Data Matrix"}, {"GS1 QR Code"}, {"GS1-128"}, {"DataBar Expanded"}, {"DataBar Expanded Stacked"}, {"composite CC-A"}, {"composite CC-B"}};
  RandomInputs inputs(101);  // fixed: failures replay
  testing_support::PropertyFailures failures;
  int made = 0, refused = 0, zintContent = 0;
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
    // Every made list through every family: the symbol holds the element strings the reading approved.
    for (std::size_t which = 0; which < std::size(families); ++which) {
      Family& family = families[which];
      FamilyRead symbol;
      std::string drawn;  // what was drawn, where the family tells it
      switch (which) {
        case 0: {
          const dm_symbol_test::Gs1Made dm = dm_symbol_test::MakeGs1DataMatrix(in.typed);
          symbol.refused = !dm.taken;
          drawn = dm.drawn;
          if (dm.read.size() == 1 && dm.read[0].symbologyIdentifier == "]d2") symbol.read = dm.read[0].bytes;
          break;
        }
        case 1: symbol = MakeGs1Qr(in.typed); break;
        case 2: symbol = MakeGs1_128(in.typed); break;
        case 3:
        case 4: symbol = MakeExpanded(in, which == 4); break;
        default: symbol = MakeComponent(in.typed, which == 6); break;
      }
      if (symbol.refused) {
        // every family holds 16 characters of any kind
        if (in.Read().size() <= 16) failures.Add(std::string(family.name) + ": refused a short list", what);
        ++family.tooLong;
        continue;
      }
      ++family.made;
      family.byBits += symbol.byBits ? 1 : 0;
      if (symbol.read != in.Read())
        failures.Add(std::string(family.name) + (symbol.read ? ": the symbol holds other data" : ": the symbol reads nothing"),
                     what + (drawn.empty() ? "" : ", drawn " + drawn) + " reads " +
                         (symbol.read ? ::testing::PrintToString(*symbol.read) : "nothing"));
    }
  }
  env.globals().bitStr_RSSExp = nullptr;
  EXPECT_EQ(failures.Total(), 0) << failures.Summary();
  EXPECT_GT(made, kInputs / 4) << "refused " << refused << ", zint's content rules " << zintContent;
  EXPECT_GT(refused, kInputs / 10);
  // each family makes enough of what it is given for the property to say something
  for (const Family& f : families) {
    EXPECT_GT(f.made, (f.made + f.tooLong) / 4) << f.name << " refused " << f.tooLong << " as too long";
    EXPECT_LT(f.byBits, f.made / 4) << f.name << ": the reader read too few";
  }
}

}  // namespace gs1_reading_property_testing
