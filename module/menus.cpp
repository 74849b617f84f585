/*
 * Builds the barcode and data-merge submenus in the maker's group and keeps the barcode submenu's
 * symbology items in an order that is stored in the host's preferences. The order maps each type
 * to a position: menuOrder[type] is where that type's item sits. symbologyItems holds the item
 * handles by position. ReadMenuOrder must fill the order before BuildBarcodeMenu lays the items
 * out; MoveMenuItemToTop then moves texts and positions, and WriteMenuOrder stores the result.
 * Each added item is kept in gAddedItems, so a failed start-up can remove them all or the list can
 * simply be dropped.
 */
#include "module/menus.h"

#include <charconv>
#include <vector>

#include "barcode/panel/panel_names.h"
#include "plugin/ai_error.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "platform/suites/menu.h"
#include "platform/suites/preference.h"

namespace {

constexpr const char* kSeparatorName = "QAVI7_Separator";
constexpr const char* kSeparatorText = "-";
constexpr const char* kBarcodeGroup = "QAVI7_Barcode_Gr";
constexpr const char* kKumihanGroup = "QAVI7_Kumihan_Gr";
// A field longer than this rejects the whole stored order before any number is read from it.
constexpr std::size_t kMaxOrderFieldChars = 7;

// Every item the module added, so that a failed start-up can take them away again.
std::vector<AIMenuItemHandle> gAddedItems;

// Adds one item; throws the host's error.
AIMenuItemHandle AddItem(SPPluginRef self, const char* name, const char* group, std::string_view text,
                         std::uint32_t options) {
  const std::u16string wide = ToHostText(text);
  AIMenuItemHandle item = nullptr;
  // ai::Check throws the host's error as ai::Error, which BuildBarcodeMenu and BuildKumihanMenu
  // catch and return as a code.
  ai::Check(HostSuite<AIMenuSuite>()->AddMenuItem(self, name, group, wide.c_str(), options, &item));
  // Recorded only after Check has passed, so a failed add leaves nothing in the list for
  // RemoveModuleMenuItems.
  gAddedItems.push_back(item);
  return item;
}

void AddSeparator(SPPluginRef self, const char* group) {
  AddItem(self, kSeparatorName, group, kSeparatorText, kMenuItemIsSeparator);
}

// The parent item of a submenu in the maker's group, and the submenu group under it.
AIMenuItemHandle AddSubmenu(SPPluginRef self, const char* group, std::string_view text) {
  // The parent item is named after the submenu's group and placed in the maker's group.
  AIMenuItemHandle parent = AddItem(self, group, kMakerMenuGroup, text, kMenuItemNoOptions);
  AIMenuGroup submenu = nullptr;
  ai::Check(HostSuite<AIMenuSuite>()->AddMenuGroupAsSubMenu(group, 0, parent, &submenu));
  return parent;
}

// Names items by position, not by type: prefix "BCQAVI7_Menu_" with n = 5 gives "BCQAVI7_Menu_05",
// so a name stays with its place in the menu while texts move.
std::string PositionItemName(const char* prefix, int n) {
  char name[kFormatBoundedBytes];
  FormatBounded(name, "%s%02d", prefix, n);
  return name;
}

}  // namespace

MenuOrder DefaultMenuOrder() {
  MenuOrder order{};
  for (int t = 0; t < kBarcodeTypeCount; ++t) order[static_cast<std::size_t>(t)] = static_cast<std::int16_t>(t);
  return order;
}

std::string FormatMenuOrder(const MenuOrder& order) {
  // Positions come out in type order, each as two digits and a comma, so the default order gives
  // "00,01,…,27," with a trailing comma.
  std::string s;
  for (std::int16_t position : order) {
    char field[kFormatBoundedBytes];
    FormatBounded(field, "%02d,", position);
    s += field;
  }
  return s;
}

