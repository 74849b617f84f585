// The art, tag and matching-art suites over the document model.
#include <cmath>
#include <cstring>
#include <unordered_set>

#include "host/doc/geometry.h"
#include "host/doc/suite_support.h"
#include "platform/suites/art.h"
#include "platform/suites/matching_art.h"
#include "platform/suites/tag.h"

namespace host::doc {

namespace {

// Callers reject a non-finite matrix with kBadParameterErr before they touch the document.
bool Finite(const AIRealMatrix& m) {
  for (double v : {m.a, m.b, m.c, m.d, m.tx, m.ty})
    if (!std::isfinite(v)) return false;
  return true;
}

// The attributes an object reports: its own, with selected also for a container any of whose
// descendants is selected.
std::int32_t ReportedAttr(const Art& a) { return (a.attr & ~kArtSelected) | (a.Selected() ? kArtSelected : 0); }

// The next (dir +1, below) or previous (dir -1, above) object beside a.
const Art* Sibling(const Art& a, int dir) {
  // Art without a parent has no siblings.
  if (!a.parent) return nullptr;
  auto& sib = a.parent->children;
  const std::size_t i = sib.IndexOf(&a);
  // IndexOf gives size() when a is not among its parent's children, which is treated here as
  // having no sibling.
  if (i == sib.size()) return nullptr;
  if (dir < 0) return i == 0 ? nullptr : sib[i - 1].get();
  return i + 1 < sib.size() ? sib[i + 1].get() : nullptr;
}

// Each call resolves its handle to the art and the document that owns it, then checks arguments.
// Calls that change the document then consult the fault injector, open the narrowest undo step and
// edit the model. Reading calls open no undo step. Calls with an out handle set it to null first,
// so a failure leaves no stale handle.
class ArtImpl final : public AIArtSuite, DocSuiteBase {
 public:
  explicit ArtImpl(HostApp& app) : DocSuiteBase(app) {}

  AIErr NewArt(AIArtType type, AIPaintOrder order, AIArtHandle prep, AIArtHandle* out) const override {
    if (!out) return kBadParameterErr;
    *out = nullptr;
    switch (type) {
      case kGroupArt: case kPathArt: case kCompoundPathArt: case kPlacedArt: case kRasterArt: case kTextFrameArt:
      case kPluginArt: break;
      default: return kBadParameterErr;
    }
    // The fault hook runs after the type check but before the document lookup, so an injected
    // fault is returned even when there is no current document.
    if (AIErr e = Fault("art.new"); e != kNoErr) return e;
    Document* doc = nullptr;
    Art* p = nullptr;
    // With prep, the art is placed relative to prep in prep's document. Without prep, it goes into
    // the current document's current layer, which must be unlocked and visible.
    if (prep) {
      p = Resolve(prep, &doc);
      if (!p) return kBadArtErr;
    } else {
      doc = Current();
      if (!doc) return kNoDocumentErr;
      Layer* layer = doc->CurrentLayer();
      if (!layer || layer->locked || !layer->visible) return kLayerLockedOrHiddenErr;
    }
    const Art* into = doc->ContainerFor(type, order, p);
    if (!into) return kBadParameterErr;
    // Plugin art needs three ids and every other type needs one. This is checked before the undo
    // step, so a full document gets no empty change.
    if (!doc->IdsLeft(type == kPluginArt ? 3 : 1)) return kTooManyObjectsErr;
    // The undo step covers the container found from the same type, order and prep that doc->NewArt
    // receives.
    ChangeChildren(*doc, *into);
    Art* art = doc->NewArt(type, order, p);
    if (!art) return kBadParameterErr;
    *out = Handle(*doc, art);
    return kNoErr;
  }

  AIErr DisposeArt(AIArtHandle h) const override {
    Document* doc = nullptr;
    Art* a = Resolve(h, &doc);
    if (!a) return kBadArtErr;
    // A layer group cannot be disposed of through this call.
    if (a->layerGroup) return kBadParameterErr;
    if (AIErr e = Fault("art.dispose"); e != kNoErr) return e;
    List().Dispose(*doc, *a);
    return kNoErr;
  }

