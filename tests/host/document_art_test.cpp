// The art tree, attributes, selection, matching art and tags of the stand-in host's documents,
// through the suites the module calls.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "host/doc/persist.h"
#include "platform/suites/art.h"
#include "platform/suites/layer.h"
#include "platform/suites/matching_art.h"
#include "platform/suites/path.h"
#include "platform/suites/tag.h"
#include "tests/support/doc_fixture.h"

namespace {

using testing_support::DocumentHost;

// The handles of a container's children, top first.
std::vector<AIArtHandle> Children(const AIArtSuite* art, AIArtHandle parent) {
  // Walks the first child and then each sibling until GetArtSibling leaves the handle null after
  // the last child, so a container with no children gives an empty list. EXPECT is used rather
  // than ASSERT because gtest's ASSERT macros cannot return from a function that returns a value.
  std::vector<AIArtHandle> out;
  AIArtHandle c = nullptr;
  EXPECT_EQ(art->GetArtFirstChild(parent, &c), kNoErr);
  while (c) {
    out.push_back(c);
    EXPECT_EQ(art->GetArtSibling(c, &c), kNoErr);
  }
  return out;
}

// Traced order, top first: a gives {a}; b on top gives {b, a}; c at the bottom gives {b, a,
// d}-less {b, a, c}; d above c gives {b, a, d, c}.
TEST(DocumentArt, PlacesNewObjectsAboveBelowAndInsideAGroup) {
  DocumentHost h;
  auto* art = h.Suite<AIArtSuite>();
  AIArtHandle group = nullptr, a = nullptr, b = nullptr, c = nullptr, d = nullptr;
  ASSERT_EQ(art->NewArt(kGroupArt, kPlaceAbove, nullptr, &group), kNoErr);
  ASSERT_EQ(art->NewArt(kPathArt, kPlaceInsideOnTop, group, &a), kNoErr);
  ASSERT_EQ(art->NewArt(kPathArt, kPlaceInsideOnTop, group, &b), kNoErr);     // b above a
  ASSERT_EQ(art->NewArt(kPathArt, kPlaceInsideOnBottom, group, &c), kNoErr);  // c at the bottom
  ASSERT_EQ(art->NewArt(kPathArt, kPlaceAbove, c, &d), kNoErr);               // d just above c
  EXPECT_EQ(Children(art, group), (std::vector<AIArtHandle>{b, a, d, c}));
  AIArtHandle prior = nullptr, parent = nullptr;
  // The prior sibling is the one just above in that top-first order, so d's is a, not c.
  ASSERT_EQ(art->GetArtPriorSibling(d, &prior), kNoErr);
  EXPECT_EQ(prior, a);
  ASSERT_EQ(art->GetArtParent(a, &parent), kNoErr);
  EXPECT_EQ(parent, group);
  // A group made with no target goes into the current layer, whose own container answers true to
  // IsArtLayerGroup.
  AIArtHandle layerGroup = nullptr;
  ASSERT_EQ(art->GetArtParent(group, &layerGroup), kNoErr);
  AIBoolean isLayer = 0;
  ASSERT_EQ(art->IsArtLayerGroup(layerGroup, &isLayer), kNoErr);
  EXPECT_TRUE(isLayer);
  AIArtHandle refused = nullptr;
  // A refused NewArt leaves the out handle null, as the next line checks.
  EXPECT_EQ(art->NewArt(kPathArt, kPlaceInsideOnTop, a, &refused), kBadParameterErr) << "a path holds nothing";
  EXPECT_EQ(refused, nullptr);
}

TEST(DocumentArt, DuplicateIsDeepWithTagsAndFreshIdsAndDisposeInvalidatesTheSubtree) {
  DocumentHost h;
  auto* art = h.Suite<AIArtSuite>();
  auto* tags = h.Suite<AITagSuite>();
  AIArtHandle group = nullptr, path = nullptr, copy = nullptr;
  ASSERT_EQ(art->NewArt(kGroupArt, kPlaceAbove, nullptr, &group), kNoErr);
  ASSERT_EQ(art->NewArt(kPathArt, kPlaceInsideOnTop, group, &path), kNoErr);
  ASSERT_EQ(tags->SetTag(path, "VKT_pvdla_Barcode", kTagString, "Loc"), kNoErr);
  // The target is the original group and the placement kPlaceBelow, so the copy becomes the
  // original's next sibling.
  ASSERT_EQ(art->DuplicateArt(group, kPlaceBelow, group, &copy), kNoErr);
  auto kids = Children(art, copy);
  ASSERT_EQ(kids.size(), 1u);
  // The copy's child is a new handle, not the original path shared between two parents.
  EXPECT_NE(kids[0], path);
  std::string value;
  // The tag set on the original path before duplicating is read back from the copied child.
  ASSERT_EQ(tags->GetTag(kids[0], "VKT_pvdla_Barcode", kTagString, &value), kNoErr);
  EXPECT_EQ(value, "Loc");
  AIArtHandle below = nullptr;
  ASSERT_EQ(art->GetArtSibling(group, &below), kNoErr);
  EXPECT_EQ(below, copy) << "the copy sits just below the original";

  // Disposing the original group also invalidates the path inside it, while the copy made earlier
  // stays valid.
  ASSERT_EQ(art->DisposeArt(group), kNoErr);
  EXPECT_FALSE(art->ValidArt(group));
  EXPECT_FALSE(art->ValidArt(path)) << "disposing a group disposes its contents";
  EXPECT_TRUE(art->ValidArt(copy));
  // A second dispose of the same handle, and any call on a disposed child, gives kBadArtErr rather
  // than acting on freed art.
  EXPECT_EQ(art->DisposeArt(group), kBadArtErr);
  std::int16_t type = 0;
  EXPECT_EQ(art->GetArtType(path, &type), kBadArtErr);
}

TEST(DocumentArt, ReorderIntoItselfIsRefusedAndKeepsTheObject) {
  DocumentHost h;
  auto* art = h.Suite<AIArtSuite>();
  AIArtHandle outer = nullptr, inner = nullptr;
  ASSERT_EQ(art->NewArt(kGroupArt, kPlaceAbove, nullptr, &outer), kNoErr);
  ASSERT_EQ(art->NewArt(kGroupArt, kPlaceInsideOnTop, outer, &inner), kNoErr);
  // Moving outer into inner would put a group inside its own descendant, so it is refused.
  EXPECT_EQ(art->ReorderArt(outer, kPlaceInsideOnTop, inner), kBadParameterErr);
  AIArtHandle path = nullptr;
  ASSERT_EQ(art->NewArt(kPathArt, kPlaceAbove, nullptr, &path), kNoErr);
  EXPECT_EQ(art->ReorderArt(path, kPlaceInsideOnTop, path), kBadParameterErr);
  EXPECT_EQ(art->ReorderArt(outer, kPlaceInsideOnTop, path), kBadParameterErr) << "a path holds nothing";
  // After the three refusals outer is still valid and still holds only inner.
  EXPECT_TRUE(art->ValidArt(outer));
  EXPECT_EQ(Children(art, outer), std::vector<AIArtHandle>{inner});
  // Once a real container is the target, the same kind of move works and the path becomes inner's
  // only child.
  ASSERT_EQ(art->ReorderArt(path, kPlaceInsideOnBottom, inner), kNoErr);
  EXPECT_EQ(Children(art, inner), std::vector<AIArtHandle>{path});
}

TEST(DocumentArt, NewObjectsNeedAnEditableVisibleLayer) {
  DocumentHost h;
  auto* art = h.Suite<AIArtSuite>();
  auto* layers = h.Suite<AILayerSuite>();
  AILayerHandle layer = nullptr;
  ASSERT_EQ(layers->GetCurrentLayer(&layer), kNoErr);
  struct Case {
    AIBoolean visible, editable;
    AIErr expected;
  };
  // Only the first case, visible and editable both 1, lets NewArt succeed; hiding or locking the
  // layer each give kLayerLockedOrHiddenErr. Each pass sets both flags again, so no case inherits
  // state from the one before.
  for (Case c : {Case{1, 1, kNoErr}, Case{0, 1, kLayerLockedOrHiddenErr}, Case{1, 0, kLayerLockedOrHiddenErr}}) {
    ASSERT_EQ(layers->SetLayerVisible(layer, c.visible), kNoErr);
    ASSERT_EQ(layers->SetLayerEditable(layer, c.editable), kNoErr);
    AIArtHandle made = nullptr;
    EXPECT_EQ(art->NewArt(kGroupArt, kPlaceAbove, nullptr, &made), c.expected)
        << "visible " << int(c.visible) << " editable " << int(c.editable);
  }
}

// Ids are never reused and never pass the last one: with two ids left, a copy of three objects, a
// plug-in group (three objects) and, once the two are taken, any object or layer are refused as
// too many objects, with nothing changed; the document saved so opens with its ids as they are and
// still takes nothing.
TEST(DocumentArt, AtTheEndOfTheIdRangeNothingMoreIsMadeAndIdsStayOnReopening) {
  DocumentHost h;
  auto* art = h.Suite<AIArtSuite>();
  auto* layers = h.Suite<AILayerSuite>();
  AIArtHandle group = nullptr, path = nullptr, made = nullptr;
  ASSERT_EQ(art->NewArt(kGroupArt, kPlaceAbove, nullptr, &group), kNoErr);
  ASSERT_EQ(art->NewArt(kPathArt, kPlaceInsideOnTop, group, &path), kNoErr);
  // Together with the group, the document now holds three objects, which is the count the
  // duplicate below needs in ids.
  ASSERT_EQ(art->NewArt(kPathArt, kPlaceInsideOnTop, group, &path), kNoErr);
  // Setting nextId directly leaves exactly two ids free: kMaxArtId - 1 and kMaxArtId.
  h.doc.content().nextId = host::doc::kMaxArtId - 1;
  const std::string before = host::doc::CanonicalJson(h.doc);
  AILayerHandle layer = nullptr;
  EXPECT_EQ(art->DuplicateArt(group, kPlaceAbove, nullptr, &made), kTooManyObjectsErr);
  EXPECT_EQ(art->NewArt(kPluginArt, kPlaceAbove, nullptr, &made), kTooManyObjectsErr);
  EXPECT_EQ(made, nullptr);
  // Comparing the canonical JSON before and after shows that the refused calls changed nothing at
  // all, not just that they reported an error.
  EXPECT_EQ(host::doc::CanonicalJson(h.doc), before);
  EXPECT_EQ(h.doc.content().nextId, host::doc::kMaxArtId - 1);

  // This path takes kMaxArtId - 1, and the group on the next line takes kMaxArtId, the last id.
  ASSERT_EQ(art->NewArt(kPathArt, kPlaceAbove, nullptr, &made), kNoErr);
  ASSERT_EQ(art->NewArt(kGroupArt, kPlaceAbove, nullptr, &made), kNoErr);
  EXPECT_EQ(h.Art(made)->id, host::doc::kMaxArtId);
  const std::string full = host::doc::CanonicalJson(h.doc);
  // With no id left, even a child of the new group is refused, and so is a new layer.
  EXPECT_EQ(art->NewArt(kPathArt, kPlaceInsideOnTop, made, &path), kTooManyObjectsErr);
  EXPECT_EQ(layers->InsertLayer(nullptr, kPlaceAbove, &layer), kTooManyObjectsErr);
  EXPECT_EQ(host::doc::CanonicalJson(h.doc), full);

  const auto file = h.home.path() / "full.svg";
  ASSERT_EQ(h.docs.Save(h.doc, file.string()), kNoErr);
  host::doc::Document* reopened = nullptr;
  std::string why;
  ASSERT_EQ(h.docs.Open(file.string(), &reopened, &why), kNoErr) << why;
  // The reopened document matches the full one, so the ids and nextId come back as they were
  // saved.
  EXPECT_EQ(host::doc::CanonicalJson(*reopened), full);
  EXPECT_EQ(art->NewArt(kPathArt, kPlaceAbove, nullptr, &made), kTooManyObjectsErr);
  EXPECT_EQ(host::doc::CanonicalJson(*reopened), full);
}

TEST(DocumentSelection, ANestedSelectedPathMakesItsGroupsSelected) {
  DocumentHost h;
  auto* art = h.Suite<AIArtSuite>();
  AIArtHandle outer = nullptr, inner = nullptr, path = nullptr, other = nullptr;
  ASSERT_EQ(art->NewArt(kGroupArt, kPlaceAbove, nullptr, &outer), kNoErr);
  ASSERT_EQ(art->NewArt(kGroupArt, kPlaceInsideOnTop, outer, &inner), kNoErr);
  ASSERT_EQ(art->NewArt(kPathArt, kPlaceInsideOnTop, inner, &path), kNoErr);
  ASSERT_EQ(art->NewArt(kPathArt, kPlaceInsideOnBottom, outer, &other), kNoErr);
  ASSERT_EQ(art->SetArtUserAttr(path, kArtSelected, kArtSelected), kNoErr);
  // Masking both the selected and the locked bits and then comparing with kArtSelected alone means
  // an object that is selected but also locked would count as not selected.
  auto selected = [&](AIArtHandle a) {
    std::int32_t attr = -1;
    EXPECT_EQ(art->GetArtUserAttr(a, kArtSelected | kArtLocked, &attr), kNoErr);
    return attr == kArtSelected;
  };
  EXPECT_TRUE(selected(path));
  // Selecting the nested path also marks inner and outer as selected, while the sibling path other
  // stays unselected.
  EXPECT_TRUE(selected(inner));
  EXPECT_TRUE(selected(outer));
  EXPECT_FALSE(selected(other));
  // Deselecting a group deselects what is inside it.
  ASSERT_EQ(art->SetArtUserAttr(outer, kArtSelected, 0), kNoErr);
  // Clearing the outer group's selection clears the path two levels down as well.
  EXPECT_FALSE(selected(path));
  EXPECT_FALSE(selected(outer));
}

TEST(DocumentSelection, MatchingArtListsInDocumentOrderAndTheUnreleasedListIsReported) {
  DocumentHost h;
  auto* art = h.Suite<AIArtSuite>();
  auto* match = h.Suite<AIMatchingArtSuite>();
  auto* memory = h.Suite<AIMdMemorySuite>();
  AIArtHandle group = nullptr, path = nullptr, loose = nullptr, hidden = nullptr;
  ASSERT_EQ(art->NewArt(kPathArt, kPlaceAbove, nullptr, &loose), kNoErr);
  ASSERT_EQ(art->NewArt(kGroupArt, kPlaceAbove, nullptr, &group), kNoErr);
  ASSERT_EQ(art->NewArt(kPathArt, kPlaceInsideOnTop, group, &path), kNoErr);
  ASSERT_EQ(art->NewArt(kPathArt, kPlaceInsideOnBottom, group, &hidden), kNoErr);
  ASSERT_EQ(art->SetArtUserAttr(path, kArtSelected, kArtSelected), kNoErr);
  ASSERT_EQ(art->SetArtUserAttr(loose, kArtSelected, kArtSelected), kNoErr);
  ASSERT_EQ(art->SetArtUserAttr(hidden, kArtHidden | kArtSelected, kArtHidden | kArtSelected), kNoErr);

  struct Case {
    const char* name;
    AIMatchingArtSpec spec;
    std::vector<AIArtHandle> expected;
  };
  // Each spec is {type, attribute mask, attribute values}. Document order is top first and depth
  // first: group, then its children path and hidden, then loose, which was made first and so sits
  // below. The group counts as selected through its selected child. In the "not hidden" case the
  // mask includes kArtHidden but the value leaves it clear, so hidden is dropped.
  const std::vector<Case> cases = {
      {"selected groups", {kGroupArt, kArtSelected, kArtSelected}, {group}},
      {"selected anything", {kAnyArt, kArtSelected, kArtSelected}, {group, path, hidden, loose}},
      {"selected, not hidden", {kAnyArt, kArtSelected | kArtHidden, kArtSelected}, {group, path, loose}},
      {"every path", {kPathArt, 0, 0}, {path, hidden, loose}},
      {"nothing matches", {kCompoundPathArt, 0, 0}, {}},
  };
  for (auto& c : cases) {
    AIArtHandleList list = nullptr;
    std::int32_t count = -1;
    ASSERT_EQ(match->GetMatchingArt(&c.spec, 1, &list, &count), kNoErr) << c.name;
    // With no matches the list may be null, so both ends of the range are null and the vector is
    // empty.
    std::vector<AIArtHandle> got(count > 0 ? *list : nullptr, count > 0 ? *list + count : nullptr);
    EXPECT_EQ(got, c.expected) << c.name;
    // Each list is released through the memory suite, so only the list kept below remains.
    EXPECT_EQ(memory->MdMemoryDisposeHandle(list), kNoErr);
  }

  AIArtHandleList kept = nullptr;
  std::int32_t count = 0;
  // This list is never disposed, which is why the host reports exactly one problem, a line
  // starting "leak: art list".
  ASSERT_EQ(match->GetSelectedArt(&kept, &count), kNoErr);
  ASSERT_EQ(match->DeselectAll(), kNoErr);
  AIArtHandleList none = nullptr;
  ASSERT_EQ(match->GetSelectedArt(&none, &count), kNoErr);
  // Once everything is deselected, GetSelectedArt gives a count of zero and a null list rather
  // than an empty block.
  EXPECT_EQ(count, 0);
  EXPECT_EQ(none, nullptr);
  auto problems = h.Problems();
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].rfind("leak: art list", 0), 0u) << problems[0];
  // Frees the leaked block after the report has been checked.
  h.app.blocks.ReleaseAll();
}

