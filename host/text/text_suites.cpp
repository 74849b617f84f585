// The text suites over the document model and the text engine.
#include "host/text/text_suites.h"

#include <utility>

#include <algorithm>
#include <cmath>

#include "host/doc/geometry.h"
#include "host/doc/suite_support.h"
#include "host/text/doc_text.h"
#include "host/text/layout.h"
#include "host/text/render.h"
#include "platform/suites/art.h"
#include "platform/suites/expand.h"
#include "platform/suites/text.h"

namespace host::text {
namespace {

using doc::Art;
using doc::Document;

// Curves of a path given to path text are followed through this many straight pieces each.
constexpr int kCurveSteps = 16;

bool IsText(const Art* a) { return a && a->type == kTextFrameArt; }

// Builds the point line that path text follows. The first anchor is added once. A straight segment
// (both inner handles sitting on their anchors) adds only its end anchor. A curved one is sampled
// at t = k/16 for k = 1..16, so it adds 16 points. For example, a path with one straight and one
// curved segment gives 1 + 1 + 16 = 18 points. Only consecutive segments are joined, so no piece
// runs from the last anchor back to the first.
std::vector<AIRealPoint> Polyline(const Art& path) {
  std::vector<AIRealPoint> out;
  const auto& s = path.segments;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (i == 0) {
      out.push_back(s[0].p);
      continue;
    }
    const AIPathSegment& a = s[i - 1];
    const AIPathSegment& b = s[i];
    bool straight = a.out == a.p && b.in == b.p;
    for (int k = 1; k <= (straight ? 1 : kCurveSteps); ++k) {
      // t starts at 1/steps, not 0, because the start anchor is already in out. t = 1 lands
      // exactly on b.p.
      double t = double(k) / (straight ? 1 : kCurveSteps), u = 1 - t;
      // Cubic Bézier in Bernstein form, evaluated once per coordinate with the same t and u.
      auto at = [&](double p0, double p1, double p2, double p3) {
        return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
      };
      out.push_back({at(a.p.h, a.out.h, b.in.h, b.p.h), at(a.p.v, a.out.v, b.in.v, b.p.v)});
    }
  }
  return out;
}

// Helpers shared by every text suite: finding a frame's story, the art that owns that story, and
// recording changes before a story is edited.
class TextBase : protected doc::DocSuiteBase {
 protected:
  explicit TextBase(HostApp& app) : DocSuiteBase(app) {}

  // A frame: its document and art, and the story that lays it out (its thread's) with the frame's
  // index in it. story is null when h is no text frame.
  struct Found {
    Document* doc = nullptr;
    Art* art = nullptr;
    Story* story = nullptr;
    std::size_t index = 0;
  };
  // Resolve also fills in the document. The story is looked up only for text frames, so for any
  // other art (or an unresolved handle) story stays null while doc and art may still be set.
  Found Find(AIArtHandle h) const {
    Found f;
    f.art = Resolve(h, &f.doc);
    if (IsText(f.art)) f.story = LayoutStory(*f.doc, *f.art, &f.index);
    return f;
  }
  // The art that keeps the story of frame h (the first frame of its thread).
  Art* HeadOf(Document& doc, Art& a) const { return a.Detail().text.threadHead ? doc.Find(a.Detail().text.threadHead) : &a; }
  // Before a change of the story that frame h shows: the art that keeps it changes.
  void ChangeStory(Document& doc, AIArtHandle h) const {
    Art* a = Resolve(h);
    Art* head = a ? HeadOf(doc, *a) : nullptr;
    if (head) ChangeArt(doc, *head);
    else Change(doc);
  }

  // Returns null when the font suite cannot be acquired. The pointer is released again before it
  // is returned.
  const AIFontSuite* Fonts() const {
    const void* p = nullptr;
    if (app_.suites.Acquire(AIFontSuite::kName, AIFontSuite::kVersion, &p) != kNoErr) return nullptr;
    app_.suites.Release(AIFontSuite::kName, AIFontSuite::kVersion);
    return static_cast<const AIFontSuite*>(p);
  }
};

// Creates text frames and answers questions about threads and layout. Each query goes through
// Find, so any frame of a thread reaches the same story.
class TextFrameImpl final : public AITextFrameSuite, TextBase {
 public:
  explicit TextFrameImpl(HostApp& app) : TextBase(app) {}

