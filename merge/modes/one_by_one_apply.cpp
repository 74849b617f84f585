// The OneByOne mode's application of one item.
#include "merge/modes/one_by_one_apply.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "barcode/art/art_tags.h"
#include "barcode/control_mnemonics.h"
#include "barcode/placement.h"
#include "barcode/symbol_tags.h"
#include "merge/assign/assign_values.h"
#include "merge/assign/image_folder.h"
#include "merge/assign/template_scan.h"
#include "merge/fill/barcode_fill.h"
#include "merge/fill/copy_reach.h"
#include "merge/fill/fill_omissions.h"
#include "merge/fill/image_fill.h"
#include "merge/fill/text_fill.h"
#include "merge/modes/item_fill.h"
#include "merge/modes/item_readers.h"
#include "plugin/globals.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "platform/suites/art.h"
#include "platform/suites/document.h"
#include "platform/suites/layer.h"
#include "platform/suites/matching_art.h"
#include "platform/suites/text.h"
#include "platform/suites/user.h"

namespace {

bool OneByOneLineView() { return gQaviGlobals && gQaviGlobals->oneByOneSeparatorChoice == 3; }

AssignmentInfo OneByOneItemRef(std::int32_t item) {
  AssignmentInfo info;
  info.recordNumber = gQaviGlobals ? gQaviGlobals->oneByOneNumber : 1;
  info.fieldNumber = static_cast<std::int16_t>(std::clamp<std::int32_t>(item, -1, INT16_MAX));
  return info;
}

// The item text into the focused story in place of its selection; the new text is left selected.
AIErr ApplyAtInsertionPoint(std::int32_t item) {
  std::vector<ATETextRange> ranges;
  if (AIErr err = HostSuite<AITextFocusSuite>()->GetTextSelection(&ranges); err != kNoErr) return err;
  if (ranges.empty() || !ranges.front().frame) return kNoErr;
  // Shift_JIS bytes are taken as the host reads them: a backslash stays a backslash here.
  std::string utf8;
  if (AIErr err = ReadOneByOneItem(item, &utf8, false); err != kNoErr) return err;
  // A NUL goes into no story: the selection stays as it was, and the user is told why.
  if (NamesNulMnemonic(utf8)) {
    if (const auto* user = HostSuite<AIUserSuite>()) user->MessageAlert(ToHostText(kNulInTextRefusedText).c_str());
    return kNoErr;
  }
  std::u16string units;
  // Nor a text longer than a story takes (it was cut at the bound).
  if (const AIErr err = FilledStoryText(utf8, &units); err == kStoryTooLongErr) {
    if (const auto* user = HostSuite<AIUserSuite>()) user->MessageAlert(ToHostText(kTextTooLongRefusedText).c_str());
    return kNoErr;
  } else if (err != kNoErr) {
    return err;
  }
  ATETextRange range = ranges.front();
  // A point text that grows past the artboard it stood on is named.
  CopyLanding landing;
  if (AIErr err = InPlaceLanding(range.frame, &landing); err != kNoErr) return err;
  const auto* story = HostSuite<ATEStorySuite>();
  if (AIErr err = story->SuspendReflow(range.frame); err != kNoErr) return err;
  AIErr err = HostSuite<ATETextRangeSuite>()->Replace(&range, units.data(), units.size());
  if (err == kNoErr) err = HostSuite<AITextFocusSuite>()->SetTextSelection(range);
  const AIErr resumed = story->ResumeReflow(range.frame);
  if (err != kNoErr || resumed != kNoErr) return err != kNoErr ? err : resumed;
  BeginFillCell(std::max(OneByOneItemRef(item).recordNumber, 1));
  return NoteCopyReach(range.frame, landing);
}

// Classifies the selected objects into entries (see the run's rules). imageFolder of a placeholder
// without a folder is asked for once per application; a cancel asks again at the next one.
AIErr ClassifyOneByOneObjects(std::span<const AIArtHandle> objects, std::int32_t item, std::vector<ArtInfo>* entries) {
  const auto* arts = HostSuite<AIArtSuite>();
  entries->assign(objects.size(), ArtInfo{});
  std::size_t openGroup = kNoOpenBarcodeGroup;
  bool folderChosen = false;
  for (std::size_t j = 0; j < objects.size(); ++j) {
    ArtInfo& e = (*entries)[j];
    e.assignment = OneByOneItemRef(item);
    std::int16_t type = -1;
    if (AIErr err = arts->GetArtType(objects[j], &type); err != kNoErr) return err;
    e.artKind = type;
    std::string tag;
    if (HasItemBarcodeTag(objects[j], &tag)) {
      // The symbol's own group is filled with the item's text.
      auto takeGroup = [](AIArtHandle, ArtInfo& group) -> AIErr {
        group.assignment.target = kTargetBarcode;
        return kNoErr;
      };
      if (AIErr err = ClassifyBarcodeEntry(*entries, j, objects[j], type, tag, &openGroup, takeGroup); err != kNoErr)
        return err;
    } else if (type == kPlacedArt || type == kRasterArt) {
      e.assignment.target = kTargetImage;
    } else if (type == kTextFrameArt) {
      e.assignment.target = kTargetText;
      if (AIErr err = ReadImagePlaceholder(objects[j], &e.assignment, false); err != kNoErr) return err;
      const bool placeholder = e.assignment.target == kTargetLinkedPlaceholder ||
                               e.assignment.target == kTargetEmbeddedPlaceholder;
      if (placeholder && !e.assignment.imageFolder) {
        std::string value;
        const AIErr chosen = AppendImageFolderChoice(objects[j], &value, &folderChosen);
        if (chosen == kNoErr && value.size() > 1 && value.front() == ':') e.assignment.imageFolder = value.substr(1);
      }
    }
  }
  return kNoErr;
}

// Fills the classified objects with text. Barcode groups replaced by a new symbol are deleted
// after the whole list was filled, and so are those whose text is empty or refused: a symbol of
// the template's own data never stands beside the item's texts.
AIErr FillOneByOneObjects(std::span<const AIArtHandle> objects, std::span<const ArtInfo> entries,
                          const std::string& text, const std::optional<std::string>& symbolText) {
  const QaviGlobals& g = *gQaviGlobals;
  std::vector<bool> replaced(objects.size(), false);
  for (std::size_t j = 0; j < objects.size(); ++j) {
    const ArtInfo& e = entries[j];
    const AIArtHandle object = objects[j];
    if (e.artKind == kTextFrameArt) {
      if (text.empty()) {
        DisposeIfValid(object);
      } else if (e.assignment.target == kTargetText) {
        // A later frame of a thread fills its story through the thread's first frame.
        AIArtHandle story = nullptr;
        if (AIErr err = StoryFirstFrame(object, &story); err != kNoErr) return err;
        // Filled in place: a text that grows past the artboard the frame stood on is named.
        CopyLanding landing;
        if (AIErr err = InPlaceLanding(story, &landing); err != kNoErr) return err;
        if (AIErr err = SetTextFrameText(story, text, 0, 0, nullptr); err != kNoErr) return err;
        if (AIErr err = NoteCopyReach(story, landing); err != kNoErr) return err;
      } else if (e.assignment.target == kTargetLinkedPlaceholder || e.assignment.target == kTargetEmbeddedPlaceholder) {
        CopyLanding landing;
        if (AIErr err = InPlaceLanding(object, &landing); err != kNoErr) return err;
        AIArtHandle image = nullptr;
        PlaceImageForTextFrame(object, text, g.dataFilePath, 0, 0, e.assignment, &image);
        DisposeIfValid(object);
        if (AIErr err = NoteCopyReach(image, landing); err != kNoErr) return err;
      }
    } else if (e.artKind == kPlacedArt || e.artKind == kRasterArt) {
      if (text.empty()) {
        DisposeIfValid(object);
      } else if (AIErr err = RelinkItemImage(object, e.artKind, text); err != kNoErr) {
        return err;
      }
    } else if (e.artKind == kArtMarkBarcode && e.assignment.target == kTargetBarcode) {
      bool done = false;
      if (AIErr err = RegenerateItemBarcode(objects, j, e.assignment, symbolText, &done); err != kNoErr) return err;
      replaced[j] = done;
    }
  }
  for (std::size_t j = 0; j < objects.size(); ++j)
    if (replaced[j]) DisposeIfValid(objects[j]);
  return kNoErr;
}

AIErr ApplyToSelectedObjects(std::span<const AIArtHandle> objects, std::int32_t item) {
  gQaviGlobals->runParams = nullptr;
  std::vector<ArtInfo> entries;
  if (AIErr err = ClassifyOneByOneObjects(objects, item, &entries); err != kNoErr) return err;
  std::string text;
  std::optional<std::string> symbolText;
  if (AIErr err = ReadOneByOneItem(item, &text, true, &symbolText); err != kNoErr) return err;
  gQaviGlobals->imageWarningShown = 0;
  BeginFillCell(std::max(OneByOneItemRef(item).recordNumber, 1));
  return FillOneByOneObjects(objects, entries, text, symbolText);
}

// A new point text at the new-symbol origin on top of the current layer, filled and selected.
AIErr ApplyToNewPointText(std::int32_t item) {
  AILayerHandle layer = nullptr;
  const auto* layers = HostSuite<AILayerSuite>();
  if (AIErr err = layers->GetCurrentLayer(&layer); err != kNoErr) return err;
  AIBoolean visible = false, editable = false;
  if (AIErr err = layers->GetLayerVisible(layer, &visible); err != kNoErr) return err;
  if (AIErr err = layers->GetLayerEditable(layer, &editable); err != kNoErr) return err;
  if (!visible || !editable) return kLayerNotEditableErr;
  // The text is read before anything is made, so that a failed read changes nothing.
  std::string text;
  if (AIErr err = ReadOneByOneItem(item, &text, true); err != kNoErr) return err;
  AIArtHandle top = nullptr;
  if (AIErr err = layers->GetLayerGroup(layer, &top); err != kNoErr) return err;
  AIRealMatrix placement{};
  if (AIErr err = GetNewSymbolOrigin(&placement); err != kNoErr) return err;
  AIArtHandle frame = nullptr;
  if (AIErr err = HostSuite<AITextFrameSuite>()->NewPointText(kPlaceInsideOnTop, top, kHorizontalTextOrientation,
                                                              AIRealPoint{placement.tx, placement.ty}, &frame);
      err != kNoErr)
    return err;
  if (text.empty()) {
    DisposeIfValid(frame);
    return kNoErr;
  }
  // Named when it grows past the artboard its anchor stands on.
  CopyLanding landing;
  if (AIErr err = InPlaceLanding(frame, &landing); err != kNoErr) return err;
  if (AIErr err = SetTextFrameText(frame, text, 0, 0, nullptr); err != kNoErr) return err;
  BeginFillCell(std::max(OneByOneItemRef(item).recordNumber, 1));
  if (AIErr err = NoteCopyReach(frame, landing); err != kNoErr) return err;
  HostSuite<AIDocumentSuite>()->RedrawDocument();
  if (HostSuite<AIArtSuite>()->ValidArt(frame)) {
    HostSuite<AIMatchingArtSuite>()->DeselectAll();
    HostSuite<AIArtSuite>()->SetArtUserAttr(frame, kArtSelected, kArtSelected);
  }
  return kNoErr;
}

}  // namespace

