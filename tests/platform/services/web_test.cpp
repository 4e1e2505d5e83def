/*
 * Runs the web client against real servers on loopback ports and checks bodies, errors, progress,
 * time-outs, caps, redirects, certificates and downloads to files. Servers answer on threads of
 * their own while the test thread drives the client through Poll, so data shared with the handlers
 * is atomic or guarded by a mutex. Time has two sources: transfers move in real time, but the
 * client's time-outs follow a simulated clock that the tests advance by hand. A gate holds some
 * answers halfway, which lets a test look at an unfinished transfer before it lets the rest go.
 */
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
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <openssl/ssl.h>

#include "platform/core/engine.h"
#include "platform/core/trace.h"
#include "platform/services/files.h"
#include "support/fault_service.h"
#include "support/fixture.h"
#include "support/web_support.h"

namespace eng {
namespace {

using Clock = std::chrono::steady_clock;
// Real time, used only to keep a failing test from hanging; the time-outs under test run on the
// simulated clock.
constexpr auto kLimit = std::chrono::seconds(10);

// Bytes `from` to `from + size` of a body that shows where each byte came from.
std::string Pattern(size_t size, size_t from = 0) {
  // Each byte depends on its position alone, so Pattern(n, offset) equals that stretch of the
  // whole body and a piece that is lost, doubled or moved shows up. The text begins "ahovc".
  // Without the term divided by 251 it would repeat every 26 bytes: position 251 is 'q' where the
  // plain cycle would give 'p'.
  std::string s(size, '\0');
  for (size_t i = 0; i < size; ++i) s[i] = static_cast<char>('a' + ((from + i) * 7 + (from + i) / 251) % 26);
  return s;
}

// A JSON text of some length, as the book list is.
std::string JsonList() {
  // Two hundred similar entries, a text that compresses well. The comma goes before every entry
  // but the first, where i is 0.
  std::string list = "[";
  for (int i = 0; i < 200; ++i) list += std::string(i ? "," : "") + R"({"Path": "/books/b)" + std::to_string(i) + R"(/", "use": true})";
  return list + "]";
}

// Trace lines without their time stamp.
std::vector<std::string> Events(const Trace& trace) {
  // Cuts each line after its first space. A line without a space would stay whole, because npos +
  // 1 wraps round to 0.
  std::vector<std::string> out;
  for (const auto& line : trace.lines()) out.push_back(line.substr(line.find(' ') + 1));
  return out;
}

// Drives the system the way the frame does until the condition holds; false after the limit.
template <class Condition>
bool PollUntil(WebSystem& web, Condition condition) {
  // The condition is tested before the deadline, so an answer that came with the last Poll still
  // counts. The simulated clock does not move in here: however long the real wait lasts, no
  // simulated time-out can come due through it.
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
  // The flag is set under the lock that the waiting side tests it under, so an opening just before
  // the wait is not missed.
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
    // Gives up after the limit, so a handler held by a test that failed early still returns and
    // the server can be stopped.
    cv_.wait_for(lock, kLimit, [&] { return open_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  bool open_ = false;
};

class WebTest : public ::testing::Test {
 protected:
  // Registers every route before the server starts to listen. The handlers run on the server's
  // threads and refer to the fixture's members, which therefore have to live until the server has
  // been stopped.
  void SetUp() override {
    server_.Get("/hello", [&](const httplib::Request&, httplib::Response& res) {
      ++helloHits_;
      res.set_content("hello world", "text/plain");
    });
    server_.Get("/binary", [](const httplib::Request&, httplib::Response& res) {
      // The length is given because the literal contains a zero byte, at which the text would
      // otherwise end after one character.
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
      // The length of 100 is announced, and the provider is asked again at the offset reached so
      // far: offset 0 sends 50 bytes at once, offset 50 waits for the gate and sends the other
      // half.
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
                                         // The same two halves without an announced length, so
                                         // done() is what tells the client that the body is
                                         // complete.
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
      // Counted before the wait, so a test can tell that the request has arrived although nothing
      // is answered.
      ++silentHits_;
      gate_.Wait();
      res.set_content("late", "text/plain");
    });
    server_.Get("/loop", [&](const httplib::Request&, httplib::Response& res) {
      ++loopHits_;
      res.set_redirect("/loop");
    });
    server_.Get(R"(/hop/(\d+))", [&](const httplib::Request& req, httplib::Response& res) {
      // Counts down to /hello: /hop/2 leads to /hop/1, /hop/0 and then /hello, so /hop/n takes n +
      // 1 redirects.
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
    // Compressed by hand, as a content network does whatever the type.
    server_.Get(R"(/gzip/(\d+))", [&](const httplib::Request& req, httplib::Response& res) {
      res.set_header("Content-Encoding", "gzip");
      res.set_content(testing_support::Gzip(Pattern(std::stoul(req.matches[1]))), "application/octet-stream");
    });
    server_.Get(R"(/gzip-zeros/(\d+))", [&](const httplib::Request& req, httplib::Response& res) {
      res.set_header("Content-Encoding", "gzip");
      res.set_content(testing_support::Gzip(std::string(std::stoul(req.matches[1]), '\0')), "application/octet-stream");
    });
    // Compressed by the server itself, as it does for JSON when the request accepts it.
    server_.Get("/json", [&](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(postMutex_);
      acceptEncoding_ = req.get_header_value("Accept-Encoding");
      res.set_content(JsonList(), "application/json");
    });
    // The first half of a compressed body, the rest once the gate opens.
    server_.Get("/slow-gzip", [&](const httplib::Request&, httplib::Response& res) {
      const std::string packed = testing_support::Gzip(Pattern(100000));
      res.set_header("Content-Encoding", "gzip");
      // The packed body is captured by copy because the provider runs on after the handler has
      // returned. The first call sends half of the packed bytes and the next one, held by the
      // gate, sends everything from there to the end.
      res.set_content_provider(packed.size(), "application/octet-stream",
                               [&, packed](size_t offset, size_t, httplib::DataSink& sink) {
                                 size_t half = packed.size() / 2;
                                 if (offset > 0) gate_.Wait();
                                 size_t n = offset == 0 ? half : packed.size() - offset;
                                 sink.write(packed.data() + offset, n);
                                 return true;
                               });
    });
    server_.Get("/not-modified", [](const httplib::Request&, httplib::Response& res) { res.status = 304; });
    server_.Get("/found-nowhere", [](const httplib::Request&, httplib::Response& res) {
      res.status = 302;
      res.set_content("moved, but not said where", "text/plain");
    });
    server_.Get("/no-content", [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
    server_.Get("/agent", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.get_header_value("User-Agent"), "application/octet-stream");
    });
    // No length announced: the size shows only as the body arrives.
    server_.Get(R"(/chunked/(\d+))", [&](const httplib::Request& req, httplib::Response& res) {
      size_t total = std::stoul(req.matches[1]);
      // A total of 100000 goes out as 65536 and 34464 bytes, and the second piece reaches the
      // total and ends the body. A total of 0 ends at once without a write. A failed write means
      // that the client has gone, and returning false stops a body that may be many times the cap.
      res.set_chunked_content_provider("application/octet-stream",
                                       [total](size_t offset, httplib::DataSink& sink) {
                                         size_t n = std::min<size_t>(64 * 1024, total - offset);
                                         if (n > 0 && !sink.write(Pattern(n, offset).data(), n)) return false;
                                         if (offset + n == total) sink.done();
                                         return true;
                                       });
    });
    port_ = Listen(server_, serverThread_);
    ASSERT_GT(port_, 0);
  }

  // Starts a server on a loopback port of its own; the port, or 0.
  static int Listen(httplib::Server& server, std::thread& thread) {
    // The port is bound before the thread starts, so it is known here without any exchange between
    // the threads. The thread refers to the server, so the server has to outlive it; Stop joins
    // it.
    int port = server.bind_to_any_port("127.0.0.1");
    if (port <= 0) return 0;
    thread = std::thread([&server] { server.listen_after_bind(); });
    // Returns only once the server runs, so no test starts, or stops, a server that is still
    // coming up.
    auto deadline = Clock::now() + kLimit;
    while (!server.is_running() && Clock::now() < deadline) std::this_thread::yield();
    return server.is_running() ? port : 0;
  }
  static void Stop(httplib::Server& server, std::thread& thread) {
    server.stop();
    // The thread was never started if binding failed, and joining it then would throw.
    if (thread.joinable()) thread.join();
  }

  void TearDown() override {
    // Closes the client's kept-alive connections, which the server would otherwise wait out.
    web_.reset();
    // Lets go any handler still held at the gate, since stopping the server has to wait for its
    // handlers.
    gate_.Open();
    Stop(server_, serverThread_);
  }

  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

  // The simulated clock the system's time-outs run on; tests move it.
  double now_ = 0;
  // Declared before web_, which keeps its address and is destroyed first.
  Trace trace_;
  // The clock is read through the fixture at each call, so a change to now_ takes effect at the
  // next Poll without telling the system.
  std::unique_ptr<WebSystem> web_ = std::make_unique<WebSystem>(&trace_, [this] { return now_; });
  httplib::Server server_;
  std::thread serverThread_;
  int port_ = 0;
  // The counters are raised on server threads and read by the test, hence atomic. Tests that need
  // a difference take the value before they start.
  std::atomic<int> helloHits_{0};
  std::atomic<int> silentHits_{0};
  std::atomic<int> loopHits_{0};
  std::string redirectTarget_;
  std::string acceptEncoding_;
  Gate gate_;
  // Guards what the handlers share with the test beyond the counters: the posted body, its type
  // and fields, the redirect target and the Accept-Encoding header last seen.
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
  // The number after "ok" is the length of the body, 11 for "hello world".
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

// The fields go out in the order they were added, not sorted, and an empty form sends an empty
// body with the same content type.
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
    // Held to the end of this round, while the handler's records are compared, and released before
    // the next request, whose handler needs it.
    std::lock_guard lock(postMutex_);
    EXPECT_EQ(postBody_, c.body);
    EXPECT_EQ(postType_, "application/x-www-form-urlencoded");
    // Decoded by the server, the fields read back as sent.
    if (!c.fields.empty()) {
      // The server hands its fields over sorted by name, so the sent ones are sorted too; their
      // order on the wire was already checked through the raw body.
      auto sorted = c.fields;
      std::sort(sorted.begin(), sorted.end());
      EXPECT_EQ(postParams_, sorted);
    }
  }
  EXPECT_EQ(Events(trace_).front(), "http POST " + Url("/form"));
}

// An error status keeps the code and the body beside the error, whose text is the status line as
// the server sent it. A 204 is a success with nothing in it, and it is the only success in the
// table, hence the fixed "ok 0".
TEST_F(WebTest, ErrorStatusEndsAsErrorAndKeepsBody) {
  struct Case {
    std::string path;
    long code;
    std::string error;
    std::string body;
  };
  // Only a final 2xx is a success: a cache's 304 or a redirect that leads nowhere brings nothing.
  const std::vector<Case> cases = {
      {"/missing", 404, "HTTP/1.1 404 Not Found", "no such page"},
      {"/broken", 500, "HTTP/1.1 500 Internal Server Error", "oops"},
      {"/not-modified", 304, "HTTP/1.1 304 Not Modified", ""},
      {"/found-nowhere", 302, "HTTP/1.1 302 Found", "moved, but not said where"},
      {"/no-content", 204, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    trace_.Clear();
    auto request = web_->Get(Url(c.path));
    ASSERT_TRUE(PollUntil(*web_, [&] { return request->isDone(); }));
    EXPECT_EQ(request->error(), c.error);
    EXPECT_EQ(request->responseCode(), c.code);
    EXPECT_EQ(request->text(), c.body);
    EXPECT_EQ(Events(trace_).back(),
              "http.done " + Url(c.path) + (c.error.empty() ? " ok 0" : " error " + c.error));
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
  // The port was left at 0, so the system chose one. Reading the address back gives the chosen
  // port to the caller, and addr itself can then be used to connect.
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  port = ntohs(addr.sin_port);
  return fd;
}

// A socket bound to a loopback port but not listening: connecting to it is refused.
class ClosedPort {
 public:
  // Keeping the port bound stops anyone else from taking it, so the refusal does not depend on the
  // port staying free by chance.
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
  // No answer came, so there is no status; the code stays 0 and only the error text tells what
  // happened.
  EXPECT_EQ(request->responseCode(), 0);
  EXPECT_EQ(Events(trace_).back(), "http.done " + url + " error " + request->error());
}

// Serves one connection: reads a request, sends `reply` as it stands, then ends the connection,
// closed normally or reset.
class RawServer {
 public:
  explicit RawServer(std::string reply, bool reset = false) {
    sockaddr_in addr{};
    // Listening begins before the thread starts, so a client may connect as soon as the
    // constructor returns and simply waits in the queue.
    listener_ = BindLoopback(1, port_, addr);
    thread_ = std::thread([this, reply = std::move(reply), reset] { Serve(reply, reset); });
  }
  ~RawServer() {
    // The thread still uses the listener, so it is joined before the close. If no client ever
    // came, its poll ends this wait after ten seconds.
    thread_.join();
    close(listener_);
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  void Serve(const std::string& reply, bool reset) {
    pollfd p{listener_, POLLIN, 0};
    if (::poll(&p, 1, 10000) != 1) return;
    int fd = accept(listener_, nullptr, nullptr);
    if (fd < 0) return;
    std::string request;
    char buffer[1024];
    // The request may come in several pieces, so it is read up to the empty line that ends its
    // headers. Closing a socket with unread input can reset the connection, which would spoil the
    // case of a normal close.
    while (request.find("\r\n\r\n") == std::string::npos) {
      pollfd c{fd, POLLIN, 0};
      if (::poll(&c, 1, 10000) != 1) break;
      ssize_t n = recv(fd, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      request.append(buffer, static_cast<size_t>(n));
    }
    // The flag turns a write to a client that has already gone into an error code instead of a
    // signal that would end the test program.
    send(fd, reply.data(), reply.size(), MSG_NOSIGNAL);
    if (reset) {
      // Lingering for zero seconds makes close() drop what is unsent and reset the connection
      // instead of ending it in order.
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
    // Headers promising 1000 bytes, 10 bytes, then the end of the connection.
    RawServer server("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n0123456789", reset);
    std::string url = server.Url("/book");
    auto request = web_->Get(url);
    ASSERT_TRUE(PollUntil(*web_, [&] { return request->isDone(); }));
    EXPECT_NE(request->error(), "");
    // The exact count is left open: a reset may discard some of the ten bytes before the client
    // has read them.
    EXPECT_LT(request->bytes().size(), 1000u);
    EXPECT_EQ(Events(trace_).back(), "http.done " + url + " error " + request->error());
  }
}

// With an announced length the progress is the share received, 50 of 100. Without one it stays at
// 0 until the end, where both cases jump to 1.
TEST_F(WebTest, ProgressWhileBodyArrives) {
  struct Case {
    std::string path;
    float midway;  // 0 where the length is not announced
  };
  const std::vector<Case> cases = {{"/slow", 0.5f}, {"/slow-chunked", 0.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // The round before left the gate open, and the second half would then follow at once.
    gate_.Close();
    auto request = web_->Get(Url(c.path));
    EXPECT_EQ(request->downloadProgress(), 0.0f);
    ASSERT_TRUE(PollUntil(*web_, [&] { return request->bytes().size() >= 50; }));
    EXPECT_FALSE(request->isDone());
    // Exactly half, because the gate keeps the server from sending more until the checks are done.
    EXPECT_EQ(request->bytes().size(), 50u);
    EXPECT_FLOAT_EQ(request->downloadProgress(), c.midway);
    gate_.Open();
    ASSERT_TRUE(PollUntil(*web_, [&] { return request->isDone(); }));
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->bytes().size(), 100u);
    EXPECT_EQ(request->downloadProgress(), 1.0f);
  }
}

// Losing the network treats the two kinds of request differently. A new one fails at the next Poll
// without reaching the server, while an open one stops moving and is judged by the stall time-out:
// half a second short of it the transfer resumes and completes, at the full time it ends with the
// 50 bytes it had.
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
    // A failure is already waiting to be delivered, so the five seconds must not be used up.
    web_->WaitForActivity(5000);
    EXPECT_LT(Clock::now() - before, std::chrono::seconds(2));
    web_->Poll();
    EXPECT_TRUE(fresh->isDone());
    EXPECT_EQ(fresh->error(), kUnreachable);
    EXPECT_EQ(helloHits_, hits);
    EXPECT_EQ(Events(trace_).back(), "http.done " + Url("/hello") + " error " + kUnreachable);
    const double start = now_;
    // Moves the clock in quarter seconds and stops just short of the target, so the checks below
    // see the transfer still open. The last step then goes to the exact time, where rounding of
    // the sum can no longer matter.
    for (; now_ < start + c.offlineFor - 0.01; now_ += 0.25) web_->Poll();
    EXPECT_FALSE(running->isDone());
    EXPECT_EQ(running->bytes().size(), 50u);
    now_ = start + c.offlineFor;
    // This Poll decides the outcome while the network is still away; if the network came back
    // first, the transfer could go on instead of ending.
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

// Disposing of a running request ends it on the spot, without a Poll, drops its body and records
// the end, while the other request goes on. A second Dispose changes nothing.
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

// Here the system is destroyed, not the request. The request ends as aborted but keeps the 50
// bytes it had received, unlike one that was disposed of; its body goes only with the Dispose at
// the end.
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

// With no request open there is nothing to wait for, so the call must not use its five seconds.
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
      // Non-blocking, so connect returns while the handshake is still under way; against a full
      // queue a blocking connect would hold up the constructor.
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
    // A finished handshake makes the listening socket readable. The connection is never accepted,
    // so the answer stays true once it has been true, and the zero wait makes this a plain look.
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
  // Steps while another whole frame fits before the target and then lands on the target exactly.
  // From 0 to 0.05 it polls near 0.017 and 0.033 and then at 0.05; the small margin keeps a
  // rounding error from adding a frame. The result covers every Poll but the last, so a request
  // that is done now and was running before ended at the target itself.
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

// Each peer falls silent at a different stage: before the connection stands, before the first byte
// of an answer, and in the middle of a body. The first is judged by the connect time-out, the
// other two by the stall time-out, and each must end in the frame where its time is reached,
// neither earlier nor later.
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
      // Nothing will ever arrive here that could be waited for, so a single Poll takes the place
      // of PollUntil.
      web_->Poll();
    } else if (name == "request never answered") {
      request = web_->Get(Url("/silent"));
      // The count shows that the request was fully sent, so the silence being timed is that of the
      // answer.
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
    // Frees the handler still held for this round; the next one closes the gate again.
    gate_.Open();
  }
}

// A tenth of a second before the stall time-out the half-received body is still open, and the rest
// may then complete it as usual.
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

// The cap itself is allowed and one byte more is not, whether the size is announced or shows only
// as the body arrives. The case of 64 times the cap must also end early, at the cap, instead of
// being read to its end.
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

// The cap counts decoded bytes. A body of exactly the cap passes though it is packed on the way,
// and a small packed body that unfolds to sixteen times the cap is stopped while it is being
// decoded.
TEST_F(WebTest, CompressedAnswersArriveDecodedAndAreCappedDecoded) {
  const std::string kMax = std::to_string(kMaxBodyBytes);
  struct Case {
    std::string path;
    std::string body;   // decoded
    std::string error;  // "" for success
  };
  const std::string tooLarge = std::string(kTooLarge) + ": more than " + kMax + " bytes";
  const Case cases[] = {
      {"/gzip/1000", Pattern(1000), ""},
      {"/gzip/" + kMax, Pattern(kMaxBodyBytes), ""},
      {"/gzip/" + std::to_string(kMaxBodyBytes + 1), "", tooLarge},
      // Small on the wire, sixteen times the cap once decoded.
      {"/gzip-zeros/" + std::to_string(16 * kMaxBodyBytes), "", tooLarge},
      {"/json", JsonList(), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto request = web_->Get(Url(c.path));
    ASSERT_TRUE(PollUntil(*web_, [&] { return request->isDone(); }));
    EXPECT_EQ(request->error(), c.error);
    EXPECT_LE(request->bytes().size(), kMaxBodyBytes);
    if (c.error.empty()) {
      // Compared as a plain truth value so that a failure prints 40 characters instead of two
      // whole bodies.
      EXPECT_TRUE(request->text() == c.body) << request->text().substr(0, 40);
      // The trace counts the decoded length, not the bytes that crossed the wire.
      EXPECT_EQ(Events(trace_).back(), "http.done " + Url(c.path) + " ok " + std::to_string(c.body.size()));
    }
  }
  // Asked for every encoding the transfer decodes, so a server that compresses on its own does.
  std::lock_guard lock(postMutex_);
  EXPECT_NE(acceptEncoding_.find("gzip"), std::string::npos) << acceptEncoding_;
  EXPECT_NE(acceptEncoding_.find("br"), std::string::npos) << acceptEncoding_;
}

// The server stops after half of the packed bytes, so progress must stand near 0.5 however much of
// the text those bytes decode to. The small tolerance covers the halving of an odd length.
TEST_F(WebTest, TheProgressOfACompressedBodyCountsItsBytesOnTheWire) {
  gate_.Close();
  auto request = web_->Get(Url("/slow-gzip"));
  ASSERT_TRUE(PollUntil(*web_, [&] { return request->downloadProgress() > 0; }));
  EXPECT_NEAR(request->downloadProgress(), 0.5f, 0.01f);
  gate_.Open();
  ASSERT_TRUE(PollUntil(*web_, [&] { return request->isDone(); }));
  EXPECT_EQ(request->error(), "");
  EXPECT_TRUE(request->text() == Pattern(100000));
}

TEST_F(WebTest, RequestsNameTheirSender) {
  web_->SetUserAgent("qv_b_eng/17");
  auto request = web_->Get(Url("/agent"));
  ASSERT_TRUE(PollUntil(*web_, [&] { return request->isDone(); }));
  EXPECT_EQ(request->text(), "qv_b_eng/17");
}

// The fixture's plain server and, beside it, servers over TLS with certificates of a private
// authority: one for this host, one for another name only.
class WebTlsTest : public WebTest {
 protected:
  void SetUp() override {
    // The plain server comes first, because /to-http on the TLS servers redirects to its port.
    WebTest::SetUp();
    const auto here = authority_.IssueServer("here", {"127.0.0.1", "localhost"});
    const auto other = authority_.IssueServer("other", {"other.invalid"});
    tls_ = std::make_unique<httplib::SSLServer>(here.certificate.c_str(), here.key.c_str());
    otherTls_ = std::make_unique<httplib::SSLServer>(other.certificate.c_str(), other.key.c_str());
    for (auto* server : {tls_.get(), otherTls_.get()}) {
      server->Get("/hello", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("hello over tls", "text/plain");
      });
      // Of everything captured by reference the handler uses only the fixture, so it does not
      // matter that the loop variable is gone when a request comes.
      server->Get("/to-http", [&](const httplib::Request&, httplib::Response& res) { res.set_redirect(Url("/hello")); });
    }
    tlsPort_ = Listen(*tls_, tlsThread_);
    otherTlsPort_ = Listen(*otherTls_, otherTlsThread_);
    ASSERT_GT(tlsPort_, 0);
    ASSERT_GT(otherTlsPort_, 0);
  }
  void TearDown() override {
    // The base class closes the fixture's own client first. Clients that a test made for itself
    // ended with the test body, so no kept-alive connection holds up the two servers below.
    WebTest::TearDown();
    Stop(*tls_, tlsThread_);
    Stop(*otherTls_, otherTlsThread_);
  }

  std::string TlsUrl(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(tlsPort_) + path;
  }
  // A web system on the fixture's clock, made while the trust-store variables read so (nullopt:
  // unset).
  std::unique_ptr<WebSystem> Trusting(std::optional<std::string> file, std::optional<std::string> dir = {}) {
    // Both variables are set or cleared, so a value from the surrounding environment cannot leak
    // into a case. They are put back when the function returns, after the system has been
    // constructed, so what it is to trust must be read during its construction.
    testing_support::ScopedEnvironment fileVariable("SSL_CERT_FILE", std::move(file));
    testing_support::ScopedEnvironment dirVariable("SSL_CERT_DIR", std::move(dir));
    return std::make_unique<WebSystem>(&trace_, [this] { return now_; });
  }

  // Declared before the authority, whose initializer writes into this folder.
  testing_support::TempDir certificates_;
  testing_support::PrivateAuthority authority_{certificates_.path()};
  std::unique_ptr<httplib::SSLServer> tls_;
  std::unique_ptr<httplib::SSLServer> otherTls_;
  std::thread tlsThread_;
  std::thread otherTlsThread_;
  int tlsPort_ = 0;
  int otherTlsPort_ = 0;
};

// The same server is refused or accepted depending only on the variables. The last case presents a
// certificate from the accepted authority, but one issued for another name, so the failure has to
// come from the host check and not from the chain.
TEST_F(WebTlsTest, CertificatesAreCheckedAgainstTheTrustStoreTheEnvironmentNames) {
  struct Case {
    const char* name;
    std::optional<std::string> file;
    std::optional<std::string> dir;
    int port;
    std::string error;  // a part of it; "" for success
  };
  const Case cases[] = {
      {"the system's store only", std::nullopt, std::nullopt, tlsPort_, "certificate"},
      {"SSL_CERT_FILE", authority_.caFile(), std::nullopt, tlsPort_, ""},
      {"SSL_CERT_DIR", std::nullopt, authority_.caDir(), tlsPort_, ""},
      {"a certificate for another host", authority_.caFile(), std::nullopt, otherTlsPort_, "host name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto web = Trusting(c.file, c.dir);
    auto request = web->Get("https://127.0.0.1:" + std::to_string(c.port) + "/hello");
    ASSERT_TRUE(PollUntil(*web, [&] { return request->isDone(); }));
    if (c.error.empty()) {
      EXPECT_EQ(request->error(), "");
      EXPECT_EQ(request->text(), "hello over tls");
    } else {
      EXPECT_NE(request->error().find(c.error), std::string::npos) << request->error();
      EXPECT_EQ(request->text(), "");
    }
  }
}

// Redirects are limited in number and in where they may lead. From http a step up to https is
// allowed, a step back down to http is refused even after a detour, and other schemes are refused
// before anything is contacted.
TEST_F(WebTlsTest, RedirectsAreFewAndNeverLeaveHttps) {
  auto web = Trusting(authority_.caFile());
  Listener other;
  const std::string otherHost = "127.0.0.1:" + std::to_string(other.port());
  const std::string tooMany = "Maximum (" + std::to_string(kMaxRedirects) + ") redirects followed";
  struct Case {
    std::string url;
    std::string target;  // where /elsewhere leads
    std::string error;   // "" for success
    std::string body;
  };
  const Case cases[] = {
      {Url("/hop/" + std::to_string(kMaxRedirects - 1)), "", "", "hello world"},  // the last allowed hop
      {Url("/hop/" + std::to_string(kMaxRedirects)), "", tooMany, ""},
      {Url("/loop"), "", tooMany, ""},
      {Url("/elsewhere"), TlsUrl("/hello"), "", "hello over tls"},
      {TlsUrl("/to-http"), "", kRedirectToHttp, ""},
      {Url("/elsewhere"), TlsUrl("/to-http"), kRedirectToHttp, ""},  // back after a hop to https
      {Url("/elsewhere"), "ftp://" + otherHost + "/hello", "redirect from http to ftp refused", ""},
      {Url("/elsewhere"), "file:///etc/hostname", "redirect from http to file refused", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url + " " + c.target);
    {
      std::lock_guard lock(postMutex_);
      redirectTarget_ = c.target;
    }
    loopHits_ = 0;
    // Counts only the plain server's /hello. The TLS servers have a route of that name too, which
    // leaves this counter alone.
    const int hits = helloHits_;
    auto request = web->Get(c.url);
    ASSERT_TRUE(PollUntil(*web, [&] { return request->isDone(); }));
    EXPECT_EQ(request->error(), c.error);
    EXPECT_EQ(request->text(), c.body);
    EXPECT_EQ(Events(trace_).back(), "http.done " + c.url + (c.error.empty() ? " ok " + std::to_string(c.body.size())
                                                                            : " error " + c.error));
    if (c.error == kRedirectToHttp) {
      EXPECT_EQ(helloHits_, hits) << "continued in the clear";
    }
    if (c.url == Url("/loop")) {
      // The first request and each redirect that was followed reach the server; the one that would
      // go past the limit is not sent.
      EXPECT_EQ(loopHits_, kMaxRedirects + 1);
    }
  }
  EXPECT_FALSE(other.Contacted());
  {
    std::lock_guard lock(postMutex_);
    // The counterpart to the check above: the same listener, reached through an allowed scheme,
    // does see a connection, so its earlier silence means something.
    redirectTarget_ = "http://" + otherHost + "/hello";
  }
  auto request = web->Get(Url("/elsewhere"));
  ASSERT_TRUE(PollUntil(*web, [&] { return request->isDone() || other.Contacted(); }));
  EXPECT_TRUE(other.Contacted()) << "a same-scheme redirect was not followed: " << request->error();
  // The listener never answers, so the request would stay open if it were not ended here.
  request->Dispose();
}

// Over TLS, speaks HTTP/2 to one connection and answers its first request with a 404, which
// in HTTP/2 has no reason phrase.
class Http2NotFound {
 public:
  explicit Http2NotFound(const testing_support::PrivateAuthority::ServerFiles& files) {
    ctx_ = SSL_CTX_new(TLS_server_method());
    SSL_CTX_use_certificate_file(ctx_, files.certificate.c_str(), SSL_FILETYPE_PEM);
    SSL_CTX_use_PrivateKey_file(ctx_, files.key.c_str(), SSL_FILETYPE_PEM);
    // Without this callback the server would not agree on HTTP/2 during the handshake, and the
    // client would go on with HTTP/1.1.
    SSL_CTX_set_alpn_select_cb(ctx_, &SelectHttp2, nullptr);
    sockaddr_in addr{};
    listener_ = BindLoopback(1, port_, addr);
    thread_ = std::thread([this] { Serve(); });
  }
  ~Http2NotFound() {
    // The thread uses the context and the listener until it ends, so both are released only after
    // the join.
    thread_.join();
    close(listener_);
    SSL_CTX_free(ctx_);
  }
  std::string Url(const std::string& path) const { return "https://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  static int SelectHttp2(SSL*, const unsigned char** out, unsigned char* outLength, const unsigned char* in,
                         unsigned int inLength, void*) {
    static const unsigned char kHttp2[] = {2, 'h', '2'};
    unsigned char* chosen = nullptr;
    // A client that does not offer HTTP/2 fails the handshake here, so the test cannot pass over
    // another protocol.
    if (SSL_select_next_proto(&chosen, outLength, kHttp2, sizeof kHttp2, in, inLength) != OPENSSL_NPN_NEGOTIATED)
      return SSL_TLSEXT_ERR_ALERT_FATAL;
    *out = chosen;
    return SSL_TLSEXT_ERR_OK;
  }
  void Serve() {
    pollfd p{listener_, POLLIN, 0};
    if (::poll(&p, 1, 10000) != 1) return;
    int fd = accept(listener_, nullptr, nullptr);
    if (fd < 0) return;
    timeval limit{10, 0};
    // Limits each read to ten seconds, so a silent client cannot keep the thread, and with it the
    // destructor, waiting for ever.
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    SSL* ssl = SSL_new(ctx_);
    SSL_set_fd(ssl, fd);
    if (SSL_accept(ssl) == 1) {
      char buffer[4096];
      SSL_read(ssl, buffer, sizeof buffer);  // the client's preface and first frames
      static const unsigned char kFrames[] = {
          0, 0, 0, 4, 0, 0, 0, 0, 0,           // SETTINGS, none
          0, 0, 1, 1, 5, 0, 0, 0, 1, 0x80 | 13,  // HEADERS of stream 1, ending it: ":status" "404"
      };
      SSL_write(ssl, kFrames, sizeof kFrames);
      // Keeps the connection open after the answer until the client closes it or a read fails, so
      // the client has time to take the frames in.
      while (SSL_read(ssl, buffer, sizeof buffer) > 0) {
      }
    }
    SSL_free(ssl);
    close(fd);
  }

  SSL_CTX* ctx_ = nullptr;
  int listener_ = -1;
  int port_ = 0;
  std::thread thread_;
};

// The error names the version that was really spoken and leaves the reason out where the server
// gave none: HTTP/2 has no such phrase, and a bare "HTTP/1.1 503" gets no text added. Each of
// these servers takes a single connection, so each address is fetched only once.
TEST_F(WebTlsTest, AFinalStatusOutside2xxNamesTheProtocolUsedItsCodeAndItsReason) {
  Http2NotFound http2(authority_.IssueServer("http2", {"127.0.0.1"}));
  RawServer http10("HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\n\r\n");
  RawServer noReason("HTTP/1.1 503\r\nContent-Length: 0\r\n\r\n");
  RawServer switching("HTTP/1.1 101 Switching Protocols\r\n\r\nabc");
  auto web = Trusting(authority_.caFile());
  const std::pair<std::string, std::string> cases[] = {
      {http2.Url("/x"), "HTTP/2 404"},
      {http10.Url("/x"), "HTTP/1.0 404 Not Found"},
      {noReason.Url("/x"), "HTTP/1.1 503"},
      {switching.Url("/x"), "HTTP/1.1 101 Switching Protocols"},  // a final 1xx: no answer
  };
  for (const auto& [url, error] : cases) {
    SCOPED_TRACE(url);
    auto request = web->Get(url);
    ASSERT_TRUE(PollUntil(*web, [&] { return request->isDone(); }));
    EXPECT_EQ(request->error(), error);
  }
  web.reset();  // lets the HTTP/2 connection go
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
    // The web system goes before the engine, since open downloads write through the engine's files
    // layer.
    WebTest::TearDown();
    engine_.reset();
  }
  // Lists everything in the folder, temporary files included, so a leftover shows as an extra
  // name. Directory order is not fixed, hence the sort.
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (auto& e : std::filesystem::directory_iterator(dir_.path() + "/Data"))
      out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
  // Takes a path relative to the persistent folder, not to Data. A file that does not exist reads
  // as an empty string.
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
  // The size is also passed as the download's own cap, so a body of exactly the cap must be
  // accepted.
  const size_t size = 3 * kMaxBodyBytes + 17;  // past the cap of answers held in memory
  for (std::string path : {"/size/", "/chunked/"}) {
    SCOPED_TRACE(path);
    trace_.Clear();
    // Removes the file saved in the round before, so the single name found later can only be the
    // temporary one.
    std::filesystem::remove(Target());
    auto request = web_->GetToFile(Url(path + std::to_string(size)), Target(), size);
    ASSERT_TRUE(PollUntil(*web_, [&] {
      // Checked on every round of polling, since a body held in memory for a while and then
      // dropped would not show at the end.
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
    // Only this call gives the file its final name, and it records a single write event. It works
    // once; the second call below finds nothing left to save.
    ASSERT_TRUE(request->SaveDownload(&why)) << why;
    EXPECT_EQ(Names(), std::vector<std::string>{"a.bundle"});
    EXPECT_EQ(Read("Data/a.bundle"), Pattern(size));
    auto lines = engine_->trace().since(mark);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(" file.write Data/a.bundle"), std::string::npos) << lines[0];
    EXPECT_FALSE(request->SaveDownload());  // once
  }
}

// The cap comes from the caller and may lie above the one for answers held in memory. An announced
// length over it ends the request with nothing received; without a length the body is cut off once
// it passes the cap. Neither leaves a file, not even a temporary one.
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

// Whatever ends a download early, an older file at the target keeps its contents, the temporary
// file is gone, and SaveDownload refuses with the request's own error.
TEST_F(WebDownloadTest, ADownloadThatDoesNotFinishLeavesNoFile) {
  // A second way into the same folder, through a link. The target is refused because of the path,
  // although the folder behind it exists and can be written.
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
      {"a cache's answer", "/not-modified", Target(), "304"},
      {"a redirect that leads nowhere", "/found-nowhere", Target(), "302"},
      {"too slow", "/slow", Target(), kStalled},
      {"no folder", "/hello", dir_.path() + "/Nowhere/a.bundle", "no folder"},
      {"through a link", "/hello", dir_.path() + "/Link/a.bundle", "symbolic link"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Matters only for /slow, which has to stop halfway so that the temporary file can be seen
    // beside the old one.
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
    // A missing folder or a link in the path is noticed before the request is sent, so the server
    // never sees it. The other cases use different routes and cannot change this counter.
    EXPECT_EQ(helloHits_, hits);  // a target that cannot be written is never asked for
    gate_.Open();
  }
}

// A body that drips, in pieces of `dripBytes`, is followed one simulated second per piece
// that arrives: the stall time-out never comes, and the answer's deadline or the download's
// minimum speed has to end it.
TEST_F(WebDownloadTest, ADrippingBodyEndsByItsDeadlineOrItsMinimumSpeed) {
  using Fault = testing_support::FaultService::Fault;
  // A server with its own port and faults, kept apart from the fixture's server so that the pace
  // of the body can be set for each case.
  testing_support::FaultService dripping;
  struct Case {
    const char* name;
    bool toFile;
    size_t dripBytes;
    double endsAt;      // simulated seconds from the start; 0: it runs on
    std::string error;  // "" while it runs on
  };
  const Case cases[] = {
      {"an answer held in memory", false, 1, kAnswerDeadlineSeconds, kAnswerTimedOut},
      {"a download too slow", true, 1, kSpeedWindowSeconds, kTooSlow},
      {"a download slow but fast enough", true, 2 * kMinDownloadBytesPerSecond, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t pieces = 1000;  // more than the test waits for
    dripping.Set("/drip", {200, Pattern(pieces * c.dripBytes), Fault::Drip, c.dripBytes, 2});
    const double start = now_;
    auto request = c.toFile ? web_->GetToFile(dripping.url() + "/drip", Target(), std::numeric_limits<uint64_t>::max()) : web_->Get(dripping.url() + "/drip");
    // The case that runs on is followed five seconds past the speed window, long enough to show
    // that the window did not end it.
    const double until = start + (c.endsAt > 0 ? c.endsAt : kSpeedWindowSeconds + 5);
    while (now_ < until - 1e-9 && !request->isDone()) {
      const uint64_t before = request->bytesReceived();
      // Waits in real time for at least one new piece and only then moves the clock by a second.
      // Every simulated second thus contains a sign of life, and the stall time-out cannot be what
      // ends the request.
      ASSERT_TRUE(PollUntil(*web_, [&] { return request->bytesReceived() > before || request->isDone(); }));
      EXPECT_FALSE(request->isDone()) << request->error() << " at " << now_ - start;
      now_ += 1;
      web_->Poll();
    }
    EXPECT_EQ(request->error(), c.error) << "at " << now_ - start;
    EXPECT_EQ(request->isDone(), !c.error.empty());
    // One case is still running here and would otherwise go on into the next round; for the
    // finished ones this only frees what they hold.
    request->Dispose();
  }
}

// A driver that lets requests end between frames (the runner's --settle-network).
TEST_F(WebTest, SettlingWaitsForAnswersButNotForSilentOrDrippingPeers) {
  using Fault = testing_support::FaultService::Fault;
  // Measures real time, because Settle waits on the wall clock while the time-outs follow now_.
  auto wallSeconds = [](auto&& run) {
    auto before = Clock::now();
    run();
    return std::chrono::duration<double>(Clock::now() - before).count();
  };
  auto answered = web_->Get(Url("/hello"));
  // No Poll is called here, so Settle itself has to deliver the answer.
  web_->Settle(10000, 0);
  EXPECT_TRUE(answered->isDone());
  EXPECT_EQ(answered->text(), "hello world");

  // Silent: one whole wait, then frames go on without waiting, and the stall time-out comes on
  // the simulated clock at its time.
  gate_.Close();
  auto silent = web_->Get(Url("/silent"));
  const double start = now_;
  // The whole wait passes without an answer, and the request stays open because the simulated
  // clock has not moved.
  web_->Settle(200, 0);
  EXPECT_FALSE(silent->isDone());
  // Every round offers Settle another ten seconds. If it took them for a peer already known to be
  // silent, a single frame would break the limit of five seconds for the whole loop.
  const double frames = wallSeconds([&] {
    while (!silent->isDone()) {
      now_ += 1.0 / 60;
      web_->Poll();
      web_->Settle(10000, 0);
    }
  });
  EXPECT_LT(frames, 5.0);
  EXPECT_EQ(silent->error(), kStalled);
  // The clock moves in whole frames, so the time-out can be noticed up to one frame after it falls
  // due.
  EXPECT_NEAR(now_ - start, kStallTimeoutSeconds, 1.0 / 60 + 1e-9);
  gate_.Open();

  // Dripping: one whole wait, then a frame's length a frame, as frames that do not settle.
  testing_support::FaultService dripping;
  dripping.Set("/drip", {200, Pattern(100000), Fault::Drip, 1, 5});
  auto drip = web_->Get(dripping.url() + "/drip");
  web_->Settle(200, 0);
  EXPECT_FALSE(drip->isDone());
  EXPECT_GT(drip->bytesReceived(), 0u);
  // Pieces keep arriving, but the whole wait was already spent on this transfer, so the call must
  // return long before its ten seconds are over.
  EXPECT_LT(wallSeconds([&] { web_->Settle(10000, 20); }), 5.0);
  EXPECT_FALSE(drip->isDone());

  // Without a network nothing can move: no wait at all, and a new request fails at once.
  web_->SetReachable(false);
  auto offline = web_->Get(Url("/hello"));
  EXPECT_LT(wallSeconds([&] { web_->Settle(10000, 20); }), 5.0);
  // The failure was delivered by Settle alone. The transfer already open does not fail with it; it
  // stays open, held until the network returns or its time runs out.
  EXPECT_EQ(offline->error(), kUnreachable);
  EXPECT_FALSE(drip->isDone());
  drip->Dispose();
}

}  // namespace
}  // namespace eng
