// The control-character mnemonics of typed data and of record data: one table for every symbology
// that takes them and for the data merge. "<CR>" and its kin become their bytes, "<;" ... ">" is a
// comment, and typed line breaks are dropped (ParseControlMnemonics).
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Control-character mnemonics of typed data: entries 0-31 name the codes 0-31, entry 32 names 127.
inline constexpr std::array<std::string_view, 33> kTypedDataMnemonics = {
    "<NUL>", "<SOH>", "<STX>", "<ETX>", "<EOT>", "<ENQ>", "<ACK>", "<BEL>", "<BS>",  "<HT>",  "<LF>",
    "<VT>",  "<FF>",  "<CR>",  "<SO>",  "<SI>",  "<DLE>", "<DC1>", "<DC2>", "<DC3>", "<DC4>", "<NAK>",
    "<SYN>", "<ETB>", "<CAN>", "<EM>",  "<SUB>", "<ESC>", "<FS>",  "<GS>",  "<RS>",  "<US>",  "<DEL>",
};
static_assert(kTypedDataMnemonics.size() == 33);
// Alternative names of the same entries: "<TAB>" for 9, "<IS4>" ... "<IS1>" for 28-31.
inline constexpr std::array<std::string_view, 33> kTypedDataMnemonicAlternatives = [] {
  std::array<std::string_view, 33> table{};
  table[9] = "<TAB>";
  table[28] = "<IS4>";
  table[29] = "<IS3>";
  table[30] = "<IS2>";
  table[31] = "<IS1>";
  return table;
}();
static_assert(kTypedDataMnemonicAlternatives.size() == kTypedDataMnemonics.size());

// The byte an entry of the mnemonic tables stands for.
constexpr char TypedDataMnemonicCode(std::size_t entry) { return static_cast<char>(entry == 32 ? 127 : entry); }

// What the text at offset i (a "<") begins: a comment "<;" ... ">" (dropped whole), a mnemonic of
// four or five characters (a ">" fourth, else fifth; looked up in both tables, upper case only; a
// four-character form is never retried as five) standing for byte, or neither (the "<" is an
// ordinary character).
struct MnemonicAt {
  enum Kind : std::uint8_t { kNone, kComment, kMnemonic } kind = kNone;
  std::size_t length = 0;
  char byte = 0;
};
MnemonicAt MatchMnemonicAt(std::string_view text, std::size_t i);

// Whether text names a NUL as the mnemonics read it ("<NUL>", outside a "<;...>" comment). No copy
// of a data merge holds a NUL, in a symbol or a text frame: a cell's NUL byte is refused where the
// file is read, and its name the same way.
bool NamesNulMnemonic(std::string_view text);

// Typed data without its line breaks (CR and LF), which the readings of typed data drop first;
// placeOf (when given) gets the place in data of each byte kept.
std::string WithoutLineBreaks(std::string_view data, std::vector<std::size_t>* placeOf = nullptr);

// The data with CR and LF removed, comments dropped and mnemonics replaced:
// - "<;" opens a comment when at least two characters follow the "<": everything up to and
//   including the next ">" is dropped; without a ">" the "<" stays an ordinary character;
// - another "<" whose fourth character (the "<" being the first) is ">" is looked up four
//   characters long in both mnemonic tables, else, when its fifth is ">", five characters long;
//   the first match becomes its byte; no match (a four-character form is never retried as five) or
//   a "<" too near the end stays an ordinary character. Names match upper case only.
// literal (when given) gets one flag per byte of data: true for a byte read as the character it
// is, false for a byte of a mnemonic or a comment and for a line break dropped.
std::string ParseControlMnemonics(std::string_view data, std::vector<bool>* literal = nullptr);

// The data as one line of text: every control byte (below 32, and 127) as its mnemonic, so that a
// line break or a TAB cannot end the value or the record that holds it (the mnemonics read back as
// the same bytes). Cut after the last whole character or mnemonic that fits in maxBytes.
std::string ControlBytesAsMnemonics(std::string_view data, std::size_t maxBytes);

inline std::string ParseCode39Mnemonics(std::string_view data, std::vector<bool>* literal = nullptr) {
  return ParseControlMnemonics(data, literal);
}
inline std::string ParseCode93Mnemonics(std::string_view data, std::vector<bool>* literal = nullptr) {
  return ParseControlMnemonics(data, literal);
}
