// The corpus of typed data that every Data Matrix scheme is tried on: digits, capitals, lower case,
// the X12 and EDIFACT sets, all bytes, Latin-1 as UTF-8, mnemonics, switching mixtures and GS1
// element strings with an FNC1 in reach of each scheme.
#pragma once
#include <ostream>
#include <string>

namespace dm_corpus {

struct DmSample {
  const char* name;
  std::string data;  // typed data text
  bool gs1 = false;
};

// gtest prints a sample by its name (the test list shows it beside the test).
inline void PrintTo(const DmSample& s, std::ostream* os) { *os << s.name; }

inline std::string DmAllBytes() {
  std::string s;
  for (int c = 1; c < 256; ++c) s.push_back(static_cast<char>(c));
  return s;
}

inline std::string DmTimes(const std::string& s, int n) {
  std::string r;
  for (int i = 0; i < n; ++i) r += s;
  return r;
}

inline const DmSample kDmCorpus[] = {
    {"Digits", "0123456789012345678901234567890123456789012345678"},
    {"Capitals", "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG 1234"},
    {"LowerCase", "the quick brown fox jumps over the lazy dog"},
    {"X12Set", "ABC*123>XYZ<CR> 999*>ZZ*<CR>QQQ>"},
    {"EdifactSet", "!\"#$%&'()*+,-./:;=?@[\\]^ ABC 123 XYZ !!!! ^^^^"},
    {"Binary", DmAllBytes()},
    {"Latin1AsUtf8",
     "Gr\xC3\xB6\xC3\x9F"
     "e caf\xC3\xA9 na\xC3\xAFve \xC3\x86\xC3\x98\xC3\x85 \xC2\xA9 2026"},
    {"ControlsAndMnemonics", "<STX>ABC<GS>123<RS><EOT><NBSP><SHY>"},
    {"MixtureThatSwitches",
     "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz 01234567890123 "
     "\xC3\xBF\xC3\xBF\xC3\xBF\xC3\xBF\xC3\xBF\xC3\xBF !!!!!!!!!!!!!!!!!! ******************** "
     "<CR>*>*>*>*>*>*>*>*>*> END"},
    {"ShortMixtures", "a1B2c3D4e5!*>"},
    {"OneCharacter", "A"},
    {"TwoDigits", "12"},
    {"Gs1Sample", "(01)04901234567894(21)50714714(91)076298", true},
    // An FNC1 in reach of each scheme: the data before it favours C40, Text, X12, EDIFACT (GS1 data
    // hold no byte of 128 or more, so no Base 256).
    {"Gs1AfterCapitals", "(240)ABCDEFGHIJKLMNOPQRSTUVWXYZ(21)1", true},
    {"Gs1AfterLowerCase", "(240)abcdefghijklmnopqrstuvwxyz(21)1", true},
    {"Gs1AfterX12", "(240)**********************(21)1", true},
    {"Gs1AfterEdifact", "(10)!!!!!!!!!!!!!!!!!!!!(21)1", true},
    {"Gs1ManyFields", "(10)A1(21)B2(22)C3(90)!!!!(91)abc(92)X*Y>Z(93)1", true},
    // An FNC1 after one EDIFACT value: the group ends in the codeword that holds the unlatch (a
    // third, zero codeword was read as ASCII 0).
    {"Gs1EdifactOneValueBeforeFnc1", "(10)ABC(21)1", true},
    // A data codeword with the value of the latch that an end rule takes back (read "A6T",
    // "NO: ABBA7", "2JA?6.9["), and automatic X12 meeting a byte it cannot take (refused).
    {"X12LastTripleLikeTheLatch", "ABH1"},
    {"EdifactLastGroupLikeTheLatch", "NO: ABC0"},
    {"AutomaticEdifactLikeTheLatch", "2JA?6.;0Z"},
    {"AutomaticX12AndALowerCaseLetter", "***********x************"},
};

}  // namespace dm_corpus
