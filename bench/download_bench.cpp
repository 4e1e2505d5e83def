// A download to a file from a loopback server, two ways side by side in each iteration:
// - the project's path: the engine's frame polls the web layer, which streams the body through
//   the files layer into a temporary file; SaveDownload syncs it and renames it into place;
// - plain libcurl: one easy transfer whose write callback writes to a temporary file, then
//   fsync and rename: the same work.
// Reported: the speed of each (MiB/s), their ratio (project over libcurl) and the peak memory
// each run adds (resident high-water mark, KiB): a peak that grows with the size means the
// body is held in memory.
//
// Sizes in MiB; the default ones keep a test run brief. The large figures:
//   QV_BENCH_DOWNLOAD_MIB=8,200 build-release/qv_bench --benchmark_filter=BM_Download
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <fcntl.h>
#include <httplib.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/engine.h"
#include "platform/services/services.h"
#include "platform/services/web.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr size_t kMiB = 1024 * 1024;

// Serves /bytes/<n>: n bytes with their length announced, sent from one block kept in memory,
// so the server's own memory does not grow with the size either.
class LoopbackServer {
 public:
  LoopbackServer() : block_(kMiB) {
    for (size_t i = 0; i < block_.size(); ++i) block_[i] = static_cast<char>('a' + i % 23);
    server_.Get(R"(/bytes/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
      size_t total = std::stoull(req.matches[1]);
      res.set_content_provider(total, "application/octet-stream",
                               [this](size_t offset, size_t length, httplib::DataSink& sink) {
                                 size_t at = offset % block_.size();
                                 size_t n = std::min(length, block_.size() - at);
                                 return sink.write(block_.data() + at, n);
                               });
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) return;
    thread_ = std::thread([this] {
      server_.listen_after_bind();
      ended_ = true;
    });
    while (!server_.is_running() && !ended_) std::this_thread::yield();
  }
  ~LoopbackServer() {
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }
  bool running() const { return port_ > 0 && server_.is_running(); }
  std::string Url(size_t bytes) const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/bytes/" + std::to_string(bytes);
  }

 private:
  std::vector<char> block_;
  httplib::Server server_;
  std::thread thread_;
  std::atomic<bool> ended_{false};
  int port_ = 0;
};

// A fresh folder under the system's temporary one (TMPDIR), removed afterwards; empty path when
// none could be made.
class Folder {
 public:
  Folder() {
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "qv_download_bench-XXXXXX").string();
    if (!ec && ::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~Folder() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// From /proc/self/status, in KiB; -1 where it cannot be read.
long StatusKiB(const std::string& field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(field + ":", 0) == 0) return std::strtol(line.c_str() + field.size() + 1, nullptr, 10);
  return -1;
}

// Measures what a run adds to the process's resident peak. Free memory the allocator keeps is
// handed back first, so that a run reusing what an earlier one freed still shows; then the
// high-water mark is reset to the current size (Linux: "5" to clear_refs).
class PeakMeter {
 public:
  void Start() {
    ::malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    base_ = StatusKiB("VmRSS");
  }
  long AddedKiB() const {
    long peak = StatusKiB("VmHWM");
    return peak < 0 || base_ < 0 ? -1 : std::max(0L, peak - base_);
  }

 private:
  long base_ = -1;
};

struct Run {
  double seconds = 0;
  long peakKiB = -1;
  std::string error;
};

// The engine's frame, as the runner plays it: a step, then an idle wait for the network of at
// most one frame while requests are in flight.
Run ProjectDownload(eng::Engine& engine, const std::string& url, const std::string& path, size_t bytes) {
  Run run;
  PeakMeter meter;
  meter.Start();
  auto started = Clock::now();
  eng::WebSystem& web = engine.services().web();
  std::shared_ptr<eng::WebRequest> request = web.GetToFile(url, path, bytes);
  while (!request->isDone()) {
    engine.step();
    if (web.busy()) web.WaitForActivity(static_cast<int>(engine.deltaTime() * 1000));
  }
  std::string why;
  if (!request->error().empty())
    run.error = request->error();
  else if (request->bytesReceived() != bytes)
    run.error = "received " + std::to_string(request->bytesReceived()) + " bytes";
  else if (!request->SaveDownload(&why))
    run.error = why;
  request->Dispose();
  run.seconds = std::chrono::duration<double>(Clock::now() - started).count();
  run.peakKiB = meter.AddedKiB();
  return run;
}

size_t WriteToFd(char* data, size_t size, size_t count, void* fd) {
  size_t n = size * count;
  for (size_t done = 0; done < n;) {
    ssize_t w = ::write(*static_cast<int*>(fd), data + done, n - done);
    if (w <= 0) return 0;
    done += static_cast<size_t>(w);
  }
  return n;
}

// One easy handle for every run, so that it keeps its connection as the web layer does.
class CurlPath {
 public:
  CurlPath() : easy_(curl_easy_init()) {}
  ~CurlPath() {
    if (easy_) curl_easy_cleanup(easy_);
  }
  CurlPath(const CurlPath&) = delete;
  CurlPath& operator=(const CurlPath&) = delete;

