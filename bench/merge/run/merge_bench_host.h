// A stand-in host for the data merge's run benchmarks: the module's suites and work record (without
// the module's start-up), a data file of N records "Name i", a JAN-13 code and an image path, and a
// template of a text frame (field 1), a JAN-13 symbol group (field 2) and an image placeholder
// (field 3) in a fresh document.
#pragma once
#include <cairo.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/memory_probe.h"
#include "barcode/fonts.h"
#include "barcode/generate.h"
#include "barcode/selection.h"
#include "host/doc/documents.h"
#include "host/host_app.h"
#include "merge/run/page_settings.h"
#include "host/suites.h"
#include "plugin/globals.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "platform/suites/art.h"
#include "platform/suites/artboard.h"
#include "platform/suites/matching_art.h"
#include "platform/suites/tag.h"
#include "platform/suites/text.h"
#include "symbologies/eanupc/ean_upc/ean_upc_params.h"
#include "symbologies/matrix/qr/qr_params_ops.h"
#include "symbologies/matrix/qr_family/structured_append.h"
#include "symbologies/symbology_rows.h"

namespace merge_bench {

namespace fs = std::filesystem;

inline constexpr const char* kMergeBenchKey = "VKT_pvdla_Assign_L";

// Writes into folder a data file of records records ("Name i", a JAN-13 code, an image path) and
// the image they name; the data file's path.
inline fs::path WriteMergeBenchData(const fs::path& folder, int records) {
  const fs::path image = folder / "a.png";
  cairo_surface_t* png = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 40, 20);
  cairo_surface_write_to_png(png, image.string().c_str());
  cairo_surface_destroy(png);
  const fs::path data = folder / "data.txt";
  std::ofstream out(data, std::ios::binary);
  for (int i = 1; i <= records; ++i)
    out << "Name " << i << "\t4901234" << 10000 + i % 90000 << "\t" << image.string() << (i < records ? "\n" : "");
  return data;
}

inline void SetMergeBenchText(AIArtHandle frame, const char* text) {
  ATETextRange range;
  HostSuite<AITextFrameSuite>()->GetStoryRange(frame, &range);
  const std::u16string wide = ToHostText(text);
  HostSuite<ATETextRangeSuite>()->Replace(&range, wide.c_str(), wide.size());
}

// A symbol of type built through the framework's creation path from block; null when it failed.
template <class Params>
AIArtHandle BuildMergeBenchSymbol(QaviGlobals& g, BarcodeType type, Params& block) {
  const auto slot = static_cast<std::size_t>(type);
  g.currentParams = &block;
  g.typeParams[slot] = &block;
  g.encodedData[0] = 1;
  const AIErr built = GenerateBarcodeByType(type, nullptr, nullptr);
  g.typeParams[slot] = nullptr;
  g.currentParams = nullptr;
  const auto symbol = static_cast<AIArtHandle>(g.selectedGroup);
  g.selectedGroup = nullptr;
  g.replacedGroup = nullptr;
  return built == kNoErr ? symbol : nullptr;
}

// Tags the template's objects with their fields (1, 2, ...) and selects them, and only them.
inline void AssignMergeBenchFields(std::initializer_list<AIArtHandle> objects) {
  HostSuite<AIMatchingArtSuite>()->DeselectAll();
  char field[] = "1";
  for (AIArtHandle a : objects) {
    HostSuite<AITagSuite>()->SetTag(a, kMergeBenchKey, kTagString, field);
    HostSuite<AIArtSuite>()->SetArtUserAttr(a, kArtSelected, kArtSelected);
    ++field[0];
  }
}

// A point text frame at (h, v) holding text; null when it could not be made.
inline AIArtHandle NewMergeBenchText(double h, double v, const char* text) {
  AIArtHandle frame = nullptr;
  if (HostSuite<AITextFrameSuite>()->NewPointText(kPlaceAbove, nullptr, kHorizontalTextOrientation, {h, v}, &frame) !=
      kNoErr)
    return nullptr;
  SetMergeBenchText(frame, text);
  return frame;
}

// The template in the current document, selected: a text (field 1), a JAN-13 symbol built through
// the framework (field 2) and an image placeholder (field 3). False when a piece failed.
inline bool BuildMergeBenchTemplate(QaviGlobals& g) {
  const AIArtHandle text = NewMergeBenchText(10, 130, "Name");
  const AIArtHandle placeholder = NewMergeBenchText(120, 130, "=IMAGE");
  if (!text || !placeholder) return false;
  EanUpcParams p = EanUpcFactoryNumbers(EanUpcSymbology::Jan13);
  SetEanUpcFactoryValues(p, EanUpcSymbology::Jan13);
  StoreEanUpcCode(p, "490123456789", "");
  const AIArtHandle symbol = BuildMergeBenchSymbol(g, BarcodeType::kJan13, p);
  if (!symbol) return false;
  AssignMergeBenchFields({text, symbol, placeholder});
  return true;
}

// A QR label in the current document, selected: a text (field 1) and a QR Code of version 3
// (field 2) built through the framework, with the QR buffers of the module's first use in the
// work record. False when a piece failed.
inline bool BuildMergeBenchQrLabel(QaviGlobals& g) {
  const AIArtHandle text = NewMergeBenchText(4, 6, "Name");
  if (!text) return false;
  auto p = std::make_unique<QrParams>();  // far too large for the stack
  SetQrFactoryNumbers(*p, false);
  p->model2Version = 2;  // version 3: 29 x 29 modules
  p->textShown = 0;
  StoreQrData(*p, "490123410001");
  const AIArtHandle symbol = BuildMergeBenchSymbol(g, BarcodeType::kQr, *p);
  FreeStructuredAppendBuffers();
  if (!symbol) return false;
  AssignMergeBenchFields({text, symbol});
  return true;
}