AIErr ReadOneByOneItem(std::int32_t item, std::string* text, bool yenSign, std::optional<std::string>* symbolText) {
  text->clear();
  if (symbolText) *symbolText = std::string();
  if (!gQaviGlobals) return kDataOpenErr;
  QaviGlobals& g = *gQaviGlobals;
  const AssignmentInfo ref = OneByOneItemRef(item);
  AIErr err = OneByOneLineView() ? ReadItemLine(g.dataFilePath, ref, text, yenSign, symbolText)
                                 : ReadItemField(g.dataFilePath, ref, text, ItemSeparatorByte(), yenSign, symbolText);
  if (err == kDataEndOfFileErr) err = kNoErr;
  if (err != kNoErr) {
    text->clear();
    if (symbolText) *symbolText = std::string();
  }
  return err;
}

AIErr ApplyOneByOneItem(std::int32_t item) {
  if (!gQaviGlobals) return kNoErr;
  AIBoolean focus = false;
  if (AIErr err = HostSuite<AITextFocusSuite>()->HasTextFocus(&focus); err != kNoErr) return err;
  if (focus) return ApplyAtInsertionPoint(item);
  ItemArtList selection;
  const AIErr read = selection.ReadSelected();
  if (read == FourCC("!nNo") || (read == kNoErr && selection.Objects().empty())) return ApplyToNewPointText(item);
  if (read != kNoErr) return read;
  return ApplyToSelectedObjects(selection.Objects(), item);
}
