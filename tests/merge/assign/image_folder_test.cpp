// The folders of image placeholders: a named folder checked (the alert when it is gone), and the
// folder asked for once per assignment action through the host's folder dialog answered by the
// scripted user, written below the home folder as "%USERPROFILE%\…".
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <string>

#include "merge/assign/image_folder.h"
#include "platform/suites/text.h"
#include "tests/support/merge_templates.h"

namespace {

using host::Answer;

class ImageFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host_ = std::make_unique<testing_support::TemplateHost>();
    std::strcpy(host_->globals().assignTagKey, "VKT_pvdla_Assign_L");
    t_ = testing_support::BuildMergeTemplate(*host_);
  }
  void TearDown() override {
    host_->app.user.CheckNothingLeft();
    const auto problems = host_->Finish();
    EXPECT_TRUE(problems.empty()) << problems.front();
    host_.reset();
  }
  std::filesystem::path Home() const { return host_->home.path(); }
  void AnswerFolder(const std::string& path) { Queue(Answer::Kind::kText, path); }
  void Queue(Answer::Kind kind, const std::string& text = {}) {
    Answer a;
    a.kind = kind;
    a.text = text;
    host_->app.user.Queue(a);
  }
  // How often a prompt holding text was shown.
  long Shown(std::string_view text) const {
    const auto& shown = host_->app.user.Shown();
    return std::count_if(shown.begin(), shown.end(), [&](const std::string& s) { return s.find(text) != s.npos; });
  }
  // A new point text frame holding text.
  AIArtHandle Placeholder(std::string_view text) {
    AIArtHandle frame = nullptr;
    EXPECT_EQ(HostSuite<AITextFrameSuite>()->NewPointText(kPlaceAbove, nullptr, kHorizontalTextOrientation,
                                                          {100, 100}, &frame),
              kNoErr);
    testing_support::SetStoryText(frame, text);
    return frame;
  }

  std::unique_ptr<testing_support::TemplateHost> host_;
  testing_support::MergeTemplate t_;
  testing_support::TempDir folder_{testing_support::TempDir::kMemory};
};

TEST_F(ImageFolderTest, AskedOnceForThreePlaceholdersOfOneAction) {
  std::filesystem::create_directories(Home() / "photos");
  AnswerFolder((Home() / "photos").string());
  const AIArtHandle placeholders[] = {t_.imagePlaceholder, Placeholder("==IMAGE"), Placeholder("=図,L")};
  bool chosen = false;
  for (int i = 0; i < 3; ++i) {
    std::string value = std::to_string(i + 1);
    ASSERT_EQ(AppendImageFolderChoice(placeholders[i], &value, &chosen), kNoErr);
    EXPECT_EQ(value, std::to_string(i + 1) + ":%USERPROFILE%\\photos\\");
  }
  EXPECT_EQ(Shown(kImageFolderPrompt), 1);
  EXPECT_EQ(std::string(host_->globals().imageFolderPath), (Home() / "photos").string());
  // The next action asks again.
  AnswerFolder("/srv/images/");
  chosen = false;
  std::string value = "4";
  ASSERT_EQ(AppendImageFolderChoice(placeholders[0], &value, &chosen), kNoErr);
  EXPECT_EQ(value, "4:\\srv\\images\\");
  EXPECT_EQ(Shown(kImageFolderPrompt), 2);
}

TEST_F(ImageFolderTest, HomeFolderIsComparedWithoutRegardToCase) {
  std::string upper = Home().string();
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
  AnswerFolder(upper + "/Bilder/2024");
  bool chosen = false;
  std::string value = "3*";
  ASSERT_EQ(AppendImageFolderChoice(t_.imagePlaceholder, &value, &chosen), kNoErr);
  EXPECT_EQ(value, "3*:%USERPROFILE%\\Bilder\\2024\\");
  // A folder whose name only begins like the home folder is not below it.
  AnswerFolder(Home().string() + "-other");
  chosen = false;
  std::string beside("3");
  ASSERT_EQ(AppendImageFolderChoice(t_.imagePlaceholder, &beside, &chosen), kNoErr);
  EXPECT_EQ(beside.find("%USERPROFILE%"), std::string::npos) << beside;
}