  AIErr NewPointText(AIPaintOrder order, AIArtHandle prep, AITextOrientation orientation, AIRealPoint anchor,
                     AIArtHandle* frame) const override {
    // Point text has no path. Its only geometry is a translation to the anchor, which Make copies
    // into the frame's matrix after setup runs.
    return Make(order, prep, orientation, nullptr, FrameKind::kPoint, frame, [&](Art& a, Frame&) {
      a.EditDetail().matrix = doc::Translation(anchor.h, anchor.v);
    });
  }
  AIErr NewInPathText(AIPaintOrder order, AIArtHandle prep, AITextOrientation orientation, AIArtHandle path,
                      AIArtHandle* frame) const override {
    return Make(order, prep, orientation, path, FrameKind::kArea, frame, [](Art&, Frame&) {});
  }
  AIErr NewOnPathText(AIPaintOrder order, AIArtHandle prep, AITextOrientation orientation, AIArtHandle path,
                      AIArtHandle* frame) const override {
    return Make(order, prep, orientation, path, FrameKind::kPath, frame, [](Art&, Frame&) {});
  }

  AIErr GetType(AIArtHandle h, AITextFrameType* type) const override {
    Art* a = Resolve(h);
    // An unresolved handle gives kBadArtErr. Art that resolves but is not text, or a null out
    // pointer, gives kBadParameterErr. Several getters below use this same split.
    if (!IsText(a) || !type) return a ? kBadParameterErr : kBadArtErr;
    *type = a->Detail().text.frameType;
    return kNoErr;
  }
  AIErr GetOrientation(AIArtHandle h, AITextOrientation* o) const override {
    Art* a = Resolve(h);
    if (!IsText(a) || !o) return a ? kBadParameterErr : kBadArtErr;
    // Read through the story's const side: its writable frames mark the layout out of date.
    const std::vector<Frame>& frames = a->Detail().text.story.Frames();
    // A story with no frames has no orientation to report.
    if (frames.empty()) return kBadParameterErr;
    *o = static_cast<AITextOrientation>(frames[0].orientation);
    return kNoErr;
  }
  AIErr SetOrientation(AIArtHandle h, AITextOrientation o) const override {
    Document* doc = nullptr;
    Art* a = Resolve(h, &doc);
    // Only the two known orientations are accepted. Only frame 0 of the story carries the
    // orientation that is set and read here.
    if (!IsText(a) || (o != kHorizontalTextOrientation && o != kVerticalTextOrientation) ||
        a->Detail().text.story.Frames().empty())
      return a ? kBadParameterErr : kBadArtErr;
    // The change is recorded before frame 0 is written.
    ChangeArt(*doc, *a);
    a->EditDetail().text.story.Frames()[0].orientation = static_cast<Orientation>(o);
    return kNoErr;
  }
  AIErr GetStoryRange(AIArtHandle h, ATETextRange* range) const override {
    Story* s = Find(h).story;
    if (!s || !range) return kBadArtErr;
    *range = {h, 0, static_cast<std::int32_t>(s->Size())};
    return kNoErr;
  }
  AIErr PartOfLinkedText(AIArtHandle h, AIBoolean* linked) const override {
    Story* s = Find(h).story;
    if (!s || !linked) return kBadArtErr;
    *linked = std::as_const(*s).Frames().size() > 1;
    return kNoErr;
  }
  AIErr GetFrameIndex(AIArtHandle h, std::int32_t* out) const override {
    Found f = Find(h);
    if (!f.story || !out) return kBadArtErr;
    *out = static_cast<std::int32_t>(f.index);
    return kNoErr;
  }
  AIErr GetThreadFrames(AIArtHandle h, std::vector<AIArtHandle>* frames) const override {
    Found f = Find(h);
    if (!f.story || !frames) return kBadArtErr;
    // Works from any frame of the thread: the list is rebuilt from the head.
    Art* head = HeadOf(*f.doc, *f.art);
    frames->assign(1, Handle(*f.doc, head));
    // Ids that no longer resolve are skipped, so the list can be shorter than the thread plus one.
    for (std::uint32_t id : head->Detail().text.thread)
      if (Art* a = f.doc->Find(id)) frames->push_back(Handle(*f.doc, a));
    return kNoErr;
  }
  // Appends next to the end of h's thread. Both must be text frames in one document, and next must
  // be in no thread at all (neither a follower nor a head with followers). Neither may be point
  // text, and next may not be the head itself.
  AIErr Link(AIArtHandle h, AIArtHandle next) const override {
    Document* doc = nullptr;
    Document* nextDoc = nullptr;
    Art* a = Resolve(h, &doc);
    Art* n = Resolve(next, &nextDoc);
    if (!IsText(a) || !IsText(n)) return a && n ? kBadParameterErr : kBadArtErr;
    if (doc != nextDoc || n->Detail().text.threadHead || !n->Detail().text.thread.empty()) return kBadParameterErr;
    Art* head = HeadOf(*doc, *a);
    if (!head || head == n || a->Detail().text.frameType == kPointTextType || n->Detail().text.frameType == kPointTextType)
      return kBadParameterErr;
    // A thread longer than a document's file holds is not made: its file would not open again.
    if (!ThreadFits(*doc, *head, n, nullptr)) return kBadParameterErr;
    // A non-success from Fault ends the call before anything is changed.
    if (AIErr e = Fault("text.link"); e != kNoErr) return e;
    // Both heads' changes are recorded: the head's story grows, and next loses its own story.
    ChangeArt(*doc, *head);
    ChangeArt(*doc, *n);
    // The next frame's text follows the story's, as a paragraph of its own.
    Story& story = head->EditDetail().text.story;
    const Story& tail = n->Detail().text.story;
    // Example: a story "ab" (size 2) and a tail "cd". The \r is inserted at 2, at becomes 3, and
    // "cd" goes in at 3, giving "ab\rcd". An empty story takes the tail at 0 with no separator. An
    // empty tail adds nothing.
    if (tail.Size() > 0) {
      std::size_t at = story.Size();
      if (at > 0) story.Insert(at++, u"\r");
      story.Insert(at, tail.Text());
      std::size_t pos = at;
      // The tail's runs are applied again from where it was inserted, so the moved text keeps its
      // own character features.
      for (const CharRun& r : tail.Runs()) {
        story.SetCharFeatures(pos, r.length, r.features);
        pos += r.length;
      }
    }
    // The linked frame keeps no text of its own. From now on it shows part of the head's story,
    // found through threadHead.
    n->EditDetail().text.story.Clear();
    n->EditDetail().text.threadHead = head->id;
    head->EditDetail().text.thread.push_back(n->id);
    Record("text.link");
    return kNoErr;
  }
  AIErr GetLineTexts(AIArtHandle h, std::vector<std::u16string>* lines) const override {
    Found f = Find(h);
    Story* s = f.story;
    if (!s || !lines) return kBadArtErr;
    if (AIErr e = Fault("text.lines"); e != kNoErr) return e;
    lines->clear();
    const StoryLayout& layout = s->Layout();
    // A frame index beyond the laid-out frames gives an empty list, not an error.
    if (f.index < layout.frames.size())
      for (const Line& l : layout.frames[f.index].lines) lines->push_back(l.text);
    return kNoErr;
  }
  AIErr HasOverflow(AIArtHandle h, AIBoolean* overflow) const override {
    Story* s = Find(h).story;
    if (!s || !overflow) return kBadArtErr;
    *overflow = s->Layout().overflow;
    return kNoErr;
  }
  AIErr GetLayoutBounds(AIArtHandle h, AIRealRect* bounds) const override {
    Found f = Find(h);
    Story* s = f.story;
    if (!s || !bounds) return kBadArtErr;
    const StoryLayout& layout = s->Layout();
    // A frame with no layout entry, or with one that holds nothing, has no bounds.
    if (f.index >= layout.frames.size() || layout.frames[f.index].empty) return kNotFoundErr;
    *bounds = DocumentBounds(std::as_const(*s).Frames()[f.index], layout.frames[f.index]);
    return kNoErr;
  }
  AIErr CreateOutline(AIArtHandle h, AIArtHandle* group) const override;

