// The script's arrange actions, as the user's Move and Rotate commands: `move DX DY` (millimetres,
// y up) and `rotate DEGREES` (counter-clockwise about the centre of the selection's bounds), on the
// objects of the current layer that hold a selected object (a group moves as a whole), and `select N`, which selects the Nth object of the
// current layer. Each returns an empty text on success, else the reason.
#pragma once
#include <string>

#include "host/driver.h"
#include "host/host_app.h"

namespace cli {

std::string MoveSelection(host::HostApp& app, const std::string& dx, const std::string& dy);
std::string RotateSelection(host::HostApp& app, const std::string& degrees);
// Deletes the selected objects, as the Delete command does (an object goes with everything inside
// it); the plug-in then hears that the selection changed.
std::string DeleteSelection(host::HostApp& app, host::PluginDriver& driver);
// The Nth object (1 the bottom one) at the top level of the current layer, alone, with everything
// inside it; the plug-in then hears that the selection changed.
std::string SelectNth(host::HostApp& app, host::PluginDriver& driver, const std::string& n);

}  // namespace cli
