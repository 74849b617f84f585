// A stand-in host, the module's suites and a `QaviGlobals` record whose preset folder is
// "QAVI7 User Settings" in a fresh home folder: what the preset store needs, without start-up.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/host_app.h"
#include "host/suites.h"
#include "plugin/globals.h"
#include "plugin/presets/preset_file_format.h"
#include "plugin/presets/preset_file_io.h"
#include "plugin/suites.h"
#include "tests/support/temp_dir.h"

namespace preset_test {

inline std::string ReadBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Preset files whose writes all fail (a full disk), read as they are.
class FailingWriteIo : public PresetFileIo {
 public:
  bool Write(const std::string&, std::string_view) override { return false; }
};

inline std::filesystem::path Fixture(const std::string& name) {
  return std::filesystem::path(QAVI_TEST_FIXTURES) / "presets" / name;
}

// Bytes of a hand-made fixture of tests/fixtures/presets.
inline std::string FixtureBytes(const std::string& name) {
  const std::string bytes = ReadBytes(Fixture(name));
  EXPECT_FALSE(bytes.empty()) << name;
  return bytes;
}

class PresetStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::HostOptions options;
    options.home = home_.path();
    options.pluginFile = home_.path() / "plugin" / "QAVI7.aip";
    app_ = std::make_unique<host::HostApp>(options);
    sSPBasic = app_->suiteObjects().Basic();
    suites_ = std::make_unique<Suites>();
    ASSERT_EQ(suites_->Error(), kNoErr);
    globals_ = std::make_unique<QaviGlobals>();
    gQaviGlobals = globals_.get();
    globals_->presetStoreUsable = 1;
    globals_->presetFormat = 1;
    globals_->fallbackEncoding = 256;
    std::filesystem::create_directories(folder());
    const std::string f = folder().string() + "/";
    f.copy(globals_->presetFolder, f.size());
    globals_->presetFolder[f.size()] = '\0';
  }
  void TearDown() override {
    SetPresetFileIo(nullptr);
    gQaviGlobals = nullptr;
    suites_.reset();
    sSPBasic = nullptr;
    const auto problems = app_->Problems();  // prompts left unanswered, contexts, suites, leaks
    EXPECT_TRUE(problems.empty()) << problems.front();
    app_.reset();
  }
  std::filesystem::path folder() const { return home_.path() / "QAVI7 User Settings"; }
  std::string PathOf(const std::string& file) const { return (folder() / file).string(); }
  // Copies a fixture into the preset folder under file and returns its path.
  std::string Install(const std::string& fixture, const std::string& file) {
    WriteBytes(folder() / file, FixtureBytes(fixture));
    return PathOf(file);
  }
  void QueueOk() { app_->user.Queue({host::Answer::Kind::kOk, ""}); }
  const std::filesystem::path& home() const { return home_.path(); }
  host::HostApp& app() { return *app_; }
  QaviGlobals& globals() { return *globals_; }

 private:
  testing_support::TempDir home_;
  std::unique_ptr<host::HostApp> app_;
  std::unique_ptr<Suites> suites_;
  std::unique_ptr<QaviGlobals> globals_;
};

// bytes with every CR LF made end (LF or CR), as an editor or a text-mode transfer leaves them.
inline std::string WithLineEnds(std::string_view bytes, std::string_view end) {
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes.substr(i, 2) == "\r\n") {
      out += end;
      ++i;
    } else {
      out += bytes[i];
    }
  }
  return out;
}

// A record this version wrote, in the escaped form whatever form it was written in (an escaped
// record as it stands; one of the earlier form loses its mark line and has its texts escaped), so
// that a case may plant any bytes in a value with EscapePresetText.
inline std::string EscapedForm(std::string_view record) {
  if (record.starts_with("$\t\t")) return std::string(record);
  const std::size_t nameEnd = record.find("\r\n");
  std::string out = "$\t\t" + std::string(record.substr(2, nameEnd - 2)) + "\r\n";
  std::size_t at = nameEnd + 2;
  if (record.substr(at, 5) == "~\t1\r\n") at += 5;
  for (std::size_t end; (end = record.find("\r\n", at)) != std::string_view::npos; at = end + 2) {
    const std::string_view line = record.substr(at, end - at);
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) out.append(line);
    else out.append(line.substr(0, tab + 1)).append(EscapePresetText(line.substr(tab + 1)));
    out.append("\r\n");
  }
  return out;
}

// The keys of a record's value lines, in their order.
inline std::vector<std::string> RecordKeys(std::string_view record) {
  std::vector<std::string> keys;
  for (std::size_t at = record.find("\r\n"); at != std::string_view::npos;) {
    const std::size_t start = at + 2;
    const std::size_t tab = record.find('\t', start);
    if (tab == std::string_view::npos) break;
    // The line after the name line of a record of the earlier form ("~" TAB "1") holds no value.
    if (record.substr(start, tab - start) != "~" || !keys.empty()) keys.emplace_back(record.substr(start, tab - start));
    at = record.find("\r\n", tab);
  }
  return keys;
}

// The record without the lines of the keys.
inline std::string RecordWithout(std::string record, const std::vector<std::string>& keys) {
  for (const std::string& k : keys) {
    const std::size_t at = record.find("\r\n" + k + "\t");
    if (at != std::string::npos) record.erase(at, record.find("\r\n", at + 2) - at);
  }
  return record;
}

// The record with value lines added at its end: before its end line "$" CR LF where it has one
// (a record this version writes), else after its last line.
inline std::string WithLines(std::string record, std::string_view lines) {
  const bool ended = record.ends_with("\r\n$\r\n");
  record.insert(ended ? record.size() - 3 : record.size(), lines);
  return record;
}

}  // namespace preset_test
