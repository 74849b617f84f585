/*
 * Builds a barcode symbol as host art inside one group, driven by SymbolBuild::Run. Run places and
 * tags the group, adds the drawing's paths and then its text frames, and only after that removes
 * the symbol being replaced. Paths and text share the current-group pointer: a group-level 1 entry
 * moves it to a new sub-group, and a group-level 0 entry moves it back to the symbol group. Until
 * the group is committed, the destructor disposes of it, so any early error return or exception
 * leaves the document holding the old symbol. Outlining text and selecting the locator happen
 * after the commit.
 */
#include "barcode/art/art_builder.h"

#include <algorithm>
#include <new>
#include <string_view>
#include <vector>

#include "barcode/art/art_paint.h"
#include "barcode/art/art_paths.h"
#include "barcode/art/art_tags.h"
#include "barcode/art/art_text.h"
#include "barcode/barcode_types.h"
#include "barcode/symbol_tags.h"
#include "plugin/ai_error.h"
#include "plugin/globals.h"
#include "plugin/suites.h"
#include "platform/suites/art.h"
#include "platform/suites/document.h"
#include "platform/suites/expand.h"
#include "platform/suites/layer.h"
#include "platform/suites/matching_art.h"

namespace {

// Kinds whose drawings are module paths.
constexpr BarcodeKind kMatrixKinds[] = {BarcodeKind::kQr, BarcodeKind::kMicroQr, BarcodeKind::kDataMatrix,
                                        BarcodeKind::kRmqr};

// Points the storage of an entry holds (see BarPath::points).
std::int32_t PointRoom(std::int32_t index) { return index == 0 ? kFirstPathPointRoom : kPathPointRoom; }

// An entry whose points would be read beyond their storage makes nothing.
bool PointsFit(const BarPath& entry, std::int32_t index) {
  // The entry is rejected if its count is negative, if the count is beyond the entry's storage, or
  // if the count is non-zero with no points; zero points with a null pointer still passes.
  return entry.pointCount >= 0 && entry.pointCount <= PointRoom(index) && (entry.pointCount == 0 || entry.points);
}

AIErr TagPart(AIArtHandle art, std::string_view value) { return WriteStringTag(art, kBarcodeTagKey, value); }

// The new symbol group: above the group it replaces, on top of the target art's layer, or on top
// of the current layer.
AIErr PlaceGroup(AIArtHandle replaced, AIArtHandle target, AIArtHandle* group) {
  const auto* art = HostSuite<AIArtSuite>();
  // When a group is being replaced, layers are not consulted at all and the new group goes
  // directly above the old one.
  if (replaced) return art->NewArt(kGroupArt, kPlaceAbove, replaced, group);
  const auto* layers = HostSuite<AILayerSuite>();
  AILayerHandle layer = nullptr;
  // A data-merge target's own layer is used without the visibility and lock check made for the
  // current layer.
  if (target) {
    if (AIErr err = art->GetArtLayer(target, &layer); err != kNoErr) return err;
  } else {
    if (AIErr err = layers->GetCurrentLayer(&layer); err != kNoErr) return err;
    AIBoolean visible = 0;
    AIBoolean editable = 0;
    if (AIErr err = layers->GetLayerVisible(layer, &visible); err != kNoErr) return err;
    if (AIErr err = layers->GetLayerEditable(layer, &editable); err != kNoErr) return err;
    if (!visible || !editable) return kLayerLockedOrHiddenErr;
  }
  AIArtHandle layerGroup = nullptr;
  if (AIErr err = layers->GetLayerGroup(layer, &layerGroup); err != kNoErr) return err;
  // Either layer's top-level group receives the new group as its topmost child.
  return art->NewArt(kGroupArt, kPlaceInsideOnTop, layerGroup, group);
}

// Holds the state of one build and refers to the caller's options and drawing, so both must
// outlive it; Run is its only public step.
class SymbolBuild {
 public:
  SymbolBuild(const BarcodeArtOptions& options, const BarcodeDrawing& drawing, bool fromDataMerge)
      : options_(options), drawing_(drawing), fromDataMerge_(fromDataMerge) {}
  SymbolBuild(const SymbolBuild&) = delete;
  SymbolBuild& operator=(const SymbolBuild&) = delete;
  // A group that was started and not handed over is removed again.
  ~SymbolBuild() {
    // group_ is null when PlaceGroup failed, so nothing is disposed then; once committed_ is set,
    // the group belongs to the document.
    if (group_ && !committed_) HostSuite<AIArtSuite>()->DisposeArt(group_);
  }

  AIErr Run();

 private:
  AIErr BuildPaths();
  AIErr BuildText();
  void OutlineText();
  AIErr SelectLocator();

