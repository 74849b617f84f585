// "AI URL Suite": the browser is the toolkit's record of opened addresses.
#include <memory>

#include "host/host_app.h"
#include "host/suites.h"
#include "host/ui/toolkit.h"
#include "platform/suites/url.h"

namespace host::toolkit {
namespace {

// Opening an address launches nothing: it only appends to the toolkit state's opened-address list
// and the journal, so callers can read back what was asked for.
class UrlSuiteImpl final : public AIURLSuite {
 public:
  explicit UrlSuiteImpl(HostApp& app) : app_(app) {}
  AIBoolean IsBrowserAvailable() const override {
    const auto* s = State();
    return s && s->browserAvailable;
  }
  AIErr OpenURL(const char* url, AIBoolean* success) const override {
    // success is cleared first, so every early return leaves it false; a null url or no running
    // host is an error, but an unavailable browser is not.
    if (success) *success = false;
    auto* s = State();
    if (!url || !s) return kBadParameterErr;
    if (!s->browserAvailable) return kNoErr;
    app_.journal.Record(std::string("url ") + url);
    s->openedUrls.emplace_back(url);
    if (success) *success = true;
    return kNoErr;
  }

 private:
  HostApp& app_;
};

}  // namespace

void ProvideUrlSuite(HostApp& app, Suites& suites) {
  suites.Provide(AIURLSuite::kName, AIURLSuite::kVersion, std::make_shared<UrlSuiteImpl>(app));
}

}  // namespace host::toolkit
