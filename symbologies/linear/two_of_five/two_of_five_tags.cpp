/*
 * Writes a family symbol's parameters as art tags under the panel's marker and reads them back
 * into a TofParams block. Reading takes the data tag first, then an older symbol's check flag,
 * then every other key, then the colours. Each exit after the marker's keys are read passes
 * through finish, which clamps the block and reports a missing or refused data tag as
 * kPartlyRestoredErr.
 */
#include "symbologies/linear/two_of_five/two_of_five_tags.h"

#include <cstring>
#include <string>

#include "barcode/art/art_tags.h"
#include "barcode/barcode_types.h"
#include "barcode/color_settings.h"
#include "symbologies/linear/two_of_five/two_of_five.h"
#include "symbologies/linear/two_of_five/two_of_five_keys.h"
#include "symbologies/linear/two_of_five/two_of_five_params_ops.h"

namespace {

std::string MarkerKey(const TofSymbology& s) { return std::string(MarkerOf(s.kind).written); }

}  // namespace

AIErr WriteTofArtTags(BarcodeType type, AIArtHandle group, const TofParams* block) {
  if (!block) return kNoErr;
  const TofSymbology& s = TofSymbologyOf(type);
  return WriteRecordTags<TofParams>(group, MarkerKey(s).c_str(), *block, TofKeys(s.gap));
}

AIErr ReadTofArtTags(BarcodeType type, AIArtHandle group, TofParams& p) {
  const TofSymbology& s = TofSymbologyOf(type);
  ParamTagKeys keys;
  if (AIErr err = ParamTagKeys::Read(group, MarkerKey(s), &keys); err != kNoErr) return err;
  // One-letter keys follow the layout; the two-character keys came later and keep their names.
  const auto keyOf = [&](std::string_view shortKey) {
    // E.g. "X" is mapped through keys.Key, while a two-character key such as "P0" is used as
    // written.
    return shortKey.size() == 1 ? keys.Key(shortKey) : std::string(shortKey);
  };
  bool partly = false;
  const auto finish = [&](AIErr err) {
    ClampTofParams(type, p);
    // partly wins over err, so a later failing read still reports kPartlyRestoredErr once the data
    // was missing or refused.
    return partly ? kPartlyRestoredErr : err;
  };

  // The data first: it may be missing, and data longer than the encoder takes is refused.
  {
    std::uint8_t text[256] = {};
    const AIErr err = ReadPascalTag(group, keyOf("X").c_str(), text);
    // A missing tag and over-long data both count as partial. The block keeps its old data and
    // reading goes on, while any other error ends reading.
    if (err == kTagNotFoundErr || (err == kNoErr && text[0] > kTwoOf5MaxDataBytes))
      partly = true;
    else if (err != kNoErr)
      return finish(err);
    else
      std::memcpy(p.data, text, sizeof text);
  }

  // An older symbol kept only whether a check digit was appended, in "E" (so the gap is not read
  // from it, but set to one narrow element below); on the panels other than Interleaved 2 of 5 its
  // "N" was whether it had a frame.
  const bool older = keys.older();
  if (older) {
    bool appended = false;
    if (AIErr err = ReadBoolTag(group, keyOf("E").c_str(), &appended); err != kNoErr) return finish(err);
    // The kind comes from the row's olderKind (2, or 0 for MSI Plessey). The option is 2 when a
    // check digit was appended, else 0.
    p.checkKind = s.olderKind;
    p.checkOption = appended ? 2 : 0;
  }

  for (const TofKey& k : TofKeys(s.gap)) {
    // Skips the data key, already read, and for older symbols also the check keys and "E", which
    // held the appended flag instead.
    if (k.missing == RecordMissing::kPartly || (older && (k.missing == RecordMissing::kCheck || k.key == "E")))
      continue;
    if (older && s.type != BarcodeType::kInterleaved2of5 && k.key == "N") {
      bool frame = false;
      if (AIErr err = ReadBoolTag(group, keyOf("N").c_str(), &frame); err != kNoErr) return finish(err);
      // A frame maps to bearer kind 0, and no frame maps to 2.
      p.bearerKind = frame ? 0 : 2;
      continue;
    }
    const AIErr err = ReadRecordKeyTag(group, k, keyOf(k.key), older, p);
    if (err == kNoErr) continue;
    // A failed read is recovered only for keys with a default, and then only when the tag is
    // absent, or for the ratio key. Any other failure ends reading.
    switch (k.missing) {
      case RecordMissing::kDefault:
        if (err != kTagNotFoundErr) return finish(err);
        ApplyRecordMissingDefault(k, p);
        break;
      case RecordMissing::kRatio: {
        double wide = 0;
        // Derives the ratio from the wide width tag "H" and the narrow width, or uses 2.5 when
        // that tag cannot be read either.
        p.wideRatio = ReadRealTag(group, keyOf("H").c_str(), &wide) == kNoErr
                          ? TofRatioFromWideWidth(wide, p.narrowWidth)
                          : 2.5;
        break;
      }
      default: return finish(err);
    }
  }
  // An older symbol had no gap of its own: its characters stood one narrow element apart.
  if (older && s.gap) p.charGap = p.narrowWidth;
  // The colour tags' result is what finish reports unless partly is set.
  return finish(ReadColorTags(group, p.colors));
}

AIErr WriteTwoOf5ArtTags(AIArtHandle group, const TofParams* block) {
  return WriteTofArtTags(BarcodeType::kInterleaved2of5, group, block);
}
AIErr ReadTwoOf5ArtTags(AIArtHandle group, TofParams& p) {
  return ReadTofArtTags(BarcodeType::kInterleaved2of5, group, p);
}
AIErr WriteTwoOf5ArtTagsOf(AIArtHandle group, const ParamsHeader* block) {
  return WriteTwoOf5ArtTags(group, block ? &TofBlock(*block) : nullptr);
}
AIErr ReadTwoOf5ArtTagsOf(AIArtHandle group, ParamsHeader* block) {
  return block ? ReadTwoOf5ArtTags(group, TofBlock(*block)) : kNoErr;
}

AIErr WriteCodeTofArtTags(AIArtHandle group, const ParamsHeader* block) {
  return WriteTofArtTagsOf<BarcodeType::kCode2of5>(group, block);
}
AIErr WriteMtrxTofArtTags(AIArtHandle group, const ParamsHeader* block) {
  return WriteTofArtTagsOf<BarcodeType::kMatrix2of5>(group, block);
}
AIErr WriteNecTofArtTags(AIArtHandle group, const ParamsHeader* block) {
  return WriteTofArtTagsOf<BarcodeType::kNec2of5>(group, block);
}
AIErr WriteMsiPlssyArtTags(AIArtHandle group, const ParamsHeader* block) {
  return WriteTofArtTagsOf<BarcodeType::kMsi>(group, block);
}
AIErr ReadCodeTofArtTags(AIArtHandle group, ParamsHeader* block, std::int32_t) {
  return ReadTofArtTagsOf<BarcodeType::kCode2of5>(group, block);
}
AIErr ReadMtrxTofArtTags(AIArtHandle group, ParamsHeader* block, std::int32_t) {
  return ReadTofArtTagsOf<BarcodeType::kMatrix2of5>(group, block);
}
AIErr ReadNecTofArtTags(AIArtHandle group, ParamsHeader* block, std::int32_t) {
  return ReadTofArtTagsOf<BarcodeType::kNec2of5>(group, block);
}
AIErr ReadMsiPlssyArtTags(AIArtHandle group, ParamsHeader* block, std::int32_t) {
  return ReadTofArtTagsOf<BarcodeType::kMsi>(group, block);
}
