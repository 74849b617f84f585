/*
 * Stores a DataBar symbol's parameter record as tags on its art group, and restores the record
 * from those tags. Writing puts the family's marker first, then one tag per key in the family's
 * order, then the colour tags, and stops at the first error. Reading finds the current marker or
 * falls back to the older one, reads the two data texts first, then walks the shared key table and
 * gives defaults to optional keys that are missing. Every exit from reading passes through one
 * closure that clamps the record.
 */
#include "symbologies/databar/databar_tags.h"

#include <string>

#include "barcode/art/art_tags.h"
#include "barcode/color_settings.h"
#include "symbologies/databar/databar_keys.h"
#include "symbologies/databar/databar_params_ops.h"

namespace databar_tags_detail {
namespace {

constexpr std::string_view kCurrentMarkerValue = "QAVI4";

// A key missing from the family's table writes nothing and succeeds. Three tag kinds are derived
// rather than copied: the alignment comes from the linear placement, and two are fixed constants.
// Every other key writes its record field, flagged when it is a data text.
AIErr WriteKey(AIArtHandle group, RssFamily family, std::string_view key, Params_RSS& p) {
  const RssKey* k = FindRssKey(family, key);
  if (!k) return kNoErr;
  const std::string name(key);
  switch (k->tag) {
    case RssMissing::kAlignment: return WriteShortTag(group, name.c_str(), RssAlignmentOfPlacement(p.linearPlacement));
    case RssMissing::kConstant: return WriteRealTag(group, name.c_str(), kRssTextHeightMm);
    case RssMissing::kRatio: return WriteRealTag(group, name.c_str(), kRssCompositeLineRatio);
    default: break;
  }
  return WriteRecordTag(group, key, k->value, k->field(p), k->tag == RssMissing::kData, k->capacity);
}

}  // namespace
}  // namespace databar_tags_detail

namespace dbt = databar_tags_detail;

// A null block writes nothing and returns kNoErr. A failing write returns at once, and the tags
// already written stay on the group.
AIErr WriteRssArtTags(AIArtHandle group, const Params_RSS* block, RssFamily family) {
  if (!block) return kNoErr;
  Params_RSS p = *block;  // the key table hands out writable fields
  if (AIErr err = WriteRecordMarker(group, RssMarkerKey(family)); err != kNoErr) return err;
  for (std::string_view key : RssTagOrder(family))
    if (AIErr err = dbt::WriteKey(group, family, key, p); err != kNoErr) return err;
  return WriteColorTags(group, p.colorSettings);
}

