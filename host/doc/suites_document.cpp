// The document, document list, view, layer, artboard and undo suites over the document model.
#include <cmath>
#include <cstdio>

#include "host/doc/output.h"
#include "host/doc/suite_support.h"
#include "host/text/text_suites.h"
#include "platform/suites/artboard.h"
#include "platform/suites/document.h"
#include "platform/suites/layer.h"
#include "platform/suites/undo.h"

namespace host::doc {

namespace {

class DocumentImpl final : public AIDocumentSuite, DocSuiteBase {
 public:
  explicit DocumentImpl(HostApp& app) : DocSuiteBase(app) {}

  // *out is cleared before the fault and document checks, so a caller holds null after every
  // failure except a null out.
  AIErr GetDocument(AIDocumentHandle* out) const override {
    if (!out) return kBadParameterErr;
    *out = nullptr;
    if (AIErr e = Fault("document.get"); e != kNoErr) return e;
    Document* doc = Current();
    if (!doc) return kNoDocumentErr;
    *out = List().Handle(*doc);
    return kNoErr;
  }
  AIErr GetDocumentColorModel(std::int16_t* model) const override {
    return Get(model, [](Document& d) { return static_cast<std::int16_t>(d.content().colorModel); });
  }
  AIErr SetDocumentColorModel(std::int16_t model) const override {
    // Accepts only the enum range from gray to CMYK inclusive; a value outside it leaves the
    // document untouched.
    if (model < kDocGrayColorModel || model > kDocCMYKColorModel) return kBadParameterErr;
    return Set([&](Document& d) { d.content().colorModel = static_cast<AIDocumentColorModel>(model); });
  }
  AIErr GetAlignToPixelGrid(AIBoolean* on) const override {
    return Get(on, [](Document& d) { return static_cast<AIBoolean>(d.content().alignToPixelGrid); });
  }
  AIErr SetAlignToPixelGrid(AIBoolean on) const override {
    // The record is written even when no document is open and Set then fails.
    Record(std::string("document.pixelGrid ") + (on ? "on" : "off"));
    return Set([&](Document& d) { d.content().alignToPixelGrid = on != 0; });
  }
  AIErr GetDocumentRulerUnits(std::int16_t* units) const override {
    return Get(units, [](Document& d) { return static_cast<std::int16_t>(d.content().rulerUnits); });
  }
  AIErr SetDocumentRulerUnits(std::int16_t units) const override {
    if (units < kInchesUnits || units > kQUnits) return kBadParameterErr;
    return Set([&](Document& d) { d.content().rulerUnits = static_cast<AIUnits>(units); });
  }
  AIErr GetDocumentModified(AIBoolean* modified) const override {
    return Get(modified, [](Document& d) { return static_cast<AIBoolean>(d.modified); });
  }
  // Bypasses Set, so changing the modified flag does not go through ChangeSettings.
  AIErr SetDocumentModified(AIBoolean modified) const override {
    Document* doc = Current();
    if (!doc) return kNoDocumentErr;
    doc->modified = modified != 0;
    return kNoErr;
  }
  AIErr GetDocumentFilePath(std::string* path) const override {
    return Get(path, [](Document& d) { return d.filePath; });
  }
  AIErr GetDocumentFileFormat(AIFileFormatHandle* format) const override {
    return Get(format, [](Document& d) {
      // An empty format name gives a null handle without a lookup, and so does a name that
      // FindFormat does not know.
      const FileFormat* f = d.fileFormat.empty() ? nullptr : FindFormat(d.fileFormat);
      return f ? FormatHandle(*f) : nullptr;
    });
  }
  AIErr RedrawDocument() const override {
    Document* doc = Current();
    if (!doc) return kNoDocumentErr;
    ++doc->redrawCount;
    return kNoErr;
  }
  AIErr WriteDocument(const char* path) const override {
    Document* doc = Current();
    if (!doc) return kNoDocumentErr;
    // The document is checked before the path, so with neither present kNoDocumentErr wins.
    if (!path || !*path) return kBadParameterErr;
    return SaveDocument(app_, *doc, path);
  }
  AIErr WriteCopy(const char* path, AIFileFormatHandle format, std::int32_t options,
                  AIBoolean askForOptions) const override {
    Document* doc = Current();
    if (!doc) return kNoDocumentErr;
    const FileFormat* f = ResolveFormat(format);
    if (!path || !*path || !f) return kBadParameterErr;
    char hex[16];
    // %#x prints the options in hex with a 0x prefix, so 255 becomes "0xff", while 0 prints as a
    // plain "0". The 16-byte buffer fits any 32-bit value.
    std::snprintf(hex, sizeof hex, "%#x", static_cast<unsigned>(options));
    Record(std::string("document.writeCopy.options ") + f->name + " " + hex);
    // The steps run in order: validation, then the options record, then the optional dialog, then
    // the fault check. A dialog error therefore returns after the record but before anything is
    // written.
    if (askForOptions)
      if (AIErr e = AskDialog(app_, kActionDialogOn, "format-options", f->name); e != kNoErr) return e;
    if (AIErr e = Fault("document.writeCopy"); e != kNoErr) return e;
    // A plug-in's copy goes under a name it makes (the module's files before their move): never
    // through a link standing there.
    return List().WriteCopy(*doc, path, TargetLink::kRefused);
  }
  AIErr GetDocumentMaxArtboardBounds(AIRealRect* canvas) const override {
    return Get(canvas, [](Document& d) { return d.content().canvas; });
  }
  AIErr GetDocumentBleeds(AIRealRect* bleeds) const override {
    return Get(bleeds, [](Document& d) { return d.content().bleed; });
  }
  AIErr SetDocumentBleeds(const AIRealRect& b) const override {
    // Each bleed side must be a finite offset from 0 to 2 × kCanvasHalf inclusive. A single
    // negative or NaN side rejects the whole rectangle.
    auto offset = [](double v) { return std::isfinite(v) && v >= 0 && v <= 2 * kCanvasHalf; };
    if (!offset(b.left) || !offset(b.top) || !offset(b.right) || !offset(b.bottom)) return kBadParameterErr;
    return Set([&](Document& d) { d.content().bleed = b; });
  }
  AIErr IsCloudDocument(AIBoolean* cloud) const override {
    return Get(cloud, [](Document& d) { return static_cast<AIBoolean>(d.cloud); });
  }

