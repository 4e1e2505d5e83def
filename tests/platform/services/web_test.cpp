#include "platform/services/web.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/trace.h"

namespace eng {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kLimit = std::chrono::seconds(10);

// Trace lines without their time stamp.
std::vector<std::string> Events(const Trace& trace) {
  std::vector<std::string> out;
  for (const auto& line : trace.lines()) out.push_back(line.substr(line.find(' ') + 1));
  return out;
}

// Drives the system the way the frame does until the condition holds; false after the limit.
template <class Condition>
bool PollUntil(WebSystem& web, Condition condition) {
  auto deadline = Clock::now() + kLimit;
  while (!condition()) {
    if (Clock::now() > deadline) return false;
    web.WaitForActivity(20);
    web.Poll();
  }
  return true;
}

// A one-shot gate the test opens to let a held server handler go on.
class Gate {
 public:
  void Open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    cv_.notify_all();
  }
  void Close() {
    std::lock_guard lock(mutex_);
    open_ = false;
  }
  void Wait() {
    std::unique_lock lock(mutex_);
    cv_.wait_for(lock, kLimit, [&] { return open_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  bool open_ = false;
};

class WebTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server_.Get("/hello", [&](const httplib::Request&, httplib::Response& res) {
      ++helloHits_;
      res.set_content("hello world", "text/plain");
    });
    server_.Get("/binary", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string("a\0b\xff", 4), "application/octet-stream");
    });
    server_.Get("/old", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
    server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("no such page", "text/plain");
    });
    server_.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content("oops", "text/plain");
    });
    server_.Post("/form", [&](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(postMutex_);
      postBody_ = req.body;
      postType_ = req.get_header_value("Content-Type");
      postParams_.clear();
      for (const auto& [k, v] : req.params) postParams_.emplace_back(k, v);
      res.set_content("thanks", "text/plain");
    });
    // Sends the first half, then holds until the test opens the gate.
    server_.Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
      res.set_content_provider(100, "application/octet-stream",
                               [&](size_t offset, size_t, httplib::DataSink& sink) {
                                 if (offset > 0) gate_.Wait();
                                 sink.write(std::string(50, 'x').data(), 50);
                                 return true;
                               });
    });
    server_.Get("/slow-chunked", [&](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("application/octet-stream",
                                       [&](size_t offset, httplib::DataSink& sink) {
                                         if (offset > 0) {
                                           gate_.Wait();
                                           sink.write(std::string(50, 'y').data(), 50);
                                           sink.done();
                                         } else {
                                           sink.write(std::string(50, 'x').data(), 50);
                                         }
                                         return true;
                                       });
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0);
    serverThread_ = std::thread([&] { server_.listen_after_bind(); });
    auto deadline = Clock::now() + kLimit;
    while (!server_.is_running() && Clock::now() < deadline) std::this_thread::yield();
    ASSERT_TRUE(server_.is_running());
  }

  void TearDown() override {
    // Closes the client's kept-alive connections, which the server would otherwise wait out.
    web_.reset();
    gate_.Open();
    server_.stop();
    if (serverThread_.joinable()) serverThread_.join();
  }

  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

  Trace trace_;
  std::unique_ptr<WebSystem> web_ = std::make_unique<WebSystem>(&trace_);
  httplib::Server server_;
  std::thread serverThread_;
  int port_ = 0;
  std::atomic<int> helloHits_{0};
  Gate gate_;
  std::mutex postMutex_;
  std::string postBody_;
  std::string postType_;
  std::vector<std::pair<std::string, std::string>> postParams_;
};

TEST_F(WebTest, GetDeliversBodyOnALaterPoll) {
  auto request = web_->Get(Url("/hello"));
  // Completion belongs to Poll: right after Get nothing has ended, however fast the server.
  EXPECT_FALSE(request->isDone());
  EXPECT_TRUE(web_->busy());
  EXPECT_EQ(Events(trace_), std::vector<std::string>{"http GET " + Url("/hello")});

  ASSERT_TRUE(PollUntil(*web_, [&] { return request->isDone(); }));
  EXPECT_EQ(request->error(), "");
  EXPECT_EQ(request->responseCode(), 200);
  EXPECT_EQ(request->text(), "hello world");
  const std::string body = "hello world";
  EXPECT_EQ(request->bytes(), std::vector<uint8_t>(body.begin(), body.end()));
  EXPECT_EQ(request->downloadProgress(), 1.0f);
  EXPECT_EQ(request->method(), "GET");
  EXPECT_FALSE(web_->busy());
  EXPECT_EQ(Events(trace_),
            (std::vector<std::string>{"http GET " + Url("/hello"), "http.done " + Url("/hello") + " ok 11"}));
}

TEST_F(WebTest, BinaryBodyKeepsEveryByte) {
  auto request = web_->Get(Url("/binary"));
  ASSERT_TRUE(PollUntil(*web_, [&] { return request->isDone(); }));
  EXPECT_EQ(request->bytes(), (std::vector<uint8_t>{'a', 0, 'b', 0xff}));
  EXPECT_EQ(request->text(), std::string("a\0b\xff", 4));
}

