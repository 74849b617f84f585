/*
 * Writes book symbols' parameters as art tags and reads them back. WriteBookArtTags writes the
 * marker, then one tag per key-table entry through WriteKey, then the colour tags. Reading accepts
 * the current marker or, failing that, the older one; ParamTagKeys then decides whether
 * single-letter keys use their long older names. The ISBN data and price code are read first, then
 * every other key, with defaults or special rules for missing ones, followed by fixes for the
 * older layout, the ISBN position from the wire and the colours. ReadBookArtTags clamps the
 * result, and a missing ISBN or price code turns the final result into kPartlyRestoredErr.
 */
#include "symbologies/eanupc/book/book_tags.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "barcode/art/art_tags.h"
#include "barcode/color_settings.h"
#include "barcode/fonts.h"
#include "barcode/symbol_frame.h"
#include "plugin/text_encoding.h"
#include "symbologies/eanupc/book/book_keys.h"

namespace {

// Tag names of the marker: the current one and the one older symbols carry.
constexpr std::string_view kMarker = "VKT_pvdla_JTOS__";
constexpr std::string_view kOlderMarker = "VKT_pvdla_TOSHO__";
// Shifts applied to the corner-based ISBN position when a symbol is in the older layout.
constexpr double kOlderIsbnXShiftPt = 14.640944881889764;  // 5.165 mm
constexpr double kOlderIsbnYShiftPt = 14.173228346456694;  // 5 mm
// Leading in percent used when an older absolute leading cannot be turned into a valid percentage.
constexpr double kDefaultIsbnLineSpacing = 200;

// Writes one key with the tag type of its value kind and returns that write's error.
AIErr WriteKey(AIArtHandle group, const BookKey& k, BookParams& p, BookKeyWire& w) {
  const std::string key(k.key);
  const BookFieldRef field = k.field(p, w);
  switch (k.value) {
    case BookKeyValue::kFlag: return WriteBoolTag(group, key.c_str(), *std::get<std::int32_t*>(field) != 0);
    case BookKeyValue::kShort: return WriteShortTag(group, key.c_str(), *std::get<std::int16_t*>(field));
    case BookKeyValue::kLong: return WriteLongTag(group, key.c_str(), *std::get<std::int32_t*>(field));
    case BookKeyValue::kReal: return WriteRealTag(group, key.c_str(), *std::get<double*>(field));
    case BookKeyValue::kPascal: return WritePascalTag(group, key.c_str(), std::get<std::uint8_t*>(field));
    case BookKeyValue::kText: return WriteStringTag(group, key.c_str(), BookTextOf(*reinterpret_cast<BookText*>(std::get<char*>(field))));
    case BookKeyValue::kField: {
      std::uint8_t text[256] = {};
      const std::string_view v = BookFieldText(*reinterpret_cast<BookField*>(std::get<std::uint8_t*>(field)));
      std::string value(v);
      // Key d also gets the price code converted in place in a zero-padded 256-byte buffer, so
      // c_str stops at the first zero. If conversion fails, an empty text is written.
      if (k.key == "d") {
        // The price code in the module's 8-bit encoding, for older versions.
        std::string buf(value);
        buf.resize(256, '\0');
        if (ConvertTextInPlace(std::span<char>(buf.data(), buf.size())) != kNoErr) buf.assign(1, '\0');
        value.assign(buf.c_str());
      }
      // The length byte is capped at 255 so the text fits a Pascal string.
      text[0] = static_cast<std::uint8_t>(std::min<std::size_t>(value.size(), 255));
      std::memcpy(text + 1, value.data(), text[0]);
      return WritePascalTagLenient(group, key.c_str(), text);
    }
  }
  return kNoErr;
}

// Reads one key into its field; every text is cut to its field at a character boundary.
AIErr ReadKey(AIArtHandle group, const BookKey& k, const std::string& key, bool older, BookParams& p, BookKeyWire& w) {
  const BookFieldRef field = k.field(p, w);
  switch (k.value) {
    case BookKeyValue::kFlag: return ReadBoolTag(group, key.c_str(), std::get<std::int32_t*>(field));
    case BookKeyValue::kShort: return ReadShortTag(group, key.c_str(), std::get<std::int16_t*>(field));
    case BookKeyValue::kLong: return ReadLongTag(group, key.c_str(), std::get<std::int32_t*>(field));
    case BookKeyValue::kReal: {
      double* v = std::get<double*>(field);
      // In the older layout, keys marked fixedInOlder are stored as text instead of reals.
      if (older && k.fixedInOlder) {
        // Older symbols: 16.16 fixed-point values; an empty text reads as 0.
        std::string text;
        if (AIErr err = ReadStringTag(group, key.c_str(), &text); err != kNoErr) return err;
        // Text that cannot be parsed notes a fault and reads as 0. The value is clamped to the
        // 16.16 range and rounded to the nearest 1/65536, so "1.00001" gives 65537/65536, which is
        // 1.0000153.
        const std::optional<double> f = text.empty() ? 0.0 : ParseRealTagText(text);
        if (!f) NoteTagValueFault();
        const double raw = f && std::isfinite(*f) ? *f : 0.0;
        *v = std::round(std::clamp(raw, -32768.0, 32767.0) * 65536) / 65536;
        return kNoErr;
      }
      return ReadRealTag(group, key.c_str(), v);
    }
    case BookKeyValue::kPascal: {
      std::uint8_t text[256] = {};
      if (AIErr err = ReadPascalTag(group, key.c_str(), text); err != kNoErr) return err;
      // The whole 256-byte Pascal string, length byte included, is copied into the field.
      std::memcpy(std::get<std::uint8_t*>(field), text, sizeof text);
      return kNoErr;
    }
    case BookKeyValue::kText: {
      std::string text;
      if (AIErr err = ReadStringTag(group, key.c_str(), &text); err != kNoErr) return err;
      // BoundedTagText bounds the tag text first, and SetBookText then cuts it to 255 bytes.
      SetBookText(*reinterpret_cast<BookText*>(std::get<char*>(field)), BoundedTagText(text));
      return kNoErr;
    }
    case BookKeyValue::kField: {
      std::uint8_t text[256] = {};
      if (AIErr err = ReadPascalTag(group, key.c_str(), text); err != kNoErr) return err;
      SetBookField(*reinterpret_cast<BookField*>(std::get<std::uint8_t*>(field)),
                   std::string_view(reinterpret_cast<const char*>(text + 1), text[0]));
      return kNoErr;
    }
  }
  return kNoErr;
}

// The price code of key d: Shift_JIS to UTF-8, then the yen sign for "\" and "Y".
std::string PriceCodeFromOlder(const std::uint8_t (&text)[256]) {
  // The buffer is twice the Pascal string's size so the UTF-8 text has room to grow, and zeroing
  // it ends the loop at the converted text's end.
  char buf[512] = {};
  std::memcpy(buf, text + 1, text[0]);
  ConvertTextEncoding(std::span<char>(buf, sizeof buf), true, kEncodingShiftJis);
  std::string out;
  for (const char* c = buf; *c; ++c) {
    if (*c == '\\' || *c == 'Y') out += "¥";
    else out.push_back(*c);
  }
  return out;
}

}  // namespace

