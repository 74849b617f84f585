// Blend styles and opacity masks copied between objects, plug-in groups with their edit and result
// groups, and containers of undetermined type.
#include <gtest/gtest.h>

#include <cmath>

#include "host/doc/persist.h"
#include "platform/suites/art.h"
#include "platform/suites/blend_style.h"
#include "platform/suites/plugin_group.h"
#include "tests/support/doc_fixture.h"

namespace art_style_test {

using testing_support::DocumentHost;

// Gathers the four suites the tests call, taken from the document host when the fixture is built,
// and a helper that makes objects in the host's document.
struct StyleHost : DocumentHost {
  const AIArtSuite* art = Suite<AIArtSuite>();
  const AIBlendStyleSuite* blend = Suite<AIBlendStyleSuite>();
  const AIMaskSuite* masks = Suite<AIMaskSuite>();
  const AIPluginGroupSuite* plugins = Suite<AIPluginGroupSuite>();
  // EXPECT_EQ does not stop the test, so if NewArt fails the handle comes back null and the steps
  // that use it fail in turn; by default the new object goes above everything, with no prep
  // object.
  AIArtHandle New(AIArtType type, AIPaintOrder order = kPlaceAbove, AIArtHandle prep = nullptr) {
    AIArtHandle h = nullptr;
    EXPECT_EQ(art->NewArt(type, order, prep, &h), kNoErr);
    return h;
  }
};

TEST(ArtStyle, ABlendStyleAndAMaskCopiedToAnotherObjectSurviveSaveAndOpen) {
  StyleHost h;
  AIArtHandle frame = h.New(kTextFrameArt);
  AIArtHandle image = h.New(kPlacedArt);
  ASSERT_EQ(h.blend->SetOpacity(frame, 0.4), kNoErr);
  ASSERT_EQ(h.blend->SetBlendingMode(frame, kAIMultiplyBlendingMode), kNoErr);
  // A NaN opacity and the mode 99 are refused; the image later reads 0.4 and multiply, so the
  // refused calls left the frame's values as they were.
  EXPECT_EQ(h.blend->SetOpacity(frame, std::nan("")), kBadParameterErr);
  EXPECT_EQ(h.blend->SetBlendingMode(frame, 99), kBadParameterErr);
  // The mask: a group with a path, made from objects of the document and then removed from it.
  AIArtHandle group = h.New(kGroupArt);
  AIArtHandle path = h.New(kPathArt, kPlaceInsideOnTop, group);
  // Each segment is {anchor, in, out, corner}, so the path has three corners with their control
  // points on their anchors: (0, 0), (10, 0) and (10, 10).
  h.Art(path)->segments = {{{0, 0}, {0, 0}, {0, 0}, 1}, {{10, 0}, {10, 0}, {10, 0}, 1}, {{10, 10}, {10, 10}, {10, 10}, 1}};
  ASSERT_EQ(h.masks->MakeMask(frame, group), kNoErr);
  // Disposing of the group must not empty the mask: after the reopen the mask still has one child
  // with three segments.
  ASSERT_EQ(h.art->DisposeArt(group), kNoErr);

  // Starts true so that a call which left the flag untouched would fail the check below.
  AIBoolean has = 1;
  ASSERT_EQ(h.masks->HasMask(image, &has), kNoErr);
  EXPECT_FALSE(has);
  // The blend style and the mask are copied by separate calls; either alone would leave the other
  // unset on the image.
  ASSERT_EQ(h.blend->Copy(frame, image), kNoErr);
  ASSERT_EQ(h.masks->CopyMask(frame, image), kNoErr);
  ASSERT_EQ(h.masks->HasMask(image, &has), kNoErr);
  EXPECT_TRUE(has);
  AIReal opacity = 0;
  std::int32_t mode = 0;
  ASSERT_EQ(h.blend->GetOpacity(image, &opacity), kNoErr);
  ASSERT_EQ(h.blend->GetBlendingMode(image, &mode), kNoErr);
  EXPECT_EQ(opacity, 0.4);
  EXPECT_EQ(mode, kAIMultiplyBlendingMode);

  // The document goes to a file and back, and both documents must give the same canonical JSON, so
  // nothing was lost or added on the way.
  const std::string saved = (h.home.path() / "styled.svg").string();
  ASSERT_EQ(h.docs.Save(h.doc, saved), kNoErr);
  host::doc::Document* opened = nullptr;
  ASSERT_EQ(h.docs.Open(saved, &opened), kNoErr);
  const std::string json = host::doc::CanonicalJson(*opened);
  EXPECT_EQ(json, host::doc::CanonicalJson(h.doc));
  // Ids survive the save and the open, so the image is found in the reopened document by the id it
  // had before.
  host::doc::Art* copy = opened->Find(h.Art(image)->id);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->opacity, 0.4);
  EXPECT_EQ(copy->blendMode, kAIMultiplyBlendingMode);
  ASSERT_NE(copy->EditDetail().mask, nullptr);
  ASSERT_EQ(copy->EditDetail().mask->children.size(), 1u);
  EXPECT_EQ(copy->EditDetail().mask->children[0]->segments.size(), 3u);
  // The mask's objects are not objects of the document.
  EXPECT_EQ(opened->AllArt().size(), 2u);
}

