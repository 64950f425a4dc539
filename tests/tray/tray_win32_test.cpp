/*
 * Tests that build_tray turns a TrayView into a native popup menu and tray icon, and that
 * update_tray keeps the menu, tooltip and image in step with later views. TestTray makes a hidden
 * message host, hands it to build_tray, and records every TrayCommand the tray's handler sends.
 * Its menu() reads the native menu back as MenuEntry trees, which the tests compare with menus
 * composed from item, separator, menu_in and with_update. Other tests drive PopupMenu directly to
 * check id lookup across submenus and removals. They also check that icon_from_rgba reorders
 * channels and rejects bad pixel buffers, and that a SharedIcon destroys its native icon only when
 * the last holder lets go.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "tray/tray.h"
#include "tray/tray_icon_images.h"

namespace lwk {

// Lets gtest print whole MenuEntry trees when a comparison fails. Each entry prints in braces as
// its kind as a number, id, quoted label and on or off, followed by its children, recursively.
void PrintTo(const MenuEntry& e, std::ostream* os) {
  *os << "{" << static_cast<int>(e.kind) << " " << e.id << " \"" << e.label << "\" " << (e.enabled ? "on" : "off");
  for (const MenuEntry& child : e.children) {
    *os << " ";
    PrintTo(child, os);
  }
  *os << "}";
}

namespace {

using Kind = MenuEntry::Kind;

// An Item with no children, enabled unless the caller passes false; the status line uses false.
MenuEntry item(std::string id, std::string label, bool enabled = true) {
  return {Kind::Item, std::move(id), std::move(label), enabled, {}};
}
// Separators carry an empty id and label and are always built enabled, so expected menus compare
// equal to what read_back returns.
MenuEntry separator() { return {Kind::Separator, "", "", true, {}}; }

// The fixed labels of the menu in one language, as the user reads them.
struct MenuWords {
  const char* pause_for;
  // In the order of the pause:30, pause:60 and pause:120 ids that menu_in gives them.
  const char* pause_choices[3];
  const char* open;
  const char* quit;
};

const MenuWords kEnglish{"Pause for\u2026", {"30 minutes", "1 hour", "2 hours"}, "Open Lullwick", "Quit"};
const MenuWords kFrench{"Pause pendant\u2026", {"30 minutes", "1 heure", "2 heures"}, "Ouvrir Lullwick", "Quitter"};

// The eight entries at indices 0 to 7 are: disabled status, separator, toggle, pause submenu,
// separator, open, separator and quit.
std::vector<MenuEntry> menu_in(const MenuWords& words, std::string status, std::string toggle) {
  return {item("status", std::move(status), false),
          separator(),
          item("toggle", std::move(toggle)),
          {Kind::Submenu, "pause", words.pause_for, true,
           {item("pause:30", words.pause_choices[0]), item("pause:60", words.pause_choices[1]),
            item("pause:120", words.pause_choices[2])}},
          separator(),
          item("open", words.open),
          separator(),
          item("quit", words.quit)};
}

std::vector<MenuEntry> with_update(std::vector<MenuEntry> menu, std::string label) {
  // Index 6 puts the update item just after "open" and before the separator that precedes "quit".
  menu.insert(menu.begin() + 6, item("update", std::move(label)));
  return menu;
}

// Only mode and keep_awake_granted are set; every other field keeps its default, so blocked starts
// unset.
EngineStatus status_in(EngineMode mode) {
  EngineStatus status;
  status.mode = mode;
  status.keep_awake_granted = true;
  return status;
}

// A tray on a hidden window of its own, recording what its handlers dispatch.
struct TestTray {
  // The host must exist before build_tray, which takes it. Failures are recorded with EXPECT
  // instead of aborting, so handles stays empty when the build fails, and tests guard on that with
  // ASSERT_TRUE(tray.handles).
  explicit TestTray(const TrayView& view) {
    auto made = make_hidden_message_host();
    EXPECT_TRUE(made.has_value()) << made.error().text;
    host = std::move(*made);
    // The handler captures this, so a TestTray must stay where it was built; a copy would still
    // push commands into the original's vector.
    auto built = build_tray(view, [this](const TrayCommand& c) { commands.push_back(c); }, host);
    EXPECT_TRUE(built.has_value()) << built.error();
    if (built) handles.emplace(std::move(*built));
  }

  std::vector<MenuEntry> menu() const {
    // If read_back fails, the expectation fails and an empty menu comes back, so the caller's
    // comparison fails too.
    auto entries = handles->menu->read_back();
    EXPECT_TRUE(entries.has_value());
    return entries.value_or(std::vector<MenuEntry>{});
  }

  std::shared_ptr<TrayMessageHost> host;
  std::optional<TrayHandles> handles;
  std::vector<TrayCommand> commands;
};

TEST(BuildTray, BuildsTheMenuOfTheViewInItsLanguage) {
  // Running in English with no version gives the plain eight-entry menu. Off in French with
  // version 2.1.0 adds the update item.
  const TrayView running = tray_status_texts(status_in(EngineMode::running()), std::nullopt, Language::English);
  EXPECT_EQ(TestTray(running).menu(), menu_in(kEnglish, "Running", "Pause"));

  const TrayView off = tray_status_texts(status_in(EngineMode::off()), "2.1.0", Language::French);
  EXPECT_EQ(TestTray(off).menu(),
            with_update(menu_in(kFrench, "Désactivé", "Reprendre"), "Mettre à jour vers la 2.1.0\u2026"));
}

// One tray is updated through successive views, without being rebuilt. The steps move between
// English and French, add and remove the update item, and use an ampersand that Win32 menu text
// would otherwise take as a mnemonic marker. The ampersand must read back unchanged.
TEST(UpdateTray, MovesTheUpdateItemInAndOutAtItsPlaceAndFollowsTheLanguage) {
  const EngineStatus running = status_in(EngineMode::running());
  TestTray tray(tray_status_texts(running, std::nullopt, Language::English));
  ASSERT_TRUE(tray.handles);
  struct Step {
    const char* name;
    TrayView view;
    std::vector<MenuEntry> menu;
  };
  const Step steps[] = {
      {"version announced", tray_status_texts(running, "2.1.0", Language::English),
       with_update(menu_in(kEnglish, "Running", "Pause"), "Update to 2.1.0\u2026")},
      {"another version", tray_status_texts(running, "2.2 & more", Language::English),
       with_update(menu_in(kEnglish, "Running", "Pause"), "Update to 2.2 & more\u2026")},
      {"French", tray_status_texts(status_in(EngineMode::off()), "2.2 & more", Language::French),
       with_update(menu_in(kFrench, "Désactivé", "Reprendre"), "Mettre à jour vers la 2.2 & more\u2026")},
      {"version gone", tray_status_texts(status_in(EngineMode::outside_hours()), std::nullopt, Language::French),
       menu_in(kFrench, "Hors des heures actives", "Pause")},
      {"back to English", tray_status_texts(running, "3.0", Language::English),
       with_update(menu_in(kEnglish, "Running", "Pause"), "Update to 3.0\u2026")},
  };
  for (const Step& step : steps) {
    update_tray(*tray.handles, step.view);
    EXPECT_EQ(tray.menu(), step.menu) << step.name;
    // applied must always equal the last view passed to update_tray.
    EXPECT_EQ(tray.handles->applied, step.view) << step.name;
  }
}

TEST(UpdateTray, ChangesTooltipAndImageThroughEveryLook) {
  TestTray tray(tray_status_texts(status_in(EngineMode::running()), std::nullopt, Language::English));
  ASSERT_TRUE(tray.handles);
  // Each mode is shown both unblocked and blocked by MoveRefused, so the tray goes through four
  // looks in turn.
  for (const EngineMode mode : {EngineMode::off(), EngineMode::running()}) {
    EngineStatus status = status_in(mode);
    update_tray(*tray.handles, tray_status_texts(status, std::nullopt, Language::English));
    status.blocked = BlockReason::MoveRefused;
    update_tray(*tray.handles, tray_status_texts(status, std::nullopt, Language::English));
  }
  // An over-long tooltip and a null icon must both be accepted rather than reported as errors.
  EXPECT_TRUE(tray.handles->icon->set_tooltip(std::string(300, 'x')).has_value());
  EXPECT_TRUE(tray.handles->icon->set_icon(nullptr).has_value());
}

// Trace: b goes at the end, then a at 0 gives [a, b], and the submenu at 1 gives [a, sub, b]. The
// parent can disable and relabel "inner" by id although it lives in the submenu. Removing a gives
// [sub, b]. A second removal and an unknown id both fail. Re-adding a puts it at the end: [sub, b,
// a].
TEST(PopupMenu, KnowsItsItemsByIdAcrossSubmenusAndRemovals) {
  auto menu = PopupMenu::create();
  ASSERT_TRUE(menu);
  auto sub = PopupMenu::create();
  ASSERT_TRUE(sub);
  ASSERT_TRUE((*sub)->insert_item(PopupMenu::kEnd, "inner", "Inner"));
  ASSERT_TRUE((*menu)->insert_item(PopupMenu::kEnd, "b", "B"));
  ASSERT_TRUE((*menu)->insert_item(0, "a", "A"));
  ASSERT_TRUE((*menu)->insert_submenu(1, "sub", "Sub", std::move(*sub)));
  ASSERT_TRUE((*menu)->set_enabled("inner", false));
  ASSERT_TRUE((*menu)->set_label("inner", "Inside"));
  ASSERT_TRUE((*menu)->remove("a"));
  EXPECT_FALSE((*menu)->remove("a"));
  EXPECT_FALSE((*menu)->set_label("nothing", "x"));
  ASSERT_TRUE((*menu)->insert_item(PopupMenu::kEnd, "a", "A again"));
  EXPECT_EQ((*menu)->read_back().value(),
            (std::vector<MenuEntry>{{Kind::Submenu, "sub", "Sub", true, {item("inner", "Inside", false)}},
                                    item("b", "B"),
                                    item("a", "A again")}));

  // id_of_command maps Win32 command ids back to string ids, for submenu items as well. Command id
  // 0 maps to nothing.
  const HMENU native = static_cast<HMENU>((*menu)->native());
  const HMENU inner = GetSubMenu(native, 0);
  EXPECT_EQ((*menu)->id_of_command(GetMenuItemID(inner, 0)), "inner");
  EXPECT_EQ((*menu)->id_of_command(GetMenuItemID(native, 2)), "a");
  EXPECT_EQ((*menu)->id_of_command(0), std::nullopt);
}

TEST(IconFromRgba, MakesA32BitIconInBlueGreenRedAlphaOrder) {
  // A 2×1 image: the first pixel is opaque, and the second has alpha 0.
  PixelImage image{2, 1, {10, 20, 30, 255, 1, 2, 3, 0}};
  const SharedIcon icon = icon_from_rgba(image);
  ASSERT_TRUE(icon);
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(static_cast<HICON>(icon->native()), &info));
  BITMAPINFO bmi{};
  bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
  bmi.bmiHeader.biWidth = 2;
  // A negative height asks GetDIBits for top-down rows, so bits starts with the first pixel.
  bmi.bmiHeader.biHeight = -1;
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 32;
  bmi.bmiHeader.biCompression = BI_RGB;
  std::uint8_t bits[8] = {};
  HDC dc = GetDC(nullptr);
  EXPECT_EQ(GetDIBits(dc, info.hbmColor, 0, 1, bits, &bmi, DIB_RGB_COLORS), 1);
  ReleaseDC(nullptr, dc);
  // GetIconInfo hands the caller its own bitmaps, which must be deleted.
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  EXPECT_EQ(std::vector<std::uint8_t>(bits, bits + 4), (std::vector<std::uint8_t>{30, 20, 10, 255}));

  // Seven bytes no longer match 2 × 1 × 4, so the image is rejected. An empty image is rejected
  // too.
  image.rgba.pop_back();
  EXPECT_EQ(icon_from_rgba(image), nullptr);
  EXPECT_EQ(icon_from_rgba(PixelImage{}), nullptr);
}

// Two SharedIcon copies share one native icon. After the first reset, the handle still answers
// GetIconInfo. After the last reset, it no longer does.
TEST(IconFromRgba, LastHolderDestroysTheIcon) {
  SharedIcon first = tray_icon_for_state(TrayIconState::Badged);
  ASSERT_TRUE(first);
  const HICON native = static_cast<HICON>(first->native());
  SharedIcon second = first;
  first.reset();
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(native, &info));
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  second.reset();
  EXPECT_FALSE(GetIconInfo(native, &info));
}

}  // namespace
}  // namespace lwk
