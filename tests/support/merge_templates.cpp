/*
 * Builds documents in the host fake for the merge and layout tests. They hold point, area, path
 * and vertical text, threaded frames, groups, guides, placed art and barcode symbols, tagged with
 * the values a run reads and spread over locked and hidden layers. Symbols go through
 * GenerateBarcodeByType: a params block is hung on QaviGlobals, the build runs, and the group it
 * leaves selected is taken before the globals are cleared. TemplateHost installs the suite access
 * and the global record every helper works through. Its destructor and Finish release the suites.
 */
#include "tests/support/merge_templates.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "barcode/art/art_tags.h"
#include "barcode/fonts.h"
#include "barcode/generate.h"
#include "barcode/panel/panel_classes.h"
#include "barcode/symbology_table.h"
#include "host/doc/persist.h"
#include "platform/suites/art.h"
#include "platform/suites/artboard.h"
#include "platform/suites/layer.h"
#include "platform/suites/matching_art.h"
#include "platform/suites/path.h"
#include "platform/suites/tag.h"
#include "platform/suites/text.h"
#include "plugin/strings.h"
#include "symbologies/linear/code128/code128_params.h"
#include "symbologies/matrix/datamatrix/datamatrix_params_ops.h"
#include "symbologies/matrix/qr/qr_params_ops.h"
#include "symbologies/matrix/qr_family/structured_append.h"
#include "symbologies/symbology_rows.h"
#include "tests/eanupc/ean_upc/ean_upc_test_support.h"
#include "tests/linear/code128/code128_test_support.h"
#include "tests/matrix/datamatrix/datamatrix_symbol_support.h"

