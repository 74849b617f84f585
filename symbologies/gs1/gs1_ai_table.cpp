#include "symbologies/gs1/gs1_ai_table.h"

#include <algorithm>
#include <iterator>

namespace gs1_ai_table_detail {

// One row: a single AI (last 0), or the AIs prefix + d for every digit d from first to last
// ("310" '0' '5': 3100 to 3105), each with the data field of the row.
struct AiRow {
  std::string_view prefix;
  char first;
  char last;
  Gs1FieldForm form;
};

constexpr Gs1FieldPart Part(Gs1CharSet set, int min, int max) {
  return {set, static_cast<std::uint8_t>(min), static_cast<std::uint8_t>(max)};
}
// Fixed n characters; up to n (at least one); up to n that may be left out.
constexpr Gs1FieldPart N(int n) { return Part(Gs1CharSet::kNumeric, n, n); }
constexpr Gs1FieldPart NUpTo(int n) { return Part(Gs1CharSet::kNumeric, 1, n); }
constexpr Gs1FieldPart NOptional(int n) { return Part(Gs1CharSet::kNumeric, 0, n); }
constexpr Gs1FieldPart X(int n) { return Part(Gs1CharSet::kCset82, n, n); }
constexpr Gs1FieldPart XUpTo(int n) { return Part(Gs1CharSet::kCset82, 1, n); }
constexpr Gs1FieldPart XOptional(int n) { return Part(Gs1CharSet::kCset82, 0, n); }
// n digits or none.
constexpr Gs1FieldPart NWholeOrNone(int n) { return {Gs1CharSet::kNumeric, 0, static_cast<std::uint8_t>(n), true}; }

constexpr AiRow One(std::string_view ai, Gs1FieldPart a, Gs1FieldPart b = {}, Gs1FieldPart c = {}) {
  return {ai, 0, 0, {{a, b, c}}};
}
constexpr AiRow Run(std::string_view prefix, char first, char last, Gs1FieldPart a, Gs1FieldPart b = {}) {
  return {prefix, first, last, {{a, b, {}}}};
}

// GS1 General Specifications, Release 24.0, section 3.2 ("GS1 Application Identifiers in numerical
// order") with the data formats of sections 3.4 to 3.9: N numeric, X the 82-character set; "N3+X..9"
// is read as a fixed part N(3) and a variable part XUpTo(9); a part in square brackets there
// ("N13[+X..17]") may be left out (NOptional, XOptional); a date's optional time or second date is
// given whole or not at all (NWholeOrNone: 7007 is YYMMDD or YYMMDDYYMMDD, 8008 YYMMDDHH[MM[SS]]).
constexpr AiRow kAiRows[] = {
    One("00", N(18)),                   // SSCC
    One("01", N(14)),                   // GTIN
    One("02", N(14)),                   // GTIN of contained trade items
    One("03", N(14)),                   // GTIN of a made-to-order item
    One("10", XUpTo(20)),               // batch or lot number
    One("11", N(6)),                    // production date YYMMDD
    One("12", N(6)),                    // due date
    One("13", N(6)),                    // packaging date
    One("15", N(6)),                    // best before date
    One("16", N(6)),                    // sell by date
    One("17", N(6)),                    // expiration date
    One("20", N(2)),                    // internal product variant
    One("21", XUpTo(20)),               // serial number
    One("22", XUpTo(20)),               // consumer product variant
    One("235", XUpTo(28)),              // third-party controlled serialised extension of the GTIN
    One("240", XUpTo(30)),              // additional product identification
    One("241", XUpTo(30)),              // customer part number
    One("242", NUpTo(6)),               // made-to-order variation number
    One("243", XUpTo(20)),              // packaging component number
    One("250", XUpTo(30)),              // secondary serial number
    One("251", XUpTo(30)),              // reference to source entity
    One("253", N(13), XOptional(17)),   // GDTI
    One("254", XUpTo(20)),              // GLN extension component
    One("255", N(13), NOptional(12)),   // GCN
    One("30", NUpTo(8)),                // variable count of items
    Run("310", '0', '5', N(6)),         // net weight, kg (the last digit: decimal places)
    Run("311", '0', '5', N(6)),         // length, m
    Run("312", '0', '5', N(6)),         // width, m
    Run("313", '0', '5', N(6)),         // depth, m
    Run("314", '0', '5', N(6)),         // area, m²
    Run("315", '0', '5', N(6)),         // net volume, l
    Run("316", '0', '5', N(6)),         // net volume, m³
    Run("320", '0', '5', N(6)),         // net weight, lb
    Run("321", '0', '5', N(6)),         // length, in
    Run("322", '0', '5', N(6)),         // length, ft
    Run("323", '0', '5', N(6)),         // length, yd
    Run("324", '0', '5', N(6)),         // width, in
    Run("325", '0', '5', N(6)),         // width, ft
    Run("326", '0', '5', N(6)),         // width, yd
    Run("327", '0', '5', N(6)),         // depth, in
    Run("328", '0', '5', N(6)),         // depth, ft
    Run("329", '0', '5', N(6)),         // depth, yd
    Run("330", '0', '5', N(6)),         // logistic weight, kg
    Run("331", '0', '5', N(6)),         // length, m (logistic)
    Run("332", '0', '5', N(6)),         // width, m (logistic)
    Run("333", '0', '5', N(6)),         // depth, m (logistic)
    Run("334", '0', '5', N(6)),         // area, m² (logistic)
    Run("335", '0', '5', N(6)),         // logistic volume, l
    Run("336", '0', '5', N(6)),         // logistic volume, m³
    Run("337", '0', '5', N(6)),         // kilograms per square metre
    Run("340", '0', '5', N(6)),         // logistic weight, lb
    Run("341", '0', '5', N(6)),         // length, in (logistic)
    Run("342", '0', '5', N(6)),         // length, ft (logistic)
    Run("343", '0', '5', N(6)),         // length, yd (logistic)
    Run("344", '0', '5', N(6)),         // width, in (logistic)
    Run("345", '0', '5', N(6)),         // width, ft (logistic)
    Run("346", '0', '5', N(6)),         // width, yd (logistic)
    Run("347", '0', '5', N(6)),         // depth, in (logistic)
    Run("348", '0', '5', N(6)),         // depth, ft (logistic)
    Run("349", '0', '5', N(6)),         // depth, yd (logistic)
    Run("350", '0', '5', N(6)),         // area, in²
    Run("351", '0', '5', N(6)),         // area, ft²
    Run("352", '0', '5', N(6)),         // area, yd²
    Run("353", '0', '5', N(6)),         // area, in² (logistic)
    Run("354", '0', '5', N(6)),         // area, ft² (logistic)
    Run("355", '0', '5', N(6)),         // area, yd² (logistic)
    Run("356", '0', '5', N(6)),         // net weight, troy oz
    Run("357", '0', '5', N(6)),         // net weight or volume, oz
    Run("360", '0', '5', N(6)),         // net volume, qt
    Run("361", '0', '5', N(6)),         // net volume, US gal
    Run("362", '0', '5', N(6)),         // logistic volume, qt
    Run("363", '0', '5', N(6)),         // logistic volume, US gal
    Run("364", '0', '5', N(6)),         // net volume, in³
    Run("365", '0', '5', N(6)),         // net volume, ft³
    Run("366", '0', '5', N(6)),         // net volume, yd³
    Run("367", '0', '5', N(6)),         // logistic volume, in³
    Run("368", '0', '5', N(6)),         // logistic volume, ft³
    Run("369", '0', '5', N(6)),         // logistic volume, yd³
    One("37", NUpTo(8)),                // count of trade items
    Run("390", '0', '9', NUpTo(15)),            // amount payable, single monetary area
    Run("391", '0', '9', N(3), NUpTo(15)),      // amount payable with ISO currency code
    Run("392", '0', '9', NUpTo(15)),            // amount payable, single monetary area, variable measure
    Run("393", '0', '9', N(3), NUpTo(15)),      // the same with ISO currency code
    Run("394", '0', '3', N(4)),                 // percentage discount of a coupon
    Run("395", '0', '5', N(6)),                 // amount payable per unit of measure
    One("400", XUpTo(30)),              // customer's purchase order number
    One("401", XUpTo(30)),              // GINC
    One("402", N(17)),                  // GSIN
    One("403", XUpTo(30)),              // routing code
    Run("41", '0', '7', N(13)),         // 410-417: GLNs (ship to, bill to, ..., party)
    One("420", XUpTo(20)),              // ship-to postal code, single postal authority
    One("421", N(3), XUpTo(9)),         // ship-to postal code with ISO country code
    One("422", N(3)),                   // country of origin
    One("423", N(3), NOptional(12)),    // countries of initial processing
    One("424", N(3)),                   // country of processing
    One("425", N(3), NOptional(12)),    // countries of disassembly
    One("426", N(3)),                   // country covering the full process chain
    One("427", XUpTo(3)),               // country subdivision of origin
    One("4300", XUpTo(35)),             // ship-to company name
    One("4301", XUpTo(35)),             // ship-to contact
    Run("430", '2', '6', XUpTo(70)),    // 4302-4306: ship-to address lines, suburb, locality, region
    One("4307", X(2)),                  // ship-to country code
    One("4308", XUpTo(30)),             // ship-to telephone number
    One("4309", N(20)),                 // ship-to GEO location
    One("4310", XUpTo(35)),             // return-to company name
    One("4311", XUpTo(35)),             // return-to contact
    Run("431", '2', '6', XUpTo(70)),    // 4312-4316: return-to address lines, suburb, locality, region
    One("4317", X(2)),                  // return-to country code
    One("4318", XUpTo(20)),             // return-to postal code
    One("4319", XUpTo(30)),             // return-to telephone number
    One("4320", XUpTo(35)),             // service code description
    Run("432", '1', '3', N(1)),         // 4321-4323: dangerous goods, authority to leave, signature flags
    One("4324", N(10)),                 // not before delivery date and time
    One("4325", N(10)),                 // not after delivery date and time
    One("4326", N(6)),                  // release date
    Run("433", '0', '3', N(6), {Gs1CharSet::kMinus, 0, 1, true}),  // 4330-4333: temperatures, "-" below zero
    One("7001", N(13)),                 // NATO stock number
    One("7002", XUpTo(30)),             // UNECE meat carcasses and cuts classification
    One("7003", N(10)),                 // expiration date and time
    One("7004", NUpTo(4)),              // active potency
    One("7005", XUpTo(12)),             // catch area
    One("7006", N(6)),                  // first freeze date
    One("7007", N(6), NWholeOrNone(6)),  // harvest date, or harvest period
    One("7008", XUpTo(3)),              // species for fishery purposes
    One("7009", XUpTo(10)),             // fishing gear type
    One("7010", XUpTo(2)),              // production method
    One("7011", N(6), NWholeOrNone(4)),  // test by date, with its time
    One("7020", XUpTo(20)),             // refurbishment lot ID
    One("7021", XUpTo(20)),             // functional status
    One("7022", XUpTo(20)),             // revision status
    One("7023", XUpTo(30)),             // GIAI of an assembly
    Run("703", '0', '9', N(3), XUpTo(27)),  // 7030-7039: number of processor with ISO country code
    One("7040", N(1), X(3)),            // GS1 UIC with extension 1 and importer index
    One("7041", XUpTo(4)),              // UN/CEFACT freight unit type
    Run("71", '0', '6', XUpTo(20)),     // 710-716: national healthcare reimbursement numbers
    Run("723", '0', '9', X(2), XUpTo(28)),  // 7230-7239: certification references
    One("7240", XUpTo(20)),             // protocol ID
    One("7241", N(2)),                  // AIDC media type
    One("7242", XUpTo(25)),             // version control number
    One("7250", N(8)),                  // date of birth
    One("7251", N(12)),                 // date and time of birth
    One("7252", N(1)),                  // biological sex
    One("7253", XUpTo(40)),             // family name of a person
    One("7254", XUpTo(40)),             // given name of a person
    One("7255", XUpTo(10)),             // name suffix of a person
    One("7256", XUpTo(90)),             // full name of a person
    One("7257", XUpTo(70)),             // address of a person
    One("7258", N(1), X(1), N(1)),      // baby birth sequence indicator
    One("7259", XUpTo(40)),             // baby of family name
    One("8001", N(14)),                 // roll products: width, length, core diameter, direction, splices
    One("8002", XUpTo(20)),             // cellular mobile telephone identifier
    One("8003", N(14), XOptional(16)),  // GRAI
    One("8004", XUpTo(30)),             // GIAI
    One("8005", N(6)),                  // price per unit of measure
    One("8006", N(18)),                 // ITIP
    One("8007", XUpTo(34)),             // IBAN
    One("8008", N(8), NWholeOrNone(2), NWholeOrNone(2)),  // date and hour of production, minutes, seconds
    One("8009", XUpTo(50)),             // optically readable sensor indicator
    One("8010", Part(Gs1CharSet::kCset39, 1, 30)),  // component / part identifier
    One("8011", NUpTo(12)),             // component / part identifier serial number
    One("8012", XUpTo(20)),             // software version
    One("8013", XUpTo(25)),             // global model number
    One("8014", XUpTo(25)),             // highly individualised device registration identifier
    One("8017", N(18)),                 // GSRN of a service provider
    One("8018", N(18)),                 // GSRN of a service recipient
    One("8019", NUpTo(10)),             // service relation instance number
    One("8020", XUpTo(25)),             // payment slip reference number
    One("8026", N(18)),                 // ITIP of contained items
    One("8030", Part(Gs1CharSet::kCset64, 1, 90)),  // digital signature
    One("8110", XUpTo(70)),             // coupon code, North America
    One("8111", N(4)),                  // loyalty points of a coupon
    One("8112", XUpTo(70)),             // paperless coupon code, North America
    One("8200", XUpTo(70)),             // extended packaging URL
    One("90", XUpTo(30)),               // information agreed between trading partners
    Run("9", '1', '9', XUpTo(90)),      // 91-99: company internal information
};
static_assert(std::size(kAiRows) == 175);

// Every row well formed: 2 to 4 digits per AI, fixed or whole parts before the last, which alone
// may vary; a whole part is no field's first.
constexpr bool RowsWellFormed() {
  for (const AiRow& r : kAiRows) {
    const std::size_t digits = r.prefix.size() + (r.first ? 1 : 0);
    if (digits < 2 || digits > 4 || (r.first && r.first > r.last)) return false;
    if (r.form.parts[0].max == 0 || r.form.parts[0].whole) return false;
    for (std::size_t i = 0; i + 1 < kGs1MostFieldParts; ++i) {
      const Gs1FieldPart& p = r.form.parts[i];
      if (r.form.parts[i + 1].max != 0 && p.min != p.max && !p.whole) return false;
      if (p.max == 0 && r.form.parts[i + 1].max != 0) return false;
    }
  }
  return true;
}
static_assert(RowsWellFormed());

// The content rules of an AI or a run of AIs (as in kAiRows).
struct ContentRow {
  std::string_view prefix;
  char first;
  char last;
  Gs1FieldContent content;
};

constexpr ContentRow Key(std::string_view ai, int digits, char first = 0, char last = 0) {
  return {ai, first, last, {static_cast<std::uint8_t>(digits), Gs1DateForm::kNone, 0}};
}
// A key whose first digit is a filler "0".
constexpr ContentRow ZeroFirstKey(std::string_view ai, int digits) {
  return {ai, 0, 0, {static_cast<std::uint8_t>(digits), Gs1DateForm::kNone, 0, true}};
}
constexpr ContentRow Date(std::string_view ai, Gs1DateForm form, int secondDateAt = 0) {
  return {ai, 0, 0, {0, form, static_cast<std::uint8_t>(secondDateAt)}};
}

// GS1 General Specifications, Release 24.0. Keys: the identification keys of section 3.2 whose data
// end in the check digit of section 7.9.1 (the GRAI's is its 14th digit, after its filler digit "0",
// which is always 0; the
// ITIP's its 14th, before the piece and total). Dates: the fields of sections 3.4 to 3.9 that open
// with a date (YYMMDD, section 7.12; 7250 and 7251 YYYYMMDD), a day of "00" allowed for the
// production, due, packaging, best before, sell by and expiry dates and the delivery dates
// (4324, 4325), where GS1 lets "00" stand for the month. Times after a date are not
// looked at.
constexpr ContentRow kContentRows[] = {
    Key("00", 18),                        // SSCC
    Key("01", 14),                        // GTIN
    Key("02", 14),                        // GTIN of contained trade items
    Key("03", 14),                        // GTIN of a made-to-order item
    Date("11", Gs1DateForm::kYymmd0),     // production date
    Date("12", Gs1DateForm::kYymmd0),     // due date
    Date("13", Gs1DateForm::kYymmd0),     // packaging date
    Date("15", Gs1DateForm::kYymmd0),     // best before date
    Date("16", Gs1DateForm::kYymmd0),     // sell by date
    Date("17", Gs1DateForm::kYymmd0),     // expiration date
    Key("253", 13),                       // GDTI
    Key("255", 13),                       // GCN
    Key("402", 17),                       // GSIN
    Key("41", 13, '0', '7'),              // 410-417: GLNs
    Date("4324", Gs1DateForm::kYymmd0),   // not before delivery date and time
    Date("4325", Gs1DateForm::kYymmd0),   // not after delivery date and time
    Date("4326", Gs1DateForm::kYymmdd),   // release date
    Date("7003", Gs1DateForm::kYymmdd),   // expiration date and time
    Date("7006", Gs1DateForm::kYymmdd),   // first freeze date
    Date("7007", Gs1DateForm::kYymmdd, 6),  // harvest date, or the period's first and last dates
    Date("7011", Gs1DateForm::kYymmdd),   // test by date
    Date("7250", Gs1DateForm::kYyyymmdd),  // date of birth
    Date("7251", Gs1DateForm::kYyyymmdd),  // date and time of birth
    ZeroFirstKey("8003", 14),             // GRAI: "0", the company and asset type, the check digit
    Key("8006", 14),                      // ITIP
    Date("8008", Gs1DateForm::kYymmdd),   // date and hour of production
    Key("8017", 18),                      // GSRN of a service provider
    Key("8018", 18),                      // GSRN of a service recipient
    Key("8026", 14),                      // ITIP of contained items
};
static_assert(std::size(kContentRows) == 29);

// Whether a and b hold the same characters, compared in place (an AI has at most four: a call to
// the library's comparison would cost more than the comparison, row after row of the table).
constexpr bool SameCharacters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}

