/*
 * Drives whole windows through draw_window_content one frame at a time. It checks what each frame
 * reports: accessibility records, meshes, textures, wanted height and actions. WindowTest pairs a
 * Driver over the inherited Context with a clock t that tests advance, so each frame comes later
 * than the last and the 0.4 s button-row guard sees real gaps. A model from ViewModelFixture goes
 * into Driver::frame, which keeps that frame's output; node then finds widgets by role and label
 * in it, and click chains four frames to press one. Tests cover which action each control yields,
 * the order of actions, layout measures, scrolling and the reported accessibility tree.
 */
#include "ui/views/window_content.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ui/views/main_panel.h"
#include "ui/views/settings_card.h"
#include "ui/ui_fixture.h"
#include "window_fixture.h"

namespace lwk::ui {
namespace {

// Wraps an engine command as a UiAction so that expected action lists stay short.
UiAction engine(EngineCommand c) { return UiAction::Engine{std::move(c)}; }

// Whole windows drawn one frame at a time, and the records their widgets reported.
class WindowTest : public UiFixture {
 protected:
  struct Driver {
    Context& ctx;
    FrameOutput output;

    // Sets the screen to WINDOW whatever the caller passed, then runs one begin, draw and end
    // cycle. output holds that frame's records until the next call, so node always searches the
    // latest frame.
    WindowContent frame(const MainViewModel& model, FrameInput input) {
      input.screen = WINDOW;
      ctx.begin_frame(input);
      Ui root(ctx, Id::from("window"), input.screen);
      WindowContent content = draw_window_content(root, model);
      output = ctx.end_frame();
      return content;
    }

    // The record of the widget with this role and label in the last frame.
    const AccessNode& node(Role role, std::string_view label, std::size_t nth = 0) const {
      // nth-- == 0 is reached only when role and label both match, so nth counts matching widgets
      // and the nth match is returned.
      for (const AccessNode& n : output.accessibility)
        if (n.role == role && n.label == label && nth-- == 0) return n;
      // A missing widget fails the test, but a default record is still returned so the caller can
      // go on without a dangling reference.
      ADD_FAILURE() << "no widget labelled " << label;
      static const AccessNode none;
      return none;
    }
  };

  // Pointer over the widget, pressed, released: the actions of the releasing frame. The
  // first frame comes half a second early, as a user sees a new row of buttons first.
  std::vector<UiAction> click(const MainViewModel& model, Role role, std::string_view label, std::size_t nth = 0) {
    // The first frame, with no pointer, draws the current row. The pointer arrives 0.5 s later,
    // past the 0.4 s guard, and the press and release follow 0.05 s apart; only the releasing
    // frame's actions are returned.
    driver.frame(model, at(t += 1));
    const Vec2 c = driver.node(role, label, nth).bounds.center();
    driver.frame(model, at(t += 0.5, c));
    driver.frame(model, at(t += 0.05, c, true));
    return driver.frame(model, at(t += 0.05, c)).actions;
  }

