// The runner program against real servers of the kinds the content service may sit behind:
// one that compresses every answer, one that sends http on to https under a private
// certificate authority, one that drips, one that never answers. Each run reaches the intro;
// the first two download book 01 and open it.
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <future>
#include <mutex>
#include <set>
#include <sstream>

#include "platform/services/web.h"
#include "support/fault_service.h"
#include "support/fixture.h"
#include "support/scenario.h"
#include "support/web_support.h"

namespace fs = std::filesystem;

namespace {

const fs::path kServiceFolder = fs::path(QV_SOURCE_DIR) / "assets" / "service";
const std::string kBook01 = "/books/qv_b_eng_sub1_book01/";
const std::string kBundle01 = kBook01 + "qv_b_eng_sub1_book01.bundle";

using Played = testing_support::ScenarioRun;
using testing_support::Quoted;

// The runner program on a script, against the service at `serviceUrl`, with a fresh data
// folder; `environment` is added to the program's. A run that hangs is ended after 100 s.
Played PlayRunner(const std::string& serviceUrl, const std::string& script, const std::vector<std::string>& options = {},
                  const std::string& environment = "") {
  testing_support::TempDir dir;
  const std::string scriptFile = dir.path() + "/script.txt";
  std::ofstream(scriptFile) << script;
  std::string command = environment + " timeout 100 " + Quoted(QV_RUNNER_BINARY) + " --service " +
                        Quoted(serviceUrl) + " --data " + Quoted(dir.path() + "/data") + " --log";
  for (const std::string& option : options) command += " " + Quoted(option);
  return testing_support::RunCommand(command + " --script " + Quoted(scriptFile) + " 2>&1 </dev/null");
}

// The printed lines as time and event.
std::vector<std::pair<double, std::string>> Timed(const std::string& trace) {
  std::vector<std::pair<double, std::string>> out;
  std::istringstream in(trace);
  for (std::string line; std::getline(in, line);) {
    size_t space = line.find(' ');
    if (space != std::string::npos) out.emplace_back(std::atof(line.substr(0, space).c_str()), line.substr(space + 1));
  }
  return out;
}

bool Has(const Played& run, const std::string& line) {
  for (const std::string& event : testing_support::WithoutTimes(run.trace))
    if (event == line) return true;
  return false;
}

// The demo service's folder, served as a web server in front of it would: every answer
// compressed, or as it stands. Remembers the User-Agent of every request.
class FolderServer {
 public:
  FolderServer(std::unique_ptr<httplib::Server> server, bool compressEverything) : server_(std::move(server)) {
    server_->Get(".*", [this, compressEverything](const httplib::Request& req, httplib::Response& res) {
      {
        std::lock_guard lock(mutex_);
        agents_.insert(req.get_header_value("User-Agent"));
      }
      const fs::path file = kServiceFolder / req.path.substr(1);
      if (req.path.find("..") != std::string::npos || !fs::is_regular_file(file)) {
        res.status = 404;
        return;
      }
      std::string body = testing_support::ReadFileBytes(file.string());
      if (compressEverything) {
        res.set_header("Content-Encoding", "gzip");
        body = testing_support::Gzip(body);
      }
      res.set_content(body, "application/octet-stream");
    });
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::yield();
  }
  ~FolderServer() {
    server_->stop();
    thread_.join();
  }
  int port() const { return port_; }
  std::set<std::string> agents() const {
    std::lock_guard lock(mutex_);
    return agents_;
  }

