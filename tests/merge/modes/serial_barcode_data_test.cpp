// A symbol's start data for the serial mode: the data as entered joined to its second part, and the
// check-digit warning of a data text that already holds the check digit.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "merge/modes/serial_barcode_data.h"
#include "symbologies/databar/databar_params.h"
#include "symbologies/eanupc/ean_upc/ean_upc_params.h"
#include "symbologies/linear/nw7/nw7_params.h"

namespace {

struct EanCase {
  BarcodeKind kind;
  const char* data;
  const char* addOn;
  const char* value;
  bool warning;
};

TEST(SerialBarcodeDataTest, EanUpcDataAndAddOnWithTheCheckDigitWarning) {
  const EanCase cases[] = {
      {BarcodeKind::kJan13, "490123456789", "", "490123456789", false},
      {BarcodeKind::kJan13, "4901234567894", "", "4901234567894", true},  // 13 digits: the check digit typed
      {BarcodeKind::kJan13, "490123456789", "12", "490123456789&12", false},
      {BarcodeKind::kJan8, "4901234", "", "4901234", false},
      {BarcodeKind::kJan8, "49012345", "", "49012345", true},
      {BarcodeKind::kUpcA, "01234567890", "", "01234567890", false},
      {BarcodeKind::kUpcE, "012345", "", "012345", false},
      {BarcodeKind::kUpcE, "0123456", "", "0123456", true},
  };
  for (const EanCase& c : cases) {
    EanUpcParams p{};
    ASSERT_TRUE(StoreEanUpcCode(p, c.data, c.addOn));
    const SerialBarcodeData d = SerialDataOfBarcode(c.kind, p.header);
    EXPECT_EQ(d.value, c.value) << c.data;
    EXPECT_EQ(d.checkDigitWarning, c.warning) << c.data;
  }
}

TEST(SerialBarcodeDataTest, AmpersandsOfTheMainPartAreDoubled) {
  EXPECT_EQ(JoinSerialParts("A&B", "7"), "A&&B&7");
  EXPECT_EQ(JoinSerialParts("A&B", ""), "A&&B");
  Nw7Params p{};
  const std::string data = "A12&3B";
  p.data[0] = static_cast<std::uint8_t>(data.size());
  for (std::size_t i = 0; i < data.size(); ++i) p.data[i + 1] = static_cast<std::uint8_t>(data[i]);
  p.checkOption = 1;  // the user's check digit is in the data
  const SerialBarcodeData d = SerialDataOfBarcode(BarcodeKind::kNw7, p.header);
  EXPECT_EQ(d.value, "A12&3B");
  EXPECT_TRUE(d.checkDigitWarning);
}

}  // namespace

namespace {

TEST(SerialBarcodeDataTest, DataBarTakesItsCompositePartOnlyInCompositeVersions) {
  Params_RSS p{};
  const std::string linear = "0104912345678904", composite = "(10)AB";
  p.linearData[0] = static_cast<std::uint8_t>(linear.size());
  std::copy(linear.begin(), linear.end(), p.linearData + 1);
  p.compositeData[0] = static_cast<std::uint8_t>(composite.size());
  std::copy(composite.begin(), composite.end(), p.compositeData + 1);
  struct Row {
    BarcodeKind kind;
    std::int16_t version;
    bool joined;
  };
  const Row rows[] = {{BarcodeKind::kDataBar, 4, false}, {BarcodeKind::kDataBar, 5, true},
                      {BarcodeKind::kDataBarLimited, 1, false}, {BarcodeKind::kDataBarLimited, 2, true},
                      {BarcodeKind::kDataBarExpanded, 2, false}, {BarcodeKind::kDataBarExpanded, 3, true}};
  for (const Row& r : rows) {
    p.version = r.version;
    const SerialBarcodeData d = SerialDataOfBarcode(r.kind, p.header);
    EXPECT_EQ(d.value, r.joined ? linear + "&" + composite : linear) << static_cast<int>(r.kind) << " " << r.version;
    EXPECT_EQ(d.checkDigitWarning, r.kind != BarcodeKind::kDataBarExpanded);
  }
}

}  // namespace
