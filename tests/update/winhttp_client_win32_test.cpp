#include <windows.h>

#include <gtest/gtest.h>


#include <fmt/format.h>

#include "fake_environment.h"
#include "loopback_server_win32.h"
#include "update/update_check.h"
#include "update/winhttp_client_win32.h"

namespace lwk {
namespace {

using testing::Connection;
using testing::env_of;
using testing::LoopbackServer;
using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

TEST(WinHttpClient, FetchesStatusAndBodyFromALocalServer) {
  struct Case {
    int status;
    std::string body;
  };
  const Case cases[] = {{200, R"({"latestVersion":"2.1.0","updateAvailable":true})"},
                        {404, "none here"},
                        {500, ""}};
  for (const Case& c : cases) {
    LoopbackServer server(LoopbackServer::answer(LoopbackServer::response(c.status, c.body)));
    auto client = make_winhttp_client(env_of({}));

    auto response = client->get(server.url("/updatecheck?name=Lullwick&lang=en"));
    ASSERT_TRUE(response) << response.error().text;
    EXPECT_EQ((*response)->status(), c.status);
    const auto body = (*response)->read_body(1000);
    ASSERT_TRUE(body) << body.error().text;
    EXPECT_EQ(*body, c.body);

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].starts_with("GET /updatecheck?name=Lullwick&lang=en HTTP/1.1\r\n"))
        << requests[0];
    EXPECT_NE(requests[0].find(fmt::format("Host: 127.0.0.1:{}\r\n", server.port())),
              std::string::npos)
        << requests[0];
  }
}

TEST(WinHttpClient, RefusesABodyLongerThanTheLimit) {
  const std::string body(300, 'x');
  for (const std::size_t limit : {299u, 300u}) {
    LoopbackServer server(LoopbackServer::answer(LoopbackServer::response(200, body)));
    auto response = make_winhttp_client(env_of({}))->get(server.url("/"));
    ASSERT_TRUE(response) << response.error().text;
    const auto read = (*response)->read_body(limit);
    EXPECT_EQ(read.has_value(), limit == 300u) << limit;
  }
}

TEST(WinHttpClient, FailsWithoutTimeOutWhenNobodyListens) {
  uint16_t port = 0;
  { port = LoopbackServer([](Connection&) {}).port(); }
  auto response = make_winhttp_client(env_of({}))->get(fmt::format("http://127.0.0.1:{}/", port));
  ASSERT_FALSE(response);
  EXPECT_FALSE(classify_update_error(response.error()).timed_out) << response.error().text;
  EXPECT_NE(response.error().text.find("(os error"), std::string::npos) << response.error().text;
}

TEST(WinHttpClient, TimesOutAfterFiveSecondsAgainstAServerThatNeverAnswers) {
  LoopbackServer server([](Connection& connection) {
    connection.read_head();
    connection.wait_for_stop(std::chrono::seconds(30));
  });
  const auto start = Clock::now();
  auto response = make_winhttp_client(env_of({}))->get(server.url("/"));
  const double elapsed = seconds_since(start);

  ASSERT_FALSE(response);
  EXPECT_TRUE(classify_update_error(response.error()).timed_out) << response.error().text;
  EXPECT_GE(elapsed, 4.5);
  EXPECT_LE(elapsed, 6.5);
}

// A listener that never accepts, with its queue already full: the kernel drops further
// connection attempts, so a client's connect hangs until its own time-out.
class FullBacklog {
 public:
  FullBacklog() {
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener_, 0);
    int length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    for (int i = 0; i < 4; ++i) {
      const SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
      u_long non_blocking = 1;
      ioctlsocket(s, FIONBIO, &non_blocking);
      connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
      fillers_.push_back(s);
    }
    Sleep(200);
  }
  ~FullBacklog() {
    for (const SOCKET s : fillers_) closesocket(s);
    closesocket(listener_);
    WSACleanup();
  }
  uint16_t port() const { return port_; }

 private:
  SOCKET listener_;
  uint16_t port_ = 0;
  std::vector<SOCKET> fillers_;
};

