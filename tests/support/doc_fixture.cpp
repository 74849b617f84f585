/*
 * Starts a host whose home and plug-in file lie in a fresh temporary folder, and opens one new
 * document. This relies on the members' declaration order (home, app, docs, then doc). Acquired
 * suites are released before destruction and before Problems reports.
 */
#include "tests/support/doc_fixture.h"

namespace testing_support {

namespace {
host::HostOptions Options(const std::filesystem::path& home) {
  host::HostOptions o;
  o.home = home;
  o.pluginFile = home / "plugin" / "QAVI7.aip";
  return o;
}
}  // namespace

DocumentHost::DocumentHost()
    : app(Options(home.path())), docs(host::doc::Documents(app)), doc(docs.New(595.2756, 841.8898, kDocCMYKColorModel)) {}

DocumentHost::~DocumentHost() { ReleaseAll(); }

void DocumentHost::ReleaseAll() {
  for (auto& r : releases_) r();
  releases_.clear();
}

std::vector<std::string> DocumentHost::Problems() {
  ReleaseAll();
  return app.Problems();
}

}  // namespace testing_support