// Fills a local copy and writes *order only after the count and permutation checks pass, so a
// rejected text leaves the caller's order untouched.
bool ParseMenuOrder(std::string_view text, MenuOrder* order) {
  MenuOrder parsed{};
  std::size_t count = 0;
  std::string_view rest = text;
  while (!rest.empty()) {
    const std::size_t comma = rest.find(',');
    const std::string_view field = rest.substr(0, comma);
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    if (field.empty() && rest.empty()) break;  // the comma after the last field
    if (field.size() > kMaxOrderFieldChars || count == parsed.size()) return false;
    std::int16_t value = 0;
    // from_chars takes an optional minus sign but no plus sign or spaces, and it reports a value
    // beyond the int16_t range as an error, so "+3", " 3" and an empty field all fail.
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
    // The parse must end at the field's end, so trailing characters such as "3a" reject the order.
    if (ec != std::errc() || end != field.data() + field.size()) return false;
    parsed[count++] = value;
  }
  if (count != parsed.size()) return false;
  // A permutation of 0 to 27: every position taken exactly once.
  std::array<bool, kBarcodeTypeCount> seen{};
  for (std::int16_t position : parsed) {
    // Rejects a position outside 0 to 27 or one already taken, for example two types both stored
    // as "05".
    if (position < 0 || position >= kBarcodeTypeCount || seen[static_cast<std::size_t>(position)]) return false;
    seen[static_cast<std::size_t>(position)] = true;
  }
  *order = parsed;
  return true;
}

void ReadMenuOrder() {
  QaviGlobals& g = *gQaviGlobals;
  const auto* prefs = HostSuite<AIPreferenceSuite>();
  g.menuOrderFixed = 0;
  // The default order and the unfixed flag are set first, so each early return below still leaves
  // a usable order.
  g.menuOrder = DefaultMenuOrder();
  AIBoolean fixed = false;
  // When the fixed flag cannot be read, the order stays the default and the stored order is not
  // read.
  if (prefs->GetBooleanPreference(kBarcodePrefsPrefix, kMenuOrderFixedKey, &fixed) != kNoErr) return;
  g.menuOrderFixed = fixed ? 1 : 0;
  g.symbologyItems.fill(nullptr);
  std::string stored = FormatMenuOrder(g.menuOrder);
  if (prefs->GetStringPreference(kBarcodePrefsPrefix, kMenuOrderKey, &stored) != kNoErr) return;
  MenuOrder order{};
  // An unparsable stored text keeps the default order set above.
  if (ParseMenuOrder(stored, &order)) g.menuOrder = order;
}

AIErr BuildBarcodeMenu(SPPluginRef self) {
  try {
    // The order must be read before the items are added, because the text at each position depends
    // on it.
    ReadMenuOrder();
    QaviGlobals& g = *gQaviGlobals;
    g.barcodeMenuParent = AddSubmenu(self, kBarcodeGroup, "バーコードQAVI7");
    g.editSelectedItem = AddItem(self, "BCQAVI7_Menu_ShowPanel", kBarcodeGroup, "選択バーコードの編集", kMenuItemNoOptions);
    AddSeparator(self, kBarcodeGroup);
    for (int p = 0; p < kBarcodeTypeCount; ++p) {
      int type = 0;
      while (type < kBarcodeTypeCount && g.menuOrder[static_cast<std::size_t>(type)] != p) ++type;
      // The name comes from the position and the text from the type. The update option lets
      // UpdateModuleMenuItems set the item's check mark.
      g.symbologyItems[static_cast<std::size_t>(p)] = AddItem(self, PositionItemName("BCQAVI7_Menu_", p).c_str(),
                                                              kBarcodeGroup, PanelName(type), kMenuItemWantsUpdateOption);
    }
    AddSeparator(self, kBarcodeGroup);
    // The text offers the other behaviour: with the order fixed it offers usage order, otherwise
    // fixing or resetting.
    g.menuOrderItem = AddItem(self, "BCQAVI7_Menu_ResetOrder", kBarcodeGroup,
                              g.menuOrderFixed ? kMenuOrderTextFixed : kMenuOrderTextMoving, kMenuItemNoOptions);
    AddSeparator(self, kBarcodeGroup);
    g.barcodePrefsItem = AddItem(self, "BCQAVI7_Menu_Prefs", kBarcodeGroup, "環境設定...", kMenuItemNoOptions);
    g.barcodeHelpItem = AddItem(self, "BCQAVI7_Menu_Help", kBarcodeGroup, "ヘルプ", kMenuItemNoOptions);
    AddSeparator(self, kBarcodeGroup);
    g.barcodeLicenceItem =
        AddItem(self, "BCQAVI7_Menu_LicenceAgree", kBarcodeGroup, "ソフトウェアライセンス規約", kMenuItemNoOptions);
    // -1 is outside the range of types that MoveMenuItemToTop accepts.
    g.currentBarcodeType = -1;
    return kNoErr;
  } catch (const ai::Error& e) {
    return e.code();
  }
}

