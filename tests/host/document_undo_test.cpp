// Undo steps, document settings, artboards and named colours of the stand-in host's documents.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/doc/persist.h"

#include "platform/suites/art.h"
#include "platform/suites/artboard.h"
#include "platform/suites/document.h"
#include "platform/suites/path.h"
#include "platform/suites/swatch.h"
#include "platform/suites/tag.h"
#include "platform/suites/text.h"
#include "platform/suites/undo.h"
#include "tests/support/doc_fixture.h"

namespace {

using testing_support::DocumentHost;

TEST(DocumentUndo, TheLastStepIsUndoneAsAWholeAndHandlesSurvive) {
  DocumentHost h;
  auto* art = h.Suite<AIArtSuite>();
  auto* tags = h.Suite<AITagSuite>();
  auto* undo = h.Suite<AIUndoSuite>();
  AIArtHandle kept = nullptr;
  // Ends the step that made the group, so the changes below form a second step on their own; the
  // count of 2 checked further down rests on this split.
  ASSERT_EQ(art->NewArt(kGroupArt, kPlaceAbove, nullptr, &kept), kNoErr);
  h.docs.CloseSteps();  // the end of one message to the plug-in

  // The next message: the undo text may come before or after its changes.
  ASSERT_EQ(undo->SetUndoText(u"バーコードQAVI7: JAN13", u"redo"), kNoErr);
  AIArtHandle made = nullptr;
  ASSERT_EQ(art->NewArt(kPathArt, kPlaceInsideOnTop, kept, &made), kNoErr);
  ASSERT_EQ(tags->SetTag(kept, "VKT_pvdla_Barcode", kTagString, "Parent"), kNoErr);
  // Closes the step that holds the new path and the tag together; undo must take both back at
  // once.
  h.docs.CloseSteps();
  std::int32_t past = 0;
  ASSERT_EQ(undo->CountTransactions(&past), kNoErr);
  // Two steps: the one that made the group and the one just closed.
  EXPECT_EQ(past, 2);

  // Undoes only the newer step, so the group stays while the path inside it and the tag on it are
  // gone.
  ASSERT_TRUE(h.docs.UndoLastStep(h.doc));
  EXPECT_TRUE(art->ValidArt(kept)) << "a handle stays valid across undo";
  EXPECT_FALSE(art->ValidArt(made));
  std::string value;
  EXPECT_EQ(tags->GetTag(kept, "VKT_pvdla_Barcode", kTagString, &value), kTagNotFoundErr);
  EXPECT_GE(h.app.journal.Find("undo.last バーコードQAVI7: JAN13"), 0);

  // Ids of undone objects are not given out again.
  AIArtHandle again = nullptr;
  ASSERT_EQ(art->NewArt(kPathArt, kPlaceInsideOnTop, kept, &again), kNoErr);
  // The new path gets a fresh handle, so the handle of the undone path stays invalid.
  EXPECT_NE(again, made);
  EXPECT_FALSE(art->ValidArt(made));
}

TEST(DocumentUndo, UndoChangesRevertsOnlyTheOpenStep) {
  DocumentHost h;
  auto* art = h.Suite<AIArtSuite>();
  auto* undo = h.Suite<AIUndoSuite>();
  AIArtHandle first = nullptr, second = nullptr;
  // With no open step, UndoChanges has nothing to revert and still returns kNoErr.
  ASSERT_EQ(undo->UndoChanges(), kNoErr) << "nothing changed yet";
  ASSERT_EQ(art->NewArt(kGroupArt, kPlaceAbove, nullptr, &first), kNoErr);
  h.docs.CloseSteps();
  // Made in the step that is still open, so UndoChanges below reverts it.
  ASSERT_EQ(art->NewArt(kGroupArt, kPlaceAbove, nullptr, &second), kNoErr);
  ASSERT_EQ(undo->UndoChanges(), kNoErr);
  EXPECT_TRUE(art->ValidArt(first));
  EXPECT_FALSE(art->ValidArt(second));
  EXPECT_GE(h.app.journal.Find("undo.changes"), 0);
  // The reverted open step is not recorded; only the closed step that made the first group is
  // left.
  EXPECT_EQ(h.docs.PastSteps(h.doc), 1u);
}

TEST(DocumentUndo, ARefusedChangeOpensNoStepAndLeavesTheDocumentUnmodified) {
  DocumentHost h;
  auto* art = h.Suite<AIArtSuite>();
  AIArtHandle path = nullptr, group = nullptr, refused = nullptr;
  ASSERT_EQ(art->NewArt(kPathArt, kPlaceAbove, nullptr, &path), kNoErr);
  ASSERT_EQ(art->NewArt(kGroupArt, kPlaceAbove, nullptr, &group), kNoErr);
  h.docs.CloseSteps();
  // Cleared here so that any refused call below that marked the document would show.
  h.doc.modified = false;
  // A path cannot hold children, so placing new art inside it is refused; the duplicate into the
  // path fails the same way and the group cannot be placed inside itself.
  EXPECT_EQ(art->NewArt(kPathArt, kPlaceInsideOnTop, path, &refused), kBadParameterErr);
  EXPECT_EQ(art->DuplicateArt(group, kPlaceInsideOnTop, path, &refused), kBadParameterErr);
  EXPECT_EQ(art->ReorderArt(group, kPlaceInsideOnTop, group), kBadParameterErr);
  // Nothing changed, so closing records no step and the count stays at the one step closed above.
  h.docs.CloseSteps();
  EXPECT_EQ(h.docs.PastSteps(h.doc), 1u);
  EXPECT_FALSE(h.doc.modified);
}

// A group of paths at the top of the current layer, made outside any step.
AIArtHandle MakeSymbol(testing_support::DocumentHost& h, int paths) {
  auto* art = h.Suite<AIArtSuite>();
  auto* path = h.Suite<AIPathSuite>();
  AIArtHandle group = nullptr;
  EXPECT_EQ(art->NewArt(kGroupArt, kPlaceAbove, nullptr, &group), kNoErr);
  // Each path i is a straight stroke at x = i from y = 0 to y = 50, with both handles on the
  // anchor point.
  for (int i = 0; i < paths; ++i) {
    AIArtHandle p = nullptr;
    EXPECT_EQ(art->NewArt(kPathArt, kPlaceInsideOnBottom, group, &p), kNoErr);
    const AIPathSegment segs[2] = {{{double(i), 0}, {double(i), 0}, {double(i), 0}, true},
                                   {{double(i), 50}, {double(i), 50}, {double(i), 50}, true}};
    EXPECT_EQ(path->SetPathSegments(p, 0, 2, segs), kNoErr);
  }
  // Closes whatever step the group and its paths opened, so the caller's next change starts a new
  // step.
  h.docs.CloseSteps();
  return group;
}

TEST(DocumentUndo, AStepCostsWhatItChangesWhateverTheDocumentHolds) {
  auto stepBytes = [](int symbolsOnThePage) {
    testing_support::DocumentHost h;
    // Only the amount of background art changes between the two runs; each background symbol holds
    // 40 paths.
    for (int i = 0; i < symbolsOnThePage; ++i) MakeSymbol(h, 40);
    // One step: a new symbol, and a tag changed on one of the others.
    AIArtHandle first = MakeSymbol(h, 0);
    auto* tags = h.Suite<AITagSuite>();
    for (int i = 0; i < 40; ++i) {
      AIArtHandle p = nullptr;
      EXPECT_EQ(h.Suite<AIArtSuite>()->NewArt(kPathArt, kPlaceInsideOnBottom, first, &p), kNoErr);
    }
    // The new paths end in their own step, so the last step is only the tag set below.
    h.docs.CloseSteps();
    EXPECT_EQ(tags->SetTag(first, "k", kTagString, "v"), kNoErr);
    h.docs.CloseSteps();
    // LastStep gives the most recent closed step, here the tag change on first; with no step the
    // lambda yields 0, which the assertion below rejects.
    const auto* step = h.docs.LastStep(h.doc);
    return step ? step->bytes : std::size_t{0};
  };
  const std::size_t small = stepBytes(1);
  // With 500 symbols the bound is small + 2064 bytes: 500 ids at 4 bytes plus 64 bytes of slack.
  const std::size_t large = stepBytes(500);
  ASSERT_GT(small, 0u);
  // The ids of the objects on the layer are all that grows: 4 bytes an object.
  EXPECT_LE(large, small + 500 * 4 + 64) << "small " << small << ", large " << large;
}

TEST(DocumentUndo, UndoGivesBackMovedRemovedAndRestackedObjectsExactly) {
  testing_support::DocumentHost h;
  auto* art = h.Suite<AIArtSuite>();
  auto* tags = h.Suite<AITagSuite>();
  AIArtHandle a = MakeSymbol(h, 3), b = MakeSymbol(h, 2), c = MakeSymbol(h, 1);
  // A full copy of the content before the step, compared with the content after undo.
  const host::doc::Content before = h.doc.content();
  auto ids = [](const host::doc::Art& g) {
    std::vector<std::uint32_t> out;
    for (auto& ch : g.children) out.push_back(ch->id);
    return out;
  };
  // One step: b into a, c's first path out to the layer, a restacked, a tag on c, a removed path.
  ASSERT_EQ(art->ReorderArt(b, kPlaceInsideOnTop, a), kNoErr);
  // The first path of c, taken by its handle so the test can later check that the same handle is
  // valid again and sits back under c.
  AIArtHandle cPath = h.Handle(h.Art(c)->children[0].get());
  // Moves the path out of c onto the layer, above a, in the same step as the other changes.
  ASSERT_EQ(art->ReorderArt(cPath, kPlaceAbove, a), kNoErr);
  ASSERT_EQ(tags->SetTag(c, "k", kTagString, "v"), kNoErr);
  ASSERT_EQ(art->DisposeArt(h.Handle(h.Art(a)->children.back().get())), kNoErr);
  AIArtHandle made = nullptr;
  ASSERT_EQ(art->NewArt(kGroupArt, kPlaceAbove, nullptr, &made), kNoErr);
  // All five changes above close as one step, so a single undo must put every one of them back.
  h.docs.CloseSteps();
  ASSERT_TRUE(h.docs.UndoLastStep(h.doc));
  const host::doc::Art& layer = *h.doc.content().layers[0]->group;
  const host::doc::Art& was = *before.layers[0]->group;
  // Compares the layer's order of ids, then each child's children, tags and parent pointer, so a
  // restacked, removed or moved object shows as a difference.
  EXPECT_EQ(ids(layer), ids(was));
  for (std::size_t i = 0; i < layer.children.size(); ++i) {
    EXPECT_EQ(ids(*layer.children[i]), ids(*was.children[i]));
    EXPECT_EQ(layer.children[i]->tags, was.children[i]->tags);
    EXPECT_EQ(layer.children[i]->parent, &layer);
  }
  EXPECT_TRUE(art->ValidArt(cPath));
  EXPECT_FALSE(art->ValidArt(made));
  // The moved path is back under c and its parent pointer follows it.
  EXPECT_EQ(h.Art(cPath)->parent, h.Art(c));
}

// A symbol regenerated: a new group above the old one, then the old one disposed of. Undo gives
// back the old symbol exactly; when nothing inside it changed earlier in the step, the step kept
// the disposed object itself (no copy of a quarter of a million paths), else the copy made at the
// first change.
TEST(DocumentUndo, ARegeneratedSymbolComesBackOnUndo) {
  for (const bool changedFirst : {false, true}) {
    SCOPED_TRACE(changedFirst ? "a tag changed before the disposal" : "disposed as it was");
    testing_support::DocumentHost h;
    auto* art = h.Suite<AIArtSuite>();
    auto* tags = h.Suite<AITagSuite>();
    // A symbol below the one regenerated, so the layer holds more than one child to compare by
    // position.
    MakeSymbol(h, 2);
    AIArtHandle old = MakeSymbol(h, 3);
    // Tagged in its own closed step, so before holds the tag value "before" for undo to give back.
    ASSERT_EQ(tags->SetTag(old, "k", kTagString, "before"), kNoErr);
    h.docs.CloseSteps();
    const host::doc::Content before = h.doc.content();
    const host::doc::Art* oldArt = h.Art(old);

    AIArtHandle made = nullptr;
    // The new group is placed above the old symbol, as a regeneration places it.
    ASSERT_EQ(art->NewArt(kGroupArt, kPlaceAbove, old, &made), kNoErr);
    if (changedFirst) {
      ASSERT_EQ(tags->SetTag(old, "k", kTagString, "changed"), kNoErr);
    }
    ASSERT_EQ(art->DisposeArt(old), kNoErr);
    EXPECT_FALSE(art->ValidArt(old));
    h.docs.CloseSteps();
    ASSERT_TRUE(h.docs.UndoLastStep(h.doc));

    EXPECT_FALSE(art->ValidArt(made));
    ASSERT_TRUE(art->ValidArt(old));
    // Disposed as it was, the old object itself comes back, same address; after a tag change in
    // the step it comes back as the copy made then, a different address.
    EXPECT_EQ(h.Art(old) == oldArt, !changedFirst);
    const host::doc::Art& layer = *h.doc.content().layers[0]->group;
    const host::doc::Art& was = *before.layers[0]->group;
    ASSERT_EQ(layer.children.size(), was.children.size());
    for (std::size_t i = 0; i < layer.children.size(); ++i) {
      const host::doc::Art& now = *layer.children[i];
      EXPECT_EQ(now.id, was.children[i]->id);
      EXPECT_EQ(now.tags, was.children[i]->tags);
      EXPECT_EQ(now.parent, &layer);
      ASSERT_EQ(now.children.size(), was.children[i]->children.size());
      for (std::size_t j = 0; j < now.children.size(); ++j) {
        EXPECT_EQ(now.children[j]->segments, was.children[i]->children[j]->segments);
        EXPECT_EQ(now.children[j]->parent, &now);
        // Each restored path is found again through its handle, so the handle table points at the
        // restored objects, not at freed ones.
        EXPECT_EQ(h.Art(h.Handle(now.children[j].get())), now.children[j].get()) << "found again by its handle";
      }
    }
  }
}

TEST(DocumentUndo, TheHistoryKeepsItsBoundAndDropsTheOldestStepsFirst) {
  testing_support::DocumentHost h;
  auto* tags = h.Suite<AITagSuite>();
  AIArtHandle g = MakeSymbol(h, 1);
  // Keeps at most three past steps; each of the five tag steps below is closed at once, so older
  // steps are dropped.
  h.app.preferences.Put("undo", "steps", std::int32_t{3});
  for (int i = 0; i < 5; ++i) {
    ASSERT_EQ(tags->SetTag(g, "n", kTagString, std::to_string(i).c_str()), kNoErr);
    h.docs.CloseSteps();
  }
  // Three kept: the steps that set the tag to 2, 3 and 4.
  EXPECT_EQ(h.docs.PastSteps(h.doc), 3u);
  EXPECT_EQ(h.docs.DroppedSteps(), 3u) << "the two made by MakeSymbol and the first tag";
  EXPECT_GE(h.app.journal.Find("undo.dropped 1"), 0);
  // What is left undoes back to the oldest step kept.
  while (h.docs.UndoLastStep(h.doc)) {}
  std::string value;
  ASSERT_EQ(tags->GetTag(g, "n", kTagString, &value), kNoErr);
  // Undoing the three kept steps leaves the tag as the first kept step found it, the value "1"
  // from the step before them.
  EXPECT_EQ(value, "1");

  // A memory budget: a step holding a 2 MB path leaves only itself.
  h.app.preferences.Put("undo", "steps", std::int32_t{100});
  // One megabyte of undo memory, while the step count of 100 no longer binds.
  h.app.preferences.Put("undo", "megabytes", std::int32_t{1});
  auto* path = h.Suite<AIPathSuite>();
  AIArtHandle big = h.Handle(h.Art(g)->children[0].get());
  std::vector<AIPathSegment> segs(40000);
  // Empties the path in its own step, so the earlier steps hold only a small path.
  ASSERT_EQ(path->SetPathSegmentCount(big, static_cast<std::int16_t>(0)), kNoErr);
  h.docs.CloseSteps();
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(tags->SetTag(g, "n", kTagString, "x"), kNoErr);
    h.docs.CloseSteps();
  }
  // Set directly on the model, outside the suites, so no step records this change itself.
  h.Art(big)->segments = segs;  // a large path, as a step will find it
  ASSERT_EQ(tags->SetTag(g, "n", kTagString, "y"), kNoErr);
  h.docs.CloseSteps();
  // The test expects the tag step on g to hold the large path and to go past the budget alone, so
  // every older step is dropped.
  EXPECT_EQ(h.docs.PastSteps(h.doc), 1u);
}

