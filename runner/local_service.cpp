#include "local_service.h"

#include <httplib.h>

#include <chrono>
#include <filesystem>

LocalService::LocalService(std::string folder) : folder_(std::move(folder)) {}

LocalService::~LocalService() { Stop(); }

std::string LocalService::Start(std::string& error) {
  if (!std::filesystem::is_directory(folder_)) {
    error = "no service folder at " + folder_;
    return "";
  }
  server_ = std::make_unique<httplib::Server>();
  // Only files below the folder are served; the library refuses paths that climb out of it.
  if (!server_->set_mount_point("/", folder_)) {
    error = "cannot serve " + folder_;
    return "";
  }
  server_->set_keep_alive_max_count(1);  // a kept-alive socket would hold the server open at exit
  // One app asks at a time, a few requests at most: a small pool starts and stops quickly
  // (the library's default is a thread per core).
  server_->new_task_queue = [] { return new httplib::ThreadPool(2); };
  server_->set_file_extension_and_mimetype_mapping("aspx", "application/json");
  server_->set_file_extension_and_mimetype_mapping("bundle", "application/octet-stream");
  int port = server_->bind_to_any_port("127.0.0.1");
  if (port <= 0) {
    error = "cannot open a loopback port";
    return "";
  }
  // The socket listens from here on: a request made before the thread accepts waits for it.
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  return "http://127.0.0.1:" + std::to_string(port);
}

void LocalService::Stop() {
  // Stopping a server that has not begun to accept would leave its thread accepting for good.
  if (server_ && thread_.joinable())
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::microseconds(50));
  if (server_) server_->stop();
  if (thread_.joinable()) thread_.join();
  server_.reset();
}
