#include <algorithm>

#include "barcode/check_digits.h"
#include "barcode/panel/data_fault.h"
#include "symbologies/linear/code39/code39.h"
#include "barcode/control_mnemonics.h"

namespace {

char UpperCase(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Why a "*" typed in data the symbol frames is refused, and how to keep data written with them.
constexpr std::string_view kCode39AsteriskHint =
    "（* はスタート／ストップ文字で、両端に付きます: データの * を消すか、* のあるデータのまま"
    "「スタート、ストップコードはデータに含む」をオンにしてください）";

}  // namespace

Code39Encoding EncodeCode39(std::string_view symbolText, bool fullAscii, std::int16_t checkOption,
                            std::int16_t checkKind, std::string_view excluded, bool framedHere) {
  const bool withCheck = checkOption != 0;
  const auto refuse = [&](std::string fault) {
    Code39Encoding refused;
    if (withCheck) refused.check.push_back('?');
    refused.fault = std::move(fault);
    return refused;
  };
  if (symbolText.size() > kCode39MaxSymbolText)
    return refuse("データが長すぎます（* を含めて " + std::to_string(kCode39MaxSymbolText) + " 文字まで）");
  if (symbolText.size() < 2 || symbolText.front() != '*' || symbolText.back() != '*')
    return refuse("データの最初と最後に * が必要です");

  // The symbol characters between the two "*"; where the last encoded data character's expansion
  // begins in them and where that character stands in the symbol text.
  std::string sequence;
  sequence.reserve(symbolText.size());
  std::size_t lastExpansion = std::string::npos;
  std::size_t lastTextIndex = std::string::npos;
  const std::size_t typedFrom = framedHere ? 1 : 0;
  for (std::size_t i = 1; i + 1 < symbolText.size(); ++i) {
    const char c = symbolText[i];
    if (IsExcludedChar(excluded, c)) continue;
    const auto code = static_cast<unsigned char>(c);
    // a character named where it stands in the data as typed, before any "*" put around them
    const auto characterFault = [&] { return CharacterFault("データ", symbolText.substr(typedFrom), i - typedFrom); };
    if (code >= Code39CharTable.size()) return refuse(characterFault());
    std::string_view expansion(&symbolText[i], 1);
    if (fullAscii) {
      expansion = Code39FullAsciiTable[code];
      if (sequence.size() + expansion.size() > kCode39MaxExpansion)
        return refuse("フルアスキーの展開が長すぎます（" + std::to_string(kCode39MaxExpansion) + " 文字まで）");
    } else if (c == '*' && framedHere) {
      return refuse(characterFault() + std::string(kCode39AsteriskHint));
    } else if (c == '*' || Code39CharTable[code].value < 0) {
      return refuse(characterFault());
    }
    lastExpansion = sequence.size();
    lastTextIndex = i;
    sequence.append(expansion);
  }
  const bool correct = checkOption == 1;
  if (correct && lastExpansion != std::string::npos) sequence.erase(lastExpansion);
  if (sequence.empty()) return refuse(EmptyFault("データ"));
  if (sequence.size() > kCode39MaxSequence)
    return refuse("データが長すぎます（" + std::to_string(kCode39MaxSequence) + " 文字まで）");

  Code39Encoding e;
  e.symbolText.assign(symbolText);
  if (withCheck) {
    if (checkKind != 0) return refuse("このチェック方式は使えません");
    std::string capitals(sequence);
    std::transform(capitals.begin(), capitals.end(), capitals.begin(), UpperCase);
    char check = '?';
    if (!Mod43CheckCharacter(capitals, &check)) return refuse("チェック文字を計算できません");
    if (correct) {
      // Without full ASCII a lower-case letter is its capital: typed so, it is the right one.
      const char typed = e.symbolText[lastTextIndex];
      if ((fullAscii ? typed : UpperCase(typed)) != check) e.correctedFrom.assign(1, typed);
      e.symbolText[lastTextIndex] = check;
    }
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
      // the limit the symbol text sets, which data within these bytes can still pass once framed
      refused.fault = "データが長すぎます（* を含めて " + std::to_string(kCode39MaxSymbolText) + " 文字まで）";
      return refused;
    }
    data.insert(data.begin(), '*');
    data.push_back('*');
  }
  return EncodeCode39(data, p.fullAscii != 0, p.checkOption, p.checkKind, p.excludedText(), !p.startStopInData);
}
