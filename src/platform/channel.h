#pragma once
// An unbounded channel between threads: any number of copyable senders, one move-only
// receiver. The channel disconnects for the receiver when the last sender is gone (after
// the messages already queued), and for senders when the receiver is gone.
//
//   auto [sender, receiver] = Channel<int>::create();

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <expected>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace lwk {

enum class RecvError {
  Empty,         // try_recv: nothing queued, senders remain
  Timeout,       // recv_until: the deadline passed, senders remain
  Disconnected,  // nothing queued and every sender is gone
};

namespace detail {

template <typename T>
struct ChannelState {
  std::mutex mutex;
  std::condition_variable ready;
  std::deque<T> queue;
  size_t senders = 1;
  bool receiver_alive = true;
};

}  // namespace detail

template <typename T>
class Sender {
 public:
  Sender(const Sender& other) : state_(other.state_) { acquire(); }
  Sender(Sender&& other) noexcept : state_(std::move(other.state_)) {}
  Sender& operator=(const Sender& other) {
    if (this != &other) {
      release();
      state_ = other.state_;
      acquire();
    }
    return *this;
  }
  Sender& operator=(Sender&& other) noexcept {
    if (this != &other) {
      release();
      state_ = std::move(other.state_);
    }
    return *this;
  }
  ~Sender() { release(); }

  // Never blocks. False, with the value dropped, when the receiver is gone (or this
  // sender was moved from).
  [[nodiscard]] bool send(T value) const {
    if (!state_) return false;
    {
      std::lock_guard lock(state_->mutex);
      if (!state_->receiver_alive) return false;
      state_->queue.push_back(std::move(value));
    }
    state_->ready.notify_one();
    return true;
  }

 private:
  template <typename U>
  friend struct Channel;

  explicit Sender(std::shared_ptr<detail::ChannelState<T>> state) : state_(std::move(state)) {}

  void acquire() {
    if (!state_) return;
    std::lock_guard lock(state_->mutex);
    ++state_->senders;
  }

  void release() noexcept {
    if (!state_) return;
    bool last = false;
    {
      std::lock_guard lock(state_->mutex);
      last = --state_->senders == 0;
    }
    if (last) state_->ready.notify_all();
    state_.reset();
  }

  std::shared_ptr<detail::ChannelState<T>> state_;
};

template <typename T>
class Receiver {
 public:
  Receiver(const Receiver&) = delete;
  Receiver& operator=(const Receiver&) = delete;
  Receiver(Receiver&& other) noexcept : state_(std::move(other.state_)) {}
  Receiver& operator=(Receiver&& other) noexcept {
    if (this != &other) {
      close();
      state_ = std::move(other.state_);
    }
    return *this;
  }
  ~Receiver() { close(); }

  // Blocks until a message arrives or the channel disconnects.
  std::expected<T, RecvError> recv() {
    std::unique_lock lock(state_->mutex);
    state_->ready.wait(lock, [&] { return !state_->queue.empty() || state_->senders == 0; });
    return take(lock);
  }

  // Blocks until a message arrives, the channel disconnects, or the deadline passes.
  std::expected<T, RecvError> recv_until(std::chrono::steady_clock::time_point deadline) {
    // Some thread libraries turn the deadline into a system-clock time first, which
    // overflows for deadlines centuries away; those mean "no deadline" anyway.
    if (deadline - std::chrono::steady_clock::now() > std::chrono::hours{24 * 365 * 100}) return recv();
    std::unique_lock lock(state_->mutex);
    const bool woken = state_->ready.wait_until(lock, deadline, [&] {
      return !state_->queue.empty() || state_->senders == 0;
    });
    if (!woken) return std::unexpected(RecvError::Timeout);
    return take(lock);
  }

  std::expected<T, RecvError> try_recv() {
    std::unique_lock lock(state_->mutex);
    if (state_->queue.empty() && state_->senders > 0) return std::unexpected(RecvError::Empty);
    return take(lock);
  }

 private:
  template <typename U>
  friend struct Channel;

  explicit Receiver(std::shared_ptr<detail::ChannelState<T>> state) : state_(std::move(state)) {}

  std::expected<T, RecvError> take(std::unique_lock<std::mutex>&) {
    if (state_->queue.empty()) return std::unexpected(RecvError::Disconnected);
    T value = std::move(state_->queue.front());
    state_->queue.pop_front();
    return value;
  }

  // Queued messages are dropped here, outside the lock, since their destructors may
  // do anything (even drop a sender of this very channel).
  void close() noexcept {
    if (!state_) return;
    std::deque<T> dropped;
    {
      std::lock_guard lock(state_->mutex);
      state_->receiver_alive = false;
      dropped.swap(state_->queue);
    }
    state_.reset();
  }

  std::shared_ptr<detail::ChannelState<T>> state_;
};

template <typename T>
struct Channel {
  static std::pair<Sender<T>, Receiver<T>> create() {
    auto state = std::make_shared<detail::ChannelState<T>>();
    return {Sender<T>{state}, Receiver<T>{state}};
  }
};

}  // namespace lwk