  AIErr ReorderArt(AIArtHandle h, AIPaintOrder order, AIArtHandle prep) const override {
    Document* doc = nullptr;
    Document* prepDoc = nullptr;
    Art* a = Resolve(h, &doc);
    Art* p = Resolve(prep, &prepDoc);
    if (!a || !p) return kBadArtErr;
    // The next line dereferences ContainerFor's result without a check. It relies on CanMove
    // having accepted the same art, order and prep.
    if (doc != prepDoc || !doc->CanMove(*a, order, *p)) return kBadParameterErr;
    ChangeMove(*doc, *a, *doc->ContainerFor(a->type, order, p));
    return doc->Move(*a, order, *p) ? kNoErr : kBadParameterErr;
  }

  AIErr DuplicateArt(AIArtHandle h, AIPaintOrder order, AIArtHandle prep, AIArtHandle* copy) const override {
    if (!copy) return kBadParameterErr;
    *copy = nullptr;
    Document* doc = nullptr;
    Document* prepDoc = nullptr;
    Art* a = Resolve(h, &doc);
    // prep is optional. When it is given, it must resolve and belong to the same document as the
    // original.
    Art* p = prep ? Resolve(prep, &prepDoc) : nullptr;
    if (!a || (prep && !p)) return kBadArtErr;
    if (p && prepDoc != doc) return kBadParameterErr;
    if (a->layerGroup || !doc->CanPlace(a->type, order, p)) return kBadParameterErr;
    if (AIErr e = Fault("art.duplicate"); e != kNoErr) return e;
    // IdsLeftForCopy is given the original art, so the check covers the whole copy. It runs after
    // the fault hook and before the undo step.
    if (!doc->IdsLeftForCopy(*a)) return kTooManyObjectsErr;
    ChangeChildren(*doc, *doc->ContainerFor(a->type, order, p));
    Art* c = doc->Duplicate(*a, order, p);
    if (!c) return kBadParameterErr;
    *copy = Handle(*doc, c);
    return kNoErr;
  }

  AIErr GetArtParent(AIArtHandle h, AIArtHandle* out) const override {
    // When there is no such neighbour, each navigation call returns a null handle with kNoErr.
    // Only a bad handle or a null out fails.
    return Neighbour(h, out, [](const Art& a) -> const Art* { return a.parent; });
  }
  AIErr GetArtFirstChild(AIArtHandle h, AIArtHandle* out) const override {
    return Neighbour(h, out, [](const Art& a) -> const Art* { return a.children.empty() ? nullptr : a.children[0].get(); });
  }
  AIErr GetArtSibling(AIArtHandle h, AIArtHandle* out) const override {
    return Neighbour(h, out, [](const Art& a) { return Sibling(a, +1); });
  }
  AIErr GetArtPriorSibling(AIArtHandle h, AIArtHandle* out) const override {
    return Neighbour(h, out, [](const Art& a) { return Sibling(a, -1); });
  }

  AIErr GetArtType(AIArtHandle h, std::int16_t* type) const override {
    Art* a = Resolve(h);
    // A bad handle takes priority over a null out pointer and gives kBadArtErr. A valid handle
    // with a null out gives kBadParameterErr. The other getters follow the same rule.
    if (!a || !type) return a ? kBadParameterErr : kBadArtErr;
    *type = a->type;
    return kNoErr;
  }

  AIErr GetArtUserAttr(AIArtHandle h, std::int32_t which, std::int32_t* attr) const override {
    Art* a = Resolve(h);
    if (!a || !attr) return a ? kBadParameterErr : kBadArtErr;
    *attr = ReportedAttr(*a) & which;
    return kNoErr;
  }

