#include "merge/panel/mode_classes.h"

#include <cstddef>

namespace {

std::array<KumihanCtrlrConstructor, kKumihanModeCount>& KumihanClasses() {
  static std::array<KumihanCtrlrConstructor, kKumihanModeCount> classes{};
  return classes;
}

}  // namespace

// Modes 0 and 1 keep page settings in a block saved as presets; modes 1 to 3 keep a data-file
// history under their prefix.
// clang-format off
const std::array<KumihanFactoryRow, kKumihanModeCount> kKumihanFactory = {{
    {"SerialBCCtrlr", "Params_SBC", "QAVI5_PST_SerialMtrx.txt", "QAVI4_PST_Serial.txt", "", 158},
    {"LayoutCtrlr", "Params_Lay", "QAVI5_PST_RecordMtrx.txt", "QAVI4_PST_Layout.txt", "BCQDialog_Lay", 157},
    {"PageCtrlr", "", "", "", "BCQDialog_Page", 150},
    {"OneByOneCtrlr", "", "", "", "BCQDialog_OneByOne", 151},
}};
// clang-format on

void RegisterKumihanCtrlrClass(std::int16_t mode, KumihanCtrlrConstructor construct) {
  if (mode >= 0 && mode < kKumihanModeCount) KumihanClasses()[static_cast<std::size_t>(mode)] = construct;
}

KumihanCtrlrConstructor KumihanCtrlrClassOf(std::int16_t mode) {
  return mode >= 0 && mode < kKumihanModeCount ? KumihanClasses()[static_cast<std::size_t>(mode)] : nullptr;
}
