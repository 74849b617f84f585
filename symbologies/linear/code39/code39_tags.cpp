/*
 * Writes and reads the Code 39 parameter record as tags on a symbol's art group. Writing hands the
 * whole record and the key table to the shared record writer under the marker key. Reading first
 * reads the key set under that marker, which also tells whether the symbol uses the older key
 * scheme. It then reads the keys in a fixed order, filling defaults for keys that may be absent.
 * Every exit passes through one finish step that clamps the record and reports a missing data tag
 * as a partial restoration.
 */
#include "symbologies/linear/code39/code39_tags.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "barcode/art/art_tags.h"
#include "barcode/barcode_limits.h"
#include "barcode/color_settings.h"
#include "symbologies/linear/code39/code39_keys.h"
#include "symbologies/linear/code39/code39_params_ops.h"

namespace {

// The marker under which both the writer and ParamTagKeys::Read find the key set.
constexpr const char* kMarkerKey = "VKT_pvdla_CODE39__";

// The keys read in the fixed run of step "A" to "Z"; a missing one ends the reading, except the
// opacity (0) and the font kind (-1).
constexpr std::string_view kFixedRun[] = {"A", "B", "C", "D", "F", "G", "H", "J", "K", "L", "M", "N", "O",
                                          "P", "Q", "R", "R0", "S", "T", "T0", "U", "V", "W", "X", "Y", "Z"};

}  // namespace

AIErr WriteCode39ArtTags(AIArtHandle group, const Code39Params* block) {
  if (!block) return kNoErr;
  return WriteRecordTags<Code39Params>(group, kMarkerKey, *block, kCode39Keys);
}

AIErr ReadCode39ArtTags(AIArtHandle group, Code39Params* block) {
  if (!block) return kNoErr;
  Code39Params& p = *block;
  ParamTagKeys keys;
  if (AIErr err = ParamTagKeys::Read(group, kMarkerKey, &keys); err != kNoErr) return err;
  // Single-character keys are mapped through the key set, which differs for older symbols; longer
  // keys such as "R0" or "A2" are used as written.
  const auto keyOf = [&](std::string_view shortKey) {
    return shortKey.size() == 1 ? keys.Key(shortKey) : std::string(shortKey);
  };
  // FindCode39Key's result is dereferenced, so every key passed here must be present in
  // kCode39Keys.
  const auto read = [&](std::string_view shortKey) {
    return ReadRecordKeyTag(group, *FindCode39Key(shortKey), keyOf(shortKey), keys.older(), p);
  };
  bool dataMissed = false;
  // Every return after the key set is read goes through here, so the record is clamped even when
  // reading stops early. A missing data tag also outranks whatever error ended the reading.
  const auto finish = [&](AIErr err) {
    ClampCode39Params(p);
    return dataMissed ? kPartlyRestoredErr : err;
  };

  // A missing data tag does not stop the reading; it is only remembered so the result becomes
  // kPartlyRestoredErr.
  if (AIErr err = read("a"); err == kTagNotFoundErr)
    dataMissed = true;
  else if (err != kNoErr)
    return finish(err);

  if (keys.older()) {
    // One flag stood for "append a modulus 43 check character".
    bool append = false;
    // A set flag becomes check option 2 (the append choice); a clear or absent flag becomes option
    // 0. Both cases set check kind 0.
    if (AIErr err = ReadBoolTag(group, keys.Key("E").c_str(), &append); err != kNoErr && err != kTagNotFoundErr)
      return finish(err);
    p.checkOption = append ? 2 : 0;
    p.checkKind = 0;
  } else {
    for (std::string_view key : {"c", "d"})
      if (AIErr err = read(key); err != kNoErr) return finish(err);
  }

  for (std::string_view key : kFixedRun) {
    const AIErr err = read(key);
    if (err == kNoErr) continue;
    // In the fixed run, a missing key other than "R0" or "T0" ends the reading through finish.
    if (err == kTagNotFoundErr && key == "R0")
      p.opacity = 0;
    else if (err == kTagNotFoundErr && key == "T0")
      p.textStyle.styleKind = -1;
    else
      return finish(err);
  }

  if (AIErr err = read("b"); err == kTagNotFoundErr)
    p.excludedChars[0] = '\0';
  else if (err != kNoErr)
    return finish(err);

  // The ratio; older symbols kept the wide element width instead.
  if (AIErr err = read("e"); err == kTagNotFoundErr) {
    double wide = 0;
    // This runs after the fixed run, so narrowWidth already holds its read value. Example: a
    // stored wide width of 0.75 with a narrow width of 0.3 gives a ratio of 2.5, clamped to
    // kWideToNarrowLimits. With no such tag or a zero narrow width, the ratio falls back to 2.5.
    if (ReadRealTag(group, keyOf("I").c_str(), &wide) == kNoErr && p.narrowWidth > 0)
      p.wideRatio = std::clamp(wide / p.narrowWidth, kWideToNarrowLimits.lower, kWideToNarrowLimits.upper);
    else
      p.wideRatio = 2.5;
  } else if (err != kNoErr) {
    return finish(err);
  }

  // Each of these keys must map to a 32-bit integer field, which is set to 0 when its tag is
  // missing; std::get throws if the field holds another type.
  for (std::string_view key : {"f", "g", "h", "A2", "A3", "A4"}) {
    const AIErr err = read(key);
    if (err == kTagNotFoundErr)
      *std::get<std::int32_t*>(FindCode39Key(key)->field(p)) = 0;
    else if (err != kNoErr)
      return finish(err);
  }
  // The colours are read last, and their result still passes through finish, so the record is
  // clamped and a missing data tag is still reported.
  return finish(ReadColorTags(group, p.colors));
}
