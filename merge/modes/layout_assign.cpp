// The Layout mode's field assignments: tagging the selected template objects with a field and a
// role, removing the tags, and showing the selection's assignment in the panel.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "barcode/art/art_tags.h"
#include "merge/assign/assign_values.h"
#include "merge/assign/image_folder.h"
#include "merge/assign/template_scan.h"
#include "merge/fit/text_fit.h"
#include "merge/modes/layout_ctrlr.h"
#include "merge/modes/layout_view.h"
#include "plugin/ai_error.h"
#include "plugin/errors.h"
#include "plugin/globals.h"
#include "plugin/plugin_base.h"
#include "plugin/plugin_object.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "plugin/undo_text.h"
#include "platform/suites/art.h"
#include "platform/suites/matching_art.h"
#include "platform/suites/tag.h"
#include "platform/suites/text.h"
#include "platform/suites/user.h"

namespace {

// The caption box holds at most this many bytes.
constexpr std::size_t kLayoutCaptionMaxBytes = 1055;

// The selected text frames, placed and raster images and groups, in document order; the host's
// list is released on every path.
class LayoutSelection {
 public:
  AIErr Read() {
    AIMatchingArtSpec specs[4];
    const std::int16_t types[4] = {kTextFrameArt, kPlacedArt, kRasterArt, kGroupArt};
    for (int i = 0; i < 4; ++i) specs[i] = {types[i], kArtSelected, kArtSelected};
    return HostSuite<AIMatchingArtSuite>()->GetMatchingArt(specs, 4, &list_, &count_);
  }
  ~LayoutSelection() {
    if (list_) HostSuite<AIMdMemorySuite>()->MdMemoryDisposeHandle(list_);
  }
  LayoutSelection() = default;
  LayoutSelection(const LayoutSelection&) = delete;
  LayoutSelection& operator=(const LayoutSelection&) = delete;
  std::span<const AIArtHandle> Objects() const {
    return list_ && count_ > 0 ? std::span<const AIArtHandle>(*list_, static_cast<std::size_t>(count_))
                               : std::span<const AIArtHandle>();
  }

 private:
  AIArtHandleList list_ = nullptr;
  std::int32_t count_ = 0;
};

std::int16_t ArtTypeOf(AIArtHandle art) {
  std::int16_t type = -1;
  HostSuite<AIArtSuite>()->GetArtType(art, &type);
  return type;
}

// Whether object carries the barcode tag, and with which value.
bool HasBarcodeTag(AIArtHandle object, std::string* value = nullptr) {
  std::string text;
  const bool tagged = ReadStringTag(object, kBarcodeTagKey, &text) == kNoErr;
  if (value) *value = text;
  return tagged;
}

bool IsInsideGroup(AIArtHandle art, AIArtHandle group) {
  const auto* arts = HostSuite<AIArtSuite>();
  AIArtHandle parent = nullptr;
  for (int depth = 0; depth < 1000 && arts->GetArtParent(art, &parent) == kNoErr && parent; ++depth, art = parent)
    if (parent == group) return true;
  return false;
}

bool IsBarcodeGroup(AIArtHandle group) {
  std::string value;
  return HasBarcodeTag(group, &value) && value == kBarcodeTagParent;
}

void ShowLayoutError(AIErr err) {
  if (err != kNoErr && err != kFileChoiceCancelledErr) ShowErrorAlert(err);
}

std::string CutCaption(std::string text) {
  if (text.size() <= kLayoutCaptionMaxBytes) return text;
  std::size_t end = kLayoutCaptionMaxBytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.resize(end);
  return text;
}

}  // namespace

void LayoutCtrlr::SetAssignment(std::int16_t field, std::int16_t roleIndex, bool textWidth, bool emptyField) {
  if (!gQaviGlobals) return;
  AppContext context(gPlugin ? gPlugin->PluginRef() : nullptr);
  const std::int16_t role = RoleIndexToCode(roleIndex);
  if (role < 0) {
    ResetAssignments();
  } else {
    gQaviGlobals->layoutAutoTextWidth = textWidth ? 1 : 0;
    gQaviGlobals->emptyFieldOutput = emptyField ? 1 : 0;
    SetPageNumberAssignment(role, field);
  }
  ShowSelectionAssignment();
  try {
    SetUndoText(KumihanModeName(kLayoutMode), false);
  } catch (const ai::Error&) {
    // The undo step keeps the host's own text.
  }
}

void LayoutCtrlr::SetPageNumberAssignment(std::int16_t role, std::int16_t field) {
  LayoutSelection selection;
  if (AIErr err = selection.Read(); err != kNoErr) {
    ShowLayoutError(err);
    return;
  }
  const std::span<const AIArtHandle> objects = selection.Objects();
  if (role != kRolePageNumber && role != kRolePageNumberLR) {
    if (!objects.empty()) ShowLayoutError(SetFieldAssignment(objects, field + 1, role));
    return;
  }
  const std::string base = role == kRolePageNumber ? "<N1>" : "<N2>";
  const bool fitText = gQaviGlobals && gQaviGlobals->layoutAutoTextWidth;
  for (AIArtHandle object : objects) {
    AIErr err = RemoveAssignTags(object);
    if (err == kNoErr && ArtTypeOf(object) == kTextFrameArt && !HasBarcodeTag(object)) {
      std::string value = base;
      if (fitText) err = AppendTextWidthOption(object, false, &value);
      if (err == kNoErr) err = WriteStringTag(object, kAssignTagLayout, value);
    }
    if (err != kNoErr) {
      ShowLayoutError(err);
      return;
    }
  }
}