TEST(DocumentSettings, PixelGridModelUnitsViewAndModifiedFlag) {
  DocumentHost h;
  auto* doc = h.Suite<AIDocumentSuite>();
  std::int16_t model = -1, units = -1;
  ASSERT_EQ(doc->GetDocumentColorModel(&model), kNoErr);
  // A new document starts in CMYK, without pixel-grid alignment and unmodified.
  EXPECT_EQ(model, kDocCMYKColorModel);
  AIBoolean grid = 1, modified = 1;
  ASSERT_EQ(doc->GetAlignToPixelGrid(&grid), kNoErr);
  EXPECT_FALSE(grid);
  ASSERT_EQ(doc->GetDocumentModified(&modified), kNoErr);
  EXPECT_FALSE(modified);
  ASSERT_EQ(doc->SetAlignToPixelGrid(1), kNoErr);
  ASSERT_EQ(doc->GetAlignToPixelGrid(&grid), kNoErr);
  EXPECT_TRUE(grid);
  ASSERT_EQ(doc->GetDocumentModified(&modified), kNoErr);
  // Changing a setting marks the document modified.
  EXPECT_TRUE(modified);
  // 42 is refused, and the units stay at the default millimetres.
  EXPECT_EQ(doc->SetDocumentRulerUnits(42), kBadParameterErr);
  ASSERT_EQ(doc->GetDocumentRulerUnits(&units), kNoErr);
  EXPECT_EQ(units, kMillimetersUnits);
  ASSERT_EQ(doc->RedrawDocument(), kNoErr);
  EXPECT_EQ(h.doc.redrawCount, 1);

  h.docs.Close(h.doc);
  AIDocumentHandle none = nullptr;
  // With its only document closed, document calls return kNoDocumentErr.
  EXPECT_EQ(doc->GetDocument(&none), kNoDocumentErr);
  EXPECT_EQ(doc->GetDocumentColorModel(&model), kNoDocumentErr);
}

