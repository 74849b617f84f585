// The QR family's preparation of typed text into raw data, and the display form back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "plugin/globals.h"
#include "symbologies/gs1/gs1_fault_note.h"
#include "symbologies/matrix/qr_family/qr_prepare.h"

namespace {

class QrPrepareTest : public ::testing::Test {
 protected:
  void SetUp() override {
    raw_.assign(kRawDataQrBytes, 0xAA);
    globals_ = std::make_unique<QaviGlobals>();
    globals_->rawData_QR = raw_.data();
    gQaviGlobals = globals_.get();
  }
  void TearDown() override { gQaviGlobals = nullptr; }
  std::string Raw() const {
    return {reinterpret_cast<const char*>(raw_.data()), static_cast<std::size_t>(globals_->rawDataLength)};
  }
  std::int32_t RawLength() const { return globals_->rawDataLength; }

  std::vector<std::uint8_t> raw_;
  std::unique_ptr<QaviGlobals> globals_;
};

TEST_F(QrPrepareTest, DecodesMnemonicsAndLineEnds) {
  struct Row {
    std::string text;
    std::int16_t code;
    std::string raw;
  };
  const Row rows[] = {
      {"A<CR><LF>B", kLineEndCrLf, "A\r\nB"},
      {"<TAB>|<HT>", kLineEndCrLf, "\t|\t"},
      {"<DEL>", kLineEndCrLf, "\x7F"},
      {"<IS1><US><NUL>x", kLineEndCrLf, std::string("\x1F\x1F\0x", 4)},
      {"<ABCD>", kLineEndCrLf, "<ABCD>"},  // unknown five-character name
      {"<cr><CR", kLineEndCrLf, "<cr><CR"},  // lower case, unclosed
      {"a\r\nb", kLineEndCr, "a\rb"},
      {"a\r\nb", kLineEndLf, "a\nb"},
      {"a\r\nb", kLineEndCrLf, "a\r\nb"},
      {"a\nb", kLineEndCrLf, "a\r\nb"},
      {"a\n\rb\r", kLineEndLf, "a\nb\n"},  // LF CR is one line end
      {"a\n\nb", kLineEndCr, "a\r\rb"},
      {"a\r\nb", 7, "a\r\nb"},  // any other code copies CR and LF
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(DecodeControlMnemonics(r.text, r.code), 1);
    EXPECT_EQ(Raw(), r.raw);
    EXPECT_EQ(raw_[r.raw.size()], 0);
  }
}

TEST_F(QrPrepareTest, PreparesGs1Data) {
  struct Row {
    std::string text;
    std::string excluded;
    std::string raw;
    char delimiter;
  };
  const Row rows[] = {
      {"(01)0490123456789(8200)x", "", "01049012345678948200x", '('},
      {"(10)ABC(21)XYZ", "", "10ABC%21XYZ", '('},
      {"(10)A%B", "", "10A%%B", '('},
      {"[00]04912345000000001[10]A", "", "00049123450000000019" "10A", '['},  // SSCC completed
      {"0104901234567898200x", "", "01049012345678948200x", 0},   // 13 digits: 4 inserted
      {"01049012345670782001", "", "01049012345670782001", 0},    // 14 digits with their check digit 8, then (20)
      {"(10)A B(21) X", " ", "10AB%21X", '('},                   // an excluded space
      {"(10)A<B(21)X", "", "10A<B%21X", '('},  // "<" of the data is no delimiter and opens no mnemonic
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    std::vector<char> text(r.text.begin(), r.text.end());
    text.resize(text.size() + 8, '\0');
    char delimiter = 'x';
    EXPECT_EQ(PrepareQrData(text, kLineEndCrLf, r.excluded.c_str(), &delimiter), 1);
    EXPECT_EQ(Raw(), r.raw);
    EXPECT_EQ(delimiter, r.delimiter);
  }
  // a wrong typed check digit is refused and named, never replaced by another GTIN's
  for (const auto& [typed, fault] : {std::pair<std::string, std::string>{"01049012345678988200x", "(01): チェックデジットは 4 です"},
                                     {"0204901234567890", "(02): チェックデジットは 4 です"},
                                     {"(10)AB(01)04901234567984", "(01): チェックデジットは 6 です"}}) {
    SCOPED_TRACE(typed);
    std::vector<char> text(typed.begin(), typed.end());
    text.resize(text.size() + 8, '\0');
    EXPECT_EQ(PrepareQrData(text, kLineEndCrLf, "", nullptr), 0);
    EXPECT_EQ(std::string(text.data()), typed);
    EXPECT_EQ(DataFaultNote(), fault);
  }
}

TEST_F(QrPrepareTest, WithoutExcludedCharactersPreparationIsDecoding) {
  std::vector<char> text{'(', '1', '0', ')', 'A', '<', 'G', 'S', '>', 0};
  EXPECT_EQ(PrepareQrData(text, kLineEndCrLf, nullptr, nullptr), 1);
  EXPECT_EQ(Raw(), "(10)A\x1D");
}

// "%" is the symbol's own FNC1: as the AI delimiter or an excluded character it would merge element
// strings ("10%A%21%B" read as one (10) of "A21B"), so GS1 data refuse it there, naming why.
TEST_F(QrPrepareTest, RefusesThePercentAsDelimiterOrExcluded) {
  struct Row {
    std::string text;
    std::string excluded;
    std::string fault;
  };
  const Row rows[] = {
      {"10%A%21%B%30%5", "", "「%」は FNC1 を表す文字なので AI の区切りに使えません"},
      {"(10)ABC(21)X", "%", "「%」は FNC1 を表す文字なので符号化除外文字にできません"},
      {"品番A", "", "AI がありません"},
      {"(10)A<CR>B", "", "「<CR>」: GS1 のデータには制御コードや機能コードを使えません"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    std::vector<char> text(r.text.begin(), r.text.end());
    text.resize(text.size() + 8, '\0');
    globals_->gs1Fault[0] = '\0';
    EXPECT_EQ(PrepareQrData(text, kLineEndCrLf, r.excluded.c_str(), nullptr), 0);
    EXPECT_EQ(RawLength(), 0);
    EXPECT_EQ(std::string(globals_->gs1Fault), r.fault);
    EXPECT_EQ(std::string(text.data()), r.text);
  }
}

TEST_F(QrPrepareTest, EncodesTheDisplayForm) {
  struct Row {
    std::string bytes;
    std::int16_t code;
    std::string text;
    int result;
  };
  const Row rows[] = {
      {"A\rB", kLineEndCrLf, "A<CR><LF>B", 1},
      {"\t", kLineEndCrLf, "<HT>", 1},
      {"a\r\nb\nc", kLineEndLf, "a<LF>b<LF>c", 1},
      {"a\r\nb", 9, "a<CR><LF>b", 1},
      {"\x7F\x1F", kLineEndCr, "<DEL><US>", 1},
      {"plain", kLineEndCr, "plain", 0},
      {"", kLineEndCr, "", 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    std::vector<char> text(r.bytes.begin(), r.bytes.end());
    text.resize(64, '\0');
    EXPECT_EQ(EncodeControlMnemonics(text, r.code, 0), r.result);
    EXPECT_STREQ(text.data(), r.text.c_str());
  }
  std::vector<char> yen{'a', '\\', 'b', 0};
  EXPECT_EQ(EncodeControlMnemonics(yen, kLineEndCr, 1), 0);
  EXPECT_STREQ(yen.data(), "ab");
}

TEST_F(QrPrepareTest, DisplayFormDecodesBackToItsBytes) {
  for (int b = 1; b <= 0x7F; ++b) {
    if ((b >= 0x20 && b < 0x7F) || b == '\r' || b == '\n') continue;
    SCOPED_TRACE(b);
    const std::string bytes = std::string("x") + static_cast<char>(b) + "y";
    std::vector<char> text(bytes.begin(), bytes.end());
    text.resize(16, '\0');
    EXPECT_EQ(EncodeControlMnemonics(text, kLineEndCrLf, 0), 1);
    EXPECT_EQ(DecodeControlMnemonics(text.data(), kLineEndCrLf), 1);
    EXPECT_EQ(Raw(), bytes);
  }
}

// Bad input is refused whole: nothing is cut and nothing is written past a buffer.
TEST_F(QrPrepareTest, InputThatWouldNotFitIsRefused) {
  // 65,535 lone line ends double under code 2
  const std::string lineEnds(65535, '\n');
  EXPECT_EQ(DecodeControlMnemonics(lineEnds, kLineEndCrLf), 0);
  EXPECT_EQ(RawLength(), 0);
  EXPECT_EQ(DecodeControlMnemonics(lineEnds, kLineEndLf), 1);
  EXPECT_EQ(RawLength(), 65535);

  // "%"-heavy GS1 data with many AIs: the work text holds every doubled "%" and separator
  std::string gs1;
  while (gs1.size() < 40000) gs1 += "(10)%%%%%%%%(21)%";
  std::vector<char> text(gs1.begin(), gs1.end());
  text.push_back(0);
  EXPECT_EQ(PrepareQrData(text, kLineEndCrLf, "", nullptr), 1);
  EXPECT_GT(RawLength(), 50000);
  std::string huge;
  while (huge.size() < 65000) huge += "(10)%%%%%%%%%%";
  text.assign(huge.begin(), huge.end());
  text.push_back(0);
  EXPECT_EQ(PrepareQrData(text, kLineEndCrLf, "", nullptr), 0);  // the doubled data pass the raw data
  EXPECT_EQ(RawLength(), 0);

  // a seven-character AI
  std::vector<char> seven{'(', '1', '2', '3', '4', '5', '6', '7', ')', 'A', 0};
  EXPECT_EQ(PrepareQrData(seven, kLineEndCrLf, "", nullptr), 0);
  EXPECT_EQ(RawLength(), 0);

  // a check digit to insert into a full buffer
  const std::string full = "0104901234567898200x";
  std::vector<char> exact(full.begin(), full.end());
  exact.push_back(0);
  EXPECT_EQ(PrepareQrData(exact, kLineEndCrLf, "", nullptr), 0);
  EXPECT_EQ(std::string(exact.data()), full);

  // the display form of many control bytes does not fit its buffer: the text stays
  std::vector<char> controls(20000, '\x01');
  controls.push_back(0);
  EXPECT_EQ(EncodeControlMnemonics(controls, kLineEndCrLf, 0), -1);
  EXPECT_EQ(std::string(controls.data()), std::string(20000, '\x01'));
}

}  // namespace
