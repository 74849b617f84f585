// The QR panel steps' tests: a factory block made current in a stand-in document and driven through
// the framework's creation (GenerateBarcodeByType with type 23), as the panel will drive it.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "barcode/generate.h"
#include "barcode/panel/panel_classes.h"
#include "barcode/symbol_frame.h"
#include "platform/suites/art.h"
#include "plugin/suites.h"
#include "symbologies/matrix/qr/qr_art.h"
#include "symbologies/matrix/qr/qr_params_ops.h"
#include "symbologies/matrix/rmqr/rmqr_encoder.h"
#include "symbologies/matrix/rmqr/rmqr_params_ops.h"
#include "tests/matrix/qr_family/qr_symbol_support.h"

namespace qr_panel_test {

class QrPanelTest : public qr_symbol_test::QrSymbolTest {
 protected:
  // The factory block, without text, with 1 mm square modules (read quickly and sampled cleanly).
  static std::unique_ptr<QrParams> Factory(bool gs1 = false) {
    auto p = std::make_unique<QrParams>();
    SetQrFactoryNumbers(*p, gs1);
    p->textShown = 0;
    p->moduleShape = 0;
    p->moduleSize = MmToPoints(1.0);
    return p;
  }

  // The typed data into the block, then the framework's creation of a new symbol.
  AIErr Generate(QrParams& p, std::string_view typed) {
    StoreQrData(p, typed);
    return GenerateCurrent(p);
  }
  AIErr GenerateCurrent(QrParams& p) { return GenerateType(BarcodeType::kQr, &p); }
  // The block made current (and its type's block, which the tags are written from), then the
  // framework's creation of a new symbol of the type.
  AIErr GenerateType(BarcodeType type, void* block) {
    const auto slot = static_cast<std::size_t>(BarcodeSlot(static_cast<std::int16_t>(type)));
    globals().currentParams = block;
    globals().typeParams[slot] = block;
    globals().encodedData[0] = 1;  // something was encoded before: the creation path runs
    globals().replacedGroup = nullptr;
    const AIErr e = GenerateBarcodeByType(type, nullptr, nullptr);
    globals().currentParams = nullptr;
    globals().typeParams[slot] = nullptr;
    return e;
  }

  // Every symbol zxing-cpp reads from the new group.
  std::vector<testing_support::Decoded> ReadNew(double dpi = 150) {
    return testing_support::DecodeQrSet(testing_support::RenderForReading(doc(), NewGroup(), dpi));
  }

  AIRealRect BoundsOf(const host::doc::Art* art) {
    AIRealRect r{};
    EXPECT_EQ(HostSuite<AIArtSuite>()->GetArtBounds(HandleOf(art), &r), kNoErr);
    return r;
  }

  // The modules of a one-part symbol without text, sampled from its rendering: "1" dark.
  ModuleMatrix SampleModules(const QrParams& p) {
    const host::doc::Art* group = NewGroup();
    const AIRealRect b = BoundsOf(group);
    const int n = 4 * p.chosenVersion + 17;
    const double M = p.moduleSize;
    ModuleMatrix m(n, n);
    for (int r = 0; r < n; ++r) {
      const std::string row = testing_support::ReadModules(
          doc(), group, {b.left + p.quietZone * M, b.top - p.quietZone * M - (r + 0.5) * M}, M, n);
      for (int c = 0; c < n && c < static_cast<int>(row.size()); ++c)
        if (row[static_cast<std::size_t>(c)] == '1') m.Value(r, c) = kModuleDark;
    }
    return m;
  }

  std::size_t ArtCount() { return doc().AllArt().size(); }
};

// The same for the rMQR panel's steps (type 25).
class RmqrPanelTest : public QrPanelTest {
 protected:
  static std::unique_ptr<RmqrParams> Factory(bool gs1 = false) {
    auto p = std::make_unique<RmqrParams>();
    SetRmqrFactoryNumbers(*p, gs1);
    p->textShown = 0;
    p->moduleShape = 0;
    p->moduleSize = MmToPoints(1.0);
    return p;
  }

  AIErr Generate(RmqrParams& p, std::string_view typed) {
    StoreRmqrData(p, typed);
    return GenerateCurrent(p);
  }
  AIErr GenerateCurrent(RmqrParams& p) { return GenerateType(BarcodeType::kRmqr, &p); }

  // The modules of the new symbol (without text), sampled at their centres from its rendering.
  std::vector<std::string> SampleModules(const RmqrParams& p) {
    const host::doc::Art* group = NewGroup();
    const AIRealRect b = BoundsOf(group);
    const RmqrSize size = kRmqrSizes[static_cast<std::size_t>(p.chosenVersion - 1)];
    const double M = p.moduleSize;
    return testing_support::ReadModuleGrid(doc(), group, {b.left + p.quietZone * M, b.top - p.quietZone * M}, M,
                                           size.height, size.width);
  }
};

}  // namespace qr_panel_test
