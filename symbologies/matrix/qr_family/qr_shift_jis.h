// The Shift_JIS modes of the QR-family panels: which typed characters "Shift_JIS" (mode choice -1),
// "UTF-8 または Shift_JIS" (0), "8ビットバイト（JIS X 0201）" (5) and "漢字（Shift_JIS）" (6) can
// encode so that the symbol reads back as typed, and the note that names the first one they cannot.
//
// A character is encoded in Shift_JIS (the host's conversion, code page 932) only when its code reads
// back as the typed character both ways it is read: by the module itself (QrShiftJisShown: the
// host's Shift_JIS with 0x5C shown as the yen sign and 0x7E as "~", which the panel, the printed line
// and the data field brought back from a symbol all show) and by readers, which decode Shift_JIS by
// JIS X 0201 and JIS X 0208. So every mode refuses the overline, whose 0x7E comes back as "~", as it
// refuses the yen sign. The seven codes that code page 932 and JIS X 0208 map to different characters
// (～ － ￠ ￡ ￢ ∥ ＼ against 〜 − ¢ £ ¬ ‖ \) are therefore never written, whichever of the two was
// typed; "UTF-8 または Shift_JIS" takes UTF-8 for them. The Windows extensions (①, 髙) have no JIS X
// 0208 code: readers show a replacement character, so "UTF-8 または Shift_JIS" takes UTF-8 and "漢字
// （Shift_JIS）" refuses them, while "Shift_JIS" still encodes them as chosen.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Why a Shift_JIS mode cannot hold a typed character.
enum class QrShiftJisRefusalKind : std::uint8_t {
  kNoShiftJis,          // no Shift_JIS code, or "\" (0x5C is the yen sign in JIS X 0201)
  kReadsOtherwise,      // its code reads back as another character (〜 as ～, ¬ as ￢, — as ―, ‾ as ~, ¥ as \)
  kOtherInJisX0208,     // JIS X 0208 holds its code as another character (～ － ￠ ￡ ￢ ∥ ＼)
  kNotInJisX0208,       // a Windows extension (①, ㈱, 髙, 﨑)
  kNotInJisX0201,       // a double-byte character under "8ビットバイト（JIS X 0201）"
  kNotKanji,            // a single-byte character or a control mnemonic under "漢字（Shift_JIS）"
  kHalfWidthKatakana,   // "UTF-8 または Shift_JIS" only: the mode takes UTF-8 for half-width katakana
};

// The first character a mode cannot hold: its kind and the character as typed (a control mnemonic
// whole, a control byte by its mnemonic).
struct QrShiftJisRefusal {
  QrShiftJisRefusalKind kind = QrShiftJisRefusalKind::kNoShiftJis;
  std::string character;
};

// The typed text (UTF-8 with control mnemonics) in Shift_JIS for mode choice -1, 0, 5 or 6:
// nullopt, *sjis (when given) receiving the bytes, when every character reads back as typed under
// the mode's rules; else the first character the mode cannot hold. Every mode refuses a character the
// module shows otherwise (the overline, shown as "~"; the yen sign, which has no code of its own).
// "UTF-8 または Shift_JIS" also refuses half-width katakana, every extension character and "~"
// (0x7E, the overline in JIS X 0201): it then takes UTF-8. "8ビットバイト（JIS X 0201）" refuses a
// double-byte character (5), "漢字（Shift_JIS）" a single-byte one (6). A host that
// cannot convert refuses the first character. The Shift_JIS bytes are never longer than the typed
// text.
std::optional<QrShiftJisRefusal> ConvertQrShiftJis(std::string_view typed, std::int16_t modeChoice,
                                                   std::string* sjis);

// The module's reading of Shift_JIS bytes of the QR family (U+FFFD for a byte that starts no
// character), one for the check, the printed line and the data field brought back from a symbol: the
// host's Shift_JIS with 0x5C as the yen sign and 0x7E as "~".
std::string QrShiftJisShown(std::string_view sjis);

// The note naming the character: "JIS X 0208 にない文字: ①" and its kin.
std::string QrShiftJisRefusalNote(const QrShiftJisRefusal& refusal);
