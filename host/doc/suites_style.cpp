// The blend style, mask and plug-in group suites over the document model.
#include <algorithm>
#include <cmath>

#include "host/doc/suite_support.h"
#include "platform/suites/blend_style.h"
#include "platform/suites/plugin_group.h"

namespace host::doc {

namespace {

// The upper end of the range SetBlendingMode accepts. A mode is valid from kAINormalBlendingMode
// up to this value, with both ends included.
constexpr std::int32_t kLastBlendingMode = kAILuminosityBlendingMode;

// Reads and writes each art's opacity and blend mode. Each setter resolves the handle together
// with its document so that ChangeArt is called on the art before any field is written.
class BlendStyleImpl final : public AIBlendStyleSuite, DocSuiteBase {
 public:
  explicit BlendStyleImpl(HostApp& app) : DocSuiteBase(app) {}
  AIErr GetOpacity(AIArtHandle h, AIReal* opacity) const override {
    Art* a = Resolve(h);
    // A handle that does not resolve gives kBadArtErr even when the out pointer is also null. Only
    // a resolved art with a null out pointer gives kBadParameterErr.
    if (!a || !opacity) return a ? kBadParameterErr : kBadArtErr;
    *opacity = a->opacity;
    return kNoErr;
  }
  AIErr SetOpacity(AIArtHandle h, AIReal opacity) const override {
    Document* doc = nullptr;
    Art* a = Resolve(h, &doc);
    if (!a) return kBadArtErr;
    // NaN and infinities are refused before ChangeArt, so a refused call leaves the document
    // untouched. A finite 1.7 is stored as 1.0 and -0.2 as 0.0.
    if (!std::isfinite(opacity)) return kBadParameterErr;
    ChangeArt(*doc, *a);
    a->opacity = std::clamp(opacity, 0.0, 1.0);  // values outside are clamped
    return kNoErr;
  }
  AIErr GetBlendingMode(AIArtHandle h, std::int32_t* mode) const override {
    Art* a = Resolve(h);
    if (!a || !mode) return a ? kBadParameterErr : kBadArtErr;
    *mode = a->blendMode;
    return kNoErr;
  }
  AIErr SetBlendingMode(AIArtHandle h, std::int32_t mode) const override {
    Document* doc = nullptr;
    Art* a = Resolve(h, &doc);
    if (!a) return kBadArtErr;
    // An out-of-range mode is refused before ChangeArt, so the art is not marked as changed.
    if (mode < kAINormalBlendingMode || mode > kLastBlendingMode) return kBadParameterErr;
    ChangeArt(*doc, *a);
    a->blendMode = mode;
    return kNoErr;
  }
  AIErr Copy(AIArtHandle source, AIArtHandle destination) const override {
    Art* from = Resolve(source);
    Document* doc = nullptr;
    // Only the destination's document is fetched, because only the destination is changed. The
    // source is only read, and both handles may name the same art.
    Art* to = Resolve(destination, &doc);
    if (!from || !to) return kBadArtErr;
    ChangeArt(*doc, *to);
    to->opacity = from->opacity;
    to->blendMode = from->blendMode;
    return kNoErr;
  }
};

// Keeps a mask as a read-only tree in the art's detail record. MakeMask stores a clone of another
// art, and CopyMask shares the source's tree pointer.
class MaskImpl final : public AIMaskSuite, DocSuiteBase {
 public:
  explicit MaskImpl(HostApp& app) : DocSuiteBase(app) {}
  AIErr HasMask(AIArtHandle h, AIBoolean* has) const override {
    Art* a = Resolve(h);
    if (!a || !has) return a ? kBadParameterErr : kBadArtErr;
    *has = a->Detail().mask != nullptr;
    return kNoErr;
  }
  AIErr MakeMask(AIArtHandle h, AIArtHandle maskArt) const override {
    Document* doc = nullptr;
    Document* maskDoc = nullptr;
    Art* a = Resolve(h, &doc);
    Art* m = Resolve(maskArt, &maskDoc);
    if (!a || !m) return kBadArtErr;
    // The mask art must come from the same document, must not be a layer group and must not be the
    // art itself. Each of these cases gives kBadParameterErr.
    if (doc != maskDoc || m->layerGroup || m == a) return kBadParameterErr;
    ChangeArt(*doc, *a);
    // The art keeps its own clone of maskArt as a const tree, not a reference to maskArt itself.
    std::shared_ptr<const Art> tree = m->Clone();
    a->EditDetail().mask = std::move(tree);
    return kNoErr;
  }
  AIErr CopyMask(AIArtHandle source, AIArtHandle destination) const override {
    Art* from = Resolve(source);
    Document* doc = nullptr;
    Art* to = Resolve(destination, &doc);
    if (!from || !to) return kBadArtErr;
    // After ChangeArt the source's tree pointer is shared, not cloned. When the source has no mask
    // and the destination has no detail record, EditDetail is not called at all.
    ChangeArt(*doc, *to);
    // The tree is never changed in place: the copy may share it.
    if (from->Detail().mask || to->HasDetail()) to->EditDetail().mask = from->Detail().mask;
    return kNoErr;
  }
};

class PluginGroupImpl final : public AIPluginGroupSuite, DocSuiteBase {
 public:
  explicit PluginGroupImpl(HostApp& app) : DocSuiteBase(app) {}
  // Index 0 asks Part for the edit group and index 1 for the result group.
  AIErr GetPluginArtEditArt(AIArtHandle h, AIArtHandle* edit) const override { return Part(h, 0, edit); }
  AIErr GetPluginArtResultArt(AIArtHandle h, AIArtHandle* result) const override { return Part(h, 1, result); }

 private:
  // The plug-in group's edit group (0) or result group (1).
  AIErr Part(AIArtHandle h, std::size_t which, AIArtHandle* out) const {
    // The out pointer is cleared before any art check, so every failure after this point leaves
    // *out null.
    if (!out) return kBadParameterErr;
    *out = nullptr;
    Document* doc = nullptr;
    Art* a = Resolve(h, &doc);
    if (!a || a->type != kPluginArt) return kBadArtErr;
    // The plug-in art needs at least which+1 children, and that child must be a group. For
    // example, a plug-in art with a single child gives kBadArtErr when asked for its result group.
    if (a->children.size() <= which || a->children[which]->type != kGroupArt) return kBadArtErr;
    *out = Handle(*doc, a->children[which].get());
    return kNoErr;
  }
};

}  // namespace

// Registers the three suites with suites, each implementation built over app.
void ProvideStyleSuites(HostApp& app, Suites& suites) {
  ProvideSuite<AIBlendStyleSuite, BlendStyleImpl>(app, suites);
  ProvideSuite<AIMaskSuite, MaskImpl>(app, suites);
  ProvideSuite<AIPluginGroupSuite, PluginGroupImpl>(app, suites);
}

}  // namespace host::doc
