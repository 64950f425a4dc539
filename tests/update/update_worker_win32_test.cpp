#include <windows.h>

#include <gtest/gtest.h>

#include "fake_environment.h"
#include "loopback_server_win32.h"
#include "running_worker.h"
#include "update/update_worker.h"
#include "update/winhttp_client_win32.h"

namespace lwk {
namespace {

using testing::LoopbackServer;

TEST(UpdateWorkerOverWinHttp, AsksTheLocalServiceAndAnnouncesItsRelease) {
  const std::string body =
      R"({"latestVersion": "2.1.0", "updateAvailable": true, "changelog": null, "extra": 1})";
  LoopbackServer service(LoopbackServer::answer(LoopbackServer::response(200, body)));
  auto worker = testing::start_worker_now(make_winhttp_client(testing::env_of({})), 7,
                                         service.url("/ "));
  ASSERT_TRUE(worker);

  const auto release = worker->next_release();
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
