// A move into place that says what it expects under the target's name (os::ReplaceFile with what
// os::LookAtFile saw): nothing, and it never replaces a file put there since; or the file it saw,
// and a file written again in place or another file put there instead is not replaced either. A
// refused move gives kFileChangedErr with the name, leaves both files as they were, and a later move
// that expects the new file takes the same source.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/win/services.h"
#include "tests/support/data_files.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(MoveIntoPlace, AMoveThatExpectsWhatItSawReplacesNothingElse) {
  struct Row {
    const char* name;
    bool before;                                 // a file stands under the name when it is looked at
    std::function<void(const fs::path&)> after;  // what happens to the name between the look and the move
  };
  const Row rows[] = {
      {"free, still free", false, nullptr},
      {"free, a file put there", false, [](const fs::path& t) { testing_support::WriteBytes(t.parent_path(), t.filename().string(), "another's"); }},
      {"a file, still the same", true, nullptr},
      {"a file, written again in place", true,
       [](const fs::path& t) { testing_support::WriteBytes(t.parent_path(), t.filename().string(), "seen, and more"); }},
      {"a file, another put in its place", true,
       [](const fs::path& t) {
         testing_support::WriteBytes(t.parent_path(), "other.tmp", "seen");
         fs::rename(t.parent_path() / "other.tmp", t);
       }},
      {"a file, gone", true, [](const fs::path& t) { fs::remove(t); }},
  };
  testing_support::TempDir dir;
  int i = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const fs::path target = dir.path() / ("target" + std::to_string(++i) + ".svg");
    const fs::path source = testing_support::WriteBytes(dir.path(), "made" + std::to_string(i) + ".tmp", "made");
    if (row.before) testing_support::WriteBytes(dir.path(), target.filename().string(), "seen");
    const os::FileStanding seen = os::LookAtFile(target.string(), false);
    ASSERT_EQ(seen.exists, row.before);
    if (row.after) row.after(target);
    const bool changed = row.after != nullptr;
    const std::string standing = fs::exists(target) ? testing_support::ReadBytes(target) : "";
    AIErr failure = kNoErr;
    std::string inTheWay;
    EXPECT_EQ(os::ReplaceFile(source.string(), target.string(), os::TargetLink::kRefused, &failure, &inTheWay, &seen),
              !changed);
    if (!changed) {
      EXPECT_EQ(testing_support::ReadBytes(target), "made");
      EXPECT_FALSE(fs::exists(source));
      continue;
    }
    EXPECT_EQ(failure, kFileChangedErr);
    EXPECT_EQ(inTheWay, target.string());
    EXPECT_EQ(fs::exists(target) ? testing_support::ReadBytes(target) : "", standing);
    EXPECT_EQ(testing_support::ReadBytes(source), "made");
    // Judged anew, the move that expects what stands there now is made.
    const os::FileStanding now = os::LookAtFile(target.string(), false);
    EXPECT_TRUE(os::ReplaceFile(source.string(), target.string(), os::TargetLink::kRefused, &failure, &inTheWay, &now));
    EXPECT_EQ(testing_support::ReadBytes(target), "made");
  }
}

}  // namespace