 private:
  // Shared body of the three constructors. Every check happens before any art is made: a non-null
  // out pointer (set to null first, so it stays null on failure), a known orientation, and for
  // area and path text a path art with at least two segments that is not also the placement
  // reference. The path is removed from the document afterwards.
  template <class Setup>
  AIErr Make(AIPaintOrder order, AIArtHandle prep, AITextOrientation orientation, AIArtHandle pathHandle,
             FrameKind kind, AIArtHandle* out, Setup setup) const {
    if (!out) return kBadParameterErr;
    *out = nullptr;
    if (orientation != kHorizontalTextOrientation && orientation != kVerticalTextOrientation) return kBadParameterErr;
    Document* pathDoc = nullptr;
    Art* path = kind == FrameKind::kPoint ? nullptr : Resolve(pathHandle, &pathDoc);
    std::vector<AIRealPoint> line;
    if (kind != FrameKind::kPoint) {
      if (!path) return kBadArtErr;
      if (path->type != kPathArt || path->segments.size() < 2 || pathHandle == prep) return kBadParameterErr;
      // The line of path text holds no more points than a story's frames keep.
      if (kind == FrameKind::kPath && (line = Polyline(*path)).size() > kMaxPathPoints) return kBadParameterErr;
    }
    if (AIErr e = Fault("text.new"); e != kNoErr) return e;
    // The art suite places the new object (and refuses a hidden or locked layer).
    const void* suite = nullptr;
    if (AIErr e = app_.suites.Acquire(AIArtSuite::kName, AIArtSuite::kVersion, &suite); e != kNoErr) return e;
    AIArtHandle made = nullptr;
    AIErr err = static_cast<const AIArtSuite*>(suite)->NewArt(kTextFrameArt, order, prep, &made);
    app_.suites.Release(AIArtSuite::kName, AIArtSuite::kVersion);
    if (err != kNoErr) return err;
    Document* doc = nullptr;
    Art* art = Resolve(made, &doc);
    if (!art) return kCantHappenErr;
    // A path from another document is refused after the art was made, so the new art is disposed
    // again and the failure leaves nothing behind.
    if (path && pathDoc != doc) {
      doc->Dispose(*art);
      return kBadParameterErr;
    }
    InitTextArt(*art, kind, static_cast<Orientation>(orientation));
    // InitTextArt gives the story its first frame, which is the one filled in below.
    Frame& f = art->EditDetail().text.story.Frames()[0];
    if (path) {
      // The path's geometry becomes the frame's, in document coordinates (the matrix stays the
      // identity); the path itself leaves the document.
      if (kind == FrameKind::kArea) {
        // An area frame keeps only the path's bounding rectangle. It gets an empty rectangle when
        // Bounds gives none.
        f.area = doc::Bounds(*path).value_or(AIRealRect{});
      } else {
        f.path = std::move(line);
      }
      doc->Dispose(*path);
    }
    // setup runs before the art's matrix is copied, so point text's translation reaches the frame.
    // Area and path text copy the art's matrix unchanged.
    setup(*art, f);
    f.matrix = art->EditDetail().matrix;
    *out = Handle(*doc, art);
    Record(std::string("text.new ") + (kind == FrameKind::kPoint ? "point" : kind == FrameKind::kArea ? "area" : "path"));
    return kNoErr;
  }
};

// A spot name takes precedence over the model. The Cmyk case, and any other model value, falls
// through to the CMYK colour below.
doc::Color ModelColor(const TextColor& c) {
  if (!c.spot.empty()) return doc::Color::Spot(c.spot, c.tint);
  switch (c.model) {
    case TextColor::Model::kGray: return doc::Color::Gray(c.values[0]);
    case TextColor::Model::kRgb: return doc::Color::Rgb(c.values[0], c.values[1], c.values[2]);
    case TextColor::Model::kCmyk: break;
  }
  return doc::Color::Cmyk(c.values[0], c.values[1], c.values[2], c.values[3]);
}

AIErr TextFrameImpl::CreateOutline(AIArtHandle h, AIArtHandle* group) const {
  if (!group) return kBadParameterErr;
  *group = nullptr;
  // The Found fields are unpacked in declaration order: document, art, story, frame index.
  auto [doc, a, s, index] = Find(h);
  if (!s) return a ? kBadParameterErr : kBadArtErr;
  if (AIErr e = Fault("text.outline"); e != kNoErr) return e;
  std::vector<OutlineGlyph> glyphs = OutlineFrame(*s, index);
  // The group, a compound path a glyph and a path a contour: ids for all of them, or nothing made.
  std::uint64_t objects = 1 + glyphs.size();
  for (const OutlineGlyph& glyph : glyphs) objects += glyph.contours.size();
  if (!doc->IdsLeft(objects)) return kTooManyObjectsErr;
  // The changes are recorded before the tree is touched: the frame is going away and its parent
  // gains a child.
  ChangeForDisposal(*doc, *a);
  ChangeChildren(*doc, *a->parent);
  // The group goes directly above the frame and takes its tags. Each glyph's compound path and
  // each contour's path are placed inside on the bottom.
  Art* g = doc->NewArt(kGroupArt, kPlaceAbove, a);
  if (!g) return kBadParameterErr;
  g->tags = a->tags;
  for (const OutlineGlyph& glyph : glyphs) {
    Art* compound = doc->NewArt(kCompoundPathArt, kPlaceInsideOnBottom, g);
    if (!compound) return kBadParameterErr;
    for (const OutlineContour& c : glyph.contours) {
      Art* path = doc->NewArt(kPathArt, kPlaceInsideOnBottom, compound);
      if (!path) return kBadParameterErr;
      // Each outline point becomes one path segment with its anchor, handles and corner flag.
      for (const OutlinePoint& p : c.points) path->segments.push_back({p.anchor, p.in, p.out, p.corner});
      path->closed = c.closed;
      // The style starts from the document's current style, then is forced to a non-zero-winding
      // fill in the glyph's colour, with no stroke.
      path->style = doc->content().currentStyle;
      doc::PathStyle& style = path->style.Edit();
      style.fill = true;
      style.fillColor = ModelColor(glyph.fill);
      style.fillOverprint = glyph.fillOverprint;
      style.stroke = false;
      style.evenOdd = false;
    }
  }
  // The frame is disposed only once every glyph has been built.
  doc->Dispose(*a);
  *group = Handle(*doc, g);
  Record("text.outline");
  return kNoErr;
}

// Reads and edits character ranges of a story. Every call validates the range through Range before
// touching the story.
class TextRangeImpl final : public ATETextRangeSuite, TextBase {
 public:
  explicit TextRangeImpl(HostApp& app) : TextBase(app) {}

