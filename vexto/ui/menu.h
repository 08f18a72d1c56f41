// The menu bar of the main window as static tables: five pop-ups, their
// items and separators in order. The Win32 side builds the bar from them.
#pragma once

struct MenuItem {
    const char *text; // null: separator
    int id;
};
struct MenuDef {
    const char *title;
    const MenuItem *items;
    int count;
};

extern const MenuDef g_menus[];
extern const int g_menu_count;
