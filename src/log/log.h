#pragma once
// The logging facade: every module reports warnings and errors through it, under its
// own target (for example "Lullwick::prefs"). One logger is installed at start; until
// then, or when none is, records go nowhere. Records above the maximum level are
// never formatted.

#include <fmt/format.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

namespace lwk::log {

enum class Level : uint8_t { Off = 0, Error = 1, Warn = 2, Info = 3, Debug = 4, Trace = 5 };

struct Record {
  Level level;
  std::string_view target;
  std::string_view message;
};

class Logger {
 public:
  virtual ~Logger() = default;
  virtual bool enabled(Level level) const = 0;
  virtual void log(const Record& record) = 0;
  virtual void flush() {}
};

// Installs the process-wide logger once; later calls are ignored and return false.
// The logger must live until the process ends.
bool set_logger(Logger* logger);
void set_max_level(Level level);
Level max_level();

namespace detail {
void dispatch(Level level, std::string_view target, std::string message);
}

template <typename... Args>
void write(Level level, std::string_view target, fmt::format_string<Args...> format, Args&&... args) {
  if (level > max_level()) return;
  detail::dispatch(level, target, fmt::format(format, std::forward<Args>(args)...));
}

template <typename... Args>
void error(std::string_view target, fmt::format_string<Args...> format, Args&&... args) {
  write(Level::Error, target, format, std::forward<Args>(args)...);
}

template <typename... Args>
void warn(std::string_view target, fmt::format_string<Args...> format, Args&&... args) {
  write(Level::Warn, target, format, std::forward<Args>(args)...);
}

template <typename... Args>
void info(std::string_view target, fmt::format_string<Args...> format, Args&&... args) {
  write(Level::Info, target, format, std::forward<Args>(args)...);
}

template <typename... Args>
void debug(std::string_view target, fmt::format_string<Args...> format, Args&&... args) {
  write(Level::Debug, target, format, std::forward<Args>(args)...);
}

}  // namespace lwk::log