  AIErr GetContents(const ATETextRange& r, std::u16string* text) const override {
    Story* s = Range(r);
    if (!s || !text) return kBadParameterErr;
    *text = s->Text().substr(static_cast<std::size_t>(r.start), static_cast<std::size_t>(r.end - r.start));
    return kNoErr;
  }
  // A null text is accepted only with zero units, which makes this a deletion. Afterwards the
  // range's end moves by the change in story size, so the range covers the new text. Example: 2..5
  // in a 10-unit story replaced by one unit leaves 8 units, so end = 5 + 8 − 10 = 3.
  AIErr Replace(ATETextRange* r, const char16_t* text, std::size_t units) const override {
    Document* doc = nullptr;
    Story* s = r ? Range(*r, &doc) : nullptr;
    if (!s || (!text && units > 0)) return kBadParameterErr;
    if (AIErr e = Fault("text.replace"); e != kNoErr) return e;
    ChangeStory(*doc, r->frame);
    std::u16string_view t(text ? text : u"", units);
    std::size_t before = s->Size();
    AIErr e = s->Replace(static_cast<std::size_t>(r->start), static_cast<std::size_t>(r->end - r->start), t);
    if (e != kNoErr) return e;
    r->end = static_cast<std::int32_t>(static_cast<std::size_t>(r->end) + s->Size() - before);
    return kNoErr;
  }
  AIErr GetRuns(const ATETextRange& r, std::vector<ATETextRun>* runs) const override {
    Document* doc = nullptr;
    Story* s = Range(r, &doc);
    if (!s || !runs) return kBadParameterErr;
    runs->clear();
    std::int32_t at = r.start;
    // Only the runs inside the range are visited. Each is reported with its own story offsets,
    // counted from r.start, and with its features converted for the suite.
    for (const CharRun& run : s->Runs(static_cast<std::size_t>(r.start), static_cast<std::size_t>(r.end - r.start))) {
      runs->push_back({{r.frame, at, at + static_cast<std::int32_t>(run.length)}, ToSuite(*doc, run.features)});
      at += static_cast<std::int32_t>(run.length);
    }
    return kNoErr;
  }
  AIErr GetCharFeatures(const ATETextRange& r, ATECharFeatures* out) const override {
    std::vector<ATETextRun> runs;
    if (AIErr e = GetRuns(r, &runs); e != kNoErr) return e;
    if (!out) return kBadParameterErr;
    *out = runs.front().features;
    for (const ATETextRun& run : runs) {
      const ATECharFeatures& f = run.features;
      if (out->font != f.font) out->font.reset();
      if (out->fontSize != f.fontSize) out->fontSize.reset();
      if (out->tracking != f.tracking) out->tracking.reset();
      if (out->horizontalScale != f.horizontalScale) out->horizontalScale.reset();
      if (out->verticalScale != f.verticalScale) out->verticalScale.reset();
      if (out->autoLeading != f.autoLeading) out->autoLeading.reset();
      if (out->leading != f.leading) out->leading.reset();
      if (out->fillOverprint != f.fillOverprint) out->fillOverprint.reset();
      if (out->fillColor && f.fillColor && !SameColor(*out->fillColor, *f.fillColor)) out->fillColor.reset();
    }
    return kNoErr;
  }
  AIErr SetLocalCharFeatures(const ATETextRange& r, const ATECharFeatures& f) const override {
    Document* doc = nullptr;
    Story* s = Range(r, &doc);
    if (!s) return kBadParameterErr;
    // Font, colour and finiteness are all resolved before ChangeStory, so a bad font name, an
    // unconvertible colour or a NaN size changes nothing.
    std::optional<std::string> font;
    if (f.font) {
      const AIFontSuite* fonts = Fonts();
      std::string name;
      if (!fonts || fonts->GetFontName(*f.font, &name) != kNoErr) return kBadParameterErr;
      font = name;
    }
    std::optional<TextColor> fill;
    if (f.fillColor) {
      fill.emplace();
      if (AIErr e = ToText(*doc, *f.fillColor, &*fill); e != kNoErr) return e;
    }
    auto finite = [](const std::optional<AIReal>& v) { return !v || std::isfinite(*v); };
    if (!finite(f.fontSize) || !finite(f.horizontalScale) || !finite(f.verticalScale) || !finite(f.leading))
      return kBadParameterErr;
    if (AIErr e = Fault("text.features"); e != kNoErr) return e;
    ChangeStory(*doc, r.frame);
    return s->ModifyCharFeatures(static_cast<std::size_t>(r.start), static_cast<std::size_t>(r.end - r.start),
                                 [&](CharFeatures& c) {
                                   if (font) c.font = *font;
                                   // Values are clamped instead of refused. For example, a size of
                                   // 2000 becomes 1296, and a tracking of −2000 becomes −1000.
                                   if (f.fontSize) c.size = std::clamp(*f.fontSize, 0.1, 1296.0);
                                   if (f.tracking) c.tracking = std::clamp(*f.tracking, -1000, 10000);
                                   if (f.horizontalScale) c.horizontalScale = std::clamp(*f.horizontalScale, 0.01, 100.0);
                                   if (f.verticalScale) c.verticalScale = std::clamp(*f.verticalScale, 0.01, 100.0);
                                   if (f.autoLeading) c.autoLeading = *f.autoLeading;
                                   if (f.leading) c.leading = std::clamp(*f.leading, 0.0, 5000.0);
                                   if (fill) c.fill = *fill;
                                   if (f.fillOverprint) c.fillOverprint = *f.fillOverprint;
                                 });
  }
  AIErr GetParaFeatures(const ATETextRange& r, ATEParaFeatures* out) const override {
    Story* s = Range(r);
    if (!s || !out) return kBadParameterErr;
    // Takes the paragraphs holding the range's start and its end. Justification is reported only
    // when every paragraph from the first to the last agrees. The count guard keeps p inside the
    // story.
    std::size_t first = s->ParagraphAt(static_cast<std::size_t>(r.start)), last = s->ParagraphAt(static_cast<std::size_t>(r.end));
    *out = {};
    out->justification = static_cast<ATEParagraphJustification>(s->Paragraph(first).justification);
    for (std::size_t p = first; p <= last && p < s->ParagraphCount(); ++p)
      if (s->Paragraph(p).justification != s->Paragraph(first).justification) out->justification.reset();
    return kNoErr;
  }
  AIErr SetLocalParaFeatures(const ATETextRange& r, const ATEParaFeatures& f) const override {
    Document* doc = nullptr;
    Story* s = Range(r, &doc);
    if (!s) return kBadParameterErr;
    // A feature set with no justification has nothing to apply, so nothing is recorded as changed.
    if (!f.justification) return kNoErr;
    if (*f.justification < kLeftJustify || *f.justification > kFullJustify) return kBadParameterErr;
    ChangeStory(*doc, r.frame);
    return s->SetParaFeatures(static_cast<std::size_t>(r.start), static_cast<std::size_t>(r.end - r.start),
                              {static_cast<Justification>(*f.justification)});
  }

