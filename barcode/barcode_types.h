// The two codes by which the framework reaches a symbology: the panel type `BarcodeType` (which
// panel, controller and parameter block is current) and the stored kind `BarcodeKind` (written
// into the tags of every symbol; tells later which symbology drew it). One fixed table maps types
// to kinds; kinds are mapped back to types only through that table.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "plugin/globals.h"

// Panel types 0 to 27 (16-bit, as the work record keeps them).
enum class BarcodeType : std::int16_t {
  kJan13 = 0,
  kJan8 = 1,
  kUpcA = 2,
  kUpcE = 3,
  kBook = 4,
  kMagazine = 5,
  kNw7 = 6,
  kCode39 = 7,
  kCode128 = 8,
  kGs1_128 = 9,
  kCode11 = 10,
  kCode93 = 11,
  kItf = 12,
  kInterleaved2of5 = 13,
  kCode2of5 = 14,
  kMatrix2of5 = 15,
  kNec2of5 = 16,
  kMsi = 17,
  kJapanPost = 18,
  kPostNet = 19,
  kDataBar = 20,
  kDataBarLimited = 21,
  kDataBarExpanded = 22,
  kQr = 23,
  kMicroQr = 24,
  kRmqr = 25,
  kDataMatrix = 26,
  kPdf417 = 27,
};
static_assert(kBarcodeTypeCount == 28);

// Stored kinds 0 to 30; 4, 7 and 8 belong to no panel and are never written. kNone: a symbol group
// whose kind cannot be identified.
enum class BarcodeKind : std::int16_t {
  kNone = -1,
  kJan13 = 0,
  kJan8 = 1,
  kUpcA = 2,
  kUpcE = 3,
  kBook = 5,
  kMagazine = 6,
  kNw7 = 9,
  kCode39 = 10,
  kCode128 = 11,
  kGs1_128 = 12,
  kItf = 13,
  kInterleaved2of5 = 14,
  kJapanPost = 15,
  kQr = 16,
  kMicroQr = 17,
  kCode2of5 = 18,
  kMatrix2of5 = 19,
  kNec2of5 = 20,
  kMsi = 21,
  kCode11 = 22,
  kCode93 = 23,
  kPostNet = 24,
  kDataBar = 25,
  kDataBarLimited = 26,
  kDataBarExpanded = 27,
  kDataMatrix = 28,
  kPdf417 = 29,
  kRmqr = 30,
};
inline constexpr int kBarcodeKindLimit = 31;  // codes 0 to 30

// The type of a 16-bit panel number; nothing outside 0 to 27.
std::optional<BarcodeType> ToBarcodeType(int value);
// The kind of a stored code; nothing outside 0 to 30 and for the unassigned 4, 7 and 8.
std::optional<BarcodeKind> ToBarcodeKind(int value);

// The kind that a panel type draws (the fixed table).
BarcodeKind KindOfType(BarcodeType type);
// The panel type that draws a kind, through the same table; nothing for kNone.
std::optional<BarcodeType> TypeOfKind(BarcodeKind kind);

// The panel name of the type: panel title and tail of the undo text.
std::string_view PanelNameOf(BarcodeType type);

// The type's parameter block held by the work record in the type's slot (`BarcodeSlot`; null
// without a record or block).
void* TypeParamsOf(BarcodeType type);

// Marker keys of the kinds: the key written on new symbols, and the key of older versions that is
// also recognised ("" when none). Both empty for the unassigned codes.
struct KindMarker {
  std::string_view written;
  std::string_view older;
};
KindMarker MarkerOf(BarcodeKind kind);
// The kind whose marker key (either column) is exactly key; kNone when no row has it. CODE128 and
// GS1-128 share their keys: this gives kCode128, and the symbol's tags decide between the two.
BarcodeKind KindOfMarkerKey(std::string_view key);