  AIErr SetArtUserAttr(AIArtHandle h, std::int32_t which, std::int32_t attr) const override {
    Document* doc = nullptr;
    Art* a = Resolve(h, &doc);
    if (!a) return kBadArtErr;
    // Only selected, locked and hidden can be set, and any other bits in which are ignored. For
    // example, which = kArtSelected | kArtLocked with attr = kArtLocked locks the art and
    // deselects it.
    which &= kArtSelected | kArtLocked | kArtHidden;
    // Only lock and hide changes open an undo step; a change that touches only selection does not.
    if (which & (kArtLocked | kArtHidden)) ChangeArt(*doc, *a);
    doc->SetAttr(*a, (a->attr & ~which) | (attr & which));
    // Deselecting a container deselects what is inside it.
    if ((which & kArtSelected) && !(attr & kArtSelected)) {
      // The lambda takes itself as a parameter so it can recurse. It walks every descendant
      // depth-first and clears selected on each one.
      auto clear = [doc](auto&& self, Art& x) -> void {
        for (auto& c : x.children) {
          doc->SetAttr(*c, c->attr & ~kArtSelected);
          self(self, *c);
        }
      };
      clear(clear, *a);
    }
    return kNoErr;
  }

  AIErr GetArtBounds(AIArtHandle h, AIRealRect* bounds) const override {
    return GetArtTransformBounds(h, nullptr, kGeometricBounds, bounds);
  }

  AIErr GetArtTransformBounds(AIArtHandle h, const AIRealMatrix* m, std::int32_t flags, AIRealRect* bounds) const override {
    Art* a = Resolve(h);
    if (!a || !bounds) return a ? kBadParameterErr : kBadArtErr;
    if (m && !Finite(*m)) return kBadParameterErr;
    *bounds = Bounds(*a, m, (flags & kVisibleBounds) != 0).value_or(AIRealRect{});
    return kNoErr;
  }

  AIBoolean ValidArt(AIArtHandle h) const override { return Resolve(h) != nullptr; }

  AIErr GetArtLayer(AIArtHandle h, AILayerHandle* layer) const override {
    Document* doc = nullptr;
    Art* a = Resolve(h, &doc);
    if (!a || !layer) return a ? kBadParameterErr : kBadArtErr;
    Layer* l = doc->LayerOf(*a);
    *layer = l ? List().LayerHandle(*doc, *l) : nullptr;
    // Art that no layer holds gives a null layer handle and kCantHappenErr.
    return l ? kNoErr : kCantHappenErr;
  }

  AIErr IsArtContainer(AIArtHandle h, AIBoolean* is) const override {
    Art* a = Resolve(h);
    if (!a || !is) return a ? kBadParameterErr : kBadArtErr;
    *is = a->IsContainer();
    return kNoErr;
  }
  AIErr IsArtLayerGroup(AIArtHandle h, AIBoolean* is) const override {
    Art* a = Resolve(h);
    if (!a || !is) return a ? kBadParameterErr : kBadArtErr;
    *is = a->layerGroup;
    return kNoErr;
  }

  AIErr TransformArt(AIArtHandle h, const AIRealMatrix& m, AIReal lineScale, std::int32_t flags) const override {
    return TransformHandle(h, m, lineScale, flags);
  }

  AIErr GetArtMatrix(AIArtHandle h, AIRealMatrix* m) const override {
    Art* a = Resolve(h);
    if (!a || !m) return a ? kBadParameterErr : kBadArtErr;
    if (!HasMatrix(*a)) return kBadParameterErr;
    *m = a->Detail().matrix;
    return kNoErr;
  }

  AIErr SetArtMatrix(AIArtHandle h, const AIRealMatrix& m) const override {
    Document* doc = nullptr;
    Art* a = Resolve(h, &doc);
    if (!a) return kBadArtErr;
    if (!HasMatrix(*a) || !Finite(m)) return kBadParameterErr;
    ChangeArt(*doc, *a);
    // The detail is edited after ChangeArt, so the undo step holds the matrix as it was before the
    // edit.
    a->EditDetail().matrix = m;
    return kNoErr;
  }

