// The parameter keys of the Micro QR block, shared by its art tags and preset records: the
// QR-family core rows, then C, M, N, N0 and k. E and J (the mode with its older code), G and n
// (the module size in mm and in points) and H (the data) are read and written by hand.
#pragma once
#include <array>
#include <string_view>

#include "barcode/record_schema.h"
#include "symbologies/matrix/micro_qr/micro_qr_params.h"
#include "symbologies/matrix/qr_family/qr_family_records.h"

using MicroQrKey = RecordKey<MicroQrParams>;
extern const std::array<MicroQrKey, 23> kMicroQrKeys;
const MicroQrKey& MicroQrKeyOf(std::string_view key);

// Keys that stand as they are in the older tag layout too.
bool IsMicroQrFixedKey(std::string_view key);

// The order of the tags (after the marker) and of the preset record, every key named.
inline constexpr std::string_view kMicroQrTagOrder[] = {"B", "C", "E", "J", "G", "I", "K",  "L",  "M", "H",
                                                        "N", "N0", "a", "b", "c", "d", "d0", "e",  "f", "g",
                                                        "h", "i",  "j", "n", "k", "A2", "A3", "A4"};
inline constexpr std::string_view kMicroQrPresetOrder[] = {"B", "C", "E", "J", "G", "I", "K",  "L",  "M", "H",
                                                           "N0", "N", "a", "b", "c", "d", "d0", "e",  "f", "g",
                                                           "h", "i",  "j", "n", "k", "A2", "A3", "A4"};
// The tag reader's order of the table's rows after the mode and the data: the required B C I K,
// then L M, the required N, then the rest (n or G read by hand before k).
inline constexpr std::string_view kMicroQrTagReadOrder[] = {"B", "C", "I", "K", "L", "M", "N", "N0",
                                                            "a", "b", "c", "d", "d0", "e", "f", "g",
                                                            "h", "i", "j", "k", "A2", "A3", "A4"};

// The hand-kept fields under the Micro QR block's names (engine mode, mode, panel data).
inline qr_family::HandFields MicroQrHandFields(const MicroQrParams& p) {
  return {p.engineMode, p.mode, p.moduleSize, qr_family::FieldText(p.data, sizeof p.data),
          qr_family::FieldText(p.panelData, sizeof p.panelData), p.lineEndCode};
}
