/*
 * Tags selected template objects with a mode's assignment string and reads such tags back off the
 * selection. Selection lists are walked so that a barcode symbol's group counts once and the
 * entries inside it that follow are passed over. Assignment writing clears each object's old tags
 * first and asks for an image folder at most once per call. The helpers also trim the panel
 * caption to its byte limit and remove a mode's tag from the selection. They also check that a
 * chosen field line still holds after the data file was saved again.
 */
#include "merge/modes/mode_assign.h"

#include <algorithm>

#include "barcode/art/art_tags.h"
#include "merge/assign/image_folder.h"
#include "merge/assign/template_scan.h"
#include "merge/data/data_file.h"
#include "merge/fit/text_fit.h"
#include "merge/modes/item_fill.h"
#include "merge/modes/layout_ctrlr.h"
#include "merge/panel/kumihan_view.h"
#include "merge/typed_number.h"
#include "plugin/globals.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "platform/suites/art.h"
#include "platform/suites/tag.h"
#include "platform/suites/text.h"
#include "platform/suites/user.h"

namespace {

// The caption box holds at most this many bytes.
constexpr std::size_t kAssignCaptionMaxBytes = 1055;

// Climbs the parent chain from art and is true when group is met. It stops on a read error, on a
// null parent, or after 1000 steps, so a chain that never ends cannot hang the loop.
bool IsArtInsideGroup(AIArtHandle art, AIArtHandle group) {
  const auto* arts = HostSuite<AIArtSuite>();
  AIArtHandle parent = nullptr;
  for (int depth = 0; depth < 1000 && arts->GetArtParent(art, &parent) == kNoErr && parent; ++depth, art = parent)
    if (parent == group) return true;
  return false;
}

}  // namespace

// GetArtType's error is not checked: when it fails, type keeps its starting -1.
std::int16_t AssignArtType(AIArtHandle art) {
  std::int16_t type = -1;
  HostSuite<AIArtSuite>()->GetArtType(art, &type);
  return type;
}

std::int32_t AssignTextFrameType(AIArtHandle frame) {
  AITextFrameType type = kPointTextType;
  if (HostSuite<AITextFrameSuite>()->GetType(frame, &type) != kNoErr) return -1;
  return type;
}

bool IsBarcodeParentGroup(AIArtHandle group) {
  std::string value;
  return HasItemBarcodeTag(group, &value) && value == kBarcodeTagParent;
}

void SkipBarcodeGroupParts(std::span<const AIArtHandle> objects, AIArtHandle group, std::size_t* i,
                           BarcodeGroupParts parts) {
  // With kEverything the count is unbounded and only the inside-group test stops the skip.
  // Otherwise a group holding, say, two text frames and one group passes over at most three
  // following entries.
  std::int32_t most = INT32_MAX;
  if (parts == BarcodeGroupParts::kTextFramesAndGroups) {
    most = 0;
    CountTextFramesAndGroups(group, &most);
  }
  // The skip ends at the first following entry that is not inside group, or at the end of the
  // list.
  for (std::int32_t k = 0; k < most && *i + 1 < objects.size() && IsArtInsideGroup(objects[*i + 1], group); ++k) ++*i;
}

void VisitAssignableObjects(std::span<const AIArtHandle> objects,
                            const std::function<bool(AIArtHandle object, std::int16_t type)>& visit) {
  for (std::size_t i = 0; i < objects.size(); ++i) {
    AIArtHandle object = objects[i];
    const std::int16_t type = AssignArtType(object);
    if (type == kGroupArt) {
      // Only a barcode's own group is visited, with its parts skipped so they are not visited
      // again; any other group is passed over.
      if (!IsBarcodeParentGroup(object)) continue;
      SkipBarcodeGroupParts(objects, object, &i, BarcodeGroupParts::kTextFramesAndGroups);
    } else if (type != kTextFrameArt && type != kPlacedArt && type != kRasterArt) {
      continue;
    }
    if (!visit(object, type)) return;
  }
}

