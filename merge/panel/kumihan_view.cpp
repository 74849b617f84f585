// The data-merge panel base: the data-file group, record navigation, the field list, the
// encoding label and the shared check boxes and buttons.
#include "merge/panel/kumihan_view.h"

#include <algorithm>
#include <charconv>

#include "barcode/panel/panel_lists.h"
#include "merge/data/data_file.h"
#include "merge/data/data_file_io.h"
#include "merge/data/record_tokenizer.h"
#include "merge/kumihan_ctrlr.h"
#include "merge/run/page_settings.h"
#include "merge/typed_number.h"
#include "plugin/errors.h"
#include "plugin/globals.h"
#include "plugin/help/help_ctrlr.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "plugin/ui/dialog_helpers.h"
#include "platform/suites/context.h"
#include "platform/win/os.h"

namespace {

// Texts the path edit and the history list show: at most 300 UTF-16 characters.
constexpr std::size_t kPanelPathChars = 300;

std::u16string PanelPathText(std::string_view utf8) {
  std::u16string text = ToHostText(utf8);
  if (text.size() > kPanelPathChars) text.resize(kPanelPathChars);
  return text;
}

}  // namespace


KumihanViewController::KumihanViewController(int templateId, KumihanCtrlr* ctrlr, const KumihanPanelIds& ids)
    : ui::Dialog(templateId), ctrlr_(ctrlr), ids_(ids) {}

KumihanViewController::~KumihanViewController() = default;

bool KumihanViewController::PreTranslateMessage(ui::Message& message) {
  if (message.message == ui::kMsgKeyDown && message.wParam == ui::kKeyReturn) {
    if (mainWindow_) ui::SetFocus(mainWindow_);
    return true;
  }
  if (message.message == ui::kMsgKeyDown && message.wParam == ui::kKeyEscape) return true;
  return ui::Dialog::PreTranslateMessage(message);
}

bool KumihanViewController::OnInitDialog() {
  if (!ui::Dialog::OnInitDialog()) return false;
  if (const auto* context = HostSuite<AIContextSuite>()) context->GetPlatformAppWindow(&mainWindow_);
  // A new panel starts without the previous mode's run options, and with every mode's text-width
  // box off as each panel shows it: a box shown off never fits text.
  if (QaviGlobals* g = gQaviGlobals) {
    g->emptyFieldOutput = 0;
    g->layoutAutoTextWidth = 0;
    g->pageAutoTextWidth = 0;
    g->oneByOneAutoTextWidth = 0;
    g->serialAutoTextWidth = 0;
    g->runAutoTextWidth = 0;
    g->ignoreAutoTextWidth = 0;
  }
  for (std::size_t i = 0; i < recordButtons_.size(); ++i) recordButtons_[i].Attach(Item(ids_.recordButtons[i]));
  SetRecordButtonImages();
  if (ids_.pageSettings) {
    for (std::size_t i = 0; i < orderButtons_.size(); ++i) {
      orderButtons_[i].Attach(Item(page_ids::kFirstOrder + static_cast<int>(i)));
      arrayOrderButtons_[i].Attach(Item(page_ids::kFirstArrayOrder + static_cast<int>(i)));
    }
    SetOrderButtonImages();
  }
  if (Item(ids_.encoding)) ShowEncoding(true);
  if (Item(ids_.path)) {
    SetDataFilePathText(ToHostText(kDataFilePrompt));
    ui::Enable(Item(ids_.location), false);
  }
  DisableRecordButtons();
  return true;
}

void KumihanViewController::OnCommand(int id, ui::Notification code) {
  if (id == 0) return;
  if (OnSharedCommand(id, code)) return;
  if (ids_.pageSettings && OnPageSettingsCommand(id, code)) return;
  ui::Dialog::OnCommand(id, code);
}

std::intptr_t KumihanViewController::OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  if (message == ui::kMsgSpinDelta && OnSpin(static_cast<int>(wParam), lParam)) return 1;
  return ui::Dialog::OnMessage(message, wParam, lParam);
}

// ---- the operations

