/*
 * Moves one record field between a parameter block, art tags on a group and the text preset
 * record. Each function switches on the field's RecordValue and takes the matching pointer out of
 * a RecordField variant. The RecordValue must match the variant's alternative, because std::get
 * throws bad_variant_access otherwise. Reading also converts values stored by older records, as
 * RecordOlder selects.
 */
#include "barcode/record_schema.h"

#include <cstring>

#include "barcode/art/art_tags.h"
#include "plugin/strings.h"

namespace {

constexpr std::string_view kRecordMarkerValue = "QAVI4";

}  // namespace

// kPascal falls out of the switch to the final return, which also covers any value outside the
// enum.
PresetValueType RecordPresetType(RecordValue value) {
  switch (value) {
    case RecordValue::kFlag: return PresetValueType::kFlag;
    case RecordValue::kShort: return PresetValueType::kShort;
    case RecordValue::kLong: return PresetValueType::kLong;
    case RecordValue::kReal: return PresetValueType::kDouble;
    case RecordValue::kPlain: return PresetValueType::kText;
    case RecordValue::kPascal: break;
  }
  return PresetValueType::kPascal;
}

// Plain-text fields get an empty string, and Pascal-string fields (uint8_t) are left as they are.
// Numeric fields take value cast to their own type.
void ApplyRecordDefault(const RecordField& field, double value) {
  std::visit(
      [&](auto* f) {
        using T = std::remove_pointer_t<decltype(f)>;
        if constexpr (std::is_same_v<T, char>)
          *f = '\0';
        else if constexpr (!std::is_same_v<T, std::uint8_t>)
          *f = static_cast<T>(value);
      },
      field);
}

AIErr WriteRecordTag(AIArtHandle group, std::string_view key, RecordValue value, const RecordField& field,
                     bool partly, std::size_t capacity) {
  const std::string k(key);
  switch (value) {
    // Flags are held as int32 in the block and written as booleans, so any nonzero value writes
    // true.
    case RecordValue::kFlag: return WriteBoolTag(group, k.c_str(), *std::get<std::int32_t*>(field) != 0);
    case RecordValue::kShort: return WriteShortTag(group, k.c_str(), *std::get<std::int16_t*>(field));
    case RecordValue::kLong: return WriteLongTag(group, k.c_str(), *std::get<std::int32_t*>(field));
    case RecordValue::kReal: return WriteRealTag(group, k.c_str(), *std::get<double*>(field));
    case RecordValue::kPascal: {
      const std::uint8_t* text = std::get<std::uint8_t*>(field);
      return partly ? WritePascalTagLenient(group, k.c_str(), text) : WritePascalTag(group, k.c_str(), text);
    }
    case RecordValue::kPlain: {
      const char* text = std::get<char*>(field);
      // A list the host refuses to store as a text is left out.
      const AIErr err = WriteStringTag(group, k.c_str(), std::string_view(text, strnlen(text, capacity)));
      return err == kTagWrongTypeErr ? kNoErr : err;
    }
  }
  return kNoErr;
}

AIErr ReadRecordTag(AIArtHandle group, const std::string& key, RecordValue value, const RecordField& field,
                    std::size_t capacity, RecordOlder older) {
  if (older == RecordOlder::kFrameFlag) {
    bool frame = false;
    if (AIErr err = ReadBoolTag(group, key.c_str(), &frame); err != kNoErr) return err;
    *std::get<std::int16_t*>(field) = frame ? 0 : 2;
    return kNoErr;
  }
  switch (value) {
    case RecordValue::kFlag: return ReadBoolTag(group, key.c_str(), std::get<std::int32_t*>(field));
    case RecordValue::kShort: return ReadShortTag(group, key.c_str(), std::get<std::int16_t*>(field));
    case RecordValue::kLong: return ReadLongTag(group, key.c_str(), std::get<std::int32_t*>(field));
    case RecordValue::kReal: {
      double* v = std::get<double*>(field);
      if (AIErr err = ReadRealTag(group, key.c_str(), v); err != kNoErr) return err;
      // Fixed-point values are converted by OlderFixedPointValue, and float values are rounded to
      // float precision.
      if (older == RecordOlder::kFixed) *v = OlderFixedPointValue(*v);
      if (older == RecordOlder::kFloat) *v = static_cast<double>(static_cast<float>(*v));
      return kNoErr;
    }
    case RecordValue::kPascal: {
      // Reads into a 256-byte local buffer and then copies all 256 bytes, so the field must be at
      // least 256 bytes long.
      std::uint8_t text[256] = {};
      if (AIErr err = ReadPascalTag(group, key.c_str(), text); err != kNoErr) return err;
      std::memcpy(std::get<std::uint8_t*>(field), text, sizeof text);
      return kNoErr;
    }
    case RecordValue::kPlain: {
      std::string text;
      if (AIErr err = ReadStringTag(group, key.c_str(), &text); err != kNoErr) return err;
      char* out = std::get<char*>(field);
      // Clears the whole field before copying, so every byte past the new text is zero;
      // CopyUtf8Bounded limits the copy to capacity.
      std::memset(out, 0, capacity);
      CopyUtf8Bounded(std::span<char>(out, capacity), text);
      return kNoErr;
    }
  }
  return kNoErr;
}

void WriteRecordPresetValue(std::string& text, std::string_view key, RecordValue value, const RecordField& field) {
  // Passes the variant's pointer as a void pointer, so the preset type from RecordPresetType is
  // all that tells WritePresetValue how to read it.
  WritePresetValue(text, key, RecordPresetType(value), std::visit([](auto* f) -> const void* { return f; }, field));
}

int ReadRecordPresetValue(std::string_view record, std::string_view key, RecordValue value, const RecordField& field,
                          std::size_t capacity) {
  return ReadPresetValue(record, key, RecordPresetType(value), std::visit([](auto* f) -> void* { return f; }, field),
                         capacity);
}

AIErr WriteRecordMarker(AIArtHandle group, const char* marker) {
  return WriteStringTag(group, marker, kRecordMarkerValue);
}

void StartRecordPreset(std::string& text, const char* presetName, std::size_t capacity) {
  StartPresetRecord(text, std::string_view(presetName, strnlen(presetName, capacity)));
}
