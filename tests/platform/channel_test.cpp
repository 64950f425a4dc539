/*
 * Checks a channel with many senders and one receiver. Channel::create returns a connected Sender
 * and receiver, and senders can be copied. The receiver sees Disconnected only after every sender
 * is gone and the queue has been drained. recv blocks, try_recv returns at once and recv_until
 * waits up to a deadline, with errors that tell an empty queue, a timeout and a disconnection
 * apart. Dropping the receiver destroys queued messages and makes later sends fail, and each
 * sender's messages keep their order even when many threads send at once.
 */
#include "platform/channel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace lwk {
namespace {

using namespace std::chrono;

TEST(Channel, MessagesArriveInOrderAndStillDrainAfterTheLastSenderIsGone) {
  auto [sender, receiver] = Channel<int>::create();
  Sender<int> copy = sender;
  ASSERT_TRUE(sender.send(1));
  ASSERT_TRUE(copy.send(2));
  EXPECT_EQ(receiver.try_recv(), 1);
  { const auto dropped = std::move(sender); }
  EXPECT_EQ(receiver.try_recv(), 2);
  EXPECT_EQ(receiver.try_recv(), std::unexpected(RecvError::Empty));  // the copy still lives
  ASSERT_TRUE(copy.send(3));
  { const auto dropped = std::move(copy); }
  EXPECT_EQ(receiver.recv(), 3);
  EXPECT_EQ(receiver.recv(), std::unexpected(RecvError::Disconnected));
  EXPECT_EQ(receiver.try_recv(), std::unexpected(RecvError::Disconnected));
  EXPECT_EQ(receiver.recv_until(steady_clock::now() + hours{1}), std::unexpected(RecvError::Disconnected));
}

TEST(Channel, TimedReceiveTellsATimeoutFromADisconnection) {
  auto [sender, receiver] = Channel<int>::create();
  const auto start = steady_clock::now();
  EXPECT_EQ(receiver.recv_until(start + milliseconds{30}), std::unexpected(RecvError::Timeout));
  EXPECT_GE(steady_clock::now() - start, milliseconds{30});
  // A deadline already in the past reports Timeout only when the queue is empty; the next lines
  // show a queued message is still returned.
  EXPECT_EQ(receiver.recv_until(start - seconds{1}), std::unexpected(RecvError::Timeout));
  ASSERT_TRUE(sender.send(7));
  EXPECT_EQ(receiver.recv_until(start - seconds{1}), 7);
  // A deadline too far away to be a time at all waits like recv.
  std::thread later([s = std::move(sender)]() mutable {
    std::this_thread::sleep_for(milliseconds{20});
    (void)s.send(8);
  });
  EXPECT_EQ(receiver.recv_until(steady_clock::time_point::max()), 8);
  later.join();
  // The sender moved into the thread was the last one, so once the thread ends the channel is
  // disconnected and the wait returns.
  EXPECT_EQ(receiver.recv_until(steady_clock::time_point::max()), std::unexpected(RecvError::Disconnected));
}

TEST(Channel, BlockedReceiverWakesWhenTheLastSenderGoesAway) {
  auto [sender, receiver] = Channel<std::string>::create();
  // Four copies plus the original; after the original is dropped, the receiver must wake only when
  // clear destroys the fourth copy.
  std::vector<Sender<std::string>> senders(4, sender);
  { const auto dropped = std::move(sender); }
  std::thread dropper([&senders] {
    std::this_thread::sleep_for(milliseconds{10});
    senders.clear();
  });
  // The 10 second deadline makes a lost wakeup fail as a Timeout instead of hanging the test.
  EXPECT_EQ(receiver.recv_until(steady_clock::now() + seconds{10}), std::unexpected(RecvError::Disconnected));
  dropper.join();
}

TEST(Channel, SendFailsOnceTheReceiverIsGoneAndQueuedMessagesAreDropped) {
  auto token = std::make_shared<int>(0);
  std::weak_ptr<int> watch = token;
  auto [sender, receiver] = Channel<std::shared_ptr<int>>::create();
  ASSERT_TRUE(sender.send(std::move(token)));
  { const auto dropped = std::move(receiver); }
  // The queued shared_ptr was the token's last owner, so its expiry shows that dropping the
  // receiver destroyed the queued message.
  EXPECT_TRUE(watch.expired());
  EXPECT_FALSE(sender.send(std::make_shared<int>(1)));
  // Assigning over a sender gives up its own share of the channel.
  auto [other, other_receiver] = Channel<std::shared_ptr<int>>::create();
  Sender<std::shared_ptr<int>> copy = other;
  other = sender;
  copy = sender;
  // other and copy were the only senders of the second channel, so after both assignments it has
  // none and its receiver is disconnected.
  EXPECT_EQ(other_receiver.try_recv(), std::unexpected(RecvError::Disconnected));
}

TEST(Channel, ManySendersOnManyThreadsDeliverEveryMessage) {
  auto [sender, receiver] = Channel<int>::create();
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([s = sender, t] {
      for (int i = 0; i < 500; ++i) (void)s.send(t * 1000 + i);
    });
  }
  { const auto dropped = std::move(sender); }
  std::vector<int> last(4, -1);
  int count = 0;
  while (auto m = receiver.recv()) {
    // Each message holds its sender in the thousands and its sequence below them; for example,
    // 2037 is message 37 of thread 2.
    const int t = *m / 1000;
    EXPECT_GT(*m % 1000, last[t]);  // per sender, in order
    last[t] = *m % 1000;
    ++count;
  }
  for (auto& th : threads) th.join();
  // 4 threads times 500 messages; recv stops only on disconnection, once the thread copies and the
  // original sender are all gone.
  EXPECT_EQ(count, 2000);
}

}  // namespace
}  // namespace lwk
