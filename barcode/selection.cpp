/*
 * Answers selection questions through host queries for matching art, each held in an ArtList that
 * disposes the host's handle list when it goes out of scope, so every early return releases it.
 * FindSelectedSymbol and GetSelectionBounds only read their list; GetSelectedArtList may select
 * group contents first and then hands its list to the caller through Take.
 */
#include "barcode/selection.h"

#include <algorithm>
#include <optional>
#include <string>

#include "barcode/art/art_tags.h"
#include "barcode/art/art_walk.h"
#include "barcode/symbol_tags.h"
#include "plugin/suites.h"
#include "platform/suites/art.h"

namespace {

const AIArtSuite* Art() { return HostSuite<AIArtSuite>(); }

// Owns a host list of art handles until it is released or handed on.
class ArtList {
 public:
  ArtList() = default;
  ArtList(const ArtList&) = delete;
  ArtList& operator=(const ArtList&) = delete;
  ~ArtList() { Release(); }
  // An earlier list is disposed first, so querying twice on one object does not leak; after an
  // error count() is 0.
  AIErr Query(const AIMatchingArtSpec& spec) {
    Release();
    const AIErr err = HostSuite<AIMatchingArtSuite>()->GetMatchingArt(&spec, 1, &list_, &count_);
    if (err != kNoErr) Release();
    return err;
  }
  // Without a list, count() is 0 whatever count_ holds.
  std::int32_t count() const { return list_ ? count_ : 0; }
  AIArtHandle operator[](std::int32_t i) const { return (*list_)[i]; }
  void Release() {
    if (list_) HostSuite<AIMdMemorySuite>()->MdMemoryDisposeHandle(list_);
    list_ = nullptr;
    count_ = 0;
  }
  // After Take the destructor disposes nothing, so the caller owns the returned list.
  AIArtHandleList Take() {
    AIArtHandleList l = list_;
    list_ = nullptr;
    count_ = 0;
    return l;
  }

 private:
  AIArtHandleList list_ = nullptr;
  std::int32_t count_ = 0;
};

// These are skipped by the bounds and are the only art whose contents GetSelectedArtList selects.
bool IsContainer(std::int16_t type) { return type == kGroupArt || type == kCompoundPathArt; }

}  // namespace

AIErr FindSelectedSymbol(BarcodeKind kind, SelectedSymbol* found) {
  *found = SelectedSymbol{};
  ArtList groups;
  if (AIErr err = groups.Query({kGroupArt, kArtSelected, kArtSelected}); err != kNoErr) return err;
  found->anySelected = groups.count() > 0;
  bool counted = false;
  for (std::int32_t i = 0; i < groups.count(); ++i) {
    const std::optional<BarcodeKind> k = SymbolGroupKind(groups[i]);
    if (!k) continue;
    // Non-symbol groups are passed over: selected [plain group, symbol of the kind] gives that
    // symbol, while [symbol, symbol] or a first symbol of another kind clears the candidate but
    // keeps anySelected.
    if (counted || *k != kind) {  // a second symbol, or one of another kind: none
      *found = SelectedSymbol{.anySelected = true};
      return kNoErr;
    }
    counted = true;
    found->candidate = groups[i];
    found->kind = *k;
  }
  return kNoErr;
}

AIErr GetSelectionBounds(AIRealRect* bounds) {
  *bounds = AIRealRect{};
  ArtList selected;
  if (AIErr err = selected.Query({kAnyArt, kArtSelected, kArtSelected}); err != kNoErr) return err;
  // An empty selection leaves the bounds at zero.
  if (selected.count() == 0) return kNothingSelectedErr;
  bool first = true;
  for (std::int32_t i = 0; i < selected.count(); ++i) {
    std::int16_t type = kUnknownArt;
    if (AIErr err = Art()->GetArtType(selected[i], &type); err != kNoErr) return err;
    if (IsContainer(type)) continue;
    AIRealRect r;
    if (AIErr err = Art()->GetArtTransformBounds(selected[i], nullptr, kGeometricBounds, &r); err != kNoErr)
      return err;
    // The first non-container seeds the union; with y up, top takes the max and bottom the min, so
    // (0,10,5,0) and (3,12,8,-2) give (0,12,8,-2).
    if (first) {
      *bounds = r;
      first = false;
    } else {
      bounds->left = std::min(bounds->left, r.left);
      bounds->top = std::max(bounds->top, r.top);
      bounds->right = std::max(bounds->right, r.right);
      bounds->bottom = std::min(bounds->bottom, r.bottom);
    }
  }
  return kNoErr;
}

AIErr GetSelectedArtList(AIArtHandleList* list, std::int32_t* count, bool skipGroupContents) {
  *list = nullptr;
  *count = 0;
  ArtList all;
  // No attribute mask, so every art object matches, selected or not.
  if (AIErr err = all.Query({kAnyArt, 0, 0}); err != kNoErr) return err;
  if (all.count() == 0) return kNothingSelectedErr;
  // With skipGroupContents the loop never runs and the list is returned as queried.
  for (std::int32_t i = 0; i < all.count() && !skipGroupContents; ++i) {
    const AIArtHandle art = all[i];
    std::int16_t type = kUnknownArt;
    AIBoolean layerGroup = 0;
    std::int32_t attr = 0;
    if (AIErr err = Art()->GetArtType(art, &type); err != kNoErr) return err;
    if (!IsContainer(type)) continue;
    if (AIErr err = Art()->IsArtLayerGroup(art, &layerGroup); err != kNoErr) return err;
    if (AIErr err = Art()->GetArtUserAttr(art, kArtSelected, &attr); err != kNoErr) return err;
    // Layer groups and unselected containers keep their contents as they are.
    if (layerGroup || !(attr & kArtSelected)) continue;
    if (AIErr err = SelectGroupContents(art); err != kNoErr) return err;
  }
  *count = all.count();
  *list = all.Take();
  return kNoErr;
}
