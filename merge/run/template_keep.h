// The template's own file while a document run saves through the save action. The save action
// writes every filled output document into the template's file, so before the first save the file
// is copied beside it ("name.qavi7-kept.ext"), and the end of the run moves that copy back over it.
// The copy exists only whole (it is made under another name and renamed), and it goes only by being
// moved back. A copy still there later (the host or the machine stopped before the end of the run)
// is found when the module starts its first use or opens that template: the user is told where it
// is and asked whether to put it back.
#pragma once
#include <string>
#include <string_view>

#include "platform/art_types.h"

// What a kept copy's name carries between the template's name and its extension.
inline constexpr const char* kKeptCopyMark = ".qavi7-kept";
// The list of templates with a kept copy, in the preset folder: one UTF-8 path a line.
inline constexpr const char* kKeptCopyListFile = "QAVI7_KeptTemplates.txt";

inline constexpr const char* kKeptCopyNotBackMessage =
    "ひな型のファイルを実行前の内容に戻せませんでした。実行前の内容は次のファイルに保管されています。\n%s\n［組版QAVI7］";
inline constexpr const char* kKeptCopyFoundQuestion =
    "データ組版の実行が途中で終わったため、ひな型の実行前の内容が次のファイルに保管されています。\n%s\n"
    "ひな型「%s」をこの内容に戻しますか？\n［組版QAVI7］";

// The kept copy's path of a template: its folder, its name, kKeptCopyMark and its extension.
std::string KeptTemplateCopyPath(std::string_view templatePath);

// Copies the template's file to its kept copy (made beside it under another name, then renamed) and
// lists the template. 0, or the failure of the copy or the rename (no kept copy then).
AIErr KeepTemplateCopy(const std::string& templatePath);

// Moves the kept copy over the template's file and takes the template off the list. 0, or the
// failure of the move: the copy then stays where it was, listed.
AIErr PutKeptTemplateCopyBack(const std::string& templatePath);

// Tells kKeptCopyNotBackMessage with the kept copy's path (after PutKeptTemplateCopyBack failed).
void TellKeptTemplateCopy(const std::string& templatePath);

// Before a run that would keep the template's file: true when the template has no kept copy;
// otherwise the copy is offered as OfferKeptTemplateCopies does, and false (the run does not start,
// whatever the answer: a second copy would replace the first).
bool OfferKeptTemplateCopy(const std::string& templatePath);

// Offers the kept copies that a run left: at first use those of every listed template, and the one
// beside the current document's file. For each, kKeptCopyFoundQuestion; Yes moves the copy back
// over the template (and opens the template again when it is the current document, unchanged);
// No leaves both files, to be offered again. At first use the leftovers of stopped writes
// (os::RemoveLeftoverFiles) then go from the folders of those templates and of the current
// document. Nothing while a run is in progress.
void OfferKeptTemplateCopies(bool firstUse);
