/*
 * Tests the text and icon state the tray shows. tray_status_texts turns an EngineStatus, an
 * optional version and a language into a TrayView. The view holds the status line, the tooltip,
 * the version, the language, a paused flag and the icon state. tray_view adds the stopped-engine
 * case and takes the version from an UpdateNotice. tray_tooltip_text joins the tooltip lines.
 * PrintTo lets gtest show a TrayView when a comparison fails.
 */
#include "tray/tray_view.h"

#include <gtest/gtest.h>

#include <ostream>

#include "ui/local_time.h"

namespace lwk {

// Sits in namespace lwk, beside TrayView, so that gtest finds it by argument-dependent lookup. An
// unnamed namespace would hide it from that lookup.
void PrintTo(const TrayView& v, std::ostream* os) {
  *os << "{\"" << v.status_line << "\", \"" << v.tooltip << "\", " << (v.update_version ? *v.update_version : "-")
      << ", language " << static_cast<int>(v.language) << ", paused " << v.paused << ", icon "
      << static_cast<int>(v.icon) << "}";
}

namespace {

// A fixed pause end. The expected texts use format_local_hhmm on it, so the cases hold in any time
// zone.
constexpr WallTicks kPauseEnd{kUnixEpochTicks + 1'717'236'000 * kTicksPerSecond};

// By default there is no block reason and stay-awake is granted, so each case changes only what it
// tests.
EngineStatus status_of(EngineMode mode, std::optional<BlockReason> blocked = std::nullopt, bool awake = true) {
  EngineStatus status;
  status.mode = mode;
  status.blocked = blocked;
  status.keep_awake_granted = awake;
  return status;
}

struct StatusCase {
  const char* name;
  EngineStatus status;
  std::optional<std::string> version;
  Language language;
  TrayView expected;
};

TEST(TrayStatusTexts, TellEveryModeBlockAndDetailInBothLanguages) {
  using enum Language;
  using enum TrayIconState;
  const std::string until = format_local_hhmm(kPauseEnd);
  // Expected fields are: status line, tooltip, version, language, paused, icon. A refused
  // stay-awake adds a tooltip line only while running and unblocked. An announced version is
  // always the last line. French puts a no-break space before each colon. paused is true for off
  // and paused, and stays with the mode even when blocked. The icon is Normal only when running
  // and unblocked, Greyed for off, paused and outside hours, and Badged for any block, whose text
  // replaces the mode's.
  const std::vector<StatusCase> cases = {
      {"running", status_of(EngineMode::running()), {}, English,
       {"Running", "Lullwick: Running", {}, English, false, Normal}},
      {"running, stay-awake refused", status_of(EngineMode::running(), {}, false), {}, English,
       {"Running", "Lullwick: Running\nThe system refused to stay awake", {}, English, false, Normal}},
      {"running, stay-awake refused, version, French", status_of(EngineMode::running(), {}, false), "2.1.0", French,
       {"En marche", "Lullwick\u00A0: En marche\nLe système refuse de rester éveillé\nLa version 2.1.0 est disponible",
        "2.1.0", French, false, Normal}},
      {"running, version", status_of(EngineMode::running()), "2.1.0", English,
       {"Running", "Lullwick: Running\nVersion 2.1.0 is available", "2.1.0", English, false, Normal}},
      {"off", status_of(EngineMode::off()), {}, English, {"Off", "Lullwick: Off", {}, English, true, Greyed}},
      {"off, French", status_of(EngineMode::off()), {}, French,
       {"Désactivé", "Lullwick\u00A0: Désactivé", {}, French, true, Greyed}},
      {"off ignores the refused stay-awake", status_of(EngineMode::off(), {}, false), {}, English,
       {"Off", "Lullwick: Off", {}, English, true, Greyed}},
      {"paused", status_of(EngineMode::paused(kPauseEnd)), {}, English,
       {"Paused until " + until, "Lullwick: Paused until " + until, {}, English, true, Greyed}},
      {"paused, French", status_of(EngineMode::paused(kPauseEnd)), {}, French,
       {"En pause jusqu'à " + until, "Lullwick\u00A0: En pause jusqu'à " + until, {}, French, true, Greyed}},
      {"outside hours", status_of(EngineMode::outside_hours()), {}, English,
       {"Outside active hours", "Lullwick: Outside active hours", {}, English, false, Greyed}},
      {"outside hours, French", status_of(EngineMode::outside_hours()), {}, French,
       {"Hors des heures actives", "Lullwick\u00A0: Hors des heures actives", {}, French, false, Greyed}},
      {"move refused, no detail", status_of(EngineMode::running(), BlockReason::MoveRefused, false), {}, English,
       {"Blocked: the system refused the last move", "Lullwick: Blocked: the system refused the last move", {},
        English, false, Badged}},
      {"move refused, French", status_of(EngineMode::running(), BlockReason::MoveRefused), {}, French,
       {"Bloqué\u00A0: le système a refusé le dernier mouvement",
        "Lullwick\u00A0: Bloqué\u00A0: le système a refusé le dernier mouvement", {}, French, false, Badged}},
      {"accessibility needed", status_of(EngineMode::running(), BlockReason::AccessibilityNeeded), {}, English,
       {"Blocked: Accessibility permission needed", "Lullwick: Blocked: Accessibility permission needed", {},
        English, false, Badged}},
      {"accessibility needed, French", status_of(EngineMode::running(), BlockReason::AccessibilityNeeded), {},
       French,
       {"Bloqué\u00A0: autorisation Accessibilité requise",
        "Lullwick\u00A0: Bloqué\u00A0: autorisation Accessibilité requise", {}, French, false, Badged}},
      {"pointer unavailable, version", status_of(EngineMode::running(), BlockReason::PointerUnavailable), "3.0",
       English,
       {"Blocked: the pointer cannot be moved here",
        "Lullwick: Blocked: the pointer cannot be moved here\nVersion 3.0 is available", "3.0", English, false,
        Badged}},
      {"pointer unavailable, French", status_of(EngineMode::running(), BlockReason::PointerUnavailable), {}, French,
       {"Bloqué\u00A0: le pointeur ne peut pas bouger ici",
        "Lullwick\u00A0: Bloqué\u00A0: le pointeur ne peut pas bouger ici", {}, French, false, Badged}},
      {"blocked while paused keeps the resume choice", status_of(EngineMode::paused(kPauseEnd), BlockReason::MoveRefused),
       {}, English,
       {"Blocked: the system refused the last move", "Lullwick: Blocked: the system refused the last move", {},
        English, true, Badged}},
      {"blocked outside hours keeps the pause choice",
       status_of(EngineMode::outside_hours(), BlockReason::PointerUnavailable), {}, English,
       {"Blocked: the pointer cannot be moved here", "Lullwick: Blocked: the pointer cannot be moved here", {},
        English, false, Badged}},
  };
  for (const StatusCase& c : cases) {
    EXPECT_EQ(tray_status_texts(c.status, c.version, c.language), c.expected) << c.name;
  }
}

TEST(TrayView, StoppedEngineOffersResumeWithTheBadgeWhateverTheStatus) {
  const EngineStatus blocked = status_of(EngineMode::outside_hours(), BlockReason::MoveRefused);
  const UpdateNotice release{"2.1.0", "notes", std::nullopt};
  // A stopped engine overrides everything: a fixed restart message, paused true and the badge,
  // even outside hours and blocked. The version from the notice is still shown.
  EXPECT_EQ(tray_view(true, blocked, nullptr, Language::English),
            (TrayView{"Stopped: restart Lullwick", "Lullwick: Stopped: restart Lullwick", {}, Language::English, true,
                      TrayIconState::Badged}));
  EXPECT_EQ(tray_view(true, blocked, &release, Language::French),
            (TrayView{"Arrêté\u00A0: relancez Lullwick",
                      "Lullwick\u00A0: Arrêté\u00A0: relancez Lullwick\nLa version 2.1.0 est disponible", "2.1.0",
                      Language::French, true, TrayIconState::Badged}));
}

TEST(TrayView, RunningEngineShowsItsStatusAndTheAnnouncedVersion) {
  const UpdateNotice release{"2.1.0", std::nullopt, std::nullopt};
  const EngineStatus off = status_of(EngineMode::off());
  // When the engine is not stopped, tray_view equals tray_status_texts with the notice's version,
  // or with none when there is no notice.
  EXPECT_EQ(tray_view(false, off, &release, Language::French), tray_status_texts(off, "2.1.0", Language::French));
  EXPECT_EQ(tray_view(false, off, nullptr, Language::English), tray_status_texts(off, std::nullopt, Language::English));
}

TEST(TrayTooltipText, PutsDetailThenVersionOnTheirOwnLinesWithoutATrailingBreak) {
  // Lines come in the order status, detail, version, joined by single breaks with none after the
  // last. An absent detail leaves no empty line.
  EXPECT_EQ(tray_tooltip_text(Language::English, "Off", std::nullopt, std::nullopt), "Lullwick: Off");
  EXPECT_EQ(tray_tooltip_text(Language::English, "Running", "why", "2.0.3"),
            "Lullwick: Running\nwhy\nVersion 2.0.3 is available");
  EXPECT_EQ(tray_tooltip_text(Language::French, "Désactivé", std::nullopt, "2.0.3"),
            "Lullwick\u00A0: Désactivé\nLa version 2.0.3 est disponible");
}

}  // namespace
}  // namespace lwk
