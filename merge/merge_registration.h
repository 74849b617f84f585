// The data merge's registration: its four modes' controller classes with the controller factory,
// and its part of the frame's first use and shutdown (DataMergePart). Called once at start-up, from
// the module's composition.
#pragma once

void RegisterDataMerge();
