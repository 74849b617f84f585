// The path, path style, opacity and named-colour suites over the document model.
#include <algorithm>
#include <cmath>

#include "host/doc/suite_support.h"
#include "host/doc/suites_color.h"
#include "platform/suites/path.h"
#include "platform/suites/swatch.h"

namespace host::doc {

namespace {

// Finite is true only when both coordinates are finite. SetPathSegments uses it to reject NaN or
// infinite points before the path is touched.
bool Finite(const AIRealPoint& p) { return std::isfinite(p.h) && std::isfinite(p.v); }

// Every method narrows the handle to path art through the private Path helper. Setters call
// ChangeArt on the owning document before mutating the art.
class PathImpl final : public AIPathSuite, DocSuiteBase {
 public:
  explicit PathImpl(HostApp& app) : DocSuiteBase(app) {}

  AIErr GetPathSegmentCount(AIArtHandle h, std::int16_t* count) const override {
    Art* a = Path(h);
    // The handle is checked first. Unknown or non-path art gives kBadArtErr; a valid path with a
    // null output gives kBadParameterErr.
    if (!a || !count) return a ? kBadParameterErr : kBadArtErr;
    *count = static_cast<std::int16_t>(a->segments.size());
    return kNoErr;
  }
  AIErr SetPathSegmentCount(AIArtHandle h, std::int16_t count) const override {
    Document* doc = nullptr;
    Art* a = Path(h, &doc);
    if (!a) return kBadArtErr;
    if (count < 0) return kBadParameterErr;
    ChangeArt(*doc, *a);
    // Growing the path repeats its last segment, or uses a default segment if the path is empty.
    // For example, a 2-segment path set to 4 gains two copies of segment 2, while setting it to 1
    // drops segment 2.
    const AIPathSegment fill = a->segments.empty() ? AIPathSegment{} : a->segments.back();
    a->segments.resize(static_cast<std::size_t>(count), fill);
    return kNoErr;
  }
  AIErr GetPathSegments(AIArtHandle h, std::int16_t start, std::int16_t count, AIPathSegment* segs) const override {
    Art* a = Path(h);
    if (!a) return kBadArtErr;
    // The range read must lie wholly inside the path. On a 5-segment path, start 2 with count 3
    // reaches index 4 and is accepted; count 4 is rejected. Start is widened to size_t before the
    // sum, so the addition is not done in int16_t.
    if (!segs || start < 0 || count < 0 || static_cast<std::size_t>(start) + count > a->segments.size())
      return kBadParameterErr;
    for (std::int16_t i = 0; i < count; ++i) segs[i] = a->segments[static_cast<std::size_t>(start + i)];
    return kNoErr;
  }
  AIErr SetPathSegments(AIArtHandle h, std::int16_t start, std::int16_t count, const AIPathSegment* segs) const override {
    Document* doc = nullptr;
    Art* a = Path(h, &doc);
    if (!a) return kBadArtErr;
    // Segments may extend the path at its end, but leave no gap.
    if (!segs || start < 0 || count < 0 || static_cast<std::size_t>(start) > a->segments.size())
      return kBadParameterErr;
    // Every incoming point, in-handle and out-handle is checked before any change, so one bad
    // segment leaves the whole path as it was.
    for (int i = 0; i < count; ++i)
      if (!Finite(segs[i].p) || !Finite(segs[i].in) || !Finite(segs[i].out)) return kBadParameterErr;
    // Fault is consulted after validation but before ChangeArt, so an error from it returns with
    // the path and document unchanged.
    if (AIErr e = Fault("path.setSegments"); e != kNoErr) return e;
    ChangeArt(*doc, *a);
    // The path only grows here; writing inside it never shrinks it. For example, with 3 segments,
    // start 2 and count 3 resize the path to 5, and indexes 2 to 4 take the new segments.
    if (static_cast<std::size_t>(start) + count > a->segments.size()) a->segments.resize(start + count);
    for (std::int16_t i = 0; i < count; ++i) a->segments.Set(static_cast<std::size_t>(start + i), segs[i]);
    return kNoErr;
  }
  AIErr GetPathClosed(AIArtHandle h, AIBoolean* closed) const override {
    Art* a = Path(h);
    if (!a || !closed) return a ? kBadParameterErr : kBadArtErr;
    *closed = a->closed;
    return kNoErr;
  }
  AIErr SetPathClosed(AIArtHandle h, AIBoolean closed) const override {
    Document* doc = nullptr;
    Art* a = Path(h, &doc);
    if (!a) return kBadArtErr;
    ChangeArt(*doc, *a);
    // Any nonzero AIBoolean counts as closed, and the stored value is a plain bool.
    a->closed = closed != 0;
    return kNoErr;
  }
  AIErr GetPathGuide(AIArtHandle h, AIBoolean* guide) const override {
    Art* a = Path(h);
    if (!a || !guide) return a ? kBadParameterErr : kBadArtErr;
    *guide = a->guide;
    return kNoErr;
  }
  AIErr SetPathGuide(AIArtHandle h, AIBoolean guide) const override {
    Document* doc = nullptr;
    Art* a = Path(h, &doc);
    if (!a) return kBadArtErr;
    ChangeArt(*doc, *a);
    a->guide = guide != 0;
    return kNoErr;
  }

