// The control-character mnemonics of typed data (Code 39 Full ASCII and Code 93): "<CR>" and its
// kin become their bytes, "<;" ... ">" is a comment, and typed line breaks are dropped.
#pragma once
#include <string>
#include <string_view>

// The data with CR and LF removed, comments dropped and mnemonics replaced:
// - "<;" opens a comment when at least two characters follow the "<": everything up to and
//   including the next ">" is dropped; without a ">" the "<" stays an ordinary character;
// - another "<" whose fourth character (the "<" being the first) is ">" is looked up four
//   characters long in both mnemonic tables, else, when its fifth is ">", five characters long;
//   the first match becomes its byte; no match (a four-character form is never retried as five) or
//   a "<" too near the end stays an ordinary character. Names match upper case only.
std::string ParseControlMnemonics(std::string_view data);

inline std::string ParseCode39Mnemonics(std::string_view data) { return ParseControlMnemonics(data); }
inline std::string ParseCode93Mnemonics(std::string_view data) { return ParseControlMnemonics(data); }
