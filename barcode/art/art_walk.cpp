/*
 * Walks the art below a group with an explicit stack of pending objects, in two orders. The
 * children-first order (post-order) finds the locator and selects contents; the parents-first
 * order (pre-order) counts objects and picks the n-th one. Each walk ends at the first host error,
 * or when its visitor sets stop; only the search visitors set it.
 */
#include "barcode/art/art_walk.h"

#include <algorithm>
#include <string>
#include <vector>

#include "barcode/art/art_tags.h"
#include "plugin/suites.h"
#include "platform/suites/art.h"

namespace {

const AIArtSuite* Art() { return HostSuite<AIArtSuite>(); }

bool IsContainer(std::int16_t type) { return type == kGroupArt || type == kCompoundPathArt; }

// Visits the objects below root with every object after the objects below it (post-order), in
// paint order. enter(type) says whether an object of that type is entered; visit(art, &stop)
// returns 0 or an error and may set stop.
template <class Enter, class Visit>
AIErr WalkChildrenFirst(AIArtHandle root, Enter enter, Visit visit) {
  // entered marks an object whose children were already pushed, so on its second turn at the top
  // it is visited rather than entered again.
  struct Pending {
    AIArtHandle art;
    bool entered;
  };
  AIArtHandle first = nullptr;
  if (AIErr err = Art()->GetArtFirstChild(root, &first); err != kNoErr) return err;
  std::vector<Pending> pending;
  if (first) pending.push_back({first, false});
  while (!pending.empty()) {
    Pending& top = pending.back();
    if (!top.entered) {
      top.entered = true;
      std::int16_t type = kUnknownArt;
      if (AIErr err = Art()->GetArtType(top.art, &type); err != kNoErr) return err;
      if (enter(type)) {
        AIArtHandle child = nullptr;
        if (AIErr err = Art()->GetArtFirstChild(top.art, &child); err != kNoErr) return err;
        // The child goes on top and is processed first; the parent waits below it, marked entered.
        if (child) {
          pending.push_back({child, false});
          continue;
        }
      }
    }
    // With root's child G holding A and B, the stack goes [G], [G,A], [G,B], [G], visiting A, B,
    // G: a sibling is pushed above the waiting parent, so the whole run of children finishes
    // before it.
    const AIArtHandle art = pending.back().art;
    pending.pop_back();
    bool stop = false;
    // A set stop ends the walk with the visitor's result, normally 0.
    if (AIErr err = visit(art, &stop); err != kNoErr || stop) return err;
    AIArtHandle sibling = nullptr;
    if (AIErr err = Art()->GetArtSibling(art, &sibling); err != kNoErr) return err;
    if (sibling) pending.push_back({sibling, false});
  }
  return kNoErr;
}

// Visits the objects below root in pre-order (an object, the objects below it, its next sibling),
// entering containers. visit(art, &stop) as above.
template <class Visit>
AIErr WalkParentsFirst(AIArtHandle root, Visit visit) {
  AIArtHandle first = nullptr;
  if (AIErr err = Art()->GetArtFirstChild(root, &first); err != kNoErr) return err;
  std::vector<AIArtHandle> pending;
  if (first) pending.push_back(first);
  while (!pending.empty()) {
    const AIArtHandle art = pending.back();
    pending.pop_back();
    bool stop = false;
    if (AIErr err = visit(art, &stop); err != kNoErr || stop) return err;
    AIArtHandle sibling = nullptr;
    if (AIErr err = Art()->GetArtSibling(art, &sibling); err != kNoErr) return err;
    if (sibling) pending.push_back(sibling);
    std::int16_t type = kUnknownArt;
    // This walk enters groups and compound paths unconditionally; only WalkChildrenFirst takes an
    // enter predicate.
    if (AIErr err = Art()->GetArtType(art, &type); err != kNoErr) return err;
    if (IsContainer(type)) {
      AIArtHandle child = nullptr;
      if (AIErr err = Art()->GetArtFirstChild(art, &child); err != kNoErr) return err;
      // With root's children G and H, and A below G, the order is G, A, H.
      if (child) pending.push_back(child);  // on top: the objects below come before the sibling
    }
  }
  return kNoErr;
}

}  // namespace

AIErr FindLocatorArt(AIArtHandle group, AIArtHandle* locator) {
  return WalkChildrenFirst(group, IsContainer, [&](AIArtHandle art, bool* stop) {
    std::string value;
    // A failed read, such as a missing tag, just counts as "not the locator"; the first match in
    // post-order wins.
    if (ReadStringTag(art, kBarcodeTagKey, &value) == kNoErr && value == kBarcodeTagLocator) {
      *locator = art;
      *stop = true;
    }
    return kNoErr;
  });
}

AIErr CountArtDescendants(AIArtHandle group, std::int32_t* count) {
  std::int32_t found = 0;
  const AIErr err = WalkParentsFirst(group, [&](AIArtHandle, bool*) {
    ++found;
    return kNoErr;
  });
  *count += found;
  return err;
}

AIErr CountArtDescendantsOfType(AIArtHandle group, std::span<const std::int16_t> types, std::int32_t* count) {
  std::int32_t found = 0;
  const AIErr err = WalkParentsFirst(group, [&](AIArtHandle art, bool*) {
    std::int16_t type = kUnknownArt;
    if (AIErr e = Art()->GetArtType(art, &type); e != kNoErr) return e;
    if (std::find(types.begin(), types.end(), type) != types.end()) ++found;
    return kNoErr;
  });
  if (err == kNoErr) *count += found;
  return err;
}

AIErr FindNthDescendant(AIArtHandle* art, std::int32_t* n) {
  AIArtHandle found = nullptr;
  const AIErr err = WalkParentsFirst(*art, [&](AIArtHandle a, bool* stop) {
    // Counts down from *n: with objects G, A, H and *n = 3, H is found. A start of 0 or less never
    // reaches 0, so the walk runs out with *art null.
    if (--*n == 0) {
      found = a;
      *stop = true;
    }
    return kNoErr;
  });
  // On an error, *art is left unchanged.
  if (err != kNoErr) return err;
  *art = found;
  return kNoErr;
}

AIErr SelectGroupContents(AIArtHandle group) {
  const auto isGroup = [](std::int16_t type) { return type == kGroupArt; };
  return WalkChildrenFirst(group, isGroup, [](AIArtHandle art, bool*) {
    // The mask covers all three flags and the value holds only kArtSelected, so each object is
    // selected, unlocked and shown; only groups are entered, so members of compound paths are not
    // set.
    return Art()->SetArtUserAttr(art, kArtSelected | kArtLocked | kArtHidden, kArtSelected);
  });
}