 private:
  // The helper also reports the owning document when asked. Any art type other than kPathArt
  // yields null, which the callers turn into kBadArtErr.
  Art* Path(AIArtHandle h, Document** doc = nullptr) const {
    Art* a = Resolve(h, doc);
    return a && a->type == kPathArt ? a : nullptr;
  }
};

// Styles cross between AIPathStyle and the model's PathStyle through ToModel and FromModel, both
// given the document list and the document. The suite covers art styles and the document's current
// style.
class PathStyleImpl final : public AIPathStyleSuite, DocSuiteBase {
 public:
  explicit PathStyleImpl(HostApp& app) : DocSuiteBase(app) {}

  AIErr GetPathStyle(AIArtHandle h, AIPathStyle* style) const override {
    Document* doc = nullptr;
    Art* a = Resolve(h, &doc);
    if (!a) return kBadArtErr;
    Art* styled = Styled(*a);
    // Styled is null for art that is neither a path nor a non-empty compound path. That case
    // shares kBadParameterErr with a null output.
    if (!styled || !style) return kBadParameterErr;
    *style = FromModel(List(), *doc, *styled->style);
    return kNoErr;
  }
  AIErr SetPathStyle(AIArtHandle h, const AIPathStyle& style) const override {
    Document* doc = nullptr;
    Art* a = Resolve(h, &doc);
    if (!a) return kBadArtErr;
    // Unlike the getter, this accepts a compound path with no members. The style then lands
    // nowhere, because there are no children to receive it.
    if (a->type != kPathArt && a->type != kCompoundPathArt) return kBadParameterErr;
    PathStyle s;
    // The style is converted before Fault and ChangeArt run, so a style that fails to convert
    // leaves the art unchanged.
    if (AIErr e = ToModel(List(), *doc, style, &s); e != kNoErr) return e;
    if (AIErr e = Fault("path.setStyle"); e != kNoErr) return e;
    ChangeArt(*doc, *a);
    if (a->type == kPathArt) a->style = s;
    // Every member of a compound path receives the same style, which keeps Styled's first-member
    // answer true for all of them.
    for (auto& c : a->children) c->style = s;
    return kNoErr;
  }
  AIErr GetCurrentPathStyle(AIPathStyle* style) const override {
    Document* doc = Current();
    if (!doc) return kNoDocumentErr;
    if (!style) return kBadParameterErr;
    *style = FromModel(List(), *doc, *doc->content().currentStyle);
    return kNoErr;
  }
  AIErr SetCurrentPathStyle(const AIPathStyle& style) const override {
    Document* doc = Current();
    if (!doc) return kNoDocumentErr;
    PathStyle s;
    if (AIErr e = ToModel(List(), *doc, style, &s); e != kNoErr) return e;
    doc->content().currentStyle = s;
    return kNoErr;
  }

 private:
  // A compound path's style is that of its members (the first one answers).
  static Art* Styled(Art& a) {
    if (a.type == kPathArt) return &a;
    if (a.type == kCompoundPathArt && !a.children.empty()) return a.children.front().get();
    return nullptr;
  }
};

// Swatch lists are the documents' (list handle = document handle); a swatch is its index + 1.
class SwatchListImpl final : public AISwatchListSuite, DocSuiteBase {
 public:
  explicit SwatchListImpl(HostApp& app) : DocSuiteBase(app) {}

