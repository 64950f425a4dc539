#include "log/log.h"

namespace lwk::log {
namespace {

std::atomic<Logger*> g_logger{nullptr};
// Nothing is formatted until a logger says what it keeps.
std::atomic<Level> g_max_level{Level::Off};

}  // namespace

bool set_logger(Logger* logger) {
  Logger* expected = nullptr;
  return g_logger.compare_exchange_strong(expected, logger);
}

void set_max_level(Level level) { g_max_level.store(level, std::memory_order_relaxed); }

Level max_level() { return g_max_level.load(std::memory_order_relaxed); }

namespace detail {

void dispatch(Level level, std::string_view target, std::string message) {
  Logger* logger = g_logger.load(std::memory_order_acquire);
  if (logger == nullptr || !logger->enabled(level)) return;
  logger->log(Record{level, target, message});
}

}  // namespace detail
}  // namespace lwk::log