TEST(WinHttpClient, GivesUpConnectingAfterTheConnectTimeOut) {
  FullBacklog backlog;
  const auto start = Clock::now();
  auto response = make_winhttp_client(env_of({}), HttpLimits{.connect = std::chrono::seconds(2)})
                      ->get(fmt::format("http://127.0.0.1:{}/", backlog.port()));
  const double elapsed = seconds_since(start);

  ASSERT_FALSE(response);
  EXPECT_TRUE(classify_update_error(response.error()).timed_out) << response.error().text;
  EXPECT_GE(elapsed, 1.5);
  EXPECT_LE(elapsed, 3.5);
}

TEST(WinHttpClient, BoundsTheWholeRequestWhileTheBodyTrickles) {
  LoopbackServer server([](Connection& connection) {
    connection.read_head();
    connection.send("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n");
    while (!connection.wait_for_stop(std::chrono::milliseconds(400))) connection.send("x");
  });
  const auto start = Clock::now();
  auto response = make_winhttp_client(env_of({}))->get(server.url("/"));
  ASSERT_TRUE(response) << response.error().text;
  const auto body = (*response)->read_body(kMaxAnswerBytes);
  const double elapsed = seconds_since(start);

  ASSERT_FALSE(body);
  EXPECT_TRUE(classify_update_error(body.error()).timed_out) << body.error().text;
  EXPECT_GE(elapsed, 4.5);
  EXPECT_LE(elapsed, 6.5);
}