  // A null document handle means the current document. The list handle handed back is the
  // document's own handle.
  AIErr GetSwatchList(AIDocumentHandle document, AISwatchListRef* list) const override {
    Document* doc = document ? List().Resolve(document) : Current();
    if (!doc) return kNoDocumentErr;
    if (!list) return kBadParameterErr;
    *list = reinterpret_cast<AISwatchListRef>(List().Handle(*doc));
    return kNoErr;
  }
  std::int32_t CountSwatches(AISwatchListRef list) const override {
    Document* doc = Doc(list);
    // An unknown list counts as having zero swatches rather than reporting an error.
    return doc ? static_cast<std::int32_t>(doc->content().swatches.size()) : 0;
  }
  AISwatchRef GetNthSwatch(AISwatchListRef list, std::int32_t n) const override {
    Document* doc = Doc(list);
    if (!doc || n < 0 || static_cast<std::size_t>(n) >= doc->content().swatches.size()) return nullptr;
    return Ref(*doc, static_cast<std::size_t>(n));
  }
  AIErr GetSwatchByName(AISwatchListRef list, const char* name, AISwatchRef* swatch) const override {
    Document* doc = Doc(list);
    if (!doc) return kNoDocumentErr;
    if (!name || !swatch) return kBadParameterErr;
    *swatch = nullptr;
    auto& sw = doc->content().swatches;
    for (std::size_t i = 0; i < sw.size(); ++i)
      if (sw[i].name == name) {
        *swatch = Ref(*doc, i);
        return kNoErr;
      }
    return kNameNotFoundErr;
  }
  AIErr InsertNthSwatch(AISwatchListRef list, std::int32_t n, AISwatchRef* swatch) const override {
    Document* doc = Doc(list);
    if (!doc) return kNoDocumentErr;
    auto& sw = doc->content().swatches;
    // n = -1 appends, and n from 0 to the current size inserts before that index. For example,
    // with 3 swatches, both -1 and 3 put the new swatch at index 3.
    if (n < -1 || n > static_cast<std::int32_t>(sw.size()) || !swatch) return kBadParameterErr;
    ChangeSettings(*doc);
    const std::size_t at = n < 0 ? sw.size() : static_cast<std::size_t>(n);
    // Refs encode positions, so inserting shifts meaning. After inserting at index 1, an old ref
    // to index 1 resolves to the new blank swatch. The name and colour are filled in later through
    // SetSwatchName and SetSwatchColor.
    sw.insert(sw.begin() + static_cast<std::ptrdiff_t>(at), Swatch{});
    *swatch = Ref(*doc, at);
    return kNoErr;
  }
  AIErr GetSwatchName(AISwatchRef s, std::string* name) const override {
    Document* doc = nullptr;
    Swatch* sw = Find(s, &doc);
    if (!sw || !name) return kBadParameterErr;
    *name = sw->name;
    return kNoErr;
  }
  AIErr SetSwatchName(AISwatchRef s, const char* name) const override {
    Document* doc = nullptr;
    Swatch* sw = Find(s, &doc);
    if (!sw || !name) return kBadParameterErr;
    ChangeSettings(*doc);
    sw->name = name;
    return kNoErr;
  }
  AIErr GetSwatchColor(AISwatchRef s, AIColor* color) const override {
    Document* doc = nullptr;
    Swatch* sw = Find(s, &doc);
    if (!sw || !color) return kBadParameterErr;
    *color = FromModel(List(), *doc, sw->color);
    return kNoErr;
  }
  AIErr SetSwatchColor(AISwatchRef s, const AIColor& color) const override {
    Document* doc = nullptr;
    Swatch* sw = Find(s, &doc);
    if (!sw) return kBadParameterErr;
    Color c;
    // The colour is converted before ChangeSettings, so a colour that fails to convert leaves the
    // swatch as it was.
    if (AIErr e = ToModel(List(), *doc, color, &c); e != kNoErr) return e;
    ChangeSettings(*doc);
    sw->color = c;
    return kNoErr;
  }