TEST_F(ImageFolderTest, CancelGivesCcFgAndLeavesTheValue) {
  Queue(Answer::Kind::kCancel);
  bool chosen = false;
  std::string value = "2";
  EXPECT_EQ(AppendImageFolderChoice(t_.imagePlaceholder, &value, &chosen), kFolderChoiceCanceledErr);
  EXPECT_EQ(kFolderChoiceCanceledErr, FourCC("ccFg"));
  EXPECT_EQ(value, "2");
  EXPECT_FALSE(chosen);
}

// A placeholder that names its folder is not asked for one; a named folder that does not exist is
// told at the assignment.
TEST_F(ImageFolderTest, NoQuestionForTextOrANamedFolderAndAMissingOneIsTold) {
  std::filesystem::create_directories(folder_.path() / "pics");
  std::strcpy(host_->globals().dataFilePath, (folder_.path() / "records.txt").string().c_str());
  bool chosen = false;
  std::string value = "1";
  ASSERT_EQ(AppendImageFolderChoice(t_.pointText, &value, &chosen), kNoErr);
  ASSERT_EQ(AppendImageFolderChoice(t_.placedImage, &value, &chosen), kNoErr);
  ASSERT_EQ(AppendImageFolderChoice(Placeholder("=IMAGE,:pics\\"), &value, &chosen), kNoErr);
  EXPECT_EQ(Shown(kImageFolderMissingMessage), 0);
  Queue(Answer::Kind::kOk);
  ASSERT_EQ(AppendImageFolderChoice(Placeholder("=IMAGE,L,25:images"), &value, &chosen), kNoErr);
  EXPECT_EQ(Shown(kImageFolderMissingMessage), 1);
  EXPECT_EQ(value, "1");
  EXPECT_EQ(Shown(kImageFolderPrompt), 0);
}

TEST_F(ImageFolderTest, CheckImagePlaceholderFolder) {
  std::filesystem::create_directories(Home() / "pics");
  std::filesystem::create_directories(folder_.path() / "data" / "imgs");
  const std::string dataFile = (folder_.path() / "data" / "records.txt").string();
  std::strcpy(host_->globals().dataFilePath, dataFile.c_str());
  bool named = true;

  EXPECT_FALSE(CheckImagePlaceholderFolder(t_.pointText, &named));
  EXPECT_FALSE(CheckImagePlaceholderFolder(t_.guide, nullptr));
  EXPECT_TRUE(CheckImagePlaceholderFolder(t_.imagePlaceholder, nullptr));
  EXPECT_TRUE(CheckImagePlaceholderFolder(t_.imagePlaceholder, &named));
  EXPECT_FALSE(named);
  // Folders that exist: under the home folder by reference, relative to the data file's folder.
  EXPECT_TRUE(CheckImagePlaceholderFolder(Placeholder("=IMAGE,:%USERPROFILE%\\pics\\"), &named));
  EXPECT_TRUE(named);
  EXPECT_TRUE(CheckImagePlaceholderFolder(Placeholder("==IMAGE,C:\"imgs\\\""), &named));
  EXPECT_TRUE(named);
  EXPECT_EQ(Shown(kImageFolderMissingMessage), 0);
  // A folder that is gone brings the alert.
  Queue(Answer::Kind::kOk);
  EXPECT_TRUE(CheckImagePlaceholderFolder(Placeholder("=IMAGE,:%USERPROFILE%\\gone\\"), &named));
  EXPECT_TRUE(named);
  EXPECT_EQ(Shown(kImageFolderMissingMessage), 1);
}

}  // namespace
