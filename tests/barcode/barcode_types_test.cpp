// Panel types, stored kinds, the table between them and the marker keys.
#include <gtest/gtest.h>

#include <set>

#include "barcode/barcode_types.h"

namespace {

// Converts each panel type index to its type and kind, then checks that the kind code converts
// back, that the kind maps back to the same type, and that both have a marker and a panel name.
TEST(BarcodeTypes, EveryTypeDrawsAKindWithAMarkerAndTheTableMapsBack) {
  std::set<int> kinds;
  for (int t = 0; t < kBarcodeTypeCount; ++t) {
    // Dereferenced unchecked because every index below the count must convert.
    const BarcodeType type = *ToBarcodeType(t);
    const BarcodeKind kind = KindOfType(type);
    EXPECT_TRUE(ToBarcodeKind(static_cast<int>(kind))) << t;
    EXPECT_EQ(TypeOfKind(kind), type) << t;
    EXPECT_FALSE(MarkerOf(kind).written.empty()) << t;
    EXPECT_FALSE(PanelNameOf(type).empty()) << t;
    kinds.insert(static_cast<int>(kind));
  }
  // Twenty-eight distinct kind codes must come out of the loop.
  EXPECT_EQ(kinds.size(), 28u);
}

TEST(BarcodeTypes, CodesOutsideTheTablesAreRefused) {
  // Each listed code must give an empty result rather than a kind.
  for (int k : {-1, 4, 7, 8, 31}) EXPECT_FALSE(ToBarcodeKind(k)) << k;
  for (int t : {-1, 28}) EXPECT_FALSE(ToBarcodeType(t)) << t;
  // kNone has no panel type.
  EXPECT_FALSE(TypeOfKind(BarcodeKind::kNone));
}

// Both key forms of a kind resolve to it; a key differing only in case, or an empty key, gives
// kNone.
TEST(BarcodeTypes, MarkerKeysOfBothColumnsGiveTheirKind) {
  struct Row {
    const char* key;
    BarcodeKind kind;
  };
  const Row rows[] = {
      {"VKT_pvdla_QR_2__", BarcodeKind::kQr},          {"VKT_pvdla_QR__", BarcodeKind::kQr},
      {"VKT_pvdla_TOSHO__", BarcodeKind::kBook},       {"VKT_pvdla_JTOS__", BarcodeKind::kBook},
      {"VKT_pvdla_CODE128__", BarcodeKind::kCode128},  {"VKT_pvdla_CODE128_2__", BarcodeKind::kCode128},
      {"VKT_pvdla_rMQR__", BarcodeKind::kRmqr},        {"VKT_pvdla_RSSExp__", BarcodeKind::kDataBarExpanded},
      {"VKT_pvdla_qr__", BarcodeKind::kNone},          {"", BarcodeKind::kNone},
  };
  for (const Row& r : rows) EXPECT_EQ(KindOfMarkerKey(r.key), r.kind) << r.key;
}

}  // namespace
