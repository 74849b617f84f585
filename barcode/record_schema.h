// The parameter record of a barcode block as a table: one row per key with the field it holds, its
// value type and what a reader does when the key is missing. One table serves a block's art tags
// and its preset records; the writers and the per-key readers here serve every block's table.
//
// A block declares `const std::array<RecordKey<P>, N> kKeys{{{"A", RecordValue::kFlag,
// RecordFieldOf<P, &P::textShown>}, ...}}` in the order of its tags, and the order of its preset
// record as a list of keys. Older-key rules that only one block has stay with that block's reader.
#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "barcode/color_settings.h"
#include "platform/art_types.h"
#include "plugin/presets/preset_file_format.h"

enum class RecordValue : std::uint8_t {
  kFlag,    // std::int32_t 0 / 1: "1" / "0"
  kShort,   // std::int16_t
  kLong,    // std::int32_t
  kReal,    // double, "%.6lf"
  kPascal,  // length-prefixed text of 256 bytes
  kPlain,   // zero-terminated text of `capacity` bytes
};

enum class RecordMissing : std::uint8_t {
  kRequired,  // a tag reader stops with the error; a preset reader leaves the field
  kPartly,    // the data: the field stays, reading goes on, a tag reader ends with '!rSc'
  kDefault,   // the field takes `missingValue` (a plain text becomes empty)
  kKeep,      // the field stays and reading goes on
  kRatio,     // the wide/narrow ratio: a tag reader derives it from an older wide width
  kCheck,     // check option and kind: an older symbol kept one append flag instead
};

// How a symbol of an older version kept a key's value.
enum class RecordOlder : std::uint8_t {
  kSame,       // as now
  kFixed,      // a real in single precision through 16.16 fixed point
  kFloat,      // a real in single precision
  kFrameFlag,  // the bearer kind as a flag: "1" a frame (0), else none (2)
};

using RecordField = std::variant<std::int32_t*, std::int16_t*, double*, std::uint8_t*, char*>;

template <class P>
struct RecordKey {
  std::string_view key;
  RecordValue value;
  RecordField (*field)(P& p);
  RecordMissing missing = RecordMissing::kRequired;
  double missingValue = 0;
  RecordOlder older = RecordOlder::kSame;
  // The postal text keys: read only when the first of them is there, else the text is reset.
  bool text = false;
  std::uint16_t capacity = 0;  // kPlain: the field's bytes, end zero included
};

// The field of a member of the block, and of a member of its text style.
template <class P, auto Member>
RecordField RecordFieldOf(P& p) {
  if constexpr (std::is_array_v<std::remove_reference_t<decltype(p.*Member)>>)
    return &(p.*Member)[0];
  else
    return &(p.*Member);
}
template <class P, auto Member>
RecordField RecordStyleFieldOf(P& p) {
  if constexpr (std::is_array_v<std::remove_reference_t<decltype(p.textStyle.*Member)>>)
    return &(p.textStyle.*Member)[0];
  else
    return &(p.textStyle.*Member);
}

// ---- one value, whatever the block

PresetValueType RecordPresetType(RecordValue value);
// A kDefault key that is missing: its field takes value (a plain text becomes empty; a
// length-prefixed text stays).
void ApplyRecordDefault(const RecordField& field, double value);
// Writes the value as a string tag; the data (partly) is written even where the host would refuse
// its bytes, and a plain text the host refuses is left out.
AIErr WriteRecordTag(AIArtHandle group, std::string_view key, RecordValue value, const RecordField& field,
                     bool partly, std::size_t capacity);
// Reads the tag into the field (a length-prefixed text whole or not at all, a plain text cut at a
// character boundary to capacity), in the form an older symbol kept it where older is not kSame.
AIErr ReadRecordTag(AIArtHandle group, const std::string& key, RecordValue value, const RecordField& field,
                    std::size_t capacity, RecordOlder older);
void WriteRecordPresetValue(std::string& text, std::string_view key, RecordValue value, const RecordField& field);
// 1 when the key was found and read, else 0 with the field untouched.
int ReadRecordPresetValue(std::string_view record, std::string_view key, RecordValue value, const RecordField& field,
                          std::size_t capacity);

// ---- a block's table

// True when every key of the table stands once in it and once in order (a record names each key
// once): for a static_assert beside the table.
template <class P, std::size_t N>
constexpr bool RecordKeysMatchOrder(const std::array<RecordKey<P>, N>& keys,
                                    const std::array<std::string_view, N>& order) {
  for (const RecordKey<P>& k : keys) {
    int n = 0;
    for (std::string_view o : order) n += o == k.key ? 1 : 0;
    if (n != 1) return false;
  }
  for (std::size_t i = 0; i < N; ++i)
    for (std::size_t j = i + 1; j < N; ++j)
      if (keys[i].key == keys[j].key) return false;
  return true;
}

template <class P>
const RecordKey<P>* FindRecordKey(std::span<const RecordKey<P>> keys, std::string_view key) {
  const auto it = std::find_if(keys.begin(), keys.end(), [&](const RecordKey<P>& k) { return k.key == key; });
  return it == keys.end() ? nullptr : &*it;
}

template <class P>
void ApplyRecordMissingDefault(const RecordKey<P>& k, P& p) {
  ApplyRecordDefault(k.field(p), k.missingValue);
}

template <class P>
AIErr WriteRecordKeyTag(AIArtHandle group, const RecordKey<P>& k, P& p) {
  return WriteRecordTag(group, k.key, k.value, k.field(p), k.missing == RecordMissing::kPartly, k.capacity);
}

template <class P>
AIErr ReadRecordKeyTag(AIArtHandle group, const RecordKey<P>& k, const std::string& key, bool older, P& p) {
  return ReadRecordTag(group, key, k.value, k.field(p), k.capacity, older ? k.older : RecordOlder::kSame);
}

// The marker tag = "QAVI4", one tag per key in the table's order, then the colour tags; stops at
// the first failing write.
AIErr WriteRecordMarker(AIArtHandle group, const char* marker);
template <class P>
AIErr WriteRecordTags(AIArtHandle group, const char* marker, P p, std::span<const RecordKey<P>> keys) {
  if (AIErr err = WriteRecordMarker(group, marker); err != kNoErr) return err;
  for (const RecordKey<P>& k : keys)
    if (AIErr err = WriteRecordKeyTag(group, k, p); err != kNoErr) return err;
  return WriteColorTags(group, p.colors);
}

// The block's preset record: the name line of its preset name, one line per key in order, the
// colour lines.
void StartRecordPreset(std::string& text, const char* presetName, std::size_t capacity);
template <class P>
void WriteRecordPreset(std::string& text, P p, std::span<const RecordKey<P>> keys,
                       std::span<const std::string_view> order) {
  StartRecordPreset(text, p.header.presetName, sizeof p.header.presetName);
  for (std::string_view key : order) {
    const RecordKey<P>& k = *FindRecordKey(keys, key);
    WriteRecordPresetValue(text, k.key, k.value, k.field(p));
  }
  WriteColorPreset(text, p.colors);
}

template <class P>
int ReadRecordKeyPreset(std::string_view record, const RecordKey<P>& k, P& p) {
  return ReadRecordPresetValue(record, k.key, k.value, k.field(p), k.capacity);
}
