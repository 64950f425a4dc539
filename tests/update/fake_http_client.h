#pragma once
// A recording HttpClient whose answers the test scripts, one per request.

#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <vector>

#include "update/http_client.h"

namespace lwk::testing {

struct FakeAnswer {
  uint16_t status = 200;
  std::string body;
  std::optional<HttpError> error;       // the request fails before any status
  std::optional<HttpError> body_error;  // the status arrives, reading the body fails
  std::exception_ptr raised;           // the request throws this
  std::exception_ptr body_raised;      // the status arrives, reading the body throws this
};

class FakeHttpClient : public HttpClient {
 public:
  // Answers in order; once they run out, every request gets `fallback`.
  explicit FakeHttpClient(std::deque<FakeAnswer> answers = {},
                          FakeAnswer fallback = {.status = 404})
      : answers_(std::move(answers)), fallback_(std::move(fallback)) {}

  std::expected<std::unique_ptr<HttpResponse>, HttpError> get(const std::string& url) override {
    FakeAnswer answer;
    {
      std::lock_guard lock(mutex_);
      urls_.push_back(url);
      if (answers_.empty()) {
        answer = fallback_;
      } else {
        answer = std::move(answers_.front());
        answers_.pop_front();
      }
    }
    if (answer.raised) std::rethrow_exception(answer.raised);
    if (answer.error) return std::unexpected(*answer.error);
    return std::make_unique<Response>(std::move(answer), this);
  }

  std::vector<std::string> urls() const {
    std::lock_guard lock(mutex_);
    return urls_;
  }

  std::vector<std::size_t> body_limits() const {
    std::lock_guard lock(mutex_);
    return body_limits_;
  }

 private:
  class Response : public HttpResponse {
   public:
    Response(FakeAnswer answer, FakeHttpClient* owner) : answer_(std::move(answer)), owner_(owner) {}
    uint16_t status() const override { return answer_.status; }
    std::expected<std::string, HttpError> read_body(std::size_t max_bytes) override {
      {
        std::lock_guard lock(owner_->mutex_);
        owner_->body_limits_.push_back(max_bytes);
      }
      if (answer_.body_raised) std::rethrow_exception(answer_.body_raised);
      if (answer_.body_error) return std::unexpected(*answer_.body_error);
      if (answer_.body.size() > max_bytes) return std::unexpected(HttpError{"body too large"});
      return answer_.body;
    }

   private:
    FakeAnswer answer_;
    FakeHttpClient* owner_;
  };

  mutable std::mutex mutex_;
  std::deque<FakeAnswer> answers_;
  FakeAnswer fallback_;
  std::vector<std::string> urls_;
  std::vector<std::size_t> body_limits_;
};

}  // namespace lwk::testing
