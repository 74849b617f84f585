// The edge between the pure EAN/UPC encoders and the shared work record: the drawing steps, panels
// and controllers read the encoder's results from `QaviGlobals`.
#pragma once
#include "plugin/globals.h"
#include "symbologies/eanupc/ean_upc/ean_upc_encoding.h"

// Leaves an encoding in the work record: the text line, the add-on text and the encoded digits, each
// cut to its 255-byte field at a character boundary. An invalid encoding leaves all three empty;
// the encoded digits' length 0 then tells every reader that the data cannot be drawn.
void StoreEanUpcWorkStrings(const EanUpcEncoding& e, QaviGlobals& g);