TEST_F(WebTest, RedirectIsFollowed) {
  auto request = web_->Get(Url("/old"));
  ASSERT_TRUE(PollUntil(*web_, [&] { return request->isDone(); }));
  EXPECT_EQ(request->error(), "");
  EXPECT_EQ(request->responseCode(), 200);
  EXPECT_EQ(request->text(), "hello world");
}

TEST_F(WebTest, PostSendsEncodedFieldsInOrder) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> fields;
    std::string body;
  };
  const std::vector<Case> cases = {
      {{{"name", "Anna"}, {"age", "7"}}, "name=Anna&age=7"},
      {{{"zeta", "1"}, {"alpha", "2"}}, "zeta=1&alpha=2"},
      {{{"q", "a b&c=d/\xc3\xa9+"}}, "q=a%20b%26c%3Dd%2F%C3%A9%2B"},
      {{{"first name", ""}}, "first%20name="},
      {{}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("body " + c.body);
    WebForm form;
    for (const auto& [k, v] : c.fields) form.AddField(k, v);
    auto request = web_->Post(Url("/form"), form);
    EXPECT_EQ(request->method(), "POST");
    ASSERT_TRUE(PollUntil(*web_, [&] { return request->isDone(); }));
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->text(), "thanks");
    std::lock_guard lock(postMutex_);
    EXPECT_EQ(postBody_, c.body);
    EXPECT_EQ(postType_, "application/x-www-form-urlencoded");
    // Decoded by the server, the fields read back as sent.
    if (!c.fields.empty()) {
      auto sorted = c.fields;
      std::sort(sorted.begin(), sorted.end());
      EXPECT_EQ(postParams_, sorted);
    }
  }
  EXPECT_EQ(Events(trace_).front(), "http POST " + Url("/form"));
}

