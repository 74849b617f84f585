// The parameter keys of the QR Code block: the QR-family rows and QR Code's own, and the orders its
// art tags and preset records are written and read in.
#pragma once
#include <array>
#include <string_view>

#include "symbologies/matrix/qr/qr_params.h"
#include "symbologies/matrix/qr_family/qr_family_keys.h"

using QrKey = RecordKey<QrParams>;
// Every row of the QR block: the shared rows, then A, C, D, F, M, N, O, S and r.
extern const std::array<QrKey, 32> kQrKeys;
const QrKey& QrKeyOf(std::string_view key);

// The order of the QR tags (after the marker) and of the QR preset record, every key named; "H"
// stands for the data or format data, whichever the data format kind keeps.
inline constexpr std::string_view kQrTagOrder[] = {
    "A", "B", "C",  "D", "E", "J", "F", "G", "I", "K", "L", "M", "N", "O",  "H",  "S",  "T",  "T0", "U", "V", "a",
    "b", "c", "d", "d0", "e", "f", "g", "h", "i", "j", "n", "o", "p", "q", "r", "A2", "A3", "A4"};
inline constexpr std::string_view kQrPresetOrder[] = {
    "A", "B", "C",  "D", "E", "J", "F", "G", "I", "K", "L", "M", "N", "O",  "H",  "S",  "T0", "T",  "U", "V", "a",
    "b", "c", "d", "d0", "e", "f", "g", "h", "i", "j", "n", "o", "p", "q", "r", "A2", "A3", "A4"};
// The tag reader's order of the table's rows after N and O (read first): the required A B C D F I
// K, then L M S, the required T, then the rest.
inline constexpr std::string_view kQrTagReadOrder[] = {"A", "B", "C", "D", "F", "I", "K",  "L",  "M",  "S",
                                                       "T", "T0", "U", "a", "b", "c", "d", "d0", "e", "f",
                                                       "g", "h",  "i", "j", "p", "q", "r", "A2", "A3", "A4"};

// The data format kinds whose symbols keep the format data (P) in place of the data (H).
constexpr bool QrKeepsFormatData(std::int16_t kind) { return kind >= 2 && kind <= 16; }
