// Paths of the data merge: environment references and separators in paths from data, the text-file
// choosers with their filter and remembered folder, the path shown for a chosen file, and files
// opened and renamed by UTF-8 path.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "merge/data/data_file.h"
#include "merge/data/data_file_io.h"
#include "merge/data/data_paths.h"
#include "merge/data/record_tokenizer.h"
#include "plugin/errors.h"
#include "tests/merge/data/data_file_env.h"

namespace data_file_test {
namespace {

using host::Answer;

// An absolute path of n + 1 characters.
std::string RootedPath(std::size_t n) {
  // One character more than n: RootedPath(300) gives 301 characters, one past the 300-character
  // limit that the chooser and NormalizePathUtf8 cases below refuse.
  std::string path(n + 1, 'l');
  path[0] = '/';
  return path;
}

class DataPathsTest : public DataFileTest {
 protected:
  // The expected expansion of %USERPROFILE% is built from the host's configured home, so the cases
  // do not depend on the machine running them.
  std::string Home() { return app().Options().home.string(); }
};

TEST_F(DataPathsTest, ExpandPathEnvironment) {
  struct Case {
    std::string path;
    bool expands;
    std::string expanded;  // when it expands
    std::string pathAfter;  // the path as the caller keeps it
  };
  const std::string home = Home();
  // The expansion is home + "/" + longName. With a home of 20 characters, longName is 280 and the
  // expansion is 20 + 1 + 280 = 301 characters, so the call refuses it.
  const std::string longName(300 - home.size(), 'n');  // the expansion passes 299 characters
  const Case cases[] = {
      {"%USERPROFILE%\\img\\a.png", true, home + "/img/a.png", "%USERPROFILE%/img/a.png"},
      {"%NO SUCH%/a.png", true, "%NO SUCH%/a.png", "%NO SUCH%/a.png"},
      {"%a;b%\\x", true, "%a;b%/x", "%a;b%/x"},
      {"%QAVI_SURELY_UNSET_42%/x", true, "%QAVI_SURELY_UNSET_42%/x", "%QAVI_SURELY_UNSET_42%/x"},
      {"%%USERPROFILE%", true, "%" + home, "%%USERPROFILE%"},
      // The "%" of "%/%" names nothing; the next one starts a reference.
      {"50%/%USERPROFILE%", true, "50%/" + home, "50%/%USERPROFILE%"},
      {"C:/data\\img/sub\\b.png", true, "C:/data/img/sub/b.png", "C:/data/img/sub/b.png"},
      {"画像\\写真.jpg", true, "画像/写真.jpg", "画像/写真.jpg"},
      {"%USERPROFILE%/" + longName, false, "", "%USERPROFILE%/" + longName},
      {std::string(299, 'p'), true, std::string(299, 'p'), std::string(299, 'p')},
  };
  // For each case, ExpandPathEnvironment rewrites the caller's buffer in place, turning
  // backslashes into slashes but keeping references. The result goes to expanded only when it
  // returns true. The "(unchanged)" sentinel shows that a refusal writes nothing there.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    char path[kDataFilePathBytes + 100];
    std::strcpy(path, c.path.c_str());
    char expanded[kDataFilePathBytes];
    std::strcpy(expanded, "(unchanged)");
    EXPECT_EQ(ExpandPathEnvironment(path, expanded), c.expands);
    EXPECT_EQ(std::string(expanded), c.expands ? c.expanded : "(unchanged)");
    EXPECT_EQ(std::string(path), c.pathAfter);
  }
  // A plain path of 300 characters is refused, while the 299-character path in the table expands
  // unchanged.
  char tooLong[400];
  std::strcpy(tooLong, std::string(300, 'p').c_str());
  char expanded[kDataFilePathBytes] = "";
  EXPECT_FALSE(ExpandPathEnvironment(tooLong, expanded)) << "a path of 300 characters";
}

// Each call appends name, NUL, patterns, NUL. The whole list keeps one extra closing NUL, and an
// empty name appends nothing. Worked: "TEXT Files" (10) + 1 + "*.txt;*.tab;*.csv" (17) + 1 + 1 =
// 30. Adding "All\0*.*\0" brings it to 38.
TEST_F(DataPathsTest, AppendFileFilterBuildsNamePatternPairs) {
  std::u16string filter;
  AppendFileFilter(filter, "", "*.txt");
  EXPECT_TRUE(filter.empty());
  AppendFileFilter(filter, kTextFileFilterName, kTextFileFilterPatterns);
  EXPECT_EQ(filter, std::u16string(u"TEXT Files\0*.txt;*.tab;*.csv\0\0", 30));
  AppendFileFilter(filter, "All", "*.*");
  EXPECT_EQ(filter, std::u16string(u"TEXT Files\0*.txt;*.tab;*.csv\0All\0*.*\0\0", 38));
}

TEST_F(DataPathsTest, ChooseDataFileRemembersTheFolder) {
  const std::string first = Write("a.csv", "x");
  std::filesystem::create_directories(folder() / "sub");
  const std::string second = (folder() / "sub" / "b.txt").string();
  char path[kDataFilePathBytes] = "";
  // The dialog opens in g().fileChooserPath. After a choice, that variable holds the chosen file's
  // folder, not the file.
  std::strcpy(g().fileChooserPath, "/start/here");

  // The scripted user answers the next dialog with this path, as if the file were picked.
  app().user.Queue({Answer::Kind::kText, first});
  ASSERT_EQ(ChooseDataFile("データファイルを選択", path), kNoErr);
  EXPECT_STREQ(path, first.c_str());
  EXPECT_STREQ(g().fileChooserPath, folder().string().c_str());
  // The journal records the start folder and the filter passed to the host. Find returns a
  // negative value when the entry is absent.
  EXPECT_GE(app().journal.Find("dialog.open-file from \"/start/here\" filter TEXT Files=*.txt;*.tab;*.csv"), 0);
  ASSERT_EQ(app().user.Shown().back(), "open-file: データファイルを選択");

  // The next dialog starts in that folder; the QR panel's chooser shares it.
  app().user.Queue({Answer::Kind::kText, second});
  // ChooseTextFile reads and updates the same fileChooserPath, so it starts where ChooseDataFile
  // left off.
  ASSERT_EQ(ChooseTextFile("QR", path), kNoErr);
  EXPECT_STREQ(path, second.c_str());
  EXPECT_GE(app().journal.Find("dialog.open-file from \"" + folder().string() + "\""), 0);
  EXPECT_STREQ(g().fileChooserPath, (folder() / "sub").string().c_str());

  // A cancel returns the host's result and changes nothing.
  app().user.Queue({Answer::Kind::kCancel, ""});
  EXPECT_EQ(ChooseDataFile("x", path), kCanceledErr);
  EXPECT_STREQ(path, second.c_str());
  EXPECT_STREQ(g().fileChooserPath, (folder() / "sub").string().c_str());

  // A path over the 300-character limit is refused as too long, nothing changed.
  app().user.Queue({Answer::Kind::kText, RootedPath(300)});
  EXPECT_EQ(ChooseDataFile("x", path), kPathTooLongErr);
  EXPECT_STREQ(path, second.c_str());
  EXPECT_STREQ(g().fileChooserPath, (folder() / "sub").string().c_str());
  // Every queued answer must have been consumed by a dialog. A leftover means a chooser did not
  // ask.
  app().user.CheckNothingLeft();
  EXPECT_TRUE(app().user.Failures().empty());
}

// On success the normalized path is written to out. A 301-character path returns kDataOpenErr and
// leaves out as it was.
TEST_F(DataPathsTest, NormalizePathUtf8) {
  char out[kDataFilePathBytes] = "(unchanged)";
  ASSERT_EQ(NormalizePathUtf8("/data/in/データ.csv", out), kNoErr);
  EXPECT_STREQ(out, "/data/in/データ.csv");
  EXPECT_EQ(NormalizePathUtf8(RootedPath(300), out), kDataOpenErr);
  EXPECT_STREQ(out, "/data/in/データ.csv");
}

TEST_F(DataPathsTest, OpenAndRenameByUtf8Path) {
  const std::string path = Write("元データ.txt", "a");
  std::FILE* f = OpenFileUtf8Path(path, "rb");
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(CloseDataFile(f));
  // Opening fails, with no file opened, for a mode longer than 63 characters, an empty path, or
  // bytes that are not UTF-8.
  EXPECT_EQ(OpenFileUtf8Path(path, std::string(64, 'r')), nullptr) << "a mode over 63 characters";
  EXPECT_EQ(OpenFileUtf8Path("", "rb"), nullptr);
  EXPECT_EQ(OpenFileUtf8Path(path + "\xFF", "rb"), nullptr) << "not UTF-8";

  // 300 UTF-16 code units are the limit, whatever the bytes.
  std::string atLimit = folder().string() + "/";
  while (atLimit.size() < 300) atLimit += 'k';
  // The limit counts UTF-16 code units, not bytes. 300 ASCII characters pass and 301 fail. "/"
  // plus 299 of か is 300 units in 1 + 299 × 3 = 898 bytes, so it passes, and one more か fails.
  EXPECT_TRUE(IsUsableDataPath(atLimit));
  EXPECT_FALSE(IsUsableDataPath(atLimit + "k"));
  std::string kana = "/";
  for (int i = 0; i < 299; ++i) kana += "か";  // 300 units in 898 bytes
  EXPECT_TRUE(IsUsableDataPath(kana));
  EXPECT_FALSE(IsUsableDataPath(kana + "か"));

  const std::string renamed = (folder() / "名前.txt").string();
  // RenameFileUtf8Path returns 0 on success and nonzero otherwise. A failed rename leaves the
  // source in place, as checked below.
  EXPECT_EQ(RenameFileUtf8Path(path, renamed), 0);
  EXPECT_TRUE(std::filesystem::exists(renamed));
  const std::string other = Write("other.txt", "b");
  EXPECT_NE(RenameFileUtf8Path(other, renamed), 0) << "an existing target is never replaced";
  EXPECT_NE(RenameFileUtf8Path(other, renamed + "\xFF"), 0) << "a path that cannot be converted fails";
  EXPECT_TRUE(std::filesystem::exists(other));
  EXPECT_NE(RenameFileUtf8Path(other, folder().string() + "/" + std::string(300, 'z')), 0);
}

// The seam lets a test make an open, a write or a rename fail.
TEST_F(DataPathsTest, TheSeamMakesOperationsFail) {
  // Write reports half the requested bytes, so WriteDataFile must treat a short write as failure.
  struct FailingIo : DataFileIo {
    std::FILE* Open(const std::string&, const char*) override { return nullptr; }
    std::size_t Write(std::FILE*, const void*, std::size_t size) override { return size / 2; }
    bool Rename(const std::string&, const std::string&) override { return false; }
  } failing;
  const std::string path = Write("s.txt", "a\tb");
  // This file is opened before the failing seam is installed, because afterwards every Open
  // returns nullptr.
  std::FILE* f = OpenFileUtf8Path((folder() / "w.txt").string(), "wb");
  ASSERT_NE(f, nullptr);
  SetDataFileIo(&failing);
  EXPECT_EQ(OpenFileUtf8Path(path, "rb"), nullptr);
  EXPECT_FALSE(WriteDataFile(f, "abcd"));
  EXPECT_NE(RenameFileUtf8Path(path, (folder() / "t.txt").string()), 0);
  std::int32_t encoding = 0, bom = 0;
  // Encoding detection opens the file through the same seam, so it reports kDataOpenErr.
  EXPECT_EQ(DetectTextEncoding(path, 0, &encoding, &bom), kDataOpenErr);
  // Restoring the default I/O makes the write to the already open f succeed again.
  SetDataFileIo(nullptr);
  EXPECT_TRUE(WriteDataFile(f, "abcd"));
  EXPECT_TRUE(CloseDataFile(f));
}

}  // namespace
}  // namespace data_file_test
