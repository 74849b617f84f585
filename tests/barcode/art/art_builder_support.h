// Shared set-up of the art builder tests: a stand-in host with a document and a work record that
// has its UTF-16 text buffer, drawings of a JAN-13 symbol (from the JAN-13 engine) and of a QR Code
// module matrix (zint's "HELLO"), and views of the built art in the document model.
#pragma once
#include <zint.h>

#include <cmath>
#include <string>
#include <vector>

#include "barcode/art/art_builder.h"
#include "barcode/art/art_tags.h"
#include "barcode/barcode_types.h"
#include "barcode/fonts.h"
#include "host/doc/persist.h"
#include "platform/suites/layer.h"
#include "platform/suites/text.h"
#include "tests/barcode/barcode_host.h"
#include "tests/eanupc/ean_upc/ean_upc_test_support.h"
#include "tests/support/zint_bars.h"

namespace art_builder_test {

inline AIRealPoint Apply(const AIRealMatrix& m, AIRealPoint p) {
  return {m.a * p.h + m.c * p.v + m.tx, m.b * p.h + m.d * p.v + m.ty};
}
// Rotation by degrees about the origin, then a move.
inline AIRealMatrix Rotation(double degrees, AIRealPoint to = {}) {
  const double r = degrees * 3.14159265358979323846 / 180;
  return {std::cos(r), std::sin(r), -std::sin(r), std::cos(r), to.h, to.v};
}
// Mirrors left to right (x -> -x), then a move.
inline AIRealMatrix Mirror(AIRealPoint to = {}) { return {-1, 0, 0, 1, to.h, to.v}; }
// m1, then m2.
inline AIRealMatrix Then(const AIRealMatrix& m1, const AIRealMatrix& m2) { return ConcatMatrix(m1, m2); }

// zint's QR Code of "HELLO" as module paths: entry 0 the light box with a quiet zone of four
// modules, then one closed rectangle per dark run of each row, every point through placement. The
// symbol's top-left module corner is at the origin before placement, y upwards.
struct ModuleDrawing {
  BarcodeDrawing drawing;
  testing_support::ReferenceSymbol reference;
};
inline void DrawQrHello(ModuleDrawing& out, double modulePt, const AIRealMatrix& placement) {
  out.reference = testing_support::ZintSymbol(BARCODE_QRCODE, "HELLO");
  const auto& rows = out.reference.rows;
  std::vector<std::pair<int, testing_support::BarRun>> runs;
  for (int r = 0; r < static_cast<int>(rows.size()); ++r)
    for (const auto& run : testing_support::DarkRuns(rows[static_cast<std::size_t>(r)])) runs.push_back({r, run});
  BarcodeDrawing& d = out.drawing;
  d.pathCount = 1 + static_cast<std::int32_t>(runs.size());
  d.lastStyledPath = 1;
  ASSERT_EQ(d.AllocPaths(), kNoErr);
  const double quiet = 4 * modulePt;
  const double size = out.reference.width * modulePt;
  auto set = [&](BarPath& p, std::initializer_list<AIRealPoint> points) {
    p.pointCount = 0;
    for (AIRealPoint q : points) p.points[p.pointCount++] = Apply(placement, q);
    p.closed = 1;
  };
  set(d.paths[0], {{-quiet, quiet}, {size + quiet, quiet}, {size + quiet, -size - quiet}, {-quiet, -size - quiet}});
  d.paths[0].groupLevel = 0;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const double top = -runs[i].first * modulePt;
    const double left = runs[i].second.start * modulePt;
    const double right = left + runs[i].second.width * modulePt;
    set(d.paths[i + 1], {{left, top}, {right, top}, {right, top - modulePt}, {left, top - modulePt}});
  }
}

class ArtBuilderTest : public barcode_test::BarcodeHostTest {
 protected:
  void SetUp() override {
    BarcodeHostTest::SetUp();
    utf16Buffer_.assign(kTextBuffer4Bytes, 0);
    globals().textBuffer4 = utf16Buffer_.data();
    ForgetResolvedFonts();
  }