 private:
  // A list ref is a reinterpreted document handle, so an unknown ref resolves to null.
  Document* Doc(AISwatchListRef list) const { return List().Resolve(reinterpret_cast<AIDocumentHandle>(list)); }
  AISwatchRef Ref(const Document& doc, std::size_t i) const {
    return static_cast<AISwatchRef>(NamedHandle(List(), doc, NamedKind::kSpot, i));
  }
  // Find reads a ref as the document handle in the high 32 bits and the swatch index plus 1 in the
  // low 32 bits. For example, document handle value 5 with index 2 reads as (5 << 32) | 3.
  Swatch* Find(AISwatchRef s, Document** doc) const {
    const auto v = reinterpret_cast<std::uintptr_t>(s);
    *doc = List().Resolve(reinterpret_cast<AIDocumentHandle>(v >> 32));
    // Because indexes are stored plus 1, a low word of 0 never names a swatch.
    if (!*doc || (v & 0xFFFFFFFFu) == 0) return nullptr;
    const std::size_t i = (v & 0xFFFFFFFFu) - 1;
    auto& sw = (*doc)->content().swatches;
    // An index past the end, such as a ref kept after the list shrank, yields null, which callers
    // report as kBadParameterErr.
    return i < sw.size() ? &sw[i] : nullptr;
  }
};

// Spot colours belong to the current document. A handle goes through NamedResolve to a name, which
// FindSpot then looks up, so handles resolve only against whichever document is current.
class CustomColorImpl final : public AICustomColorSuite, DocSuiteBase {
 public:
  explicit CustomColorImpl(HostApp& app) : DocSuiteBase(app) {}

  AIErr NewCustomColor(const AICustomColor& def, const char* name, AICustomColorHandle* color) const override {
    Document* doc = Current();
    if (!doc) return kNoDocumentErr;
    if (!name || !*name || !color || !Valid(def)) return kBadParameterErr;
    // Duplicate names are refused, which keeps each name tied to a single spot colour for
    // GetCustomColorByName and Find.
    if (doc->FindSpot(name) != doc->content().spots.end()) return kBadParameterErr;
    ChangeSettings(*doc);
    doc->content().spots.push_back({name, def});
    *color = Handle(*doc, doc->content().spots.size() - 1);
    return kNoErr;
  }
  AIErr GetCustomColor(AICustomColorHandle color, AICustomColor* def) const override {
    SpotColor* s = Find(color);
    if (!s || !def) return kBadParameterErr;
    *def = s->def;
    return kNoErr;
  }
  AIErr SetCustomColor(AICustomColorHandle color, const AICustomColor& def) const override {
    SpotColor* s = Find(color);
    if (!s || !Valid(def)) return kBadParameterErr;
    // Current() cannot be null here, because Find returned a spot only after finding a current
    // document.
    ChangeSettings(*Current());
    s->def = def;
    return kNoErr;
  }
  AIErr GetCustomColorName(AICustomColorHandle color, std::string* name) const override {
    SpotColor* s = Find(color);
    if (!s || !name) return kBadParameterErr;
    *name = s->name;
    return kNoErr;
  }
  AIErr GetCustomColorByName(const char* name, AICustomColorHandle* color) const override {
    Document* doc = Current();
    if (!doc) return kNoDocumentErr;
    if (!name || !color) return kBadParameterErr;
    *color = nullptr;
    auto it = doc->FindSpot(name);
    if (it == doc->content().spots.end()) return kNameNotFoundErr;
    *color = Handle(*doc, static_cast<std::size_t>(it - doc->content().spots.begin()));
    return kNoErr;
  }

 private:
  // The kind must lie from kCustomFourColor to kCustomLabColor inclusive. All ten components must
  // be finite whatever the kind, including the ones that kind does not use.
  static bool Valid(const AICustomColor& d) {
    if (d.kind < kCustomFourColor || d.kind > kCustomLabColor) return false;
    for (double v : {d.f.cyan, d.f.magenta, d.f.yellow, d.f.black, d.rgb.red, d.rgb.green, d.rgb.blue, d.L, d.a, d.b})
      if (!std::isfinite(v)) return false;
    return true;
  }
  AICustomColorHandle Handle(const Document& doc, std::size_t i) const {
    return static_cast<AICustomColorHandle>(NamedHandle(List(), doc, NamedKind::kSpot, i));
  }
  SpotColor* Find(AICustomColorHandle h) const {
    Document* doc = Current();
    if (!doc) return nullptr;
    const std::string* name = NamedResolve(List(), *doc, NamedKind::kSpot, h);
    if (!name) return nullptr;
    auto it = doc->FindSpot(*name);
    return it == doc->content().spots.end() ? nullptr : &*it;
  }
};

// Patterns and gradients are kept by name only (they render as a stand-in tone).
template <class Interface, class HandleT, NamedKind kKind>
class NamedImpl : public Interface, protected DocSuiteBase {
 public:
  explicit NamedImpl(HostApp& app) : DocSuiteBase(app) {}

