#include "merge/assign/template_scan.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "barcode/art/art_tags.h"
#include "barcode/art/art_walk.h"
#include "barcode/symbol_tags.h"
#include "merge/data/data_text.h"
#include "plugin/ai_error.h"
#include "plugin/globals.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "platform/suites/art.h"
#include "platform/suites/layer.h"
#include "platform/suites/path.h"
#include "platform/suites/tag.h"
#include "platform/suites/text.h"

namespace template_scan_detail {
namespace {

// UTF-16 units enough for kImagePlaceholderMaxBytes bytes of UTF-8: every unit gives at least one
// byte, and one more unit keeps a character that the byte cut then decides on.
constexpr std::int32_t kPlaceholderUnits = static_cast<std::int32_t>(kImagePlaceholderMaxBytes) + 1;

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }

// The user attributes of object with locked and hidden added for a locked or hidden layer.
AIErr ReadScanAttributes(AIArtHandle object, std::int32_t* attributes) {
  const auto* art = HostSuite<AIArtSuite>();
  std::int32_t attr = 0;
  if (AIErr err = art->GetArtUserAttr(object, kArtSelected | kArtLocked | kArtHidden, &attr); err != kNoErr) return err;
  AILayerHandle layer = nullptr;
  if (AIErr err = art->GetArtLayer(object, &layer); err != kNoErr) return err;
  if (layer) {
    const auto* layers = HostSuite<AILayerSuite>();
    AIBoolean editable = 1, visible = 1;
    if (AIErr err = layers->GetLayerEditable(layer, &editable); err != kNoErr) return err;
    if (AIErr err = layers->GetLayerVisible(layer, &visible); err != kNoErr) return err;
    if (!editable) attr |= kArtLocked;
    if (!visible) attr |= kArtHidden;
  }
  *attributes = attr & (kArtSelected | kArtLocked | kArtHidden);
  return kNoErr;
}

// The "VKT_pvdla_Barcode" tag's value; false when the object has none.
AIErr ReadBarcodePartTag(AIArtHandle object, bool* tagged, std::string* value) {
  const AIErr err = ReadStringTag(object, kBarcodeTagKey, value);
  *tagged = err == kNoErr;
  return err == kTagNotFoundErr || err == kTagWrongTypeErr ? kNoErr : err;
}

}  // namespace
}  // namespace template_scan_detail

namespace tsd = template_scan_detail;

const char* CurrentAssignTagKey() {
  if (!gQaviGlobals) return "";
  auto& key = gQaviGlobals->assignTagKey;
  key[sizeof key - 1] = '\0';
  return key;
}

AIErr ReadAssignTagValue(AIArtHandle object, const char* key, std::string* value) {
  const AIErr err = ReadStringTag(object, key, value);
  if (err != kNoErr || IsWellFormedUtf8(*value)) return err;
  // Older versions kept folder names in Shift_JIS: such a value reads as Shift_JIS (its "\" a folder
  // separator), a stray byte in a UTF-8 value as U+FFFD, whichever loses fewer characters.
  const std::int32_t shiftJis = gQaviGlobals ? gQaviGlobals->fallbackEncoding : kEncodingShiftJis;
  const DecodingLosses losses = DecodingLossesOf(*value, shiftJis, false);
  *value = losses.ShiftJisWins() ? ShiftJisToUtf8(*value, shiftJis, kTildeForOverline) : WellFormedUtf8(*value);
  return kNoErr;
}

AIErr ReadAssignTag(AIArtHandle object, AssignmentInfo* info, std::int16_t targetCode) {
  const char* key = CurrentAssignTagKey();
  if (!*key) return kNoErr;
  std::string value;
  const AIErr err = ReadAssignTagValue(object, key, &value);
  if (err == kTagNotFoundErr || err == kTagWrongTypeErr) return kNoErr;
  if (err != kNoErr) return err;
  info->fieldNumber = -1;
  ParseAssignValue(value, info, true);
  info->target = info->fieldNumber >= 0 ? targetCode : kTargetNone;
  return kNoErr;
}

AIErr ReadImagePlaceholder(AIArtHandle frame, AssignmentInfo* info, bool targetOnly) {
  const auto* frames = HostSuite<AITextFrameSuite>();
  AITextFrameType type = kPointTextType;
  if (AIErr err = frames->GetType(frame, &type); err != kNoErr) return err;
  ATETextRange range;
  if (AIErr err = frames->GetStoryRange(frame, &range); err != kNoErr) return err;
  // Only the start of a story can make a placeholder: convert no more than its first bytes need.
  range.end = std::min(range.end, range.start + tsd::kPlaceholderUnits);
  std::u16string text;
  if (AIErr err = HostSuite<ATETextRangeSuite>()->GetContents(range, &text); err != kNoErr) return err;
  if (!text.empty() && tsd::IsHighSurrogate(text.back())) text.pop_back();
  std::string utf8;
  try {
    utf8 = FromHostText(text);
  } catch (const ai::Error& e) {
    return e.code();
  }
  ParseImageValue(Utf8Prefix(utf8, kImagePlaceholderMaxBytes), type, info, targetOnly);
  return kNoErr;
}