namespace testing_support {

namespace {

const AIArtSuite* ArtS() { return HostSuite<AIArtSuite>(); }
const AITextFrameSuite* Frames() { return HostSuite<AITextFrameSuite>(); }

// With a parent, the art goes inside it on top. Without one, it is placed above with no reference
// object. A failed call becomes a test failure, and the handle may then be null.
AIArtHandle NewTemplateArt(AIArtType type, AIArtHandle parent = nullptr) {
  AIArtHandle art = nullptr;
  EXPECT_EQ(ArtS()->NewArt(type, parent ? kPlaceInsideOnTop : kPlaceAbove, parent, &art), kNoErr);
  return art;
}

// A path through points (closed or open), inside parent or at the top of the current layer.
AIArtHandle NewTemplatePath(std::initializer_list<AIRealPoint> points, bool closed, AIArtHandle parent = nullptr) {
  const AIArtHandle path = NewTemplateArt(kPathArt, parent);
  std::vector<AIPathSegment> segments;
  // Each point becomes a segment whose three points coincide, so every edge is straight.
  for (AIRealPoint p : points) segments.push_back({p, p, p});
  const auto* paths = HostSuite<AIPathSuite>();
  // The segment count is set before the segments are written into it.
  EXPECT_EQ(paths->SetPathSegmentCount(path, static_cast<std::int16_t>(segments.size())), kNoErr);
  EXPECT_EQ(paths->SetPathSegments(path, 0, static_cast<std::int16_t>(segments.size()), segments.data()), kNoErr);
  EXPECT_EQ(paths->SetPathClosed(path, closed ? 1 : 0), kNoErr);
  return path;
}

AIArtHandle Rect(double left, double top, double width, double height) {
  // Corners run clockwise from the top left with y falling downward. Rect(40, 60, 20, 20) spans
  // (40, 60) to (60, 40).
  return NewTemplatePath({{left, top}, {left + width, top}, {left + width, top - height}, {left, top - height}}, true);
}

AIArtHandle PointText(AIRealPoint at, std::string_view text, AITextOrientation orientation = kHorizontalTextOrientation,
                      AIArtHandle parent = nullptr) {
  AIArtHandle frame = nullptr;
  EXPECT_EQ(Frames()->NewPointText(parent ? kPlaceInsideOnTop : kPlaceAbove, parent, orientation, at, &frame), kNoErr);
  SetStoryText(frame, text);
  return frame;
}

AIArtHandle AreaText(double left, double top, double width, double height, std::string_view text) {
  AIArtHandle frame = nullptr;
  // The frame's path is a new closed rectangle. An empty text leaves the new story as the host
  // made it.
  EXPECT_EQ(Frames()->NewInPathText(kPlaceAbove, nullptr, kHorizontalTextOrientation, Rect(left, top, width, height),
                                    &frame),
            kNoErr);
  if (!text.empty()) SetStoryText(frame, text);
  return frame;
}

std::vector<AIArtHandle> Thread(int frames, double top, std::string_view text) {
  std::vector<AIArtHandle> thread;
  // Frames sit at x = 40, 160 and 280, each 100 wide with 20 between them. Only the head frame
  // gets text.
  for (int i = 0; i < frames; ++i) thread.push_back(AreaText(40 + i * 120, top, 100, 30, i == 0 ? text : ""));
  // Each later frame is linked to the head frame, so all of them share one story.
  for (int i = 1; i < frames; ++i) EXPECT_EQ(Frames()->Link(thread[0], thread[static_cast<std::size_t>(i)]), kNoErr);
  return thread;
}

void Assign(AIArtHandle art, const TemplateValues& values, const std::string& value) {
  // An empty value writes no tag, which leaves the object unassigned. Every object's tag uses the
  // key values.key.
  if (value.empty()) return;
  EXPECT_EQ(HostSuite<AITagSuite>()->SetTag(art, values.key.c_str(), kTagString, value.c_str()), kNoErr);
}

// The symbol group the framework selected after building.
AIArtHandle BuiltSymbol(QaviGlobals& g) {
  // The three fields are cleared so the next build starts with no group, no replacement and no
  // current block.
  const auto group = static_cast<AIArtHandle>(g.selectedGroup);
  g.replacedGroup = nullptr;
  g.selectedGroup = nullptr;
  g.currentParams = nullptr;
  return group;
}

// A symbol of the panel type built through the framework's creation path from block.
template <class Params>
AIArtHandle BuildSymbol(QaviGlobals& g, BarcodeType type, Params& block) {
  // The block is hung both as the current params and in its type's slot. The slot is emptied after
  // the build because the block belongs to the caller and must not be reached later.
  const auto slot = static_cast<std::size_t>(BarcodeSlot(static_cast<std::int16_t>(type)));
  g.currentParams = &block;
  g.typeParams[slot] = &block;
  g.encodedData[0] = 1;  // something was encoded before: the creation path runs
  // A failed build is a test failure, but the group, possibly null, is still returned.
  EXPECT_EQ(GenerateBarcodeByType(type, nullptr, nullptr), kNoErr);
  g.typeParams[slot] = nullptr;
  return BuiltSymbol(g);
}

AIArtHandle BuildJan13(QaviGlobals& g) {
  EanUpcParams p = eanupc_test::Params(eanupc_test::Engine::Jan13, "490123456789");
  ResolveTextFont(p.textStyle, 2.5);
  return BuildSymbol(g, BarcodeType::kJan13, p);
}

// Moves art (with its contents) so that its bounds' top left is at (left, top).
void MoveTopLeftTo(AIArtHandle art, double left, double top) {
  AIRealRect b{};
  EXPECT_EQ(ArtS()->GetArtBounds(art, &b), kNoErr);
  AIRealMatrix m;
  // This is only a translation. With bounds left 10 and top 700 and a target of (40, 770), tx is
  // 30 and ty is 70. kTransformChildren moves the group's contents with it.
  m.tx = left - b.left;
  m.ty = top - b.top;
  EXPECT_EQ(ArtS()->TransformArt(art, m, 1, kTransformObjects | kTransformChildren), kNoErr);
}

// A QR Code symbol of "TEMPLATE" without text, with the first use's QR buffers lent for the build.
AIArtHandle BuildTemplateQr(QaviGlobals& g) {
  // The raw and display buffers are zeroed and live only for this call.
  std::vector<std::uint8_t> raw(kRawDataQrBytes, 0);
  std::vector<char> display(kLongOcrTextBytes, 0);
  g.rawData_QR = raw.data();
  g.longOCRText = display.data();
  auto p = std::make_unique<QrParams>();  // far too large for the stack
  SetQrFactoryNumbers(*p, false);
  StoreQrData(*p, "TEMPLATE");
  p->textShown = 0;
  const AIArtHandle group = BuildSymbol(g, BarcodeType::kQr, *p);
  // Structured-append buffers are freed while the lent buffers still exist. The global pointers
  // are then cleared before raw and display go out of scope.
  FreeStructuredAppendBuffers();
  g.rawData_QR = nullptr;
  g.longOCRText = nullptr;
  return group;
}

AIArtHandle BuildCode128(QaviGlobals& g) {
  Code128Params p = code128_test::Params("QAVI-128");
  ResolveTextFont(p.textStyle, 1.75);
  return BuildSymbol(g, BarcodeType::kCode128, p);
}

AILayerHandle NewLayer(const char* title) {
  const auto* layers = HostSuite<AILayerSuite>();
  AILayerHandle first = nullptr, layer = nullptr;
  EXPECT_EQ(layers->GetNthLayer(0, &first), kNoErr);
  EXPECT_EQ(layers->InsertLayer(first, kPlaceAbove, &layer), kNoErr);
  EXPECT_EQ(layers->SetLayerTitle(layer, title), kNoErr);
  return layer;
}

std::vector<AIArtHandle> TakeList(AIArtHandleList list, std::int32_t count) {
  std::vector<AIArtHandle> objects;
  // A null list yields an empty vector with nothing to dispose. Otherwise the count handles are
  // copied out before the host's handle is disposed.
  if (!list) return objects;
  objects.assign(*list, *list + count);
  EXPECT_EQ(HostSuite<AIMdMemorySuite>()->MdMemoryDisposeHandle(list), kNoErr);
  return objects;
}

}  // namespace

AIArtHandle AddTemplatePointText(AIRealPoint at, std::string_view text) { return PointText(at, text); }

AIArtHandle AddTemplateJan13(TemplateHost& host) { return BuildJan13(host.globals()); }

AIArtHandle AddTemplateCode128(TemplateHost& host) { return BuildCode128(host.globals()); }

AIArtHandle AddTemplateDataMatrix(TemplateHost& host) {
  QaviGlobals& g = host.globals();
  // This is held until the function returns, so the buffers stay lent through both the build and
  // the move.
  const dm_symbol_test::DmWorkRecord buffers(&g);  // the first use's buffers, lent for the build
  auto p = std::make_unique<DataMatrixParams>();   // far too large for the stack
  SetDataMatrixFactoryValues(*p);
  StoreDataMatrixData(*p, "TEMPLATE");
  p->textShown = 0;
  const AIArtHandle group = BuildSymbol(g, BarcodeType::kDataMatrix, *p);
  if (group) MoveTopLeftTo(group, 260, 770);  // right of the Layout template's QR Code
  return group;
}

void DeleteSymbolLocator(TemplateHost& host, AIArtHandle symbol) {
  const host::doc::Art* group = host.Art(symbol);
  // Returns true when a, or any ancestor reached through its parent links, is the symbol's group.
  auto inSymbol = [&](const host::doc::Art* a) {
    for (; a; a = a->parent)
      if (a == group) return true;
    return false;
  };
  // Every art object of the document is searched. The first one tagged kBarcodeTagKey with text
  // Loc that lies inside the symbol is disposed, and the search ends there, so only one locator is
  // removed.
  for (const host::doc::Art* a : host.doc.AllArt())
    for (const auto& tag : a->tags)
      if (tag.key == kBarcodeTagKey && tag.text == "Loc" && inSymbol(a)) {
        ASSERT_EQ(HostSuite<AIArtSuite>()->DisposeArt(host.Handle(a)), kNoErr);
        return;
      }
  FAIL() << "the symbol has no locator";
}

std::vector<AIArtHandle> AddTemplateThread(int frames, double top, std::string_view text) {
  return Thread(frames, top, text);
}

TemplateHost::TemplateHost() {
  // sSPBasic is set before Suites is built and cleared only after the suites are released in the
  // destructor.
  sSPBasic = app.suiteObjects().Basic();
  suites_ = std::make_unique<Suites>();
  EXPECT_EQ(suites_->Error(), kNoErr);
  globals_ = std::make_unique<QaviGlobals>();
  // buffers_ owns the four text buffers for the host's lifetime. Their pointers are taken only
  // after all four are in place, because growth of the vector moves its strings.
  for (std::size_t bytes : {kTextBufferBytes, kTextBuffer2Bytes, kTextBuffer3Bytes, kTextBuffer4Bytes})
    buffers_.emplace_back(bytes, '\0');
  globals_->textBuffer = buffers_[0].data();
  globals_->textBuffer2 = buffers_[1].data();
  globals_->textBuffer3 = buffers_[2].data();
  globals_->textBuffer4 = buffers_[3].data();
  globals_->dataFileEncoding = 1;
  globals_->fallbackEncoding = 256;
  globals_->separatorInUse = 1;
  // This publishes the record as the global the module's code reads. The destructor clears it
  // first.
  gQaviGlobals = globals_.get();
  RegisterSymbologyRows();  // as the module's start-up does
  ForgetResolvedFonts();
}

TemplateHost::~TemplateHost() {
  // Teardown reverses construction: the global record goes first, then the suites, then the suite
  // access.
  gQaviGlobals = nullptr;
  suites_.reset();
  sSPBasic = nullptr;
}

void TemplateHost::PrepareLayoutRun() {
  QaviGlobals& g = *globals_;
  // snprintf bounded by the field's size truncates the key to fit and always terminates it.
  std::snprintf(g.assignTagKey, sizeof g.assignTagKey, "%s", "VKT_pvdla_Assign_L");
  g.currentRecord = 1;
  g.separatorInUse = 1;
  g.dataFileEncoding = 1;
  g.directWriteCopies = 1;
  g.hostMajorVersion = 31;
}

std::vector<std::string> TemplateHost::Finish() {
  // The suites are released before Problems is read, so the destructor's reset later has nothing
  // left to do.
  suites_.reset();
  return Problems();
}

std::string StoryText(AIArtHandle frame) {
  ATETextRange range;
  // The frame's story range is read as UTF-16 and converted with FromHostText.
  EXPECT_EQ(Frames()->GetStoryRange(frame, &range), kNoErr);
  std::u16string text;
  EXPECT_EQ(HostSuite<ATETextRangeSuite>()->GetContents(range, &text), kNoErr);
  return FromHostText(text);
}

void SetStoryText(AIArtHandle frame, std::string_view text) {
  ATETextRange range;
  // An ASSERT failure returns from this function. Replace swaps the whole story range for the
  // converted text.
  ASSERT_EQ(Frames()->GetStoryRange(frame, &range), kNoErr);
  const std::u16string wide = ToHostText(text);
  ASSERT_EQ(HostSuite<ATETextRangeSuite>()->Replace(&range, wide.c_str(), wide.size()), kNoErr);
}

// Unlike Rect, this sets the selection attribute from selected; the four straight segments are
// built the same way as in NewTemplatePath.
AIArtHandle AddTemplateRectangle(double left, double top, double width, double height, bool selected) {
  AIArtHandle rect = nullptr;
  EXPECT_EQ(ArtS()->NewArt(kPathArt, kPlaceAbove, nullptr, &rect), kNoErr);
  std::vector<AIPathSegment> segs;
  for (AIRealPoint p : {AIRealPoint{left, top}, {left + width, top}, {left + width, top - height}, {left, top - height}})
    segs.push_back({p, p, p});
  const auto* paths = HostSuite<AIPathSuite>();
  EXPECT_EQ(paths->SetPathSegmentCount(rect, 4), kNoErr);
  EXPECT_EQ(paths->SetPathSegments(rect, 0, 4, segs.data()), kNoErr);
  EXPECT_EQ(paths->SetPathClosed(rect, 1), kNoErr);
  EXPECT_EQ(ArtS()->SetArtUserAttr(rect, kArtSelected, selected ? kArtSelected : 0), kNoErr);
  return rect;
}

AIArtHandle AddAssignedPointText(AIRealPoint at, std::string_view text, const char* key, const char* value) {
  const AIArtHandle frame = PointText(at, text);
  // The tag uses the caller's key rather than a TemplateValues key, and the frame is left
  // selected.
  EXPECT_EQ(HostSuite<AITagSuite>()->SetTag(frame, key, kTagString, value), kNoErr);
  EXPECT_EQ(ArtS()->SetArtUserAttr(frame, kArtSelected, kArtSelected), kNoErr);
  return frame;
}

void SelectOnly(std::initializer_list<AIArtHandle> objects) {
  // Everything is deselected first, so only the listed objects end up selected. The first failing
  // call ends the function.
  ASSERT_EQ(HostSuite<AIMatchingArtSuite>()->DeselectAll(), kNoErr);
  for (AIArtHandle art : objects) ASSERT_EQ(ArtS()->SetArtUserAttr(art, kArtSelected, kArtSelected), kNoErr);
}

AIArtHandle MakeSymbolFromBlock(TemplateHost& host, BarcodeType type, ParamsHeader* block) {
  QaviGlobals& g = host.globals();
  // This follows the same sequence as BuildSymbol, but for a block of any type. The selection
  // fields are cleared beforehand so a group left by an earlier build cannot be returned.
  const auto slot = static_cast<std::size_t>(BarcodeSlot(static_cast<std::int16_t>(type)));
  g.currentParams = block;
  g.typeParams[slot] = block;
  g.encodedData[0] = 1;
  g.replacedGroup = g.selectedGroup = nullptr;
  const AIErr err = GenerateBarcodeByType(type, nullptr, nullptr);
  g.typeParams[slot] = nullptr;
  g.currentParams = nullptr;
  const auto group = static_cast<AIArtHandle>(g.selectedGroup);
  g.replacedGroup = g.selectedGroup = nullptr;
  // On failure, null is returned even if a group was left selected.
  return err == kNoErr ? group : nullptr;
}

std::vector<std::max_align_t> MakeFactoryBlock(BarcodeType type, std::string_view data,
                                               const std::function<void(ParamsHeader&)>& options) {
  const SymbologyOps& ops = SymbologyOf(type);
  // One extra element guarantees at least blockSize bytes. For example, a 100-byte block with
  // 16-byte elements takes 6 + 1 = 7 elements, or 112 bytes.
  std::vector<std::max_align_t> storage(ops.blockSize / sizeof(std::max_align_t) + 1);
  // Zeroed whole, as the panels' blocks are: a value-initialised max_align_t leaves its padding
  // (six bytes of its long double) as it was, which the block's fields then read.
  std::memset(static_cast<void*>(storage.data()), 0, storage.size() * sizeof(std::max_align_t));
  auto* block = reinterpret_cast<ParamsHeader*>(storage.data());
  const BarcodeFactoryRow& factory = kBarcodeFactory[static_cast<std::size_t>(type)];
  // The preset file names from the type's factory row are copied, truncated to their fields,
  // before init runs.
  std::snprintf(block->presetFile, sizeof block->presetFile, "%s", factory.presetFile);
  std::snprintf(block->oldPresetFile, sizeof block->oldPresetFile, "%s", factory.oldPresetFile);
  // A negative gs1Flag leaves the field alone. Otherwise the flag is written before init.
  if (factory.gs1Flag >= 0) Code128Block(*block).gs1 = factory.gs1Flag;
  ops.init(block);
  // options sees the block as init left it, and the data is put in only afterwards, with the final
  // options in place.
  if (options) options(*block);
  ops.putMergeData(block, data, nullptr);
  // The caller owns the block through this storage, and the ParamsHeader pointer is valid only
  // while the storage lives.
  return storage;
}

AIArtHandle MakeFactorySymbol(TemplateHost& host, BarcodeType type, std::string_view data,
                              const std::function<void(ParamsHeader&)>& options) {
  std::vector<std::max_align_t> storage = MakeFactoryBlock(type, data, options);
  // storage is kept alive through the build because the block is freed when this function returns.
  return MakeSymbolFromBlock(host, type, reinterpret_cast<ParamsHeader*>(storage.data()));
}

std::vector<AIArtHandle> AllTemplateObjects() {
  // One spec of kAnyArt matches objects of any type.
  const AIMatchingArtSpec any{kAnyArt, 0, 0};
  AIArtHandleList list = nullptr;
  std::int32_t count = 0;
  EXPECT_EQ(HostSuite<AIMatchingArtSuite>()->GetMatchingArt(&any, 1, &list, &count), kNoErr);
  return TakeList(list, count);
}

std::vector<PlacedText> PlacedTexts(std::string_view prefix) {
  const auto* boards = HostSuite<AIArtboardSuite>();
  std::int32_t count = 0;
  EXPECT_EQ(boards->CountArtboards(&count), kNoErr);
  std::vector<AIRealRect> rects(static_cast<std::size_t>(count));
  // Artboard bounds are read once and indexed in the host's artboard order.
  for (std::int32_t i = 0; i < count; ++i) EXPECT_EQ(boards->GetArtboardBounds(i, &rects[static_cast<std::size_t>(i)]), kNoErr);
  std::vector<PlacedText> placed;
  for (AIArtHandle a : AllTemplateObjects()) {
    std::int16_t type = 0;
    HostSuite<AIArtSuite>()->GetArtType(a, &type);
    if (type != kTextFrameArt) continue;
    PlacedText p;
    p.text = StoryText(a);
    // Only text frames whose story starts with prefix are kept. An empty prefix keeps every text
    // frame.
    if (!p.text.starts_with(prefix)) continue;
    HostSuite<AIArtSuite>()->GetArtBounds(a, &p.bounds);
    // The frame goes to the first artboard whose interior strictly holds its centre, with top
    // above bottom. Bounds (40, 800) to (140, 780) give a centre of (90, 790), which lies inside a
    // board with left 0, top 842, right 595 and bottom 0. A centre on an edge or outside every
    // board leaves artboard as it was.
    const double x = (p.bounds.left + p.bounds.right) / 2, y = (p.bounds.top + p.bounds.bottom) / 2;
    for (std::size_t i = 0; i < rects.size() && p.artboard < 0; ++i) {
      const AIRealRect& r = rects[i];
      if (x > r.left && x < r.right && y < r.top && y > r.bottom) p.artboard = static_cast<int>(i);
    }
    placed.push_back(std::move(p));
  }
  return placed;
}

std::vector<AIArtHandle> SelectedTemplateObjects() {
  AIArtHandleList list = nullptr;
  std::int32_t count = 0;
  EXPECT_EQ(HostSuite<AIMatchingArtSuite>()->GetSelectedArt(&list, &count), kNoErr);
  return TakeList(list, count);
}

FillTemplate BuildFillTemplate(TemplateHost& host) {
  FillTemplate t;
  QaviGlobals& g = host.globals();
  const auto* layers = HostSuite<AILayerSuite>();
  AILayerHandle base = nullptr;
  EXPECT_EQ(layers->GetNthLayer(0, &base), kNoErr);
  // The locked layer's text is made before returning to the base layer. The layer becomes
  // non-editable only after every tag is written.
  const AILayerHandle locked = NewLayer("Locked");
  t.lockedText = PointText({200, 800}, "Locked");
  EXPECT_EQ(layers->SetCurrentLayer(base), kNoErr);

  // Only the key of this default TemplateValues is used. The values are the literal strings passed
  // below.
  TemplateValues values;
  t.group = NewTemplateArt(kGroupArt);
  t.groupText = PointText({40, 800}, "Field 2", kHorizontalTextOrientation, t.group);
  t.pageNumber = PointText({40, 460}, "No.007");
  t.pageNumberLR = PointText({200, 460}, "No.007");
  t.heading = PointText({40, 830}, "Heading");
  t.thread = Thread(2, 760, "Story");
  t.jan13 = BuildJan13(g);
  t.imagePlaceholder = PointText({40, 560}, "=IMAGE");
  Assign(t.groupText, values, "2*");
  Assign(t.pageNumber, values, "<N1>");
  Assign(t.pageNumberLR, values, "<N2>");
  Assign(t.heading, values, "<HD>1");
  Assign(t.thread[0], values, "3");
  if (t.jan13) Assign(t.jan13, values, "4");
  Assign(t.imagePlaceholder, values, "5");
  Assign(t.lockedText, values, "<ST>6");
  EXPECT_EQ(layers->SetLayerEditable(locked, 0), kNoErr);
  // This is the list a caller selects for the run. It includes the group as well as the text
  // inside it.
  t.selection = {t.group, t.groupText, t.pageNumber, t.pageNumberLR, t.heading, t.thread[0], t.thread[1],
                 t.jan13, t.imagePlaceholder};
  EXPECT_EQ(HostSuite<AIMatchingArtSuite>()->DeselectAll(), kNoErr);
  return t;
}

LayoutTemplate BuildLayoutTemplate(TemplateHost& host, bool qrCode) {
  LayoutTemplate t;
  t.name = AreaText(40, 800, 160, 24, "Name");
  t.jan13 = BuildJan13(host.globals());
  if (t.jan13) MoveTopLeftTo(t.jan13, 40, 770);  // below the name
  t.image = PointText({40, 680}, "=IMAGE,L,25:images");
  t.pageNumber = PointText({150, 680}, "No.0");
  // Without qrCode, t.qr stays null, so the move below is skipped.
  t.qr = qrCode ? BuildTemplateQr(host.globals()) : nullptr;
  if (t.qr) MoveTopLeftTo(t.qr, 160, 770);  // right of the JAN-13 symbol
  EXPECT_EQ(HostSuite<AIMatchingArtSuite>()->DeselectAll(), kNoErr);
  return t;
}

LayoutTemplate BuildLabelSheetTemplate(TemplateHost& host) {
  LayoutTemplate t;
  t.name = AreaText(40, 800, 180, 20, "Name");
  t.jan13 = BuildJan13(host.globals());
  // The image frame spans x 40 to 100, so the symbol starts 12 points to its right.
  if (t.jan13) MoveTopLeftTo(t.jan13, 112, 774);  // right of the photo
  t.image = AreaText(40, 774, 60, 40, "=IMAGE,W:images");
  t.pageNumber = PointText({280, 40}, "No.1");
  EXPECT_EQ(HostSuite<AIMatchingArtSuite>()->DeselectAll(), kNoErr);
  return t;
}

MergeTemplate BuildMergeTemplate(TemplateHost& host, const TemplateValues& values) {
  MergeTemplate t;
  QaviGlobals& g = host.globals();
  const auto* layers = HostSuite<AILayerSuite>();
  AILayerHandle base = nullptr;
  EXPECT_EQ(layers->GetNthLayer(0, &base), kNoErr);

  // Objects on the layers that end up locked, hidden or both: made while they are still open.
  const AILayerHandle locked = NewLayer("Locked");
  t.lockedText = PointText({40, 100}, "Locked");
  const AILayerHandle hidden = NewLayer("Hidden");
  t.hiddenText = PointText({40, 80}, "Hidden");
  const AILayerHandle both = NewLayer("Both");
  // This path sits on the Both layer and is left untagged.
  t.lockedHiddenPath = Rect(40, 60, 20, 20);
  EXPECT_EQ(layers->SetCurrentLayer(base), kNoErr);

  t.pointText = PointText({40, 800}, "Name");
  t.areaText = AreaText(40, 780, 200, 60, "Address");
  // The on-path text runs along a new open two-point path from (40, 700) to (300, 700).
  EXPECT_EQ(Frames()->NewOnPathText(kPlaceAbove, nullptr, kHorizontalTextOrientation,
                                    NewTemplatePath({{40, 700}, {300, 700}}, false), &t.pathText),
            kNoErr);
  SetStoryText(t.pathText, "Along the path");
  t.verticalText = PointText({500, 800}, "縦書き", kVerticalTextOrientation);
  t.thread2 = Thread(2, 660, "Two frames of one story");
  t.thread3 = Thread(3, 620, "Three frames of one story");

  t.janOuter = NewTemplateArt(kGroupArt);
  t.jan13 = BuildJan13(g);
  if (t.jan13) {
    // Moving the symbol into janOuter puts it one group deeper than code128.
    EXPECT_EQ(ArtS()->ReorderArt(t.jan13, kPlaceInsideOnTop, t.janOuter), kNoErr);
  }
  t.code128 = BuildCode128(g);

  t.placedImage = NewTemplateArt(kPlacedArt);
  t.imagePlaceholder = PointText({40, 400}, "=IMAGE,C,50");
  // An open path from x 0 to 595 at y 300 is turned into a guide.
  t.guide = NewTemplatePath({{0, 300}, {595, 300}}, false);
  EXPECT_EQ(HostSuite<AIPathSuite>()->SetPathGuide(t.guide, 1), kNoErr);
  t.nestedOuter = NewTemplateArt(kGroupArt);
  // nestedOuter holds an open path and the nestedInner group, so nestedText sits two groups deep.
  NewTemplatePath({{40, 250}, {80, 250}}, false, t.nestedOuter);
  t.nestedInner = NewTemplateArt(kGroupArt, t.nestedOuter);
  t.nestedText = PointText({40, 240}, "Inner", kHorizontalTextOrientation, t.nestedInner);

  // Each Assign skips an empty value, so a test leaves an object unassigned by leaving its field
  // empty. thread2 is tagged only on its head frame.
  Assign(t.pointText, values, values.pointText);
  Assign(t.areaText, values, values.areaText);
  Assign(t.pathText, values, values.pathText);
  Assign(t.verticalText, values, values.verticalText);
  if (!t.thread2.empty()) Assign(t.thread2[0], values, values.threadHead);
  if (t.jan13) Assign(t.jan13, values, values.jan13);
  if (t.code128) Assign(t.code128, values, values.code128);
  Assign(t.placedImage, values, values.placedImage);
  Assign(t.imagePlaceholder, values, values.imagePlaceholder);
  Assign(t.nestedText, values, values.nestedText);

  // Layer states are set last, after all objects and tags exist. The Both layer ends up both
  // locked and hidden.
  EXPECT_EQ(layers->SetLayerEditable(locked, 0), kNoErr);
  EXPECT_EQ(layers->SetLayerVisible(hidden, 0), kNoErr);
  EXPECT_EQ(layers->SetLayerEditable(both, 0), kNoErr);
  EXPECT_EQ(layers->SetLayerVisible(both, 0), kNoErr);
  EXPECT_EQ(HostSuite<AIMatchingArtSuite>()->DeselectAll(), kNoErr);
  return t;
}

std::filesystem::path SaveTemplate(TemplateHost& host, const std::filesystem::path& path) {
  std::string error;
  // The save's error text is appended to the failure message, and the path is returned whether or
  // not the save succeeded.
  EXPECT_EQ(host.docs.Save(host.doc, path.string(), &error), kNoErr) << error;
  return path;
}

}  // namespace testing_support