AIErr LayoutCtrlr::SetFieldAssignment(std::span<const AIArtHandle> objects, std::int32_t fieldNumber, std::int16_t role) {
  std::string base = role == kRoleHeading ? "<HD>" : role == kRoleStaticHeading ? "<ST>" : "";
  base += std::to_string(fieldNumber);
  const bool emptyOutput = gQaviGlobals && gQaviGlobals->emptyFieldOutput;
  const bool fitText = gQaviGlobals && gQaviGlobals->layoutAutoTextWidth;
  bool folderChosen = false;
  for (AIArtHandle object : objects) {
    if (AIErr err = RemoveAssignTags(object); err != kNoErr) return err;
    std::string value = base;
    switch (ArtTypeOf(object)) {
      case kGroupArt:
        if (!IsBarcodeGroup(object)) continue;
        break;
      case kTextFrameArt: {
        if (HasBarcodeTag(object)) continue;
        if (emptyOutput) value += "*";
        if (fitText) {
          if (AIErr err = AppendTextWidthOption(object, true, &value); err != kNoErr) return err;
        }
        const AIErr err = AppendImageFolderChoice(object, &value, &folderChosen);
        if (err != kNoErr && err != kFolderChoiceCanceledErr) return err;
        break;
      }
      case kPlacedArt:
      case kRasterArt: break;
      default: continue;
    }
    if (AIErr err = WriteStringTag(object, kAssignTagLayout, value); err != kNoErr) return err;
  }
  return kNoErr;
}

void LayoutCtrlr::ResetAssignments() {
  LayoutSelection selection;
  if (selection.Read() != kNoErr) return;
  const std::span<const AIArtHandle> objects = selection.Objects();
  bool asked = false;
  for (AIArtHandle object : objects) {
    std::string value;
    if (ReadStringTag(object, kAssignTagLayout, &value) != kNoErr) continue;
    if (objects.size() > 1 && !asked) {
      asked = true;
      AIBoolean yes = false;
      const auto* user = HostSuite<AIUserSuite>();
      if (!user || user->YesNoAlert(ToHostText(kResetAssignmentsQuestion).c_str(), &yes) != kNoErr || !yes) return;
    }
    if (HostSuite<AITagSuite>()->RemoveTag(object, kAssignTagLayout) != kNoErr) return;
  }
}

AIErr LayoutCtrlr::ShowSelectionAssignment() {
  if (!HasDataFile()) return kNoDataFileErr;
  QaviGlobals& g = *gQaviGlobals;
  if (g.suppressSelectionUpdate) {
    g.suppressSelectionUpdate = 0;
    return kNoErr;
  }
  LayoutSelection selection;
  if (AIErr err = selection.Read(); err != kNoErr) return err;
  const std::span<const AIArtHandle> objects = selection.Objects();

  AssignmentInfo info;
  std::int16_t roleSeen = kRoleInvalid;
  std::string caption;
  std::int32_t examined = 0;
  bool anyAssigned = false;
  std::optional<std::string> firstValue;
  bool differing = false;
  bool rolesDiffer = false;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    AIArtHandle object = objects[i];
    const std::int16_t type = ArtTypeOf(object);
    const bool group = type == kGroupArt;
    if (group) {
      if (!IsBarcodeGroup(object)) continue;
      // The symbol's own parts that follow the group in the list are not examined on their own;
      // only entries inside the group are passed over, so an object after it is never lost.
      std::int32_t parts = 0;
      CountTextFramesAndGroups(object, &parts);
      for (std::int32_t k = 0; k < parts && i + 1 < objects.size() && IsInsideGroup(objects[i + 1], object); ++k) ++i;
    } else if (type != kTextFrameArt && type != kPlacedArt && type != kRasterArt) {
      continue;
    }
    std::string value;
    const AIErr read = ReadStringTag(object, kAssignTagLayout, &value);
    if (read == kTagNotFoundErr || read == kTagWrongTypeErr || (read == kNoErr && value.empty())) {
      if (group) {
        ++examined;
        continue;
      }
      value = "...";
    } else if (read != kNoErr) {
      caption.clear();
      break;
    } else {
      anyAssigned = true;
      info = AssignmentInfo{};
      if (type == kTextFrameArt) {
        AITextFrameType frameType = kPointTextType;
        info.textFrameType = HostSuite<AITextFrameSuite>()->GetType(object, &frameType) == kNoErr ? frameType : -1;
      }
      ParseAssignValue(value, &info, false);
      if (roleSeen != kRoleInvalid && info.role != roleSeen) {
        rolesDiffer = true;
        caption = FormatFieldCaption(info);
        break;
      }
      roleSeen = info.role;
    }
    if (firstValue && value != *firstValue) {
      differing = true;
      caption = "?";
      break;
    }
    if (!firstValue) firstValue = value;
    ++examined;
  }

  const std::int16_t role = rolesDiffer ? kRoleInvalid : anyAssigned ? roleSeen : kRoleNone;
  if (!differing && !rolesDiffer) {
    if (!firstValue) caption = examined > 0 ? "..." : "";
    else if (!anyAssigned || info.fieldNumber < 0) caption = "...";
  }
  if (anyAssigned && !differing) caption = FormatFieldCaption(info);
  if (auto* layoutView = dynamic_cast<LayoutViewController*>(view)) {
    AssignmentInfo shown = info;
    shown.role = role;
    layoutView->ShowAssignment(anyAssigned ? info.fieldNumber - 1 : -1, CutCaption(caption), examined > 0, shown);
  }
  return kNoErr;
}