 private:
  // A null out is checked before the document, so it reports kBadParameterErr even when no
  // document is open. The value f returns is assigned straight into *out.
  template <class T, class F>
  AIErr Get(T* out, F f) const {
    if (!out) return kBadParameterErr;
    Document* doc = Current();
    if (!doc) return kNoDocumentErr;
    *out = f(*doc);
    return kNoErr;
  }
  // ChangeSettings runs before f, so it sees the document as it was before the change; without a
  // current document neither runs.
  template <class F>
  AIErr Set(F f) const {
    Document* doc = Current();
    if (!doc) return kNoDocumentErr;
    ChangeSettings(*doc);
    f(*doc);
    return kNoErr;
  }
};

class DocumentListImpl final : public AIDocumentListSuite, DocSuiteBase {
 public:
  explicit DocumentListImpl(HostApp& app) : DocSuiteBase(app) {}
  AIErr Count(std::int32_t* count) const override {
    if (!count) return kBadParameterErr;
    *count = static_cast<std::int32_t>(List().Count());
    return kNoErr;
  }
  AIErr GetNthDocument(AIDocumentHandle* out, std::int32_t n) const override {
    if (!out) return kBadParameterErr;
    *out = nullptr;
    // A negative n is turned away here, before the cast to size_t could make it huge; Nth returns
    // null past the end of the list.
    Document* doc = n >= 0 ? List().Nth(static_cast<std::size_t>(n)) : nullptr;
    if (!doc) return kBadParameterErr;
    *out = List().Handle(*doc);
    return kNoErr;
  }
  AIErr New(AIReal width, AIReal height, std::int16_t model, AIDocumentHandle* out) const override {
    if (!out) return kBadParameterErr;
    *out = nullptr;
    // Width and height must be finite, greater than 0 and at most 16383. The negated test also
    // catches NaN, because isfinite is false for it.
    if (!(std::isfinite(width) && std::isfinite(height) && width > 0 && height > 0 && width <= 16383 && height <= 16383))
      return kBadParameterErr;
    if (model < kDocGrayColorModel || model > kDocCMYKColorModel) return kBadParameterErr;
    if (AIErr e = Fault("document.new"); e != kNoErr) return e;
    *out = List().Handle(List().New(width, height, static_cast<AIDocumentColorModel>(model)));
    return kNoErr;
  }
  AIErr Open(const char* path, std::int16_t colorModel, AIActionDialogStatus dialogStatus, AIBoolean forceCopy,
             AIDocumentHandle* out) const override {
    if (!path || !*path || !out) return kBadParameterErr;
    *out = nullptr;
    // -1 means keep the colour model the file has; any other value must lie in the gray to CMYK
    // range.
    if (colorModel != -1 && (colorModel < kDocGrayColorModel || colorModel > kDocCMYKColorModel))
      return kBadParameterErr;
    // The dialog is asked before the fault check and before the already-open test, so a dialog
    // error returns without touching the list.
    if (AIErr e = AskDialog(app_, dialogStatus, "open-dialog", path); e != kNoErr) return e;
    if (AIErr e = Fault("document.open"); e != kNoErr) return e;
    // With forceCopy set, a file that is already open is opened again instead of being refused.
    if (!forceCopy && List().FindByFile(path)) {
      Record(std::string("document.open ") + path + " failed: it is open already");
      return kDocumentAlreadyOpenErr;
    }
    Document* doc = nullptr;
    if (AIErr e = List().Open(path, &doc, nullptr, forceCopy != 0); e != kNoErr) return e;
    // A conversion on opening belongs to the file as opened: no undo step, not a change.
    if (colorModel != -1) doc->content().colorModel = static_cast<AIDocumentColorModel>(colorModel);
    *out = List().Handle(*doc);
    return kNoErr;
  }
  // Handles resolve through the list, so a handle that no longer names an open document gives
  // kBadParameterErr.
  AIErr Close(AIDocumentHandle h) const override {
    Document* doc = List().Resolve(h);
    if (!doc) return kBadParameterErr;
    List().Close(*doc);
    return kNoErr;
  }
  AIErr Activate(AIDocumentHandle h) const override {
    Document* doc = List().Resolve(h);
    if (!doc) return kBadParameterErr;
    List().Activate(*doc);
    return kNoErr;
  }
  AIErr Print(AIDocumentHandle h, AIActionDialogStatus dialogStatus, AIBoolean duplex) const override {
    Document* doc = List().Resolve(h);
    if (!doc) return kBadParameterErr;
    // The print dialog is named after the document, and an error from it ends the call before
    // PrintDocument runs.
    if (AIErr e = AskDialog(app_, dialogStatus, "print-dialog", DocumentName(*doc)); e != kNoErr) return e;
    return PrintDocument(app_, *doc, duplex != 0);
  }
};

class DocumentViewImpl final : public AIDocumentViewSuite, DocSuiteBase {
 public:
  explicit DocumentViewImpl(HostApp& app) : DocSuiteBase(app) {}
  // Only view 0 of the current document exists. The view handle is that document's handle
  // reinterpreted, and View turns it back.
  AIErr GetNthDocumentView(std::int32_t n, AIDocumentViewHandle* view) const override {
    if (!view) return kBadParameterErr;
    *view = nullptr;
    Document* doc = Current();
    if (!doc) return kNoDocumentErr;
    if (n != 0) return kBadParameterErr;
    *view = reinterpret_cast<AIDocumentViewHandle>(List().Handle(*doc));
    return kNoErr;
  }
  AIErr GetDocumentViewBounds(AIDocumentViewHandle view, AIRealRect* bounds) const override {
    Document* doc = List().Resolve(reinterpret_cast<AIDocumentHandle>(view));
    if (!doc || !bounds) return kBadParameterErr;
    *bounds = doc->content().viewBounds;
    return kNoErr;
  }
  AIErr GetPageTilingImageableArea(AIDocumentViewHandle view, AIRealRect* area) const override {
    Document* doc = View(view);
    if (!doc || !area) return kBadParameterErr;
    const auto& c = doc->content();
    *area = doc->imageableArea ? *doc->imageableArea : c.artboards[static_cast<std::size_t>(c.activeArtboard)].rect;
    return kNoErr;
  }
  AIErr GetShowGuides(AIDocumentViewHandle view, AIBoolean* shown) const override {
    Document* doc = View(view);
    if (!doc || !shown) return kBadParameterErr;
    *shown = doc->showGuides;
    return kNoErr;
  }
  AIErr SetShowGuides(AIDocumentViewHandle view, AIBoolean show) const override {
    Document* doc = View(view);
    if (!doc) return kBadParameterErr;
    // A view setting: not a change of the document.
    doc->showGuides = show != 0;
    Record(std::string("view.guides ") + (show ? "on" : "off"));
    return kNoErr;
  }

