// How the serial panel starts a run of its mode.
#pragma once
#include <cstdint>

#include "platform/host_types.h"

class KumihanCtrlr;

// Runs kind 1 (one page), 2 (pages on added artboards) or 3 (pages into documents, printed with
// print) of the controller through the data-merge run; artboardLimit is the page settings'
// artboards per document (null for one page). The run's result.
AIErr StartSerialRun(KumihanCtrlr& ctrlr, std::int16_t kind, bool print, std::int16_t* artboardLimit);
