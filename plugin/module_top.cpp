/*
 * Holds the registered ModuleTop in a function-local static, copied over on each registration.
 */
#include "plugin/module_top.h"

namespace {
ModuleTop& ModuleTopStore() {
  static ModuleTop top;
  return top;
}
}  // namespace

void RegisterModuleTop(const ModuleTop& top) { ModuleTopStore() = top; }

const ModuleTop& TheModuleTop() { return ModuleTopStore(); }
