#include "barcode/generate.h"

#include <cstring>
#include <vector>

#include "barcode/art/art_tags.h"
#include "barcode/art/art_walk.h"
#include "barcode/placement.h"
#include "barcode/selection.h"
#include "barcode/symbology_table.h"
#include "plugin/globals.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "plugin/undo_text.h"
#include "platform/suites/document.h"
#include "platform/suites/undo.h"
#include "platform/suites/user.h"

namespace {

// Switches the document's pixel-grid alignment off for its lifetime when it is on, and on again
// however the scope is left.
class PixelGridOff {
 public:
  explicit PixelGridOff(bool newSymbol) {
    const AIDocumentSuite* doc = HostSuite<AIDocumentSuite>();
    AIBoolean on = 0;
    if (doc->GetAlignToPixelGrid(&on) != kNoErr || !on) return;
    if (newSymbol) HostSuite<AIUserSuite>()->WarningAlert(ToHostText(kPixelGridNotice).c_str());
    restore_ = doc->SetAlignToPixelGrid(false) == kNoErr;
  }
  PixelGridOff(const PixelGridOff&) = delete;
  PixelGridOff& operator=(const PixelGridOff&) = delete;
  ~PixelGridOff() {
    if (restore_) HostSuite<AIDocumentSuite>()->SetAlignToPixelGrid(true);
  }

 private:
  bool restore_ = false;
};

void ClearEncodedData() { gQaviGlobals->encodedData[0] = 0; }

// Step 6 of a creation: placement, check or encode, build (or the one-step operation).
AIErr Dispatch(const SymbologyOps& ops, ParamsHeader* block, AIArtHandle locator) {
  if (ops.step == SymbologyStep::kOneStep) return ops.generate ? ops.generate(block, locator) : kNoErr;
  if (!ops.build || (ops.step == SymbologyStep::kCheck && !ops.check) ||
      (ops.step == SymbologyStep::kEncode && !ops.encode))
    return kNoErr;
  AIRealMatrix placement;
  if (AIErr err = PlacementForLocator(locator, &placement); err != kNoErr) return err;
  char checkText[kCheckTextBytes] = {};
  CopyUtf8Bounded(checkText, ops.checkTextPreset ? ops.checkTextPreset : "");
  if (ops.step == SymbologyStep::kCheck) {
    if (!ops.check(block, checkText)) return ops.refusal;
  } else if (!ops.encode(block, checkText)) {
    ClearEncodedData();
    return ops.refusal;
  }
  return ops.build(block, placement, 0);
}

}  // namespace

AIErr GenerateBarcodeByType(BarcodeType type, AIArtHandle group, AIArtHandle locator) {
  // 1. The undo step records the current document.
  if (AIDocumentHandle doc = nullptr; HostSuite<AIDocumentSuite>()->GetDocument(&doc) == kNoErr)
    HostSuite<AIUndoSuite>()->SetUndoDocument(doc);
  // 2. Nothing to draw.
  QaviGlobals& g = *gQaviGlobals;
  if (!g.currentParams || g.encodedData[0] == 0) return kNoErr;
  // 3 to 5.
  g.replacedGroup = group;
  const PixelGridOff gridOff(locator == nullptr);
  g.regenLocator = locator;
  // 6.
  if (!ToBarcodeType(static_cast<int>(type))) return kNoErr;
  const SymbologyOps& ops = SymbologyOf(type);
  if (ops.step == SymbologyStep::kPending) return kNoErr;
  const AIErr result = Dispatch(ops, static_cast<ParamsHeader*>(g.currentParams), locator);
  // 7.
  if (result == kNoErr) SetUndoText(PanelNameOf(type), true);
  return result;
}

namespace {

// The selected symbol whose number tags the last selection change refused (LoadSelectedBarcode):
// the panel holds none of its values, so neither a live edit nor a preset regenerates it with them.
const void* gBrokenTagsGroup = nullptr;

}  // namespace

