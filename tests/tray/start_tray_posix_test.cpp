/*
 * Where there is no notification area, start_tray gives no tray and logs exactly one warning. The
 * shared recording logger is cleared first, so only that warning is compared.
 */
#include <gtest/gtest.h>

#include "support/recording_logger.h"
#include "tray/tray.h"

namespace lwk {
namespace {

TEST(StartTray, WithoutANotificationAreaWarnsAndGoesOnWithoutATray) {
  auto& logger = test::RecordingLogger::instance();
  logger.clear();
  EngineStatus status;
  const TrayView view = tray_status_texts(status, std::nullopt, Language::English);
  EXPECT_FALSE(start_tray(view, TrayLinks{}, nullptr).has_value());
  EXPECT_EQ(logger.lines(),
            std::vector<std::string>{"WARN [Lullwick::tray] no tray icon (no notification area on this platform)"});
}

}  // namespace
}  // namespace lwk
