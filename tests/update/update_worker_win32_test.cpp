#include <windows.h>

#include <gtest/gtest.h>

#include "fake_environment.h"
#include "loopback_server_win32.h"
#include "update/update_worker.h"
#include "update/winhttp_client_win32.h"

namespace lwk {
namespace {

using testing::LoopbackServer;

TEST(UpdateWorkerOverWinHttp, AsksTheLocalServiceAndAnnouncesItsRelease) {
  const std::string body =
      R"({"latestVersion": "2.1.0", "updateAvailable": true, "changelog": null, "extra": 1})";
  LoopbackServer service(LoopbackServer::answer(LoopbackServer::response(200, body)));
  auto [sender, receiver] = Channel<CheckNow>::create();
  auto [announce_sender, announced] = Channel<Release>::create();

  ASSERT_TRUE(start_update_worker(UpdateWorker{
      .check_now = check_now_source(std::move(receiver)),
      .first_delay = std::chrono::milliseconds(0),
      .shared_language = std::make_shared<std::atomic<uint8_t>>(7),
      .announce = [announce = announce_sender](Release r) { (void)announce.send(std::move(r)); },
      .client = make_winhttp_client(testing::env_of({})),
      .base_address = service.url("/ "),
  }));
  { auto unused = std::move(announce_sender); }

  const auto release =
      announced.recv_until(std::chrono::steady_clock::now() + std::chrono::seconds(10));
  ASSERT_TRUE(release);
  EXPECT_EQ(*release, (Release{"2.1.0", true, std::nullopt, std::nullopt}));
  ASSERT_EQ(service.requests().size(), 1u);
  EXPECT_TRUE(service.requests()[0].starts_with(
      "GET /updatecheck?name=Lullwick&platform=windows&architecture=x64&currentVersion=2.0.2"
      "&lang=en HTTP/1.1\r\n"))
      << service.requests()[0];
}

}  // namespace
}  // namespace lwk
