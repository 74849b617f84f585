#include "symbologies/eanupc/ean_upc/upca.h"

EanUpcEncoding EncodeUpca(std::string_view data, std::string_view addOn) { return EncodeEanUpc(data, addOn, 12); }