ui::WindowRef KumihanViewController::CreateToolTip(ui::WindowRef control, std::u16string_view text) {
  if (!tooltip_) tooltip_ = ui::CreateControl(Hwnd(), ui::ControlKind::kTooltip, 0, {}, 0);
  ui::AddTool(tooltip_, control, text);
  ui::ActivateTooltip(tooltip_, true);
  return tooltip_;
}

void KumihanViewController::SetOrderButtonImages() {
  for (std::size_t i = 0; i < kOrderButtonBitmaps.size(); ++i) {
    for (auto* button : {&orderButtons_[i], &arrayOrderButtons_[i]}) {
      button->bitmapId = kOrderButtonBitmaps[i];
      button->disabledBitmapId = -1;
      ui::Redraw(button->Hwnd());
    }
  }
}

void KumihanViewController::SetRecordButtonImages() {
  for (std::size_t i = 0; i < recordButtons_.size(); ++i) {
    recordButtons_[i].bitmapId = kRecordButtonBitmaps[i];
    recordButtons_[i].disabledBitmapId = kRecordButtonDisabledBitmaps[i];
    ui::Redraw(recordButtons_[i].Hwnd());
  }
}

void KumihanViewController::ReopenLastDataFile() {
  if (!Item(ids_.history) || !ctrlr_) return;
  std::string path;
  const bool reopened = GuardHostHandler([&] {
    if (!ctrlr_->fileHistory.empty() && !ctrlr_->fileHistory.front().empty() &&
        ctrlr_->OpenDataFile(0, &path, true, false))
      ctrlr_->ShowFileHistory(true);
  });
  if (!reopened || path.empty()) {
    // The remembered file could not be shown (told once, by the reader or above): the panel opens
    // without it and leaves the history unselected, so that "開く..." or the list chooses anew.
    if (!reopened && gQaviGlobals) gQaviGlobals->dataFilePath[0] = '\0';
    ShowWithoutDataFile();
    return;
  }
  ShowDataFilePath(path);
  ShowEncoding(false);
}

void KumihanViewController::ShowWithoutDataFile() {
  ShowFieldList({});
  DisableRecordButtons();
  ui::SetCurSel(Item(ids_.history), -1);
  if (Item(ids_.path)) {
    SetDataFilePathText(ToHostText(kDataFilePrompt));
    ui::Enable(Item(ids_.location), false);
  }
  ShowEncoding(true);
}

void KumihanViewController::SetCtrlr(KumihanCtrlr* ctrlr) { ctrlr_ = ctrlr; }

void KumihanViewController::DisableRecordButtons() {
  ui::Enable(Item(ids_.record), false);
  ui::Enable(Item(ids_.recordSpin), false);
  for (int id : ids_.recordButtons) ui::Enable(Item(id), false);
}

void KumihanViewController::ShowFieldList(std::span<const std::string> lines) {
  ui::WindowRef list = Item(ids_.fields);
  ui::ResetContent(list);
  for (const std::string& line : lines) ui::AddItem(list, ToHostText(line));
}

void KumihanViewController::ShowHistoryList(std::span<const std::string> entries, bool goToRecord1) {
  if (entries.empty()) return;
  ui::WindowRef list = Item(ids_.history);
  ui::ResetContent(list);
  for (const std::string& entry : entries) ui::AddItem(list, PanelPathText(entry));
  ui::SetCurSel(list, 0);
  if (goToRecord1) GoToRecord(1);
}

void KumihanViewController::ShowDataFilePath(std::string_view path) {
  const std::u16string text = PanelPathText(path);
  SetDataFilePathText(text);
  ui::Enable(Item(ids_.location), !text.empty());
}

void KumihanViewController::SetDataFilePathText(std::u16string_view text) {
  ui::SetText(Item(ids_.path), text);
  if (tooltip_) ui::AddTool(tooltip_, Item(ids_.path), text);
}

