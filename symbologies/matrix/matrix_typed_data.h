// Data as typed into the PDF417 and Data Matrix panels: control characters and the two invisible
// Latin-1 characters written as mnemonics ("<CR>", "<NBSP>"), "<;" ... ">" comments, Latin-1
// characters typed as UTF-8. One walk turns such a text into the bytes a symbol encodes, one rule
// gives its human-readable text, and one its display form in the data field.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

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

// The bytes typed data encode, into out (terminated; at most out.size() - 1 bytes):
// - a comment is dropped; a mnemonic becomes its byte;
// - a UTF-8 pair C2 b becomes b and C3 b becomes b + 0x40 (the Latin-1 characters as single bytes;
//   a lead byte at the very end stays as it is);
// - every other byte passes, other UTF-8 sequences byte by byte, unless skipped holds it.
// Mnemonics and Latin-1 pairs are never skipped: the skipped characters are the ones typed as
// themselves. refuseHighMnemonics refuses "<NBSP>" and "<SHY>" (data that take no byte of 128 or
// more). Returns the length, or -1 (out[0] then 0) when the bytes do not fit or are refused.
std::int32_t WalkMatrixTypedData(std::string_view text, std::string_view skipped, std::span<std::uint8_t> out,
                                 bool refuseHighMnemonics = false);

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
