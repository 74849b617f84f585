// Host menus: groups, items, submenus, texts, check marks and enabling.
#pragma once
#include <string>

#include "platform/host_types.h"

// Option values of items and groups, as the module passes them.
inline constexpr std::uint32_t kMenuItemNoOptions = 0;
inline constexpr std::uint32_t kMenuItemWantsUpdateOption = 1;
inline constexpr std::uint32_t kMenuItemIsSeparator = 4;

// A host command (menu command of the host itself), by the id the command manager gives for its name.
using AICommandID = std::int32_t;

struct AIMenuSuite {
  static constexpr const char* kName = "AI Menu Suite";
  static constexpr std::int32_t kVersion = 11;
  // Adds an item named itemName with itemText (UTF-16) at the end of groupName.
  // kNotFoundErr when the group does not exist.
  virtual AIErr AddMenuItem(SPPluginRef self, const char* itemName, const char* groupName,
                            const char16_t* itemText, std::uint32_t options, AIMenuItemHandle* item) const = 0;
  // Adds a group placed near the host group nearGroup. Adding a group that exists is not an
  // error: its options are updated and the same group is returned.
  virtual AIErr AddMenuGroup(const char* name, std::uint32_t options, const char* nearGroup,
                             AIMenuGroup* group) const = 0;
  // Adds a group shown as the submenu of an item.
  virtual AIErr AddMenuGroupAsSubMenu(const char* name, std::uint32_t options, AIMenuItemHandle parent,
                                      AIMenuGroup* group) const = 0;
  virtual AIErr GetMenuItemName(AIMenuItemHandle item, const char** name) const = 0;
  virtual AIErr GetItemText(AIMenuItemHandle item, std::u16string* text) const = 0;
  virtual AIErr SetItemText(AIMenuItemHandle item, const char16_t* text) const = 0;
  virtual AIErr EnableItem(AIMenuItemHandle item) const = 0;
  virtual AIErr DisableItem(AIMenuItemHandle item) const = 0;
  virtual AIErr IsItemEnabled(AIMenuItemHandle item, AIBoolean* enabled) const = 0;
  virtual AIErr CheckItem(AIMenuItemHandle item, AIBoolean checked) const = 0;
  virtual AIErr IsItemChecked(AIMenuItemHandle item, AIBoolean* checked) const = 0;
  // Takes an item (and a submenu shown under it) out of its menu; its handle is invalid afterwards.
  virtual AIErr RemoveMenuItem(AIMenuItemHandle item) const = 0;
  // Carries out the host command with that id (AICommandManagerSuite), as its menu item would.
  virtual AIErr InvokeCommand(AICommandID command) const = 0;

 protected:
  ~AIMenuSuite() = default;
};