  // Shared by all cases of a test, so t keeps rising across them; a test that sets t itself must
  // keep later frames after earlier ones.
  Driver driver{ctx, {}};
  double t = 0;
};

// Each case shapes a fresh fixture, clicks one control found by role and label, and compares the
// whole action list. Choosing the interval already in use (3) adds nothing, while a language or
// theme already chosen still emits its action. Turning active hours on with no stored schedule
// sends DEFAULT_ACTIVE_HOURS with enabled set.
TEST_F(WindowTest, EveryControlAppendsItsAction) {
  using namespace std::chrono_literals;
  const Schedule weekdays{true, {true, true, true, true, true, false, false}, 480, 1080};
  const Schedule midnight{true, {true, true, true, true, true, false, false}, 0, 1410};
  const Schedule no_day{true, {}, 600, 1020};
  struct Case {
    const char* name;
    std::function<void(ViewModelFixture&)> shape;
    Role role;
    std::string label;
    std::vector<UiAction> expected;
  };
  const auto running = [](ViewModelFixture&) {};
  const auto paused = [](ViewModelFixture& f) { f.status.mode = EngineMode::paused({TEST_NOW_WALL.ticks + 600 * kTicksPerSecond}); };
  const auto off = [](ViewModelFixture& f) { f.status.mode = EngineMode::off(); };
  // Returns a shaper that stores the given schedule in the fixture's status.
  const auto with = [](Schedule s) { return [s](ViewModelFixture& f) { f.status.schedule = s; }; };
  const auto release = [](ViewModelFixture& f) {
    f.release = UpdateNotice{"2.1.0", "Notes", "https://quorvane.example/2.1.0"};
  };
  // The expected schedules are built from the same inputs: switching hours off keeps days and
  // times, and ticking a day changes only that entry.
  Schedule switched_on = DEFAULT_ACTIVE_HOURS;
  switched_on.enabled = true;
  Schedule weekdays_off = weekdays;
  weekdays_off.enabled = false;
  Schedule with_saturday = weekdays;
  with_saturday.days[5] = true;
  Schedule only_monday = no_day;
  only_monday.days[0] = true;
  const std::vector<Case> cases = {
      {"website", running, Role::Link, "Quorvane website", {UiAction::OpenWebsite{}}},
      {"active while running", running, Role::Switch, "Active", {engine(EngineCommand::SetActive{false})}},
      {"active while paused", paused, Role::Switch, "Active", {engine(EngineCommand::SetActive{false})}},
      {"active while off", off, Role::Switch, "Active", {engine(EngineCommand::SetActive{true})}},
      {"another interval", running, Role::SelectableCell, "1", {engine(EngineCommand::SetIntervalMinutes{1})}},
      {"the interval in use", running, Role::SelectableCell, "3", {}},
      {"hours on with none stored", running, Role::Switch, "Active hours",
       {engine(EngineCommand::SetSchedule{switched_on})}},
      {"hours off keeps days and times", with(weekdays), Role::Switch, "Active hours",
       {engine(EngineCommand::SetSchedule{weekdays_off})}},
      {"a day chip", with(weekdays), Role::CheckBox, "Saturday", {engine(EngineCommand::SetSchedule{with_saturday})}},
      {"the first day", with(no_day), Role::CheckBox, "Monday", {engine(EngineCommand::SetSchedule{only_monday})}},
      {"start earlier at midnight", with(midnight), Role::Button, "Start earlier",
       {engine(EngineCommand::SetSchedule{step_start(midnight, -1)})}},
      {"end later at 23:30", with(midnight), Role::Button, "End later",
       {engine(EngineCommand::SetSchedule{step_end(midnight, 1)})}},
      {"start with the system", running, Role::CheckBox, "Start with the system", {UiAction::SetAutostart{true}}},
      {"details", release, Role::Button, "Details", {UiAction::OpenReleasePage{}}},
      {"what's new", release, Role::Link, "What's new", {UiAction::ToggleChangelog{}}},
      {"move now", running, Role::Button, "Move now", {engine(EngineCommand::MoveNow{})}},
      {"pause 30 min", running, Role::Button, "Pause 30 min", {engine(EngineCommand::PauseFor{1800s})}},
      {"pause 1 h", running, Role::Button, "1 h", {engine(EngineCommand::PauseFor{3600s})}},
      {"pause 2 h", running, Role::Button, "2 h", {engine(EngineCommand::PauseFor{7200s})}},
      {"resume", paused, Role::Button, "Resume", {engine(EngineCommand::Resume{})}},
      {"move now while off", off, Role::Button, "Move now", {engine(EngineCommand::MoveNow{})}},
      {"French", running, Role::SelectableCell, "Fran\u00E7ais", {UiAction::SetLanguage{Language::French}}},
      {"English, already chosen", running, Role::SelectableCell, "English", {UiAction::SetLanguage{Language::English}}},
      {"Graphite", running, Role::SelectableCell, "Graphite", {UiAction::SetTheme{Look::Dark}}},
      {"Pearl, already chosen", running, Role::SelectableCell, "Pearl", {UiAction::SetTheme{Look::Light}}},
      {"hide", running, Role::Button, "Hide to tray", {UiAction::HideToTray{}}},
      {"quit", running, Role::Button, "Quit", {UiAction::Quit{}}},
  };
  for (const Case& c : cases) {
    ViewModelFixture f;
    c.shape(f);
    EXPECT_EQ(click(f.model(), c.role, c.label), c.expected) << c.name;
  }
}

// Points on empty parts of the window, each pressed and released with no hover frame first; the
// release must give no action.
TEST_F(WindowTest, ClicksElsewhereAppendNothing) {
  ViewModelFixture f;
  for (Vec2 p : {Vec2{60, 36}, Vec2{800, 36}, Vec2{300, 200}, Vec2{650, 95}, Vec2{20, 20}}) {
    driver.frame(f.model(), at(t += 1, p));
    driver.frame(f.model(), at(t += 0.05, p, true));
    EXPECT_TRUE(driver.frame(f.model(), at(t += 0.05, p)).actions.empty()) << p.x << "," << p.y;
  }
}

// One frame carries both a pointer release and an accessibility click on another widget. The
// expected lists follow drawing order, whichever input fired: the website link, then the settings,
// then the update card, then the status buttons, then the language and theme cells and the footer.
TEST_F(WindowTest, ActionsOfOneFrameComeInDrawingOrder) {
  ViewModelFixture f;
  f.release = UpdateNotice{"2.1.0", std::nullopt, "https://quorvane.example/2.1.0"};
  const MainViewModel model = f.model();
  struct Case {
    Role pointer_role;
    std::string pointer_label;
    Role access_role;
    std::string access_label;
    std::vector<UiAction> expected;
  };
  const std::vector<Case> cases = {
      {Role::Button, "Quit", Role::Link, "Quorvane website", {UiAction::OpenWebsite{}, UiAction::Quit{}}},
      {Role::Button, "Move now", Role::Switch, "Active",
       {engine(EngineCommand::SetActive{false}), engine(EngineCommand::MoveNow{})}},
      {Role::Button, "Details", Role::Switch, "Active",
       {engine(EngineCommand::SetActive{false}), UiAction::OpenReleasePage{}}},
      {Role::SelectableCell, "Graphite", Role::Button, "Move now",
       {engine(EngineCommand::MoveNow{}), UiAction::SetTheme{Look::Dark}}},
  };
  for (const Case& c : cases) {
    // The model never changes in this test, so the button-row guard does not hold these clicks
    // back.
    driver.frame(model, at(t += 1));
    const Vec2 p = driver.node(c.pointer_role, c.pointer_label).bounds.center();
    const Id other = driver.node(c.access_role, c.access_label).id;
    driver.frame(model, at(t += 0.05, p, true));
    FrameInput in = at(t += 0.05, p);
    in.accessibility_click = other;
    EXPECT_EQ(driver.frame(model, in).actions, c.expected) << c.pointer_label << " + " << c.access_label;
  }
}

TEST_F(WindowTest, ANewButtonRowIgnoresClicksFor04Seconds) {
  // Also when an update card appears above the status card in the same frame.
  for (bool update_appears : {false, true}) {
    ViewModelFixture running;
    ViewModelFixture paused;
    paused.status.mode = EngineMode::paused({TEST_NOW_WALL.ticks + 1800 * kTicksPerSecond});
    if (update_appears) paused.release = UpdateNotice{"2.1.0", std::nullopt, std::nullopt};
    // Whole seconds, so that 0.4 s later is no less than 0.4 s in binary.
    t = update_appears ? 111 : 11;
    // The running row is drawn a second before the paused one replaces it, so Resume first appears
    // at t and the guard lasts until t + 0.4.
    driver.frame(running.model(), at(t - 1));
    driver.frame(paused.model(), at(t));  // the row changes under the pointer
    const Vec2 resume = driver.node(Role::Button, "Resume").bounds.center();
    driver.frame(paused.model(), at(t + 0.25, resume, true));
    // Pressed at 0.25 s and released at 0.3 s, both inside the guard, so no action results.
    EXPECT_TRUE(driver.frame(paused.model(), at(t + 0.3, resume)).actions.empty()) << update_appears;
    driver.frame(paused.model(), at(t + 0.35, resume, true));
    // Released exactly at t + 0.4, the click is taken, as in ButtonRowGuard's 11.4 case.
    EXPECT_EQ(driver.frame(paused.model(), at(t + 0.4, resume)).actions,
              std::vector<UiAction>{engine(EngineCommand::Resume{})})
        << update_appears;
  }
}

// Tops and bottoms of every widget: a text that changes may change its width, never
// push anything up or down.
std::vector<std::pair<float, float>> rows_of(const FrameOutput& out) {
  std::vector<std::pair<float, float>> rows;
  for (const AccessNode& n : out.accessibility) rows.emplace_back(n.bounds.top, n.bounds.bottom);
  return rows;
}

TEST_F(WindowTest, NothingMovesUpOrDownWhenTheLanguageSwitches) {
  // Each scenario is drawn in English and then in French. The wanted height and every widget's top
  // and bottom must match between the two.
  for (const Scenario& s : scenarios()) {
    ViewModelFixture f;
    s.shape(f);
    const float english = driver.frame(f.model(), at(t += 1)).wanted_height;
    const auto english_rows = rows_of(driver.output);
    f.language = Language::French;
    EXPECT_EQ(driver.frame(f.model(), at(t += 1)).wanted_height, english) << s.name;
    EXPECT_EQ(rows_of(driver.output), english_rows) << s.name;
  }
}

// Only SelectableCells below y 300 are kept, and the size check pins them to the four language and
// theme cells. Their rectangles must be equal in both languages.
TEST_F(WindowTest, TheLanguageAndThemeControlsKeepTheirPlaceAcrossLanguages) {
  ViewModelFixture f;
  std::vector<Rect> cells[2];
  for (Language l : {Language::English, Language::French}) {
    f.language = l;
    driver.frame(f.model(), at(t += 1));
    for (const AccessNode& n : driver.output.accessibility)
      if (n.role == Role::SelectableCell && n.bounds.top > 300) cells[static_cast<int>(l)].push_back(n.bounds);
  }
  ASSERT_EQ(cells[0].size(), 4u);
  EXPECT_EQ(cells[0], cells[1]);
}

// The row keeps one height whether active hours are off, on or absent, and for intervals 1, 2 and
// 4. So captions that change with these settings never shift the rows below.
TEST_F(WindowTest, SettingRowsKeepTheirHeightAcrossCaptions) {
  const auto row_height = [&](ViewModelFixture& f, std::string_view title) {
    driver.frame(f.model(), at(t += 1));
    return driver.node(Role::Label, title).bounds.height();
  };
  ViewModelFixture f;
  f.status.schedule = Schedule{false, {true}, 480, 1080};
  const float hours_off = row_height(f, "Active hours");
  f.status.schedule->enabled = true;
  EXPECT_EQ(row_height(f, "Active hours"), hours_off);
  f.status.schedule.reset();
  EXPECT_EQ(row_height(f, "Active hours"), hours_off);

  const float every = row_height(f, "Move every");
  for (std::uint8_t m : {1, 2, 4}) {
    f.status.interval_minutes = m;
    EXPECT_EQ(row_height(f, "Move every"), every) << int(m);
  }
}

TEST_F(WindowTest, ColumnsOf414At20And446AndTheirCardsEndLevel) {
  // In an 880-wide window, columns are 414 wide at x 20 and 446: 20 + 414 = 434, a gap of 12 gives
  // 446, and 446 + 414 = 860 leaves a margin of 20.
  EXPECT_EQ(column_width(880), 414);
  ViewModelFixture f;
  driver.frame(f.model(), at(t += 1));
  // The cards' content starts 20 inside their column.
  EXPECT_EQ(driver.node(Role::Label, "Settings").bounds.left, 446 + 20);
  EXPECT_EQ(driver.node(Role::Button, "Move now").bounds.left, 20 + 20);
  EXPECT_EQ(driver.node(Role::Button, "2 h").bounds.right, 434 - 20);
  EXPECT_EQ(driver.node(Role::Switch, "Active").bounds.right, 860 - 20);

  // With no notice the status card grows to the settings card's height: both contents end
  // at the same line, the last buttons and the start-up check box.
  f.status.schedule = Schedule{true, {true, true, true, true, true}, 480, 1080};
  // The start-up error adds text below the check box, so the settings content now ends with that
  // text, and the status card's last buttons must end on the same line.
  f.autostart_error = "Access is denied. (os error 5)";
  driver.frame(f.model(), at(t += 1));
  const float left_bottom = driver.node(Role::Button, "Move now").bounds.bottom;
  float error_bottom = 0;
  for (const AccessNode& n : driver.output.accessibility)
    if (n.label.starts_with("Could not change")) error_bottom = n.bounds.bottom;
  EXPECT_FLOAT_EQ(left_bottom, error_bottom);
}

TEST_F(WindowTest, HeaderPillAtTheRightEdgeAndMakerGapClosingUpInFrench) {
  // The pill's right edge sits at the content edge 860, and the pill is 26 high. The website link
  // starts 6 after the by label and stays at least 12 short of the pill. The gap between tagline
  // and by label is maker_gap's full 16 in English and no larger in French.
  ViewModelFixture f;
  f.status.mode = EngineMode::off();
  float gaps[2];
  for (Language l : {Language::English, Language::French}) {
    f.language = l;
    driver.frame(f.model(), at(t += 1));
    const TextTable& texts = text_table(l);
    const AccessNode& pill = driver.node(Role::Label, texts[Text::pill_off]);
    EXPECT_FLOAT_EQ(pill.bounds.right, 860);
    EXPECT_EQ(pill.bounds.height(), 26);
    const Rect tagline = driver.node(Role::Label, texts[Text::header_subtitle]).bounds;
    const Rect by = driver.node(Role::Label, texts[Text::by]).bounds;
    const Rect button = driver.node(Role::Link, texts[Text::website_label]).bounds;
    EXPECT_FLOAT_EQ(button.left, by.right + 6);
    EXPECT_GE(pill.bounds.left - button.right, 12 - 1e-3);
    gaps[static_cast<int>(l)] = by.left - tagline.right;
  }
  EXPECT_EQ(gaps[0], 16);
  EXPECT_LE(gaps[1], gaps[0]);
}

// In both languages each footer button is 44 high and as wide as its text laid out at 14 points in
// the Strong family, plus 32, rounded up. Hide ends at 860 and Quit ends 8 before it.
TEST_F(WindowTest, FooterButtonsAreTheirTextPlus32AndQuitSitsLeftOfHide) {
  ViewModelFixture f;
  for (Language l : {Language::English, Language::French}) {
    f.language = l;
    driver.frame(f.model(), at(t += 1));
    const TextTable& texts = text_table(l);
    const Rect hide = driver.node(Role::Button, texts[Text::hide_to_tray]).bounds;
    const Rect quit = driver.node(Role::Button, texts[Text::quit]).bounds;
    EXPECT_EQ(hide.right, 860);
    EXPECT_EQ(quit.right + 8, hide.left);
    for (auto [rect, slot] : {std::pair{hide, Text::hide_to_tray}, std::pair{quit, Text::quit}}) {
      EXPECT_EQ(rect.height(), 44);
      EXPECT_EQ(rect.width(),
                std::ceil(driver.ctx.fonts().layout(texts[slot], {14, FontFamily::Strong}, {})->size.x + 32));
    }
  }
}

// The first frame measures the whole content with no limit. A limit above that changes nothing,
// and a limit below it is used rounded down (300.7 gives 300). A limit of 100 is raised to 220.
// The fixed parts add up to 20 + 32 + 12 + 12 + 44 + 20 = 140, so 220 leaves the scroll area 80.
TEST_F(WindowTest, TheWindowAsksForTheAvailableHeightOnceTheContentScrolls) {
  ViewModelFixture f;
  f.available_height.reset();
  const float whole = driver.frame(f.model(), at(t += 1)).wanted_height;
  struct Case {
    std::optional<float> available;
    float wanted;
  };
  // Header 20 + 32, then 12, the scroll area, 12, the footer 44 and 20 below it.
  const std::vector<Case> cases = {{std::nullopt, whole}, {2000, whole}, {300, 300}, {300.7f, 300}, {100, 220}};
  for (const Case& c : cases) {
    f.available_height = c.available;
    EXPECT_EQ(driver.frame(f.model(), at(t += 1)).wanted_height, c.wanted) << c.available.value_or(-1);
  }
}

// A wheel delta of −50 over the content moves Settings up by 50, read after one more frame at the
// same point. A delta of −5000 stops at the end of the content, past 50 and short of 5000. The
// footer's bottom stays 20 above the 300 limit throughout.
TEST_F(WindowTest, TheWheelScrollsTheContentWithinItsLength) {
  ViewModelFixture f;
  f.available_height = 300;
  const MainViewModel model = f.model();
  driver.frame(model, at(t += 1));
  const float top = driver.node(Role::Label, "Settings").bounds.top;
  FrameInput wheel = at(t += 0.1, Vec2{440, 200});
  wheel.scroll_delta.y = -50;
  driver.frame(model, wheel);
  driver.frame(model, at(t += 0.1, Vec2{440, 200}));
  EXPECT_FLOAT_EQ(driver.node(Role::Label, "Settings").bounds.top, top - 50);
  wheel.scroll_delta.y = -5000;
  wheel.time = t += 0.1;
  driver.frame(model, wheel);
  driver.frame(model, at(t += 0.1, Vec2{440, 200}));
  const float bottom_reached = driver.node(Role::Label, "Settings").bounds.top;
  EXPECT_LT(bottom_reached, top - 50);
  EXPECT_GT(bottom_reached, top - 5000);
  // The footer stays under the scroll area, whatever the offset.
  EXPECT_EQ(driver.node(Role::Button, "Quit").bounds.bottom, 300 - 20);
}

// Twelve changelog lines in a 300-high window give both the content and the changelog room to
// scroll. A turn over the changelog goes wholly to it while it can still move that way, and to the
// content only once the changelog has reached its end. Over the settings, the content takes the
// turn.
TEST_F(WindowTest, OneWheelTurnGoesWhollyToTheInnermostAreaThatCanStillMove) {
  ViewModelFixture f;
  f.available_height = 300;
  std::string changelog;
  for (int i = 1; i <= 12; ++i) changelog += fmt::format("Change number {} of this release.\n", i);
  f.release = UpdateNotice{"2.1.0", changelog, "https://quorvane.example/2.1.0"};
  f.changelog_shown = true;
  const MainViewModel model = f.model();
  // The link moves with the content alone; the changelog's text with both areas.
  const auto tops = [&] {
    return std::pair{driver.node(Role::Link, "Hide what's new").bounds.top, driver.node(Role::Label, changelog).bounds.top};
  };
  driver.frame(model, at(t += 1));
  // One point lies 50 below the top of the link, over the changelog text, and the other lies over
  // the settings column.
  const Vec2 over_changelog{200, tops().first + 50}, over_settings{650, 150};

  struct Step {
    const char* what;
    Vec2 pointer;
    float wheel;
    float content_moves;
    std::optional<float> changelog_moves;  // absent: to its end, further than the turn allows
  };
  const std::vector<Step> steps = {
      {"the changelog to the middle of its range", over_changelog, -30, 0, -30},
      {"the changelog back up", over_changelog, 20, 0, 20},
      {"the changelog to its end", over_changelog, -5000, 0, std::nullopt},
      {"the changelog at its end: the content scrolls", over_changelog, -30, -30, 0},
      {"the changelog can go up: it takes the turn", over_changelog, 10, 0, 10},
      {"over the settings: the content", over_settings, 20, 20, 0},
  };
  auto [link, text] = tops();
  for (const Step& s : steps) {
    FrameInput wheel = at(t += 0.1, s.pointer);
    wheel.scroll_delta.y = s.wheel;
    driver.frame(model, wheel);
    driver.frame(model, at(t += 0.1, s.pointer));
    const auto [link_now, text_now] = tops();
    EXPECT_NEAR(link_now - link, s.content_moves, 1e-3) << s.what;
    // The link moves with the content alone, so subtracting its shift from the text's shift leaves
    // the changelog's own scroll.
    const float changelog_moved = (text_now - text) - (link_now - link);
    if (s.changelog_moves) {
      EXPECT_NEAR(changelog_moved, *s.changelog_moves, 1e-3) << s.what;
    } else {
      EXPECT_LT(changelog_moved, -30) << s.what;
      EXPECT_GT(changelog_moved, -500) << s.what;
    }
    // The baselines move on so that each step measures only its own turn.
    link = link_now;
    text = text_now;
  }
}

// Text is painted as one quad per glyph, corners and atlas corners in step; shapes share
// the atlas's white point or its line textures, and never have that form.
bool is_text(const Mesh& mesh) {
  const std::vector<Vertex>& v = mesh.vertices;
  // Rejects meshes on another texture, empty meshes, and meshes not made of whole quads. In each
  // group of four, v0–v1 and v2–v3 must be level and v1–v2 and v3–v0 upright. The texture corners
  // must differ across the diagonal, with v1 at the u of v2 and the v of v0. A shape sampling one
  // white point has equal uvs and fails this check.
  if (mesh.texture != FONT_TEXTURE || v.empty() || v.size() % 4 != 0) return false;
  for (std::size_t i = 0; i < v.size(); i += 4) {
    const bool quad = v[i].pos.y == v[i + 1].pos.y && v[i + 1].pos.x == v[i + 2].pos.x &&
                      v[i + 2].pos.y == v[i + 3].pos.y && v[i + 3].pos.x == v[i].pos.x;
    const bool glyph = v[i].uv != v[i + 2].uv && v[i + 1].uv == Vec2{v[i + 2].uv.x, v[i].uv.y};
    if (!quad || !glyph) return false;
  }
  return true;
}

// A 40-character version must wrap rather than run under Details. No glyph outside the button's
// own label may overlap the button, and more than 40 glyphs must sit on the button's row, so a
// banner drawn elsewhere cannot pass by having no glyphs near the button.
TEST_F(WindowTest, ALongVersionWrapsShortOfTheDetailsButtonInBothLanguages) {
  ViewModelFixture f;
  f.release = UpdateNotice{"2.1.0-preview.20261217+build.4711.abcdef", std::nullopt, "https://quorvane.example/2.1"};
  ASSERT_EQ(f.release->version.size(), 40u);
  for (Language l : {Language::English, Language::French}) {
    f.language = l;
    driver.frame(f.model(), at(t += 1));
    const Rect button = driver.node(Role::Button, text_table(l)[Text::update_details]).bounds;
    int beside = 0;  // glyphs on the button's row, so that the test sees the banner at all
    for (const ClippedMesh& m : driver.output.meshes) {
      const std::vector<Vertex>& v = m.mesh.vertices;
      if (!is_text(m.mesh)) continue;
      const Rect bounds = m.mesh.bounds();
      // Skips the button's own label, whose whole mesh lies inside the button.
      if (button.contains(bounds.min()) && button.contains(bounds.max())) continue;  // its own label
      for (std::size_t i = 0; i < v.size(); i += 4) {
        // A glyph's rectangle runs from its first vertex to its third, the opposite corners of the
        // quad.
        const Rect glyph{v[i].pos.x, v[i].pos.y, v[i + 2].pos.x, v[i + 2].pos.y};
        EXPECT_FALSE(glyph.intersect(button).is_positive())
            << "a glyph at " << glyph.left << "," << glyph.top << " under the button from " << button.left;
        if (glyph.top < button.bottom && glyph.bottom > button.top) ++beside;
      }
    }
    EXPECT_GT(beside, 40) << static_cast<int>(l);
  }
}

// Drawn once at scale 1 and once at 1.5, the logo is rasterised at 24 and 36 pixels. The context
// must end up holding exactly those two textures, in that iteration order.
TEST_F(WindowTest, LogoTextureMatchesTheDisplayScale) {
  ViewModelFixture f;
  for (float scale : {1.0f, 1.5f}) {
    FrameInput in = at(t += 1);
    in.pixels_per_point = scale;
    driver.frame(f.model(), in);
  }
  std::vector<std::pair<int, int>> sizes;
  for (const auto& [id, texture] : driver.ctx.textures()) sizes.emplace_back(texture.width, texture.height);
  EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>{{24, 24}, {36, 36}}));
}

