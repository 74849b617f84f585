#include <algorithm>
#include <string>

#include "barcode/check_digits.h"
#include "symbologies/eanupc/ean_upc/jan13.h"
#include "symbologies/eanupc/ean_upc/upce.h"

std::string ExpandUpce(std::string_view d) {
  if (d.size() != 6 || !std::all_of(d.begin(), d.end(), IsAsciiDigit)) return {};
  const std::string s(d);
  switch (d[5]) {
    case '0':
    case '1':
    case '2': return s.substr(0, 2) + s[5] + "0000" + s.substr(2, 3);
    case '3': return s.substr(0, 3) + "00000" + s.substr(3, 2);
    case '4': return s.substr(0, 4) + "00000" + s[4];
    default: return s.substr(0, 5) + "0000" + s[5];
  }
}

char UpceCheckDigit(std::string_view sixDigits) {
  // The number system 0 in front adds nothing to the weighted sum.
  return Mod10Weight3CheckDigit(ExpandUpce(sixDigits));
}

EanUpcEncoding EncodeUpce(std::string_view data, std::string_view addOn) {
  // Six typed digits and the check digit; the encoded digits start with the number system.
  return EncodeEanUpc(data, addOn, 7, UpceCheckDigit, "0");
}

double MeasureUpceSize(const EanUpcParams& p) { return MeasureEanUpcSize(p, kUpceSymbolMm); }