 private:
  Document* View(AIDocumentViewHandle view) const { return List().Resolve(reinterpret_cast<AIDocumentHandle>(view)); }
};

class LayerImpl final : public AILayerSuite, DocSuiteBase {
 public:
  explicit LayerImpl(HostApp& app) : DocSuiteBase(app) {}
  // Unlike DocumentImpl's Get, the document is checked before the out pointer.
  AIErr CountLayers(std::int32_t* count) const override {
    Document* doc = Current();
    if (!doc) return kNoDocumentErr;
    if (!count) return kBadParameterErr;
    *count = static_cast<std::int32_t>(doc->content().layers.size());
    return kNoErr;
  }
  AIErr GetNthLayer(std::int32_t n, AILayerHandle* layer) const override {
    Document* doc = Current();
    if (!doc) return kNoDocumentErr;
    auto& ls = doc->content().layers;
    if (!layer || n < 0 || static_cast<std::size_t>(n) >= ls.size()) return kBadParameterErr;
    *layer = List().LayerHandle(*doc, *ls[n]);
    return kNoErr;
  }
  AIErr GetCurrentLayer(AILayerHandle* layer) const override {
    Document* doc = Current();
    if (!doc) return kNoDocumentErr;
    if (!layer) return kBadParameterErr;
    Layer* l = doc->CurrentLayer();
    *layer = l ? List().LayerHandle(*doc, *l) : nullptr;
    return kNoErr;
  }
  // The handle may name a layer of any open document, not just the current one. That document's
  // currentLayer is set without ChangeSettings.
  AIErr SetCurrentLayer(AILayerHandle h) const override {
    Document* doc = nullptr;
    Layer* l = List().ResolveLayer(h, &doc);
    if (!l) return kBadParameterErr;
    doc->content().currentLayer = doc->LayerIndex(*l);
    return kNoErr;
  }
  AIErr InsertLayer(AILayerHandle prep, AIPaintOrder order, AILayerHandle* out) const override {
    Document* doc = Current();
    if (!doc) return kNoDocumentErr;
    if (!out) return kBadParameterErr;
    // With no prep layer, the new layer goes to index 0. Otherwise it goes to prep's index for
    // kPlaceAbove and one past it for kPlaceBelow: with prep at 2, that is 2 or 3. prep must
    // belong to the current document.
    std::int32_t at = 0;
    if (prep) {
      Document* prepDoc = nullptr;
      Layer* p = List().ResolveLayer(prep, &prepDoc);
      if (!p || prepDoc != doc || (order != kPlaceAbove && order != kPlaceBelow)) return kBadParameterErr;
      at = doc->LayerIndex(*p) + (order == kPlaceBelow ? 1 : 0);
    }
    // The id check and ChangeSettings come before AddLayer, so a refused insert leaves the layers
    // unchanged.
    if (!doc->IdsLeft(1)) return kTooManyObjectsErr;
    ChangeSettings(*doc);
    const std::int32_t current = doc->content().currentLayer;
    // The default name counts the layers before the add, so with 2 layers it is "Layer 3".
    Layer& made = doc->AddLayer("Layer " + std::to_string(doc->content().layers.size() + 1));
    auto& ls = doc->content().layers;
    // The new layer is taken from the front of the list and reinserted at at. Because at was
    // computed against the list without it, at keeps its meaning in the original order.
    auto owned = std::move(ls.front());
    ls.erase(ls.begin());
    ls.insert(ls.begin() + at, std::move(owned));
    // The new layer becomes current, as a layer made in the panel does.
    (void)current;
    doc->content().currentLayer = at;
    *out = List().LayerHandle(*doc, made);
    return kNoErr;
  }
  AIErr GetLayerTitle(AILayerHandle h, std::string* title) const override {
    Layer* l = List().ResolveLayer(h);
    if (!l || !title) return kBadParameterErr;
    *title = l->name;
    return kNoErr;
  }
  AIErr SetLayerTitle(AILayerHandle h, const char* title) const override {
    // A null title sets the name to empty rather than failing.
    return Set(h, [&](Layer& l) { l.name = title ? title : ""; });
  }
  AIErr GetLayerVisible(AILayerHandle h, AIBoolean* v) const override {
    Layer* l = List().ResolveLayer(h);
    if (!l || !v) return kBadParameterErr;
    *v = l->visible;
    return kNoErr;
  }
  AIErr SetLayerVisible(AILayerHandle h, AIBoolean v) const override {
    return Set(h, [&](Layer& l) { l.visible = v != 0; });
  }
  AIErr GetLayerEditable(AILayerHandle h, AIBoolean* v) const override {
    Layer* l = List().ResolveLayer(h);
    if (!l || !v) return kBadParameterErr;
    *v = !l->locked;
    return kNoErr;
  }
  AIErr SetLayerEditable(AILayerHandle h, AIBoolean v) const override {
    return Set(h, [&](Layer& l) { l.locked = v == 0; });
  }
  AIErr GetLayerGroup(AILayerHandle h, AIArtHandle* group) const override {
    Document* doc = nullptr;
    Layer* l = List().ResolveLayer(h, &doc);
    if (!l || !group) return kBadParameterErr;
    *group = Handle(*doc, l->group.get());
    return kNoErr;
  }

