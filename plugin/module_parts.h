// The parts of the module that sit above the frame: every symbology family and the data merge.
#pragma once

// Registers each part with the frame: every family's controller classes with the controller
// factory, the data merge's modes with it and the data merge's part (DataMergePart). Start-up
// calls it once. Defined above every part (module/module_parts.cpp), so that the frame includes
// none of them.
void RegisterModuleParts();