void KumihanViewController::GoToRecord(std::int32_t n) {
  // An empty list of a file shown as changed (not decided again yet) is read again.
  if (!Item(ids_.fields) || (ui::GetCount(Item(ids_.fields)) <= 0 && !showsChangedFile_) || !ctrlr_) {
    DisableRecordButtons();
    return;
  }
  bool isLast = false;
  ctrlr_->ShowRecord(&n, &isLast);
  shownRecord_ = n;
  // The file may have been decided again since it was opened: its encoding and separator as read.
  ShowEncoding(false);
  SetWindowInteger(n, Item(ids_.record));
  ui::Enable(Item(ids_.record), true);
  ui::Enable(Item(ids_.recordSpin), true);
  ui::Enable(Item(ids_.recordButtons[0]), n > 1);
  ui::Enable(Item(ids_.recordButtons[1]), n > 1);
  ui::Enable(Item(ids_.recordButtons[2]), !isLast);
  ui::Enable(Item(ids_.recordButtons[3]), !isLast);
}

void KumihanViewController::ShowRecordAfterRun(std::uint64_t toldMark, std::int32_t n) {
  if (ErrorToldSince(toldMark, kDataOpenErr)) return;
  // The run asked what there was to ask: a question cancelled is not asked again here.
  const EncodingQuestionsWithheld quiet;
  GoToRecord(n);
}

void KumihanViewController::ShowChangedDataFile() {
  if (!ctrlr_ || !Item(ids_.fields) || !DataFileChangedSinceDecided()) return;
  const EncodingQuestionsWithheld quiet;
  GoToRecord(std::max(1, EditInteger(Item(ids_.record)).value_or(1)));
}

void KumihanViewController::ShowEncoding(bool labelOnly) {
  std::string text = kEncodingLabel;
  // A file saved again and not decided again: neither its old encoding nor its separator holds.
  showsChangedFile_ = !labelOnly && Item(ids_.encoding) && DataFileChangedSinceDecided();
  if (showsChangedFile_) {
    SetWindowTextUtf8(Item(ids_.encoding), text + kEncodingChangedLabel);
    ShowSeparatorInForce(true);
    return;
  }
  if (!labelOnly && gQaviGlobals) {
    // A UTF-16 file is read as the UTF-8 it holds; its mark tells which it was.
    const auto form = static_cast<TextFileForm>(gQaviGlobals->dataFileBom);
    const bool utf16 = form == TextFileForm::kUtf16LittleEndian || form == TextFileForm::kUtf16BigEndian;
    if (gQaviGlobals->dataFileEncoding == 1 && utf16)
      text += "UTF-16";
    else if (gQaviGlobals->dataFileEncoding == 1)
      text += gQaviGlobals->dataFileBom ? "UTF-8 (BOM付き)" : "UTF-8";
    else if (gQaviGlobals->dataFileEncoding == 256)
      text += "Shift_JIS";
    else
      text += "?";
  }
  SetWindowTextUtf8(Item(ids_.encoding), text);
  ShowSeparatorInForce(labelOnly);
}

void KumihanViewController::ShowSeparatorInForce(bool labelOnly) {
  ui::WindowRef list = Item(ids_.separator);
  if (!list || ui::GetCount(list) < 1) return;
  // The item as it was made: its text before any separator it named.
  std::u16string text = ui::GetItemText(list, 0);
  text = text.substr(0, text.find(u'（'));
  const int chosen = ui::GetCurSel(list);
  if (!labelOnly && chosen == 0 && gQaviGlobals && gQaviGlobals->dataFilePath[0])
    text += ToHostText(gQaviGlobals->separatorInUse == 2 ? kSeparatorInForceComma : kSeparatorInForceTab);
  if (text == ui::GetItemText(list, 0)) return;
  ui::DeleteItem(list, 0);
  ui::InsertItem(list, 0, text);
  ui::SetCurSel(list, chosen);
}

void KumihanViewController::ResizeControls(std::int32_t, std::int32_t) {}
void KumihanViewController::FillCombos() {}

// ---- the shared handlers

