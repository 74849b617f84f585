/*
 * Holds the display names of the barcode panel types and the data-merge modes in one fixed array.
 * PanelName looks a name up by an integer index and checks the range, so callers may pass any int.
 */
#include "barcode/panel/panel_names.h"

// Indexed by `BarcodeType`; 28 to 31 are the data-merge modes 0 to 3.
const std::array<std::string_view, kPanelNameCount> kPanelNames{{
    "JAN13 (EAN13), アドオン",                           // 0
    "JAN8 (EAN8), アドオン",                             // 1
    "UPC A, アドオン",                                   // 2
    "UPC E, アドオン",                                   // 3
    "書籍JANコード, 日本図書コード",                     // 4
    "定期刊行物JANコード, 雑誌コード",                   // 5
    "コーダバー (NW-7)",                                 // 6
    "CODE39 標準, フルASCII",                            // 7
    "CODE128",                                           // 8
    "GS1-128 (EAN128), 標準料金代理収納用 GS1-128",      // 9
    "CODE11",                                            // 10
    "CODE93",                                            // 11
    "ITF, GS1 ITF-14",                                   // 12
    "Interleaved 2 of 5",                                // 13
    "Code 2 of 5 (Industrial 2 of 5)",                   // 14
    "Matrix 2 of 5",                                     // 15
    "NEC 2 of 5 (COOP 2 of 5)",                          // 16
    "MSI (Plessey)",                                     // 17
    "郵便カスタマ",                                      // 18
    "PostNet",                                           // 19
    "GS1 データバー タイプ１, CC-A/B",                   // 20
    "GS1 データバー タイプ２, CC-A/B",                   // 21
    "GS1 データバー タイプ３, CC-A/B",                   // 22
    "QRコード, GS1QRコード",                             // 23
    "マイクロQRコード",                                  // 24
    "rMQRコード, GS1 rMQRコード",                        // 25
    "Data Matrix (ECC 200), GS1 Data Matrix",            // 26
    "PDF417, コンパクトPDF417",                          // 27
    "連番／複製オブジェクト配列",                        // mode 0
    "レコード順次取り込み配列",                          // mode 1
    "レコードちらし取り込み",                            // mode 2
    "任意取り込み",                                      // mode 3
}};

// Gives an empty view for negative values and for 32 or more, so a caller can test empty() instead
// of checking the range. For example, PanelName(29) is the entry for data-merge mode 1, while
// PanelName(-1) and PanelName(32) are empty.
std::string_view PanelName(int type) {
  // The cast to size_t happens only after both bounds are checked, so a negative int cannot wrap
  // into a huge index.
  return type >= 0 && type < kPanelNameCount ? kPanelNames[static_cast<std::size_t>(type)] : std::string_view();
}
