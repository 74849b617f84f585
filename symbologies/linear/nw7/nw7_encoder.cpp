#include "symbologies/linear/nw7/nw7.h"

#include <algorithm>

#include "barcode/panel/data_fault.h"

namespace {
// Start and stop count: 250 typed characters between two of them are 252.
std::string SymbolTextTooLongFault() {
  return "データが長すぎます（スタート／ストップ文字を含めて " + std::to_string(kNw7MaxSymbolText) + " 文字まで）";
}
}  // namespace

Nw7Encoding EncodeNw7(std::string_view symbolText, std::int16_t checkOption, std::int16_t checkKind,
                      std::string_view excluded, std::size_t typedFrom) {
  const bool withCheck = checkOption != 0;
  const auto refuse = [&](std::string fault) {
    Nw7Encoding refused;
    if (withCheck) refused.check.push_back('?');
    refused.fault = std::move(fault);
    return refused;
  };
  if (symbolText.size() > kNw7MaxSymbolText)
    return refuse(SymbolTextTooLongFault());
  if (symbolText.size() < 2 || !IsNw7StartStop(symbolText.front()) || !IsNw7StartStop(symbolText.back()))
    return refuse("データの最初と最後にスタート／ストップ文字（A～D）が必要です");
  typedFrom = std::min(typedFrom, symbolText.size());

  // Modulus 16 runs over the whole symbol; the other kinds over the data between start and stop.
  // Start and stop are never excluded: without them the symbol cannot be read.
  const bool modulus16 = checkKind == kNw7Modulus16Kind;
  std::string work;
  work.reserve(symbolText.size() + 1);
  if (modulus16) work.push_back(symbolText.front());
  std::size_t lastTextIndex = std::string::npos;
  for (std::size_t i = 1; i + 1 < symbolText.size(); ++i) {
    const char c = symbolText[i];
    if (!excluded.empty() && IsExcludedChar(excluded, c)) continue;
    const auto code = static_cast<unsigned char>(c);
    if (HasNw7StartStopPattern(c) || code >= Nw7CharTable.size() || Nw7CharTable[code].value < 0) {
      // the typed data without the stop character, so that a space typed last is told as last
      const std::string_view typed = symbolText.substr(typedFrom, symbolText.size() - 1 - typedFrom);
      std::string fault = CharacterFault("データ", typed, i - std::min(i, typedFrom));
      // "A1234B" typed with its start and stop: they are chosen apart from the data
      if (HasNw7StartStopPattern(c)) fault += "（スタート／ストップ文字はデータに入れず「スタートコード」「ストップコード」で選んでください）";
      return refuse(std::move(fault));
    }
    work.push_back(c);
    lastTextIndex = i;
  }
  if (modulus16) work.push_back(symbolText.back());

  // Check and correct: the last data character is the given check character.
  const bool correct = checkOption == 1;
  if (correct && lastTextIndex != std::string::npos) work.erase(work.size() - (modulus16 ? 2 : 1), 1);
  const std::size_t least = modulus16 ? 3 : 1;
  if (work.size() < least) return refuse(EmptyFault("データ"));
  if (work.size() > kNw7MaxSequence) return refuse("データが長すぎます（" + std::to_string(kNw7MaxSequence) + " 文字まで）");

  Nw7Encoding e;
  e.symbolText.reserve(symbolText.size() + 1);  // room for the check character
  e.symbolText.assign(symbolText);
  if (withCheck) {
    if (checkKind < 0 || static_cast<std::size_t>(checkKind) >= Nw7CheckKinds.size()) return refuse("このチェック方式は使えません");
    char check = '?';
    if (const std::optional<CheckAlgorithm> digits = Nw7CheckKinds[static_cast<std::size_t>(checkKind)].digits) {
      const std::optional<char> digit = ComputeCheckDigit(*digits, work);
      if (!digit) return refuse("このデータからはチェック文字を計算できません");
      check = *digit;
    } else {
      unsigned sum = 0;
      for (char c : work) sum += static_cast<unsigned>(Nw7CharTable[static_cast<unsigned char>(c)].value);
      check = kNw7ValueAlphabet[(16 - sum % 16) % 16];
    }
    if (correct) {
      if (e.symbolText[lastTextIndex] != check) e.correctedFrom.assign(1, e.symbolText[lastTextIndex]);
      e.symbolText[lastTextIndex] = check;
    }
    else
      InsertBeforeLast(e.symbolText, check);
    e.check.assign(1, check);
  }
  e.text = e.symbolText;
  if (modulus16) {
    e.encoded = work;
    if (!e.check.empty()) InsertBeforeLast(e.encoded, e.check[0]);
  } else {
    e.encoded = FrameSymbolCharacters(e.symbolText.front(), work, e.check, e.symbolText.back());
  }
  e.valid = true;
  return e;
}

Nw7Encoding CheckNw7(const Nw7Params& p) {
  std::string symbolText;
  const auto startStop = [](std::int16_t entry) -> char {
    return entry >= 1 && entry <= static_cast<std::int16_t>(kNw7StartStopSet.size())
               ? kNw7StartStopSet[static_cast<std::size_t>(entry - 1)]
               : '\0';
  };
  if (const char start = startStop(p.startChar)) symbolText.push_back(start);
  symbolText.append(p.dataText());
  if (const char stop = startStop(p.stopChar)) symbolText.push_back(stop);
  if (symbolText.size() > kNw7MaxSymbolText) {
    Nw7Encoding refused;
    if (p.checkOption != 0) refused.check.push_back('?');
    refused.fault = SymbolTextTooLongFault();
    return refused;
  }
  return EncodeNw7(symbolText, p.checkOption, p.checkKind, p.excludedText(), startStop(p.startChar) ? 1 : 0);
}