// Whether ai is the row's AI, or one of its run.
constexpr bool RowHolds(std::string_view prefix, char first, char last, std::string_view ai) {
  if (first == 0) return SameCharacters(ai, prefix);
  return ai.size() == prefix.size() + 1 && SameCharacters(ai.substr(0, prefix.size()), prefix) &&
         ai.back() >= first && ai.back() <= last;
}

// Every content row is a row of kAiRows whose first part is digits long enough for its key or date.
constexpr bool ContentRowsInTable() {
  for (const ContentRow& c : kContentRows) {
    bool found = false;
    for (const AiRow& r : kAiRows) {
      if (r.prefix != c.prefix || r.first != c.first || r.last != c.last) continue;
      const Gs1FieldPart& p = r.form.parts[0];
      const int dateDigits = c.content.date == Gs1DateForm::kNone ? 0 : c.content.date == Gs1DateForm::kYyyymmdd ? 8 : 6;
      found = p.set == Gs1CharSet::kNumeric && p.min == p.max && p.max >= c.content.keyDigits && p.max >= dateDigits;
    }
    if (!found) return false;
  }
  return true;
}
static_assert(ContentRowsInTable());

}  // namespace gs1_ai_table_detail

namespace gat = gs1_ai_table_detail;

bool InGs1CharSet(char c, Gs1CharSet set) {
  const bool digit = c >= '0' && c <= '9';
  const bool capital = c >= 'A' && c <= 'Z';
  const bool small = c >= 'a' && c <= 'z';
  switch (set) {
    case Gs1CharSet::kNumeric: return digit;
    case Gs1CharSet::kCset82:
      return digit || capital || small || std::string_view("!\"%&'()*+,-./:;<=>?_").find(c) != std::string_view::npos;
    case Gs1CharSet::kCset39: return digit || capital || c == '#' || c == '-' || c == '/';
    case Gs1CharSet::kCset64: return digit || capital || small || c == '-' || c == '_' || c == '=';
    case Gs1CharSet::kMinus: return c == '-';
  }
  return false;
}

