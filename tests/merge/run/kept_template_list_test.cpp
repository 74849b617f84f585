// The list of templates with a kept copy is shared by every running copy of the program on the same
// settings: two copies keeping their templates' copies at the same time each find theirs listed
// afterwards, so each copy's template is offered back after a stop.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "merge/run/template_keep.h"
#include "plugin/globals.h"
#include "tests/support/data_files.h"
#include "tests/support/temp_dir.h"

namespace kept_template_list {

namespace fs = std::filesystem;

TEST(KeptTemplateList, CopiesListingAtOnceKeepEveryEntry) {
  testing_support::TempDir dir;
  auto globals = std::make_unique<QaviGlobals>();
  QaviGlobals* const saved = gQaviGlobals;
  gQaviGlobals = globals.get();
  const fs::path settings = dir.path() / "settings";
  fs::create_directories(settings);
  const std::string folder = settings.string() + "/";
  ASSERT_LT(folder.size(), sizeof globals->presetFolder);
  std::memcpy(globals->presetFolder, folder.c_str(), folder.size() + 1);

  constexpr int kTemplates = 40;
  std::vector<std::string> templates[2];
  for (int copy = 0; copy < 2; ++copy)
    for (int i = 0; i < kTemplates; ++i)
      templates[copy].push_back(
          testing_support::WriteBytes(dir.path(), "t" + std::to_string(copy) + "_" + std::to_string(i) + ".svg", "<svg/>")
              .string());
  const auto keepAll = [&](int copy) {
    int failed = 0;
    for (const std::string& t : templates[copy]) failed += KeepTemplateCopy(t) != kNoErr;
    return failed;
  };
  int go[2];
  ASSERT_EQ(pipe(go), 0);
  const pid_t other = fork();
  ASSERT_GE(other, 0);
  if (other == 0) {
    char c = 0;
    const bool started = read(go[0], &c, 1) == 1;
    _exit(started && keepAll(1) == 0 ? 0 : 1);
  }
  close(go[0]);
  ASSERT_EQ(write(go[1], "g", 1), 1);
  close(go[1]);
  EXPECT_EQ(keepAll(0), 0);
  int status = 0;
  ASSERT_EQ(waitpid(other, &status, 0), other);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  gQaviGlobals = saved;

  const std::string list = testing_support::ReadBytes(settings / kKeptCopyListFile);
  int missing = 0;
  for (const auto& copyTemplates : templates)
    for (const std::string& t : copyTemplates) missing += list.find(t + "\n") == std::string::npos;
  EXPECT_EQ(missing, 0) << list;
}

}  // namespace kept_template_list
