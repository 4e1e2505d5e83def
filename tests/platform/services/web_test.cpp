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
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/trace.h"
#include "platform/services/files.h"
#include "support/fixture.h"

namespace eng {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kLimit = std::chrono::seconds(10);

// Bytes `from` to `from + size` of a body that shows where each byte came from.
std::string Pattern(size_t size, size_t from = 0) {
  std::string s(size, '\0');
  for (size_t i = 0; i < size; ++i) s[i] = static_cast<char>('a' + ((from + i) * 7 + (from + i) / 251) % 26);
  return s;
}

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
    // Reads the request and answers nothing until the gate opens.
    server_.Get("/silent", [&](const httplib::Request&, httplib::Response& res) {
      ++silentHits_;
      gate_.Wait();
      res.set_content("late", "text/plain");
    });
    server_.Get("/loop", [&](const httplib::Request&, httplib::Response& res) {
      ++loopHits_;
      res.set_redirect("/loop");
    });
    server_.Get(R"(/hop/(\d+))", [&](const httplib::Request& req, httplib::Response& res) {
      int n = std::stoi(req.matches[1]);
      res.set_redirect(n > 0 ? "/hop/" + std::to_string(n - 1) : "/hello");
    });
    server_.Get("/elsewhere", [&](const httplib::Request&, httplib::Response& res) {
      std::lock_guard lock(postMutex_);
      res.set_redirect(redirectTarget_);
    });
    server_.Get(R"(/size/(\d+))", [&](const httplib::Request& req, httplib::Response& res) {
      res.set_content(Pattern(std::stoul(req.matches[1])), "application/octet-stream");
    });
    // No length announced: the size shows only as the body arrives.
    server_.Get(R"(/chunked/(\d+))", [&](const httplib::Request& req, httplib::Response& res) {
      size_t total = std::stoul(req.matches[1]);
      res.set_chunked_content_provider("application/octet-stream",
                                       [total](size_t offset, httplib::DataSink& sink) {
                                         size_t n = std::min<size_t>(64 * 1024, total - offset);
                                         if (n > 0 && !sink.write(Pattern(n, offset).data(), n)) return false;
                                         if (offset + n == total) sink.done();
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

  // The simulated clock the system's time-outs run on; tests move it.
  double now_ = 0;
  Trace trace_;
  std::unique_ptr<WebSystem> web_ = std::make_unique<WebSystem>(&trace_, [this] { return now_; });
  httplib::Server server_;
  std::thread serverThread_;
  int port_ = 0;
  std::atomic<int> helloHits_{0};
  std::atomic<int> silentHits_{0};
  std::atomic<int> loopHits_{0};
  std::string redirectTarget_;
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

// A TCP socket bound to a free loopback port, listening with the backlog unless it is negative.
int BindLoopback(int backlog, int& port, sockaddr_in& addr) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  addr = sockaddr_in{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  if (backlog >= 0) listen(fd, backlog);
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  port = ntohs(addr.sin_port);
  return fd;
}

// A socket bound to a loopback port but not listening: connecting to it is refused.
class ClosedPort {
 public:
  ClosedPort() {
    sockaddr_in addr{};
    fd_ = BindLoopback(-1, port_, addr);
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
    sockaddr_in addr{};
    listener_ = BindLoopback(1, port_, addr);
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

TEST_F(WebTest, UnreachableFailsNewRequestsAndStallsOpenOnes) {
  struct Case {
    const char* name;
    double offlineFor;  // simulated seconds without a network
    std::string error;  // of the open transfer
  };
  // The open transfer waits, as on a phone, so that the app's reachability check sees the loss
  // before the transfer fails; it ends only by its time-out.
  const Case cases[] = {
      {"back in time", kStallTimeoutSeconds - 0.5, ""},
      {"away too long", kStallTimeoutSeconds, kStalled},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gate_.Close();
    int hits = helloHits_;
    auto running = web_->Get(Url("/slow"));
    ASSERT_TRUE(PollUntil(*web_, [&] { return running->bytes().size() >= 50; }));
    web_->SetReachable(false);
    EXPECT_FALSE(web_->reachable());
    auto fresh = web_->Get(Url("/hello"));
    gate_.Open();  // the rest is sent, but nothing moves without a network

    // Nothing to wait for: the next Poll settles the new request.
    auto before = Clock::now();
    web_->WaitForActivity(5000);
    EXPECT_LT(Clock::now() - before, std::chrono::seconds(2));
    web_->Poll();
    EXPECT_TRUE(fresh->isDone());
    EXPECT_EQ(fresh->error(), kUnreachable);
    EXPECT_EQ(helloHits_, hits);
    EXPECT_EQ(Events(trace_).back(), "http.done " + Url("/hello") + " error " + kUnreachable);
    const double start = now_;
    for (; now_ < start + c.offlineFor - 0.01; now_ += 0.25) web_->Poll();
    EXPECT_FALSE(running->isDone());
    EXPECT_EQ(running->bytes().size(), 50u);
    now_ = start + c.offlineFor;
    web_->Poll();
    web_->SetReachable(true);
    ASSERT_TRUE(PollUntil(*web_, [&] { return running->isDone(); }));
    EXPECT_EQ(running->error(), c.error);
    EXPECT_EQ(running->bytes().size(), c.error.empty() ? 100u : 50u);
  }
  EXPECT_FALSE(web_->busy());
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

// A loopback port that listens and never accepts: whether anyone tried to connect shows. With
// a backlog of 0 and fillers, its accept queue is full: a new handshake is never answered.
class Listener {
 public:
  explicit Listener(int backlog = 4, int fillers = 0) {
    sockaddr_in addr{};
    fd_ = BindLoopback(backlog, port_, addr);
    fillers_.resize(static_cast<size_t>(fillers));
    for (int& filler : fillers_) {
      filler = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
      connect(filler, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    }
  }
  ~Listener() {
    for (int filler : fillers_) close(filler);
    close(fd_);
  }
  int port() const { return port_; }
  bool Contacted() const {
    pollfd p{fd_, POLLIN, 0};
    return ::poll(&p, 1, 0) == 1;
  }

 private:
  int fd_ = -1;
  int port_ = 0;
  std::vector<int> fillers_;
};

// Steps the simulated clock in frames up to `until`, polling at each; true when the request
// was still running one frame before.
bool RunClockTo(WebSystem& web, double& now, double until, const WebRequest& request) {
  constexpr double kFrame = 1.0 / 60.0;
  bool runningBefore = true;
  while (now + kFrame < until - 1e-9) {
    now += kFrame;
    web.Poll();
    runningBefore = runningBefore && !request.isDone();
  }
  now = until;
  web.Poll();
  return runningBefore;
}

TEST_F(WebTest, SilentPeersEndByTheirTimeOutOnTheSimulatedClock) {
  struct Case {
    const char* name;
    std::string error;
    double after;  // simulated seconds from the last sign of life
  };
  const Case cases[] = {
      {"handshake never answered", kConnectTimedOut, kConnectTimeoutSeconds},
      {"request never answered", kStalled, kStallTimeoutSeconds},
      {"body stops halfway", kStalled, kStallTimeoutSeconds},
  };
  Listener backlog(0, 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gate_.Close();
    std::shared_ptr<WebRequest> request;
    const std::string name = c.name;
    if (name == "handshake never answered") {
      request = web_->Get("http://127.0.0.1:" + std::to_string(backlog.port()) + "/x");
      web_->Poll();
    } else if (name == "request never answered") {
      request = web_->Get(Url("/silent"));
      ASSERT_TRUE(PollUntil(*web_, [&] { return silentHits_ == 1; }));
    } else {
      request = web_->Get(Url("/slow"));
      ASSERT_TRUE(PollUntil(*web_, [&] { return request->bytes().size() >= 50; }));
    }
    EXPECT_FALSE(request->isDone());
    EXPECT_TRUE(RunClockTo(*web_, now_, now_ + c.after, *request));
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->error(), c.error);
    EXPECT_EQ(Events(trace_).back(), "http.done " + request->url() + " error " + c.error);
    EXPECT_FALSE(web_->busy());
    gate_.Open();
  }
}

TEST_F(WebTest, ASlowButSteadyBodyNeverTimesOut) {
  gate_.Close();
  auto request = web_->Get(Url("/slow"));
  ASSERT_TRUE(PollUntil(*web_, [&] { return request->bytes().size() >= 50; }));
  EXPECT_TRUE(RunClockTo(*web_, now_, now_ + kStallTimeoutSeconds - 0.1, *request));
  EXPECT_FALSE(request->isDone());
  gate_.Open();
  ASSERT_TRUE(PollUntil(*web_, [&] { return request->isDone(); }));
  EXPECT_EQ(request->error(), "");
  EXPECT_EQ(request->bytes().size(), 100u);
}

TEST_F(WebTest, AnswersHeldInMemoryAreCapped) {
  struct Case {
    std::string path;
    std::string error;  // a prefix; "" for success
  };
  const std::string kMax = std::to_string(kMaxBodyBytes);
  const std::string kOver = std::to_string(kMaxBodyBytes + 1);
  const Case cases[] = {
      {"/size/" + kMax, ""},
      {"/chunked/" + kMax, ""},
      {"/size/" + kOver, kTooLarge},     // the announced length is over
      {"/chunked/" + kOver, kTooLarge},  // no length: the body itself goes over
      {"/chunked/" + std::to_string(64 * kMaxBodyBytes), kTooLarge},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto request = web_->Get(Url(c.path));
    ASSERT_TRUE(PollUntil(*web_, [&] { return request->isDone(); }));
    EXPECT_TRUE(request->error().starts_with(c.error)) << request->error();
    EXPECT_LE(request->bytes().size(), kMaxBodyBytes);
    if (c.error.empty()) {
      EXPECT_EQ(request->text(), Pattern(kMaxBodyBytes));
    } else {
      EXPECT_EQ(request->error(), std::string(kTooLarge) + ": more than " + kMax + " bytes");
    }
  }
}

TEST_F(WebTest, RedirectsAreFewAndKeepTheirScheme) {
  Listener other;
  const std::string otherHost = "127.0.0.1:" + std::to_string(other.port());
  struct Case {
    std::string path;
    std::string target;  // where /elsewhere leads
    bool ok;
  };
  const Case cases[] = {
      {"/hop/" + std::to_string(kMaxRedirects - 1), "", true},  // the last allowed hop
      {"/hop/" + std::to_string(kMaxRedirects), "", false},
      {"/loop", "", false},
      {"/elsewhere", "https://" + otherHost + "/hello", false},
      {"/elsewhere", "ftp://" + otherHost + "/hello", false},
      {"/elsewhere", "file:///etc/hostname", false},
      {"/elsewhere", "http://" + otherHost + "/hello", false},  // same scheme: followed, but nobody answers
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + " " + c.target);
    {
      std::lock_guard lock(postMutex_);
      redirectTarget_ = c.target;
    }
    loopHits_ = 0;
    auto request = web_->Get(Url(c.path));
    ASSERT_TRUE(PollUntil(*web_, [&] { return request->isDone() || other.Contacted(); }));
    if (other.Contacted()) {
      EXPECT_TRUE(c.target.starts_with("http://")) << "followed to another scheme";
      request->Dispose();
      break;  // the listener cannot be cleared: this is the last case
    }
    EXPECT_EQ(request->error().empty(), c.ok) << request->error();
    EXPECT_EQ(request->text().empty(), !c.ok);
    if (c.path == "/loop") {
      EXPECT_EQ(loopHits_, kMaxRedirects + 1);
    }
  }
  EXPECT_TRUE(other.Contacted()) << "a same-scheme redirect was not followed";
}

// Downloads to a file need the files layer, hence an engine with a persistent folder.
class WebDownloadTest : public WebTest {
 protected:
  void SetUp() override {
    WebTest::SetUp();
    settings_.persistentPath = dir_.path();
    engine_ = std::make_unique<Engine>(settings_);
    std::filesystem::create_directories(dir_.path() + "/Data");
  }
  void TearDown() override {
    WebTest::TearDown();
    engine_.reset();
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (auto& e : std::filesystem::directory_iterator(dir_.path() + "/Data"))
      out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
  std::string Read(const std::string& rel) const {
    std::ifstream in(dir_.path() + "/" + rel, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::string Target() const { return dir_.path() + "/Data/a.bundle"; }

  testing_support::TempDir dir_;
  EngineSettings settings_;
  std::unique_ptr<Engine> engine_;
};

TEST_F(WebDownloadTest, TheBodyGoesToItsFileAsItArrivesAndNeverIntoMemory) {
  const size_t size = 3 * kMaxBodyBytes + 17;  // past the cap of answers held in memory
  for (std::string path : {"/size/", "/chunked/"}) {
    SCOPED_TRACE(path);
    trace_.Clear();
    std::filesystem::remove(Target());
    auto request = web_->GetToFile(Url(path + std::to_string(size)), Target(), size);
    ASSERT_TRUE(PollUntil(*web_, [&] {
      EXPECT_TRUE(request->bytes().empty());
      return request->isDone();
    }));
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->bytesReceived(), size);
    EXPECT_TRUE(request->text().empty());
    EXPECT_EQ(Events(trace_).back(), "http.done " + request->url() + " ok " + std::to_string(size));
    // Until it is saved, the file is a temporary one beside its place.
    ASSERT_EQ(Names().size(), 1u);
    EXPECT_TRUE(File::IsTemporaryName(Names()[0])) << Names()[0];
    size_t mark = engine_->trace().lines().size();
    std::string why;
    ASSERT_TRUE(request->SaveDownload(&why)) << why;
    EXPECT_EQ(Names(), std::vector<std::string>{"a.bundle"});
    EXPECT_EQ(Read("Data/a.bundle"), Pattern(size));
    auto lines = engine_->trace().since(mark);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(" file.write Data/a.bundle"), std::string::npos) << lines[0];
    EXPECT_FALSE(request->SaveDownload());  // once
  }
}

TEST_F(WebDownloadTest, ADownloadPastItsCapEndsWithoutAFile) {
  const uint64_t cap = 2 * kMaxBodyBytes + 5;
  struct Case {
    std::string path;
    bool ok;
    uint64_t atMostReceived;  // a length announced past the cap stops before a byte is written
  };
  const Case cases[] = {
      {"/size/" + std::to_string(cap), true, cap},
      {"/chunked/" + std::to_string(cap), true, cap},
      {"/size/" + std::to_string(cap + 1), false, 0},
      {"/chunked/" + std::to_string(cap + 1), false, cap},
      {"/chunked/" + std::to_string(64 * cap), false, cap},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::filesystem::remove(Target());
    auto request = web_->GetToFile(Url(c.path), Target(), cap);
    ASSERT_TRUE(PollUntil(*web_, [&] { return request->isDone(); }));
    EXPECT_LE(request->bytesReceived(), c.atMostReceived);
    std::string why;
    EXPECT_EQ(request->SaveDownload(&why), c.ok) << why;
    if (c.ok) {
      EXPECT_EQ(Names(), std::vector<std::string>{"a.bundle"});
    } else {
      EXPECT_EQ(request->error(), std::string(kTooLarge) + ": more than " + std::to_string(cap) + " bytes");
      EXPECT_TRUE(Names().empty());
    }
  }
}

TEST_F(WebDownloadTest, ADownloadThatDoesNotFinishLeavesNoFile) {
  std::filesystem::create_symlink(dir_.path() + "/Data", dir_.path() + "/Link");
  struct Case {
    const char* name;
    std::string path;
    std::string target;
    std::string error;  // a part of the error
  };
  const Case cases[] = {
      {"disposed halfway", "/slow", Target(), kAborted},
      {"error status", "/missing", Target(), "404"},
      {"too slow", "/slow", Target(), kStalled},
      {"no folder", "/hello", dir_.path() + "/Nowhere/a.bundle", "no folder"},
      {"through a link", "/hello", dir_.path() + "/Link/a.bundle", "symbolic link"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gate_.Close();
    std::ofstream(Target()) << "old";
    int hits = helloHits_;
    auto request = web_->GetToFile(Url(c.path), c.target, kMaxBodyBytes);
    if (c.path == "/slow") {
      ASSERT_TRUE(PollUntil(*web_, [&] { return request->bytesReceived() >= 50; }));
      EXPECT_EQ(Names().size(), 2u);  // the temporary file beside the old one
      if (std::string(c.name) == "too slow")
        RunClockTo(*web_, now_, now_ + kStallTimeoutSeconds, *request);
      else
        request->Dispose();
    }
    ASSERT_TRUE(PollUntil(*web_, [&] { return request->isDone(); }));
    EXPECT_NE(request->error().find(c.error), std::string::npos) << request->error();
    std::string why;
    EXPECT_FALSE(request->SaveDownload(&why));
    EXPECT_EQ(why, request->error());
    EXPECT_EQ(Names(), std::vector<std::string>{"a.bundle"});
    EXPECT_EQ(Read("Data/a.bundle"), "old");
    EXPECT_EQ(helloHits_, hits);  // a target that cannot be written is never asked for
    gate_.Open();
  }
}

}  // namespace
}  // namespace eng
