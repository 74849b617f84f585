// First use: the heavier part of start-up, run from the first menu command or document opening.
#pragma once
#include "platform/host_types.h"

class QAVI4Plugin;

// In order: the preset folder "QAVI7 User Settings"; the host version and installation check with
// the encoder work buffers; the migration of older presets and the copy of missing defaults; the
// preset manager; the text-width adjustment controller with its parameters; the general
// preferences; the fallback encoding. Any failure, returned or thrown, gives 'EPN ' (the caller
// clears the first-use flag). Objects made by an earlier attempt are kept, never made twice.
AIErr LazyInitialize(QAVI4Plugin* plugin, SPPluginRef self);