TEST_F(WebTest, ErrorStatusEndsAsErrorAndKeepsBody) {
  struct Case {
    std::string path;
    long code;
    std::string error;
    std::string body;
  };
  const std::vector<Case> cases = {
      {"/missing", 404, "HTTP/1.1 404 Not Found", "no such page"},
      {"/broken", 500, "HTTP/1.1 500 Internal Server Error", "oops"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    trace_.Clear();
    auto request = web_->Get(Url(c.path));
    ASSERT_TRUE(PollUntil(*web_, [&] { return request->isDone(); }));
    EXPECT_EQ(request->error(), c.error);
    EXPECT_EQ(request->responseCode(), c.code);
    EXPECT_EQ(request->text(), c.body);
    EXPECT_EQ(Events(trace_).back(), "http.done " + Url(c.path) + " error " + c.error);
  }
}

// A socket bound to a loopback port but not listening: connecting to it is refused.
class ClosedPort {
 public:
  ClosedPort() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
  }
  ~ClosedPort() { close(fd_); }
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

TEST_F(WebTest, RefusedConnectionIsAnError) {
  ClosedPort closed;
  ASSERT_GT(closed.port(), 0);
  std::string url = "http://127.0.0.1:" + std::to_string(closed.port()) + "/hello";
  auto request = web_->Get(url);
  ASSERT_TRUE(PollUntil(*web_, [&] { return request->isDone(); }));
  EXPECT_NE(request->error(), "");
  // The transfer's own message names the port; the generic code text would not.
  EXPECT_NE(request->error().find(std::to_string(closed.port())), std::string::npos) << request->error();
  EXPECT_EQ(request->responseCode(), 0);
  EXPECT_EQ(Events(trace_).back(), "http.done " + url + " error " + request->error());
}

// Serves one connection: headers promising 1000 bytes, 10 bytes, then the connection ends,
// closed normally or reset.
class TruncatingServer {
 public:
  explicit TruncatingServer(bool reset) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    listen(listener_, 1);
    socklen_t len = sizeof addr;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this, reset] { Serve(reset); });
  }
  ~TruncatingServer() {
    thread_.join();
    close(listener_);
  }
  int port() const { return port_; }

 private:
  void Serve(bool reset) {
    pollfd p{listener_, POLLIN, 0};
    if (::poll(&p, 1, 10000) != 1) return;
    int fd = accept(listener_, nullptr, nullptr);
    if (fd < 0) return;
    std::string request;
    char buffer[1024];
    while (request.find("\r\n\r\n") == std::string::npos) {
      pollfd c{fd, POLLIN, 0};
      if (::poll(&c, 1, 10000) != 1) break;
      ssize_t n = recv(fd, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      request.append(buffer, static_cast<size_t>(n));
    }
    std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n0123456789";
    send(fd, reply.data(), reply.size(), MSG_NOSIGNAL);
    if (reset) {
      linger hard{1, 0};
      setsockopt(fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
    }
    close(fd);
  }

  int listener_ = -1;
  int port_ = 0;
  std::thread thread_;
};

TEST_F(WebTest, BodyCutShortIsAnError) {
  for (bool reset : {false, true}) {
    SCOPED_TRACE(reset ? "reset" : "closed");
    trace_.Clear();
    TruncatingServer server(reset);
    std::string url = "http://127.0.0.1:" + std::to_string(server.port()) + "/book";
    auto request = web_->Get(url);
    ASSERT_TRUE(PollUntil(*web_, [&] { return request->isDone(); }));
    EXPECT_NE(request->error(), "");
    EXPECT_LT(request->bytes().size(), 1000u);
    EXPECT_EQ(Events(trace_).back(), "http.done " + url + " error " + request->error());
  }
}

TEST_F(WebTest, ProgressWhileBodyArrives) {
  struct Case {
    std::string path;
    float midway;  // 0 where the length is not announced
  };
  const std::vector<Case> cases = {{"/slow", 0.5f}, {"/slow-chunked", 0.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    gate_.Close();
    auto request = web_->Get(Url(c.path));
    EXPECT_EQ(request->downloadProgress(), 0.0f);
    ASSERT_TRUE(PollUntil(*web_, [&] { return request->bytes().size() >= 50; }));
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(request->bytes().size(), 50u);
    EXPECT_FLOAT_EQ(request->downloadProgress(), c.midway);
    gate_.Open();
    ASSERT_TRUE(PollUntil(*web_, [&] { return request->isDone(); }));
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->bytes().size(), 100u);
    EXPECT_EQ(request->downloadProgress(), 1.0f);
  }
}

TEST_F(WebTest, UnreachableFailsRunningAndNewRequests) {
  auto running = web_->Get(Url("/slow"));
  ASSERT_TRUE(PollUntil(*web_, [&] { return running->bytes().size() >= 50; }));
  web_->SetReachable(false);
  EXPECT_FALSE(web_->reachable());
  auto fresh = web_->Get(Url("/hello"));
  EXPECT_FALSE(running->isDone());
  EXPECT_FALSE(fresh->isDone());

  // Nothing to wait for: the next Poll settles both.
  auto before = Clock::now();
  web_->WaitForActivity(5000);
  EXPECT_LT(Clock::now() - before, std::chrono::seconds(2));
  web_->Poll();
  for (const auto& r : {running, fresh}) {
    SCOPED_TRACE(r->url());
    EXPECT_TRUE(r->isDone());
    EXPECT_EQ(r->error(), "Cannot connect to destination host");
  }
  EXPECT_FALSE(web_->busy());
  EXPECT_EQ(helloHits_, 0);
  EXPECT_EQ(Events(trace_).back(),
            "http.done " + Url("/hello") + " error Cannot connect to destination host");

  web_->SetReachable(true);
  auto again = web_->Get(Url("/hello"));
  ASSERT_TRUE(PollUntil(*web_, [&] { return again->isDone(); }));
  EXPECT_EQ(again->error(), "");
  EXPECT_EQ(again->text(), "hello world");
}

TEST_F(WebTest, DisposeAbortsOnlyThatRequest) {
  auto held = web_->Get(Url("/slow"));
  auto other = web_->Get(Url("/hello"));
  ASSERT_TRUE(PollUntil(*web_, [&] { return held->bytes().size() >= 50; }));
  held->Dispose();
  EXPECT_TRUE(held->isDone());
  EXPECT_EQ(held->error(), "Request aborted");
  EXPECT_TRUE(held->bytes().empty());
  EXPECT_EQ(Events(trace_).back(), "http.done " + Url("/slow") + " error Request aborted");

  ASSERT_TRUE(PollUntil(*web_, [&] { return other->isDone(); }));
  EXPECT_EQ(other->text(), "hello world");
  EXPECT_FALSE(web_->busy());
  EXPECT_EQ(held->error(), "Request aborted");

  // On a finished request, Dispose frees the body and leaves the outcome.
  other->Dispose();
  EXPECT_TRUE(other->bytes().empty());
  EXPECT_EQ(other->error(), "");
  other->Dispose();
}

TEST_F(WebTest, RequestsOutliveTheirSystem) {
  std::shared_ptr<WebRequest> held;
  {
    WebSystem web(&trace_);
    held = web.Get(Url("/slow"));
    ASSERT_TRUE(PollUntil(web, [&] { return held->bytes().size() >= 50; }));
  }
  EXPECT_TRUE(held->isDone());
  EXPECT_EQ(held->error(), "Request aborted");
  EXPECT_EQ(held->text(), std::string(50, 'x'));
  held->Dispose();
  EXPECT_TRUE(held->bytes().empty());
}

TEST_F(WebTest, WaitForActivityReturnsAtOnceWhenIdle) {
  auto before = Clock::now();
  web_->WaitForActivity(5000);
  EXPECT_LT(Clock::now() - before, std::chrono::seconds(2));
}

}  // namespace
}  // namespace eng