 private:
  // Resolves the layer together with its own document, so edits to a layer of another open
  // document call ChangeSettings on that document.
  template <class F>
  AIErr Set(AILayerHandle h, F f) const {
    Document* doc = nullptr;
    Layer* l = List().ResolveLayer(h, &doc);
    if (!l) return kBadParameterErr;
    ChangeSettings(*doc);
    f(*l);
    return kNoErr;
  }
};

class ArtboardImpl final : public AIArtboardSuite, DocSuiteBase {
 public:
  explicit ArtboardImpl(HostApp& app) : DocSuiteBase(app) {}
  AIErr CountArtboards(std::int32_t* count) const override {
    Document* doc = Current();
    if (!doc) return kNoDocumentErr;
    if (!count) return kBadParameterErr;
    *count = static_cast<std::int32_t>(doc->content().artboards.size());
    return kNoErr;
  }
  AIErr GetArtboardBounds(std::int32_t i, AIRealRect* bounds) const override {
    Artboard* b = Board(i);
    // When Board fails, the error depends on why: kNoDocumentErr with no document, otherwise
    // kBadParameterErr for a bad index or a null out.
    if (!b || !bounds) return Current() ? kBadParameterErr : kNoDocumentErr;
    *bounds = b->rect;
    return kNoErr;
  }
  AIErr SetArtboardBounds(std::int32_t i, const AIRealRect& r) const override {
    Artboard* b = Board(i);
    // The rectangle is validated before ChangeSettings, so an invalid one leaves the document
    // untouched.
    if (!b || !ValidRect(r)) return Current() ? kBadParameterErr : kNoDocumentErr;
    ChangeSettings(*Current());
    b->rect = r;
    return kNoErr;
  }
  AIErr GetArtboardName(std::int32_t i, std::string* name) const override {
    Artboard* b = Board(i);
    if (!b || !name) return Current() ? kBadParameterErr : kNoDocumentErr;
    *name = b->name;
    return kNoErr;
  }
  AIErr SetArtboardName(std::int32_t i, const char* name) const override {
    Artboard* b = Board(i);
    if (!b || !name) return Current() ? kBadParameterErr : kNoDocumentErr;
    ChangeSettings(*Current());
    b->name = name;
    return kNoErr;
  }
  AIErr AddArtboard(const AIRealRect& r, const char* name, std::int32_t* index) const override {
    Document* doc = Current();
    if (!doc) return kNoDocumentErr;
    if (!ValidRect(r) || !index) return kBadParameterErr;
    auto& c = doc->content();
    // The count is compared before the add, so a document can reach HostArtboardLimit boards but
    // never exceed it.
    if (static_cast<std::int32_t>(c.artboards.size()) >= HostArtboardLimit(app_)) return kArtboardLimitErr;
    if (AIErr e = Fault("artboard.add"); e != kNoErr) return e;
    ChangeSettings(*doc);
    // The default name numbers the new board, so with 2 existing boards it is "Artboard 3".
    c.artboards.push_back({r, name ? name : "Artboard " + std::to_string(c.artboards.size() + 1)});
    *index = static_cast<std::int32_t>(c.artboards.size()) - 1;
    return kNoErr;
  }
  AIErr DeleteArtboard(std::int32_t i) const override {
    Document* doc = Current();
    if (!doc) return kNoDocumentErr;
    auto& c = doc->content();
    if (!Board(i) || c.artboards.size() == 1) return kBadParameterErr;  // the last one stays
    ChangeSettings(*doc);
    c.artboards.erase(c.artboards.begin() + i);
    // Only an index that fell past the end is pulled back to the last board. For example, with
    // three boards and board 2 active, deleting board 2 makes board 1 active; deleting an earlier
    // board leaves the number unchanged.
    if (c.activeArtboard >= static_cast<std::int32_t>(c.artboards.size()))
      c.activeArtboard = static_cast<std::int32_t>(c.artboards.size()) - 1;
    return kNoErr;
  }
  AIErr GetActiveArtboard(std::int32_t* index) const override {
    Document* doc = Current();
    if (!doc) return kNoDocumentErr;
    if (!index) return kBadParameterErr;
    *index = doc->content().activeArtboard;
    return kNoErr;
  }
  AIErr SetActiveArtboard(std::int32_t i) const override {
    // Switching the active board does not go through ChangeSettings.
    if (!Board(i)) return Current() ? kBadParameterErr : kNoDocumentErr;
    Current()->content().activeArtboard = i;
    return kNoErr;
  }
  AIErr GetArtboardLimit(std::int32_t* limit) const override {
    Document* doc = Current();
    if (!doc) return kNoDocumentErr;
    if (!limit) return kBadParameterErr;
    *limit = HostArtboardLimit(app_);
    return kNoErr;
  }