AIErr UpdateSelectedBarcode(BarcodeType type, bool regenerate, std::int32_t* selected) {
  SelectedSymbol found;
  if (AIErr err = FindSelectedSymbol(KindOfType(type), &found); err != kNoErr) return err;
  QaviGlobals& g = *gQaviGlobals;
  if (!found.candidate) g.dataEdited = 0;
  if (!found.anySelected || (found.candidate && found.candidate == gBrokenTagsGroup)) {
    *selected = 0;
    return kNoErr;
  }
  if (found.candidate && regenerate) {
    AIArtHandle locator = nullptr;
    FindLocatorArt(found.candidate, &locator);  // a group without a locator is placed as a new one
    if (AIErr err = GenerateBarcodeByType(type, found.candidate, locator); err != kNoErr) return err;
    if (g.dataTyped && g.replacedGroup != found.candidate) {
      // The typed data's own symbol took the selected one's place: the selection change this
      // makes is the panel's own, not the user's.
      g.dataEdited = 1;
      g.dataEditedGroup = g.replacedGroup;
    }
  }
  *selected = found.candidate && regenerate ? 1 : 0;
  return kNoErr;
}

bool IsSelectedSymbol(BarcodeType type, const void* group) {
  SelectedSymbol found;
  return group && FindSelectedSymbol(KindOfType(type), &found) == kNoErr && found.candidate == group;
}

AIErr LoadSelectedBarcode(BarcodeType type, bool load, std::int32_t* selected) {
  SelectedSymbol found;
  const AIErr err = FindSelectedSymbol(KindOfType(type), &found);
  gQaviGlobals->selectedGroup = found.candidate;
  gBrokenTagsGroup = nullptr;
  if (err != kNoErr) return err;
  if (!found.anySelected) return kNoErr;
  if (found.candidate && load) {
    const AIErr read = ReadBarcodeTagsByType(type, found.candidate, found.kind);
    if (read == kTagBrokenErr) gBrokenTagsGroup = found.candidate;
    if (read != kNoErr) return kNoErr;
  }
  *selected = found.candidate ? 1 : 0;
  return kNoErr;
}

namespace {

// Reads group's tags over block (a block of the row's type), through a copy that replaces the block
// only when the reading went through (or only the data tag was missing). 0 or the reader's result;
// kTagBrokenErr, the block as it was, when a number tag is no number whole.
AIErr ReadTagsOver(const SymbologyOps& ops, AIArtHandle group, void* block) {
  if (!ops.readTags || !block) return kNoErr;
  if (ops.blockSize < sizeof(ParamsHeader)) return kCantHappenErr;  // a row with a reader gives its size
  std::vector<unsigned char> scratch(static_cast<const unsigned char*>(block),
                                     static_cast<const unsigned char*>(block) + ops.blockSize);
  const std::size_t faults = TagValueFaults();
  const AIErr result = ops.readTags(group, reinterpret_cast<ParamsHeader*>(scratch.data()));
  // A number tag that is no number whole is a broken symbol: its tags are refused whole, never
  // taken with the panel's value (or the number the text starts with) in that field's place.
  if (TagValueFaults() != faults) return kTagBrokenErr;
  if (result == kNoErr || result == kPartlyRestoredErr) std::memcpy(block, scratch.data(), ops.blockSize);
  return result;
}

}  // namespace

bool ReadSelectedSymbolTags(BarcodeType type, ParamsHeader* block) {
  if (!block || !ToBarcodeType(static_cast<int>(type))) return false;
  SelectedSymbol found;
  if (FindSelectedSymbol(KindOfType(type), &found) != kNoErr || !found.candidate ||
      found.candidate == gBrokenTagsGroup || found.kind != KindOfType(type))
    return false;
  const AIErr read = ReadTagsOver(SymbologyOf(type), found.candidate, block);
  return read == kNoErr || read == kPartlyRestoredErr;
}

AIErr ReadBarcodeTagsByType(BarcodeType type, AIArtHandle group, BarcodeKind kind) {
  if (!ToBarcodeType(static_cast<int>(type)) || kind != KindOfType(type)) return kNoErr;
  return ReadTagsOver(SymbologyOf(type), group, TypeParamsOf(type));
}
