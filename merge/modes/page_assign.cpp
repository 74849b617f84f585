// The Page mode's assignments: the value's format, tagging the selection with a record and a
// field, renumbering, removing, and showing the selection's assignment in the panel.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "barcode/art/art_tags.h"
#include "merge/assign/assign_values.h"
#include "merge/assign/image_folder.h"
#include "merge/assign/template_scan.h"
#include "merge/data/data_file.h"
#include "merge/fit/text_fit.h"
#include "merge/modes/item_fill.h"
#include "merge/modes/layout_ctrlr.h"
#include "merge/modes/mode_assign.h"
#include "merge/modes/page_ctrlr.h"
#include "merge/modes/page_view.h"
#include "merge/panel/kumihan_view.h"
#include "plugin/ai_error.h"
#include "plugin/errors.h"
#include "plugin/globals.h"
#include "plugin/plugin_base.h"
#include "plugin/plugin_object.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "plugin/undo_text.h"
#include "platform/suites/art.h"
#include "platform/suites/tag.h"
#include "platform/suites/user.h"

namespace {

// The number text holds whole (spaces and a sign before it allowed, as "%d" reads it; "*" marks
// after it, which belong to the value); nothing when there is none, it does not fit, or anything
// else follows it ("2.7", "2-3", "2x"): a number read in part would name another field or record.
template <typename Int>
std::optional<Int> WholeNumber(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
  if (at < text.size() && text[at] == '+') ++at;
  Int value{};
  const auto [end, ec] = std::from_chars(text.data() + at, text.data() + text.size(), value);
  if (ec != std::errc() || end == text.data() + at) return std::nullopt;
  for (const char* c = end; c != text.data() + text.size(); ++c)
    if (*c != '*') return std::nullopt;
  return value;
}

}  // namespace

void ParsePageAssignValue(std::string_view value, AssignmentInfo* info) {
  info->recordNumber = -1;
  info->fieldNumber = -1;
  info->imageFolder.reset();
  if (value.empty()) return;
  std::size_t stop = value.size();
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    if (c == '*') {
      info->emptyAllowed = 1;
    } else if (c == ':') {
      info->imageFolder = std::string(value.substr(i + 1));
      stop = i;
      break;
    } else if (std::isalpha(static_cast<unsigned char>(c))) {
      ParseTextWidthOption(value.substr(i), info);
      stop = i;
      break;
    }
  }
  // A document's tag may hold anything: a head longer than the format allows names no field.
  const std::string_view head = value.substr(0, stop);
  if (head.size() > kAssignPartMaxChars) return;
  const std::size_t dash = head.find('-');
  if (dash == std::string_view::npos) return;
  const auto record = WholeNumber<std::int32_t>(head.substr(0, dash));
  const auto field = WholeNumber<std::int16_t>(head.substr(dash + 1));
  if (record) info->recordNumber = *record;
  if (field) info->fieldNumber = *field;
}

AIErr ReadPageAssignTag(AIArtHandle object, AssignmentInfo* info, std::int16_t targetCode) {
  std::string value;
  const AIErr err = ReadAssignTagValue(object, kAssignTagPage, &value);
  if (err == kTagNotFoundErr || err == kTagWrongTypeErr) return kNoErr;
  if (err != kNoErr) return err;
  ParsePageAssignValue(value, info);
  info->target = info->recordNumber >= 1 && info->fieldNumber >= 1 ? targetCode : kTargetNone;
  return kNoErr;
}

void PageCtrlr::SetAssignment(std::int16_t field, std::int16_t action, bool textWidth, bool emptyField) {
  if (!gQaviGlobals) return;
  QaviGlobals& g = *gQaviGlobals;
  AppContext context(gPlugin ? gPlugin->PluginRef() : nullptr);
  if (action == 1) {
    g.pageAutoTextWidth = textWidth ? 1 : 0;
    g.emptyFieldOutput = emptyField ? 1 : 0;
    ItemArtList selection;
    AIErr err = selection.ReadSelectedFillable();
    if (err == kNoErr && !selection.Objects().empty())
      err = WritePageAssignments(selection.Objects(), g.pageRecord, field + 1);
    if (err != kNoErr && err != kFolderChoiceCanceledErr) ShowErrorAlert(err);
  } else if (action == 2) {
    RenumberPageAssignments(g.pageRecord);
  } else if (action == 0 || action == -1) {
    ResetPageAssignments();
  }
  ShowSelectionAssignment();
  try {
    SetUndoText(KumihanModeName(kPageMode), false);
  } catch (const ai::Error&) {
    // The undo step keeps the host's own text.
  }
}

