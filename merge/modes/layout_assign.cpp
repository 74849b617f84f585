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
#include "merge/modes/item_fill.h"
#include "merge/modes/mode_assign.h"
#include "merge/modes/serial_assign.h"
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
#include "platform/suites/user.h"

namespace {

void ShowLayoutError(AIErr err) {
  // A cancelled file choice is dropped without an alert.
  if (err != kNoErr && err != kFileChoiceCancelledErr) ShowErrorAlert(err);
}

}  // namespace

void LayoutCtrlr::SetAssignment(std::int16_t field, std::int16_t roleIndex, bool textWidth, bool emptyField) {
  if (!gQaviGlobals) return;
  AppContext context(gPlugin ? gPlugin->PluginRef() : nullptr);
  const std::int16_t role = RoleIndexToCode(roleIndex);
  // A negative role code clears the selection's assignments; the text-width and empty-field flags
  // are stored only when a role is assigned.
  if (role < 0) {
    ResetAssignments();
  } else {
    gQaviGlobals->layoutAutoTextWidth = textWidth ? 1 : 0;
    gQaviGlobals->emptyFieldOutput = emptyField ? 1 : 0;
    SetPageNumberAssignment(role, field);
  }
  ShowSelectionAssignment();
  // SetUndoText can throw ai::Error; catching it keeps the assignment that was already made.
  try {
    SetUndoText(KumihanModeName(kLayoutMode), false);
  } catch (const ai::Error&) {
    // The undo step keeps the host's own text.
  }
}

void LayoutCtrlr::SetPageNumberAssignment(std::int16_t role, std::int16_t field) {
  ItemArtList selection;
  if (AIErr err = selection.ReadSelectedFillable(); err != kNoErr) {
    ShowLayoutError(err);
    return;
  }
  const std::span<const AIArtHandle> objects = selection.Objects();
  // Roles other than the two page-number ones tag the selection with the field; field is 0-based
  // here and written 1-based.
  if (role != kRolePageNumber && role != kRolePageNumberLR) {
    if (!objects.empty()) ShowLayoutError(SetFieldAssignment(objects, field + 1, role));
    return;
  }
  // A text of several runs of digits asks which one counts from page to page, as in the serial mode.
  ShowLayoutError(WritePageNumberTags(objects, role, kAssignTagLayout, gQaviGlobals && gQaviGlobals->layoutAutoTextWidth));
}

AIErr LayoutCtrlr::SetFieldAssignment(std::span<const AIArtHandle> objects, std::int32_t fieldNumber, std::int16_t role) {
  // Example: the heading role with field index 2 writes "<HD>3".
  std::string base = role == kRoleHeading ? "<HD>" : role == kRoleStaticHeading ? "<ST>" : "";
  base += std::to_string(fieldNumber);
  return WriteAssignments(objects, base, kAssignTagLayout, gQaviGlobals && gQaviGlobals->layoutAutoTextWidth);
}

void LayoutCtrlr::ResetAssignments() { ResetSelectedAssignments(kAssignTagLayout); }

AIErr LayoutCtrlr::ShowSelectionAssignment() {
  ItemArtList selection;
  bool show = false;
  // Returns without showing anything when the read fails or ReadSelectionToShow says not to show.
  if (AIErr err = ReadSelectionToShow(*this, &selection, &show); err != kNoErr || !show) return err;
  const std::span<const AIArtHandle> objects = selection.Objects();

  AssignmentInfo info;
  std::int16_t roleSeen = kRoleInvalid;
  std::string caption;
  std::int32_t examined = 0;
  bool anyAssigned = false;
  std::optional<std::string> firstValue;
  bool differing = false;
  bool rolesDiffer = false;
  VisitAssignableObjects(objects, [&](AIArtHandle object, std::int16_t type) {
    const bool group = type == kGroupArt;
    std::string value;
    const AIErr read = ReadAssignTagValue(object, kAssignTagLayout, &value);
    // A missing, wrong-type or empty tag means unassigned: an unassigned group is counted but
    // skipped, and other objects compare as "...".
    if (read == kTagNotFoundErr || read == kTagWrongTypeErr || (read == kNoErr && value.empty())) {
      if (group) {
        ++examined;
        return true;
      }
      value = "...";
    } else if (read != kNoErr) {
      // Any other read error ends the visit with an empty caption.
      caption.clear();
      return false;
    } else {
      anyAssigned = true;
      info = AssignmentInfo{};
      if (type == kTextFrameArt) info.textFrameType = AssignTextFrameType(object);
      ParseAssignValue(value, &info, false);
      // Two assigned objects with different roles stop the visit, and the caption is the later
      // object's.
      if (roleSeen != kRoleInvalid && info.role != roleSeen) {
        rolesDiffer = true;
        caption = FormatFieldCaption(info);
        return false;
      }
      roleSeen = info.role;
    }
    // The first value is the one to match, so a later differing value, including "..." against an
    // assigned one, makes the caption "?" and stops the visit.
    if (firstValue && value != *firstValue) {
      differing = true;
      caption = "?";
      return false;
    }
    if (!firstValue) firstValue = value;
    ++examined;
    return true;
  });

  // The role shown is invalid when roles differ, the role seen when anything is assigned, and
  // kRoleNone otherwise.
  const std::int16_t role = rolesDiffer ? kRoleInvalid : anyAssigned ? roleSeen : kRoleNone;
  if (!differing && !rolesDiffer) {
    // With no value read, the caption is "..." if any group was examined and empty if nothing was.
    if (!firstValue) caption = examined > 0 ? "..." : "";
    else if (!anyAssigned || info.fieldNumber < 0) caption = "...";
  }
  // Whenever some object is assigned and no values differ, the caption comes from the last parsed
  // assignment.
  if (anyAssigned && !differing) caption = FormatFieldCaption(info);
  if (auto* layoutView = dynamic_cast<LayoutViewController*>(view)) {
    AssignmentInfo shown = info;
    shown.role = role;
    // The view gets the field 0-based, or -1 when nothing is assigned, and learns from examined
    // whether any object was looked at.
    layoutView->ShowAssignment(anyAssigned ? info.fieldNumber - 1 : -1, CutAssignCaption(caption), examined > 0, shown);
  }
  return kNoErr;
}
