// The names of the barcode panel types 0 to 27 and of the four data-merge modes (entries 28 to 31).
// A panel's name is its menu text, its panel title and the tail of its undo text.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

inline constexpr int kPanelNameCount = 32;
inline constexpr int kFirstKumihanPanelName = 28;

extern const std::array<std::string_view, kPanelNameCount> kPanelNames;

// The name of panel type (0 to 27) or of data-merge mode type - 28; empty outside 0 to 31.
std::string_view PanelName(int type);
