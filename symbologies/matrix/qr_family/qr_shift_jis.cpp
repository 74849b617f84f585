#include "symbologies/matrix/qr_family/qr_shift_jis.h"

#include <algorithm>
#include <span>
#include <vector>

#include "barcode/control_mnemonics.h"
#include "barcode/text_utils.h"
#include "platform/suites/character_encoding.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "plugin/text_encoding.h"

namespace {

using Kind = QrShiftJisRefusalKind;

// Bytes of the UTF-8 character whose first byte is lead (1 for a byte that starts none).
std::size_t Utf8CharBytes(unsigned char lead) {
  if (lead >= 0xF0 && lead <= 0xF7) return 4;
  if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
  if (lead >= 0xC0) return 2;
  return 1;
}

// The offsets where the characters of text start, and its length last.
std::vector<std::size_t> CharStarts(std::string_view text) {
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < text.size(); i += Utf8CharBytes(static_cast<unsigned char>(text[i])))
    starts.push_back(i);
  starts.push_back(text.size());
  return starts;
}

// text through the host into Shift_JIS; the host's result (the lossy yen sign among the failures).
AIErr HostShiftJis(std::string_view text, std::string& sjis) {
  sjis.clear();
  if (text.empty()) return kNoErr;
  const auto* encoding = HostSuite<AICharacterEncodingSuite>();
  if (!encoding) return kCantHappenErr;
  sjis.assign(text.size(), '\0');  // Shift_JIS never takes more bytes than UTF-8
  std::size_t written = 0;
  const AIErr e = encoding->ConvertBuffer(text.data(), text.size(), kEncodingUtf8, sjis.data(), sjis.size(),
                                          kEncodingShiftJis, &written);
  sjis.resize(e == kNoErr ? written : 0);
  return e;
}

// The character at offset `at` of typed as a note names it: a control mnemonic whole, a control byte
// by its mnemonic, anything else as it is (well-formed).
std::string NamedCharacter(std::string_view typed, std::size_t at, std::size_t bytes) {
  const MnemonicAt m = MatchMnemonicAt(typed, at);
  if (m.kind == MnemonicAt::kMnemonic) return std::string(typed.substr(at, m.length));
  const auto b = static_cast<unsigned char>(typed[at]);
  if (b < 0x20) return std::string(kTypedDataMnemonics[b]);
  if (b == 0x7F) return std::string(kTypedDataMnemonics[32]);
  return WellFormedUtf8(typed.substr(at, bytes));
}

// The mode's rule for one character: typed as written, its Shift_JIS bytes and what the module shows
// for them (QrShiftJisShown).
std::optional<Kind> RefusalOf(std::int16_t modeChoice, std::string_view typed, std::span<const std::uint8_t> sjis,
                              std::string_view shown) {
  if (typed == "\\") return Kind::kNoShiftJis;
  const ShiftJisCharacter c = ReadShiftJisCharacter(sjis);
  if (modeChoice == 5 && c.bytes == 2) return Kind::kNotInJisX0201;
  // Every character, single bytes included, must come back as typed in the panel, the printed line
  // and the data field: the overline is 0x7E, which the module shows as "~".
  if (shown != typed) return Kind::kReadsOtherwise;
  // "UTF-8 または Shift_JIS" writes no byte that readers decoding by JIS X 0201 read as another
  // character: 0x7E ("~", the overline there; 0x5C, the yen sign, is never typed as such).
  if (modeChoice == 0 && c.bytes == 1 && (sjis[0] == 0x5C || sjis[0] == 0x7E)) return Kind::kReadsOtherwise;
  if (c.reading == JisReading::kOtherCharacter) return Kind::kOtherInJisX0208;
  if (c.reading == JisReading::kNoCharacter && modeChoice != -1) return Kind::kNotInJisX0208;
  if (modeChoice == 0 && c.bytes == 1 && sjis[0] >= 0xA1 && sjis[0] <= 0xDF) return Kind::kHalfWidthKatakana;
  if (modeChoice == 6 && c.bytes == 1) return Kind::kNotKanji;
  return std::nullopt;
}

}  // namespace