  Run Download(const std::string& url, const std::string& path, size_t bytes) {
    Run run;
    if (!easy_) {
      run.error = "no curl handle";
      return run;
    }
    PeakMeter meter;
    meter.Start();
    auto started = Clock::now();
    const std::string temp = path + ".part";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
      run.error = "cannot create " + temp;
      return run;
    }
    curl_easy_setopt(easy_, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &WriteToFd);
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, static_cast<void*>(&fd));
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    CURLcode result = curl_easy_perform(easy_);
    curl_off_t received = 0;
    curl_easy_getinfo(easy_, CURLINFO_SIZE_DOWNLOAD_T, &received);
    bool synced = ::fsync(fd) == 0;
    bool closed = ::close(fd) == 0;
    if (result != CURLE_OK)
      run.error = curl_easy_strerror(result);
    else if (static_cast<size_t>(received) != bytes)
      run.error = "received " + std::to_string(received) + " bytes";
    else if (!synced || !closed || ::rename(temp.c_str(), path.c_str()) != 0)
      run.error = "cannot save " + path;
    if (!run.error.empty()) ::unlink(temp.c_str());
    run.seconds = std::chrono::duration<double>(Clock::now() - started).count();
    run.peakKiB = meter.AddedKiB();
    return run;
  }

 private:
  CURL* easy_;
};

struct Totals {
  double seconds = 0;
  long peakKiB = -1;
  void Add(const Run& run) {
    seconds += run.seconds;
    peakKiB = std::max(peakKiB, run.peakKiB);
  }
};

void BM_Download(benchmark::State& state) {
  const size_t bytes = static_cast<size_t>(state.range(0)) * kMiB;
  // Declared so that the clients close their connections before the server stops.
  LoopbackServer server;
  Folder folder;
  if (!server.running() || folder.path().empty()) {
    state.SkipWithError(!server.running() ? "no loopback server" : "no temporary folder");
    return;
  }
  eng::EngineSettings settings;
  settings.persistentPath = folder.path();
  eng::Engine engine(settings);
  engine.services().web();  // sets libcurl up before the plain path uses it
  CurlPath curl;
  const std::string url = server.Url(bytes);
  Totals project, plain;
  bool projectFirst = true;
  for (auto _ : state) {
    // Each goes first in turn, so that neither always finds the other's work still settling.
    Run a, b;
    if (projectFirst) a = ProjectDownload(engine, url, folder.path() + "/project.bin", bytes);
    b = curl.Download(url, folder.path() + "/plain.bin", bytes);
    if (!projectFirst) a = ProjectDownload(engine, url, folder.path() + "/project.bin", bytes);
    projectFirst = !projectFirst;
    for (const Run* run : {&a, &b})
      if (!run->error.empty()) {
        state.SkipWithError(run->error.c_str());
        return;
      }
    project.Add(a);
    plain.Add(b);
    state.SetIterationTime(a.seconds);
  }
  if (project.seconds <= 0 || plain.seconds <= 0) return;
  const double total = static_cast<double>(bytes) * static_cast<double>(state.iterations()) / kMiB;
  state.counters["project_MiB/s"] = total / project.seconds;
  state.counters["curl_MiB/s"] = total / plain.seconds;
  state.counters["ratio"] = plain.seconds / project.seconds;
  state.counters["project_peak_KiB"] = static_cast<double>(project.peakKiB);
  state.counters["curl_peak_KiB"] = static_cast<double>(plain.peakKiB);
  state.SetLabel("time: the project's path");
}

// Sizes in MiB from QV_BENCH_DOWNLOAD_MIB ("8,200"), else a small pair.
std::vector<int64_t> Sizes() {
  std::vector<int64_t> sizes;
  if (const char* text = std::getenv("QV_BENCH_DOWNLOAD_MIB")) {
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ','))
      if (long long mib = std::atoll(item.c_str()); mib > 0) sizes.push_back(mib);
  }
  if (sizes.empty()) sizes = {1, 16};
  return sizes;
}

const bool kRegistered = [] {
  auto* bench = benchmark::RegisterBenchmark("BM_Download", BM_Download);
  for (int64_t mib : Sizes()) bench->Arg(mib);
  bench->UseManualTime()->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