// The next move is 99.5 s away with a 170 s wait, five weekdays are active, and an update has
// notes. The countdown reads 1:40 (99.5 rounded up), and the progress value is round(99.5 / 170 ×
// 100) = 59. The repaint comes after 0.5 s, when the shown seconds change.
TEST_F(WindowTest, EveryControlOfAFrameReportsRoleLabelAndState) {
  ViewModelFixture f;
  f.status.next_move = f.now + 99500ms;
  f.status.next_move_wait = 170s;
  f.status.schedule = Schedule{true, {true, true, true, true, true}, 480, 1080};
  f.release = UpdateNotice{"2.1.0", "Notes", "https://quorvane.example/2.1.0"};
  const WindowContent content = driver.frame(f.model(), at(t += 1));
  struct Expected {
    Role role;
    std::string label;
    std::optional<bool> checked = {};
    std::optional<bool> selected = {};
  };
  std::vector<Expected> expected = {
      {Role::Link, "Quorvane website"},
      {Role::Switch, "Active", true},
      {Role::SelectableCell, "1", {}, false},
      {Role::SelectableCell, "2", {}, false},
      {Role::SelectableCell, "3", {}, true},
      {Role::SelectableCell, "4", {}, false},
      {Role::Switch, "Active hours", true},
  };
  for (const char* day : {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday"}) expected.push_back({Role::CheckBox, day, true});
  for (const char* day : {"Saturday", "Sunday"}) expected.push_back({Role::CheckBox, day, false});
  for (const char* b : {"Start earlier", "Start later", "End earlier", "End later"}) expected.push_back({Role::Button, b});
  expected.push_back({Role::CheckBox, "Start with the system", false});
  expected.push_back({Role::Button, "Details"});
  expected.push_back({Role::Link, "What's new"});
  expected.push_back({Role::Progress, "Next move in"});
  for (const char* b : {"Move now", "Pause 30 min", "1 h", "2 h"}) expected.push_back({Role::Button, b});
  expected.push_back({Role::SelectableCell, "English", {}, true});
  expected.push_back({Role::SelectableCell, "Fran\u00E7ais", {}, false});
  expected.push_back({Role::SelectableCell, "Pearl", {}, true});
  expected.push_back({Role::SelectableCell, "Graphite", {}, false});
  expected.push_back({Role::Button, "Hide to tray"});
  expected.push_back({Role::Button, "Quit"});

  std::vector<AccessNode> controls;
  std::vector<std::string> cards;
  // Groups are collected as the cards and labels are dropped; every other record counts as a
  // control and must appear in the listed order.
  for (const AccessNode& n : driver.output.accessibility) {
    if (n.role == Role::Group) cards.push_back(n.label);
    else if (n.role != Role::Label) controls.push_back(n);
  }
  // The cards are groups named after their headings.
  EXPECT_EQ(cards, (std::vector<std::string>{"Version 2.1.0 is available", "Next move in", "Settings"}));
  ASSERT_EQ(controls.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(controls[i].role, expected[i].role) << i;
    EXPECT_EQ(controls[i].label, expected[i].label) << i;
    EXPECT_EQ(controls[i].checked, expected[i].checked) << expected[i].label;
    EXPECT_EQ(controls[i].selected, expected[i].selected) << expected[i].label;
    EXPECT_TRUE(controls[i].bounds.is_positive()) << expected[i].label;
  }
  // The value is the percentage of the full wait still left, formatted as a whole number.
  const AccessNode& progress = driver.node(Role::Progress, "Next move in");
  EXPECT_EQ(progress.value, fmt::format("{}", std::round(99.5 / 170 * 100)));
  // What the texts say: the countdown, the pill, the update and the explanation line.
  for (const char* label : {"1:40", "Running", "Version 2.1.0 is available", "You have v2.0.2.",
                            "No move yet: the first one comes before the interval ends.", "v2.0.2", "Lullwick"})
    EXPECT_EQ(driver.node(Role::Label, label).role, Role::Label) << label;
  EXPECT_EQ(content.repaint_after, std::chrono::nanoseconds{500ms});

  // Each card is a group around its widgets.
  const auto inside = [](Rect outer, Rect inner) {
    return outer.contains(inner.min()) && outer.contains(inner.max());
  };
  const Rect settings = driver.node(Role::Group, "Settings").bounds;
  const Rect status = driver.node(Role::Group, "Next move in").bounds;
  const Rect update = driver.node(Role::Group, "Version 2.1.0 is available").bounds;
  EXPECT_TRUE(inside(settings, driver.node(Role::Switch, "Active hours").bounds));
  EXPECT_TRUE(inside(status, driver.node(Role::Button, "2 h").bounds));
  EXPECT_TRUE(inside(update, driver.node(Role::Button, "Details").bounds));
  EXPECT_FALSE(inside(status, driver.node(Role::Button, "Details").bounds));
  // The status card's bottom matches the settings card's, as in the column test.
  EXPECT_EQ(status.bottom, settings.bottom);
}

}  // namespace
}  // namespace lwk::ui