// Each phase of a request can be slow on its own; their waits must not add up past the
// one bound of the whole request, from its start to the end of the body.
TEST(WinHttpClient, HoldsOneDeadlineWhicheverPhaseStalls) {
  struct Case {
    const char* name;
    LoopbackServer::Handler handler;
    bool through_proxy;
  };
  const Case cases[] = {
      {"a proxy that answers CONNECT after 4 s and then stays silent",
       [](Connection& connection) {
         if (connection.read_head().empty() || connection.wait_for_stop(std::chrono::seconds(4))) return;
         connection.send("HTTP/1.1 200 Connection established\r\n\r\n");
         connection.wait_for_stop(std::chrono::seconds(30));
       },
       true},
      {"a server that stalls after the headers",
       [](Connection& connection) {
         connection.read_head();
         connection.send("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n");
         connection.wait_for_stop(std::chrono::seconds(30));
       },
       false},
      {"a server that sends the body one byte a second",
       [](Connection& connection) {
         connection.read_head();
         connection.send("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n");
         while (!connection.wait_for_stop(std::chrono::seconds(1))) connection.send("x");
       },
       false},
      {"a server that answers the headers after 4 s and the body 1 s later",
       [](Connection& connection) {
         connection.read_head();
         if (connection.wait_for_stop(std::chrono::seconds(4))) return;
         connection.send("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\n");
         if (connection.wait_for_stop(std::chrono::seconds(2))) return;
         connection.send("{}");
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoopbackServer server(c.handler);
    auto client = make_winhttp_client(
        c.through_proxy ? env_of({{"HTTPS_PROXY", fmt::format("http://127.0.0.1:{}", server.port())}}) : env_of({}));
    const std::string url = c.through_proxy ? "https://localhost:9/updatecheck" : server.url("/updatecheck");

    const auto start = Clock::now();
    auto response = client->get(url);
    std::optional<HttpError> failure;
    if (!response) {
      failure = response.error();
    } else if (auto body = (*response)->read_body(kMaxAnswerBytes); !body) {
      failure = body.error();
    }
    const double elapsed = seconds_since(start);
    RecordProperty(c.name, fmt::format("{:.2f} s", elapsed));

    ASSERT_TRUE(failure) << "the request succeeded after " << elapsed << " s";
    EXPECT_TRUE(classify_update_error(*failure).timed_out) << failure->text;
    EXPECT_GE(elapsed, 4.8);
    EXPECT_LE(elapsed, 5.6);
  }
}

TEST(WinHttpClient, GoesThroughTheProxyNamedByTheEnvironment) {
  LoopbackServer origin(LoopbackServer::answer(LoopbackServer::response(200, "from origin")));
  LoopbackServer proxy(LoopbackServer::answer(LoopbackServer::response(200, "from proxy")));
  // Not 127.0.0.1 like the proxy: Wine then writes the request for an origin server.
  const std::string target = fmt::format("http://localhost:{}/updatecheck?lang=fr", origin.port());

  auto response = make_winhttp_client(env_of({{"https_proxy", ""},
                                              {"HTTP_PROXY", fmt::format("http://127.0.0.1:{}", proxy.port())}}))
                      ->get(target);
  ASSERT_TRUE(response) << response.error().text;
  EXPECT_EQ((*response)->read_body(100).value_or("?"), "from proxy");

  ASSERT_EQ(proxy.requests().size(), 1u);
  EXPECT_TRUE(proxy.requests()[0].starts_with("GET " + target + " HTTP/1.1\r\n")) << proxy.requests()[0];
  EXPECT_TRUE(origin.requests().empty());
}

TEST(WinHttpClient, GoesDirectToHostsListedInNoProxy) {
  LoopbackServer origin(LoopbackServer::answer(LoopbackServer::response(200, "from origin")));
  LoopbackServer proxy(LoopbackServer::answer(LoopbackServer::response(200, "from proxy")));

  auto response = make_winhttp_client(env_of({{"ALL_PROXY", fmt::format("127.0.0.1:{}", proxy.port())},
                                              {"NO_PROXY", "localhost,127.0.0.1"}}))
                      ->get(origin.url("/"));
  ASSERT_TRUE(response) << response.error().text;
  EXPECT_EQ((*response)->read_body(100).value_or("?"), "from origin");
  EXPECT_EQ(origin.requests().size(), 1u);
  EXPECT_TRUE(proxy.requests().empty());
}

TEST(WinHttpClient, AnswersAProxyChallengeWithTheCredentialsOfItsAddress) {
  LoopbackServer proxy([](Connection& connection) {
    const std::string head = connection.read_head();
    if (head.find("Proxy-Authorization: Basic YW5uOnNlY3JldA==\r\n") != std::string::npos) {
      connection.send(LoopbackServer::response(200, "welcome"));
      return;
    }
    connection.send(LoopbackServer::response(407, "", "Proxy-Authenticate: Basic realm=\"p\"\r\n"));
  });
  auto response = make_winhttp_client(env_of({{"http_proxy", fmt::format("http://ann:secret@127.0.0.1:{}", proxy.port())}}))
                      ->get("http://localhost:9/updatecheck");
  ASSERT_TRUE(response) << response.error().text;
  EXPECT_EQ((*response)->status(), 200);
  EXPECT_EQ((*response)->read_body(100).value_or("?"), "welcome");
  const auto requests = proxy.requests();
  ASSERT_GE(requests.size(), 2u);
  EXPECT_EQ(requests.front().find("Proxy-Authorization"), std::string::npos) << requests.front();
  EXPECT_TRUE(requests.back().starts_with("GET http://localhost:9/updatecheck HTTP/1.1\r\n"))
      << requests.back();
}

TEST(WinHttpClient, ReadsProxySettingsFromTheProcessEnvironment) {
  LoopbackServer origin(LoopbackServer::answer(LoopbackServer::response(200, "from origin")));
  LoopbackServer proxy(LoopbackServer::answer(LoopbackServer::response(200, "from proxy")));
  const std::wstring address = L"127.0.0.1:" + std::to_wstring(proxy.port());
  ASSERT_TRUE(SetEnvironmentVariableW(L"ALL_PROXY", address.c_str()));
  auto response = make_winhttp_client(process_environment())->get(origin.url("/"));
  SetEnvironmentVariableW(L"ALL_PROXY", nullptr);

  ASSERT_TRUE(response) << response.error().text;
  EXPECT_EQ((*response)->read_body(100).value_or("?"), "from proxy");
}

}  // namespace
}  // namespace lwk

