// Data as typed into the PDF417 and Data Matrix panels: control characters and the two invisible
// Latin-1 characters written as mnemonics ("<CR>", "<NBSP>"), "<;" ... ">" comments, any other
// character typed as UTF-8. One walk turns such a text into the bytes a symbol encodes (Latin-1, or
// UTF-8 announced by an ECI), one rule gives its human-readable text, and one its display form in
// the data field. The panels, the symbols they create and the data merge all take the one walk.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "barcode/control_mnemonics.h"

struct MatrixMnemonic {
  std::string_view name;
  std::uint8_t byte;
};

namespace matrix_typed_data_detail {

// The shared mnemonics, each followed by its alternative name, then "<NBSP>" and "<SHY>".
constexpr std::array<MatrixMnemonic, 40> MakeMatrixMnemonics() {
  std::array<MatrixMnemonic, 40> t{};
  std::size_t n = 0;
  for (std::size_t entry = 0; entry < kTypedDataMnemonics.size(); ++entry) {
    const auto byte = static_cast<std::uint8_t>(TypedDataMnemonicCode(entry));
    t[n++] = {kTypedDataMnemonics[entry], byte};
    if (!kTypedDataMnemonicAlternatives[entry].empty()) t[n++] = {kTypedDataMnemonicAlternatives[entry], byte};
  }
  t[n++] = {"<NBSP>", 160};
  t[n++] = {"<SHY>", 173};
  return t;
}

}  // namespace matrix_typed_data_detail

// The 40 mnemonics of typed data (35 byte values), matched in this order, case-sensitive, whole name.
inline constexpr std::array<MatrixMnemonic, 40> kMatrixMnemonics = matrix_typed_data_detail::MakeMatrixMnemonics();
static_assert(kMatrixMnemonics[10].name == "<TAB>" && kMatrixMnemonics[10].byte == 9);
static_assert(kMatrixMnemonics[37].name == "<DEL>" && kMatrixMnemonics[39].name == "<SHY>");

// The length of a "<;" ... ">" comment at text[i] ("<;" and at least one more character, and a later
// ">"), or 0 when none starts there.
std::size_t MatrixCommentAt(std::string_view text, std::size_t i);
// The mnemonic standing at text[i], first match in table order, or null.
const MatrixMnemonic* MatrixMnemonicAt(std::string_view text, std::size_t i);

// How the characters beyond ASCII of typed data go into a symbol: one form for the whole text, so
// that a reader gives every character back as typed.
enum class MatrixCharset : std::uint8_t {
  kLatin1,  // every such character lies in U+0080-U+00FF: one byte each, the symbologies' default
            // character set, no ECI (ASCII-only text too)
  kUtf8,    // any other character: the whole text as UTF-8, announced by ECI 000026 at the start
};
// The ECI that announces UTF-8 data.
inline constexpr std::uint32_t kMatrixUtf8Eci = 26;

// The bytes typed data encode, into out (terminated; at most out.size() - 1 bytes):
// - a comment is dropped; a mnemonic becomes its byte ("<NBSP>" and "<SHY>" in the form chosen);
// - a character beyond ASCII becomes its Latin-1 byte or stays its UTF-8 bytes, by the form chosen
//   for the whole text (MatrixCharset: mnemonics do not take part in the choice);
// - an ASCII character typed as itself is dropped when skipped holds it; mnemonics and characters
//   beyond ASCII are never skipped.
// gs1Bytes: the text is a GS1 work text (ASCII and the FNC1 bytes put in): bytes of 128 or more pass
// as they are, and "<NBSP>" and "<SHY>" are refused (GS1 data take no byte of 128 or more).
// Returns the length, or -1 (out[0] then 0) when the bytes do not fit, a mnemonic is refused, or the
// text is no well-formed UTF-8 (a cut or malformed sequence would be encoded as other characters).
// charset (may be null) receives the form chosen; kLatin1 for GS1 work texts. literal (may be null)
// receives one flag per byte of text: false for a byte of a mnemonic or a comment the walk passed,
// true for every other.
std::int32_t WalkMatrixTypedData(std::string_view text, std::string_view skipped, std::span<std::uint8_t> out,
                                 bool gs1Bytes = false, MatrixCharset* charset = nullptr,
                                 std::vector<bool>* literal = nullptr);

// Which bytes of typed data (not a GS1 work text) the walk reads as the characters they are: one
// flag per byte, false for a byte of a mnemonic or a comment.
std::vector<bool> MatrixLiteralBytes(std::string_view text);

// The human-readable text of typed data: comments dropped, mnemonics as their characters ("<NBSP>"
// and "<SHY>" as their UTF-8 forms, so that the text stays UTF-8), nothing else changed, except that
// a NUL byte (typed or "<NUL>") is left out: a text line cannot hold it, and the characters after
// it are printed.
std::string MatrixReadableText(std::string_view text);

// The display form of typed data in the data field: HT "<HT>", VT "<VT>", every line break (CR,
// LF, CR LF or LF CR) "<CR><LF>", U+00A0 "<NBSP>", U+00AD "<SHY>"; every other byte as it is.
enum class MatrixDisplayForm { kUnchanged, kRewritten, kDoesNotFit };
// out takes the display form when the text holds a character to rewrite and the form has at most
// most bytes (kRewritten); out is left empty otherwise.
MatrixDisplayForm MatrixDisplayFormOf(std::string_view text, std::size_t most, std::string& out);
