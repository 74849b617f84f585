// The module started in the stand-in host with a folder for data files, and the work record's
// data-file fields at hand.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "merge/data/data_file_io.h"
#include "plugin/globals.h"
#include "tests/plugin/module_fixture.h"
#include "tests/support/data_files.h"
#include "tests/support/temp_dir.h"

namespace data_file_test {

class DataFileTest : public module_test::ModuleTest {
 protected:
  void SetUp() override {
    ModuleTest::SetUp();
    Start();
    ASSERT_NE(gQaviGlobals, nullptr);
  }
  void TearDown() override {
    SetDataFileIo(nullptr);
    ModuleTest::TearDown();
  }
  QaviGlobals& g() { return *gQaviGlobals; }
  const std::filesystem::path& folder() const { return folder_.path(); }
  std::string Write(std::string_view name, std::string_view bytes) {
    return testing_support::WriteBytes(folder(), name, bytes).string();
  }
  // The data-file fields a reader takes from the work record.
  void UseFormat(std::int16_t separator, std::int32_t encoding = 1, std::int32_t bom = 0) {
    g().separatorInUse = separator;
    g().dataFileEncoding = encoding;
    g().dataFileBom = bom;
  }

 private:
  testing_support::TempDir folder_{testing_support::TempDir::kMemory};
};

// Closes a stream at the end of a scope.
struct OpenFile {
  explicit OpenFile(const std::string& path) : stream(OpenFileUtf8Path(path, "rb")) {}
  ~OpenFile() {
    if (stream) std::fclose(stream);
  }
  std::FILE* stream;
};

}  // namespace data_file_test
