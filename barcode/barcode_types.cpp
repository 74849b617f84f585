#include "barcode/barcode_types.h"

#include <array>
#include <iterator>

#include "barcode/panel/panel_classes.h"
#include "barcode/panel/panel_names.h"
#include "plugin/globals.h"

namespace {

// Panel type -> stored kind, indexed by `BarcodeType`.
constexpr std::array<BarcodeKind, kBarcodeTypeCount> kKindOfType{{
    BarcodeKind::kJan13,            // 0 JAN-13
    BarcodeKind::kJan8,             // 1 JAN-8
    BarcodeKind::kUpcA,             // 2 UPC-A
    BarcodeKind::kUpcE,             // 3 UPC-E
    BarcodeKind::kBook,             // 4 book code
    BarcodeKind::kMagazine,         // 5 magazine code
    BarcodeKind::kNw7,              // 6 NW-7
    BarcodeKind::kCode39,           // 7 CODE39
    BarcodeKind::kCode128,          // 8 CODE128
    BarcodeKind::kGs1_128,          // 9 GS1-128
    BarcodeKind::kCode11,           // 10 CODE11
    BarcodeKind::kCode93,           // 11 CODE93
    BarcodeKind::kItf,              // 12 ITF
    BarcodeKind::kInterleaved2of5,  // 13 Interleaved 2 of 5
    BarcodeKind::kCode2of5,         // 14 Code 2 of 5
    BarcodeKind::kMatrix2of5,       // 15 Matrix 2 of 5
    BarcodeKind::kNec2of5,          // 16 NEC 2 of 5
    BarcodeKind::kMsi,              // 17 MSI
    BarcodeKind::kJapanPost,        // 18 Japan Post customer barcode
    BarcodeKind::kPostNet,          // 19 POSTNET
    BarcodeKind::kDataBar,          // 20 GS1 DataBar
    BarcodeKind::kDataBarLimited,   // 21 GS1 DataBar Limited
    BarcodeKind::kDataBarExpanded,  // 22 GS1 DataBar Expanded
    BarcodeKind::kQr,               // 23 QR Code
    BarcodeKind::kMicroQr,          // 24 Micro QR
    BarcodeKind::kRmqr,             // 25 rMQR
    BarcodeKind::kDataMatrix,       // 26 Data Matrix
    BarcodeKind::kPdf417,           // 27 PDF417
}};
static_assert(std::size(kKindOfType) == 28);

// Marker keys by kind code: the key written, then the older key also accepted when reading.
constexpr std::array<KindMarker, kBarcodeKindLimit> kMarkers{{
    {"VKT_pvdla_JAN13__", ""},                               // 0 JAN-13
    {"VKT_pvdla_JAN8__", ""},                                // 1 JAN-8
    {"VKT_pvdla_UPCA__", ""},                                // 2 UPC-A
    {"VKT_pvdla_UPCE__", ""},                                // 3 UPC-E
    {"", ""},                                                // 4 unassigned
    {"VKT_pvdla_JTOS__", "VKT_pvdla_TOSHO__"},               // 5 book code
    {"VKT_pvdla_MAGZ__", ""},                                // 6 magazine code
    {"", ""},                                                // 7 unassigned
    {"", ""},                                                // 8 unassigned
    {"VKT_pvdla_NW7__", ""},                                 // 9 NW-7
    {"VKT_pvdla_CODE39__", ""},                              // 10 CODE39
    {"VKT_pvdla_CODE128_2__", "VKT_pvdla_CODE128__"},        // 11 CODE128
    {"VKT_pvdla_CODE128_2__", "VKT_pvdla_CODE128__"},        // 12 GS1-128 (same keys as 11)
    {"VKT_pvdla_ITF__", ""},                                 // 13 ITF
    {"VKT_pvdla_2of5__", ""},                                // 14 Interleaved 2 of 5
    {"VKT_pvdla_POST__", ""},                                // 15 Japan Post customer barcode
    {"VKT_pvdla_QR_2__", "VKT_pvdla_QR__"},                  // 16 QR Code
    {"VKT_pvdla_MicroQR__", ""},                             // 17 Micro QR
    {"VKT_pvdla_CodeTOF__", ""},                             // 18 Code 2 of 5
    {"VKT_pvdla_MtrxTOF__", ""},                             // 19 Matrix 2 of 5
    {"VKT_pvdla_NecTOF__", ""},                              // 20 NEC 2 of 5
    {"VKT_pvdla_MSIPlssy__", ""},                            // 21 MSI
    {"VKT_pvdla_CODE11__", ""},                              // 22 CODE11
    {"VKT_pvdla_CODE93__", ""},                              // 23 CODE93
    {"VKT_pvdla_PostNet__", ""},                             // 24 POSTNET
    {"VKT_pvdla_RSS14_2__", "VKT_pvdla_RSS14__"},            // 25 GS1 DataBar
    {"VKT_pvdla_RSSLim_2__", "VKT_pvdla_RSSLim__"},          // 26 GS1 DataBar Limited
    {"VKT_pvdla_RSSExp_2__", "VKT_pvdla_RSSExp__"},          // 27 GS1 DataBar Expanded
    {"VKT_pvdla_DataMatrix_2__", "VKT_pvdla_DataMatrix__"},  // 28 Data Matrix
    {"VKT_pvdla_PDF417__", ""},                              // 29 PDF417
    {"VKT_pvdla_rMQR__", ""},                                // 30 rMQR
}};
static_assert(std::size(kMarkers) == kBarcodeKindLimit);

constexpr int Index(BarcodeType t) { return static_cast<int>(t); }
constexpr int Index(BarcodeKind k) { return static_cast<int>(k); }

}  // namespace

std::optional<BarcodeType> ToBarcodeType(int value) {
  if (value < 0 || value >= kBarcodeTypeCount) return std::nullopt;
  return static_cast<BarcodeType>(value);
}

std::optional<BarcodeKind> ToBarcodeKind(int value) {
  if (value < 0 || value >= kBarcodeKindLimit || kMarkers[static_cast<std::size_t>(value)].written.empty())
    return std::nullopt;
  return static_cast<BarcodeKind>(value);
}

BarcodeKind KindOfType(BarcodeType type) { return kKindOfType[static_cast<std::size_t>(Index(type))]; }

std::optional<BarcodeType> TypeOfKind(BarcodeKind kind) {
  for (int t = 0; t < kBarcodeTypeCount; ++t)
    if (kKindOfType[static_cast<std::size_t>(t)] == kind) return static_cast<BarcodeType>(t);
  return std::nullopt;
}

std::string_view PanelNameOf(BarcodeType type) { return PanelName(Index(type)); }

void* TypeParamsOf(BarcodeType type) {
  const std::int16_t slot = BarcodeSlot(static_cast<std::int16_t>(type));
  return gQaviGlobals && slot >= 0 ? gQaviGlobals->typeParams[static_cast<std::size_t>(slot)] : nullptr;
}

KindMarker MarkerOf(BarcodeKind kind) {
  const int k = Index(kind);
  return k >= 0 && k < kBarcodeKindLimit ? kMarkers[static_cast<std::size_t>(k)] : KindMarker{};
}

BarcodeKind KindOfMarkerKey(std::string_view key) {
  if (key.empty()) return BarcodeKind::kNone;
  for (int k = 0; k < kBarcodeKindLimit; ++k) {
    const KindMarker& m = kMarkers[static_cast<std::size_t>(k)];
    if (key == m.written || key == m.older) return static_cast<BarcodeKind>(k);
  }
  return BarcodeKind::kNone;
}
