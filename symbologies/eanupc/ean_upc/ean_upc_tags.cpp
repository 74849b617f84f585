/*
 * Stores the EAN/UPC block on an art group as tags and restores it, walking the shared key table
 * so both directions agree on keys and types. The writer puts a panel marker, one tag per key and
 * the colour tags. The reader resolves one-letter keys through the group's ParamTagKeys layout,
 * reads data and add-on before the other keys, and handles the older layout's bearer flag and
 * single-precision reals.
 */
#include "symbologies/eanupc/ean_upc/ean_upc_tags.h"

#include <cstring>
#include <string>

#include "barcode/art/art_tags.h"
#include "barcode/barcode_types.h"
#include "barcode/color_settings.h"
#include "symbologies/eanupc/ean_upc/ean_upc_encoding.h"
#include "symbologies/eanupc/ean_upc/ean_upc_params_keys.h"

namespace {

// The marker key written on new symbols of the panel.
std::string MarkerKey(EanUpcSymbology s) {
  // The panel's int16 value is taken as its BarcodeKind, and the marker's written form serves both
  // as the tag put on new symbols and as the marker whose layout the reader looks up.
  return std::string(MarkerOf(static_cast<BarcodeKind>(static_cast<std::int16_t>(s))).written);
}
constexpr std::string_view kMarkerValue = "QAVI4";

// The value type picks the tag writer and the variant alternative; flags are written as bools from
// a nonzero std::int32_t, and the kPartly text rows go through the lenient Pascal writer.
AIErr WriteKey(AIArtHandle group, const EanUpcKey& k, EanUpcParams& p) {
  const std::string key(k.key);
  const EanFieldRef field = k.field(p);
  switch (k.value) {
    case EanKeyValue::kFlag: return WriteBoolTag(group, key.c_str(), *std::get<std::int32_t*>(field) != 0);
    case EanKeyValue::kShort: return WriteShortTag(group, key.c_str(), *std::get<std::int16_t*>(field));
    case EanKeyValue::kLong: return WriteLongTag(group, key.c_str(), *std::get<std::int32_t*>(field));
    case EanKeyValue::kReal: return WriteRealTag(group, key.c_str(), *std::get<double*>(field));
    case EanKeyValue::kText: {
      const std::uint8_t* text = std::get<std::uint8_t*>(field);
      return k.missing == EanKeyMissing::kPartly ? WritePascalTagLenient(group, key.c_str(), text)
                                                 : WritePascalTag(group, key.c_str(), text);
    }
  }
  return kNoErr;
}

// Reads one key under the layout's name into its field. Older symbols keep the bearer kind as a
// flag and some reals in single precision.
AIErr ReadKey(AIArtHandle group, const EanUpcKey& k, const std::string& key, bool older, EanUpcParams& p) {
  const EanFieldRef field = k.field(p);
  if (older && k.flagInOlder) {
    bool frame = false;
    if (AIErr err = ReadBoolTag(group, key.c_str(), &frame); err != kNoErr) return err;
    *std::get<std::int16_t*>(field) = static_cast<std::int16_t>(frame ? EanBearerKind::Frame : EanBearerKind::None);
    return kNoErr;
  }
  switch (k.value) {
    case EanKeyValue::kFlag: return ReadBoolTag(group, key.c_str(), std::get<std::int32_t*>(field));
    case EanKeyValue::kShort: return ReadShortTag(group, key.c_str(), std::get<std::int16_t*>(field));
    case EanKeyValue::kLong: return ReadLongTag(group, key.c_str(), std::get<std::int32_t*>(field));
    case EanKeyValue::kReal: {
      double* v = std::get<double*>(field);
      if (AIErr err = ReadRealTag(group, key.c_str(), v); err != kNoErr) return err;
      // Narrowing to float and back drops the digits beyond single precision, the precision older
      // symbols held.
      if (older && k.floatInOlder) *v = static_cast<double>(static_cast<float>(*v));
      return kNoErr;
    }
    case EanKeyValue::kText: {
      std::uint8_t text[256] = {};
      if (AIErr err = ReadPascalTag(group, key.c_str(), text); err != kNoErr) return err;
      std::memcpy(std::get<std::uint8_t*>(field), text, sizeof text);
      return kNoErr;
    }
  }
  return kNoErr;
}

}  // namespace