 private:
  // Requires left < right and bottom < top, so y grows upward, and zero-width or zero-height
  // rectangles are refused.
  static bool ValidRect(const AIRealRect& r) {
    return std::isfinite(r.left) && std::isfinite(r.top) && std::isfinite(r.right) && std::isfinite(r.bottom) &&
           r.left < r.right && r.bottom < r.top;
  }
  // Returns null when there is no document or the index lies outside the current document's
  // artboards.
  Artboard* Board(std::int32_t i) const {
    Document* doc = Current();
    if (!doc || i < 0 || static_cast<std::size_t>(i) >= doc->content().artboards.size()) return nullptr;
    return &doc->content().artboards[i];
  }
};

class UndoImpl final : public AIUndoSuite, DocSuiteBase {
 public:
  explicit UndoImpl(HostApp& app) : DocSuiteBase(app) {}
  // A null undo text is refused, while a null redo text is stored as empty.
  AIErr SetUndoText(const char16_t* undo, const char16_t* redo) const override {
    if (!undo) return kBadParameterErr;
    List().SetUndoText(undo, redo ? redo : u"");
    return kNoErr;
  }
  // The current document is only checked to exist; the undo itself acts on the list's open step.
  AIErr UndoChanges() const override {
    if (!Current()) return kNoDocumentErr;
    List().UndoOpenStep();
    return kNoErr;
  }
  // Validates the handle and records the call, with no other effect on the list.
  AIErr SetUndoDocument(AIDocumentHandle h) const override {
    Document* doc = List().Resolve(h);
    if (!doc) return kBadParameterErr;
    Record("undo.document");
    return kNoErr;
  }
  AIErr CountTransactions(std::int32_t* past) const override {
    Document* doc = Current();
    if (!doc) return kNoDocumentErr;
    if (!past) return kBadParameterErr;
    *past = static_cast<std::int32_t>(List().PastSteps(*doc));
    return kNoErr;
  }
  AIErr CloseUndoStep(AIDocumentHandle h) const override {
    Document* doc = List().Resolve(h);
    if (!doc) return kBadParameterErr;
    List().CloseStep(*doc);
    return kNoErr;
  }
};

}  // namespace

// The document-level suites are registered first; the art, paint, image, style, file and text
// providers follow.
void ProvideDocumentSuites(HostApp& app, Suites& suites) {
  ProvideSuite<AIDocumentSuite, DocumentImpl>(app, suites);
  ProvideSuite<AIDocumentListSuite, DocumentListImpl>(app, suites);
  ProvideSuite<AIDocumentViewSuite, DocumentViewImpl>(app, suites);
  ProvideSuite<AILayerSuite, LayerImpl>(app, suites);
  ProvideSuite<AIArtboardSuite, ArtboardImpl>(app, suites);
  ProvideSuite<AIUndoSuite, UndoImpl>(app, suites);
  ProvideArtSuites(app, suites);
  ProvidePaintSuites(app, suites);
  ProvideImageSuites(app, suites);
  ProvideStyleSuites(app, suites);
  ProvideFileSuites(app, suites);
  text::ProvideTextSuites(app, suites);
}

}  // namespace host::doc
