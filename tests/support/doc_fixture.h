// A host with one new document and typed, balanced access to its suites.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "host/doc/documents.h"
#include "host/host_app.h"
#include "host/suites.h"
#include "tests/support/temp_dir.h"

namespace testing_support {

class DocumentHost {
 public:
  DocumentHost();
  ~DocumentHost();
  // Acquires a suite once; it is released when the host goes.
  template <class S>
  const S* Suite() {
    const S* s = nullptr;
    EXPECT_EQ(AcquireSuite(app.suiteObjects().Basic(), &s), kNoErr) << S::kName;
    releases_.push_back([this] { app.suiteObjects().Basic()->ReleaseSuite(S::kName, S::kVersion); });
    return s;
  }
  // What the host reports at the end (suites acquired here are released first).
  std::vector<std::string> Problems();

  TempDir home;
  host::HostApp app;
  host::doc::DocumentList& docs;
  host::doc::Document& doc;  // A4 portrait, CMYK
  AIArtHandle Handle(const host::doc::Art* art) { return art ? docs.Handle(doc, *art) : nullptr; }
  host::doc::Art* Art(AIArtHandle h) { return docs.Resolve(h); }

 private:
  void ReleaseAll();
  std::vector<std::function<void()>> releases_;
};

}  // namespace testing_support
