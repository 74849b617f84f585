// The Page mode's bulk import: every selected object filled from the record and field its Page
// assignment names.
#include <algorithm>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "barcode/art/art_tags.h"
#include "barcode/symbol_tags.h"
#include "merge/assign/assign_values.h"
#include "merge/assign/template_scan.h"
#include "merge/fill/copy_reach.h"
#include "merge/fill/fill_omissions.h"
#include "merge/fill/image_fill.h"
#include "merge/fill/text_fill.h"
#include "merge/modes/item_fill.h"
#include "merge/modes/item_readers.h"
#include "merge/modes/page_ctrlr.h"
#include "merge/run/imposition.h"
#include "merge/run/run_plan.h"
#include "plugin/globals.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "platform/suites/art.h"
#include "platform/suites/text.h"
#include "platform/suites/user.h"

namespace {

bool IsPagePlaceholder(std::int16_t target) {
  return target == kTargetLinkedPlaceholder || target == kTargetEmbeddedPlaceholder;
}

// One entry per object, read from the objects' Page assignments.
AIErr ClassifyPageObjects(std::span<const AIArtHandle> objects, std::vector<ArtInfo>* entries) {
  const auto* arts = HostSuite<AIArtSuite>();
  entries->assign(objects.size(), ArtInfo{});
  std::size_t openGroup = kNoOpenBarcodeGroup;
  for (std::size_t j = 0; j < objects.size(); ++j) {
    ArtInfo& e = (*entries)[j];
    std::int16_t type = -1;
    if (AIErr err = arts->GetArtType(objects[j], &type); err != kNoErr) return err;
    e.artKind = type;
    std::string tag;
    if (HasItemBarcodeTag(objects[j], &tag)) {
      // The symbol's own group is filled when its Page assignment names a field.
      auto takeGroup = [](AIArtHandle group, ArtInfo& entry) {
        return ReadPageAssignTag(group, &entry.assignment, kTargetBarcode);
      };
      if (AIErr err = ClassifyBarcodeEntry(*entries, j, objects[j], type, tag, &openGroup, takeGroup); err != kNoErr)
        return err;
    } else if (type == kPlacedArt || type == kRasterArt) {
      if (AIErr err = ReadPageAssignTag(objects[j], &e.assignment, kTargetImage); err != kNoErr) return err;
    } else if (type == kTextFrameArt) {
      AITextFrameType frameType = kPointTextType;
      if (AIErr err = HostSuite<AITextFrameSuite>()->GetType(objects[j], &frameType); err != kNoErr) return err;
      e.assignment.textFrameType = frameType;
      if (AIErr err = ReadPageAssignTag(objects[j], &e.assignment, kTargetText); err != kNoErr) return err;
      // Only an assigned placeholder takes an image; an unassigned one is left as it is.
      if (e.assignment.target != kTargetNone) {
        if (AIErr err = ReadImagePlaceholder(objects[j], &e.assignment, false); err != kNoErr) return err;
      }
    }
  }
  return kNoErr;
}

// The text of an entry's record and field, UTF-8 (with symbolText, as a symbol takes it too). A
// missing record or field is an empty text.
AIErr ReadPageEntryText(const AssignmentInfo& a, char separator, std::string* text,
                        std::optional<std::string>* symbolText) {
  const QaviGlobals& g = *gQaviGlobals;
  AssignmentInfo item;
  item.recordNumber = std::max(a.recordNumber, 1);
  item.fieldNumber = std::max<std::int16_t>(a.fieldNumber, 1);
  AIErr err = ReadItemField(g.dataFilePath, item, text, separator, true, symbolText);
  if (err == kDataEndOfFileErr) err = kNoErr;
  return err;
}

// Fills a text frame entry (see the bulk import's rules).
AIErr FillPageTextFrame(AIArtHandle frame, const AssignmentInfo& a, const std::string& text) {
  const QaviGlobals& g = *gQaviGlobals;
  std::int16_t target = a.target;
  if (target == kTargetNone) return kNoErr;
  if (text.empty()) {
    if (!a.emptyAllowed) {
      DisposeIfValid(frame);
      return kNoErr;
    }
    target = kTargetText;
  }
  // Options only when the assignment carries a text-width option: one without is fitted by the
  // mode's automatic setting, as in the Layout fill.
  if (target == kTargetText) {
    // Filled in place: a text that grows past the artboard the frame stood on is named.
    CopyLanding landing;
    if (AIErr err = InPlaceLanding(frame, &landing); err != kNoErr) return err;
    if (AIErr err = SetTextFrameText(frame, text, 0, 0, a.fitMode >= 0 ? &a : nullptr); err != kNoErr) return err;
    return text.empty() ? kNoErr : NoteCopyReach(frame, landing);
  }
  if (IsPagePlaceholder(target)) {
    CopyLanding landing;
    if (AIErr err = InPlaceLanding(frame, &landing); err != kNoErr) return err;
    AIArtHandle image = nullptr;
    if (PlaceImageForTextFrame(frame, text, g.dataFilePath, 0, 0, a, &image) == kNoErr) {
      DisposeIfValid(frame);
      return NoteCopyReach(image, landing);
    }
    if (a.emptyAllowed) return SetTextFrameText(frame, std::string_view(), 0, 0, nullptr);
    DisposeIfValid(frame);
  }
  return kNoErr;
}

// The frame a text assignment fills: a later frame of a thread fills the story through the
// thread's first frame, unless that frame holds a Page assignment of its own (null: nothing to
// fill). Image placeholders keep their own frame.
AIErr PageStoryFrame(AIArtHandle frame, const AssignmentInfo& a, AIArtHandle* target) {
  *target = frame;
  if (a.target != kTargetText) return kNoErr;
  AIArtHandle first = nullptr;
  if (AIErr err = StoryFirstFrame(frame, &first); err != kNoErr) return err;
  if (first == frame) return kNoErr;
  AssignmentInfo own;
  if (AIErr err = ReadPageAssignTag(first, &own, kTargetText); err != kNoErr) return err;
  *target = own.target == kTargetNone ? first : nullptr;
  return kNoErr;
}

AIErr FillPageEntries(std::span<const AIArtHandle> objects, std::span<const ArtInfo> entries, std::vector<bool>* replaced) {
  QaviGlobals& g = *gQaviGlobals;
  const char separator = ItemSeparatorByte();
  g.imageWarningShown = 0;
  const auto* user = HostSuite<AIUserSuite>();
  const auto total = static_cast<std::int32_t>(std::min<std::size_t>(entries.size(), INT32_MAX));
  for (std::size_t j = 0; j < objects.size(); ++j) {
    const ArtInfo& e = entries[j];
    const AssignmentInfo& a = e.assignment;
    const AIArtHandle object = objects[j];
    std::string text;
    std::optional<std::string> symbolText = std::string();
    if (a.target != kTargetNone) {
      const bool symbol = e.artKind == kArtMarkBarcode;
      if (AIErr err = ReadPageEntryText(a, separator, &text, symbol ? &symbolText : nullptr); err != kNoErr) return err;
    }
    // Each object takes its own record: a cell of its own for what the run leaves out.
    BeginFillCell(std::max(a.recordNumber, 1));
    if (e.artKind == kPlacedArt || e.artKind == kRasterArt) {
      if (a.target == kTargetImage) {
        if (text.empty()) DisposeIfValid(object);
        else if (AIErr err = RelinkItemImage(object, e.artKind, text); err != kNoErr) return err;
      }
    } else if (e.artKind == kTextFrameArt) {
      AIArtHandle frame = nullptr;
      if (AIErr err = PageStoryFrame(object, a, &frame); err != kNoErr) return err;
      if (frame) {
        if (AIErr err = FillPageTextFrame(frame, a, text); err != kNoErr) return err;
      }
    } else if (e.artKind == kArtMarkBarcode) {
      if (a.target == kTargetBarcode) {
        bool done = false;
        if (AIErr err = RegenerateItemBarcode(objects, j, a, symbolText, &done); err != kNoErr) return err;
        (*replaced)[j] = done;
      }
      continue;
    }
    user->UpdateProgress(static_cast<std::int32_t>(std::min<std::size_t>(j + 1, INT32_MAX)), total);
    if (user->Cancelled()) return kImportCancelledErr;
  }
  return kNoErr;
}

// Asks, naming them, before objects whose assignment names a record past the data file's end are
// filled (deleted or emptied): kNoErr to go on, 'STOP' when the user says no, or why the file
// could not be counted.
AIErr AskAboutMissingRecords(std::span<const ArtInfo> entries) {
  std::int64_t records = 0;
  if (AIErr err = CountDataFileRecords(&records); err != kNoErr) return err;
  std::set<std::int32_t> missing;
  for (const ArtInfo& e : entries)
    if (e.assignment.target != kTargetNone && e.assignment.recordNumber > records) missing.insert(e.assignment.recordNumber);
  if (missing.empty()) return kNoErr;
  std::string text = kMissingRecordsHead + std::to_string(records) + kMissingRecordsMiddle;
  std::size_t named = 0;
  for (std::int32_t record : missing) {
    if (named == kMissingRecordsNamed) {
      text += ", …";
      break;
    }
    text += (named++ ? ", " : "") + std::to_string(record);
  }
  text += kMissingRecordsTail;
  AIBoolean yes = false;
  const auto* user = HostSuite<AIUserSuite>();
  if (!user || user->YesNoAlert(ToHostText(text).c_str(), &yes) != kNoErr || !yes) return kImportCancelledErr;
  return kNoErr;
}

}  // namespace

AIErr PageCtrlr::ImportPageObjects() {
  if (!gQaviGlobals) return kNoErr;
  ItemArtList selection;
  if (AIErr err = selection.ReadSelected(); err != kNoErr) return err;
  const std::span<const AIArtHandle> objects = selection.Objects();
  if (objects.empty()) return kNoTemplateSelectedErr;
  gQaviGlobals->runParams = nullptr;
  std::vector<ArtInfo> entries;
  if (AIErr err = ClassifyPageObjects(objects, &entries); err != kNoErr) return err;
  if (AIErr err = AskAboutMissingRecords(entries); err != kNoErr) return err;
  std::vector<bool> replaced(objects.size(), false);
  AIErr err = kNoErr;
  {
    RunFeedback feedback;
    err = FillPageEntries(objects, entries, &replaced);
  }
  if (err != kNoErr) return err;
  // The symbols a new one replaced go, and so do those their record did not fill: a page never
  // shows the template's own symbol in place of its record's.
  for (std::size_t j = 0; j < objects.size(); ++j)
    if (replaced[j]) DisposeIfValid(objects[j]);
  return kNoErr;
}
