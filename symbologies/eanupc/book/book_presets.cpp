/*
 * Writes and reads the book panel's preset records. Each key name in kBookPresetKeyOrder is looked
 * up in the key table, and k.field points it either into the block or into a BookKeyWire built by
 * BookWireOf. The wire holds the corner-based ISBN position and the older align and placement
 * codes. Writing emits one line per key and puts the colour lines just before b0. Reading walks
 * the same order: missing keys get their defaults, and the price or tax texts are reset when n or
 * a1 is absent. The ISBN position is then derived from the wire, the initial settings are applied
 * for the initial record, and the colours are read before every number is clamped.
 */
#include "symbologies/eanupc/book/book_presets.h"

#include <cstring>

#include "barcode/color_settings.h"
#include "barcode/fonts.h"
#include "barcode/symbol_frame.h"
#include "plugin/presets/preset_file_format.h"
#include "plugin/text_encoding.h"
#include "symbologies/eanupc/book/book_keys.h"

namespace {

// Height in millimetres for which the price-text font is resolved when a record has no n key; it
// equals the factory digit offset.
constexpr double kLabelHeightMm = 3.63;
// Cap height handed to StandardTextSize to get the initial settings' digit font size.
constexpr double kInitialCapHeightPt = 7.7952755905511815;  // a 2.75 mm character: 10.83 pt

// kField and kPascal both travel as Pascal strings; the callers move kField text through a
// separate buffer so it can be cut to its field.
PresetValueType PresetTypeOf(BookKeyValue v) {
  switch (v) {
    case BookKeyValue::kFlag: return PresetValueType::kFlag;
    case BookKeyValue::kShort: return PresetValueType::kShort;
    case BookKeyValue::kLong: return PresetValueType::kLong;
    case BookKeyValue::kReal: return PresetValueType::kDouble;
    case BookKeyValue::kText: return PresetValueType::kText;
    case BookKeyValue::kField:
    case BookKeyValue::kPascal: break;
  }
  return PresetValueType::kPascal;
}

// The raw pointer held by whichever alternative the field reference carries, for the untyped
// preset reader and writer.
void* Address(const BookFieldRef& field) {
  return std::visit([](auto* f) -> void* { return f; }, field);
}

// Reads one key; false when it is not in the record.
bool ReadKey(std::string_view record, const BookKey& k, BookParams& p, BookKeyWire& w) {
  // A kField value is read into a 256-byte buffer because the record may hold more than the
  // field's 63 bytes. SetBookField then cuts it at a character boundary, so a 70-byte text keeps
  // at most 63 bytes.
  const BookFieldRef field = k.field(p, w);
  if (k.value == BookKeyValue::kField) {
    std::uint8_t text[256] = {};
    if (!ReadPresetValue(record, k.key, PresetValueType::kPascal, text)) return false;
    SetBookField(*reinterpret_cast<BookField*>(std::get<std::uint8_t*>(field)),
                 std::string_view(reinterpret_cast<const char*>(text + 1), text[0]));
    return true;
  }
  // Other kinds are read straight into their field, with 256 bytes (a price-text part) given as
  // the room.
  return ReadPresetValue(record, k.key, PresetTypeOf(k.value), Address(field), sizeof(BookText)) != 0;
}

}  // namespace

void WriteBookPreset(std::string& text, const ParamsHeader& block) {
  // A local copy gives BookWireOf and k.field the mutable block they take; the caller's block
  // stays untouched.
  BookParams p = BookBlock(block);
  BookKeyWire w = BookWireOf(p);
  // strnlen bounds the name by its array, so a name that fills presetName without a terminating
  // zero is still cut correctly.
  StartPresetRecord(text, std::string_view(p.header.presetName, strnlen(p.header.presetName, sizeof p.header.presetName)));
  for (std::string_view key : kBookPresetKeyOrder) {
    // The colour lines go out just before the b0 key, which fixes their place within the record.
    if (key == "b0") WriteColorPreset(text, p.colorSettings);
    // The result is used unchecked, so every name in the key order must exist in the key table.
    const BookKey& k = *FindBookKey(key);
    const BookFieldRef field = k.field(p, w);
    if (k.value == BookKeyValue::kField) {
      std::uint8_t pascal[256] = {};
      // BookFieldText bounds the length to 63, so the rebuilt Pascal string always fits the
      // 256-byte buffer.
      const std::string_view v = BookFieldText(*reinterpret_cast<BookField*>(std::get<std::uint8_t*>(field)));
      pascal[0] = static_cast<std::uint8_t>(v.size());
      std::memcpy(pascal + 1, v.data(), v.size());
      WritePresetValue(text, k.key, PresetValueType::kPascal, pascal);
    } else {
      WritePresetValue(text, k.key, PresetTypeOf(k.value), Address(field));
    }
  }
}

