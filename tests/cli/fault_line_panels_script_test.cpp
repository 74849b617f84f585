// Every symbology panel names why it refuses data, through `qavi run` as a user types them: the
// fault line beside "?" shows the first fault and where it is, "作成" is grey, and the line is empty
// again once the data are taken. A code typed with a wrong check digit is refused with the right
// digit named; the same code typed right is made and read back by zxing-cpp.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

#include "barcode/panel/data_fault.h"
#include "tests/cli/panel_symbol_support.h"
#include "tests/support/run_script.h"
#include "tests/support/temp_dir.h"

namespace fault_line_testing {

constexpr int kFaultLine = 24060;

// A panel: how it is opened, its data field, data it takes, and "作成".
struct Panel {
  const char* name;
  std::string open;
  int data;
  std::string good;
  int create;
};

const Panel kJan13{"JAN-13", "menu \"JAN13 (EAN13), アドオン\"\n", 1020, "491234567890", 1179};
const Panel kJan13AddOn{"JAN-13 add-on", kJan13.open, 1025, "12", 1179};
const Panel kJan8{"JAN-8", "menu \"JAN8 (EAN8), アドオン\"\n", 1020, "4912349", 1179};
const Panel kUpcA{"UPC-A", "menu \"UPC A, アドオン\"\n", 1020, "01234567890", 1179};
const Panel kUpcE{"UPC-E", "menu \"UPC E, アドオン\"\n", 1020, "012345", 1179};
const Panel kItf{"ITF", "menu \"ITF, GS1 ITF-14\"\n", 1528, "1490123456789", 1542};
const Panel kBookIsbn{"book ISBN", "menu \"書籍JANコード, 日本図書コード\"\n", 1128, "4-77777-123", 1041};
const Panel kBookPrice{"book price", kBookIsbn.open, 1132, "C2000 ¥1750E", 1041};
const Panel kCode39{"Code 39", "menu \"CODE39 標準, フルASCII\"\n", 1380, "ABC", 1406};
const Panel kNw7{"NW-7", "menu \"コーダバー (NW-7)\"\n", 1305, "1234", 1329};
const Panel kInterleaved{"Interleaved 2 of 5", "menu \"Interleaved 2 of 5\"\n", 1603, "123456", 1624};
const Panel kQr{"QR Code", "menu \"QRコード, GS1QRコード\"\n", 1974, "ABC", 2001};
const Panel kCode93{"Code 93", "menu \"CODE93\"\n", 1750, "ABC", 1765};
const Panel kCode128{"Code 128", "menu \"CODE128\"\n", 1461, "ABC", 1479};
const Panel kCode128SetA{"Code 128 set A", kCode128.open + "control 23999 click\n", 1461, "ABC", 1479};
const Panel kGs1_128{"GS1-128", "menu \"GS1-128 (EAN128), 標準料金代理収納用 GS1-128\"\n", 1461, "(01)04901234567894", 1479};
// 249 bytes typed, the GTIN's check digit left for the reading to complete: 250 once completed,
// refused whole (never made of the completed data cut to 249).
const std::string kGs1Completed250 = "(01)0490123456789(91)" + std::string(90, '1') + "(92)" + std::string(90, '2') +
                                     "(93)" + std::string(40, '3');
const Panel kJapanPost{"Japan Post", "menu \"郵便カスタマ\"\n", 1812, "1234567", 1821};
const Panel kMagazinePrice{"magazine price", "menu \"定期刊行物JANコード, 雑誌コード\"\n", 1227, "0680", 1242};
const Panel kMagazineCode{"magazine code", kMagazinePrice.open, 1211, "4912123450166", 1242};
const Panel kMagazineIssue{"magazine issue", kMagazinePrice.open, 1221, "12", 1242};
const Panel kMagazineFlag{"magazine flag", kMagazinePrice.open, 1215, "491", 1242};
const Panel kDataBar{"DataBar", "menu \"GS1 データバー タイプ１, CC-A/B\"\n", 1965, "(01)04901234567894", 1909};
const Panel kQrKanji{"QR Code kanji", kQr.open + "control 1970 choose \"漢字（Shift_JIS）\"\n", 1974, "漢字", 2001};
const Panel kMicroQr{"Micro QR", "menu \"マイクロQRコード\"\n", 2011, "12345", 2026};
const Panel kMicroQrNumeric{"Micro QR numeric", kMicroQr.open + "control 2009 choose \"数字（0-9）\"\n", 2011, "1234", 2026};
const Panel kRmqr{"rMQR", "menu \"rMQRコード, GS1 rMQRコード\"\n", 1974, "ABC", 2001};
const Panel kRmqrAlphanumeric{"rMQR alphanumeric",
                              kRmqr.open + "control 1970 choose \"英数字（0-9, 大文字A-Z, スペース$%*+-./:）\"\n", 1974,
                              "AB-12", 2001};
const Panel kDataMatrix{"Data Matrix", "menu \"Data Matrix (ECC 200), GS1 Data Matrix\"\n", 2256, "ABC", 2232};
const Panel kDataMatrixRectangle{"Data Matrix rectangle", kDataMatrix.open + "control 2254 click\n", 2256, "ABC", 2232};
const Panel kPdf417{"PDF417", "menu \"PDF417, コンパクトPDF417\"\n", 23949, "ABC", 23924};
const Panel kPdf417Excluded{"PDF417 excluded", kPdf417.open, 23951, "", 23924};
const Panel kDataMatrixExcluded{"Data Matrix excluded", kDataMatrix.open, 2216, "", 2232};
const Panel kQrExcluded{"GS1 QR Code excluded", kQr.open + "answer yes\ncontrol 1972 click\n", 1977, "", 2001};
const Panel kRmqrExcluded{"GS1 rMQR excluded", kRmqr.open + "answer yes\ncontrol 1972 click\n", 1977, "", 2001};
// (01)04901234567894 and element strings of 44 digits and 2 FNC1: 22 symbol characters, the most an
// Expanded symbol holds (the panel's good data, made); two digits more need 23.
std::string LongestExpanded(int more) {
  return "(01)04901234567894(10)" + std::string(20, '7') + "(21)" + std::string(20, '7') + "(22)" +
         std::string(static_cast<std::size_t>(10 + more), '7');
}
const Panel kExpanded{"DataBar Expanded", "menu \"GS1 データバー タイプ３, CC-A/B\"\n", 1965, LongestExpanded(0), 1909};
const Panel kExpandedStacked{"DataBar Expanded Stacked", kExpanded.open + "control 1887 choose \"拡張多層型\"\n", 1965,
                             LongestExpanded(0), 1909};
const Panel kExpandedCcA{"DataBar Expanded CC-A", kExpanded.open + "control 1887 choose \"拡張型 CC-A\"\n", 1965,
                         LongestExpanded(0), 1909};
const Panel kPdf417Numeric{"PDF417 numeric", kPdf417.open + "control 23914 choose \"数字圧縮\"\n", 23949, "123", 23924};
// Check digits appended of a modulus 11 kind (weights 2 to 7): "6" leaves a remainder of 1, no check digit.
const Panel kMsiMod11{"MSI modulus 11", "menu \"MSI (Plessey)\"\ncontrol 1610 click\ncontrol 1612 choose \"モジュラス11\"\n",
                      1603, "12", 1624};
const Panel kInterleavedMod11{
    "Interleaved 2 of 5 modulus 11",
    "menu \"Interleaved 2 of 5\"\ncontrol 1610 click\ncontrol 1612 choose \"モジュラス11/ウェイト2~7\"\n", 1603, "123", 1624};
const Panel kPostNet{"POSTNET", "menu \"PostNet\"\n", 1850, "12345", 1859};

struct Refused {
  const Panel* panel;
  std::string typed;
  std::string fault;
};
void PrintTo(const Refused& r, std::ostream* os) { *os << r.panel->name << " " << r.typed; }

const Refused kRefused[] = {
    {&kJan13, "4912345678905", "チェックデジットは 4 です（入力は 5）"},
    {&kJan13, "49123456789", "データは 12 桁か 13 桁です（入力は 11 桁）"},
    {&kJan13, "49123456789O", "データ: 12 文字目の「O」は使えません"},
    {&kJan13, "４９１２３４５６７８９０", "データ: 1 文字目の「４」は使えません（全角の数字です: 半角で入力してください）"},
    {&kJan13AddOn, "123", "アドオンは 2 桁か 5 桁です（入力は 3 桁）"},
    {&kJan8, "49123497", "チェックデジットは 4 です（入力は 7）"},
    {&kUpcA, "012345678906", "チェックデジットは 5 です（入力は 6）"},
    {&kUpcE, "0123450", "7 桁は 6 桁とチェックデジットと読みます（012345 のチェックデジットは 0 ではありません）。ナンバーシステムから入力するときは印字どおりの 8 桁で入力してください"},
    {&kItf, "14901234567890", "チェックデジットは 1 です（入力は 0）"},
    {&kItf, "149012345678", "データは 13 桁か 14 桁です（入力は 12 桁）"},
    {&kBookIsbn, "4-7777-7123-X", "ISBN: チェックデジットは 7 です（入力は X）"},
    {&kBookIsbn, "4-77777-12", "ISBN は 9 桁か 10 桁です（入力は 8 桁）"},
    {&kBookIsbn, "4-77777-12a", "ISBN: 11 文字目の「a」は使えません"},
    {&kCode39, "AB*C",
     "データ: 3 文字目の「*」は使えません（* はスタート／ストップ文字で、両端に付きます: データの * を消すか、* のあるデータのまま"
     "「スタート、ストップコードはデータに含む」をオンにしてください）"},
    {&kNw7, "12X34", "データ: 3 文字目の「X」は使えません"},
    {&kInterleaved, "12O456", "データ: 3 文字目の「O」は使えません"},
    {&kInterleaved, "12３456", "データ: 3 文字目の「３」は使えません（全角の数字です: 半角で入力してください）"},
    // data over capacity name the count and the limit (60,000 letters in 16 parts of version 40)
    {&kQr, std::string(60000, 'a'), "データ量が上限を超えています: 3750 / 2329"},
    {&kQr, "", "データがありません"},
    {&kQrKanji, "漢a", "データ: 漢字モードにない文字: a"},
    // the 2-D families: data over the capacity keep the count and the limit, a character that a
    // fixed mode or compaction cannot take is named where it is typed
    {&kMicroQr, std::string(40, 'A'), "データ量が上限を超えています: 40 / 21"},
    {&kMicroQrNumeric, "12Ａ4", "数字モード: 3 文字目の「Ａ」は使えません（全角の文字です: 半角で入力してください）"},
    {&kRmqr, std::string(400, 'A'), "データ量が上限を超えています: 400 / 219"},
    {&kRmqrAlphanumeric, "AB-1a", "英数字モード: 5 文字目の「a」は使えません"},
    {&kDataMatrix, std::string(5000, 'A'), "データ量が上限を超えています: 3336 / 1558 コードワード"},
    {&kDataMatrix, "", "データがありません"},
    {&kDataMatrixRectangle, std::string(80, 'a'), "データ量が上限を超えています: 56 / 49 コードワード"},
    {&kPdf417, std::string(5000, 'A'), "データ量が上限を超えています: 2565 / 270 コードワード"},
    {&kPdf417Numeric, "12a3", "数字圧縮: 3 文字目の「a」は使えません"},
    // DataBar Expanded, with or without its 2-D part, holds 22 symbol characters
    {&kExpanded, LongestExpanded(2), "データ量が上限を超えています: 23 / 22 シンボルキャラクタ"},
    {&kExpandedStacked, LongestExpanded(2), "データ量が上限を超えています: 24 / 22 シンボルキャラクタ"},  // even rows
    {&kExpandedCcA, LongestExpanded(2), "データ量が上限を超えています: 23 / 22 シンボルキャラクタ"},
    // data longer than the field holds are refused whole, never cut behind it
    {&kQr, std::string(65536, '1'), "データが長すぎます（65535 バイトまで）"},
    {&kMicroQr, std::string(65536, '1'), "データが長すぎます（65535 バイトまで）"},
    {&kRmqr, std::string(65536, '1'), "データが長すぎます（65535 バイトまで）"},
    {&kDataMatrix, std::string(16384, '1'), "データが長すぎます（16383 バイトまで）"},
    {&kPdf417, std::string(8192, '1'), "データが長すぎます（8191 バイトまで）"},
    {&kPdf417Excluded, std::string(32, 'A'), "符号化除外文字が長すぎます（31 バイトまで）"},
    {&kDataMatrixExcluded, std::string(32, 'A'), "符号化除外文字が長すぎます（31 バイトまで）"},
    {&kRmqrExcluded, std::string(32, 'A'), "符号化除外文字が長すぎます（31 バイトまで）"},
    {&kBookPrice, "C2000 ¥1750円", "分類価格コード: C と 4 桁の分類コード、¥ と 5 桁までの価格、E の形です（例: C2000 ¥1750E）"},
    {&kCode93, "AB€C", "データ: 3 文字目の「€」は使えません"},
    {&kCode93, "", "データがありません"},
    {&kCode128, "ABé", "データ: 3 文字目の「é」は使えません"},
    {&kCode128, "abc<CODE A>", "コードセットの切り替えと SHIFT は「編集」のときだけ使えます"},
    {&kCode128, "X" + std::string(250, 'Y'), "データが長すぎます（249 バイトまで）"},
    {&kCode128SetA, "abc", "データにコードセット A で表せない文字があります"},
    {&kGs1_128, kGs1Completed250, "データが長すぎます（補ったチェックデジットと FNC1 を含めて 249 文字まで）"},
    {&kJapanPost, "123-45a", "データ: 7 文字目の「a」は使えません"},
    {&kJapanPost, "1234-567",
     "郵便番号は 7 桁の数字で入力してください（5 文字目の「-」は使えません。3 桁の後の「-」は省いて読みます: 100-0013）"},
    {&kMagazinePrice, "00680", "本体価格は 4 桁までです（入力は 5 桁）"},
    {&kMagazineCode, "4912123450161", "チェックデジットは 6 です（入力は 1）"},
    {&kMagazineIssue, "1a", "号数: 2 文字目の「a」は使えません"},
    // each says what to write: a space at either end (refused by every family), the start and stop
    // typed into NW-7's data, a GTIN without its AI, full-width digits in a field of a few bytes,
    // a wrong 13th digit of an ISBN typed as printed on a book
    {&kJan13, " 4912345678904", "データ: 1 文字目の（空白）は使えません（先頭と末尾の空白は消してください）"},
    {&kInterleaved, "123456 ", "データ: 7 文字目の（空白）は使えません（先頭と末尾の空白は消してください）"},
    {&kNw7, "1234 ", "データ: 5 文字目の（空白）は使えません（先頭と末尾の空白は消してください）"},
    {&kGs1_128, " (01)04901234567894", "データの先頭に空白があります（消してください）"},
    {&kGs1_128, "(01)04901234567894 ", "データの末尾に空白があります（消してください）"},
    {&kNw7, "A1234B", "データ: 1 文字目の「A」は使えません（スタート／ストップ文字はデータに入れず「スタートコード」「ストップコード」で選んでください）"},
    {&kDataBar, "04901234567894", "AI がありません（(01) を付けてください: (01)04901234567894）"},
    {&kMagazinePrice, "０６８０", "本体価格: 1 文字目の「０」は使えません（全角の数字です: 半角で入力してください）"},
    {&kMagazineFlag, "４９１", "フラグ: 1 文字目の「４」は使えません（全角の数字です: 半角で入力してください）"},
    {&kBookIsbn, "978-4-7777-7123-4", "ISBN: チェックデジットは 3 です（入力は 4）"},
    // a check kind that gives the data no check digit names a kind that gives one
    {&kMsiMod11, "6",
     "チェックデジットの種類「モジュラス11」では、このデータのチェックデジットが決まりません（11 で割った余りが 1 になります）。"
     "データを変えるか、「モジュラス10」などほかの種類を選んでください"},
    {&kInterleavedMod11, "6",
     "チェックデジットの種類「モジュラス11/ウェイト2~7」では、このデータのチェックデジットが決まりません（11 で割った余りが 1 "
     "になります）。データを変えるか、「モジュラス10/ウェイト2,1(分割)」などほかの種類を選んでください"},
    {&kPostNet, "1234567", "データは 5、9、11 桁のいずれかです（入力は 7 桁）"},
    {&kPostNet, "123", "データは 5、9、11 桁のいずれかです（入力は 3 桁）"},
};

std::string Type(int id, const std::string& text) { return "control " + std::to_string(id) + " text \"" + text + "\"\n"; }
std::string Expect(int id, const std::string& what) { return "expect " + std::to_string(id) + " " + what + "\n"; }

class FaultLine : public ::testing::TestWithParam<Refused> {};

TEST_P(FaultLine, NamesTheFaultWhileCreateIsGrey) {
  const Refused& r = GetParam();
  const Panel& p = *r.panel;
  testing_support::TempDir dir;
  const std::string steps = "document new\n" + p.open + Type(p.data, r.typed) + Expect(kFaultLine, "text \"" + r.fault + "\"") +
                            Expect(p.create, "disabled") + Type(p.data, p.good) + Expect(p.create, "enabled") +
                            Expect(kFaultLine, "text \"\"");
  const std::string report = testing_support::RunScript(dir, steps);
  EXPECT_NE(report.find("\ndone\n"), std::string::npos) << report;
}

// What the panel does to data it takes, and a length it keeps, are told on the fault line while
// "作成" stays enabled: the leading 0 an odd Interleaved 2 of 5 number is given, and a length typed in
// the ruler unit followed by what is no length (the 2-D module sizes, the text positions), which the
// field does not take.
TEST(FaultLine, ACompletionAndALengthKeptAreToldWhileCreateIsEnabled) {
  struct Row {
    const char* name;
    std::string open;
    int field;
    std::string typed;
    std::string told;
    int create;
  };
  const auto keptLength = [](const std::string& typed) {
    return "この欄は長さ（数と mm、cm、pt などの単位）で入力してください（入力は " + typed + "）";
  };
  const Row rows[] = {
      {"Interleaved 2 of 5", kInterleaved.open, 1603, "12345", "桁数が奇数のため先頭に 0 を付けて 012345 にしました", 1624},
      {"Interleaved 2 of 5 grouped", kInterleaved.open, 1603, "123-45", "桁数が奇数のため先頭に 0 を付けて 0123-45 にしました",
       1624},
      {"QR Code module", kQr.open, 1981, "0,3", keptLength("0,3"), 2001},
      {"Micro QR module", kMicroQr.open, 2018, "0.5abc", keptLength("0.5abc"), 2026},
      {"Data Matrix module", kDataMatrix.open, 2224, "5 %", keptLength("5 %"), 2232},
      {"PDF417 row height", kPdf417.open, 2236, "0,3", keptLength("0,3"), 23924},
      {"QR Code text position", kQr.open, 2306, "5 %", keptLength("5 %"), 2001},
      {"DataBar text position", kDataBar.open, 2361, "0,3", keptLength("0,3"), 1909},
      {"book ISBN line position", kBookIsbn.open, 1154, "5 %", keptLength("5 %"), 1041},
      {"magazine code text position", kMagazinePrice.open, 1280, "0.5abc", keptLength("0.5abc"), 1242},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    testing_support::TempDir dir;
    const std::string report = testing_support::RunScript(
        dir, "document new\n" + r.open + Type(r.field, r.typed) + Expect(kFaultLine, "text \"" + r.told + "\"") +
                 Expect(r.create, "enabled"));
    EXPECT_NE(report.find("\ndone\n"), std::string::npos) << report;
  }
}

// A text longer than the record holds, typed into each panel's data field or another field the
// data check reads with it (the excluded characters, DataBar's 2-D part): refused whole and named
// with the field and the limit, the field left as typed; an edit of another value (the opacity)
// checks the data again and keeps them refused (the record holds none, never its earlier data); a
// text that fits is taken again.
TEST(FaultLine, DataLongerThanTheRecordAreRefusedWholeAndStayRefused) {
  const Panel kCode11{"Code 11", "menu \"CODE11\"\n", 1678, "123-45", 1699};
  const std::string ccA = kDataBar.open + "control 1887 choose \"標準型 CC-A\"\n";
  const Panel kDataBar2D{"DataBar 2-D part", ccA, 1021, "(10)ABC", 1909};
  const Panel kDataBarExcluded{"DataBar excluded", ccA, 1896, "", 1909};
  const Panel kCode39Excluded{"Code 39 excluded", kCode39.open, 1384, "", 1406};
  const Panel kNw7Excluded{"NW-7 excluded", kNw7.open, 1309, "", 1329};
  const Panel kCode93Excluded{"Code 93 excluded", kCode93.open, 1754, "", 1765};
  const Panel kCode128Excluded{"Code 128 excluded", kCode128.open, 1465, "", 1479};
  struct TooLong {
    const Panel* panel;
    char filler;
    std::size_t most;
    std::string field = "データ";
  };
  const std::string excluded = kExcludedFieldName;
  const TooLong rows[] = {
      {&kCode93, 'A', 252},
      {&kCode11, '1', 251},
      {&kItf, '1', 250},
      {&kInterleaved, '1', 250},
      {&kCode39, 'A', 255},
      {&kNw7, '1', 255},
      {&kJan13, '1', 254},
      {&kBookIsbn, '1', 63},
      {&kJapanPost, '1', 255},
      {&kDataBar, '1', 255},
      {&kCode128, 'A', 249},
      {&kDataBar2D, '1', 255, "２Ｄ部"},
      {&kDataBarExcluded, 'A', 31, excluded},
      {&kCode39Excluded, 'A', 31, excluded},
      {&kNw7Excluded, 'A', 31, excluded},
      {&kCode93Excluded, 'A', 31, excluded},
      {&kCode128Excluded, 'A', 31, excluded},
      {&kMagazineCode, '1', 255, "JANコード"},
      {&kMagazinePrice, '0', 7, "本体価格"},
  };
  for (const TooLong& r : rows) {
    SCOPED_TRACE(r.panel->name);
    const Panel& p = *r.panel;
    const std::string typed(r.most + 1, r.filler);
    const std::string fault = "text \"" + r.field + "が長すぎます（" + std::to_string(r.most) + " バイトまで）\"";
    testing_support::TempDir dir;
    const std::string steps = "document new\n" + p.open + Type(p.data, typed) + Expect(kFaultLine, fault) +
                              Expect(p.create, "disabled") + Expect(p.data, "text \"" + typed + "\"") +
                              Type(24021, "50") + Expect(p.create, "disabled") + Expect(kFaultLine, fault) +
                              Type(p.data, p.good) + Expect(p.create, "enabled") + Expect(kFaultLine, "text \"\"");
    const std::string report = testing_support::RunScript(dir, steps);
    EXPECT_NE(report.find("\ndone\n"), std::string::npos) << report;
  }
}

// A text refused for its length stays as typed, refused and named, after a switch to another panel
// and back, a new document and the next start (the record meanwhile holding no data, never the data
// held before); no preset is saved of the panel meanwhile, and an alert says why; data that fit end
// the refusal, and are what the panel shows after the next switch.
TEST(FaultLine, TextsRefusedForTheirLengthComeBackAsTyped) {
  const Panel kCode39Excluded{"Code 39 excluded", kCode39.open, 1384, "", 1406};
  const Panel kDataBar2D{"DataBar 2-D part",
                         "menu \"GS1 データバー タイプ１, CC-A/B\"\ncontrol 1887 choose \"標準型 CC-A\"\n", 1021,
                         "(10)ABC", 1909};
  struct Row {
    const Panel* panel;
    std::string typed;
    std::string fault;
    std::string reopen;  // how the panel is chosen again (its version kept by the record)
  };
  const Row rows[] = {
      {&kCode39, std::string(256, 'A'), "データが長すぎます（255 バイトまで）", kCode39.open},
      {&kCode39Excluded, std::string(32, 'A'), "符号化除外文字が長すぎます（31 バイトまで）", kCode39.open},
      {&kCode128, "X" + std::string(250, 'Y'), "データが長すぎます（249 バイトまで）", kCode128.open},
      {&kDataBar2D, std::string(256, '1'), "２Ｄ部が長すぎます（255 バイトまで）",
       "menu \"GS1 データバー タイプ１, CC-A/B\"\n"},
      {&kJan13AddOn, std::string(256, '1'), "アドオンが長すぎます（255 バイトまで）", kJan13.open},
      {&kBookPrice, std::string(64, '1'), "データが長すぎます（63 バイトまで）", kBookIsbn.open},
      {&kMagazinePrice, "0000000680", "本体価格が長すぎます（7 バイトまで）", kMagazinePrice.open},
      {&kPdf417Excluded, std::string(32, 'A'), "符号化除外文字が長すぎます（31 バイトまで）", kPdf417.open},
      {&kDataMatrixExcluded, std::string(32, 'A'), "符号化除外文字が長すぎます（31 バイトまで）", kDataMatrix.open},
      {&kQrExcluded, std::string(32, 'A'), "符号化除外文字が長すぎます（31 バイトまで）", kQr.open},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.panel->name);
    const Panel& p = *r.panel;
    const std::string refused = Expect(p.data, "text \"" + r.typed + "\"") + Expect(kFaultLine, "text \"" + r.fault + "\"") +
                                Expect(p.create, "disabled");
    testing_support::TempDir dir;
    const std::string first = "document new\n" + p.open + Type(p.data, r.typed) + refused + "menu \"CODE11\"\n" +
                              r.reopen + refused + "document new\n" + refused +
                              "flyout 3\ncontrol 1112 click\nanswer ok\ncontrol 1708 click\njournal presets.txt\n";
    std::string report = testing_support::RunScript(dir, first);
    ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
    std::ifstream journal(dir.path() / "out" / "presets.txt");
    const std::string alerts((std::istreambuf_iterator<char>(journal)), std::istreambuf_iterator<char>());
    EXPECT_NE(alerts.find("プリセットに保存できません"), std::string::npos) << alerts;
    // the next start
    report = testing_support::RunScript(dir, "document new\n" + r.reopen + refused + Type(p.data, p.good) +
                                                 Expect(p.create, "enabled") + "menu \"CODE11\"\n" + r.reopen +
                                                 Expect(p.data, "text \"" + p.good + "\"") + Expect(p.create, "enabled"));
    EXPECT_NE(report.find("\ndone\n"), std::string::npos) << report;
  }
}