std::size_t Gs1FieldForm::PartCount() const {
  std::size_t n = 0;
  while (n < parts.size() && parts[n].max != 0) ++n;
  return n;
}

std::size_t Gs1FieldForm::MinLength() const {
  std::size_t n = 0;
  for (const Gs1FieldPart& p : parts) n += p.min;
  return n;
}

std::size_t Gs1FieldForm::MaxLength() const {
  std::size_t n = 0;
  for (const Gs1FieldPart& p : parts) n += p.max;
  return n;
}

bool Gs1FieldForm::Variable() const {
  const std::size_t count = PartCount();
  return count > 0 && !parts[count - 1].whole && parts[count - 1].min != parts[count - 1].max;
}

namespace {

// The length of every choice of a field's whole parts, given or left out (a length may come more
// than once), until visit returns true; whether it did.
template <class Visit>
bool AnyFixedLength(const std::array<Gs1FieldPart, kGs1MostFieldParts>& parts, std::size_t count, Visit visit) {
  for (unsigned choice = 0; choice < 1u << count; ++choice) {
    std::size_t length = 0;
    bool possible = true;
    for (std::size_t i = 0; i < count; ++i) {
      const bool given = (choice >> i & 1u) != 0;
      if (!parts[i].whole && !given) possible = false;
      if (given) length += parts[i].max;
    }
    if (possible && visit(length)) return true;
  }
  return false;
}

}  // namespace

