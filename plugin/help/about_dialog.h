// The About box: item 6 "このプラグインについて..." of every panel's flyout menu.
#pragma once
#include <string>

#include "platform/ui/dialog.h"
#include "plugin/errors.h"

inline constexpr int kAboutDialogId = 125;
inline constexpr int kAboutProductLine = 1115;
inline constexpr int kAboutVersionLine = 1116;
inline constexpr int kAboutProductPageButton = 1122;
inline constexpr int kAboutSupportPageButton = 1124;

inline constexpr const char* kAboutProductName = "バーコードQAVI7・組版QAVI7 プラグイン";
inline constexpr const char* kAboutVersionText = "バージョン 7.1.0";

// The two page addresses are settings: host preferences under this prefix, each with a neutral
// placeholder for when no address has been set (or the one set is not a plain web address).
inline constexpr const char* kAboutPrefsPrefix = "QAVI7_About";
inline constexpr const char* kProductPageKey = "ProductPage";
inline constexpr const char* kSupportPageKey = "SupportPage";
inline constexpr const char* kDefaultProductPage = "https://www.example.com/qavi7/";
inline constexpr const char* kDefaultSupportPage = "https://www.example.com/qavi7/support/";
// A page address is at most this many bytes (UTF-8).
inline constexpr std::size_t kMaxPageAddressBytes = 128;

// The address stored under key, or the placeholder when none is stored or the stored one is not
// an "http://" or "https://" address of at most kMaxPageAddressBytes bytes without blanks or
// control characters.
std::string AboutPageAddress(const char* key, const char* placeholder);

// Dialog 125.
class AboutDialogController : public ui::Dialog {
 public:
  // Nothing a handler raises leaves the module: the error alert shows it.
  void RunHandler(const std::function<void()>& handler) override { GuardHostHandler(handler); }
  AboutDialogController() : ui::Dialog(kAboutDialogId) {}
  bool OnInitDialog() override;
  void OnCommand(int id, ui::Notification code) override;

 private:
  // Opens an address through the host's URL service when a browser is available.
  static void OpenPage(const std::string& address);
  std::string productPage_;
};

// Runs the About box modally, with the module's modal-dialog flag set meanwhile.
class AboutDialog {
 public:
  AboutDialog();
  int Result() const { return result_; }

 private:
  int result_ = 0;
};

// The flyout handler's item 6 in every panel; the context is not read.
void ShowAboutDialog(void* context);