  AIErr GetArtCenterPointVisible(AIArtHandle h, AIBoolean* visible) const override {
    Art* a = Resolve(h);
    if (!a || !visible) return a ? kBadParameterErr : kBadArtErr;
    // The centre-point flag applies only to path art; every other type gets kBadParameterErr.
    if (a->type != kPathArt) return kBadParameterErr;
    *visible = a->centerPointVisible ? 1 : 0;
    return kNoErr;
  }

  AIErr SetArtCenterPointVisible(AIArtHandle h, AIBoolean visible) const override {
    Document* doc = nullptr;
    Art* a = Resolve(h, &doc);
    if (!a) return kBadArtErr;
    if (a->type != kPathArt) return kBadParameterErr;
    ChangeArt(*doc, *a);
    a->centerPointVisible = visible != 0;
    return kNoErr;
  }

 private:
  // Only placed, raster and text frame art carry a matrix in their detail. Any other type fails
  // GetArtMatrix and SetArtMatrix with kBadParameterErr.
  static bool HasMatrix(const Art& a) {
    return a.type == kPlacedArt || a.type == kRasterArt || a.type == kTextFrameArt;
  }
  // Shared by the four navigation calls: it sets out to null, resolves h and turns the neighbour
  // that f picks into a handle. Handle turns a null neighbour into a null handle.
  template <class F>
  AIErr Neighbour(AIArtHandle h, AIArtHandle* out, F f) const {
    if (!out) return kBadParameterErr;
    *out = nullptr;
    Document* doc = nullptr;
    Art* a = Resolve(h, &doc);
    if (!a) return kBadArtErr;
    *out = Handle(*doc, f(*a));
    return kNoErr;
  }
};

// Each art holds keyed tags whose type (string, integer or real) is fixed when the tag is first
// set. In SetTag, value points to a C string, an int32 or an AIReal, according to that type.
class TagImpl final : public AITagSuite, DocSuiteBase {
 public:
  explicit TagImpl(HostApp& app) : DocSuiteBase(app) {}

  AIErr SetTag(AIArtHandle h, const char* key, const char* type, const void* value) const override {
    Document* doc = nullptr;
    Art* a = Resolve(h, &doc);
    if (!a) return kBadArtErr;
    Tag::Type t;
    // An empty key, a null value or an unknown type name is rejected before the fault hook runs.
    if (!key || !*key || !value || !TypeOf(type, &t)) return kBadParameterErr;
    // The fault is checked per tag key under the tag.set: family, so one tag can be made to fail.
    if (AIErr e = Fault("tag.set:", key); e != kNoErr) return e;
    Tag* tag = a->FindTag(key);
    // An existing tag cannot change type, and this is checked before the undo step opens.
    if (tag && tag->type != t) return kTagWrongTypeErr;
    ChangeArt(*doc, *a);
    if (!tag) {
      // A new tag is appended with empty text and zero numbers, then filled in below.
      a->tags.push_back({key, t, {}, 0, 0});
      tag = &a->tags.back();
    }
    if (t == Tag::Type::kString) {
      // The same text again keeps the one the tag holds (a duplicate shares its original's).
      const std::string_view text(static_cast<const char*>(value));
      if (tag->text != text) tag->text = text;
    }
    else if (t == Tag::Type::kInteger) tag->integer = *static_cast<const std::int32_t*>(value);
    else tag->real = *static_cast<const AIReal*>(value);
    return kNoErr;
  }