 private:
  // Fills docOut even when the range is refused. A range is valid when 0 ≤ start ≤ end ≤ story
  // size. For a 5-unit story, 2..5 passes and 2..6 gives null.
  Story* Range(const ATETextRange& r, Document** docOut = nullptr) const {
    Found f = Find(r.frame);
    Story* s = f.story;
    if (docOut) *docOut = f.doc;
    if (!s || r.start < 0 || r.end < r.start || static_cast<std::size_t>(r.end) > s->Size()) return nullptr;
    return s;
  }
  // Compares every member of both colours, whatever their kind, so members unused by the kind must
  // match as well.
  static bool SameColor(const AIColor& a, const AIColor& b) {
    return a.kind == b.kind && a.g.gray == b.g.gray && a.f.cyan == b.f.cyan && a.f.magenta == b.f.magenta &&
           a.f.yellow == b.f.yellow && a.f.black == b.f.black && a.rgb.red == b.rgb.red && a.rgb.green == b.rgb.green &&
           a.rgb.blue == b.rgb.blue && a.c.color == b.c.color && a.c.tint == b.c.tint;
  }
  ATECharFeatures ToSuite(const Document& doc, const CharFeatures& c) const {
    ATECharFeatures f;
    // The font stays unset when the font suite is unavailable or does not know the story's font
    // name.
    if (const AIFontSuite* fonts = Fonts()) {
      AIFontKey key = nullptr;
      if (fonts->FindFont(c.font.c_str(), &key) == kNoErr) f.font = key;
    }
    f.fontSize = c.size;
    f.tracking = c.tracking;
    f.horizontalScale = c.horizontalScale;
    f.verticalScale = c.verticalScale;
    f.autoLeading = c.autoLeading;
    f.leading = c.leading;
    f.fillColor = doc::FromModel(doc::Documents(app_), doc, ModelColor(c.fill));
    f.fillOverprint = c.fillOverprint;
    return f;
  }
  // Converts to the document's colour model first. Only gray, three- and four-colour, and spot
  // colours map to a text colour.
  AIErr ToText(const Document& doc, const AIColor& in, TextColor* out) const {
    doc::Color c;
    if (AIErr e = doc::ToModel(doc::Documents(app_), doc, in, &c); e != kNoErr) return e;
    *out = {};
    switch (c.kind) {
      case kGrayColor: out->model = TextColor::Model::kGray; out->values = {c.v[0], 0, 0, 0}; return kNoErr;
      case kThreeColor: out->model = TextColor::Model::kRgb; out->values = c.v; return kNoErr;
      case kFourColor: out->model = TextColor::Model::kCmyk; out->values = c.v; return kNoErr;
      case kCustomColor: {
        // A spot colour shows as its process appearance, lightened by the tint.
        auto& spots = const_cast<Document&>(doc).content().spots;
        auto it = std::find_if(spots.begin(), spots.end(), [&](const doc::SpotColor& s) { return s.name == c.name; });
        if (it == spots.end()) return kBadParameterErr;
        // Example with tint 0.25: k = 0.75. A three-colour spot with red 0.2 gives 1 − 0.75 × 0.8
        // = 0.4, and a cyan of 1 gives 0.75. A spot name that is not in the document's list is
        // refused.
        const double k = 1 - c.tint;
        out->spot = c.name;
        out->tint = c.tint;
        if (it->def.kind == kCustomThreeColor) {
          out->model = TextColor::Model::kRgb;
          out->values = {1 - k * (1 - it->def.rgb.red), 1 - k * (1 - it->def.rgb.green), 1 - k * (1 - it->def.rgb.blue), 0};
        } else {
          out->model = TextColor::Model::kCmyk;
          out->values = {k * it->def.f.cyan, k * it->def.f.magenta, k * it->def.f.yellow, k * it->def.f.black};
        }
        return kNoErr;
      }
      default: return kBadParameterErr;  // patterns and gradients do not fill text here
    }
  }
};

// Reflow suspension is kept on the story, so any frame of a thread suspends or resumes the layout
// of the whole thread.
class StoryImpl final : public ATEStorySuite, TextBase {
 public:
  explicit StoryImpl(HostApp& app) : TextBase(app) {}
  AIErr SuspendReflow(AIArtHandle h) const override {
    Story* s = Find(h).story;
    if (!s) return kBadArtErr;
    s->SuspendReflow();
    return kNoErr;
  }
  AIErr ResumeReflow(AIArtHandle h) const override {
    Story* s = Find(h).story;
    if (!s) return kBadArtErr;
    return s->ResumeReflow();
  }
};

// The text focus of the current document: which story it is on and the ranges selected in it.
class TextFocusImpl final : public AITextFocusSuite, TextBase {
 public:
  explicit TextFocusImpl(HostApp& app) : TextBase(app) {}
  AIErr HasTextFocus(AIBoolean* focus) const override {
    if (!focus) return kBadParameterErr;
    Document* doc = Current();
    if (!doc) return kNoDocumentErr;
    *focus = FocusedHead(*doc) != nullptr;
    return kNoErr;
  }
  AIErr GetTextFocus(AIArtHandle* frame) const override {
    if (!frame) return kBadParameterErr;
    Document* doc = Current();
    if (!doc) return kNoDocumentErr;
    *frame = Handle(*doc, FocusedHead(*doc));
    return kNoErr;
  }
  AIErr GetTextSelection(std::vector<ATETextRange>* ranges) const override {
    if (!ranges) return kBadParameterErr;
    Document* doc = Current();
    if (!doc) return kNoDocumentErr;
    ranges->clear();
    if (Art* head = FocusedHead(*doc))
      for (auto& [from, to] : doc->textFocus->ranges) ranges->push_back({Handle(*doc, head), from, to});
    return kNoErr;
  }
  AIErr SetTextSelection(const ATETextRange& range) const override {
    Document* doc = nullptr;
    Art* a = Resolve(range.frame, &doc);
    if (!IsText(a)) return kBadArtErr;
    if (doc != Current()) return kBadParameterErr;
    // SetTextFocus decides whether the offsets are acceptable. The frame must be text in the
    // current document.
    return SetTextFocus(*doc, *a, range.start, range.end, nullptr) ? kNoErr : kBadParameterErr;
  }
  AIErr LoseTextFocus() const override {
    Document* doc = Current();
    if (!doc) return kNoDocumentErr;
    // Succeeds whether or not a focus was set.
    doc->textFocus.reset();
    return kNoErr;
  }