  const BarcodeArtOptions& options_;
  const BarcodeDrawing& drawing_;
  const bool fromDataMerge_;
  QaviGlobals* globals_ = gQaviGlobals;
  double opacity_ = 1.0;
  std::int16_t colorModel_ = kUnknownColorModel;
  WorkingColors colors_{};
  AIArtHandle group_ = nullptr;
  AIArtHandle locator_ = nullptr;  // the first path made
  AIArtHandle current_ = nullptr;  // the sub-group opened last, else the symbol group
  std::vector<AIArtHandle> frames_;  // text frames to outline
  bool committed_ = false;
};

AIErr SymbolBuild::Run() {
  // Without the work record there is nowhere to read the kind or the group being replaced from.
  if (!globals_) return kBadParameterErr;
  opacity_ = options_.opacityOn ? options_.opacity : 1.0;
  // A data-merge run never replaces the panel's recorded group, even when one is set.
  const auto replaced = fromDataMerge_ ? nullptr : static_cast<AIArtHandle>(globals_->replacedGroup);

  colors_ = ResolveWorkingColors(options_.colorSettings);
  // A failed query leaves kUnknownColorModel, and for that model Overprints turns overprint off
  // everywhere.
  if (HostSuite<AIDocumentSuite>()->GetDocumentColorModel(&colorModel_) != kNoErr) colorModel_ = kUnknownColorModel;

  if (AIErr err = PlaceGroup(replaced, fromDataMerge_ ? options_.targetArt : nullptr, &group_); err != kNoErr) {
    // Cleared so the destructor disposes of nothing when no group was placed.
    group_ = nullptr;
    return err;
  }
  current_ = group_;

  const BarcodeKind kind = ToBarcodeKind(globals_->artKind).value_or(BarcodeKind::kNone);
  if (AIErr err = WriteBarcodeTags(group_, kind, fromDataMerge_); err != kNoErr) return err;
  // Assignment tags come from the replaced group when there is one, else from the target art; with
  // neither, this step is skipped.
  if (AIArtHandle old = replaced ? replaced : options_.targetArt)
    if (AIErr err = CopyAssignTags(old, group_); err != kNoErr) return err;

  if (AIErr err = BuildPaths(); err != kNoErr) return err;
  if (AIErr err = BuildText(); err != kNoErr) return err;

  // The old symbol goes last: until it is gone, a failure leaves the document as it was.
  const auto* art = HostSuite<AIArtSuite>();
  // The old group is disposed only if the host still knows it. If disposal fails, committed_ stays
  // false and the new group is removed as well.
  if (replaced && art->ValidArt(replaced))
    if (AIErr err = art->DisposeArt(replaced); err != kNoErr) return err;
  // From here on the new group belongs to the document, and the work record names it both as the
  // group a later regeneration replaces and as the selected group.
  committed_ = true;
  globals_->replacedGroup = group_;
  globals_->selectedGroup = group_;

  // Runs after the commit because its failures are ignored and cannot undo the symbol.
  OutlineText();
  return SelectLocator();
}

AIErr SymbolBuild::BuildPaths() {
  // Each entry becomes a new styled path, a duplicate of the path made last, or nothing. For
  // matrix kinds, the first two modules after each top-level entry are styled and the rest are
  // duplicated. For other kinds, entries up to lastStyledPath are styled and later ones are
  // duplicated. For example, matrix levels 0, 2, 2, 2 give a styled background for entry 0, a
  // styled module for entry 1, and duplicates for entries 2 and 3.
  const bool matrix = IsMatrixKind(globals_->artKind);
  const bool sameColor = options_.colorSettings.sameColor != 0;
  AIArtHandle previous = nullptr;  // the path made last
  std::int32_t modulesInGroup = 0;
  // Clamps pathCount to the storage's capacity; a null paths array makes no entries.
  const std::int32_t count = drawing_.paths ? std::min(drawing_.pathCount, drawing_.pathCapacity()) : 0;
  for (std::int32_t i = 0; i < count; ++i) {
    const BarPath& entry = drawing_.paths[i];
    // Levels 0 and 1 return to the symbol group before building; level 1 then opens a fresh
    // sub-group inside the styled builders, while level 2 stays in the sub-group opened last.
    if (entry.groupLevel < 2) {
      current_ = group_;
      modulesInGroup = 0;
    }
    const AIArtHandle groupBefore = current_;
    const AIColor& color = SlotColor(colors_, sameColor, entry.colorSlot);
    AIArtHandle made = nullptr;
    AIErr err = kNoErr;
    if (!PointsFit(entry, i)) {
      // nothing to make
    } else if (matrix) {
      // Only the first module after a reset is styled as the background (first is true).
      if (modulesInGroup < 2) {
        err = BuildModulePaths(entry, &current_, modulesInGroup == 0, opacity_, options_.inverted, colorModel_, color,
                               options_.overprintBars, &made);
      } else {
        AIArtHandle copy = previous;
        err = AppendModulePath(entry, &copy, options_.perEntryCaps);
        // The append helpers leave the handle unchanged when the entry has too many points, and
        // that counts as nothing made.
        if (copy != previous) made = copy;
      }
      // A module that made no path does not advance the count, so after a dropped styled module
      // the next entry is styled again rather than duplicated.
      if (made) ++modulesInGroup;
    } else if (i <= drawing_.lastStyledPath) {
      err = BuildBarPaths(entry, &current_, i == 0, opacity_, options_.inverted, colorModel_, color,
                          options_.overprintBars, &made);
    } else if (previous) {
      AIArtHandle copy = previous;
      err = AppendBarPath(entry, &copy);
      if (copy != previous) made = copy;
    }
    if (err != kNoErr) return err;

    // The locator is the first path made anywhere in the symbol, not the first in each sub-group.
    if (made) {
      previous = made;
      if (!locator_) locator_ = made;
    }
    // previous is tagged again on passes that made nothing, and the value written is the same each
    // time.
    if (previous)
      if (AIErr e = TagPart(previous, previous == locator_ ? kBarcodeTagLocator : ""); e != kNoErr) return e;
    // A sub-group opened by this entry gets an empty tag of its own.
    if (current_ != groupBefore)
      if (AIErr e = TagPart(current_, ""); e != kNoErr) return e;
  }
  return kNoErr;
}

AIErr SymbolBuild::BuildText() {
  // Text is skipped when it is turned off or when the drawing has no text array.
  if (!options_.textOn || !drawing_.textInfo) return kNoErr;
  const bool sameColor = options_.colorSettings.sameColor != 0;
  const std::int32_t count = std::min(drawing_.textCount, drawing_.textCapacity());
  if (options_.outlineText) {
    // Reserving for every entry up front means the push_back below cannot throw; a failed reserve
    // becomes kOutOfMemoryErr before any frame is made.
    try {
      frames_.reserve(static_cast<std::size_t>(std::max(count, 0)));
    } catch (const std::bad_alloc&) {
      return kOutOfMemoryErr;
    }
  }
  for (std::int32_t i = 0; i < count; ++i) {
    const TextInfo& entry = drawing_.textInfo[i];
    // An entry whose first character is zero makes no frame and does not move the current group.
    if (entry.text[0] == 0) continue;
    if (entry.groupLevel < 2) current_ = group_;
    const AIArtHandle groupBefore = current_;
    AIArtHandle frame = nullptr;
    if (AIErr err = BuildHumanReadableText(entry, &current_, options_.inverted, colorModel_,
                                           SlotColor(colors_, sameColor, entry.colorSlot), options_.overprintText,
                                           &frame);
        err != kNoErr)
      return err;
    // Only text entry 0 can be tagged as locator, and only when no path was made. locator_ is not
    // set from it, so SelectLocator then selects nothing.
    if (AIErr err = TagPart(frame, i == 0 && !locator_ ? kBarcodeTagLocator : ""); err != kNoErr) return err;
    if (current_ != groupBefore)
      if (AIErr err = TagPart(current_, ""); err != kNoErr) return err;
    // Frames are collected only for outlining, which waits until after the commit.
    if (options_.outlineText) frames_.push_back(frame);
  }
  return kNoErr;
}

void SymbolBuild::OutlineText() {
  if (!options_.textOn || !options_.outlineText) return;
  const auto* expand = HostSuite<AIExpandSuite>();
  // A frame that stays text is still a complete symbol; failures here are not reported.
  for (AIArtHandle frame : frames_) expand->Expand(frame, kExpandText, 1);
}

AIErr SymbolBuild::SelectLocator() {
  if (!locator_) return kNoErr;
  // In a data-merge run the existing selection is kept and the locator is added to it.
  if (!fromDataMerge_)
    if (AIErr err = HostSuite<AIMatchingArtSuite>()->DeselectAll(); err != kNoErr) return err;
  return HostSuite<AIArtSuite>()->SetArtUserAttr(locator_, kArtSelected, kArtSelected);
}

}  // namespace

// Compares the raw work-record kind against the four matrix kinds; any other value, including
// values no BarcodeKind names, is not matrix.
bool IsMatrixKind(std::int16_t kind) {
  for (BarcodeKind k : kMatrixKinds)
    if (static_cast<std::int16_t>(k) == kind) return true;
  return false;
}

// Host errors thrown as ai::Error and allocation failures become error codes, and the SymbolBuild
// destructor runs during unwinding and removes an uncommitted group.
AIErr BuildBarcodeArt(const BarcodeArtOptions& options, const BarcodeDrawing& drawing, bool fromDataMerge) try {
  SymbolBuild build(options, drawing, fromDataMerge);
  return build.Run();
} catch (const ai::Error& e) {
  return e.code();
} catch (const std::bad_alloc&) {
  return kOutOfMemoryErr;
}
