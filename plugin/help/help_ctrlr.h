// The two help panels (barcode help and data-merge help): the controller that owns a help panel,
// its dialog with the buttons and the embedded web view, and the operations that show a topic.
#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "plugin/controller_base.h"
#include "plugin/help/help_pages.h"
#include "platform/ui/dialog.h"
#include "plugin/errors.h"

// Dialog 153 and its controls.
inline constexpr int kHelpDialogId = 153;
inline constexpr int kHelpIndexButton = 1770;
inline constexpr int kHelpBackButton = 1921;
inline constexpr int kHelpForwardButton = 1922;
inline constexpr int kHelpBrowserButton = 1772;
inline constexpr int kHelpPrintButton = 1771;
inline constexpr int kHelpViewPlaceholder = 1920;
// The web view made over the placeholder.
inline constexpr int kHelpHtmlViewId = 1923;

inline constexpr const char* kHelpParamsBlockName = "HelpParams";
inline constexpr const char* kBarcodeHelpTitle = "バーコードQAVI7: ヘルプ";
inline constexpr const char* kKumihanHelpTitle = "組版QAVI7: ヘルプ";
inline constexpr const char* kHelpFileMissingMessage =
    "バーコードQAVI7に必要なファイルが見つかりません。\n"
    "インストールが正しくおこなわれていないかファイル名が変更されている可能性があります。\n"
    "バーコードQAVI7のインストールをし直してください。";
inline constexpr const char* kBrowserWarningKey = "_VqKT_BCHKQAVI5_DisplayHelpOnBrowserWarning_";
inline constexpr const char* kBrowserWarningMessage =
    "ブラウザ・アプリケーションで QAVI7 のヘルプ（ローカルファイル）を開きます。\n"
    "語句の検索や関連ページの並列表示などにご利用ください。";
// Addresses handed to the web view and paths handed to the browser are at most this long.
inline constexpr std::size_t kMaxHelpAddressChars = 299;

// The embedded web view of a help dialog: a child control over the placeholder's rectangle.
class HelpHtmlView {
 public:
  // Makes the view in the dialog with the rectangle (dialog client coordinates), shown.
  bool Create(ui::WindowRef dialog, ui::Rect rect);
  ui::WindowRef Hwnd() const { return window_; }
  void Navigate(std::u16string_view url) const;
  void GoBack() const;
  void GoForward() const;
  // The print preview, from which the user prints.
  void PrintPreview() const;

 private:
  ui::WindowRef window_ = nullptr;
};

class HelpCtrlr;

class HelpViewController final : public ui::Dialog {
 public:
  // Nothing a handler raises leaves the module: the error alert shows it.
  void RunHandler(const std::function<void()>& handler) override { GuardHostHandler(handler); }
  HelpViewController(HelpCtrlr* ctrlr, HelpIndex index);
  ~HelpViewController() override;

  bool OnInitDialog() override;
  void OnCommand(int id, ui::Notification code) override;

  // Shows a topic (-1 the index page) in the web view, or with inBrowser in the user's browser.
  // Nothing without a web view or for a topic beyond the table. A missing page file shows its
  // alert. Raises ai::Error when the host cannot build the file's path.
  void ShowHelpTopic(std::int32_t topic, bool inBrowser);

  HelpHtmlView* HtmlView() const { return html_.get(); }
  HelpCtrlr* Ctrlr() const { return ctrlr_; }

 private:
  HelpCtrlr* ctrlr_;
  HelpIndex index_;
  std::span<const std::uint16_t> topics_;
  std::span<const std::string_view> pages_;
  std::unique_ptr<HelpHtmlView> html_;
};

// A window size in pixels.
struct HelpPixelSize {
  std::int32_t width = 0;
  std::int32_t height = 0;
  friend bool operator==(const HelpPixelSize&, const HelpPixelSize&) = default;
};

class HelpCtrlr final : public QAVI4PanelCtrlr {
 public:
  // Fills the base parts and stores the help index; CreateHelpCtrlr does the rest.
  explicit HelpCtrlr(HelpIndex index);
  ~HelpCtrlr() override;

  // The panel window changed size: the dialog and the web view follow, never below the size the
  // dialog was made with. Each help controller keeps its own sizes and view.
  void OnPanelResized();

  HelpIndex index;
  std::int32_t* topic = nullptr;              // "HelpParams": the requested topic, -1 the index page
  HelpViewController* helpView = nullptr;     // the dialog (also `view`); owned by this controller
  HelpPixelSize lastSize;                     // the dialog's size after the last change
  HelpPixelSize minimumSize;                  // the dialog's size as made
  bool hookTaken = false;                     // one use of the keyboard hook is held
};

// Makes the help controller of an index: its "HelpParams" block (recorded in QaviGlobals), the
// panel when the plug-in object has none for the index, dialog 153, title, flyout and size
// handlers, the panel's sizes, and one use of the keyboard hook; shows the panel. 0 or the host's
// error; on an error the controller, its block and its dialog are freed (a panel already made stays
// with the plug-in object, which destroys it at shutdown).
AIErr CreateHelpCtrlr(HelpIndex index, HelpCtrlr** out);

// Shows a topic of the barcode help or the data-merge help in its panel, making the controller on
// the first request. 0 or the host's error.
AIErr ShowBarcodeHelp(std::int32_t topic);
AIErr ShowKumihanHelp(std::int32_t topic);

// The flyout handler of the help panels (item 6: the About box) and their size-changed handler.
void HelpFlyoutProc(AIPanelRef panel, std::uint32_t itemId);
void HelpSizeChangedProc(AIPanelRef panel);