std::vector<std::size_t> Gs1FieldForm::FixedLengths() const {
  std::vector<std::size_t> lengths;
  AnyFixedLength(parts, PartCount(), [&](std::size_t length) {
    if (std::find(lengths.begin(), lengths.end(), length) == lengths.end()) lengths.push_back(length);
    return false;
  });
  std::sort(lengths.begin(), lengths.end());
  return lengths;
}

bool Gs1FieldForm::LengthAllowed(std::size_t length) const {
  if (Variable()) return length >= MinLength() && length <= MaxLength();
  return AnyFixedLength(parts, PartCount(), [length](std::size_t fixed) { return fixed == length; });
}

Gs1CharSet Gs1FieldForm::SetAt(std::size_t at) const {
  const std::size_t count = PartCount();
  for (std::size_t i = 0; i < count; ++i) {
    if (at < parts[i].max || i + 1 == count) return parts[i].set;
    at -= parts[i].max;
  }
  return parts[0].set;
}

std::optional<Gs1FieldForm> FindGs1Ai(std::string_view ai) {
  if (ai.size() < 2 || ai.size() > 4) return std::nullopt;
  for (char c : ai)
    if (c < '0' || c > '9') return std::nullopt;
  for (const gat::AiRow& r : gat::kAiRows) {
    if (gat::RowHolds(r.prefix, r.first, r.last, ai)) return r.form;
  }
  return std::nullopt;
}

Gs1FieldContent Gs1ContentOf(std::string_view ai) {
  for (const gat::ContentRow& r : gat::kContentRows)
    if (gat::RowHolds(r.prefix, r.first, r.last, ai)) return r.content;
  return {};
}

std::optional<Gs1AiListing> Gs1AiAt(std::size_t index) {
  for (const gat::AiRow& r : gat::kAiRows) {
    const std::size_t count = r.first == 0 ? 1 : static_cast<std::size_t>(r.last - r.first + 1);
    if (index >= count) {
      index -= count;
      continue;
    }
    Gs1AiListing out;
    std::size_t n = 0;
    for (char c : r.prefix) out.ai[n++] = c;
    if (r.first != 0) out.ai[n++] = static_cast<char>(r.first + index);
    out.form = r.form;
    out.content = Gs1ContentOf(out.Ai());
    return out;
  }
  return std::nullopt;
}