// A stand-in host with the module's suites and work record (without the module's start-up), a
// data file of records records and the image they name.
class MergeBenchHost {
 public:
  explicit MergeBenchHost(int records)
      : home_(fs::temp_directory_path() / ("qavi-merge-bench-" + std::to_string(::getpid()))),
        app_(Options(home_)) {
    fs::create_directories(home_);
    sSPBasic = app_.suiteObjects().Basic();
    suites_ = std::make_unique<Suites>();
    for (std::size_t bytes : {kTextBufferBytes, kTextBuffer2Bytes, kTextBuffer3Bytes, kTextBuffer4Bytes})
      buffers_.emplace_back(bytes, '\0');
    globals_ = std::make_unique<QaviGlobals>();
    QaviGlobals& g = *globals_;
    g.textBuffer = buffers_[0].data();
    g.textBuffer2 = buffers_[1].data();
    g.textBuffer3 = buffers_[2].data();
    g.textBuffer4 = buffers_[3].data();
    // The QR buffers of the module's first use.
    qrRaw_.assign(kRawDataQrBytes, 0);
    qrDisplay_.assign(kLongOcrTextBytes, 0);
    g.rawData_QR = qrRaw_.data();
    g.longOCRText = qrDisplay_.data();
    g.dataFileEncoding = 1;
    g.fallbackEncoding = 256;
    g.separatorInUse = 1;
    g.hostMajorVersion = 31;
    std::strcpy(g.assignTagKey, kMergeBenchKey);
    gQaviGlobals = globals_.get();
    RegisterSymbologyRows();  // as the module's start-up does
    ForgetResolvedFonts();

    const fs::path data = WriteMergeBenchData(home_, records);
    std::strcpy(g.dataFilePath, data.string().c_str());
  }
  ~MergeBenchHost() {
    gQaviGlobals = nullptr;
    suites_.reset();
    sSPBasic = nullptr;
    std::error_code ignored;
    fs::remove_all(home_, ignored);
  }

  host::HostApp& App() { return app_; }
  const fs::path& Home() const { return home_; }
  host::doc::Document* Doc() const { return doc_; }

  // A fresh document holding the template, selected: the text (field 1), the symbol (field 2) and
  // the placeholder (field 3).
  bool NewTemplate() {
    auto& docs = host::doc::Documents(app_);
    if (doc_) docs.Close(*doc_);
    doc_ = &docs.New(200, 150, kDocCMYKColorModel);
    QaviGlobals& g = *globals_;
    g.currentRecord = 1;
    g.dataEnded = 0;
    return BuildMergeBenchTemplate(g);
  }

  // A fresh document of widthPt x heightPt holding a QR label (BuildMergeBenchQrLabel), selected.
  bool NewQrLabelTemplate(double widthPt, double heightPt) {
    auto& docs = host::doc::Documents(app_);
    if (doc_) docs.Close(*doc_);
    doc_ = &docs.New(widthPt, heightPt, kDocCMYKColorModel);
    QaviGlobals& g = *globals_;
    g.currentRecord = 1;
    g.dataEnded = 0;
    return BuildMergeBenchQrLabel(g);
  }

 private:
  static host::HostOptions Options(const fs::path& home) {
    host::HostOptions o;
    o.home = home;
    return o;
  }
  fs::path home_;
  host::HostApp app_;
  std::unique_ptr<Suites> suites_;
  std::unique_ptr<QaviGlobals> globals_;
  std::vector<std::vector<char>> buffers_;
  std::vector<std::uint8_t> qrRaw_;
  std::vector<char> qrDisplay_;
  host::doc::Document* doc_ = nullptr;
};

// The document runs' page settings: 2 x 5 cells of 200 x 150 pt a page, one page a document,
// assignments not kept.
inline void SetDocumentRunSettings(PageSettings& settings) {
  settings.keepAssignment = 0;
  settings.columns = 2;
  settings.rows = 5;
  settings.unitWidth = 200;
  settings.unitHeight = 150;
  settings.arrayWidth = 400;
  settings.arrayHeight = 750;
  settings.artboardsPerDocument = 1;
}

// The artboard made the size of one page of the settings' grid, from the selection's top-left corner
// (where the first cell lies), so that every cell of the page lies on it: a run refuses a grid that
// puts cells off the page. False when the host failed.
inline bool FitArtboardToGrid(const PageSettings& settings) {
  AIRealRect bounds{};
  if (GetSelectionBounds(&bounds) != kNoErr) return false;
  const double width = settings.unitWidth * settings.columns, height = settings.unitHeight * settings.rows;
  return HostSuite<AIArtboardSuite>()->SetArtboardBounds(
             0, {bounds.left, bounds.top, bounds.left + width, bounds.top - height}) == kNoErr;
}

// The images placed in the document: one per record when every copy was filled.
inline int PlacedImages() {
  AIMatchingArtSpec placed;
  placed.type = kPlacedArt;
  AIArtHandleList list = nullptr;
  std::int32_t count = 0;
  if (HostSuite<AIMatchingArtSuite>()->GetMatchingArt(&placed, 1, &list, &count) != kNoErr) return -1;
  if (list) HostSuite<AIMdMemorySuite>()->MdMemoryDisposeHandle(list);
  return count;
}

using bench_support::HeapInUse;

}  // namespace merge_bench
