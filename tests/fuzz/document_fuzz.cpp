// libFuzzer target over the saved-document reader: the input is a whole document file, as a mail
// or a shared folder brings it. Opening it must end, opened or refused with a reason, without a
// fault; a document that opens must save and open again to the same model.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "host/doc/model.h"
#include "host/doc/persist.h"
#include "host/host_app.h"

namespace {

struct Setup {
  std::string folder;
  std::unique_ptr<host::HostApp> app;
  Setup() {
    char made[] = "/tmp/qavi-document-fuzz-XXXXXX";
    if (!mkdtemp(made)) std::abort();
    folder = made;
    host::HostOptions options;
    options.home = folder + "/home";
    app = std::make_unique<host::HostApp>(options);
  }
  ~Setup() {
    app.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Setup setup;
  const std::string file = setup.folder + "/input.svg", again = setup.folder + "/again.svg";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  std::unique_ptr<host::doc::Document> doc;
  std::string why;
  if (!host::doc::ReadDocumentFile(file, &doc, &why)) {
    if (why.empty()) {
      std::fprintf(stderr, "a refused document has no reason\n");
      std::abort();
    }
    return 0;
  }
  if (host::doc::WriteDocumentFile(*doc, again, &why) != kNoErr) {
    std::fprintf(stderr, "an opened document does not save: %s\n", why.c_str());
    std::abort();
  }
  std::unique_ptr<host::doc::Document> reopened;
  if (!host::doc::ReadDocumentFile(again, &reopened, &why)) {
    std::fprintf(stderr, "a saved document does not open again: %s\n", why.c_str());
    std::abort();
  }
  if (host::doc::CanonicalJson(*reopened) != host::doc::CanonicalJson(*doc)) {
    std::fprintf(stderr, "a saved document opens again to another model\n");
    std::abort();
  }
  return 0;
}
