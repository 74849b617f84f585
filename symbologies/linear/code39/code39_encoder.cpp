#include <algorithm>

#include "barcode/check_digits.h"
#include "symbologies/linear/code39/code39.h"
#include "barcode/control_mnemonics.h"

namespace {

char UpperCase(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

Code39Encoding EncodeCode39(std::string_view symbolText, bool fullAscii, std::int16_t checkOption,
                            std::int16_t checkKind, std::string_view excluded) {
  const bool withCheck = checkOption != 0;
  const auto refuse = [&] {
    Code39Encoding refused;
    if (withCheck) refused.check.push_back('?');
    return refused;
  };
  if (symbolText.size() < 2 || symbolText.size() > kCode39MaxSymbolText || symbolText.front() != '*' ||
      symbolText.back() != '*')
    return refuse();

  // The symbol characters between the two "*"; where the last encoded data character's expansion
  // begins in them and where that character stands in the symbol text.
  std::string sequence;
  sequence.reserve(symbolText.size());
  std::size_t lastExpansion = std::string::npos;
  std::size_t lastTextIndex = std::string::npos;
  for (std::size_t i = 1; i + 1 < symbolText.size(); ++i) {
    const char c = symbolText[i];
    if (IsExcludedChar(excluded, c)) continue;
    const auto code = static_cast<unsigned char>(c);
    if (code >= Code39CharTable.size()) return refuse();
    std::string_view expansion(&symbolText[i], 1);
    if (fullAscii) {
      expansion = Code39FullAsciiTable[code];
      if (sequence.size() + expansion.size() > kCode39MaxExpansion) return refuse();
    } else if (c == '*' || Code39CharTable[code].value < 0) {
      return refuse();
    }
    lastExpansion = sequence.size();
    lastTextIndex = i;
    sequence.append(expansion);
  }
  const bool correct = checkOption == 1;
  if (correct && lastExpansion != std::string::npos) sequence.erase(lastExpansion);
  if (sequence.empty() || sequence.size() > kCode39MaxSequence) return refuse();

  Code39Encoding e;
  e.symbolText.assign(symbolText);
  if (withCheck) {
    if (checkKind != 0) return refuse();
    std::string capitals(sequence);
    std::transform(capitals.begin(), capitals.end(), capitals.begin(), UpperCase);
    char check = '?';
    if (!Mod43CheckCharacter(capitals, &check)) return refuse();
    if (correct)
      e.symbolText[lastTextIndex] = check;
    else
      InsertBeforeLast(e.symbolText, check);
    e.check.assign(1, check);
  }

  e.text.reserve(e.symbolText.size());
  for (char c : e.symbolText) {
    const auto code = static_cast<unsigned char>(c);
    if (fullAscii) {
      if (code >= 32 && code <= 126) e.text.push_back(c);
    } else {
      e.text.push_back(IsExcludedChar(excluded, c) ? c : UpperCase(c));
    }
  }
  e.encoded = FrameSymbolCharacters(e.symbolText.front(), sequence, e.check, e.symbolText.back());
  e.valid = true;
  return e;
}

Code39Encoding CheckCode39(const Code39Params& p) {
  std::string data = p.fullAscii ? ParseCode39Mnemonics(p.dataText()) : std::string(p.dataText());
  if (!p.startStopInData) {
    if (data.size() > kCode39MaxDataBytes) {
      Code39Encoding refused;
      if (p.checkOption != 0) refused.check.push_back('?');
      return refused;
    }
    data.insert(data.begin(), '*');
    data.push_back('*');
  }
  return EncodeCode39(data, p.fullAscii != 0, p.checkOption, p.checkKind, p.excludedText());
}
