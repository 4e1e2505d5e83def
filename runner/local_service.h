#pragma once
// The demo service: a folder served over HTTP on a loopback port of its own.
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

class LocalService {
 public:
  explicit LocalService(std::string folder);
  ~LocalService();
  // Starts serving; the base URL ("http://127.0.0.1:<port>"), or empty with the reason.
  std::string Start(std::string& error);
  void Stop();

 private:
  std::string folder_;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
};