  AIErr GetTag(AIArtHandle h, const char* key, const char* type, void* value) const override {
    Art* a = Resolve(h);
    if (!a) return kBadArtErr;
    Tag::Type t;
    if (!key || !value || !TypeOf(type, &t)) return kBadParameterErr;
    if (AIErr e = Fault("tag.get:", key); e != kNoErr) return e;
    const Tag* tag = a->FindTag(key);
    if (!tag) return kTagNotFoundErr;
    if (tag->type != t) return kTagWrongTypeErr;
    // For a string tag, value must point to a std::string, whereas SetTag reads a C string.
    if (t == Tag::Type::kString) static_cast<std::string*>(value)->assign(tag->text.view());
    else if (t == Tag::Type::kInteger) *static_cast<std::int32_t*>(value) = tag->integer;
    else *static_cast<AIReal*>(value) = tag->real;
    return kNoErr;
  }

  AIErr GetTagType(AIArtHandle h, const char* key, const char** type) const override {
    Art* a = Resolve(h);
    if (!a) return kBadArtErr;
    if (!key || !type) return kBadParameterErr;
    const Tag* tag = a->FindTag(key);
    if (!tag) return kTagNotFoundErr;
    // The array is indexed by the enum's value, so Tag::Type must keep the order string, integer,
    // real.
    static constexpr const char* kNames[] = {kTagString, kTagInteger, kTagReal};
    *type = kNames[static_cast<int>(tag->type)];
    return kNoErr;
  }

  AIErr RemoveTag(AIArtHandle h, const char* key) const override {
    Document* doc = nullptr;
    Art* a = Resolve(h, &doc);
    if (!a) return kBadArtErr;
    if (!key) return kBadParameterErr;
    if (!a->FindTag(key)) return kTagNotFoundErr;
    ChangeArt(*doc, *a);
    // Removes every tag with this key.
    a->tags.EraseIf([&](const Tag& t) { return t.key == key; });
    return kNoErr;
  }

  AIErr CountTags(AIArtHandle h, std::int32_t* count) const override {
    Art* a = Resolve(h);
    if (!a || !count) return a ? kBadParameterErr : kBadArtErr;
    *count = static_cast<std::int32_t>(a->tags.size());
    return kNoErr;
  }

  AIErr GetNthTagInfo(AIArtHandle h, std::int32_t n, const char** key) const override {
    Art* a = Resolve(h);
    if (!a || !key) return a ? kBadParameterErr : kBadArtErr;
    // n must be in the range 0 to count - 1.
    if (n < 0 || static_cast<std::size_t>(n) >= a->tags.size()) return kBadParameterErr;
    *key = a->tags[n].key.c_str();
    return kNoErr;
  }

 private:
  // Compares by content with strcmp, so a caller may pass its own copy of a type name.
  static bool TypeOf(const char* type, Tag::Type* t) {
    if (!type) return false;
    if (std::strcmp(type, kTagString) == 0) *t = Tag::Type::kString;
    else if (std::strcmp(type, kTagInteger) == 0) *t = Tag::Type::kInteger;
    else if (std::strcmp(type, kTagReal) == 0) *t = Tag::Type::kReal;
    else return false;
    return true;
  }
};

class MatchingArtImpl final : public AIMatchingArtSuite, DocSuiteBase {
 public:
  explicit MatchingArtImpl(HostApp& app) : DocSuiteBase(app) {}

