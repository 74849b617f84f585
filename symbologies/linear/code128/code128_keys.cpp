/*
 * Holds the record keys of the CODE128 block and converts its older stored data. Each row of
 * kCode128Keys ties a key to a field accessor, value type, rule for a missing key, default and
 * older form; At and the style aliases build those accessors for plain members and for members of
 * textStyle. OlderCode128StoredMnemonic maps a byte 161-205 to a name found in Code128Mnemonics,
 * and ExpandCode128StoredData uses it to rewrite older data as typed text led by a code-set
 * mnemonic.
 */
#include "symbologies/linear/code128/code128_keys.h"

#include "symbologies/linear/code128/code128_params_ops.h"
#include "symbologies/linear/code128/code128_tables.h"

namespace {

using V = RecordValue;
using M = RecordMissing;
using O = RecordOlder;
using P = Code128Params;

template <auto Field>
constexpr auto At = RecordFieldOf<P, Field>;
constexpr auto FontIndex = RecordStyleFieldOf<P, &TextStyle::fontIndex>;
constexpr auto FontName = RecordStyleFieldOf<P, &TextStyle::fontName>;
constexpr auto StyleKind = RecordStyleFieldOf<P, &TextStyle::styleKind>;
constexpr auto FontSize = RecordStyleFieldOf<P, &TextStyle::fontSize>;
// "b" has no field: it is derived from the code-set mode.
RecordField NoField(P&) { return static_cast<std::int32_t*>(nullptr); }

}  // namespace

// Rows with M::kDefault supply the value taken when the key is missing, for example 1.2 for "f",
// matching the member initialiser, and -1 for "Q0". The "X" row carries the field size so the
// plain read stays within the 32-byte buffer.
const std::array<Code128Key, 35> kCode128Keys{{
    {"A", V::kFlag, At<&Code128Params::textShown>},
    {"B", V::kShort, At<&Code128Params::sizeBasis>},
    {"C", V::kReal, At<&Code128Params::symbolHeight>},
    {"D", V::kReal, At<&Code128Params::scale>},
    {"F", V::kReal, At<&Code128Params::barWidthCorrection>},
    {"G", V::kReal, At<&Code128Params::moduleWidth>},
    {"H", V::kReal, At<&Code128Params::barHeight>},
    {"I", V::kReal, At<&Code128Params::leftMargin>},
    {"J", V::kReal, At<&Code128Params::rightMargin>},
    {"K", V::kReal, At<&Code128Params::topMargin>},
    {"L", V::kReal, At<&Code128Params::bottomMargin>},
    {"M", V::kShort, At<&Code128Params::bearerKind>, M::kRequired, 0, O::kFrameFlag},
    {"N", V::kReal, At<&Code128Params::bearerWidth>},
    {"O0", V::kReal, At<&Code128Params::opacity>, M::kDefault, 0},
    {"O", V::kFlag, At<&Code128Params::opacityEnabled>},
    {"P", V::kShort, FontIndex},
    {"Q", V::kPascal, FontName},
    {"Q0", V::kLong, StyleKind, M::kDefault, -1},
    {"R", V::kReal, FontSize, M::kRequired, 0, O::kFloat},
    {"S", V::kShort, At<&Code128Params::textPlacement>},
    {"T", V::kReal, At<&Code128Params::textOffset>},
    {"U", V::kReal, At<&Code128Params::tracking>, M::kRequired, 0, O::kFloat},
    {"V", V::kReal, At<&Code128Params::horizontalScale>, M::kRequired, 0, O::kFloat},
    {"W", V::kPascal, At<&P::data>, M::kPartly},
    {"X", V::kPlain, At<&P::excluded>, M::kKeep, 0, O::kSame, false, sizeof(P::excluded)},
    {"a", V::kFlag, At<&Code128Params::gs1>, M::kDefault, 0},
    {"b", V::kFlag, NoField, M::kKeep},
    {"d", V::kFlag, At<&Code128Params::outlineText>, M::kDefault, 0},
    {"e", V::kFlag, At<&Code128Params::utilityPayment>, M::kDefault, 0},
    {"f", V::kReal, At<&Code128Params::lineSpacing>, M::kDefault, 1.2},
    {"g", V::kShort, At<&P::codeSetMode>, M::kKeep},
    {"h", V::kFlag, At<&Code128Params::roundBarEnds>, M::kDefault, 0},
    {"A2", V::kFlag, At<&Code128Params::inverted>, M::kDefault, 0},
    {"A3", V::kFlag, At<&Code128Params::overprintBars>, M::kDefault, 0},
    {"A4", V::kFlag, At<&Code128Params::overprintText>, M::kDefault, 0},
}};

std::string_view OlderCode128StoredMnemonic(std::uint8_t byte) {
  // 161-192 the control characters 0-31, then the function codes (CODE A-C twice, FNC 4 twice).
  static constexpr std::uint8_t kFunctionCodes[] = {
      kCode128CodeA, kCode128CodeB, kCode128CodeC, kCode128CodeA, kCode128CodeB, kCode128CodeC, kCode128Shift,
      kCode128Fnc1,  kCode128Fnc2,  kCode128Fnc3,  kCode128Fnc4,  kCode128Fnc4,  127};
  // Thirteen function codes cover bytes 193 to 205.
  static_assert(std::size(kFunctionCodes) == 205 - 193 + 1);
  // Outside 161-205 the byte has no mnemonic, and the caller copies it unchanged.
  if (byte < 161 || byte > 205) return {};
  // For example byte 161 gives code 0, byte 193 gives CODE A and byte 199 gives SHIFT.
  const std::uint8_t code = byte <= 192 ? static_cast<std::uint8_t>(byte - 161) : kFunctionCodes[byte - 193];
  // A code with no entry in the mnemonic table yields empty, so its byte is copied as it stands.
  for (const Code128Mnemonic& m : Code128Mnemonics)
    if (m.code == code) return m.name;
  return {};
}

bool ExpandCode128StoredData(std::string& data, std::int16_t codeSetType) {
  static constexpr std::string_view kStarts[] = {"<CODE A>", "<CODE B>", "<CODE C>"};
  std::string out;
  // Code-set types outside 1-3 get no leading mnemonic; type 2 starts the text with "<CODE B>".
  if (codeSetType >= 1 && codeSetType <= 3) out = kStarts[codeSetType - 1];
  bool whole = true;
  for (char c : data) {
    const std::string_view m = OlderCode128StoredMnemonic(static_cast<std::uint8_t>(c));
    if (m.empty()) {
      out += c;
      continue;
    }
    // The limit is checked before each mnemonic; once one would pass it, the conversion stops and
    // the rest of the data is dropped.
    if (out.size() + m.size() > kCode128MaxDataBytes) {
      whole = false;
      break;
    }
    out += m;
  }
  // The data are replaced even when cut short, so the caller sees the partial text along with
  // false.
  data = std::move(out);
  return whole;
}
