/*
 * Lays out the two-column main content each frame and turns clicks into UiAction entries appended
 * to `actions`; nothing here changes the model. main_panel opens the settings card on the right
 * first, so its bottom is known. It then fills the left column with the optional update card, the
 * status card and, when choose_notice picks one, a notice card. The settings card and the left
 * column's last card are left open and closed together at one bottom, so both columns end level.
 */
#include "ui/views/main_panel.h"

#include <fmt/format.h>

#include "ui/card.h"
#include "ui/painters.h"
#include "ui/scroll_area.h"
#include "ui/text_table.h"
#include "ui/text_widgets.h"
#include "ui/views/notice.h"
#include "ui/views/settings_card.h"
#include "ui/views/status_card.h"
#include "ui/widgets.h"

namespace lwk::ui {
namespace {

const FontId BODY_FONT{13.5f, FontFamily::Proportional};

struct NoticeTexts {
  Text title;
  Text body;
  bool error;
};

// Error notices get the error fill and error badge colours in notice_card; the default branch
// covers NOTICE_PLATFORM and any other code, with the wayland_title and wayland_body slots and no
// error look.
NoticeTexts notice_texts(NoticeCode code) {
  switch (code) {
    case NOTICE_ENGINE_STOPPED: return {Text::engine_stopped_title, Text::engine_stopped_body, true};
    case NOTICE_MOVE_REFUSED: return {Text::refused_title, Text::refused_body, true};
    case NOTICE_ACCESSIBILITY: return {Text::permission_title, Text::permission_body, true};
    case NOTICE_NO_POINTER: return {Text::no_pointer_title, Text::no_pointer_body, true};
    case NOTICE_AWAKE_REFUSED: return {Text::awake_refused_title, Text::awake_refused_body, false};
    default: break;
  }
  return {Text::wayland_title, Text::wayland_body, false};
}

// English then French text of one slot, passed to stable_label as its alternatives beside the text
// in the current language.
std::vector<std::string> both_languages(Text slot) {
  return {std::string(text_table(Language::English)[slot]), std::string(text_table(Language::French)[slot])};
}

const FontId VERSION_FONT{15, FontFamily::Strong};
const FontId CURRENT_VERSION_FONT{13, FontFamily::Proportional};

void update_banner(Ui& ui, std::string_view version_line, std::string_view current_version) {
  const Palette& p = ui.palette();
  wrapped_label(ui, version_line, VERSION_FONT, p.text_primary);
  wrapped_label(ui, current_version, CURRENT_VERSION_FONT, p.text_muted);
}

void changelog_link(Ui& ui, const MainViewModel& model, std::vector<UiAction>& actions) {
  const Palette& p = ui.palette();
  const std::string_view text = text_table(model.language)[model.changelog_shown ? Text::hide_whats_new : Text::whats_new];
  auto galley = ui.ctx().fonts().layout(text, {13.5f, FontFamily::Strong}, p.link);
  // 22 points of width before the text hold the chevron, drawn around x = left + 6; the row is
  // never less than 20 high.
  const Response r = ui.allocate_exact_size({galley->size.x + 22, std::max(galley->size.y, 20.0f)}, Sense::Click);
  ui.ctx().report({r.id, Role::Link, std::string(text), {}, {}, {}, r.rect});
  const Color color = r.hovered ? p.text_primary : p.link;
  const float xc = r.rect.left + 6, yc = r.rect.center().y;
  // The chevron points down while the changelog is open and right while it is closed; both shapes
  // are 9 points across and centred on the row's middle.
  const std::vector<Vec2> chevron =
      model.changelog_shown ? std::vector<Vec2>{{xc - 4.5f, yc - 2}, {xc, yc + 2.5f}, {xc + 4.5f, yc - 2}}
                            : std::vector<Vec2>{{xc - 2, yc - 4.5f}, {xc + 2.5f, yc}, {xc - 2, yc + 4.5f}};
  ui.painter().extend({PathShape{chevron, false, {}, {2, color}},
                       TextShape{{r.rect.left + 22, yc - galley->size.y / 2}, galley, color}});
  finish_widget(ui, r, p, 4);
  // The click only asks for the toggle; changelog_shown, and with it the label and the chevron,
  // change once the model reflects it.
  if (r.clicked) actions.push_back(UiAction::ToggleChangelog{});
}

void update_card(Ui& column, const MainViewModel& model, const UpdateNotice& release, std::vector<UiAction>& actions) {
  const Palette& p = column.palette();
  const TextTemplates& tpl = text_templates(model.language);
  const std::string version_line = fmt::format(fmt::runtime(tpl.version_available), release.version);
  CardFrame card = card_begin(column, 20, p.surface);
  card.label = version_line;
  Ui& ui = card.content;
  ui.set_item_spacing({ui.region().item_spacing().x, 8});

  const Rect H = ui.allocate_space({ui.available_width(), 44});
  Ui left = ui.child(H, {Direction::LeftToRight, Align::Center}, {8, 8});
  badge(left, true, p.info_text, p.info_fill);
  left.add_space(4);
  // The two lines are centred in the row as one group, and wrap short of the button
  // with the row's gap before it, so that a long version never runs under it.
  Rect avail = left.available_rect();
  Context& ctx = ui.ctx();
  const std::string_view details = text_table(model.language)[Text::update_details];
  // With a release page, the details button sits at the right of the same 44-high row, so the text
  // column ends that button's width plus the row's gap short of the edge.
  if (release.page_url) avail.right -= text_button_width(ctx, details, 0) + left.region().item_spacing().x;
  // The 2 between the two heights matches the banner region's vertical item spacing, so `lines` is
  // the banner's full height and `top` centres it in the row.
  const float lines = wrapped_height(ctx, VERSION_FONT, avail.width(), version_line, 0) + 2 +
                      wrapped_height(ctx, CURRENT_VERSION_FONT, avail.width(), tpl.current_version, 0);
  const float top = H.center().y - lines / 2;
  Ui banner = left.child({avail.left, top, avail.right, top + lines}, {}, {8, 2});
  update_banner(banner, version_line, tpl.current_version);
  if (release.page_url) {
    // A second region over the same row rect, laid out right to left, puts the button flush with
    // the right edge.
    Ui right = ui.child(H, {Direction::RightToLeft, Align::Center}, {8, 8});
    if (text_button(right, details, ButtonStyle::Secondary, 0).clicked) actions.push_back(UiAction::OpenReleasePage{});
  }

  if (release.changelog) {
    const Rect separator = ui.allocate_space({ui.available_width(), 1});
    ui.painter().add(RectShape{separator, {}, p.line});
    changelog_link(ui, model, actions);
    if (model.changelog_shown) {
      const ScrollBarStyle bars{.handle_rest = p.text_secondary, .handle_hover = p.text_secondary,
                                .handle_drag = p.text_secondary};
      vertical_scroll_area(ui, Id::from("changelog-scroll"), 120, bars, [&](Ui& inner) {
        wrapped_label(inner, *release.changelog, BODY_FONT, p.text_secondary);
      });
    }
  }
  // Closed here with a target bottom of 0, unlike the cards that main_panel brings level with B.
  card_end(card, column, 0);
}

// Returned open: main_panel closes it as the left column's last card.
CardFrame notice_card(Ui& column, const MainViewModel& model, NoticeCode code, std::vector<UiAction>& actions) {
  const Palette& p = column.palette();
  const NoticeTexts texts = notice_texts(code);
  CardFrame card = card_begin(column, 20, texts.error ? p.error_fill : p.surface);
  card.label = text_table(model.language)[texts.title];
  card.content.scope({Direction::LeftToRight, Align::Min}, [&](Ui& row) {
    row.set_item_spacing({12, row.region().item_spacing().y});
    if (texts.error) badge(row, false, p.error_text, p.surface);
    else badge(row, false, p.info_text, p.info_fill);
    row.scope({}, [&](Ui& panel) {
      panel.set_item_spacing({panel.region().item_spacing().x, 4});
      const TextTable& t = text_table(model.language);
      stable_label(panel, t[texts.title], both_languages(texts.title), {15, FontFamily::Strong}, p.text_primary);
      stable_label(panel, t[texts.body], both_languages(texts.body), BODY_FONT, p.text_secondary);
      if (code == NOTICE_ACCESSIBILITY && model.can_open_accessibility_settings) {
        panel.add_space(6);
        if (text_button(panel, t[Text::permission_button], ButtonStyle::Primary, 0).clicked)
          actions.push_back(UiAction::OpenAccessibilitySettings{});
      }
    });
  });
  return card;
}

}  // namespace

// For a content width of 800: (800 - 40 - 12) / 2 = 374 per column.
float column_width(float content_width) { return (content_width - 40 - 12) / 2; }

Ui column_ui(Ui& panel, float x, float width) {
  const float top = panel.available_rect().top;
  // The 10000-high rect gives the column room to grow downward; main_panel reserves the height
  // actually used.
  return panel.child({x, top, x + width, top + 10000}, {}, {8, 12});
}

void main_panel(Ui& panel, const MainViewModel& model, std::vector<UiAction>& actions, Rect content_rect,
                std::optional<std::chrono::nanoseconds>& repaint_delay) {
  const float top = panel.available_rect().top;
  const float w = column_width(content_rect.width());
  const float left_x = panel.available_rect().left + 20;
  Ui left = column_ui(panel, left_x, w);
  Ui right = column_ui(panel, left_x + w + 12, w);

  // Opened first so that S, its content bottom plus the 19 that card_end keeps below, is known
  // before the left column is laid out.
  CardFrame settings = settings_card(right, model, actions);
  const float S = settings.content.used_rect().bottom + 19;

  if (model.release) update_card(left, model, *model.release, actions);

  const NoticeCode notice = choose_notice(model);
  // With no notice, the status card is the last card and is stretched toward S; otherwise it is
  // closed at its own height and the notice card becomes the last card.
  CardFrame last = [&] {
    if (notice == NO_NOTICE) return status_card(left, model, notice, actions, repaint_delay, true, S);
    CardFrame status = status_card(left, model, notice, actions, repaint_delay, false, 0);
    card_end(status, left, 0);
    return notice_card(left, model, notice, actions);
  }();

  // The shared bottom is whichever column reaches further: with the settings content ending at 500
  // (S = 519) and the notice content at 430, B = max(449, 519) = 519.
  const float B = std::max(last.content.used_rect().bottom + 19, S);
  card_end(last, left, B);
  card_end(settings, right, B);
  // The columns are child regions, so this reserves their height, from the panel's top down to B,
  // in the panel itself.
  panel.allocate_space({panel.available_width(), B - top});
}

}  // namespace lwk::ui
