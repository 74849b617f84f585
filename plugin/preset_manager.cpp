/*
 * Deletes the preset manager; the plug-in object's shutdown calls it.
 */
#include "plugin/preset_manager.h"

#include "plugin/frame_services.h"

void DeletePresetManager(PresetManager* manager) { delete manager; }
