/*
 * Serves canned answers over HTTP, with one thread accepting and one more for each connection.
 * Serve() reads a request up to its blank line, records the target, copies the answer for its path
 * and plays out the fault. One mutex guards the answers, the records and the hold counters, and
 * one condition variable wakes waiting connections for a release or for shutdown. The destructor
 * relies on that wake-up to join every thread.
 */
#include "support/fault_service.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace testing_support {

namespace {
constexpr int kWaitMs = 10000;

std::string Reason(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 404:
      return "Not Found";
    case 500:
      return "Internal Server Error";
    default:
      return "Status";
  }
}

void SendAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    // A send may take only part of the data, so the loop goes on from what was taken. MSG_NOSIGNAL
    // turns a vanished client into an error return instead of a SIGPIPE that would end the test
    // process.
    ssize_t n = send(fd, data.data() + done, data.size() - done, MSG_NOSIGNAL);
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}
}  // namespace

FaultService::FaultService() {
  listener_ = socket(AF_INET, SOCK_STREAM, 0);
  int yes = 1;
  setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(listener_, 16) != 0)
    throw std::runtime_error("FaultService: cannot listen on loopback");
  // The port was left at zero, so the system chose a free one; it has to be read back before the
  // URL can be built.
  socklen_t len = sizeof addr;
  getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
  url_ = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port));
  acceptThread_ = std::thread([this] { AcceptLoop(); });
}

FaultService::~FaultService() {
  {
    // Under the lock: a connection between its check and its wait would miss the wake-up.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  released_.notify_all();
  // The accept thread is joined first, so that no connection can be added after the list is taken.
  if (acceptThread_.joinable()) acceptThread_.join();
  std::vector<std::thread> connections;
  {
    std::lock_guard lock(mutex_);
    // The threads are moved out and joined without the lock, because Serve() needs the same mutex
    // to finish.
    connections.swap(connections_);
  }
  for (auto& t : connections)
    if (t.joinable()) t.join();
  close(listener_);
}

void FaultService::Set(const std::string& path, Answer answer) {
  std::lock_guard lock(mutex_);
  answers_[path] = std::move(answer);
}

void FaultService::Reset() {
  std::lock_guard lock(mutex_);
  answers_.clear();
  requests_.clear();
}

std::vector<std::string> FaultService::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

int FaultService::count(const std::string& path) const {
  std::lock_guard lock(mutex_);
  int n = 0;
  // The query is cut before comparing: "/a?x=1" and "/a" both count for "/a", while "/ab" does
  // not.
  for (auto& r : requests_)
    if (r.substr(0, r.find('?')) == path) ++n;
  return n;
}

void FaultService::ReleaseOne() {
  std::lock_guard lock(mutex_);
  ++releases_;
  // All waiters are woken because silent and dripping answers wait on the same variable; waking
  // just one could pick a thread that has no use for the release.
  released_.notify_all();
}

int FaultService::held() const {
  std::lock_guard lock(mutex_);
  return held_;
}

void FaultService::AcceptLoop() {
  while (!stopping_) {
    pollfd p{listener_, POLLIN, 0};
    // The short poll brings the loop back to check stopping_ about every 20 ms; a plain accept
    // would block until a client came.
    if (poll(&p, 1, 20) != 1) continue;
    int fd = accept(listener_, nullptr, nullptr);
    if (fd < 0) continue;
    std::lock_guard lock(mutex_);
    connections_.emplace_back([this, fd] { Serve(fd); });
  }
}

void FaultService::Serve(int fd) {
  std::string request;
  char buffer[2048];
  // Headers may arrive in several pieces, so reading goes on until the blank line. A time-out or a
  // closed peer ends it early, and what has arrived is still parsed.
  while (request.find("\r\n\r\n") == std::string::npos) {
    pollfd c{fd, POLLIN, 0};
    if (poll(&c, 1, kWaitMs) != 1) break;
    ssize_t n = recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    request.append(buffer, static_cast<size_t>(n));
  }
  // "GET /path?query HTTP/1.1"
  size_t sp1 = request.find(' ');
  size_t sp2 = sp1 == std::string::npos ? std::string::npos : request.find(' ', sp1 + 1);
  if (sp2 == std::string::npos) {
    close(fd);
    return;
  }
  std::string target = request.substr(sp1 + 1, sp2 - sp1 - 1);
  std::string path = target.substr(0, target.find('?'));
  Answer answer{404, "not here", Fault::None};
  {
    std::lock_guard lock(mutex_);
    requests_.push_back(target);
    // The answer is copied under the lock, so a later Set() or Reset() cannot change it while it
    // is being sent.
    if (auto it = answers_.find(path); it != answers_.end()) answer = it->second;
  }
  std::string head =
      "HTTP/1.1 " + std::to_string(answer.status) + " " + Reason(answer.status) +
      "\r\nContent-Type: application/octet-stream\r\nContent-Length: " + std::to_string(answer.body.size()) +
      "\r\nConnection: close\r\n\r\n";
  // Content-Length always gives the whole body, so a client can tell that half is short: of 5
  // bytes it gets 2 first, and 3 are still owed.
  size_t half = answer.body.size() / 2;
  switch (answer.fault) {
    case Fault::None:
      SendAll(fd, head + answer.body);
      break;
    case Fault::ResetMidBody: {
      SendAll(fd, head + answer.body.substr(0, half));
      // Lingering for zero seconds makes the close below send a reset instead of an orderly end,
      // so it must be set before that close.
      linger hard{1, 0};
      setsockopt(fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
      break;
    }
    case Fault::Silent: {
      std::unique_lock lock(mutex_);
      released_.wait(lock, [&] { return stopping_.load(); });
      break;
    }
    case Fault::Drip:
      SendAll(fd, head);
      for (size_t at = 0; at < answer.body.size(); at += answer.dripBytes) {
        {
          std::unique_lock lock(mutex_);
          // The wait doubles as the pause between pieces and ends at once on shutdown. A body of
          // 10 bytes at 4 bytes a piece goes out as 4, 4 and 2, with a pause before each.
          // dripBytes must be above zero for the loop to advance.
          if (released_.wait_for(lock, std::chrono::milliseconds(answer.dripMs), [&] { return stopping_.load(); }))
            break;
        }
        std::string piece = answer.body.substr(at, answer.dripBytes);
        if (send(fd, piece.data(), piece.size(), MSG_NOSIGNAL) <= 0) break;  // the client has gone
      }
      break;
    case Fault::HoldMidBody: {
      SendAll(fd, head + answer.body.substr(0, half));
      std::unique_lock lock(mutex_);
      ++held_;
      // Releases are counted, so one given before the answer gets here is not lost. With two
      // answers waiting and one release, one takes it and the other goes back to waiting.
      released_.wait(lock, [&] { return releases_ > 0 || stopping_; });
      --held_;
      if (stopping_) break;
      --releases_;
      // The rest is sent without the lock, so a slow client does not hold up the other connections
      // or the test.
      lock.unlock();
      SendAll(fd, answer.body.substr(half));
      break;
    }
  }
  close(fd);
}

}  // namespace testing_support
