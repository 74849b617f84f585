/*
 * Copies, compares and remembers barcode parameter blocks through each symbology's table row
 * (SymbologyOf), and builds the messages about them. Blocks are compared by the text their preset
 * writer produces, minus its first line. Data alone are compared by copying one block, taking the
 * other's data into the copy and comparing the texts again. A static table per type holds the last
 * applied values; ValuesPending and PendingDataTyped report false until NoteAppliedValues has run
 * for that type.
 */
#include "barcode/panel/panel_values.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "barcode/merge_data/serial_start_data.h"
#include "barcode/symbology_table.h"
#include "barcode/text_utils.h"

// Copies blockSize bytes starting at block, so the reference must point into a block of that full
// size. A row whose size is below the header's leaves the copy empty, which SameData and
// PendingDataTyped treat as nothing to compare.
BlockCopy::BlockCopy(BarcodeType type, const ParamsHeader& block) {
  const std::size_t size = SymbologyOf(type).blockSize;
  if (size < sizeof(ParamsHeader)) return;
  const auto* from = reinterpret_cast<const unsigned char*>(&block);
  bytes_.assign(from, from + size);
}

void BlockCopy::CopyInto(ParamsHeader& into) const {
  if (!bytes_.empty()) std::memcpy(&into, bytes_.data(), bytes_.size());
}

std::string PanelValuesText(BarcodeType type, const ParamsHeader& block) {
  const SymbologyOps& ops = SymbologyOf(type);
  if (!ops.writePreset) return {};
  std::string text;
  ops.writePreset(text, block);
  // The name line is the preset's name, which values chosen from a preset carry and a symbol's do
  // not: not one of the panel's values.
  const std::size_t end = text.find('\n');
  return end == std::string::npos ? std::string() : text.substr(end + 1);
}

void TakeData(BarcodeType type, ParamsHeader& to, const ParamsHeader& from) {
  if (const auto take = SymbologyOf(type).takeData) take(to, from);
}

bool SameData(BarcodeType type, const ParamsHeader& a, const ParamsHeader& b) {
  if (!SymbologyOf(type).takeData) return true;
  BlockCopy withB(type, a);
  if (withB.empty()) return true;
  // This is a copy of a with b's data taken in. Its settings come from a, so if its text equals
  // a's text, b's data match a's data.
  TakeData(type, withB.block(), b);
  return PanelValuesText(type, withB.block()) == PanelValuesText(type, a);
}

// Counts characters, not bytes, so a multi-byte UTF-8 character counts once. The ellipsis is added
// only when text remains after kShownDataCharacters characters, so a text of exactly 40 characters
// is shown whole.
std::string ShownDataText(std::string_view text) {
  std::string shown;
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size();) {
    if (characters == kShownDataCharacters) return shown + "…";
    const auto c = static_cast<unsigned char>(text[i]);
    char32_t cp = 0;
    // ASCII is one byte; a byte that starts no UTF-8 character (Shift_JIS data) stands alone.
    const std::size_t n = c < 0x80 ? 1 : std::max<std::size_t>(1, Utf8CharacterAt(text, i, &cp));
    // Each control character, including line breaks and DEL, becomes one space, so the message
    // stays on its line.
    if (c < 0x20 || c == 0x7F) shown += ' ';
    else shown.append(text.substr(i, n));
    i += n;
    ++characters;
  }
  return shown;
}

std::string ShownData(BarcodeType type, const ParamsHeader& block) {
  const SymbologyOps& ops = SymbologyOf(type);
  if (!ops.serialStartData) return "（なし）";
  const std::string value = ops.serialStartData(block).value;
  std::string main = value, second;
  if (ops.serialTwoParts) {
    // The main part's own "&" doubled, then "&" and the second part (JoinSerialParts).
    const std::size_t join = SerialJoinAt(value);
    main.clear();
    // Copies the main part up to the join and turns each doubled '&' back into one by skipping its
    // second. For example, "A&&B&C" with SerialJoinAt giving 4 yields main "A&B" and second "C".
    // With no join, the whole value is the main part.
    for (std::size_t i = 0; i < value.size() && i < join; ++i) {
      main.push_back(value[i]);
      if (value[i] == '&' && i + 1 < value.size() && value[i + 1] == '&') ++i;
    }
    if (join != std::string::npos) second = value.substr(join + 1);
  }
  // Empty main and second parts count as no data, the same as a type without serial data.
  if (main.empty() && second.empty()) return "（なし）";
  std::string shown = ShownDataText(main);
  if (!second.empty()) shown += " + " + ShownDataText(second);
  return shown;
}

namespace {

// The applied values of each type: the block and its values' text.
struct Applied {
  BlockCopy block;
  std::string text;
};
// A function-local static, built on first use and kept for the run. It is indexed by the type cast
// to size_t, so the type must lie below kBarcodeTypeCount.
std::array<std::optional<Applied>, kBarcodeTypeCount>& AppliedValues() {
  static std::array<std::optional<Applied>, kBarcodeTypeCount> applied;
  return applied;
}

}  // namespace

void NoteAppliedValues(BarcodeType type, const ParamsHeader& block) {
  // Replaces any earlier entry for the type. It stores the bytes for the data comparison and the
  // text for the settings comparison.
  AppliedValues()[static_cast<std::size_t>(type)] = Applied{BlockCopy(type, block), PanelValuesText(type, block)};
}

bool HasAppliedValues(BarcodeType type) { return AppliedValues()[static_cast<std::size_t>(type)].has_value(); }

bool ValuesPending(BarcodeType type, const ParamsHeader& block) {
  const std::optional<Applied>& applied = AppliedValues()[static_cast<std::size_t>(type)];
  return applied && applied->text != PanelValuesText(type, block);
}

bool PendingDataTyped(BarcodeType type, const ParamsHeader& block) {
  const std::optional<Applied>& applied = AppliedValues()[static_cast<std::size_t>(type)];
  // The current block is a and the stored copy is b. An empty stored copy, from a row whose block
  // is too small, reports no typed data.
  return applied && !applied->block.empty() && !SameData(type, block, applied->block.block());
}

std::string ChosenDataQuestion(std::string_view symbolData, std::string_view name, std::string_view chosenData) {
  return "選択中のシンボルと「" + std::string(name) + "」とでデータが違います。\nシンボルのデータ: " +
         std::string(symbolData) + "\n「" + std::string(name) + "」のデータ: " + std::string(chosenData) +
         "\nシンボルのデータはそのままで、設定だけを適用しますか？\n（いいえ: 「" + std::string(name) +
         "」のデータも適用します。キャンセル: 何も適用しません）\n［バーコードQAVI7］";
}

std::string ReplacedValuesNote(const std::optional<std::string>& typedData) {
  if (typedData)
    return "選択したシンボルの値を表示しています。作成／再生していないデータ " + *typedData + " は反映されていません";
  return "選択したシンボルの値を表示しています。作成／再生していない設定の変更は反映されていません";
}