 protected:
  std::vector<std::string>* Table(Document& doc) const {
    // Any kind other than kPattern uses the gradients table.
    return kKind == NamedKind::kPattern ? &doc.content().patterns : &doc.content().gradients;
  }
  AIErr Add(const char* name, HandleT* out) const {
    Document* doc = Current();
    if (!doc) return kNoDocumentErr;
    if (!name || !*name || !out) return kBadParameterErr;
    auto* t = Table(*doc);
    // Duplicate names are refused, so ByName and the handles it returns stay unambiguous.
    if (std::find(t->begin(), t->end(), name) != t->end()) return kBadParameterErr;
    ChangeSettings(*doc);
    t->push_back(name);
    *out = static_cast<HandleT>(NamedHandle(List(), *doc, kKind, t->size() - 1));
    return kNoErr;
  }
  AIErr ByName(const char* name, HandleT* out) const {
    Document* doc = Current();
    if (!doc) return kNoDocumentErr;
    if (!name || !out) return kBadParameterErr;
    *out = nullptr;
    auto* t = Table(*doc);
    auto it = std::find(t->begin(), t->end(), name);
    if (it == t->end()) return kNameNotFoundErr;
    *out = static_cast<HandleT>(NamedHandle(List(), *doc, kKind, static_cast<std::size_t>(it - t->begin())));
    return kNoErr;
  }
  AIErr Name(HandleT h, std::string* name) const {
    Document* doc = Current();
    if (!doc) return kNoDocumentErr;
    const std::string* n = NamedResolve(List(), *doc, kKind, h);
    // An unresolvable handle and a null output share kBadParameterErr.
    if (!n || !name) return kBadParameterErr;
    *name = *n;
    return kNoErr;
  }
};

// Each method forwards to NamedImpl working on the document's pattern table.
class PatternImpl final : public NamedImpl<AIPatternSuite, AIPatternHandle, NamedKind::kPattern> {
 public:
  using NamedImpl::NamedImpl;
  AIErr NewPattern(const char* name, AIPatternHandle* p) const override { return Add(name, p); }
  AIErr GetPatternByName(const char* name, AIPatternHandle* p) const override { return ByName(name, p); }
  AIErr GetPatternName(AIPatternHandle p, std::string* name) const override { return Name(p, name); }
};

// Each method forwards to NamedImpl working on the document's gradient table.
class GradientImpl final : public NamedImpl<AIGradientSuite, AIGradientHandle, NamedKind::kGradient> {
 public:
  using NamedImpl::NamedImpl;
  AIErr NewGradient(const char* name, AIGradientHandle* g) const override { return Add(name, g); }
  AIErr GetGradientByName(const char* name, AIGradientHandle* g) const override { return ByName(name, g); }
  AIErr GetGradientName(AIGradientHandle g, std::string* name) const override { return Name(g, name); }
};

}  // namespace

void ProvidePaintSuites(HostApp& app, Suites& suites) {
  ProvideSuite<AIPathSuite, PathImpl>(app, suites);
  ProvideSuite<AIPathStyleSuite, PathStyleImpl>(app, suites);
  ProvideSuite<AISwatchListSuite, SwatchListImpl>(app, suites);
  ProvideSuite<AICustomColorSuite, CustomColorImpl>(app, suites);
  ProvideSuite<AIPatternSuite, PatternImpl>(app, suites);
  ProvideSuite<AIGradientSuite, GradientImpl>(app, suites);
  // The colour suites declared in suites_color.h are provided after the paint suites.
  ProvideColorSuites(app, suites);
}

}  // namespace host::doc