AIErr WriteBookArtTags(AIArtHandle group, const BookParams* block) {
  if (!block) return kNoErr;
  // A local copy gives BookWireOf and k.field the mutable block they take.
  BookParams p = *block;
  BookKeyWire w = BookWireOf(p);
  if (AIErr err = WriteStringTag(group, std::string(kMarker).c_str(), "QAVI4"); err != kNoErr) return err;
  // Writing stops at the first failing key, and the colour tags come only after every key has been
  // written.
  for (const BookKey& k : kBookKeys)
    if (AIErr err = WriteKey(group, k, p, w); err != kNoErr) return err;
  return WriteColorTags(group, p.colorSettings);
}

namespace {

AIErr ReadTagsUnclamped(AIArtHandle group, BookParams& p) {
  ParamTagKeys keys;
  bool olderMarker = false;
  // The current marker is tried first. If the older one also fails, the error returned is the
  // current marker's.
  if (AIErr err = ParamTagKeys::Read(group, kMarker, &keys); err != kNoErr) {
    if (AIErr olderErr = ParamTagKeys::Read(group, kOlderMarker, &keys); olderErr != kNoErr) return err;
    olderMarker = true;
  }
  const bool older = keys.older();
  // Single-letter keys other than z go through ParamTagKeys, which gives the long names of the
  // older layout; longer keys are used as they are.
  const auto keyOf = [&](std::string_view k) {
    return k.size() == 1 && k != "z" ? keys.Key(k) : std::string(k);
  };
  BookKeyWire w = BookWireOf(p);
  bool partly = false;
  // Once the ISBN data or price code has been found missing, every result, including a later
  // error, becomes kPartlyRestoredErr.
  const auto finish = [&](AIErr err) { return partly ? kPartlyRestoredErr : err; };

  // ISBN data, then the price code (m, else d).
  std::uint8_t text[256] = {};
  // A missing ISBN tag only marks the read as partial; any other error ends it at once.
  if (AIErr err = ReadPascalTag(group, keyOf("c").c_str(), text); err == kNoErr) {
    std::string_view isbn(reinterpret_cast<const char*>(text + 1), text[0]);
    // Older ISBN data carries an "ISBN" prefix, which is dropped: "ISBN4-7777-1234-5" becomes
    // "4-7777-1234-5".
    if (older && isbn.substr(0, 4) == "ISBN") isbn.remove_prefix(4);
    SetBookField(p.isbnData, isbn);
  } else if (err == kTagNotFoundErr) {
    partly = true;
  } else {
    return err;
  }
  // If m is missing, the older d key is tried, with the same yen-sign conversion. If both are
  // missing, the read is only marked partial.
  if (AIErr err = ReadKey(group, *FindBookKey("m"), keyOf("m"), older, p, w); err == kTagNotFoundErr) {
    std::uint8_t d[256] = {};
    if (AIErr dErr = ReadPascalTag(group, keyOf("d").c_str(), d); dErr == kNoErr) SetBookField(p.priceCode, PriceCodeFromOlder(d));
    else if (dErr == kTagNotFoundErr) partly = true;
    else return finish(dErr);
  } else if (err != kNoErr) {
    return finish(err);
  }

  bool alignRead = false, placementRead = false, skipPrice = false, skipTax = false;
  for (const BookKey& k : kBookKeys) {
    const std::string_view name = k.key;
    // These three keys were already handled above.
    if (name == "c" || name == "m" || name == "d") continue;
    // In the older layout, H to K are not read, and neither are k and l, because the ISBN font is
    // copied from the digit font afterwards.
    if (older && (name == "H" || name == "I" || name == "J" || name == "K")) continue;
    if (older && (name == "k" || name == "l")) continue;
    const bool priceKey = name == "o" || name == "p" || name == "p0" || name == "q" || name == "r" || name == "s" ||
                          name == "t" || name == "u" || name == "v" || name == "w" || name == "x" || name == "y" ||
                          name == "a1" || name == "a8" ||
                          (name.size() == 2 && name[0] == 'a' && name[1] >= '2' && name[1] <= '7');
    const bool taxKey = name.size() == 2 && name[0] == 'a' && name[1] >= '2' && name[1] <= '8';
    if ((skipPrice && priceKey) || (skipTax && taxKey)) continue;
    const AIErr err = ReadKey(group, k, keyOf(name), older, p, w);
    if (name == "z") alignRead = err == kNoErr;
    if (name == "a0") placementRead = err == kNoErr;
    if (err == kNoErr) {
      if (name == "g" && p.isbnForm == -1) p.isbnForm = kIsbnForm13;
      continue;
    }
    // A failure other than not-found ends the read, unless the key has a default or a special
    // rule; those keys treat any failure as missing.
    if (err != kTagNotFoundErr && k.missing != BookKeyMissing::kDefault && k.missing != BookKeyMissing::kSpecial)
      return finish(err);
    switch (k.missing) {
      case BookKeyMissing::kDefault: {
        const BookFieldRef f = k.field(p, w);
        if (auto* i = std::get_if<std::int32_t*>(&f)) **i = static_cast<std::int32_t>(k.missingValue);
        else if (auto* s = std::get_if<std::int16_t*>(&f)) **s = static_cast<std::int16_t>(k.missingValue);
        else if (auto* d = std::get_if<double*>(&f)) **d = k.missingValue;
        break;
      }
      case BookKeyMissing::kSpecial:
        // A missing g means 13 digits under the older marker name and 10 digits under the current
        // one.
        if (name == "g") p.isbnForm = olderMarker ? kIsbnForm13 : kIsbnForm10;
        else if (name == "h") p.priceCodeInText = p.isbnTextOn;
        else if (name == "i") p.isbnSymbolOn = p.isbnForm == kIsbnForm13 ? 1 : p.priceSymbolOn;
        else if (name == "n") {
          // With no n, the price text is switched off, its parts reset and its font resolved for
          // 3.63 mm. skipPrice then leaves the later price keys unread.
          p.priceTextOn = 0;
          ResetBookPriceTexts(p);
          p.priceTextStyle.fontName[0] = 0;
          ResolveLabelFont(p.priceTextStyle, 3.63);
          skipPrice = true;
        } else if (name == "a1") {
          ResetBookTaxTexts(p);
          skipTax = true;
        } else if (name == "k" || name == "l") {
          return finish(err);
        }
        break;
      // Any other missing key has no fallback and ends the read with its error.
      default: return finish(err);
    }
  }

  if (older) {
    // The older layout stores no margins, so the factory margins apply.
    p.leftMargin = 5.0;
    p.rightMargin = 5.0;
    p.topMargin = 5.0;
    p.bottomMargin = 8.63;
    const double size = p.isbnTextStyle.fontSize;
    // Older leadings are absolute points and become a percentage of the ISBN font size. A 20 pt
    // leading at 10 pt gives 200 %; a zero size, or a result outside 2 to 10000, gives 200.
    const double spacing = size > 0 ? p.isbnLineSpacing / size * 100 : 0;
    p.isbnLineSpacing = std::isfinite(spacing) && spacing >= 2 && spacing <= 10000 ? spacing : kDefaultIsbnLineSpacing;
    w.isbnTextXFromCorner += kOlderIsbnXShiftPt;
    w.isbnTextYFromCorner -= kOlderIsbnYShiftPt;
    // The ISBN line takes the digit font, since k and l were not read.
    p.isbnTextStyle.fontIndex = p.textStyle.fontIndex;
    std::memcpy(p.isbnTextStyle.fontName, p.textStyle.fontName, sizeof p.textStyle.fontName);
  }
  if (!alignRead) p.isbnTextAlign = IsbnAlignFromOlder(w.olderAlign);
  if (!placementRead) p.textPlacement = PlacementFromOlder(w.olderPlacement);
  // The corner-based position becomes margin-relative: X minus the left margin, Y plus the top
  // margin, both in points.
  p.isbnTextX = w.isbnTextXFromCorner - MmToPoints(p.leftMargin);
  p.isbnTextY = w.isbnTextYFromCorner + MmToPoints(p.topMargin);
  // The colour tags' error is returned unless the read was already partial.
  return finish(ReadColorTags(group, p.colorSettings));
}

}  // namespace

AIErr ReadBookArtTags(AIArtHandle group, BookParams& p) {
  const AIErr result = ReadTagsUnclamped(group, p);
  ClampBookNumbers(p);  // also what a partly read symbol brings along
  return result;
}