// The older marker key is tried only when the current one fails. Only that second error is
// returned, and the record is not touched before it.
AIErr ReadRssArtTags(AIArtHandle group, Params_RSS& p, RssFamily family) {
  ParamTagKeys keys;
  if (ParamTagKeys::Read(group, RssMarkerKey(family), &keys, dbt::kCurrentMarkerValue) != kNoErr)
    if (AIErr err = ParamTagKeys::Read(group, RssOlderMarkerKey(family), &keys, dbt::kCurrentMarkerValue);
        err != kNoErr)
      return err;
  keys.KeepTwoLetterKeysBare();

  bool linearMissing = false, compositeMissing = false;
  // Every exit after the markers passes through here, so the record is clamped even on failure. A
  // missing 2-D text turns any result, success or error alike, into kPartlyRestoredErr.
  const auto finish = [&](AIErr err) {
    ClampRssParams(p, family);
    return compositeMissing ? kPartlyRestoredErr : err;
  };
  // The data texts first; a missing one keeps the record's text.
  const auto readData = [&](std::string_view key, bool* missing) {
    // This pointer is not checked, so both data keys must appear in every family's table.
    const RssKey& k = *FindRssKey(family, key);
    const AIErr err = ReadRecordTag(group, keys.Key(key), k.value, k.field(p), k.capacity, RecordOlder::kSame);
    if (err == kTagNotFoundErr) *missing = true;
    return err == kTagNotFoundErr ? kNoErr : err;
  };
  if (AIErr err = readData("X", &linearMissing); err != kNoErr) return finish(err);
  // Only the older layout reads E, and its text is thrown away. A missing E still ends reading,
  // and it counts as a partial restore when X was missing too.
  if (keys.older()) {
    std::string mark;
    if (AIErr err = ReadStringTag(group, keys.Key("E").c_str(), &mark); err != kNoErr)
      return finish(linearMissing ? kPartlyRestoredErr : err);
  }
  if (AIErr err = readData("Y", &compositeMissing); err != kNoErr) return finish(err);

  // The default is replaced once the ratio key is read. Only keys after that key in kRssKeys get
  // the read ratio in their defaults.
  double ratio = kRssCompositeLineRatio;
  for (const RssKey& k : kRssKeys) {
    const std::string_view key = k.keyOf(family);
    // Skips keys this family lacks, the data texts already read, and constants, which have nothing
    // to restore.
    if (key.empty() || k.tag == RssMissing::kData || k.tag == RssMissing::kConstant) continue;
    const std::string name = keys.Key(key);
    if (k.tag == RssMissing::kAlignment) {
      std::int16_t alignment = 0;
      if (AIErr err = ReadShortTag(group, name.c_str(), &alignment); err != kNoErr) return finish(err);
      p.linearPlacement = RssPlacementOfAlignment(alignment);
      continue;
    }
    if (k.tag == RssMissing::kRatio) {
      double value = 0;
      ratio = ReadRealTag(group, name.c_str(), &value) == kNoErr ? value : kRssCompositeLineRatio;
      continue;
    }
    const RecordOlder older = keys.older() && k.olderFixed ? RecordOlder::kFixed : RecordOlder::kSame;
    const AIErr err = ReadRecordTag(group, name, k.value, k.field(p), k.capacity, older);
    // Any failure, not just not-found, ends reading for a required key and gives an optional key
    // its default.
    if (err == kNoErr) continue;
    if (k.tag == RssMissing::kRequired) return finish(err);
    ApplyRssMissing(k.tag, k, p, ratio);
  }
  return finish(ReadColorTags(group, p.colorSettings));
}

AIErr WriteRss14ArtTags(AIArtHandle group, const Params_RSS* p) { return WriteRssArtTags(group, p, RssFamily::k14); }
AIErr WriteRssExpandedArtTags(AIArtHandle group, const Params_RSS* p) {
  return WriteRssArtTags(group, p, RssFamily::kExpanded);
}
AIErr WriteRssLimitedArtTags(AIArtHandle group, const Params_RSS* p) {
  return WriteRssArtTags(group, p, RssFamily::kLimited);
}
AIErr ReadRss14ArtTags(AIArtHandle group, Params_RSS& p) { return ReadRssArtTags(group, p, RssFamily::k14); }
AIErr ReadRssExpandedArtTags(AIArtHandle group, Params_RSS& p) {
  return ReadRssArtTags(group, p, RssFamily::kExpanded);
}
AIErr ReadRssLimitedArtTags(AIArtHandle group, Params_RSS& p) { return ReadRssArtTags(group, p, RssFamily::kLimited); }

template <RssFamily F>
AIErr WriteRssArtTagsOf(AIArtHandle group, const ParamsHeader* block) {
  return WriteRssArtTags(group, block ? &RssBlock(*block) : nullptr, F);
}
template <RssFamily F>
AIErr ReadRssArtTagsOf(AIArtHandle group, ParamsHeader* block) {
  // Unlike the writer, this needs a non-null block.
  return ReadRssArtTags(group, RssBlock(*block), F);
}
template AIErr WriteRssArtTagsOf<RssFamily::k14>(AIArtHandle, const ParamsHeader*);
template AIErr WriteRssArtTagsOf<RssFamily::kExpanded>(AIArtHandle, const ParamsHeader*);
template AIErr WriteRssArtTagsOf<RssFamily::kLimited>(AIArtHandle, const ParamsHeader*);
template AIErr ReadRssArtTagsOf<RssFamily::k14>(AIArtHandle, ParamsHeader*);
template AIErr ReadRssArtTagsOf<RssFamily::kExpanded>(AIArtHandle, ParamsHeader*);
template AIErr ReadRssArtTagsOf<RssFamily::kLimited>(AIArtHandle, ParamsHeader*);
