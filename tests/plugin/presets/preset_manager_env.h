// A preset manager over the general-preferences block, whose preset file is laid out from the
// hand-made fixtures, and helpers to queue the scripted user's answers.
#pragma once
#include <cstring>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "plugin/controller_base.h"
#include "plugin/presets/preset_file_ops.h"
#include "plugin/presets/preset_manager.h"
#include "plugin/prefs_data.h"
#include "tests/plugin/presets/preset_test_env.h"

namespace preset_test {

inline constexpr const char* kOwnFile = "QAVI6_PST_Prefs.txt";

// A controller that records what the preset manager and the dialog hand it.
class RecordingCtrlr : public QAVI4Ctrlr {
 public:
  void RebuildPresetItems(std::span<const std::string> names) override { flyout.assign(names.begin(), names.end()); }
  void ApplyPreset(std::int16_t n) override { applied.push_back(n); }
  std::vector<std::string> flyout;
  std::vector<std::int16_t> applied;
};

class PresetManagerTest : public PresetStoreTest {
 protected:
  void SetUp() override {
    PresetStoreTest::SetUp();
    SetDefaultPrefs(&prefs_);
    controller_.params = &prefs_.header;
    controller_.presetManager = &manager_;
    manager_.controller = &controller_;
    Install("four_presets.txt", kOwnFile);
  }
  void QueueText(const std::string& text) { app().user.Queue({host::Answer::Kind::kText, text}); }
  void QueueCancel() { app().user.Queue({host::Answer::Kind::kCancel, ""}); }
  void QueueControl(int id, host::Answer::ControlVerb verb, int index = -1) {
    host::Answer a;
    a.kind = host::Answer::Kind::kControl;
    a.controlId = id;
    a.verb = verb;
    a.index = index;
    app().user.Queue(a);
  }
  std::vector<std::string> Names(const std::string& path) {
    std::vector<std::string> names;
    EXPECT_EQ(ListPresetNames(path, &names), kNoErr) << path;
    return names;
  }
  std::string Own() { return ReadBytes(folder() / kOwnFile); }
  // A folder beside the preset folder, created empty.
  std::filesystem::path OtherFolder(const std::string& name) {
    const auto f = home() / name;
    std::filesystem::create_directories(f);
    return f;
  }
  const std::string& LastShown() { return app().user.Shown().back(); }

  QAVIPrefsData prefs_{};
  RecordingCtrlr controller_;
  PresetManager manager_;
};

}  // namespace preset_test
