// The host program's actions that play the user during a long operation and inspect the host:
// selection by id, the text focus, scripted cancel and keys, and the host's journal. Each returns
// an empty text on success, else the reason.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "host/driver.h"
#include "host/host_app.h"

namespace cli {

// select id ID [ID...]: exactly the objects with these stable ids (as dump shows them) are
// selected, each with everything inside it; the plug-in then hears that the selection changed.
std::string SelectIds(host::HostApp& app, host::PluginDriver& driver, const std::vector<std::string>& ids);
// text ID select FROM TO: the text focus goes to the story of frame ID, with the selection
// [FROM, TO) in UTF-16 units of the story.
std::string TextSelect(host::HostApp& app, const std::string& id, const std::string& from, const std::string& to);
// cancel after N: from the N-th cancel query of the progress bar on (counted from now), the user
// has cancelled, until the progress bar closes.
std::string CancelAfter(host::HostApp& app, const std::string& n);
// key shift|alt|ctrl down after N: the key goes down at the N-th ProcessPendingEvents from now.
std::string KeyAfter(host::HostApp& app, const std::string& key, bool down, const std::string& n);
// journal PATH: the host's journal, one entry a line.
std::string WriteJournal(host::HostApp& app, const std::filesystem::path& path);
// fail "OP" [N] [CODE]: the host operation OP (a name the host's fault injector counts, such as
// "document.write") fails on its N-th call, or on every call without N, with CODE: a number
// ("-108") or a four-character code ("FILE"), 'FILE' when not given.
std::string FailOperation(host::HostApp& app, const std::vector<std::string>& words);

}  // namespace cli