TEST(DocumentArtboards, HaveNamesAnActiveIndexAndALimit) {
  DocumentHost h;
  auto* boards = h.Suite<AIArtboardSuite>();
  // A host of major version 21 allows 100 artboards; the document holds 98 besides the first.
  h.app.SetMajorVersion(21);
  std::int32_t index = -1;
  ASSERT_EQ(boards->AddArtboard({600, 842, 1195, 0}, "Page 2", &index), kNoErr);
  EXPECT_EQ(index, 1);
  // Copies of the last artboard bring the count to 100, the limit for major version 21, so one
  // more is refused.
  h.doc.content().artboards.resize(100, h.doc.content().artboards.back());
  EXPECT_EQ(boards->AddArtboard({1200, 842, 1795, 0}, "Page 101", &index), kArtboardLimitErr);
  // Back to two artboards for the checks that follow.
  h.doc.content().artboards.resize(2);
  // Left 10 lies right of right 5 and top 0 lies below bottom 10, so the rect is refused.
  EXPECT_EQ(boards->AddArtboard({10, 0, 5, 10}, "upside down", &index), kBadParameterErr);
  ASSERT_EQ(boards->SetActiveArtboard(1), kNoErr);
  std::string name;
  ASSERT_EQ(boards->GetArtboardName(1, &name), kNoErr);
  EXPECT_EQ(name, "Page 2");
  ASSERT_EQ(boards->DeleteArtboard(1), kNoErr);
  std::int32_t active = -1;
  ASSERT_EQ(boards->GetActiveArtboard(&active), kNoErr);
  // Deleting the active artboard at index 1 leaves index 0 active.
  EXPECT_EQ(active, 0);
  EXPECT_EQ(boards->DeleteArtboard(0), kBadParameterErr) << "the last artboard stays";
}