AIErr WriteEanUpcArtTags(AIArtHandle group, const EanUpcParams* block, EanUpcSymbology s) {
  if (!block) return kNoErr;
  EanUpcParams p = *block;  // the key table hands out writable fields
  // Marker first, keys in table order, colours last; an error stops at once and leaves the tags
  // already written in place.
  if (AIErr err = WriteStringTag(group, MarkerKey(s).c_str(), kMarkerValue); err != kNoErr) return err;
  for (const EanUpcKey& k : kEanUpcKeys)
    if (AIErr err = WriteKey(group, k, p); err != kNoErr) return err;
  return WriteColorTags(group, p.colorSettings);
}

AIErr ReadEanUpcArtTags(AIArtHandle group, EanUpcParams& p, EanUpcSymbology s) {
  const std::string marker = MarkerKey(s);
  ParamTagKeys keys;
  if (AIErr err = ParamTagKeys::Read(group, marker, &keys); err != kNoErr) return err;
  // One-letter keys follow the layout; the two-character keys came later and keep their names.
  const auto keyOf = [&](std::string_view shortKey) {
    return shortKey.size() == 1 ? keys.Key(shortKey) : std::string(shortKey);
  };
  bool partly = false;
  // Every return after the layout is read goes through finish, so even a failed read leaves the
  // block clamped, and a missing or refused data or add-on reports kPartlyRestoredErr over any
  // other result.
  const auto finish = [&](AIErr err) {
    ClampEanUpcParams(p, s);
    return partly ? kPartlyRestoredErr : err;
  };

  // Data and add-on first: either may be missing, and data too long for its check digit is refused.
  for (const EanUpcKey& k : kEanUpcKeys) {
    if (k.missing != EanKeyMissing::kPartly) continue;
    std::uint8_t text[256] = {};
    const AIErr err = ReadPascalTag(group, keyOf(k.key).c_str(), text);
    // A missing data or add-on keeps the field's current content and only marks the result as
    // partly restored.
    if (err == kTagNotFoundErr) {
      partly = true;
      continue;
    }
    if (err != kNoErr) return finish(err);
    // The variant is compared with data's address to tell data from add-on; only data over
    // kEanMaxDataBytes is refused.
    if (k.field(p) == EanFieldRef(&p.data[0]) && text[0] > kEanMaxDataBytes) {
      partly = true;
      continue;
    }
    std::memcpy(std::get<std::uint8_t*>(k.field(p)), text, sizeof text);
  }

  for (const EanUpcKey& k : kEanUpcKeys) {
    if (k.missing == EanKeyMissing::kPartly) continue;
    // Any error from the key, not only an absent tag, goes to the row's missing-key rule: kDefault
    // and kOlderKey recover, while a kRequired key (the default branch) ends the read with its
    // error.
    const AIErr err = ReadKey(group, k, keyOf(k.key), keys.older(), p);
    if (err == kNoErr) continue;
    switch (k.missing) {
      case EanKeyMissing::kDefault: ApplyMissingDefault(k, p); break;
      case EanKeyMissing::kOlderKey: {
        double older = 0;
        if (AIErr olderErr = ReadRealTag(group, keyOf(k.olderKey).c_str(), &older); olderErr != kNoErr)
          return finish(olderErr);
        ApplyOlderKeyValue(k, p, older);
        break;
      }
      default: return finish(err);
    }
  }
  return finish(ReadColorTags(group, p.colorSettings));
}
