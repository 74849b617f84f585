#include "merge/modes/mode_assign.h"

#include "barcode/art/art_tags.h"
#include "merge/assign/template_scan.h"
#include "merge/modes/item_fill.h"
#include "merge/modes/layout_ctrlr.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "platform/suites/art.h"
#include "platform/suites/tag.h"
#include "platform/suites/user.h"

namespace {

// The caption box holds at most this many bytes.
constexpr std::size_t kAssignCaptionMaxBytes = 1055;

bool IsArtInsideGroup(AIArtHandle art, AIArtHandle group) {
  const auto* arts = HostSuite<AIArtSuite>();
  AIArtHandle parent = nullptr;
  for (int depth = 0; depth < 1000 && arts->GetArtParent(art, &parent) == kNoErr && parent; ++depth, art = parent)
    if (parent == group) return true;
  return false;
}

}  // namespace

std::int16_t AssignArtType(AIArtHandle art) {
  std::int16_t type = -1;
  HostSuite<AIArtSuite>()->GetArtType(art, &type);
  return type;
}

bool IsBarcodeParentGroup(AIArtHandle group) {
  std::string value;
  return HasItemBarcodeTag(group, &value) && value == kBarcodeTagParent;
}

void SkipBarcodeGroupParts(std::span<const AIArtHandle> objects, AIArtHandle group, std::size_t* i) {
  std::int32_t parts = 0;
  CountTextFramesAndGroups(group, &parts);
  for (std::int32_t k = 0; k < parts && *i + 1 < objects.size() && IsArtInsideGroup(objects[*i + 1], group); ++k) ++*i;
}

void VisitAssignableObjects(std::span<const AIArtHandle> objects,
                            const std::function<bool(AIArtHandle object, std::int16_t type)>& visit) {
  for (std::size_t i = 0; i < objects.size(); ++i) {
    AIArtHandle object = objects[i];
    const std::int16_t type = AssignArtType(object);
    if (type == kGroupArt) {
      if (!IsBarcodeParentGroup(object)) continue;
      SkipBarcodeGroupParts(objects, object, &i);
    } else if (type != kTextFrameArt && type != kPlacedArt && type != kRasterArt) {
      continue;
    }
    if (!visit(object, type)) return;
  }
}

std::string CutAssignCaption(std::string text) {
  if (text.size() <= kAssignCaptionMaxBytes) return text;
  std::size_t end = kAssignCaptionMaxBytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.resize(end);
  return text;
}

void ResetSelectedAssignments(const char* tagKey) {
  ItemArtList selection;
  if (selection.ReadSelectedFillable() != kNoErr) return;
  const std::span<const AIArtHandle> objects = selection.Objects();
  bool asked = false;
  for (AIArtHandle object : objects) {
    std::string value;
    if (ReadStringTag(object, tagKey, &value) != kNoErr) continue;
    if (objects.size() > 1 && !asked) {
      asked = true;
      AIBoolean yes = false;
      const auto* user = HostSuite<AIUserSuite>();
      if (!user || user->YesNoAlert(ToHostText(kResetAssignmentsQuestion).c_str(), &yes) != kNoErr || !yes) return;
    }
    if (HostSuite<AITagSuite>()->RemoveTag(object, tagKey) != kNoErr) return;
  }
}