  host::doc::DocumentList& docs() { return host::doc::Documents(app()); }
  host::doc::Document& doc() { return *docs().Current(); }
  host::doc::Art* ArtOf(AIArtHandle h) { return docs().Resolve(h); }
  AIArtHandle HandleOf(const host::doc::Art* a) { return a ? docs().Handle(doc(), *a) : nullptr; }

  // A JAN-13 parameter block with a font of the host's list, and its drawing.
  EanUpcParams Jan13Params(const char* data = "4901234567894", const char* addOn = "") {
    EanUpcParams p = eanupc_test::Params(eanupc_test::Engine::Jan13, data, addOn);
    ResolveTextFont(p.textStyle, 0);
    return p;
  }
  eanupc_test::Built Jan13(const EanUpcParams& p, const EanGeometryContext& ctx = {}, AIRealMatrix placement = {}) {
    return eanupc_test::Build(eanupc_test::Engine::Jan13, p, ctx, placement);
  }

  // Options of a symbol drawn in black (gray 1.0 in every slot) with the block's switches.
  static BarcodeArtOptions Options(const EanUpcParams* p = nullptr) {
    BarcodeArtOptions o;
    o.textOn = p ? p->textOn : 1;
    o.inverted = p ? p->inverted : 0;
    return o;
  }

  AIErr Build(const BarcodeArtOptions& o, const BarcodeDrawing& d, BarcodeKind kind, bool fromDataMerge = false) {
    globals().artKind = static_cast<std::int16_t>(kind);
    return BuildBarcodeArt(o, d, fromDataMerge);
  }

  host::doc::Art* NewGroup() { return ArtOf(static_cast<AIArtHandle>(globals().selectedGroup)); }

  // Every object of the document whose "VKT_pvdla_Barcode" tag has the value.
  std::vector<host::doc::Art*> Tagged(const std::string& value) {
    std::vector<host::doc::Art*> out;
    for (host::doc::Art* a : doc().AllArt())
      if (const host::doc::Tag* t = a->FindTag(kBarcodeTagKey); t && t->text == value) out.push_back(a);
    return out;
  }

  // Locks the current layer, or (unlocked) hides it.
  void LockOrHideCurrentLayer(bool lock) {
    const auto* layers = HostSuite<AILayerSuite>();
    AILayerHandle layer = nullptr;
    ASSERT_EQ(layers->GetCurrentLayer(&layer), kNoErr);
    ASSERT_EQ(layers->SetLayerEditable(layer, lock ? 0 : 1), kNoErr);
    ASSERT_EQ(layers->SetLayerVisible(layer, lock ? 1 : 0), kNoErr);
  }
  // Removes every object of every layer.
  void DeleteAll() {
    for (auto& layer : doc().content().layers)
      while (!layer->group->children.empty()) doc().Dispose(*layer->group->children.front());
  }
  // The character features common to a text frame's story.
  ATECharFeatures FrameFeatures(const host::doc::Art* frame) {
    ATETextRange range;
    ATECharFeatures features;
    EXPECT_EQ(HostSuite<AITextFrameSuite>()->GetStoryRange(HandleOf(frame), &range), kNoErr);
    EXPECT_EQ(HostSuite<ATETextRangeSuite>()->GetCharFeatures(range, &features), kNoErr);
    return features;
  }

  // The document as saved, without the counter of object ids (ids are never given out twice, so
  // it moves on with every object made, even one removed again).
  std::string Snapshot() {
    nlohmann::json j = host::doc::ToJson(doc());
    j.erase("nextId");
    return j.dump(1);
  }

 private:
  std::vector<char> utf16Buffer_;
};

// Objects below a (not a itself), depth first.
inline void Descendants(const host::doc::Art& a, std::vector<const host::doc::Art*>& out) {
  for (const auto& c : a.children) {
    out.push_back(c.get());
    Descendants(*c, out);
  }
}

}  // namespace art_builder_test