void ReadBookPreset(std::string_view record, BookParams& p, std::int16_t n) {
  const bool initial = n == kDefaultSettingIndex;
  // A record without R or S keeps the ISBN line where it stands.
  BookKeyWire w = BookWireOf(p);
  // alignRead and placementRead record whether z and a0 were present. skipPrice and skipTax are
  // set when n or a1 is missing, so that later price keys cannot overwrite the texts that were
  // just reset.
  bool alignRead = false, placementRead = false, skipPrice = false, skipTax = false;
  for (std::string_view name : kBookPresetKeyOrder) {
    const BookKey& k = *FindBookKey(name);
    // In the initial record, p0 is never read; its style kind is set to -1 instead.
    if (initial && name == "p0") {
      p.priceTextStyle.styleKind = -1;
      continue;
    }
    // taxKey covers a2 to a8, and priceKey covers every price-text key, including those and a1.
    // Only keys that come after n or a1 in the order can be skipped.
    const bool taxKey = name.size() == 2 && name[0] == 'a' && name[1] >= '2' && name[1] <= '8';
    const bool priceKey = taxKey || name == "o" || name == "p" || name == "p0" || name == "q" || name == "r" ||
                          name == "s" || name == "t" || name == "u" || name == "v" || name == "w" || name == "x" ||
                          name == "y" || name == "a1";
    if ((skipPrice && priceKey) || (skipTax && taxKey)) continue;
    const bool found = ReadKey(record, k, p, w);
    if (name == "z") alignRead = found;
    if (name == "a0") placementRead = found;
    // For the initial record, opacity is forced to 0 after M0 has been read, whatever the record
    // held.
    if (name == "M0" && initial) p.opacity = 0;
    if (found) {
      // A stored g of -1 reads as the 13-digit form.
      if (name == "g" && p.isbnForm == -1) p.isbnForm = kIsbnForm13;
      continue;
    }
    // With no m key, the older d key is used. Its Shift_JIS text is converted in a 512-byte buffer
    // so it has room to grow, and each backslash or Y becomes the yen sign. For example,
    // "C1234\1700E" becomes "C1234¥1700E".
    if (name == "m") {
      std::uint8_t text[256] = {};
      if (ReadPresetValue(record, "d", PresetValueType::kPascal, text)) {
        char buf[512] = {};
        std::memcpy(buf, text + 1, text[0]);
        ConvertTextEncoding(std::span<char>(buf, sizeof buf), true, kEncodingShiftJis);
        std::string code;
        for (const char* c = buf; *c; ++c) code += (*c == '\\' || *c == 'Y') ? std::string("¥") : std::string(1, *c);
        SetBookField(p.priceCode, code);
      }
    } else if (name == "g") {
      p.isbnForm = kIsbnForm13;
    } else if (name == "h") {
      p.priceCodeInText = 1;
    } else if (name == "i") {
      p.isbnSymbolOn = 1;
    } else if (name == "k") {
      // A missing k or l takes the digit font's index or name for the ISBN line.
      p.isbnTextStyle.fontIndex = p.textStyle.fontIndex;
    } else if (name == "l") {
      std::memcpy(p.isbnTextStyle.fontName, p.textStyle.fontName, sizeof p.textStyle.fontName);
    } else if (name == "n") {
      // With no n key, the price texts get their factory parts and the price font is resolved for
      // the label height. skipPrice then keeps the later price keys from being read.
      ResetBookPriceTexts(p);
      p.priceTextStyle.fontName[0] = 0;
      ResolveLabelFont(p.priceTextStyle, kLabelHeightMm);
      skipPrice = true;
    } else if (name == "a1") {
      ResetBookTaxTexts(p);
      skipTax = true;
    } else if (k.missing == BookKeyMissing::kDefault) {
      const BookFieldRef f = k.field(p, w);
      if (auto* i = std::get_if<std::int32_t*>(&f)) **i = static_cast<std::int32_t>(k.missingValue);
      else if (auto* s = std::get_if<std::int16_t*>(&f)) **s = static_cast<std::int16_t>(k.missingValue);
      else if (auto* d = std::get_if<double*>(&f)) **d = k.missingValue;
    }
  }
  // Without z or a0, the older codes read into the wire are translated into the current alignment
  // and placement.
  if (!alignRead) p.isbnTextAlign = IsbnAlignFromOlder(w.olderAlign);
  if (!placementRead) p.textPlacement = PlacementFromOlder(w.olderPlacement);
  // The wire holds the ISBN position measured from the corner, while the block holds it relative
  // to the margins. With a 5 mm left margin (14.17 pt), a corner X of 131.39 pt becomes 117.21 pt.
  p.isbnTextX = w.isbnTextXFromCorner - MmToPoints(p.leftMargin);
  p.isbnTextY = w.isbnTextYFromCorner + MmToPoints(p.topMargin);
  // The initial settings override the fonts, margins, placement, offset and text positions with
  // factory values, whatever the record held.
  if (initial) {
    p.textStyle.fontName[0] = 0;
    ResolveTextFont(p.textStyle, 0);
    p.textStyle.fontSize = StandardTextSize(0, kInitialCapHeightPt);
    p.isbnTextStyle = p.textStyle;
    p.priceTextStyle.fontName[0] = 0;
    ResolveLabelFont(p.priceTextStyle, 0);
    p.priceTextStyle.fontSize = p.textStyle.fontSize;
    p.leftMargin = 5.0;
    p.rightMargin = 5.0;
    p.topMargin = 5.0;
    p.bottomMargin = 8.63;
    p.textPlacement = 0;
    p.isbnTextAlign = 0;
    p.textOffset = 3.63;
    p.isbnTextX = 117.21259842519687;
    double ascent = 0, descent = 0;
    // The ISBN line is lowered by its font's ascent, so its top sits on the reference; it stays at
    // 0 when the metrics cannot be read.
    p.isbnTextY = GetTextVerticalMetrics(p.isbnTextStyle, &ascent, &descent) == kNoErr ? -ascent : 0;
    p.thousandsSeparator = 1;
    p.priceTextOn = 1;
    p.priceTextX = 117.21259842519687;
    p.priceTextY = -90.70866141732284;
  }
  ReadColorPreset(record, p.colorSettings);
  // Clamping comes last, after colours, so every number read, derived or defaulted ends up within
  // the panel's setter limits.
  ClampBookNumbers(p);
}