// A label's words longer than the record holds (the magazine code's texts around its code, the book
// code's price texts) are refused with an alert naming the field and its limit, the field showing
// the held text again; a text that fits is taken and drawn.
TEST(FaultLine, LabelTextsLongerThanTheRecordAreRefusedAndTheHeldTextShown) {
  struct Row {
    const char* name;
    std::string open;
    int field;
    std::size_t most;
    std::string held;
    std::string label;
  };
  const Row rows[] = {
      {"magazine prefix", kMagazinePrice.open, 1228, 63, "雑誌", "前につける文字"},
      {"magazine separator", kMagazinePrice.open, 1230, 7, "-", "区切り"},
      {"book price label", kBookIsbn.open + "control 23802 check on\n", 23806, 255, "定価：", "価格の文字"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    testing_support::TempDir dir;
    const std::string alert = r.label + "が長すぎます（" + std::to_string(r.most) + " バイトまで）";
    const std::string report = testing_support::RunScript(
        dir, "document new\n" + r.open + Type(r.field, std::string(r.most + 1, 'A')) + "answer ok\n" +
                 Expect(r.field, "text \"" + r.held + "\"") + Type(r.field, std::string(r.most, 'A')) +
                 Expect(r.field, "text \"" + std::string(r.most, 'A') + "\"") + "journal alerts.txt\n");
    ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
    std::ifstream journal(dir.path() / "out" / "alerts.txt");
    const std::string alerts((std::istreambuf_iterator<char>(journal)), std::istreambuf_iterator<char>());
    EXPECT_NE(alerts.find(alert), std::string::npos) << alerts;
  }
}

// DataBar's 2-D text longer than the record holds stays refused when a version without a 2-D part
// is chosen: the record keeps the 2-D text with every version, and never the one it held before.
TEST(FaultLine, ADataBar2DTextTooLongStaysRefusedWithoutA2DPart) {
  const std::string fault = "text \"２Ｄ部が長すぎます（255 バイトまで）\"";
  testing_support::TempDir dir;
  const std::string report = testing_support::RunScript(
      dir, "document new\nmenu \"GS1 データバー タイプ１, CC-A/B\"\ncontrol 1887 choose \"標準型 CC-A\"\n" +
               Type(1021, std::string(256, '1')) + Expect(kFaultLine, fault) +
               "control 1887 choose \"標準型\"\n" + Expect(kFaultLine, fault) + Expect(1909, "disabled") +
               "control 1887 choose \"標準型 CC-A\"\n" + Type(1021, "(10)ABC") + Expect(1909, "enabled") +
               "control 1887 choose \"標準型\"\n" + Expect(1909, "enabled") + Expect(kFaultLine, "text \"\""));
  EXPECT_NE(report.find("\ndone\n"), std::string::npos) << report;
}

std::string RefusedName(const ::testing::TestParamInfo<Refused>& info) {
  std::string name = std::string(info.param.panel->name) + "_" + std::to_string(info.index);
  for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Table, FaultLine, ::testing::ValuesIn(kRefused), RefusedName);

// The code typed with its right check digit is taken as typed and read back so.
TEST(FaultLine, Jan13TypedWithItsCheckDigitIsMadeAsTyped) {
  testing_support::TempDir dir;
  const auto made = testing_support::MakeSymbol(
      dir, "document new\n" + kJan13.open + Type(1020, "4912345678904") + Expect(1020, "text \"4912345678904\"") +
               Expect(kFaultLine, "text \"\"") + "control 1179 click\n");
  ASSERT_NE(made.report.find("\ndone\n"), std::string::npos) << made.report;
  ASSERT_EQ(made.read.size(), 1u);
  EXPECT_EQ(made.read[0].format, "EAN-13");
  EXPECT_EQ(made.read[0].text, "4912345678904");
}

// A JAN-13 typed after (01) on a GS1 panel is completed into a GTIN-14 in front of the user, who is
// told on the fault line how a JAN-13 is written; typed with its leading 0 it is taken silently.
TEST(FaultLine, AJan13AfterItsKeyIsCompletedWithANoteOnEveryGs1Panel) {
  const std::string note = "(01): チェックデジットを付けて 49012345678942 にしました。4901234567894 が JAN-13 なら"
                           "先頭に 0 を付けた 14 桁 04901234567894 で入力してください";
  const Panel panels[] = {
      {"GS1-128", "menu \"GS1-128 (EAN128), 標準料金代理収納用 GS1-128\"\n", 1461, "", 1479},
      {"GS1 QR Code", "menu \"QRコード, GS1QRコード\"\nanswer yes\ncontrol 1972 click\n", 1974, "", 2001},
      {"GS1 Data Matrix", "menu \"Data Matrix (ECC 200), GS1 Data Matrix\"\nanswer yes\ncontrol 2255 click\n", 2256, "",
       2232},
  };
  for (const Panel& p : panels) {
    SCOPED_TRACE(p.name);
    testing_support::TempDir dir;
    const std::string report = testing_support::RunScript(
        dir, "document new\n" + p.open + Type(p.data, "(01)4901234567894") + Expect(p.create, "enabled") +
                 Expect(kFaultLine, "text \"" + note + "\"") + Type(p.data, "(01)04901234567894") +
                 Expect(p.create, "enabled") + Expect(kFaultLine, "text \"\""));
    EXPECT_NE(report.find("\ndone\n"), std::string::npos) << report;
  }
}

// The ITF-14 panel completes 13 digits into a GTIN-14 as the GS1 panels do, and says so with both
// readings when the 13 digits are a JAN-13 with its own check digit; 13 digits that are no JAN-13
// are completed silently. Typed with its leading 0 the JAN-13's case code is made and read as typed.
TEST(FaultLine, AJan13TypedWholeOnTheItfPanelIsShownBothWays) {
  const std::string note = "チェックデジットを付けて 49012345678942 にしました。4901234567894 が JAN-13 なら"
                           "先頭に 0 を付けた 14 桁 04901234567894 で入力してください";
  // The panel opens in the GS1 mode; the plain ITF mode completes 13 digits alike.
  for (const std::string gs1 : {"", "control 2291 check off\n"}) {
    SCOPED_TRACE(gs1);
    testing_support::TempDir dir;
    const std::string report = testing_support::RunScript(
        dir, "document new width=260 height=120\n" + kItf.open + gs1 + Type(1528, "4901234567894") + Expect(1542, "enabled") +
                 Expect(kFaultLine, "text \"" + note + "\"") + Type(1528, "4901234567895") +
                 Expect(kFaultLine, "text \"\"") + Type(1528, "04901234567894") + Expect(kFaultLine, "text \"\"") +
                 "control 1542 click\nexport made.png dpi=300\ndump made.json\n");
    ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
    const auto out = dir.path() / "out";
    const auto made = testing_support::ReadDumpedPage((out / "made.json").string());
    ASSERT_EQ(made.symbols.size(), 1u);
    // Cropped with the bearers' room around the bars, as the ITF panel's own test reads it.
    const auto read = testing_support::Decode(
        testing_support::CropPage(testing_support::ReadPng((out / "made.png").string()), made.artboard,
                                  made.symbols[0].bounds, 300, 36));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].format, "ITF");
    EXPECT_EQ(read[0].text, "04901234567894");
  }
}

}  // namespace fault_line_testing