TEST(DocumentTags, KeepTheirOrderAndTypesAndReportMissingKeys) {
  DocumentHost h;
  auto* art = h.Suite<AIArtSuite>();
  auto* tags = h.Suite<AITagSuite>();
  AIArtHandle group = nullptr;
  ASSERT_EQ(art->NewArt(kGroupArt, kPlaceAbove, nullptr, &group), kNoErr);
  const std::int32_t count = 7;
  const AIReal ratio = -0.5;
  ASSERT_EQ(tags->SetTag(group, "VKT_pvdla_Barcode", kTagString, "Parent"), kNoErr);
  ASSERT_EQ(tags->SetTag(group, "n", kTagInteger, &count), kNoErr);
  ASSERT_EQ(tags->SetTag(group, "r", kTagReal, &ratio), kNoErr);
  // Setting an existing key replaces its value ("Parent" becomes "Loc") but keeps its first
  // position, so the key order stays as below.
  ASSERT_EQ(tags->SetTag(group, "VKT_pvdla_Barcode", kTagString, "Loc"), kNoErr) << "set again keeps its place";

  std::vector<std::string> keys;
  std::int32_t n = 0;
  ASSERT_EQ(tags->CountTags(group, &n), kNoErr);
  for (std::int32_t i = 0; i < n; ++i) {
    const char* key = nullptr;
    ASSERT_EQ(tags->GetNthTagInfo(group, i, &key), kNoErr);
    keys.push_back(key);
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"VKT_pvdla_Barcode", "n", "r"}));
  const char* key = nullptr;
  // Indices run from 0 to n - 1; index n is refused.
  EXPECT_EQ(tags->GetNthTagInfo(group, n, &key), kBadParameterErr);

  std::string text;
  std::int32_t integer = 0;
  AIReal real = 0;
  EXPECT_EQ(tags->GetTag(group, "VKT_pvdla_Barcode", kTagString, &text), kNoErr);
  EXPECT_EQ(text, "Loc");
  EXPECT_EQ(tags->GetTag(group, "n", kTagInteger, &integer), kNoErr);
  EXPECT_EQ(integer, 7);
  EXPECT_EQ(tags->GetTag(group, "r", kTagReal, &real), kNoErr);
  EXPECT_EQ(real, -0.5);
  EXPECT_EQ(tags->GetTag(group, "A0", kTagString, &text), kTagNotFoundErr);
  // A key's type is fixed once it is set: reading or writing "n" as a string fails, and an unknown
  // type name such as "blob" is a bad parameter.
  EXPECT_EQ(tags->GetTag(group, "n", kTagString, &text), kTagWrongTypeErr);
  EXPECT_EQ(tags->SetTag(group, "n", kTagString, "1"), kTagWrongTypeErr);
  EXPECT_EQ(tags->SetTag(group, "x", "blob", "1"), kBadParameterErr);
  ASSERT_EQ(tags->RemoveTag(group, "n"), kNoErr);
  // Removing a key a second time reports it as missing.
  EXPECT_EQ(tags->RemoveTag(group, "n"), kTagNotFoundErr);
}

