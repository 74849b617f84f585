// The host program's document actions. Each returns an empty text on success, else the reason.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "host/driver.h"
#include "host/host_app.h"

namespace cli {

// document new [width=MM] [height=MM] [color=cmyk|rgb|gray]: A4 portrait in CMYK unless told
// otherwise; the plug-in then hears that a document was opened.
std::string DocumentNew(host::HostApp& app, host::PluginDriver& driver, const std::vector<std::string>& options);
std::string DocumentOpen(host::HostApp& app, host::PluginDriver& driver, const std::filesystem::path& path);
std::string DocumentSave(host::HostApp& app, const std::filesystem::path& path);
std::string DocumentClose(host::HostApp& app);
// export PATH [dpi=N]: the format by the extension (.png, .pdf, .svg); 300 dpi unless told.
std::string ExportDocument(host::HostApp& app, const std::filesystem::path& path, const std::vector<std::string>& options);
// select all|none; the plug-in then hears that the selection changed, as after a user's click.
std::string Select(host::HostApp& app, host::PluginDriver& driver, const std::string& what);
// dump PATH: the current document's model as canonical JSON.
std::string Dump(host::HostApp& app, const std::filesystem::path& path);
// undo: the current document's last step.
std::string UndoLastStep(host::HostApp& app);

}  // namespace cli