namespace fault_line_testing {

// Each linear panel at the most its symbol takes and one character more: the longest data are made
// and read back whole (zxing-cpp), one more is refused with the length fault naming the limit the
// data passed (what the symbol counts besides the typed characters: CODE128's start code-set code,
// CODE39's two "*", NW-7's start and stop). Never another reason, never a limit the data are within.
TEST(FaultLine, LinearPanelsMakeTheLongestDataAndNameTheLimitOneCharacterPast) {
  const Panel kCode11{"Code 11", "menu \"CODE11\"\n", 1678, "123-45", 1699};
  struct Row {
    const Panel* panel;
    char filler;
    std::size_t most;      // the longest data made
    std::string fault;     // one character more
    std::string format;    // zxing-cpp's name; "" where it reads no such symbol
  };
  const std::string code128Sets = "データが長すぎます（コードセットの指定と切り替えを含めて 249 文字まで）";
  const std::string code39Stars = "データが長すぎます（* を含めて 251 文字まで）";
  const Row rows[] = {
      {&kCode128, 'A', 248, code128Sets, "Code128"},  // CODE B and 248 letters: 249 codes
      {&kCode128, '1', 248, code128Sets, "Code128"},  // CODE C and 248 digits
      {&kCode39, 'A', 249, code39Stars, "Code39"},
      {&kNw7, '1', 249, "データが長すぎます（スタート／ストップ文字を含めて 251 文字まで）", "Codabar"},
      {&kCode93, 'A', 252, "データが長すぎます（252 バイトまで）", "Code93"},
      {&kCode11, '1', 251, "データが長すぎます（251 バイトまで）", ""},
      {&kInterleaved, '1', 250, "データが長すぎます（250 バイトまで）", "ITF"},
  };
  for (const Row& r : rows) {
    const Panel& p = *r.panel;
    SCOPED_TRACE(std::string(p.name) + " " + r.filler);
    const std::string longest(r.most, r.filler);
    const std::string past(r.most + 1, r.filler);
    testing_support::TempDir dir;
    const std::string steps = "document new width=3000 height=60\n" + p.open + Type(p.data, past) +
                              Expect(kFaultLine, "text \"" + r.fault + "\"") + Expect(p.create, "disabled") +
                              Type(p.data, longest) + Expect(kFaultLine, "text \"\"") + Expect(p.create, "enabled") +
                              "control " + std::to_string(p.create) + " click\nexport page.png dpi=200\ndump doc.json\n";
    const std::string report = testing_support::RunScript(dir, steps);
    ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
    const auto page = testing_support::ReadDumpedPage((dir.path() / "out" / "doc.json").string());
    ASSERT_EQ(page.symbols.size(), 1u);
    if (r.format.empty()) continue;
    const auto image = testing_support::ReadPng((dir.path() / "out" / "page.png").string());
    const auto read = testing_support::Decode(testing_support::CropPage(image, page.artboard, page.symbols[0].bounds, 200));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].format, r.format);
    EXPECT_NE(read[0].text.find(longest), std::string::npos) << read[0].text;
  }
}

}  // namespace fault_line_testing