  AIErr GetMatchingArt(const AIMatchingArtSpec* specs, std::int16_t numSpecs, AIArtHandleList* matches,
                       std::int32_t* count) const override {
    if (!matches || !count || (numSpecs > 0 && !specs) || numSpecs < 0) return kBadParameterErr;
    *matches = nullptr;
    *count = 0;
    Document* doc = Current();
    if (!doc) return kNoDocumentErr;
    if (AIErr e = Fault("matching.get"); e != kNoErr) return e;
    // What counts as selected comes from the document's selection, so that a search for selected
    // art looks only at the selection and the containers that hold it.
    const std::unordered_set<const Art*> selected = doc->SelectedWithContainers();
    // The search is narrowed to the selection only when every spec has selected in both whichAttr
    // and attr. With no specs, all art is scanned and nothing matches.
    bool selectedOnly = numSpecs > 0;
    for (std::int16_t i = 0; i < numSpecs; ++i)
      selectedOnly = selectedOnly && (specs[i].whichAttr & specs[i].attr & kArtSelected);
    std::vector<Art*> candidates;
    if (selectedOnly) {
      for (const Art* a : selected) candidates.push_back(const_cast<Art*>(a));
      // The set has no order, so it is sorted to give results in document order, as the full scan
      // does.
      doc->SortInDocumentOrder(candidates);
    } else {
      candidates = doc->AllArt();
    }
    std::vector<AIArtHandle> found;
    for (Art* a : candidates) {
      // Selected is taken from the set, so a container of selected art counts as selected.
      const std::int32_t attr = (a->attr & ~kArtSelected) | (selected.contains(a) ? kArtSelected : 0);
      for (std::int16_t i = 0; i < numSpecs; ++i) {
        const auto& s = specs[i];
        // A candidate is added once, on the first spec it matches, and kAnyArt matches any type.
        // For example, whichAttr = kArtLocked with attr = 0 matches unlocked art.
        if ((s.type == kAnyArt || s.type == a->type) && (attr & s.whichAttr) == (s.attr & s.whichAttr)) {
          found.push_back(Handle(*doc, a));
          break;
        }
      }
    }
    // With no matches, matches stays null, count stays zero, no block is allocated and the call
    // returns kNoErr.
    if (found.empty()) return kNoErr;
    // One block: the list's head (a pointer to the entries) followed by the entries.
    void* block = nullptr;
    // For example, three handles with 8-byte pointers take 8 + 3 × 8 = 32 bytes.
    const std::size_t bytes = sizeof(AIArtHandle*) + found.size() * sizeof(AIArtHandle);
    // The block comes from the host's block allocator and is released through
    // MdMemoryDisposeHandle.
    if (AIErr e = app_.blocks.Allocate(bytes, "art list", &block); e != kNoErr) return e;
    auto* entries = reinterpret_cast<AIArtHandle*>(static_cast<char*>(block) + sizeof(AIArtHandle*));
    std::memcpy(entries, found.data(), found.size() * sizeof(AIArtHandle));
    *static_cast<AIArtHandle**>(block) = entries;
    *matches = static_cast<AIArtHandleList>(block);
    *count = static_cast<std::int32_t>(found.size());
    return kNoErr;
  }

  AIErr GetSelectedArt(AIArtHandleList* matches, std::int32_t* count) const override {
    AIMatchingArtSpec spec{kAnyArt, kArtSelected, kArtSelected};
    // Both attribute fields of the spec are kArtSelected, so the call takes the selection-only
    // path.
    return GetMatchingArt(&spec, 1, matches, count);
  }

  AIErr DeselectAll() const override {
    Document* doc = Current();
    if (!doc) return kNoDocumentErr;
    // This opens no undo step and runs no fault hook, like a selection-only change in
    // SetArtUserAttr.
    doc->DeselectAll();
    return kNoErr;
  }
};

class MdMemoryImpl final : public AIMdMemorySuite {
 public:
  explicit MdMemoryImpl(HostApp& app) : app_(app) {}
  // A null handle is accepted and does nothing.
  AIErr MdMemoryDisposeHandle(void* handle) const override { return handle ? app_.blocks.Free(handle) : kNoErr; }

 private:
  HostApp& app_;
};

}  // namespace

void ProvideArtSuites(HostApp& app, Suites& suites) {
  // Each suite gets its own implementation object, and all of them share app.
  ProvideSuite<AIArtSuite, ArtImpl>(app, suites);
  ProvideSuite<AITagSuite, TagImpl>(app, suites);
  ProvideSuite<AIMatchingArtSuite, MatchingArtImpl>(app, suites);
  ProvideSuite<AIMdMemorySuite, MdMemoryImpl>(app, suites);
}

}  // namespace host::doc