 private:
  // The focused story's first frame; null (and the focus dropped) when it is gone.
  static Art* FocusedHead(Document& doc) {
    if (!doc.textFocus) return nullptr;
    Art* head = doc.Find(doc.textFocus->frame);
    // The focus is dropped when its frame is gone, is no longer text, or has become a follower in
    // a thread.
    if (!head || head->type != kTextFrameArt || head->Detail().text.threadHead != 0) {
      doc.textFocus.reset();
      return nullptr;
    }
    return head;
  }
};

// Expands only text, turning it into outlines through its own TextFrameImpl.
class ExpandImpl final : public AIExpandSuite, TextBase {
 public:
  explicit ExpandImpl(HostApp& app) : TextBase(app), frames_(app) {}
  AIErr Expand(AIArtHandle h, std::int32_t flags, std::int32_t steps) const override {
    Document* doc = nullptr;
    Art* a = Resolve(h, &doc);
    if (!a) return kBadArtErr;
    if (AIErr e = Fault("expand"); e != kNoErr) return e;
    // Without the text flag the call succeeds and changes nothing.
    if (!(flags & kExpandText)) return kNoErr;
    // The text frames at or below art, gathered first: outlining changes the tree.
    std::vector<AIArtHandle> texts;
    // Depth-first walk with an explicit stack. It includes the art itself, so a single text frame
    // outlines too.
    std::vector<Art*> todo{a};
    while (!todo.empty()) {
      Art* x = todo.back();
      todo.pop_back();
      if (IsText(x)) texts.push_back(Handle(*doc, x));
      for (auto& c : x->children) todo.push_back(c.get());
    }
    for (AIArtHandle t : texts) {
      AIArtHandle group = nullptr;
      // The first failure stops the loop. Frames outlined before it stay outlined.
      if (AIErr e = frames_.CreateOutline(t, &group); e != kNoErr) return e;
    }
    return kNoErr;
  }

 private:
  TextFrameImpl frames_;
};

}  // namespace

// Registers the five text-related suites for the app.
void ProvideTextSuites(HostApp& app, Suites& suites) {
  doc::ProvideSuite<AITextFrameSuite, TextFrameImpl>(app, suites);
  doc::ProvideSuite<ATETextRangeSuite, TextRangeImpl>(app, suites);
  doc::ProvideSuite<ATEStorySuite, StoryImpl>(app, suites);
  doc::ProvideSuite<AIExpandSuite, ExpandImpl>(app, suites);
  doc::ProvideSuite<AITextFocusSuite, TextFocusImpl>(app, suites);
}

}  // namespace host::text
