#pragma once
// A panic: a broken invariant that ends the current thread's work. It is an exception
// so that a thread's top can catch it and report where it happened; uncaught, it ends
// the process through the terminate handler.

#include <exception>
#include <source_location>
#include <string>

namespace lwk {

class Panic : public std::exception {
 public:
  Panic(std::string message, std::source_location where) : message_(std::move(message)), where_(where) {}

  const char* what() const noexcept override { return message_.c_str(); }
  const std::string& message() const { return message_; }
  const std::source_location& where() const { return where_; }

 private:
  std::string message_;
  std::source_location where_;
};

[[noreturn]] inline void panic(std::string message, std::source_location where = std::source_location::current()) {
  throw Panic(std::move(message), where);
}

}  // namespace lwk
