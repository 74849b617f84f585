/*
 * Reads and writes the host tags that mark an art group as a barcode symbol, all through the
 * host's tag suite. IdentifyBarcodeKind finds the marker key among an object's tags and maps it to
 * a kind. For CODE128 it then reads the layout's flags to tell GS1-128 apart. SymbolGroupKind adds
 * the check of the parent tag, WriteBarcodeTags writes that tag and then calls the symbology
 * table's tag writer, and CopyStringTags copies string tags between objects.
 */
#include "barcode/symbol_tags.h"

#include <cstring>
#include <string>

#include "barcode/art/art_tags.h"
#include "barcode/symbology_table.h"
#include "plugin/globals.h"
#include "plugin/suites.h"
#include "platform/suites/tag.h"

namespace {

const AITagSuite* Tags() { return HostSuite<AITagSuite>(); }

bool IsMarkerKey(std::string_view key) {
  // The length test keeps a key from matching when its prefix and suffix would overlap, so a key
  // must be at least as long as both together.
  return key.size() >= kMarkerKeyPrefix.size() + kMarkerKeySuffix.size() && key.starts_with(kMarkerKeyPrefix) &&
         key.ends_with(kMarkerKeySuffix);
}

// A tag that is missing or of another type counts as absent; other errors are the host's.
bool Absent(AIErr err) { return err == kTagNotFoundErr || err == kTagWrongTypeErr; }

// CODE128 or GS1-128, from the flags of the symbol's layout.
AIErr Code128Kind(AIArtHandle art, std::string_view markerKey, BarcodeKind* kind) {
  *kind = BarcodeKind::kCode128;
  ParamTagKeys keys;
  if (AIErr err = ParamTagKeys::Read(art, markerKey, &keys); err != kNoErr) return err;
  bool gs1 = false;
  // A missing or mistyped "a" leaves the kind at CODE128 and returns success; any other read error
  // is passed up.
  if (AIErr err = ReadBoolTag(art, keys.Key("a").c_str(), &gs1); err != kNoErr) return Absent(err) ? kNoErr : err;
  if (!gs1) return kNoErr;
  std::string g;
  // When "g" exists it alone decides: "4" keeps CODE128 and "3" gives GS1-128. "b" is read only
  // when "g" is absent.
  if (AIErr err = ReadStringTag(art, keys.Key("g").c_str(), &g); err == kNoErr) {
    // A "g" that is not a number counts as a value other than 4.
    if (ParseShortTagText(g) != std::int16_t{4}) *kind = BarcodeKind::kGs1_128;
    return kNoErr;
  } else if (!Absent(err)) {
    return err;
  }
  bool b = false;
  if (AIErr err = ReadBoolTag(art, keys.Key("b").c_str(), &b); err != kNoErr && !Absent(err)) return err;
  if (b) *kind = BarcodeKind::kGs1_128;
  return kNoErr;
}

}  // namespace

AIErr IdentifyBarcodeKind(AIArtHandle art, BarcodeKind* kind) {
  *kind = BarcodeKind::kNone;
  std::int32_t count = 0;
  if (AIErr err = Tags()->CountTags(art, &count); err != kNoErr) return err;
  std::string marker;
  // The loop stops at the first marker met from the end, so the last matching tag wins.
  for (std::int32_t n = count - 1; n >= 0 && marker.empty(); --n) {
    const char* key = nullptr;
    if (AIErr err = Tags()->GetNthTagInfo(art, n, &key); err != kNoErr) return err;
    if (key && IsMarkerKey(key)) marker = key;
  }
  const BarcodeKind found = KindOfMarkerKey(marker);
  if (found == BarcodeKind::kCode128) return Code128Kind(art, marker, kind);
  *kind = found;
  return kNoErr;
}

std::optional<BarcodeKind> SymbolGroupKind(AIArtHandle art) {
  std::string value;
  if (ReadStringTag(art, kBarcodeTagKey, &value) != kNoErr || value != kBarcodeTagParent) return std::nullopt;
  BarcodeKind kind = BarcodeKind::kNone;
  if (IdentifyBarcodeKind(art, &kind) != kNoErr || kind == BarcodeKind::kNone) return std::nullopt;
  return kind;
}

AIErr WriteBarcodeTags(AIArtHandle group, BarcodeKind kind, bool fromDataMerge) {
  if (AIErr err = WriteStringTag(group, kBarcodeTagKey, kBarcodeTagParent); err != kNoErr) return err;
  const auto type = TypeOfKind(kind);
  if (!type) return kNoErr;
  const SymbologyOps& ops = SymbologyOf(*type);
  if (!ops.writeTags) return kNoErr;
  // The data-merge path takes the run's block from the globals, or null when there are no globals;
  // otherwise the block is the work record's block of the kind's type.
  void* block = fromDataMerge ? (gQaviGlobals ? gQaviGlobals->runParams : nullptr) : TypeParamsOf(*type);
  return ops.writeTags(group, static_cast<const ParamsHeader*>(block));
}

AIErr CopyStringTags(AIArtHandle source, AIArtHandle destination) {
  std::int32_t count = 0;
  if (AIErr err = Tags()->CountTags(source, &count); err != kNoErr) return err;
  for (std::int32_t n = count - 1; n >= 0; --n) {
    const char* keyText = nullptr;
    if (AIErr err = Tags()->GetNthTagInfo(source, n, &keyText); err != kNoErr) return err;
    if (!keyText) continue;
    const std::string key = keyText;  // the host's text lives only until the tags change
    const char* type = nullptr;
    // A tag whose type cannot be read is skipped rather than failing the copy; only string reads
    // and writes stop it.
    if (Tags()->GetTagType(source, key.c_str(), &type) != kNoErr || !type || std::strcmp(type, kTagString) != 0)
      continue;
    std::string value;
    if (AIErr err = ReadStringTag(source, key.c_str(), &value); err != kNoErr) return err;
    // Each value is cut before its first ':', so "abc:1" is written as "abc"; a value with no ':'
    // is copied whole because find returns npos.
    if (AIErr err = WriteStringTag(destination, key.c_str(), value.substr(0, value.find(':'))); err != kNoErr)
      return err;
  }
  return kNoErr;
}
