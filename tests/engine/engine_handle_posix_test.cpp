/*
 * Makes thread creation fail by raising the process's default thread stack size, then checks that
 * spawn_engine returns the C runtime's error text instead of a handle.
 */
#include <pthread.h>

#include <gtest/gtest.h>

#include "app/app_inbox.h"
#include "engine/engine_handle.h"
#include "engine_harness.h"
#include "prefs/prefs_store.h"

namespace lwk {
namespace {

// Makes every thread started meanwhile ask for a stack no system can give.
class NoThreadsCanStart {
 public:
  // The current default attributes are saved first so the destructor can put them back.
  NoThreadsCanStart() {
    pthread_getattr_default_np(&saved_);
    pthread_attr_t huge;
    pthread_attr_init(&huge);
    // A stack of 2^46 bytes, which thread creation cannot provide.
    pthread_attr_setstacksize(&huge, std::size_t{1} << 46);
    pthread_setattr_default_np(&huge);
    pthread_attr_destroy(&huge);
  }
  ~NoThreadsCanStart() {
    pthread_setattr_default_np(&saved_);
    pthread_attr_destroy(&saved_);
  }

 private:
  pthread_attr_t saved_;
};

TEST(SpawnEngine, AThreadThatCannotBeCreatedGivesTheRuntimesReason) {
  auto platform = std::make_shared<test::FakePlatform>();
  std::expected<EngineHandle, Error> handle = std::unexpected(Error{});
  {
    // The guard's scope ends before the assertions, so the default stack size is restored even
    // when they fail.
    NoThreadsCanStart refusing;
    handle = spawn_engine(std::make_shared<PrefsStore>(std::nullopt, Preferences{}, true),
                          std::make_shared<AppInbox>(nullptr),
                          EngineEnvironment{[platform] { return test::fake_backends(platform); },
                                            system_engine_clock(), [] { return uint64_t{5}; }});
  }
  ASSERT_FALSE(handle);
  // The text is strerror's message for errno 11 (EAGAIN on Linux), with the number appended.
  EXPECT_EQ(handle.error().text, "Resource temporarily unavailable (C runtime error 11)");
}

}  // namespace
}  // namespace lwk