TEST(DocumentColors, SpotColoursAndSwatchesAreFoundByName) {
  DocumentHost h;
  auto* custom = h.Suite<AICustomColorSuite>();
  auto* swatches = h.Suite<AISwatchListSuite>();
  auto* art = h.Suite<AIArtSuite>();
  auto* styles = h.Suite<AIPathStyleSuite>();
  AICustomColorHandle spot = nullptr;
  // The name is unknown before the colour is made.
  EXPECT_EQ(custom->GetCustomColorByName("DIC 156", &spot), kNameNotFoundErr);
  AICustomColor def;
  def.kind = kCustomFourColor;
  def.f = {0, 0.8, 1, 0};
  ASSERT_EQ(custom->NewCustomColor(def, "DIC 156", &spot), kNoErr);
  EXPECT_EQ(custom->NewCustomColor(def, "DIC 156", &spot), kBadParameterErr) << "names are unique";
  ASSERT_EQ(custom->GetCustomColorByName("DIC 156", &spot), kNoErr);

  AISwatchListRef list = nullptr;
  ASSERT_EQ(swatches->GetSwatchList(nullptr, &list), kNoErr);
  AISwatchRef sw = nullptr;
  EXPECT_EQ(swatches->GetSwatchByName(list, "DIC 156", &sw), kNameNotFoundErr);
  // Inserts a new, unnamed swatch and returns it in sw; it can be found by name only once
  // SetSwatchName has run.
  ASSERT_EQ(swatches->InsertNthSwatch(list, -1, &sw), kNoErr);
  ASSERT_EQ(swatches->SetSwatchName(sw, "DIC 156"), kNoErr);
  AIColor color;
  color.kind = kCustomColor;
  // Refers to the spot colour by its handle; the second value is stored with it and comes back in
  // Color::Spot below.
  color.c = {spot, 0.25};
  ASSERT_EQ(swatches->SetSwatchColor(sw, color), kNoErr);
  AISwatchRef found = nullptr;
  ASSERT_EQ(swatches->GetSwatchByName(list, "DIC 156", &found), kNoErr);
  EXPECT_EQ(swatches->CountSwatches(list), 1);

  // A path painted with the spot colour keeps it by name.
  AIArtHandle path = nullptr;
  ASSERT_EQ(art->NewArt(kPathArt, kPlaceAbove, nullptr, &path), kNoErr);
  AIPathStyle style;
  style.fill.color = color;
  ASSERT_EQ(styles->SetPathStyle(path, style), kNoErr);
  // The model keeps the colour by its name and the 0.25 given, not by the handle.
  EXPECT_EQ(h.Art(path)->style->fillColor, host::doc::Color::Spot("DIC 156", 0.25));
  AIPathStyle back;
  ASSERT_EQ(styles->GetPathStyle(path, &back), kNoErr);
  EXPECT_EQ(back.fill.color.kind, kCustomColor);
  // Reading back turns the name into the same handle that NewCustomColor gave.
  EXPECT_EQ(back.fill.color.c.color, spot);
  AIColor stale = color;
  // A handle that NewCustomColor never gave is refused when set on a path.
  stale.c.color = reinterpret_cast<AICustomColorHandle>(std::uintptr_t{12345});
  style.fill.color = stale;
  EXPECT_EQ(styles->SetPathStyle(path, style), kBadParameterErr);
}

