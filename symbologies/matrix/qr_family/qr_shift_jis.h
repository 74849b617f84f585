// The Shift_JIS modes of the QR-family panels: which typed characters "Shift_JIS" (mode choice -1),
// "UTF-8 または Shift_JIS" (0), "8ビットバイト（JIS X 0201）" (5) and "漢字（Shift_JIS）" (6) can
// encode so that the symbol reads back as typed, and the note that names the first one they cannot.
//
// A character is encoded in Shift_JIS (the host's conversion, code page 932) only when its code reads
// back as the typed character both ways it is read: by the module itself (the host's Shift_JIS,
// which brings a symbol's data back into the panel) and by readers, which decode Shift_JIS by JIS X
// 0201 and JIS X 0208. The seven codes that code page 932 and JIS X 0208 map to different characters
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
  kReadsOtherwise,      // its code reads back as another character (〜 as ～, ¬ as ￢, — as ―, ¥ as \)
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
// the mode's rules; else the first character the mode cannot hold. "UTF-8 または Shift_JIS" also
// refuses the yen sign, half-width katakana, every extension character and any single byte the host
// reads back otherwise ("~", which it reads as the overline) or code page 932 reads otherwise (the
// overline, which it and readers read as "~"): it then takes UTF-8. The other modes
// keep the host's reading of single bytes (the overline and "~" are both 0x7E; the yen sign has no
// code of its own) and refuse a double-byte character (5) or a single-byte one (6). A host that
// cannot convert refuses the first character. The Shift_JIS bytes are never longer than the typed
// text.
std::optional<QrShiftJisRefusal> ConvertQrShiftJis(std::string_view typed, std::int16_t modeChoice,
                                                   std::string* sjis);

// The note naming the character: "JIS X 0208 にない文字: ①" and its kin.
std::string QrShiftJisRefusalNote(const QrShiftJisRefusal& refusal);