bool KumihanViewController::OnSharedCommand(int id, ui::Notification code) {
  using ui::Notification;
  const bool clicked = code == Notification::kClicked;
  if (id == ids_.history) {
    if (code == Notification::kSelChange) OnHistoryChanged();
  } else if (id == ids_.location) {
    if (clicked) OnLocation();
  } else if (id == ids_.open) {
    if (clicked) OnOpen();
  } else if (id == ids_.separator) {
    if (code == Notification::kSelChange && ctrlr_) {
      ctrlr_->SetSeparator(static_cast<std::int16_t>(ui::GetCurSel(Item(id))));
      GoToRecord(1);
    }
  } else if (id == ids_.recordButtons[0] || id == ids_.recordButtons[1] || id == ids_.recordButtons[2] ||
             id == ids_.recordButtons[3]) {
    if (!clicked) return true;
    // The record the edit shows; one that is no number counts as the record the panel holds.
    const std::int32_t shown = EditInteger(Item(ids_.record)).value_or(gQaviGlobals ? gQaviGlobals->currentRecord : 1);
    if (id == ids_.recordButtons[0]) GoToRecord(1);
    else if (id == ids_.recordButtons[1]) GoToRecord(shown - 1);
    else if (id == ids_.recordButtons[2]) GoToRecord(shown + 1);
    else GoToRecord(-1);
  } else if (id == ids_.record) {
    if (code == Notification::kKillFocus) OnRecordEdited();
  } else if (id == ids_.autoTextWidth) {
    if (clicked && ctrlr_) ctrlr_->SetAutoTextWidth(IsChecked(Item(id)));
  } else if (id == ids_.emptyField) {
    if (clicked && gQaviGlobals) gQaviGlobals->emptyFieldOutput = IsChecked(Item(id)) ? 1 : 0;
  } else if (id == ids_.reset) {
    if (clicked && ctrlr_) ctrlr_->SetAssignment(-1, -1, false, false);
  } else if (id == ids_.help) {
    if (clicked && gQaviGlobals) ShowKumihanHelp(gQaviGlobals->currentKumihanMode + 1);
  } else {
    return false;
  }
  return true;
}

void KumihanViewController::OnHistoryChanged() {
  if (!ctrlr_) return;
  ui::WindowRef list = Item(ids_.history);
  const int index = ui::GetCurSel(list);
  if (index < 0) {
    if (ui::GetCount(list) <= 0) return;
    ui::SetCurSel(list, 0);
  } else if (index > 0 && os::IsKeyDown(os::Key::kAlt)) {
    ui::SetCurSel(list, 0);
    ctrlr_->ConfirmRemoveFileHistory(index);
  } else {
    std::string path;
    if (ctrlr_->OpenDataFile(static_cast<std::int16_t>(index), &path, true, true)) {
      ShowDataFilePath(path);
      ShowEncoding(false);
    }
    if (ctrlr_->fileHistory.empty()) ui::ResetContent(list);
  }
  ctrlr_->ShowFileHistory(true);
}

void KumihanViewController::OnLocation() {
  // The path goes to the file manager as one argument: commas and quotes in it stay part of it.
  char path[kPanelPathChars * 3 + 1];
  GetWindowTextUtf8(Item(ids_.path), path);
  if (path[0]) os::ShowInFileManager(path);
}

void KumihanViewController::OnOpen() {
  if (!ctrlr_) return;
  std::string path;
  if (ctrlr_->OpenDataFile(-1, &path, true, true)) {
    ShowDataFilePath(path);
    ShowEncoding(false);
  } else if (gQaviGlobals && gQaviGlobals->dataFilePath[0] == '\0') {
    // The chosen file is not read (refused, or the user stopped at its encoding): none is shown.
    ShowWithoutDataFile();
  }
  ctrlr_->ShowFileHistory(true);
}

void KumihanViewController::OnRecordEdited() {
  // A record number that is no number shows the record the panel holds again.
  std::string name = ids_.recordName;
  if (ids_.recordLabel) {
    name = FromHostText(ui::GetText(Item(ids_.recordLabel)));
    while (!name.empty() && name.back() == ':') name.pop_back();
  }
  const auto typed = TakeEditInteger(Item(ids_.record), name);
  GoToRecord(std::max(1, typed.value_or(shownRecord_)));
}