 private:
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::set<std::string> agents_;
};

// Sends every request on to the same target at another base address, permanently.
class Redirector {
 public:
  explicit Redirector(std::string base) {
    server_.Get(".*", [base = std::move(base)](const httplib::Request& req, httplib::Response& res) {
      res.set_redirect(base + req.target, 301);
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }
  ~Redirector() {
    server_.stop();
    thread_.join();
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
};

// Book 01 downloaded from the shelf, opened, and its first page under way.
const std::string kDownloadAndOpenBook01 = testing_support::ShelfRoadTo(1) + "until \"sound.play bgm_01\" 30\n";

void ExpectBook01DownloadedAndOpened(const Played& run, const std::string& serviceUrl) {
  ASSERT_EQ(run.code, 0) << run.trace;
  const std::string bundleBytes = std::to_string(fs::file_size(kServiceFolder / kBundle01.substr(1)));
  EXPECT_TRUE(Has(run, "http.done " + serviceUrl + kBundle01 + " ok " + bundleBytes)) << run.trace;
  EXPECT_TRUE(Has(run, "scene qv_b_eng_Contaner"));
  EXPECT_TRUE(Has(run, "sound.play bgm_01 0.50 loop"));
  EXPECT_TRUE(testing_support::Matching(testing_support::WithoutTimes(run.trace), "^(error|popup) ").empty())
      << run.trace;
  // Ten books enabled: the book list was read.
  EXPECT_TRUE(Has(run, "log bookUse : 1111111111\\nbookVersion : 0000000000\\nbookDownLoad : 0000000000\\n"))
      << run.trace;
}

TEST(WebServersTest, AServerThatCompressesEverything) {
  FolderServer server(std::make_unique<httplib::Server>(), true);
  const std::string url = "http://127.0.0.1:" + std::to_string(server.port());
  Played run = PlayRunner(url, kDownloadAndOpenBook01);
  ExpectBook01DownloadedAndOpened(run, url);
  EXPECT_EQ(server.agents(), std::set<std::string>{"qv_b_eng/17"});
}

TEST(WebServersTest, HttpSentOnToHttpsWithAPrivateAuthority) {
  testing_support::TempDir certificates;
  testing_support::PrivateAuthority authority(certificates.path());
  const auto files = authority.IssueServer("service", {"127.0.0.1"});
  FolderServer secure(std::make_unique<httplib::SSLServer>(files.certificate.c_str(), files.key.c_str()), false);
  Redirector redirector("https://127.0.0.1:" + std::to_string(secure.port()));
  Played run = PlayRunner(redirector.url(), kDownloadAndOpenBook01, {}, "SSL_CERT_FILE=" + Quoted(authority.caFile()));
  ExpectBook01DownloadedAndOpened(run, redirector.url());
}

TEST(WebServersTest, AServiceThatDrips) {
  using Fault = testing_support::FaultService::Fault;
  const std::string version = testing_support::ReadFileBytes((kServiceFolder / "service/version.aspx").string());
  const std::string list = testing_support::ReadFileBytes((kServiceFolder / "service/list.aspx").string());
  const std::string info = testing_support::ReadFileBytes((kServiceFolder / (kBook01.substr(1) + "AssetBundleInfo.txt")).string());
  const std::string bundle = testing_support::ReadFileBytes((kServiceFolder / kBundle01.substr(1)).string());
  // Padded so that, a byte at a time, they would take minutes; the frames keep pace with the
  // bytes, so the simulated clock reaches the limits in a few seconds.
  const std::string padding(200000, ' ');
  {
    SCOPED_TRACE("the start-up answers");
    testing_support::FaultService service;
    service.Set("/service/version.aspx", {200, version + padding, Fault::Drip, 1, 2});
    service.Set("/service/list.aspx", {200, list + padding, Fault::Drip, 1, 2});
    Played run = PlayRunner(service.url(), "until \"scene qv_b_eng_Intro\" 120\n");
    ASSERT_EQ(run.code, 0) << run.trace;
    for (const char* answer : {"/service/version.aspx?appid=1017", "/service/list.aspx?appid=1017"})
      EXPECT_TRUE(Has(run, "http.done " + service.url() + answer + " error " + eng::kAnswerTimedOut)) << run.trace;
  }
  {
    SCOPED_TRACE("a bundle");
    testing_support::FaultService service;
    service.Set("/service/version.aspx", {200, version});
    service.Set("/service/list.aspx", {200, list});
    service.Set(kBook01 + "AssetBundleInfo.txt", {200, info});
    service.Set(kBundle01, {200, bundle, Fault::Drip, 1, 5});
    Played run = PlayRunner(service.url(),
                         "until \"scene qv_b_eng_Intro\" 30\n"
                         "goto qv_b_eng_sub1_Menu\n"
                         "until \"Complete Move scrollView\" 15\n"
                         "tap Canvas/ScrollView/ContentAnchor/Train/Book_01/Book_Front/Button/DownIcon\n"
                         "until \"http.done .*book01.bundle error\" 60\n"
                         "frames 2\n");
    ASSERT_EQ(run.code, 0) << run.trace;
    EXPECT_TRUE(Has(run, "http.done " + service.url() + kBundle01 + " error " + eng::kTooSlow)) << run.trace;
    EXPECT_TRUE(Has(run, "log Error :다운로드에 실패하였습니다.네트워크 에러")) << run.trace;
  }
}

TEST(WebServersTest, AServiceThatNeverAnswersUnderSettleNetwork) {
  using Fault = testing_support::FaultService::Fault;
  testing_support::FaultService service;
  service.Set("/service/version.aspx", {200, "{}", Fault::Silent});
  service.Set("/service/list.aspx", {200, "[]", Fault::Silent});
  const std::string script = "until \"scene qv_b_eng_Intro\" 60\n";
  // Side by side: each waits out the same silence.
  auto settled = std::async(std::launch::async, [&] { return PlayRunner(service.url(), script, {"--settle-network"}); });
  Played plain = PlayRunner(service.url(), script);
  Played settling = settled.get();
  ASSERT_EQ(settling.code, 0) << settling.trace;
  ASSERT_EQ(plain.code, 0) << plain.trace;
  EXPECT_EQ(testing_support::WithoutTimes(settling.trace), testing_support::WithoutTimes(plain.trace));
  // Each request stalls 10 s of the simulated clock after its connection, which without the
  // option shows a frame later or not, as the loopback goes.
  const std::string version = service.url() + "/service/version.aspx?appid=1017";
  const std::string list = service.url() + "/service/list.aspx?appid=1017";
  std::map<std::string, double> at;
  for (const auto& [time, event] : Timed(settling.trace)) at.emplace(event, time);
  for (const std::string& url : {version, list}) {
    SCOPED_TRACE(url);
    ASSERT_TRUE(at.count("http GET " + url) && at.count("http.done " + url + " error " + eng::kStalled)) << settling.trace;
    const double waited = at["http.done " + url + " error " + eng::kStalled] - at["http GET " + url];
    EXPECT_GE(waited, eng::kStallTimeoutSeconds);
    EXPECT_LE(waited, eng::kStallTimeoutSeconds + 2.5 / 60);
  }
}

}  // namespace
