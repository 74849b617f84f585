// The start data of a barcode symbol for the serial mode: the data as entered, read from the
// symbol's parameter block by its symbology (the symbology table's `serialStartData`), with its
// second part joined by "&", and whether the entered data holds a check digit of the user's (which
// a serial step would not recompute).
#pragma once
#include <string>

#include "barcode/barcode_types.h"
#include "barcode/merge_data/serial_start_data.h"
#include "plugin/params_header.h"

using SerialBarcodeData = SerialStartData;

// The start data of a symbol of kind whose parameter block (as ReadTagsByKind fills it) is block.
// Where a second part is named, the value is the main data with every "&" doubled, "&", and the
// second part (only when that is not empty). A kind without start data gives nothing.
SerialBarcodeData SerialDataOfBarcode(BarcodeKind kind, const ParamsHeader& block);

// The first value of the sequence of such a symbol and its reading (SerialSequenceStartOf,
// merge/fill/serial_copy.h); an empty value for a kind without start data.
SerialSequenceStart SerialSequenceOfBarcode(BarcodeKind kind, const ParamsHeader& block);

// "チェック文字を 5 から 0 に訂正しました" when the start data hold check characters the user typed
// that the symbol's check-and-correct option replaced (its copies get the right ones); "" otherwise.
std::string SerialStartCorrection(BarcodeKind kind, const ParamsHeader& block);
