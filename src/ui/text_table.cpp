#include "ui/text_table.h"

namespace lwk {
namespace {

// No-break spaces, dashes and ellipses are written as escapes so that a review sees them.
constexpr TextTable kEnglish{{
    "Keep your status active",  // 0 header_subtitle
    "Quorvane website",  // 1 website_label
    "by",  // 2 by
    "Running",  // 3 pill_running
    "Off",  // 4 pill_off
    "Outside hours",  // 5 pill_outside_hours
    "Blocked",  // 6 pill_blocked
    "Stopped",  // 7 pill_stopped
    "Next move in",  // 8 next_move_in
    "Paused, moves resume in",  // 9 paused_resume_in
    "Next move",  // 10 next_move
    "Stopped",  // 11 status_stopped
    "Switched off",  // 12 status_switched_off
    "Outside hours",  // 13 status_outside_hours
    "Turn Active on, or press Resume, to move again and keep the computer awake.",  // 14 explain_off
    "No move yet: the first one comes before the interval ends.",  // 15 explain_no_move_yet
    "Move now",  // 16 move_now
    "Pause 30 min",  // 17 pause_30_min
    "1 h",  // 18 pause_1_h
    "2 h",  // 19 pause_2_h
    "Resume",  // 20 resume
    "Accessibility permission needed",  // 21 permission_title
    "macOS blocks the moves until Lullwick is allowed in System Settings, Privacy & Security, Accessibility. Moves resume on their own once it is.",  // 22 permission_body
    "Open Accessibility settings",  // 23 permission_button
    "The system refused the last move",  // 24 refused_title
    "The session is probably locked, or a window running as administrator is in front. Nothing to do: the next attempt comes on its own.",  // 25 refused_body
    "The pointer cannot be moved here",  // 26 no_pointer_title
    "No X display was found. Lullwick moves the pointer through X11 or XWayland; the keep-awake request still works.",  // 27 no_pointer_body
    "Wayland session",  // 28 wayland_title
    "Moves go through XWayland: apps running natively under Wayland may not see them. The keep-awake request works either way.",  // 29 wayland_body
    "The system refused to stay awake",  // 30 awake_refused_title
    "The computer may still go to sleep or turn its screen off. Moves go on, and Lullwick asks again every minute.",  // 31 awake_refused_body
    "Mouse mover stopped \u2014 restart the app",  // 32 engine_stopped_title
    "An error stopped the part that moves the pointer and keeps the computer awake, and it could not be started again. Quit Lullwick and open it again.",  // 33 engine_stopped_body
    "Details",  // 34 update_details
    "What's new",  // 35 whats_new
    "Hide what's new",  // 36 hide_whats_new
    "Settings",  // 37 settings
    "Active",  // 38 active
    "Move the mouse and keep the computer awake",  // 39 active_caption
    "Move every",  // 40 move_every
    "min",  // 41 minutes_unit
    "Active hours",  // 42 active_hours
    "Only on these days, between these times",  // 43 active_hours_caption
    "Off: moves at any time of any day",  // 44 active_hours_off_caption
    "From",  // 45 from
    "to",  // 46 to
    "Start earlier",  // 47 start_earlier
    "Start later",  // 48 start_later
    "End earlier",  // 49 end_earlier
    "End later",  // 50 end_later
    "Start with the system",  // 51 start_with_system
    "Language",  // 52 language
    "Theme",  // 53 theme
    "Pearl",  // 54 pearl
    "Graphite",  // 55 graphite
    "Hide to tray",  // 56 hide_to_tray
    "Quit",  // 57 quit
    "M",  // 58 day_letter_mon
    "T",  // 59 day_letter_tue
    "W",  // 60 day_letter_wed
    "T",  // 61 day_letter_thu
    "F",  // 62 day_letter_fri
    "S",  // 63 day_letter_sat
    "S",  // 64 day_letter_sun
    "Monday",  // 65 day_name_mon
    "Tuesday",  // 66 day_name_tue
    "Wednesday",  // 67 day_name_wed
    "Thursday",  // 68 day_name_thu
    "Friday",  // 69 day_name_fri
    "Saturday",  // 70 day_name_sat
    "Sunday",  // 71 day_name_sun
    "Mon",  // 72 day_short_mon
    "Tue",  // 73 day_short_tue
    "Wed",  // 74 day_short_wed
    "Thu",  // 75 day_short_thu
    "Fri",  // 76 day_short_fri
    "Sat",  // 77 day_short_sat
    "Sun",  // 78 day_short_sun
    "No day",  // 79 no_day
    "Every day",  // 80 every_day
    "Running",  // 81 tray_running
    "Off",  // 82 tray_off
    "Outside active hours",  // 83 tray_outside_hours
    "Blocked: Accessibility permission needed",  // 84 tray_blocked_permission
    "Blocked: the system refused the last move",  // 85 tray_blocked_refused
    "Blocked: the pointer cannot be moved here",  // 86 tray_blocked_no_pointer
    "Stopped: restart Lullwick",  // 87 tray_stopped
    "Pause",  // 88 tray_pause
    "Pause for\u2026",  // 89 tray_pause_for
    "30 minutes",  // 90 tray_30_minutes
    "1 hour",  // 91 tray_1_hour
    "2 hours",  // 92 tray_2_hours
    "Open Lullwick",  // 93 tray_open
}};

constexpr TextTable kFrench{{
    "Gardez votre statut actif",  // 0 header_subtitle
    "Site Quorvane",  // 1 website_label
    "par",  // 2 by
    "En marche",  // 3 pill_running
    "Désactivé",  // 4 pill_off
    "Hors horaires",  // 5 pill_outside_hours
    "Bloqué",  // 6 pill_blocked
    "Arrêté",  // 7 pill_stopped
    "Prochain mouvement dans",  // 8 next_move_in
    "En pause, reprise dans",  // 9 paused_resume_in
    "Prochain mouvement",  // 10 next_move
    "Arrêté",  // 11 status_stopped
    "Désactivé",  // 12 status_switched_off
    "Hors horaires",  // 13 status_outside_hours
    "Activez «\u00A0Actif\u00A0», ou appuyez sur Reprendre, pour bouger de nouveau et garder l'ordinateur éveillé.",  // 14 explain_off
    "Aucun mouvement encore\u00A0: le premier vient avant la fin de l'intervalle.",  // 15 explain_no_move_yet
    "Bouger",  // 16 move_now
    "Pause 30 min",  // 17 pause_30_min
    "1 h",  // 18 pause_1_h
    "2 h",  // 19 pause_2_h
    "Reprendre",  // 20 resume
    "Autorisation Accessibilité requise",  // 21 permission_title
    "Autorisez Lullwick dans Réglages Système, Confidentialité et sécurité, Accessibilité\u00A0: macOS bloque les mouvements d'ici là, puis ils reprennent seuls.",  // 22 permission_body
    "Ouvrir les réglages Accessibilité",  // 23 permission_button
    "Le système a refusé le dernier mouvement",  // 24 refused_title
    "La session est sans doute verrouillée, ou une fenêtre administrateur est au premier plan. Rien à faire\u00A0: le prochain essai vient seul.",  // 25 refused_body
    "Le pointeur ne peut pas bouger ici",  // 26 no_pointer_title
    "Aucun affichage X trouvé. Lullwick bouge le pointeur par X11 ou XWayland\u00A0; la demande de rester éveillé marche quand même.",  // 27 no_pointer_body
    "Session Wayland",  // 28 wayland_title
    "Les mouvements passent par XWayland\u00A0: les applications natives Wayland peuvent les ignorer. La demande de rester éveillé fonctionne toujours.",  // 29 wayland_body
    "Le système refuse de rester éveillé",  // 30 awake_refused_title
    "L'ordinateur peut encore se mettre en veille ou éteindre l'écran. Les mouvements continuent, et Lullwick redemande chaque minute.",  // 31 awake_refused_body
    "Moteur arrêté \u2014 relancez l'app",  // 32 engine_stopped_title
    "Une erreur a arrêté la partie qui bouge le pointeur et garde l'ordinateur éveillé, sans pouvoir la relancer. Quittez Lullwick et rouvrez-le.",  // 33 engine_stopped_body
    "Détails",  // 34 update_details
    "Nouveautés",  // 35 whats_new
    "Masquer les nouveautés",  // 36 hide_whats_new
    "Réglages",  // 37 settings
    "Actif",  // 38 active
    "Bouger la souris, garder le PC éveillé",  // 39 active_caption
    "Bouger toutes les",  // 40 move_every
    "min",  // 41 minutes_unit
    "Heures actives",  // 42 active_hours
    "Seulement ces jours, entre ces heures",  // 43 active_hours_caption
    "Désactivées\u00A0: à toute heure, tous les jours",  // 44 active_hours_off_caption
    "De",  // 45 from
    "à",  // 46 to
    "Commencer plus tôt",  // 47 start_earlier
    "Commencer plus tard",  // 48 start_later
    "Finir plus tôt",  // 49 end_earlier
    "Finir plus tard",  // 50 end_later
    "Démarrer avec le système",  // 51 start_with_system
    "Langue",  // 52 language
    "Thème",  // 53 theme
    "Perle",  // 54 pearl
    "Graphite",  // 55 graphite
    "Masquer",  // 56 hide_to_tray
    "Quitter",  // 57 quit
    "L",  // 58 day_letter_mon
    "M",  // 59 day_letter_tue
    "M",  // 60 day_letter_wed
    "J",  // 61 day_letter_thu
    "V",  // 62 day_letter_fri
    "S",  // 63 day_letter_sat
    "D",  // 64 day_letter_sun
    "lundi",  // 65 day_name_mon
    "mardi",  // 66 day_name_tue
    "mercredi",  // 67 day_name_wed
    "jeudi",  // 68 day_name_thu
    "vendredi",  // 69 day_name_fri
    "samedi",  // 70 day_name_sat
    "dimanche",  // 71 day_name_sun
    "lun.",  // 72 day_short_mon
    "mar.",  // 73 day_short_tue
    "mer.",  // 74 day_short_wed
    "jeu.",  // 75 day_short_thu
    "ven.",  // 76 day_short_fri
    "sam.",  // 77 day_short_sat
    "dim.",  // 78 day_short_sun
    "Aucun jour",  // 79 no_day
    "Tous les jours",  // 80 every_day
    "En marche",  // 81 tray_running
    "Désactivé",  // 82 tray_off
    "Hors des heures actives",  // 83 tray_outside_hours
    "Bloqué\u00A0: autorisation Accessibilité requise",  // 84 tray_blocked_permission
    "Bloqué\u00A0: le système a refusé le dernier mouvement",  // 85 tray_blocked_refused
    "Bloqué\u00A0: le pointeur ne peut pas bouger ici",  // 86 tray_blocked_no_pointer
    "Arrêté\u00A0: relancez Lullwick",  // 87 tray_stopped
    "Pause",  // 88 tray_pause
    "Pause pendant\u2026",  // 89 tray_pause_for
    "30 minutes",  // 90 tray_30_minutes
    "1 heure",  // 91 tray_1_hour
    "2 heures",  // 92 tray_2_hours
    "Ouvrir Lullwick",  // 93 tray_open
}};

constexpr TextTemplates kEnglishTemplates{
    .title = "Lullwick",
    .paused_until = "Paused until {}",
    .random_wait = "Random wait, {} to {}",
    .minutes_seconds = "{}:{:02}",
    .hours_minutes_seconds = "{}:{:02}:{:02}",
    .time_of_day = "{:02}:{:02}",
    .autostart_error = "Could not change the start-up entry: {}",
    .volatile_place = "This copy runs from a temporary folder. Move Lullwick to its final folder and start it again from there.",
    .version_available = "Version {} is available",
    .current_version = "You have v2.0.2.",
    .moved_at = "Mouse moved at {}, a few pixels out and back.",
    .user_active_at = "No move needed at {}: you used the computer in the last {} s, so it already counts as active.",
    .refused_at = "The move at {} was refused by the system.",
    .outside_hours_resume = "Outside your active hours ({}). Moves resume {} at {}.",
    .outside_hours_no_day = "Outside your active hours ({}): choose at least one day.",
    .day_range = "{}\u2013{}",
    .hours_window = "{}, {}\u2013{}",
    .today = "today",
    .tomorrow = "tomorrow",
    .on_day = "on {}",
    .tray_tooltip = "Lullwick: {}",
    .update_to = "Update to {}\u2026",
    .move_every_labels = {"1", "2", "3", "4"},
};

constexpr TextTemplates kFrenchTemplates{
    .title = "Lullwick",
    .paused_until = "En pause jusqu'à {}",
    .random_wait = "Au hasard, de {} à {}",
    .minutes_seconds = "{}:{:02}",
    .hours_minutes_seconds = "{}:{:02}:{:02}",
    .time_of_day = "{:02}:{:02}",
    .autostart_error = "Impossible de modifier le démarrage automatique\u00A0: {}",
    .volatile_place = "Cette copie tourne depuis un dossier temporaire. Déplacez Lullwick dans son dossier définitif et relancez-le de là.",
    .version_available = "La version {} est disponible",
    .current_version = "Vous avez la v2.0.2.",
    .moved_at = "Souris bougée à {}, de quelques pixels, aller et retour.",
    .user_active_at = "Aucun mouvement utile à {}\u00A0: l'ordinateur a servi dans les {} dernières secondes, il compte déjà comme actif.",
    .refused_at = "Le système a refusé le mouvement de {}.",
    .outside_hours_resume = "Hors de vos heures actives ({}). Reprise {} à {}.",
    .outside_hours_no_day = "Hors de vos heures actives ({})\u00A0: choisissez au moins un jour.",
    .day_range = "{}\u2013{}",
    .hours_window = "{}, {}\u2013{}",
    .today = "aujourd'hui",
    .tomorrow = "demain",
    .on_day = "{}",
    .tray_tooltip = "Lullwick\u00A0: {}",
    .update_to = "Mettre à jour vers la {}\u2026",
    .move_every_labels = {"1", "2", "3", "4"},
};

}  // namespace

const TextTable& text_table(Language language) {
  return language == Language::French ? kFrench : kEnglish;
}

const TextTemplates& text_templates(Language language) {
  return language == Language::French ? kFrenchTemplates : kEnglishTemplates;
}

std::string_view language_own_name(Language language) {
  return language == Language::French ? "Français" : "English";
}

}  // namespace lwk
