// Shared set-up of the Code 128 tests: a parameter block with data, and code strings written
// readably ("[A]" "[B]" "[C]" "[S]" "[F1]".."[F4]" for the function codes, "<NUL>".. for controls).
#pragma once
#include <cstring>
#include <string>
#include <string_view>

#include "symbologies/linear/code128/code128.h"

namespace code128_test {

inline Code128Params Params(std::string_view data, bool gs1 = false, std::int16_t mode = 0) {
  Code128Params p;
  p.data[0] = static_cast<std::uint8_t>(data.size());
  std::memcpy(p.data + 1, data.data(), data.size());
  p.gs1 = gs1 ? 1 : 0;
  p.codeSetMode = mode;
  p.textStyle.fontSize = 5.6;
  p.textStyle.fontIndex = 3;
  return p;
}

inline std::string Readable(std::string_view codes) {
  std::string out;
  for (char c : codes) {
    const auto u = static_cast<std::uint8_t>(c);
    switch (u) {
      case kCode128CodeA: out += "[A]"; break;
      case kCode128CodeB: out += "[B]"; break;
      case kCode128CodeC: out += "[C]"; break;
      case kCode128Shift: out += "[S]"; break;
      case kCode128Fnc1: out += "[F1]"; break;
      case kCode128Fnc2: out += "[F2]"; break;
      case kCode128Fnc3: out += "[F3]"; break;
      case kCode128Fnc4: out += "[F4]"; break;
      default:
        if (u < 32 || u == 127) {
          for (const Code128Mnemonic& m : Code128Mnemonics)
            if (m.code == u) {
              out += m.name;
              break;
            }
        } else {
          out.push_back(c);
        }
    }
  }
  return out;
}

}  // namespace code128_test
