// The art tags and preset lines QR Code and rMQR write and read alike: the keys handled by hand
// (the mode with its older code E, the module size in points or mm, line break per AI, the excluded
// characters, the data) and the table's rows read in a block's order. The blocks name these fields
// alike; each block's own file adds what only it has. Micro QR writes and reads its mode, module
// size and data through the same hand-key routines (HandFields under its own field names).
#pragma once
#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "barcode/art/art_tags.h"
#include "barcode/color_settings.h"
#include "barcode/fonts.h"
#include "barcode/record_schema.h"
#include "plugin/presets/preset_file_format.h"
#include "plugin/strings.h"
#include "plugin/text_encoding.h"
#include "symbologies/matrix/module_shape.h"
#include "symbologies/matrix/qr_family/qr_family_keys.h"
#include "symbologies/matrix/qr_family/qr_family_params.h"
#include "symbologies/matrix/qr_family/qr_prepare.h"
#include "symbologies/matrix/qr_family/qr_shift_jis.h"

namespace qr_family {

inline std::string_view FieldText(const char* text, std::size_t capacity) { return {text, strnlen(text, capacity)}; }

// 'TGDT' (the key holds another type) counts as written for the text tags.
inline AIErr TextTagResult(AIErr err) { return err == kTagWrongTypeErr ? kNoErr : err; }

// A text read from outside into a field: zeroed, then at most capacity - 1 bytes.
inline void StoreText(char* field, std::size_t capacity, std::string_view text) {
  std::memset(field, 0, capacity);
  std::memcpy(field, text.data(), std::min(text.size(), capacity - 1));
}

// The fields every QR-family block keeps by hand, under the names each block gives them (Micro QR:
// engine mode, mode, panel data).
struct HandFields {
  std::int16_t effectiveMode;
  std::int16_t modeChoice;
  double moduleSize;
  std::string_view data;         // as the last check left it (tags)
  std::string_view enteredData;  // as typed (presets)
  std::int16_t lineEndCode;
};
template <class P>
HandFields HandFieldsOf(const P& p) {
  return {p.effectiveMode, p.modeChoice, p.moduleSize, FieldText(p.data, sizeof p.data),
          FieldText(p.enteredData, sizeof p.enteredData), p.lineEndCode};
}

// ---- tags

// The tag of a hand key every block writes alike: E (from the effective mode), J, G, n and H (the
// data as the last check left it). nullopt for any other key.
std::optional<AIErr> WriteHandTag(AIArtHandle group, std::string_view key, const HandFields& f);

// Writes the tag of a key in the current layout: the hand keys here, every other key from its row.
template <class P, class RowOf>
AIErr WriteTag(AIArtHandle group, std::string_view key, P& p, RowOf rowOf) {
  if (const auto written = WriteHandTag(group, key, HandFieldsOf(p))) return *written;
  const std::string k(key);
  if (key == kQrLineBreakKey) return WriteBoolTag(group, k.c_str(), p.lineBreakPerAi != 0);
  if (key == kQrExcludedKey)
    return TextTagResult(WriteStringTag(group, k.c_str(), FieldText(p.excluded, sizeof p.excluded)));
  return WriteRecordKeyTag(group, rowOf(key), p);
}

// The module size from n (points), else G (mm), else fallback.
template <class TagKeyOf>
void ReadModuleSizeTags(AIArtHandle group, TagKeyOf tagKey, double& moduleSize, double fallback) {
  double mm = 0;
  if (ReadRealTag(group, tagKey(kQrModulePtKey).c_str(), &moduleSize) != kNoErr)
    moduleSize = ReadRealTag(group, tagKey(kQrModuleMmKey).c_str(), &mm) == kNoErr ? QrModulePoints(mm) : fallback;
}

// The mode choice from J, else from the required older code E. 0 or E's error.
template <class TagKeyOf>
AIErr ReadModeTags(AIArtHandle group, TagKeyOf tagKey, std::int16_t& modeChoice) {
  if (ReadShortTag(group, tagKey(kQrModeKey).c_str(), &modeChoice) == kNoErr) return kNoErr;
  std::int16_t older = 0;
  if (AIErr err = ReadShortTag(group, tagKey(kQrOlderModeKey).c_str(), &older); err != kNoErr) return err;
  modeChoice = QrModeChoiceOfOlderCode(older);
  return kNoErr;
}

// A data tag of at most capacity bytes into value. Missing or over-long: *missing set.
inline AIErr ReadDataTag(AIArtHandle group, const std::string& key, std::size_t capacity, std::string* value,
                         bool* missing) {
  const AIErr err = ReadLongTextTag(group, key.c_str(), capacity, value);
  if (err == kTagNotFoundErr || err == kTagTooLongErr) *missing = true;
  return err;
}

// The data tag H into the data and the entered data, the entered data in UTF-8: read as the module
// shows Shift_JIS (QrShiftJisShown) when the tag holds Shift_JIS bytes (QrTagDataIsShiftJis, with the symbol's older mode
// code E). A missing or over-long tag leaves both and sets *missing (0); any other error is
// returned. Every QR-family reader (QR Code, rMQR, Micro QR) reads its data here.
template <class TagKeyOf>
AIErr ReadDataTagInto(AIArtHandle group, TagKeyOf tagKey, std::int16_t modeChoice, std::span<char> data,
                      std::span<char> enteredData, bool* missing) {
  std::string text;
  const AIErr err = ReadDataTag(group, tagKey(kQrDataKey), data.size() - 1, &text, missing);
  if (err != kNoErr) return *missing ? kNoErr : err;
  std::int16_t older = 0;
  const bool hasOlder = ReadShortTag(group, tagKey(kQrOlderModeKey).c_str(), &older) == kNoErr;
  StoreText(data.data(), data.size(), text);
  StoreText(enteredData.data(), enteredData.size(), text);
  if (QrTagDataIsShiftJis(modeChoice, hasOlder ? std::optional(older) : std::nullopt, text)) {
    // the bytes as the panel shows them everywhere (0x7E as "~")
    CopyUtf8Bounded(enteredData, QrShiftJisShown(text));
  }
  return kNoErr;
}
template <class P, class TagKeyOf>
AIErr ReadDataIntoBlock(AIArtHandle group, TagKeyOf tagKey, P& p, bool* missing) {
  return ReadDataTagInto(group, tagKey, p.modeChoice, p.data, p.enteredData, missing);
}

// The table's rows in the reader's order, with V after U, and n (else G from mm, else 1 pt) and o
// (else the GS1 flag) after j. A missing required row ends the reading with its error; a missing c
// empties the font name and resolves the label font.
template <class P, class RowOf, class TagKeyOf>
AIErr ReadTagRows(AIArtHandle group, std::span<const std::string_view> order, RowOf rowOf, TagKeyOf tagKey,
                  bool older, P& p) {
  for (std::string_view key : order) {
    const auto& k = rowOf(key);
    if (const AIErr err = ReadRecordKeyTag(group, k, tagKey(key), older, p); err != kNoErr) {
      if (k.missing == RecordMissing::kRequired) return err;
      if (k.missing == RecordMissing::kDefault) ApplyRecordMissingDefault(k, p);
      if (key == "c") {
        p.textStyle.fontName[0] = 0;
        ResolveLabelFont(p.textStyle, kQrTextHeightMm);
      }
    }
    if (key == "U") {
      char excluded[sizeof p.excluded] = {};
      if (ReadStringTag(group, tagKey(kQrExcludedKey).c_str(), excluded) != kNoErr) excluded[0] = '\0';
      std::memcpy(p.excluded, excluded, sizeof excluded);
    }
    if (key == "j") {
      ReadModuleSizeTags(group, tagKey, p.moduleSize, kQrDefaultModulePt);
      if (ReadBoolTag(group, tagKey(kQrLineBreakKey).c_str(), &p.lineBreakPerAi) != kNoErr)
        p.lineBreakPerAi = p.gs1 == 1 ? 1 : 0;
    }
  }
  return ReadColorTags(group, p.colorSettings);
}

// ---- presets

// The line of a hand key every block writes alike: E, J, G, n and H (the entered data with every
// control byte in its mnemonic form, so that no line break of the data cuts the record). False for
// any other key.
bool WriteHandPresetLine(std::string& text, std::string_view key, const HandFields& f);

// Writes the line of a key: the hand keys here, every other key from its row.
template <class P, class RowOf>
void WritePresetLine(std::string& text, std::string_view key, P& p, RowOf rowOf) {
  if (WriteHandPresetLine(text, key, HandFieldsOf(p))) return;
  if (key == kQrLineBreakKey) return WritePresetValue(text, key, PresetValueType::kFlag, &p.lineBreakPerAi);
  if (key == kQrExcludedKey) {
    const std::string excluded(FieldText(p.excluded, sizeof p.excluded));
    return WritePresetValue(text, key, PresetValueType::kText, excluded.c_str());
  }
  const auto& k = rowOf(key);
  WriteRecordPresetValue(text, k.key, k.value, k.field(p));
}

// The mode choice (J, else E mapped; else kept) and the module size (n, else G, else fallback) of
// a record.
void ReadPresetModeAndSize(std::string_view record, std::int16_t& modeChoice, double& moduleSize, double fallback);

// A text of a record into a field: whole, or the field left and the fault noted.
inline void StorePresetText(char* field, std::size_t capacity, std::string_view text) {
  if (!PresetTextFits(text, capacity)) return;
  std::memset(field, 0, capacity);
  if (!text.empty()) std::memcpy(field, text.data(), text.size());
}

// The hand keys of a record: the mode (J, else E), the module size (n, else G, else 1 pt), line
// break per AI (else 0), the excluded characters (else empty); then the colour lines.
template <class P>
void ReadPresetHandKeys(std::string_view record, P& p) {
  ReadPresetModeAndSize(record, p.modeChoice, p.moduleSize, kQrDefaultModulePt);
  if (!ReadPresetValue(record, kQrLineBreakKey, PresetValueType::kFlag, &p.lineBreakPerAi)) p.lineBreakPerAi = 0;
  std::string value;
  StorePresetText(p.excluded, sizeof p.excluded,
                  FindPresetValue(record, kQrExcludedKey, &value) ? value : std::string_view{});
  ReadColorPreset(record, p.colorSettings);
}

// The data line H into the data and the entered data; false when the record has none.
template <class P>
bool ReadPresetData(std::string_view record, P& p) {
  std::string value;
  if (!FindPresetValue(record, kQrDataKey, &value)) return false;
  StorePresetText(p.data, sizeof p.data, value);
  StorePresetText(p.enteredData, sizeof p.enteredData, value);
  return true;
}

// What the initial settings (preset index -2) force in every QR-family block; the caller then sets
// its own fields and the sample data of the GS1 flag.
template <class P>
void ApplyInitialSettings(P& p) {
  p.modeChoice = -2;
  p.opacity = 0;
  p.excluded[0] = '\0';
  p.textPlacement = 9;
  p.tracking = 0;
  p.horizontalScale = 100;
  p.textOffsetX = 0;
  p.textOffsetY = 0;
  p.textShown = 1;
  p.textStyle.fontName[0] = 0;
  ResolveLabelFont(p.textStyle, kQrTextHeightMm);
  p.moduleSize = kQrDefaultModulePt;
  p.moduleShape = static_cast<std::int16_t>(ModuleShape::kLine);
  p.lineBreakPerAi = p.gs1 == 1 ? 1 : 0;
}

}  // namespace qr_family