// Two steps split by CloseSteps; undoing the last one must bring back both the opacity and the
// mask it changed.
TEST(ArtStyle, UndoGivesBackTheBlendStyleAndTheMask) {
  StyleHost h;
  AIArtHandle a = h.New(kPathArt);
  AIArtHandle b = h.New(kPathArt);
  ASSERT_EQ(h.masks->MakeMask(a, b), kNoErr);
  ASSERT_EQ(h.blend->SetOpacity(a, 0.5), kNoErr);
  // Closes the first step here, so the undo below only takes back the changes made after it.
  h.docs.CloseSteps();
  ASSERT_EQ(h.blend->SetOpacity(a, 0.25), kNoErr);
  ASSERT_EQ(h.masks->CopyMask(b, a), kNoErr);  // b has none: a loses its mask
  h.docs.CloseSteps();
  AIBoolean has = 1;
  ASSERT_EQ(h.masks->HasMask(a, &has), kNoErr);
  EXPECT_FALSE(has);
  // UndoLastStep reports whether it undid something.
  ASSERT_TRUE(h.docs.UndoLastStep(h.doc));
  ASSERT_EQ(h.masks->HasMask(a, &has), kNoErr);
  EXPECT_TRUE(has);
  AIReal opacity = 0;
  ASSERT_EQ(h.blend->GetOpacity(a, &opacity), kNoErr);
  EXPECT_EQ(opacity, 0.5);
}

// The edit group is the plugin group's first child and the result group is its sibling, and
// objects placed inside the edit group are kept through a JSON round trip.
TEST(ArtStyle, APluginGroupHoldsAnEditGroupAndAResultGroup) {
  StyleHost h;
  AIArtHandle plugin = h.New(kPluginArt);
  AIArtHandle edit = nullptr, result = nullptr, first = nullptr, second = nullptr;
  ASSERT_EQ(h.plugins->GetPluginArtEditArt(plugin, &edit), kNoErr);
  ASSERT_EQ(h.plugins->GetPluginArtResultArt(plugin, &result), kNoErr);
  ASSERT_EQ(h.art->GetArtFirstChild(plugin, &first), kNoErr);
  ASSERT_EQ(h.art->GetArtSibling(first, &second), kNoErr);
  EXPECT_EQ(edit, first);
  EXPECT_EQ(result, second);
  std::int16_t type = 0;
  ASSERT_EQ(h.art->GetArtType(result, &type), kNoErr);
  EXPECT_EQ(type, kGroupArt);
  // Objects go into the edit group and stay there through a save and an open.
  AIArtHandle inside = h.New(kPathArt, kPlaceInsideOnTop, edit);
  std::unique_ptr<host::doc::Document> copy;
  std::string why;
  ASSERT_TRUE(host::doc::FromJson(host::doc::ToJson(h.doc), &copy, &why)) << why;
  const host::doc::Art* p = copy->Find(h.Art(plugin)->id);
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->children.size(), 2u);
  // Index 0 is the edit group, which holds the one path made inside it.
  EXPECT_EQ(p->children[0]->children.size(), 1u);
  EXPECT_EQ(p->children[0]->children[0]->id, h.Art(inside)->id);

  AIArtHandle path = h.New(kPathArt);
  // Asking a plain path for its edit group is refused, and the output is set to null instead of
  // keeping the handle it held before.
  EXPECT_EQ(h.plugins->GetPluginArtEditArt(path, &edit), kBadArtErr);
  EXPECT_EQ(edit, nullptr);
}

TEST(ArtStyle, TheArtSuiteReportsContainersAmongThemThoseOfUndeterminedType) {
  StyleHost h;
  AIArtHandle unknown = h.New(kGroupArt);
  // The type is overwritten on the model object, so a group with a type the host does not
  // determine must still count as a container.
  h.Art(unknown)->type = kUnknownArt;
  struct Row {
    AIArtHandle art;
    bool container;
  };
  for (const Row r : {Row{unknown, true}, Row{h.New(kGroupArt), true}, Row{h.New(kPluginArt), true},
                      Row{h.New(kCompoundPathArt), true}, Row{h.New(kPathArt), false}, Row{h.New(kPlacedArt), false}}) {
    // Each output starts as the opposite of the expected answer, so a call that never wrote it
    // fails the check.
    AIBoolean is = !r.container;
    ASSERT_EQ(h.art->IsArtContainer(r.art, &is), kNoErr);
    EXPECT_EQ(is != 0, r.container) << h.Art(r.art)->type;
  }
  std::int16_t type = -1;
  ASSERT_EQ(h.art->GetArtType(unknown, &type), kNoErr);
  EXPECT_EQ(type, kUnknownArt);
  std::unique_ptr<host::doc::Document> copy;
  std::string why;
  ASSERT_TRUE(host::doc::FromJson(host::doc::ToJson(h.doc), &copy, &why)) << why;
  // The undetermined type is kept as it is through the JSON round trip, not replaced by the group
  // type the object was made with.
  EXPECT_EQ(copy->Find(h.Art(unknown)->id)->type, kUnknownArt);
}

}  // namespace art_style_test
