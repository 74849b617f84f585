// The start data of a barcode symbol for the serial mode: the data as entered, read from the
// symbol's parameter block, with its second part joined by "&", and whether the entered data holds a
// check digit of the user's (which a serial step would not recompute).
#pragma once
#include <string>

#include "barcode/barcode_types.h"
#include "plugin/params_header.h"

struct SerialBarcodeData {
  std::string value;              // UTF-8
  bool checkDigitWarning = false;  // the data carries a check digit the user typed
};

// The start data of a symbol of kind whose parameter block (as ReadTagsByKind fills it) is block.
// Where a second part is named, the value is the main data with every "&" doubled, "&", and the
// second part (only when that is not empty). A kind without start data gives nothing.
SerialBarcodeData SerialDataOfBarcode(BarcodeKind kind, const ParamsHeader& block);

// main with every "&" doubled, then "&" and second when second is not empty.
std::string JoinSerialParts(std::string_view main, std::string_view second);
