#pragma once
// A logger for tests that keeps every record. The facade takes one logger per process,
// so all tests of an executable share this one: call RecordingLogger::instance() to
// install it, clear() at the start of a test, and look at lines() afterwards.

#include <mutex>
#include <string>
#include <vector>

#include "log/log.h"

namespace lwk::test {

class RecordingLogger final : public log::Logger {
 public:
  static RecordingLogger& instance() {
    static RecordingLogger* logger = [] {
      auto* l = new RecordingLogger();
      log::set_logger(l);
      log::set_max_level(log::Level::Trace);
      return l;
    }();
    return *logger;
  }

  bool enabled(log::Level) const override { return true; }

  void log(const log::Record& record) override {
    std::lock_guard lock(mutex_);
    lines_.push_back(line_of(record.level, record.target, record.message));
  }

  void clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
  }

  // Each record as "LEVEL [target] message".
  std::vector<std::string> lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
  }

  static std::string line_of(log::Level level, std::string_view target, std::string_view message) {
    const char* name = level == log::Level::Error  ? "ERROR"
                       : level == log::Level::Warn ? "WARN"
                       : level == log::Level::Info ? "INFO"
                                                   : "DEBUG";
    return std::string(name) + " [" + std::string(target) + "] " + std::string(message);
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
};

}  // namespace lwk::test
