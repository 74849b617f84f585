/*
 * Helpers shared by the item-by-item fill modes. ItemArtList owns a host art list read from the
 * selection, hands it out as a span and disposes of it in its destructor. The other functions
 * classify barcode-tagged objects and refill a placed or raster image or a barcode symbol in
 * place. Both refills take the object's landing with InPlaceLanding before the change and report
 * it to NoteCopyReach after a success.
 */
#include "merge/modes/item_fill.h"

#include <algorithm>

#include "barcode/art/art_tags.h"
#include "barcode/selection.h"
#include "barcode/symbol_tags.h"
#include "merge/fill/barcode_fill.h"
#include "merge/fill/copy_reach.h"
#include "merge/fill/fill_omissions.h"
#include "merge/fill/image_fill.h"
#include "merge/fill/record_copy.h"
#include "plugin/globals.h"
#include "plugin/suites.h"
#include "platform/suites/art.h"
#include "platform/suites/matching_art.h"

ItemArtList::~ItemArtList() {
  if (list_) HostSuite<AIMdMemorySuite>()->MdMemoryDisposeHandle(list_);
}

AIErr ItemArtList::ReadSelected() {
  // A selected group stands for its contents: they are selected first, so that the list holds
  // the members (a symbol's parts among them) after their group.
  AIArtHandleList all = nullptr;
  std::int32_t allCount = 0;
  // This call's own list is disposed of unused, and a nothing-selected result still lets the
  // matching read below run.
  const AIErr expanded = GetSelectedArtList(&all, &allCount, false);
  if (all) HostSuite<AIMdMemorySuite>()->MdMemoryDisposeHandle(all);
  if (expanded != kNoErr && expanded != kNothingSelectedErr) return expanded;
  return HostSuite<AIMatchingArtSuite>()->GetSelectedArt(&list_, &count_);
}

AIErr ItemArtList::ReadSelectedFillable() {
  AIMatchingArtSpec specs[4];
  const std::int16_t types[4] = {kTextFrameArt, kPlacedArt, kRasterArt, kGroupArt};
  // Each spec names one art type with the selected flag as both mask and value, so only selected
  // art of these four types is listed.
  for (int i = 0; i < 4; ++i) specs[i] = {types[i], kArtSelected, kArtSelected};
  return HostSuite<AIMatchingArtSuite>()->GetMatchingArt(specs, 4, &list_, &count_);
}

std::span<const AIArtHandle> ItemArtList::Objects() const {
  // A missing list or a count of zero or less gives an empty span, so callers can iterate without
  // checks.
  return list_ && count_ > 0 ? std::span<const AIArtHandle>(*list_, static_cast<std::size_t>(count_))
                             : std::span<const AIArtHandle>();
}

void DisposeIfValid(AIArtHandle art) {
  const auto* arts = HostSuite<AIArtSuite>();
  if (art && arts->ValidArt(art)) arts->DisposeArt(art);
}

bool HasItemBarcodeTag(AIArtHandle object, std::string* value) {
  std::string text;
  const bool tagged = ReadStringTag(object, kBarcodeTagKey, &text) == kNoErr;
  // The value is written even when the read fails, and then holds whatever the read left in text.
  if (value) *value = text;
  return tagged;
}