AIErr WriteAssignments(std::span<const AIArtHandle> objects, const std::string& base, const char* tagKey,
                       bool fitText) {
  const bool emptyOutput = gQaviGlobals && gQaviGlobals->emptyFieldOutput;
  // Shared across every object of the call, so the image-folder question comes up at most once.
  bool folderChosen = false;
  for (AIArtHandle object : objects) {
    // Old tags are removed before the kind is checked, so objects that then get no tag (other
    // groups, barcode text) still lose their previous assignment.
    if (AIErr err = RemoveAssignTags(object); err != kNoErr) return err;
    std::string value = base;
    switch (AssignArtType(object)) {
      case kGroupArt:
        if (!IsBarcodeParentGroup(object)) continue;
        break;
      case kTextFrameArt: {
        if (HasItemBarcodeTag(object)) continue;
        if (emptyOutput) value += "*";
        if (fitText) {
          if (AIErr err = AppendTextWidthOption(object, true, &value); err != kNoErr) return err;
        }
        const AIErr err = AppendImageFolderChoice(object, &value, &folderChosen);
        // A cancelled folder choice still writes the tag, without a folder.
        if (err != kNoErr && err != kFolderChoiceCanceledErr) return err;
        break;
      }
      case kPlacedArt:
      case kRasterArt: break;
      default: continue;
    }
    if (AIErr err = WriteStringTag(object, tagKey, value); err != kNoErr) return err;
  }
  return kNoErr;
}

std::string CutAssignCaption(std::string text) {
  if (text.size() <= kAssignCaptionMaxBytes) return text;
  std::size_t end = kAssignCaptionMaxBytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.resize(end);
  return text;
}

AIErr ReadSelectionToShow(KumihanCtrlr& mode, ItemArtList* selection, bool* show) {
  *show = false;
  if (!mode.HasDataFile()) return kNoDataFileErr;
  QaviGlobals& g = *gQaviGlobals;
  if (g.suppressSelectionUpdate) {
    // Cleared here, so only the next selection notice is passed over, with show left false.
    g.suppressSelectionUpdate = 0;
    return kNoErr;
  }
  if (AIErr err = selection->ReadSelectedFillable(); err != kNoErr) return err;
  *show = true;
  return kNoErr;
}

void ResetSelectedAssignments(const char* tagKey) {
  ItemArtList selection;
  if (selection.ReadSelectedFillable() != kNoErr) return;
  const std::span<const AIArtHandle> objects = selection.Objects();
  bool asked = false;
  for (AIArtHandle object : objects) {
    std::string value;
    if (ReadStringTag(object, tagKey, &value) != kNoErr) continue;
    // The question comes once, only for a multiple selection, and only after the first object that
    // carries the tag; untagged objects never trigger it.
    if (objects.size() > 1 && !asked) {
      asked = true;
      AIBoolean yes = false;
      const auto* user = HostSuite<AIUserSuite>();
      if (!user || user->YesNoAlert(ToHostText(kResetAssignmentsQuestion).c_str(), &yes) != kNoErr || !yes) return;
    }
    if (HostSuite<AITagSuite>()->RemoveTag(object, tagKey) != kNoErr) return;
  }
}

bool ChosenFieldLineHolds(KumihanViewController& view, int line) {
  // A file unchanged since its list was read is trusted without reading it again.
  if (!DataFileChangedSinceDecided()) return true;
  ui::WindowRef fields = view.Item(view.Ids().fields);
  const std::u16string shown = ui::GetItemText(fields, line);
  {
    // As a selection shows a file saved again: nothing is asked here.
    const EncodingQuestionsWithheld quiet;
    // An empty or unreadable record box reloads record 1.
    view.GoToRecord(std::max(1, EditInteger(view.Item(view.Ids().record)).value_or(1)));
  }
  // The line must still exist and read exactly as before the reload.
  if (line < ui::GetCount(fields) && ui::GetItemText(fields, line) == shown) {
    ui::SetCurSel(fields, line);
    return true;
  }
  if (const auto* user = HostSuite<AIUserSuite>()) user->MessageAlert(ToHostText(kChosenFieldChangedMessage).c_str());
  return false;
}