// A chain of steps on text frames (two area texts threaded into one story, a point text): moved,
// turned, a matrix set, a text changed, after the layout was made. After each step the live model
// equals the same model saved and opened again, the story's frames with it (the frames follow their
// objects); undone step by step, each state equals the live state it was.
TEST(DocumentUndo, TextFramesLiveUndoneAndReopenedAreTheSameModel) {
  DocumentHost h;
  auto* art = h.Suite<AIArtSuite>();
  auto* paths = h.Suite<AIPathSuite>();
  auto* frames = h.Suite<AITextFrameSuite>();
  auto* ranges = h.Suite<ATETextRangeSuite>();
  auto area = [&](double left, double top) {
    AIArtHandle path = nullptr, frame = nullptr;
    EXPECT_EQ(art->NewArt(kPathArt, kPlaceAbove, nullptr, &path), kNoErr);
    AIPathSegment corners[4];
    // A rectangle 80 wide and 40 high whose top-left corner is (left, top).
    const AIRealPoint points[4] = {{left, top}, {left + 80, top}, {left + 80, top - 40}, {left, top - 40}};
    for (int i = 0; i < 4; ++i) corners[i] = {points[i], points[i], points[i], true};
    EXPECT_EQ(paths->SetPathSegments(path, 0, 4, corners), kNoErr);
    EXPECT_EQ(frames->NewInPathText(kPlaceAbove, nullptr, kHorizontalTextOrientation, path, &frame), kNoErr);
    return frame;
  };
  const AIArtHandle first = area(50, 700), second = area(200, 700);
  AIArtHandle point = nullptr;
  ASSERT_EQ(frames->NewPointText(kPlaceAbove, nullptr, kHorizontalTextOrientation, {50, 500}, &point), kNoErr);
  ATETextRange range;
  ASSERT_EQ(frames->GetStoryRange(first, &range), kNoErr);
  const std::u16string text = u"一つの物語が二つの枠を流れる。 A story that flows through two frames. ";
  // The length is counted in UTF-16 units, three times that of one copy.
  ASSERT_EQ(ranges->Replace(&range, (text + text + text).c_str(), text.size() * 3), kNoErr);
  ASSERT_EQ(frames->Link(first, second), kNoErr);
  ASSERT_EQ(frames->GetStoryRange(point, &range), kNoErr);
  // 15 is the count of UTF-16 units in the literal.
  ASSERT_EQ(ranges->Replace(&range, u"4 901234 567894", 15), kNoErr);
  h.docs.CloseSteps();

  // A rotation matrix with no translation.
  const AIRealMatrix turn{0.8660254, 0.5, -0.5, 0.8660254, 0, 0};
  const std::function<void()> steps[] = {
      [&] { ASSERT_EQ(art->TransformArt(second, {1, 0, 0, 1, 12.5, -30}, 1, kTransformObjects), kNoErr); },
      [&] { ASSERT_EQ(art->TransformArt(first, turn, 1, kTransformObjects), kNoErr); },
      [&] { ASSERT_EQ(art->SetArtMatrix(point, {1, 0, 0, 1, 300, 120}), kNoErr); },
      [&] {
        ATETextRange all;
        ASSERT_EQ(frames->GetStoryRange(second, &all), kNoErr);
        // Replaces the text of the whole story, which also runs through first.
        ASSERT_EQ(ranges->Replace(&all, u"短い", 2), kNoErr);
      },
      [&] { ASSERT_EQ(art->TransformArt(point, turn, 1, kTransformObjects), kNoErr); },
  };
  // live[0] is the state before any step; live[i + 1] is the state after step i.
  std::vector<std::string> live{host::doc::CanonicalJson(h.doc)};
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    // The layout made as the frames stand before the step (the story keeps their matrices as they
    // were then).
    AIBoolean overflow = false;
    // The overflow query makes the layout as the frames stand now, before the step changes them.
    for (AIArtHandle f : {first, second, point}) ASSERT_EQ(frames->HasOverflow(f, &overflow), kNoErr);
    steps[i]();
    h.docs.CloseSteps();
    live.push_back(host::doc::CanonicalJson(h.doc));
    // One file for each step in the fixture's home directory, so no reopen reads another step's
    // file.
    const auto file = h.home.path() / ("step" + std::to_string(i) + ".svg");
    ASSERT_EQ(h.docs.WriteCopy(h.doc, file.string(), host::TargetLink::kRefused), kNoErr);
    host::doc::Document* reopened = nullptr;
    std::string why;
    ASSERT_EQ(h.docs.Open(file.string(), &reopened, &why), kNoErr) << why;
    // The reopened copy must match the live state after step i exactly.
    EXPECT_EQ(host::doc::CanonicalJson(*reopened), live.back()) << "step " << i << " reopened";
    h.docs.Close(*reopened);
    // Opening and closing the copy may leave another document active; h.doc is made active again
    // before the next step's suite calls.
    h.docs.Activate(h.doc);
  }
  // Runs i from the last step down to 0; after undoing step i the document must equal live[i], the
  // state before that step.
  for (std::size_t i = std::size(steps); i-- > 0;) {
    ASSERT_TRUE(h.docs.UndoLastStep(h.doc)) << "step " << i;
    EXPECT_EQ(host::doc::CanonicalJson(h.doc), live[i]) << "step " << i << " undone";
  }
}

}  // namespace