AIErr ClassifyBarcodeEntry(std::span<ArtInfo> entries, std::size_t j, AIArtHandle object, std::int16_t type,
                           const std::string& tag, std::size_t* openGroup, AIErr (*takeGroup)(AIArtHandle, ArtInfo&)) {
  ArtInfo& e = entries[j];
  // Only a group carrying the parent tag is a symbol's own group; a locator-tagged non-group
  // counts only while a group is open, and it closes that group.
  const bool group = type == kGroupArt && tag == kBarcodeTagParent;
  if (group) {
    BarcodeKind kind{};
    if (AIErr err = IdentifyBarcodeKind(object, &kind); err != kNoErr) return err;
    e.assignment.barcodeKind = static_cast<std::int16_t>(kind);
    if (AIErr err = takeGroup(object, e); err != kNoErr) return err;
    if (e.assignment.target == kTargetBarcode) *openGroup = j;
  } else if (type != kGroupArt && tag == kBarcodeTagLocator && *openGroup != kNoOpenBarcodeGroup) {
    // Example: a group at 3 and its locator at 5 give an offset of 2; larger distances stop at
    // INT16_MAX.
    entries[*openGroup].assignment.locatorOffset =
        static_cast<std::int16_t>(std::min<std::size_t>(j - *openGroup, INT16_MAX));
    *openGroup = kNoOpenBarcodeGroup;
  }
  e.artKind = kArtMarkBarcode;
  // Every tagged entry is marked as a barcode part, and non-group parts lose any target, so only
  // the group is filled.
  if (!group) e.assignment.target = kTargetNone;
  return kNoErr;
}

AIErr RelinkItemImage(AIArtHandle image, std::int16_t artKind, const std::string& text) {
  const std::string_view base = gQaviGlobals ? gQaviGlobals->dataFilePath : "";
  CopyLanding landing;
  if (AIErr err = InPlaceLanding(image, &landing); err != kNoErr) return err;
  const AIErr relinked =
      artKind == kPlacedArt ? RelinkPlacedImage(image, &text, base, 0, 0) : RelinkRasterImage(image, &text, base, 0, 0);
  if (relinked == kNoErr) return NoteCopyReach(image, landing);
  DisposeIfValid(image);
  // After a failed relink the image is deleted, and only the template-without-link error is passed
  // on; any other failure returns success.
  return relinked == kTemplateImageWithoutLinkErr ? relinked : kNoErr;
}

AIErr RegenerateItemBarcode(std::span<const AIArtHandle> objects, std::size_t j, const AssignmentInfo& entry,
                            const std::optional<std::string>& text, bool* replaced) {
  *replaced = false;
  // Without a locator offset nothing changes and *replaced stays false.
  if (entry.locatorOffset == kNoLocatorOffset) return kLocatorMissingErr;
  *replaced = true;  // from here on the old symbol goes, whether a new one replaces it or not
  SetFillField(entry.fieldNumber);
  if (!text) {
    NoteObjectLeftOut(kUndecodableFieldText);
    return kNoErr;
  }
  if (text->empty()) {
    NoteSymbolFieldEmpty();
    return kNoErr;
  }
  // A negative offset counts as 0; an index past the list passes a null locator. Example: j 4 with
  // offset 2 takes objects[6].
  const std::size_t at = j + static_cast<std::size_t>(std::max<std::int16_t>(entry.locatorOffset, 0));
  const AIArtHandle group = objects[j];
  const AIArtHandle locator = at < objects.size() ? objects[at] : nullptr;
  AIArtHandle built = nullptr;
  // Filled in place, no cell: the new symbol is judged against the artboard the old one stood on.
  CopyLanding landing;
  AIErr err = InPlaceLanding(group, &landing);
  if (err == kNoErr) err = RegenerateBarcodeFromField(group, locator, *text, 0, 0, entry.barcodeKind, true, &built);
  // -1 from the regeneration returns success with *replaced still true, so the old symbol goes.
  if (err == -1) return kNoErr;
  if (err == kNoErr) err = NoteCopyReach(built, landing);
  if (err != kNoErr) {
    *replaced = built != nullptr;
    return err;
  }
  const auto* arts = HostSuite<AIArtSuite>();
  AIArtHandle parent = nullptr;
  // layerGroup starts true, so a failed query leaves the new symbol where it was put; it moves
  // above the old group only when that group's parent is an ordinary group.
  AIBoolean layerGroup = true;
  if (built && arts->GetArtParent(group, &parent) == kNoErr && parent &&
      arts->IsArtLayerGroup(parent, &layerGroup) == kNoErr && !layerGroup)
    arts->ReorderArt(built, kPlaceAbove, group);
  return kNoErr;
}
