// What the modes that tag selected template objects with an assignment (Layout, Page) share: the
// object kinds taken, a barcode group passed over with its own parts, the caption's length, and
// removing the mode's tag from the selection.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "platform/art_types.h"

class ItemArtList;
class KumihanCtrlr;

// Told when an assignment is asked for with no field chosen in the panel's list.
inline constexpr const char* kChooseFieldMessage = "割り当てるフィールドを選択してください。\n［組版QAVI7］";

// Told when the field line chosen no longer reads as the list showed it: the data file was saved
// again with another field there (its columns in another order, a record put in above).
inline constexpr const char* kChosenFieldChangedMessage =
    "データファイルが保存し直され、選んだフィールドは一覧に表示していた内容と違うものになりました。何も割り当てずに一覧を読み直しましたので、もう一度選んでください。\n［組版QAVI7］";

class KumihanViewController;
// Whether field line `line` (0-based) chosen in view's list still reads as the list shows it. A
// data file saved again since its list was read is read again (nothing asked) and the list shown
// anew, the line chosen again when it reads as before; a line that now reads otherwise, or is gone,
// is told with kChosenFieldChangedMessage and false returned.
bool ChosenFieldLineHolds(KumihanViewController& view, int line);

// The art type of art, -1 when it cannot be read.
std::int16_t AssignArtType(AIArtHandle art);
// The host type of a text frame (0 point, 1 area, 2 on a path), -1 when it cannot be read.
std::int32_t AssignTextFrameType(AIArtHandle frame);
// Whether group is a barcode symbol's own group (the barcode tag with the parent value).
bool IsBarcodeParentGroup(AIArtHandle group);
// Which entries after a barcode group in a selection list go with it as its own parts: as many as
// it holds text frames and groups (the Layout and Page assignments), or every entry inside it, its
// images too (the serial mode).
enum class BarcodeGroupParts { kTextFramesAndGroups, kEverything };
// Passes *i (the entry of group in objects) over the group's own parts that follow it; only entries
// inside the group are passed over, so an object after it is never lost.
void SkipBarcodeGroupParts(std::span<const AIArtHandle> objects, AIArtHandle group, std::size_t* i,
                           BarcodeGroupParts parts);
// Calls visit for each object an assignment is shown for: barcode groups (their parts passed
// over), text frames, placed and raster images, in list order, until visit gives false.
void VisitAssignableObjects(std::span<const AIArtHandle> objects,
                            const std::function<bool(AIArtHandle object, std::int16_t type)>& visit);
// Tags each object an assignment takes with base (a text frame adds "*" when empty fields are
// put out, the text-width option when fitText, and an image folder chosen once); its old
// assignment tags go first. Other groups and a barcode's own text are left. 0 or the first error.
AIErr WriteAssignments(std::span<const AIArtHandle> objects, const std::string& base, const char* tagKey,
                       bool fitText);
// text cut to what the panel's caption box holds, never inside a UTF-8 character.
std::string CutAssignCaption(std::string text);
// The start of showing the selection's assignment in mode's panel: '!rDB' without a data file;
// nothing read, once, after the mode asked to pass the next selection notice over
// (suppressSelectionUpdate); else the selected text frames, images and groups. *show tells whether
// the selection was read.
AIErr ReadSelectionToShow(KumihanCtrlr& mode, ItemArtList* selection, bool* show);
// Removes tagKey from the selected text frames, images and groups, asking first when more than one
// is selected; a "no" or a failure stops.
void ResetSelectedAssignments(const char* tagKey);
