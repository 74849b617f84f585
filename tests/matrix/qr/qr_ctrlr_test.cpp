// The QR Code and rMQR controllers on blocks of their own in a stand-in host: the size texts of a
// structured-append set and of an rMQR version, the setters' clamps, the usage texts, the data
// format kinds that refuse UTF-8, and data whose display form does not fit the field.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "symbologies/matrix/qr/qr_ctrlr.h"
#include "symbologies/matrix/rmqr/rmqr_ctrlr.h"
#include "tests/matrix/qr_family/qr_panel_support.h"

namespace {

class QrCtrlrTest : public qr_panel_test::QrPanelTest {
 protected:
  void SetUp() override {
    QrPanelTest::SetUp();
    qr_ = Factory();
    qr_->moduleSize = 1;
    ctrlr_.params = qr_.get();
    rmqr_ = std::make_unique<RmqrParams>();
    SetRmqrFactoryNumbers(*rmqr_, false);
    rmqrCtrlr_.params = rmqr_.get();
  }
  void TearDown() override {
    ctrlr_.params = nullptr;
    rmqrCtrlr_.params = nullptr;
    QrPanelTest::TearDown();
  }
  std::string SizeText() {
    char text[kQrSizeTextBytes] = {};
    ctrlr_.FormatSymbolSize(text);
    return text;
  }
  std::unique_ptr<QrParams> qr_;
  QRCtrlr ctrlr_;
  std::unique_ptr<RmqrParams> rmqr_;
  rMQRCtrlr rmqrCtrlr_;
};

// s = (4 x version + 17 + 2 x quiet zone) x module size; 5 parts in the automatic 3 columns take two
// rows, 3 parts under 16 columns one.
TEST_F(QrCtrlrTest, SizeTextLaysTheParts) {
  globals().rulerUnits = 0;  // points
  struct Case {
    int parts;
    int columns;
    const char* text;
  };
  const Case cases[] = {
      {5, kQrColumnsAutomatic, "87 pt x 58 pt"},
      {3, 16, "87 pt x 29 pt"},
      {1, kQrColumnsAutomatic, "29 pt x 29 pt"},
      {16, 5, "145 pt x 116 pt"},
  };
  qr_->chosenVersion = 1;
  qr_->quietZone = 4;
  for (const Case& c : cases) {
    qr_->partsCount = static_cast<std::int16_t>(c.parts);
    qr_->columns = static_cast<std::int16_t>(c.columns);
    EXPECT_EQ(SizeText(), c.text) << c.parts << " parts, columns " << c.columns;
  }
  qr_->chosenVersion = -1;
  EXPECT_EQ(SizeText(), "?");

  // rMQR: the version table's width and height with the quiet zone; R13x27 is version 17.
  rmqr_->chosenVersion = 17;
  rmqr_->quietZone = 2;
  char text[kQrSizeTextBytes] = {};
  rmqrCtrlr_.FormatSymbolSize(text);
  EXPECT_STREQ(text, "31 pt x 17 pt");
}

TEST_F(QrCtrlrTest, SettersClampAndWriteBack) {
  using Setter = std::int32_t (QRCtrlr::*)(double*);
  struct Case {
    Setter set;
    double typed;
    double stored;
    double* field;
  };
  const Case cases[] = {
      {&QRCtrlr::SetFontSize, 0.05, 0.1, &qr_->textStyle.fontSize},
      {&QRCtrlr::SetFontSize, 2000, 1296, &qr_->textStyle.fontSize},
      {&QRCtrlr::SetTracking, 20000, 10000, &qr_->tracking},
      {&QRCtrlr::SetTracking, -5000, -1000, &qr_->tracking},
      {&QRCtrlr::SetHorizontalScale, 1, 2, &qr_->horizontalScale},
      {&QRCtrlr::SetBarWidthReduction, 200000, 176388.85, &qr_->darkModuleCorrection},
      {&QRCtrlr::SetBarWidthReduction, -176388.86, -176388.85, &qr_->darkModuleCorrection},
  };
  for (const Case& c : cases) {
    double value = c.typed;
    EXPECT_EQ((ctrlr_.*c.set)(&value), 0);
    EXPECT_DOUBLE_EQ(value, c.stored) << c.typed;
    EXPECT_DOUBLE_EQ(*c.field, c.stored) << c.typed;
  }
  EXPECT_DOUBLE_EQ(ctrlr_.ResetTextSize(), 5.6);
  double value = 0.05;
  rmqrCtrlr_.SetFontSize(&value);
  EXPECT_DOUBLE_EQ(rmqr_->textStyle.fontSize, 0.1);
}

// A stored data format kind 2 to 15 refuses "UTF-8（推奨）": the recommended mode takes its place,
// with the information, and GS1 is switched off.
TEST_F(QrCtrlrTest, PhoneFormatKindTurnsUtf8IntoShiftJis) {
  QRPanelData record;
  ASSERT_EQ(ctrlr_.GetPanelData(record), 0);
  record.dataFormatKind = 3;
  record.modeIndex = 0;  // "UTF-8（推奨）"
  record.gs1 = 1;
  record.dataText = "PHONE";
  app().user.Queue({host::Answer::Kind::kOk, ""});
  EXPECT_EQ(ctrlr_.ApplyPanelData(record, nullptr), 0);
  EXPECT_EQ(record.modeIndex, 1) << "Shift_JIS";
  EXPECT_EQ(qr_->modeChoice, -1);
  EXPECT_EQ(qr_->gs1, 0);
  EXPECT_EQ(app().user.Shown(), std::vector<std::string>{std::string("message: ") + kQrUtf8FormatMessage});
  // Shift_JIS chosen already: no second information.
  EXPECT_EQ(ctrlr_.ApplyPanelData(record, nullptr), 0);
  EXPECT_EQ(app().user.Shown().size(), 1u);
}

TEST_F(QrCtrlrTest, UsageTextsAndTypedLineBreaks) {
  QRPanelData record;
  ctrlr_.GetPanelData(record);
  record.dataText = "A\r\nB";
  bool rewritten = false;
  EXPECT_EQ(ctrlr_.ApplyPanelData(record, &rewritten), 0);
  EXPECT_TRUE(rewritten);
  EXPECT_EQ(record.dataText, "A<CR><LF>B");
  EXPECT_STREQ(qr_->enteredData, "A<CR><LF>B");
  EXPECT_STREQ(record.usageText, " 4 / 14 （型番: 1　単独）");
  record.partsIndex = 3;  // 2 parts
  EXPECT_EQ(ctrlr_.ApplyPanelData(record, &rewritten), 0);
  EXPECT_FALSE(rewritten);
  EXPECT_STREQ(record.usageText, " 2 / 12 （型番: 1  連結数: 2）");

  RmqrPanelData r;
  r.dataText = "12345";
  r.modeIndex = 4;  // numeric
  EXPECT_EQ(rmqrCtrlr_.ApplyPanelData(r, nullptr), 0);
  EXPECT_STREQ(r.usageText, " 5 / 12 （型番: R7x43 ）");
  r.dataText = "12A";
  EXPECT_EQ(rmqrCtrlr_.ApplyPanelData(r, nullptr), 1);
  EXPECT_STREQ(r.usageText, "?");
  EXPECT_EQ(globals().encodedData[0], 0);
}

// 16,384 tabs are 16,384 bytes, their display form 65,536: refused whole ("?", nothing to draw),
// the block keeping its data; the longest display form that fits is taken whole.
TEST_F(QrCtrlrTest, DisplayFormPastTheFieldIsRefusedNotCut) {
  QRPanelData record;
  ctrlr_.GetPanelData(record);
  record.dataText = std::string(16384, '\t');
  bool rewritten = true;
  EXPECT_EQ(ctrlr_.ApplyPanelData(record, &rewritten), 1);
  EXPECT_FALSE(rewritten);
  EXPECT_STREQ(record.usageText, "?");
  EXPECT_STREQ(qr_->enteredData, "https://www.example.com/");
  EXPECT_EQ(globals().encodedData[0], 0);

  record.dataText = std::string(16383, '\t') + "xyz";  // 65,532 + 3 bytes
  EXPECT_EQ(ctrlr_.ApplyPanelData(record, &rewritten), 0) << "16,386 bytes in parts of version 40";
  EXPECT_TRUE(rewritten);
  EXPECT_EQ(record.dataText.size(), 65535u);
  EXPECT_EQ(std::string(qr_->enteredData).size(), 65535u);

  RmqrPanelData r;
  r.dataText = std::string(65536, 'x');
  EXPECT_EQ(rmqrCtrlr_.ApplyPanelData(r, nullptr), 1);
  EXPECT_STREQ(r.usageText, "?");
  EXPECT_STREQ(rmqr_->enteredData, "https://www.example.com/");
}

}  // namespace
