/*
 * Writes and reads the art tags of an rMQR symbol. Writing copies the block to the heap, then
 * writes the marker, each parameter tag in kRmqrTagOrder and the colour tags, and stops at the
 * first error. Reading needs the marker, then reads the mode tags, the data and the remaining rows
 * in that order, and clamps the block on every way out. The Of functions adapt the table's
 * ParamsHeader pointers.
 */
#include "symbologies/matrix/rmqr/rmqr_tags.h"

#include <memory>
#include <string>
#include <string_view>

#include "barcode/art/art_tags.h"
#include "symbologies/matrix/qr_family/qr_family_records.h"
#include "symbologies/matrix/rmqr/rmqr_keys.h"
#include "symbologies/matrix/rmqr/rmqr_params_ops.h"

namespace {

constexpr std::string_view kRmqrMarkerValue = "QAVI7";

}  // namespace

AIErr WriteRmqrArtTags(AIArtHandle group, const RmqrParams* block) {
  if (!block) return kNoErr;
  // The key table hands out writable fields; the block is far too large for the stack.
  const auto p = std::make_unique<RmqrParams>(*block);
  // The marker goes first, so a symbol that has any parameter tags also has its marker.
  if (AIErr err = WriteStringTag(group, kRmqrMarkerKey, kRmqrMarkerValue); err != kNoErr) return err;
  for (std::string_view key : kRmqrTagOrder)
    if (AIErr err = qr_family::WriteTag(group, key, *p, RmqrKeyOf); err != kNoErr) return err;
  return WriteColorTags(group, p->colorSettings);
}

AIErr ReadRmqrArtTags(AIArtHandle group, RmqrParams& p) {
  std::string marker;
  // Only the read's error matters here; a group without the marker returns before the block is
  // touched.
  if (AIErr err = ReadStringTag(group, kRmqrMarkerKey, &marker); err != kNoErr) return err;
  const auto tagKey = [](std::string_view key) { return std::string(key); };
  bool missing = false;
  // Every exit after the marker clamps the block, including partial reads; a missing data tag
  // turns only a successful read into kPartlyRestoredErr.
  const auto finish = [&](AIErr err) {
    ClampRmqrParams(p);
    return err == kNoErr && missing ? kPartlyRestoredErr : err;
  };
  if (AIErr err = qr_family::ReadModeTags(group, tagKey, p.modeChoice); err != kNoErr) return finish(err);
  if (AIErr err = qr_family::ReadDataIntoBlock(group, tagKey, p, &missing); err != kNoErr)
    return finish(err);
  return finish(qr_family::ReadTagRows(group, std::span<const std::string_view>(kRmqrTagReadOrder), RmqrKeyOf, tagKey,
                                       false, p));
}

AIErr WriteRmqrArtTagsOf(AIArtHandle group, const ParamsHeader* block) {
  return WriteRmqrArtTags(group, block ? &RmqrBlock(*block) : nullptr);
}
AIErr ReadRmqrArtTagsOf(AIArtHandle group, ParamsHeader* block) {
  return block ? ReadRmqrArtTags(group, RmqrBlock(*block)) : kNoErr;
}