AIErr PageCtrlr::WritePageAssignments(std::span<const AIArtHandle> objects, std::int32_t record, std::int32_t field) {
  const std::string base = std::to_string(record) + "-" + std::to_string(field);
  return WriteAssignments(objects, base, kAssignTagPage, gQaviGlobals && gQaviGlobals->pageAutoTextWidth);
}

void PageCtrlr::RenumberPageAssignments(std::int32_t record) {
  ItemArtList selection;
  if (selection.ReadSelectedFillable() != kNoErr) return;
  VisitAssignableObjects(selection.Objects(), [record](AIArtHandle object, std::int16_t) {
    std::string value;
    if (ReadAssignTagValue(object, kAssignTagPage, &value) != kNoErr || value.empty()) return true;
    const std::size_t dash = value.find('-');
    return dash != std::string::npos &&
           WriteStringTag(object, kAssignTagPage, std::to_string(record) + value.substr(dash)) == kNoErr;
  });
}

void PageCtrlr::ResetPageAssignments() { ResetSelectedAssignments(kAssignTagPage); }

AIErr PageCtrlr::ShowSelectionAssignment() {
  ItemArtList selection;
  bool show = false;
  if (AIErr err = ReadSelectionToShow(*this, &selection, &show); err != kNoErr || !show) return err;
  const std::span<const AIArtHandle> objects = selection.Objects();

  AssignmentInfo info;
  std::string caption;
  std::int32_t examined = 0;
  bool anyAssigned = false;
  std::optional<std::string> kept;
  bool differing = false;
  VisitAssignableObjects(objects, [&](AIArtHandle object, std::int16_t type) {
    const bool group = type == kGroupArt;
    std::string value;
    const AIErr read = ReadAssignTagValue(object, kAssignTagPage, &value);
    if (read == kTagNotFoundErr || read == kTagWrongTypeErr) {
      if (group) {
        ++examined;
        return true;
      }
      value = "...";
    } else if (read != kNoErr) {
      caption.clear();
      return false;
    } else if (!value.empty()) {
      anyAssigned = true;
      info = AssignmentInfo{};
      if (type == kTextFrameArt) info.textFrameType = AssignTextFrameType(object);
      ParsePageAssignValue(value, &info);
    }
    if (kept && value != *kept) {
      differing = true;
      caption = "?";
      return false;
    }
    kept = value;
    ++examined;
    return true;
  });

  if (!differing) {
    // A value that names no record or field is shown as it stands, never as another assignment.
    const bool readable = info.recordNumber >= 1 && info.fieldNumber >= 1;
    bool pastData = false;
    if (kept && !kept->empty()) {
      if (!readable || *kept == "...") {
        caption = "...";
      } else if (KumihanViewController* panelView = KumihanView(); panelView && HasDataFile()) {
        gQaviGlobals->pageRecord = info.recordNumber;
        // A selection asks nothing of the data file: a file saved again is shown as changed.
        const EncodingQuestionsWithheld quiet;
        panelView->GoToRecord(info.recordNumber);
        // The list stands at the file's end when the file does not hold that record.
        pastData = gQaviGlobals->pageRecord != info.recordNumber;
      }
    } else {
      caption = examined > 0 ? "..." : "";
    }
    if (anyAssigned && readable) caption = FormatFieldCaption(info) + (pastData ? kRecordPastDataNote : "");
    else if (anyAssigned && kept && *kept != "...") caption = kUnreadableAssignmentHead + *kept;
  }
  if (auto* pageView = dynamic_cast<PageViewController*>(view))
    pageView->ShowAssignment(anyAssigned && info.recordNumber >= 1 ? info.fieldNumber - 1 : -1, CutAssignCaption(caption), examined > 0, info);
  return kNoErr;
}
