// The parameter keys of the rMQR block: the QR-family rows and rMQR's own, and the orders its art
// tags and preset records are written and read in.
#pragma once
#include <array>
#include <string_view>

#include "symbologies/matrix/qr_family/qr_family_keys.h"
#include "symbologies/matrix/rmqr/rmqr_params.h"

using RmqrKey = RecordKey<RmqrParams>;
// Every row of the rMQR block: the shared rows, then C (the automatic strategy, 0 when missing)
// and D (the version choice).
extern const std::array<RmqrKey, 25> kRmqrKeys;
const RmqrKey& RmqrKeyOf(std::string_view key);

// The order of the rMQR tags (after the marker) and of the rMQR preset record.
inline constexpr std::string_view kRmqrTagOrder[] = {"B", "C", "D", "E", "J", "G", "I",  "K",  "L",  "H", "T",
                                                     "T0", "U", "V", "a", "b", "c", "d", "d0", "e", "f", "g",
                                                     "h", "i", "j", "n", "o", "p", "q", "A2", "A3", "A4"};
inline constexpr std::string_view kRmqrPresetOrder[] = {"B", "C", "D", "E", "J", "G", "I",  "K",  "L",  "H", "T0",
                                                        "T", "U", "V", "a", "b", "c", "d", "d0", "e", "f", "g",
                                                        "h", "i", "j", "n", "o", "p", "q", "A2", "A3", "A4"};
// The tag reader's order of the table's rows: the required B, C, the required D, I, K, then L, the
// required T, then the rest.
inline constexpr std::string_view kRmqrTagReadOrder[] = {"B", "C", "D", "I", "K", "L", "T",  "T0", "U",
                                                         "a", "b", "c", "d", "d0", "e", "f", "g", "h",
                                                         "i", "j", "p", "q", "A2", "A3", "A4"};