TEST(DocumentPaths, SegmentsAreBoundedAndFinite) {
  DocumentHost h;
  auto* art = h.Suite<AIArtSuite>();
  auto* paths = h.Suite<AIPathSuite>();
  AIArtHandle path = nullptr;
  ASSERT_EQ(art->NewArt(kPathArt, kPlaceAbove, nullptr, &path), kNoErr);
  AIPathSegment segs[2];
  segs[0].p = segs[0].in = segs[0].out = {10, 20};
  segs[1].p = segs[1].in = segs[1].out = {10, 80};
  ASSERT_EQ(paths->SetPathSegments(path, 0, 2, segs), kNoErr);
  // The path holds two segments, so a start index of 3 would leave index 2 empty.
  EXPECT_EQ(paths->SetPathSegments(path, 3, 1, segs), kBadParameterErr) << "no gap at the end";
  AIPathSegment bad = segs[0];
  bad.p.h = std::nan("");
  // A NaN coordinate is refused.
  EXPECT_EQ(paths->SetPathSegments(path, 0, 1, &bad), kBadParameterErr);
  AIPathSegment back[2];
  // Reading two segments from index 1 would run past the second segment.
  EXPECT_EQ(paths->GetPathSegments(path, 1, 2, back), kBadParameterErr);
  ASSERT_EQ(paths->GetPathSegments(path, 0, 2, back), kNoErr);
  EXPECT_EQ(back[1], segs[1]);
  AIRealRect bounds;
  ASSERT_EQ(art->GetArtBounds(path, &bounds), kNoErr);
  // AIRealRect is {left, top, right, bottom}: the vertical line at h = 10 from v = 20 to v = 80
  // has equal left and right and a top of 80.
  EXPECT_EQ(bounds, (AIRealRect{10, 80, 10, 20}));
  // Rotating by 90 degrees about the origin turns the vertical line horizontal.
  ASSERT_EQ(art->TransformArt(path, AIRealMatrix{0, 1, -1, 0, 0, 0}, 1, kTransformObjects), kNoErr);
  ASSERT_EQ(art->GetArtBounds(path, &bounds), kNoErr);
  EXPECT_NEAR(bounds.left, -80, 1e-9);
  EXPECT_NEAR(bounds.right, -20, 1e-9);
  EXPECT_NEAR(bounds.top, 10, 1e-9);
}

}  // namespace
