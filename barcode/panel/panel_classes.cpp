/*
 * Holds the factory's row for each barcode type, indexed by type, and a registry that each
 * symbology family fills at start-up with its BarcodeCtrlrClass. A type's row says where its
 * parameter block lives (its slot) and whether the controller's constructor builds it whole; the
 * class registered for the same type says how it is built. Types outside 0 to kBarcodeTypeCount -
 * 1 never touch the tables: BarcodeSlot gives -1, registration does nothing, and
 * BarcodeCtrlrClassOf gives an empty class.
 */
#include "barcode/panel/panel_classes.h"

namespace {

// Rows the factory builds step by step: constructor false and no GS1 flag.
constexpr BarcodeFactoryRow Built(const char* ctrlr, const char* block, const char* file, const char* old,
                                  std::int32_t dialog, std::int16_t slot) {
  return {ctrlr, block, file, old, dialog, slot, false, -1};
}
// Rows built by the controller's constructor; only the two CODE128 rows pass a GS1 flag (0 and 1).
constexpr BarcodeFactoryRow Constructed(const char* ctrlr, const char* block, const char* file, const char* old,
                                        std::int32_t dialog, std::int16_t slot, std::int8_t gs1 = -1) {
  return {ctrlr, block, file, old, dialog, slot, true, gs1};
}

std::array<BarcodeCtrlrClass, kBarcodeTypeCount>& BarcodeClasses() {
  // A function-local static, so registration that runs during start-up finds the array built;
  // until a family registers, a type's class stays default, with Buildable() false.
  static std::array<BarcodeCtrlrClass, kBarcodeTypeCount> classes;
  return classes;
}

}  // namespace

