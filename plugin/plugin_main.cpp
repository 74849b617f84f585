// Entry point of the module.
#include "platform/plugin_api.h"

extern "C" __attribute__((visibility("default"))) AIErr PluginMain(const char*, const char*, void*) { return kNoErr; }
