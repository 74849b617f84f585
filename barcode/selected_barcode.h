// The one selected barcode symbol, for the command that edits it.
#pragma once
#include <cstdint>

#include "platform/host_types.h"

inline constexpr std::uint16_t kNoBarcodeType = 0xFFFF;

inline constexpr const char* kSelectOneBarcodeMessage = "バーコードQAVIで作成したバーコードをひとつ選択してください。";

// The panel type (0 to 27) of the one selected symbol group. 0xFFFF when the selection cannot be
// read (silently), when no symbol or more than one is selected (the user is told to select one),
// or when the symbol's kind belongs to no panel.
std::uint16_t FindSelectedBarcodeType();
