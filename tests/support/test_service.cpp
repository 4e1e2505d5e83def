/*
 * Runs an HTTP server on a thread of its own and answers each GET from a table of fixed replies,
 * logging the request first. The handler runs on the server's threads while a test calls the other
 * methods, so one mutex guards both the table and the log. A path without an entry gets a 404 but
 * is logged all the same.
 */
#include "support/test_service.h"

#include <chrono>

namespace testing_support {

TestService::TestService() {
  server_.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::string full = req.path;
    if (!req.params.empty()) {
      full += "?";
      bool first = true;
      for (auto& [k, v] : req.params) {
        full += (first ? "" : "&") + k + "=" + v;
        first = false;
      }
    }
    requests_.push_back(full);
    auto it = answers_.find(req.path);
    if (it == answers_.end()) {
      res.status = 404;
      res.set_content("not here", "text/plain");
      return;
    }
    res.status = it->second.status;
    res.set_content(it->second.body, "application/octet-stream");
  });
  // One request per connection: a kept-alive socket would hold the server open when it stops.
  server_.set_keep_alive_max_count(1);
  int port = server_.bind_to_any_port("127.0.0.1");
  url_ = "http://127.0.0.1:" + std::to_string(port);
  // listen_after_bind blocks, so it needs a thread; the wait below keeps the constructor from
  // returning before the server runs.
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TestService::~TestService() {
  // Stopping makes listen_after_bind return, without which the join would wait forever.
  server_.stop();
  if (thread_.joinable()) thread_.join();
}

void TestService::Set(const std::string& path, Answer answer) {
  std::lock_guard<std::mutex> lock(mutex_);
  answers_[path] = std::move(answer);
}

std::vector<std::string> TestService::requests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

int TestService::count(const std::string& path) const {
  std::lock_guard<std::mutex> lock(mutex_);
  int n = 0;
  // The query is cut off before comparing, so "/a?x=1" counts for "/a".
  for (auto& r : requests_)
    if (r.substr(0, r.find('?')) == path) ++n;
  return n;
}

}  // namespace testing_support