AIErr BuildKumihanMenu(SPPluginRef self) {
  try {
    QaviGlobals& g = *gQaviGlobals;
    g.kumihanMenuParent = AddSubmenu(self, kKumihanGroup, "組版QAVI7");
    for (int k = 0; k < kKumihanModeCount; ++k)
      g.modeItems[static_cast<std::size_t>(k)] =
          AddItem(self, PositionItemName("KHQAVI7_Menu_", k).c_str(), kKumihanGroup,
                  PanelName(kFirstKumihanPanelName + k), kMenuItemWantsUpdateOption);
    // The text-width item takes the next number after the modes, kKumihanModeCount.
    g.textAdjustItem = AddItem(self, PositionItemName("KHQAVI7_Menu_", kKumihanModeCount).c_str(), kKumihanGroup,
                               "文字幅自動調整", kMenuItemWantsUpdateOption);
    AddSeparator(self, kKumihanGroup);
    g.kumihanPrefsItem = AddItem(self, "KHQAVI7_Menu_Prefs", kKumihanGroup, "環境設定...", kMenuItemNoOptions);
    g.kumihanHelpItem = AddItem(self, "KHQAVI7_Menu_Help", kKumihanGroup, "ヘルプ", kMenuItemNoOptions);
    AddSeparator(self, kKumihanGroup);
    g.kumihanLicenceItem =
        AddItem(self, "KHQAVI7_Menu_LicenceAgree", kKumihanGroup, "ソフトウェアライセンス規約", kMenuItemNoOptions);
    g.currentKumihanMode = -1;
    return kNoErr;
  } catch (const ai::Error& e) {
    return e.code();
  }
}

AIErr MoveMenuItemToTop(std::int16_t type) {
  // An out-of-range type or missing globals is not an error: nothing moves and 0 is returned.
  if (type < 0 || type >= kBarcodeTypeCount || !gQaviGlobals) return kNoErr;
  QaviGlobals& g = *gQaviGlobals;
  const std::int16_t p = g.menuOrder[static_cast<std::size_t>(type)];
  if (p <= 0 || p >= kBarcodeTypeCount) return kNoErr;
  const auto* menu = HostSuite<AIMenuSuite>();
  std::u16string moving;
  // Item handles stay with their positions and only texts move, so the moving text is read before
  // it is overwritten.
  if (AIErr e = menu->GetItemText(g.symbologyItems[static_cast<std::size_t>(p)], &moving); e != kNoErr) return e;
  // Texts shift one place down, starting at the bottom of the range. With p = 3, item 3 takes item
  // 2's text, item 2 takes item 1's and item 1 takes item 0's; item 0 then gets the saved text.
  for (int i = p; i >= 1; --i) {
    std::u16string above;
    if (AIErr e = menu->GetItemText(g.symbologyItems[static_cast<std::size_t>(i - 1)], &above); e != kNoErr) return e;
    if (AIErr e = menu->SetItemText(g.symbologyItems[static_cast<std::size_t>(i)], above.c_str()); e != kNoErr) return e;
  }
  if (AIErr e = menu->SetItemText(g.symbologyItems[0], moving.c_str()); e != kNoErr) return e;
  // Types at positions below p move down by one and the rest keep theirs. Types at 0, 1 and 2 go
  // to 1, 2 and 3, and the moved type goes from 3 to 0, so the order stays a permutation.
  for (std::int16_t& position : g.menuOrder)
    if (position < p) ++position;
  g.menuOrder[static_cast<std::size_t>(type)] = 0;
  return kNoErr;
}

void WriteMenuOrder() {
  if (!gQaviGlobals) return;
  const auto* prefs = HostSuite<AIPreferenceSuite>();
  const std::string order = FormatMenuOrder(gQaviGlobals->menuOrder);
  // The fixed flag is written only when the order was stored, so a failed order write leaves the
  // flag as it was.
  if (prefs->PutStringPreference(kBarcodePrefsPrefix, kMenuOrderKey, order.c_str()) == kNoErr)
    prefs->PutBooleanPreference(kBarcodePrefsPrefix, kMenuOrderFixedKey, gQaviGlobals->menuOrderFixed != 0);
}

void RemoveModuleMenuItems() {
  // Removing in reverse order of adding takes each submenu's items away before the parent item
  // they hang under.
  if (const auto* menu = HostSuite<AIMenuSuite>())
    for (auto it = gAddedItems.rbegin(); it != gAddedItems.rend(); ++it) menu->RemoveMenuItem(*it);
  gAddedItems.clear();
}

void ForgetModuleMenuItems() { gAddedItems.clear(); }
