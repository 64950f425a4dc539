#include "ui/text_table.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace lwk {
namespace {

struct ReferenceRow {
  std::string key;
  std::string english;
  std::string french;
};

// The reference wordings, kept as raw UTF-8 in a file of their own so that a slip in
// the escapes of the code's literals (a plain space for a no-break one, a hyphen for a
// dash) shows up.
std::vector<ReferenceRow> load_reference() {
  std::ifstream in(LWK_TEST_DATA_DIR "/text_tables.tsv", std::ios::binary);
  std::vector<ReferenceRow> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line.front() == '#') continue;
    const auto tab1 = line.find('\t');
    const auto tab2 = line.find('\t', tab1 + 1);
    if (tab1 == std::string::npos || tab2 == std::string::npos) {
      ADD_FAILURE() << "malformed reference line: " << line;
      continue;
    }
    rows.push_back({line.substr(0, tab1), line.substr(tab1 + 1, tab2 - tab1 - 1), line.substr(tab2 + 1)});
  }
  return rows;
}

const std::map<std::string, std::string_view TextTemplates::*> kTemplateFields = {
    {"title", &TextTemplates::title},
    {"paused_until", &TextTemplates::paused_until},
    {"random_wait", &TextTemplates::random_wait},
    {"minutes_seconds", &TextTemplates::minutes_seconds},
    {"hours_minutes_seconds", &TextTemplates::hours_minutes_seconds},
    {"time_of_day", &TextTemplates::time_of_day},
    {"autostart_error", &TextTemplates::autostart_error},
    {"volatile_place", &TextTemplates::volatile_place},
    {"version_available", &TextTemplates::version_available},
    {"current_version", &TextTemplates::current_version},
    {"moved_at", &TextTemplates::moved_at},
    {"user_active_at", &TextTemplates::user_active_at},
    {"refused_at", &TextTemplates::refused_at},
    {"outside_hours_resume", &TextTemplates::outside_hours_resume},
    {"outside_hours_no_day", &TextTemplates::outside_hours_no_day},
    {"day_range", &TextTemplates::day_range},
    {"hours_window", &TextTemplates::hours_window},
    {"today", &TextTemplates::today},
    {"tomorrow", &TextTemplates::tomorrow},
    {"on_day", &TextTemplates::on_day},
    {"tray_tooltip", &TextTemplates::tray_tooltip},
    {"update_to", &TextTemplates::update_to},
};

TEST(TextTable, EverySlotAndTemplateOfBothLanguagesMatchesTheReferenceWording) {
  const auto rows = load_reference();
  ASSERT_FALSE(rows.empty()) << "reference file not found";
  const TextTable& en = text_table(Language::English);
  const TextTable& fr = text_table(Language::French);
  std::vector<bool> slot_seen(kTextSlots, false);
  std::map<std::string, bool> template_seen;
  for (const auto& row : rows) {
    if (std::isdigit(static_cast<unsigned char>(row.key.front()))) {
      const auto slot = std::stoul(row.key);
      ASSERT_LT(slot, kTextSlots);
      slot_seen[slot] = true;
      EXPECT_EQ(en.slots[slot], row.english) << "English slot " << slot;
      EXPECT_EQ(fr.slots[slot], row.french) << "French slot " << slot;
      continue;
    }
    const auto field = kTemplateFields.find(row.key);
    ASSERT_NE(field, kTemplateFields.end()) << "no template named " << row.key;
    template_seen[row.key] = true;
    EXPECT_EQ(text_templates(Language::English).*(field->second), row.english) << row.key;
    EXPECT_EQ(text_templates(Language::French).*(field->second), row.french) << row.key;
  }
  for (std::size_t slot = 0; slot < kTextSlots; ++slot) {
    EXPECT_TRUE(slot_seen[slot]) << "reference lacks slot " << slot;
  }
  for (const auto& [name, field] : kTemplateFields) {
    EXPECT_TRUE(template_seen[name]) << "reference lacks template " << name;
  }
}

TEST(TextTable, LanguageChoosesTheTableWhileLanguageNamesStayInTheirOwnLanguage) {
  EXPECT_EQ(text_table(Language::French)[Text::header_subtitle], "Gardez votre statut actif");
  EXPECT_EQ(text_table(Language::English)[Text::tray_open], "Open Lullwick");
  EXPECT_EQ(text_templates(Language::French).on_day, "{}");
  EXPECT_EQ(text_templates(Language::English).move_every_labels[3], "4");
  EXPECT_EQ(language_own_name(Language::English), "English");
  EXPECT_EQ(language_own_name(Language::French), "Fran\u00E7ais");
}

TEST(TextTable, DayRunsAreAddressedFromMondayByPosition) {
  const TextTable& en = text_table(Language::English);
  const TextTable& fr = text_table(Language::French);
  std::string en_letters, fr_letters;
  for (std::size_t day = 0; day < 7; ++day) {
    en_letters += en[day_text(Text::day_letter_mon, day)];
    fr_letters += fr[day_text(Text::day_letter_mon, day)];
  }
  EXPECT_EQ(en_letters, "MTWTFSS");
  EXPECT_EQ(fr_letters, "LMMJVSD");
  EXPECT_EQ(en[day_text(Text::day_short_mon, 3)], "Thu");
  EXPECT_EQ(fr[day_text(Text::day_name_mon, 6)], "dimanche");
}

}  // namespace
}  // namespace lwk
