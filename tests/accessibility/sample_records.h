#pragma once
// One frame's records as the main window would report them: a card around a heading,
// a switch, a check box, two segments and a time; a button and a link outside it.

#include <string>
#include <vector>

#include "accessibility/access_tree.h"

namespace lwk::accessibility::test {

using ui::AccessNode;
using ui::Id;
using ui::Rect;
using ui::Role;

inline const Id CARD = Id::from("card");
inline const Id HEADING = Id::from("heading");
inline const Id ACTIVE = Id::from("active");
inline const Id START_WITH_SYSTEM = Id::from("start");
inline const Id SEGMENT_1 = Id::from("segment").with("segment", 0);
inline const Id SEGMENT_2 = Id::from("segment").with("segment", 1);
inline const Id START_TIME = Id::from("start-time");
inline const Id MOVE_NOW = Id::from("move-now");
inline const Id WEBSITE = Id::from("website");

inline std::vector<AccessNode> sample_records() {
  AccessNode heading{HEADING, Role::Label, "Settings", {}, {}, {}, {520, 110, 600, 130}};
  AccessNode active{ACTIVE, Role::Switch, "Active", {}, true, {}, {800, 150, 844, 174}};
  active.focused = true;
  return {
      heading,
      active,
      {START_WITH_SYSTEM, Role::CheckBox, "Start with the system", {}, false, {}, {520, 500, 700, 520}},
      {SEGMENT_1, Role::SelectableCell, "1", {}, {}, true, {700, 200, 740, 234}},
      {SEGMENT_2, Role::SelectableCell, "2", {}, {}, false, {740, 200, 780, 234}},
      {START_TIME, Role::Label, "Start", "08:00", {}, {}, {600, 300, 732, 340}},
      // The card reports itself after its contents, as a card sized by them does.
      {CARD, Role::Group, "Settings", {}, {}, {}, {500, 100, 860, 600}},
      {MOVE_NOW, Role::Button, "Move now", {}, {}, {}, {40, 300, 200, 344}},
      {WEBSITE, Role::Link, "Quorvane website", {}, {}, {}, {700, 20, 800, 50}},
  };
}

// What a client sees of the sample records, depth first: name, control type, depth
// below the window.
struct SeenControl {
  std::wstring name;
  int control_type = 0;
  int depth = 0;
  friend bool operator==(const SeenControl&, const SeenControl&) = default;
};

inline std::vector<SeenControl> sample_tree() {
  return {
      {L"Settings", 50026, 0}, {L"Settings", 50020, 1}, {L"Active", 50002, 1}, {L"Start with the system", 50002, 1},
      {L"1", 50013, 1},        {L"2", 50013, 1},        {L"Start", 50020, 1},  {L"Move now", 50000, 0},
      {L"Quorvane website", 50005, 0},
  };
}

// The window's client area at (100, 50) on the screen, at 150 %.
inline constexpr ScreenMapping SAMPLE_MAPPING{100, 50, 1.5};

}  // namespace lwk::accessibility::test
