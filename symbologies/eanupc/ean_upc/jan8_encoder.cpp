/*
 * Passes JAN-8 data and its add-on to the shared EAN/UPC encoder with 8, and measures the symbol's
 * width using kJan8SymbolMm.
 */
#include "symbologies/eanupc/ean_upc/jan13.h"
#include "symbologies/eanupc/ean_upc/jan8.h"

EanUpcEncoding EncodeJan8(std::string_view data, std::string_view addOn) { return EncodeEanUpc(data, addOn, 8); }

double MeasureJan8Size(const EanUpcParams& p) { return MeasureEanUpcSize(p, kJan8SymbolMm); }
