/*
 * Stores a Data Matrix block on an art group as tags and reads it back. Writing puts the layout
 * marker first, then the keys in kDataMatrixTagOrder, then the colour tags. Reading takes the data
 * first, then the required keys, the excluded characters and the defaulted keys. DmTagKey names
 * each key for the layout that the marker shows.
 */
#include "symbologies/matrix/datamatrix/datamatrix_tags.h"

#include <array>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "barcode/art/art_tags.h"
#include "barcode/color_settings.h"
#include "barcode/placement.h"
#include "symbologies/matrix/datamatrix/datamatrix_keys.h"
#include "symbologies/matrix/datamatrix/datamatrix_params_ops.h"

namespace {

// Both written under the marker and handed to ParamTagKeys::Read, so a marker holding another
// value is read as the older layout.
constexpr std::string_view kDataMatrixCurrentLayout = "QAVI4";

// The order of the tags on a group.
constexpr std::array<std::string_view, 30> kDataMatrixTagOrder{
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "J0", "K", "L", "M", "N", "P",
    "Q", "Q0", "R", "S", "T", "U", "V", "W", "a", "b", "c", "d", "A3", "A4"};

// The key a parameter is stored under: the older layout keeps these four under their own names.
std::string DmTagKey(const ParamTagKeys& keys, std::string_view key) {
  // These four keep their literal names in every layout; every other key is renamed through the
  // keys read from the marker.
  if (key == "J0" || key == "Q0" || key == "A3" || key == "A4") return std::string(key);
  return keys.Key(key);
}

// F and H are written whole as long text, and a wrong-type answer counts as success; a key with no
// row in kDataMatrixKeys writes nothing.
AIErr WriteDmTag(AIArtHandle group, std::string_view key, DataMatrixParams& p) {
  const std::string k(key);
  if (key == "F") {
    const AIErr err = WriteLongTextTag(group, k.c_str(), p.dataText());
    return err == kTagWrongTypeErr ? kNoErr : err;
  }
  if (key == "H") {
    const AIErr err = WriteLongTextTag(group, k.c_str(), p.excludedText());
    return err == kTagWrongTypeErr ? kNoErr : err;
  }
  // Millimetres from points: 72 pt x 25.4 / 72 = 25.4 mm.
  if (key == "L") return WriteRealTag(group, k.c_str(), p.moduleSize * 25.4 / 72);
  const DataMatrixKey* row = FindRecordKey<DataMatrixParams>(kDataMatrixKeys, key);
  return row ? WriteRecordKeyTag(group, *row, p) : kNoErr;
}

}  // namespace

AIErr WriteDataMatrixArtTags(AIArtHandle group, const DataMatrixParams* block) {
  if (!block) return kNoErr;
  // The key table hands out writable fields: a copy, on the heap for its size.
  const auto copy = std::make_unique<DataMatrixParams>(*block);
  DataMatrixParams& p = *copy;
  if (AIErr err = WriteStringTag(group, kDataMatrixMarker, kDataMatrixCurrentLayout); err != kNoErr) return err;
  for (std::string_view key : kDataMatrixTagOrder)
    if (AIErr err = WriteDmTag(group, key, p); err != kNoErr) return err;
  return WriteColorTags(group, p.head.colorSettings);
}

AIErr ReadDataMatrixArtTags(AIArtHandle group, DataMatrixParams& p) {
  ParamTagKeys keys;
  // When neither marker can be read, the older marker's error is returned and the block is left
  // untouched.
  if (ParamTagKeys::Read(group, kDataMatrixMarker, &keys, kDataMatrixCurrentLayout) != kNoErr)
    if (AIErr err = ParamTagKeys::Read(group, kDataMatrixOlderMarker, &keys, kDataMatrixCurrentLayout); err != kNoErr)
      return err;
  bool partly = false;
  // Every later return passes through here. The block is clamped even when reading stopped early,
  // and a missing or over-long data tag overrides any result, an error included.
  const auto finish = [&](AIErr err) {
    ClampDataMatrixParams(p);
    return partly ? kPartlyRestoredErr : err;
  };

  // The data first: a missing or over-long one is reported after everything else.
  std::string data;
  const AIErr dataErr = ReadLongTextTag(group, DmTagKey(keys, "F").c_str(), kDataMatrixDataBytes - 3, &data);
  if (dataErr == kTagNotFoundErr || dataErr == kTagTooLongErr) {
    partly = true;
  } else if (dataErr != kNoErr) {
    return finish(dataErr);
  } else {
    StoreDataMatrixData(p, data);
  }

  // Required keys come first, so one that fails ends the read before any default is applied; in
  // the second pass a failed key takes its default and reading goes on.
  for (RecordMissing pass : {RecordMissing::kRequired, RecordMissing::kDefault}) {
    for (const DataMatrixKey& k : kDataMatrixKeys) {
      if (k.missing != pass) continue;
      const AIErr err = ReadRecordKeyTag(group, k, DmTagKey(keys, k.key), false, p);
      if (err == kNoErr) continue;
      if (pass == RecordMissing::kDefault) {
        ApplyRecordMissingDefault(k, p);
        continue;
      }
      if (k.key == "K") p.inverted = 0;
      return finish(err);
    }
    if (pass == RecordMissing::kRequired) {
      // The excluded characters: required; an over-long list counts as empty.
      std::string excluded;
      const AIErr err = ReadLongTextTag(group, DmTagKey(keys, "H").c_str(), kDataMatrixExcludedBytes - 1, &excluded);
      if (err != kNoErr && err != kTagTooLongErr) return finish(err);
      StoreDataMatrixExcluded(p, err == kNoErr ? excluded : std::string_view{});
    }
  }

  // The module size in points, else in millimetres, else 1 pt.
  if (ReadRealTag(group, DmTagKey(keys, "a").c_str(), &p.moduleSize) != kNoErr) {
    // Millimetres back to points: 25.4 mm x 72 / 25.4 = 72 pt.
    double mm = std::numeric_limits<double>::quiet_NaN();  // a text that is no number: the factory size
    p.moduleSize = ReadRealTag(group, DmTagKey(keys, "L").c_str(), &mm) == kNoErr ? mm * 72 / 25.4 : 1.0;
  }
  // Without a b tag the line break follows the GS1 mode.
  if (ReadBoolTag(group, DmTagKey(keys, "b").c_str(), &p.gs1LineBreak) != kNoErr) p.gs1LineBreak = p.gs1Mode;
  return finish(ReadColorTags(group, p.head.colorSettings));
}

AIErr WriteDataMatrixArtTagsOf(AIArtHandle group, const ParamsHeader* block) {
  return WriteDataMatrixArtTags(group, block ? &DataMatrixBlock(*block) : nullptr);
}
AIErr ReadDataMatrixArtTagsOf(AIArtHandle group, ParamsHeader* block) {
  return ReadDataMatrixArtTags(group, DataMatrixBlock(*block));
}
