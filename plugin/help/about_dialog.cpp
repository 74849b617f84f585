/*
 * Runs the plug-in's About box: it fills the product and version lines and captions two page
 * buttons with web addresses, and a click on either button opens its address through the host's
 * URL service. Each address is a host preference under kAboutPrefsPrefix, used only after it
 * passes a shape check, with a fixed placeholder used otherwise. The product address is also kept
 * in productPage_ for the click, while the support address is read back from its button's caption.
 * ShowAboutDialog runs the dialog modally inside a ModalDialogScope and turns anything the run
 * raises into the error alert.
 */
#include "plugin/help/about_dialog.h"

#include <array>
#include <memory>

#include "plugin/ai_error.h"
#include "plugin/ui/dialog_helpers.h"
#include "plugin/errors.h"
#include "plugin/ui/keyboard_hook.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "platform/suites/preference.h"
#include "platform/suites/url.h"

namespace {

bool IsPlainWebAddress(std::string_view address) {
  if (address.size() > kMaxPageAddressBytes) return false;
  if (!address.starts_with("https://") && !address.starts_with("http://")) return false;
  for (char c : address)
    if (static_cast<unsigned char>(c) <= ' ' || c == 0x7F) return false;
  return true;
}

}  // namespace

// Falls back to the placeholder when the preference suite is absent, the read returns an error, or
// the stored text fails IsPlainWebAddress.
std::string AboutPageAddress(const char* key, const char* placeholder) {
  std::string stored;
  if (const auto* prefs = HostSuite<AIPreferenceSuite>())
    if (prefs->GetStringPreference(kAboutPrefsPrefix, key, &stored) == kNoErr && IsPlainWebAddress(stored))
      return stored;
  return placeholder;
}

bool AboutDialogController::OnInitDialog() {
  SetWindowTextUtf8(Item(kAboutProductLine), kAboutProductName);
  SetWindowTextUtf8(Item(kAboutVersionLine), kAboutVersionText);
  // The address is kept here because a click on the product button opens this stored string, not
  // the button's caption.
  productPage_ = AboutPageAddress(kProductPageKey, kDefaultProductPage);
  SetWindowTextUtf8(Item(kAboutProductPageButton), productPage_);
  SetWindowTextUtf8(Item(kAboutSupportPageButton), AboutPageAddress(kSupportPageKey, kDefaultSupportPage));
  return ui::Dialog::OnInitDialog();
}

void AboutDialogController::OnCommand(int id, ui::Notification code) {
  if (code == ui::Notification::kClicked && id == kAboutProductPageButton) {
    OpenPage(productPage_);
    return;
  }
  if (code == ui::Notification::kClicked && id == kAboutSupportPageButton) {
    // The address is the one the button shows.
    std::array<char, kMaxPageAddressBytes + 1> text{};
    // The zeroed buffer holds kMaxPageAddressBytes plus one byte, so an address that passed the
    // length check fits with its end zero.
    GetWindowTextUtf8(Item(kAboutSupportPageButton), text);
    OpenPage(text.data());
    return;
  }
  ui::Dialog::OnCommand(id, code);
}

void AboutDialogController::OpenPage(const std::string& address) {
  const auto* url = HostSuite<AIURLSuite>();
  // Without the URL suite or a browser, the click does nothing and shows no alert.
  if (!url || !url->IsBrowserAvailable()) return;
  AIBoolean opened = false;
  url->OpenURL(address.c_str(), &opened);
}

AboutDialog::AboutDialog() {
  // The scope object lives until DoModal returns, so the modal flag covers the whole run of the
  // dialog.
  const ModalDialogScope modal;
  AboutDialogController controller;
  result_ = controller.DoModal(nullptr);
}

void ShowAboutDialog(void*) {
  try {
    // The constructor runs the dialog to its end, so the object is destroyed as soon as the try
    // block closes.
    auto dialog = std::make_unique<AboutDialog>();
  } catch (...) {  // a host error or exhausted memory: the error alert
    ShowCaughtErrorAlert();
  }
}
