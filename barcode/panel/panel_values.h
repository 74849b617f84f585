// What a barcode panel does with values that come in place of its own while a symbol is selected:
// a preset or the initial settings the user chose, and a clicked symbol's values in place of values
// typed and not applied. Two blocks' values are compared as the panel's preset record holds them
// (what "Last Setting" keeps), and their data apart from their settings by the symbology's data
// fields (SymbologyOps::takeData), so that every panel type is handled by its own table row.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "barcode/barcode_types.h"
#include "plugin/params_header.h"

// A copy of a parameter block of a panel type, as bytes (blocks are trivially copyable records).
class BlockCopy {
 public:
  BlockCopy() = default;
  BlockCopy(BarcodeType type, const ParamsHeader& block);
  bool empty() const { return bytes_.empty(); }
  ParamsHeader& block() { return *reinterpret_cast<ParamsHeader*>(bytes_.data()); }
  const ParamsHeader& block() const { return *reinterpret_cast<const ParamsHeader*>(bytes_.data()); }
  // Writes the copy over into (a block of the same type); nothing for an empty copy.
  void CopyInto(ParamsHeader& into) const;

 private:
  std::vector<unsigned char> bytes_;
};

// The block's values as its preset record holds them, without the record's name line: two blocks
// with the same text show the same values in the panel. "" for a type without a record writer.
std::string PanelValuesText(BarcodeType type, const ParamsHeader& block);
// Whether a and b hold the same data (the record is the same once b's data are put in a).
bool SameData(BarcodeType type, const ParamsHeader& a, const ParamsHeader& b);
// Puts the data of from into to (takeData of the type's row); nothing for a type without data.
void TakeData(BarcodeType type, ParamsHeader& to, const ParamsHeader& from);
// The block's data as the user reads them in a message: the data as entered (a second part, the
// add-on or the 2-D part, after " + "), line breaks and other control characters as spaces, cut
// after kShownDataCharacters characters with "…"; "（なし）" for no data.
std::string ShownData(BarcodeType type, const ParamsHeader& block);
inline constexpr std::size_t kShownDataCharacters = 40;
// A text as ShownData shows a part of the data.
std::string ShownDataText(std::string_view text);

// The values of a panel type last shown from a symbol or made into one (created, regenerated), kept
// for the module's run across the panel's controllers: values that differ from them were typed (or
// loaded from a preset) and not applied. NoteAppliedValues remembers block's values;
// ValuesPending tells whether block holds others (false while none were remembered), and
// PendingDataTyped whether their data are others too.
void NoteAppliedValues(BarcodeType type, const ParamsHeader& block);
bool HasAppliedValues(BarcodeType type);
bool ValuesPending(BarcodeType type, const ParamsHeader& block);
bool PendingDataTyped(BarcodeType type, const ParamsHeader& block);

// The name the question and the notes give the initial settings.
inline constexpr const char* kInitialSettingsName = "初期設定";

// The question asked when the chosen values (a preset named name, or the initial settings) hold
// other data than the selected symbol: yes keeps the symbol's data and applies the settings, no
// takes the chosen data too, cancel applies nothing.
std::string ChosenDataQuestion(std::string_view symbolData, std::string_view name, std::string_view chosenData);

// The fault line's note when a symbol's values took the place of values typed and not applied
// (typedData: the data typed, when they differ from the symbol's; nothing when only settings did).
std::string ReplacedValuesNote(const std::optional<std::string>& typedData);