namespace {

// A story runs through every frame of its thread and is filled through the first one: an
// assignment made on a later frame goes to the thread's first frame when that one has none of its
// own (its object counts as selected when the later one is), and the later frame keeps none.
AIErr FillThreadsThroughTheirFirstFrames(std::span<const AIArtHandle> objects, std::span<ArtInfo> entries) {
  std::unordered_map<AIArtHandle, std::size_t> at;  // made when a later frame is assigned
  for (std::size_t j = 0; j < objects.size(); ++j) {
    AssignmentInfo& later = entries[j].assignment;
    if (entries[j].artKind != kTextFrameArt || later.target == kTargetNone) continue;
    AIArtHandle story = nullptr;
    if (AIErr err = StoryFirstFrame(objects[j], &story); err != kNoErr) return err;
    if (story == objects[j]) continue;
    if (at.empty())
      for (std::size_t k = 0; k < objects.size(); ++k) at.emplace(objects[k], k);
    const auto first = at.find(story);
    if (first == at.end()) continue;
    AssignmentInfo& head = entries[first->second].assignment;
    if (head.target != kTargetNone) continue;
    const std::int32_t attributes = head.attributes | (later.attributes & 1);
    const std::int32_t frameType = head.textFrameType;
    head = later;
    head.attributes = attributes;
    head.textFrameType = frameType;
    later.target = kTargetNone;
  }
  return kNoErr;
}

}  // namespace

AIErr StoryFirstFrame(AIArtHandle frame, AIArtHandle* first) {
  *first = frame;
  const auto* frames = HostSuite<AITextFrameSuite>();
  std::int32_t index = 0;
  if (AIErr err = frames->GetFrameIndex(frame, &index); err != kNoErr) return err;
  if (index <= 0) return kNoErr;
  std::vector<AIArtHandle> thread;
  if (AIErr err = frames->GetThreadFrames(frame, &thread); err != kNoErr) return err;
  if (!thread.empty()) *first = thread.front();
  return kNoErr;
}

AIErr ReadTemplateAssignments(std::span<const AIArtHandle> objects, std::span<ArtInfo> entries, bool staticHeading) {
  const std::size_t count = std::min(objects.size(), entries.size());
  for (std::size_t j = 0; j < count; ++j) entries[j] = ArtInfo{};
  const auto* art = HostSuite<AIArtSuite>();
  constexpr std::size_t kNoSymbol = SIZE_MAX;
  std::size_t openSymbol = kNoSymbol;  // the barcode group whose locator is still to come
  for (std::size_t j = 0; j < count; ++j) {
    const AIArtHandle object = objects[j];
    ArtInfo& entry = entries[j];
    AssignmentInfo& info = entry.assignment;
    if (AIErr err = tsd::ReadScanAttributes(object, &info.attributes); err != kNoErr) return err;
    std::int16_t type = kUnknownArt;
    if (AIErr err = art->GetArtType(object, &type); err != kNoErr) return err;
    entry.artKind = type;

    bool barcodePart = false;
    std::string partValue;
    if (AIErr err = tsd::ReadBarcodePartTag(object, &barcodePart, &partValue); err != kNoErr) return err;
    if (barcodePart) {
      const bool symbolGroup = type == kGroupArt && partValue == kBarcodeTagParent;
      if (symbolGroup) {
        BarcodeKind kind = BarcodeKind::kNone;
        if (AIErr err = IdentifyBarcodeKind(object, &kind); err != kNoErr) return err;
        info.barcodeKind = static_cast<std::int16_t>(kind);
        if (AIErr err = ReadAssignTag(object, &info, kTargetBarcode); err != kNoErr) return err;
        // A locator belongs to its own symbol: a new symbol group closes the one before it.
        openSymbol = info.target == kTargetBarcode ? j : kNoSymbol;
      } else {
        if (partValue == kBarcodeTagLocator && openSymbol != kNoSymbol) {
          entries[openSymbol].assignment.locatorOffset =
              static_cast<std::int16_t>(std::min<std::size_t>(j - openSymbol, INT16_MAX));
          openSymbol = kNoSymbol;
        }
        info.target = kTargetNone;
      }
      entry.artKind = kArtMarkBarcode;
    } else if (type == kGroupArt) {
      AIBoolean layerGroup = 0;
      if (AIErr err = art->IsArtLayerGroup(object, &layerGroup); err != kNoErr) return err;
      if (layerGroup) entry.artKind = kArtMarkLayerGroup;
    } else if (type == kPlacedArt || type == kRasterArt) {
      if (AIErr err = ReadAssignTag(object, &info, kTargetImage); err != kNoErr) return err;
    } else if (type == kTextFrameArt) {
      AITextFrameType frameType = kPointTextType;
      if (AIErr err = HostSuite<AITextFrameSuite>()->GetType(object, &frameType); err != kNoErr) return err;
      info.textFrameType = frameType;
      if (AIErr err = ReadAssignTag(object, &info, kTargetText); err != kNoErr) return err;
      if (AIErr err = ReadImagePlaceholder(object, &info, false); err != kNoErr) return err;
    } else if (type == kPathArt) {
      AIBoolean guide = 0;
      if (AIErr err = HostSuite<AIPathSuite>()->GetPathGuide(object, &guide); err != kNoErr) return err;
      if (guide) entry.artKind = kArtMarkGuide;
    }
    if (staticHeading && info.role == kRoleHeading) info.role = kRoleStaticHeading;
  }
  return FillThreadsThroughTheirFirstFrames(objects.first(count), entries.first(count));
}

AIErr RemoveAssignTags(AIArtHandle object) {
  const auto* tags = HostSuite<AITagSuite>();
  return VisitAssignTags(object, [&](const std::string& key) { return tags->RemoveTag(object, key.c_str()); });
}

AIErr CountFillableObjects(AIArtHandle group, std::int32_t* count) {
  static constexpr std::int16_t kFillable[] = {kGroupArt, kPlacedArt, kRasterArt, kTextFrameArt};
  return CountArtDescendantsOfType(group, kFillable, count);
}

AIErr CountTextFramesAndGroups(AIArtHandle group, std::int32_t* count) {
  static constexpr std::int16_t kFramesAndGroups[] = {kGroupArt, kTextFrameArt};
  return CountArtDescendantsOfType(group, kFramesAndGroups, count);
}