// clang-format off
const std::array<BarcodeFactoryRow, kBarcodeTypeCount> kBarcodeFactory = {{
    Built("JAN13Ctrlr", "Params_JAN13", "QAVI5_PST_JAN13_EAN13.txt", "QAVI4_PST_JAN13_EAN13.txt", 101, 0),
    Built("JAN8Ctrlr", "Params_JAN8", "QAVI5_PST_JAN8_EAN8.txt", "QAVI4_PST_JAN8_EAN8.txt", 101, 1),
    Built("UPCACtrlr", "Params_UPCA", "QAVI5_PST_UPCA.txt", "QAVI4_PST_UPCA.txt", 101, 2),
    Built("UPCECtrlr", "Params_UPCE", "QAVI5_PST_UPCE.txt", "QAVI4_PST_UPCE.txt", 101, 3),
    Built("BOOKCtrlr", "Params_BOOK", "QAVI5_PST_Book_ISBN.txt", "QAVI4_PST_Book_ISBN.txt", 127, 4),
    Built("MAGZCtrlr", "Params_MAGZ", "QAVI5_PST_Magazine_J.txt", "QAVI4_PST_Magazine_J.txt", 128, 5),
    Built("NW7Ctrlr", "Params_NW7", "QAVI5_PST_NW7.txt", "QAVI4_PST_NW7.txt", 129, 6),
    Built("CODE39Ctrlr", "Params_CODE39", "QAVI5_PST_CODE39.txt", "QAVI4_PST_CODE39.txt", 130, 7),
    Constructed("CODE128Ctrlr", "Params_CODE128", "QAVI5_PST_CODE128.txt", "QAVI4_PST_CODE128_EAN128.txt", 131, 8, 0),
    Constructed("CODE128Ctrlr", "Params_CODE128", "QAVI5_PST_EAN128.txt", "QAVI4_PST_CODE128_EAN128.txt", 131, 9, 1),
    Built("CODE11Ctrlr", "Params_CODE11", "QAVI5_PST_CODE11.txt", "QAVI4_PST_CODE11.txt", 134, 16),
    Constructed("CODE93Ctrlr", "Params_CODE93", "QAVI5_PST_CODE93.txt", "QAVI4_PST_CODE93.txt", 135, 17),
    Built("ITFCtrlr", "Params_ITF", "QAVI5_PST_ITF_J.txt", "QAVI4_PST_ITF_J.txt", 132, 10),
    Built("TwoOf5Ctrlr", "Params_TOF", "QAVI5_PST_Interleaved2of5.txt", "QAVI4_PST_Interleaved2of5.txt", 133, 11),
    Built("CodeTOFCtrlr", "Params_TOF", "QAVI5_PST_Code2of5.txt", "QAVI4_PST_Code2of5.txt", 133, 12),
    Built("MtrxTOFCtrlr", "Params_TOF", "QAVI5_PST_Matrix2of5.txt", "QAVI4_PST_Matrix2of5.txt", 133, 13),
    Built("NecTOFCtrlr", "Params_TOF", "QAVI5_PST_NEC2of5.txt", "QAVI4_PST_NEC2of5.txt", 133, 14),
    Built("MSIPlssyCtrlr", "Params_TOF", "QAVI5_PST_MSIPlessey.txt", "QAVI4_PST_MSIPlessey.txt", 133, 15),
    Constructed("POSTCtrlr", "Params_POST", "QAVI5_PST_Post_J.txt", "QAVI4_PST_Post_J.txt", 136, 18),
    Constructed("PostNetCtrlr", "Params_PostNet", "QAVI5_PST_PostNet.txt", "QAVI4_PST_PostNet.txt", 137, 19),
    Built("RSS14Ctrlr", "Params_RSS", "QAVI5_PST_GS1DBType1.txt", "QAVI4_PST_RSS14.txt", 138, 20),
    Built("RSSLimitedCtrlr", "Params_RSS", "QAVI5_PST_GS1DBType2.txt", "QAVI4_PST_RSSLimited.txt", 138, 21),
    Built("RSSExpandedCtrlr", "Params_RSS", "QAVI5_PST_GS1DBType3.txt", "QAVI4_PST_RSSExpanded.txt", 138, 22),
    Built("QRCtrlr", "Params_QR", "QAVI5_PST_QR.txt", "QAVI4_PST_QR.txt", 139, 23),
    Constructed("MicroQRCtrlr", "Params_MicroQR", "QAVI5_PST_MicroQR.txt", "QAVI4_PST_MicroQR.txt", 140, 24),
    Constructed("rMQRCtrlr", "Params_rMQR", "QAVI7_PST_rMQR.txt", "", 849, 25),
    Constructed("DataMatrixCtrlr", "Params_DataMatrix", "QAVI5_PST_DataMatrix.txt", "QAVI4_PST_DataMatrix.txt", 152, 26),
    Constructed("PDF417Ctrlr", "Params_PDF417", "QAVI5_PST_PDF417.txt", "", 156, 27),
}};
// clang-format on

std::int16_t BarcodeSlot(std::int16_t type) {
  if (type < 0 || type >= kBarcodeTypeCount) return -1;
  // The array position is the type, so types 10 and 11 (CODE11, CODE93) sit at slots 16 and 17,
  // and types 12 to 17 move down by two: type 12 (ITF) takes slot 10 and type 17 slot 15, matching
  // the slot column of kBarcodeFactory.
  if (type >= 12 && type <= 17) return static_cast<std::int16_t>(type - 2);
  if (type == 10 || type == 11) return static_cast<std::int16_t>(type + 6);
  return type;
}

void RegisterBarcodeCtrlrClass(std::int16_t type, const BarcodeCtrlrClass& cls) {
  // A type out of range is ignored without notice; registering a default class makes the type
  // unbuildable again.
  if (type >= 0 && type < kBarcodeTypeCount) BarcodeClasses()[static_cast<std::size_t>(type)] = cls;
}

const BarcodeCtrlrClass& BarcodeCtrlrClassOf(std::int16_t type) {
  // Returned for types out of range: all pointers null and blockSize 0, so Buildable() is false.
  static const BarcodeCtrlrClass none;
  return type >= 0 && type < kBarcodeTypeCount ? BarcodeClasses()[static_cast<std::size_t>(type)] : none;
}
