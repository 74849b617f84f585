// The data side of the Data Matrix panel: the usage text with its rounding and size, the sizes and separators of the lists, data whose display form passes the
// field, and the symbol size text in the ruler unit.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "symbologies/matrix/datamatrix/datamatrix_panel_data.h"
#include "symbologies/matrix/datamatrix/datamatrix_params_ops.h"
#include "tests/barcode/barcode_host.h"
#include "tests/matrix/datamatrix/datamatrix_symbol_support.h"

namespace {

std::unique_ptr<DataMatrixParams> DmPanelBlock() {
  auto p = std::make_unique<DataMatrixParams>();
  SetDataMatrixFactoryNumbers(*p);
  return p;
}

DataMatrixPanelData DmRecord(std::string data, int shape = 0, int sizeItem = 0, int encodationItem = 0) {
  DataMatrixPanelData r;
  r.data = std::move(data);
  r.shape = static_cast<std::int16_t>(shape);
  (shape ? r.rectSizeItem : r.squareSizeItem) = static_cast<std::int16_t>(sizeItem);
  r.encodationItem = static_cast<std::int16_t>(encodationItem);
  return r;
}

TEST(DataMatrixPanelData, UsageTextAndSizes) {
  dm_symbol_test::DmWorkRecord record;
  auto p = DmPanelBlock();
  // 24 codewords (48 digits) in 22 x 22 (capacity 30).
  DataMatrixPanelData r = DmRecord(std::string(48, '7'));
  bool rewritten = true;
  EXPECT_EQ(ApplyDataMatrixPanelData(*p, r, &rewritten), 0);
  EXPECT_FALSE(rewritten);
  EXPECT_STREQ(r.usageText, " 80.0 % （サイズ: 22 x 22）");
  EXPECT_EQ(gQaviGlobals->encodedData[0], 1);

  // 8 x 18 holds 5 codewords; 16 x 48 not 50.
  r = DmRecord(std::string(10, '1'), 1, 2);
  EXPECT_EQ(ApplyDataMatrixPanelData(*p, r, &rewritten), 0);
  EXPECT_STREQ(r.usageText, " 100.0 % （サイズ: 8 x 18）");
  r = DmRecord(std::string(98, '1'), 1, 7);
  EXPECT_EQ(ApplyDataMatrixPanelData(*p, r, &rewritten), 0);
  EXPECT_STREQ(r.usageText, " 100.0 % （サイズ: 16 x 48）");
  r = DmRecord(std::string(100, '1'), 1, 7);
  EXPECT_EQ(ApplyDataMatrixPanelData(*p, r, &rewritten), 1);
  EXPECT_STREQ(r.usageText, "? 50 / 49");
  EXPECT_EQ(gQaviGlobals->encodedData[0], 0);

  // The encodation list's separator encodes nothing.
  r = DmRecord("ABC", 0, 0, 1);
  EXPECT_EQ(ApplyDataMatrixPanelData(*p, r, &rewritten), 1);
  EXPECT_STREQ(r.usageText, "?");
  // One decimal, half away from zero: 1 codeword of 3 is 33.3 %, 2 of 3 66.7 %.
  r = DmRecord("12", 0, 2);
  EXPECT_EQ(ApplyDataMatrixPanelData(*p, r, &rewritten), 0);
  EXPECT_STREQ(r.usageText, " 33.3 % （サイズ: 10 x 10）");
  r = DmRecord("1234", 0, 2);
  EXPECT_EQ(ApplyDataMatrixPanelData(*p, r, &rewritten), 0);
  EXPECT_STREQ(r.usageText, " 66.7 % （サイズ: 10 x 10）");

  // The largest square holds 1,558 digit pairs; one digit more cannot fit, nor can a field of text
  // longer than the field itself (refused whole, not cut to what fits).
  r = DmRecord(std::string(3116, '5'));
  EXPECT_EQ(ApplyDataMatrixPanelData(*p, r, &rewritten), 0);
  EXPECT_STREQ(r.usageText, " 100.0 % （サイズ: 144 x 144）");
  r = DmRecord(std::string(3117, '5'));
  EXPECT_EQ(ApplyDataMatrixPanelData(*p, r, &rewritten), 1);
  EXPECT_STREQ(r.usageText, "? 1559 / 1558");
  r = DmRecord("12" + std::string(kDataMatrixPanelDataBytes, 'x'));
  EXPECT_EQ(ApplyDataMatrixPanelData(*p, r, &rewritten), 1);
  EXPECT_STREQ(r.usageText, "?");
  EXPECT_EQ(p->dataText(), std::string(3117, '5')) << "the block keeps the data it had";
}

TEST(DataMatrixPanelData, TypedLineBreaksAreStoredAsMnemonics) {
  dm_symbol_test::DmWorkRecord record;
  auto p = DmPanelBlock();
  DataMatrixPanelData r = DmRecord("AB\r\nCD\xC2\xA0");
  bool rewritten = false;
  EXPECT_EQ(ApplyDataMatrixPanelData(*p, r, &rewritten), 0);
  EXPECT_TRUE(rewritten);
  EXPECT_EQ(p->dataText(), "AB<CR><LF>CD<NBSP>");
  EXPECT_EQ(r.data, "AB<CR><LF>CD<NBSP>");

  // A display form past the field: "?", the data not cut.
  auto q = DmPanelBlock();
  r = DmRecord(std::string(5000, '\n'));
  EXPECT_EQ(ApplyDataMatrixPanelData(*q, r, &rewritten), 1);
  EXPECT_FALSE(rewritten);
  EXPECT_STREQ(r.usageText, "?");
  EXPECT_EQ(gQaviGlobals->encodedData[0], 0);
  EXPECT_EQ(EncodeDataMatrixMnemonics(*q), -1);
  EXPECT_EQ(q->dataText(), std::string(5000, '\n'));
}

}  // namespace

namespace {

class DataMatrixSymbolSizeTest : public barcode_test::BarcodeHostTest {};

TEST_F(DataMatrixSymbolSizeTest, EmptyUntilASizeIsChosenThenTheRulerUnit) {
  dm_symbol_test::DmWorkRecord record(&globals());
  auto p = DmPanelBlock();
  char text[128] = "stale";
  FormatDataMatrixSymbolSize(*p, 5, text);
  EXPECT_STREQ(text, "");
  DataMatrixPanelData r = DmRecord(std::string(48, '7'));  // 22 x 22
  bool rewritten = false;
  ASSERT_EQ(ApplyDataMatrixPanelData(*p, r, &rewritten), 0);
  p->quietZone = 2;
  p->moduleSize = 72 / 25.4;  // 1 mm
  FormatDataMatrixSymbolSize(*p, 5, text);
  EXPECT_STREQ(text, "26 mm x 26 mm");
  p->symbolShape = 1;
  r = DmRecord("123", 1, 3);  // 8 x 32
  ASSERT_EQ(ApplyDataMatrixPanelData(*p, r, &rewritten), 0);
  FormatDataMatrixSymbolSize(*p, 5, text);
  EXPECT_STREQ(text, "36 mm x 12 mm");
}

}  // namespace