std::optional<QrShiftJisRefusal> ConvertQrShiftJis(std::string_view typed, std::int16_t modeChoice,
                                                   std::string* sjis) {
  if (modeChoice != -1 && modeChoice != 0 && modeChoice != 5 && modeChoice != 6) {
    if (sjis) sjis->assign(typed);
    return std::nullopt;
  }
  const std::vector<std::size_t> starts = CharStarts(typed);
  const std::size_t count = starts.size() - 1;
  const auto refuse = [&](Kind kind, std::size_t index) {
    return QrShiftJisRefusal{kind, NamedCharacter(typed, starts[index], starts[index + 1] - starts[index])};
  };

  // The whole text at once; when the host refuses it, the longest prefix it takes (halving), so that
  // the character it refuses is found with a few conversions.
  std::string bytes;
  AIErr whole = HostShiftJis(typed, bytes);
  std::size_t convertible = count;
  std::optional<QrShiftJisRefusal> hostRefusal;
  if (whole != kNoErr) {
    std::size_t takes = 0, refuses = count;
    std::string scratch;
    while (refuses - takes > 1) {
      const std::size_t mid = takes + (refuses - takes) / 2;
      (HostShiftJis(typed.substr(0, starts[mid]), scratch) == kNoErr ? takes : refuses) = mid;
    }
    convertible = takes;
    const std::size_t at = starts[takes];
    const bool lossy = HostShiftJis(typed.substr(at, starts[takes + 1] - at), scratch) == kEncodingLossyErr;
    hostRefusal = refuse(lossy ? Kind::kReadsOtherwise : Kind::kNoShiftJis, takes);
    if (HostShiftJis(typed.substr(0, at), bytes) != kNoErr) return hostRefusal;
  }

  // Character by character: the host converts one character into one Shift_JIS character and reads
  // that back as one character.
  const std::string readBack = QrShiftJisShown(bytes);
  const auto* s = reinterpret_cast<const std::uint8_t*>(bytes.data());
  std::size_t at = 0, back = 0;
  for (std::size_t i = 0; i < convertible; ++i) {
    const std::string_view t = typed.substr(starts[i], starts[i + 1] - starts[i]);
    if (at >= bytes.size()) return refuse(Kind::kReadsOtherwise, i);
    const std::span<const std::uint8_t> rest(s + at, bytes.size() - at);
    const std::size_t sjisBytes = ReadShiftJisCharacter(rest).bytes;
    const std::size_t backBytes =
        back < readBack.size() ? Utf8CharBytes(static_cast<unsigned char>(readBack[back])) : std::size_t{0};
    const std::string_view r = back < readBack.size() ? std::string_view(readBack).substr(back, backBytes) : "";
    if (const auto kind = RefusalOf(modeChoice, t, rest.first(sjisBytes), r)) return refuse(*kind, i);
    at += sjisBytes;
    back += backBytes;
  }
  if (hostRefusal) return hostRefusal;
  if (sjis) *sjis = std::move(bytes);
  return std::nullopt;
}

std::string QrShiftJisShown(std::string_view sjis) {
  return ShiftJisToUtf8(sjis, kEncodingShiftJis, kYenForBackslash | kTildeForOverline);
}

std::string QrShiftJisRefusalNote(const QrShiftJisRefusal& refusal) {
  const char* what = "";
  switch (refusal.kind) {
    case Kind::kNoShiftJis: what = "Shift_JIS にない文字: "; break;
    case Kind::kReadsOtherwise: what = "Shift_JIS で別の文字になる文字: "; break;
    case Kind::kOtherInJisX0208: what = "JIS X 0208 では別の文字になる文字: "; break;
    case Kind::kNotInJisX0208: what = "JIS X 0208 にない文字: "; break;
    case Kind::kNotInJisX0201: what = "JIS X 0201 にない文字: "; break;
    case Kind::kNotKanji: what = "漢字モードにない文字: "; break;
    case Kind::kHalfWidthKatakana: what = "半角カタカナ: "; break;
  }
  return what + refusal.character;
}
