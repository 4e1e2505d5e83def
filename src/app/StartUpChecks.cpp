// The start-up road of the app-state object: version check, book list, intro.
#include <algorithm>
#include <cctype>

#include "app/DataManager.h"
#include "content/BookFolder.h"
#include "platform/core/engine.h"
#include "platform/services/json.h"

using eng::Debug;

namespace {
// An update address that the app may hand to the system: a store page or a web page, with no
// control character that could make it say something else.
bool IsStoreAddress(const std::string& url) {
  // The unsigned type matters: bytes of UTF-8 text from 0x80 up would be negative as signed chars
  // and count as below 0x20. A space (0x20) passes.
  if (std::ranges::any_of(url, [](unsigned char c) { return c < 0x20 || c == 0x7f; })) return false;
  size_t colon = url.find(':');
  if (colon == std::string::npos) return false;
  std::string scheme = url.substr(0, colon);
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return scheme == "market" || scheme == "https" || scheme == "http";
}
}  // namespace

void DataManager::versionCheck() {
  Debug::Log("ver: " + std::to_string(AppVer[CURRENT_PLATFORM()]));
  eng::Ref<DataManager> self(this);
  current->ServerGetURL(AppInfoURL + std::to_string(AppID[CURRENT_PLATFORM()]), static_cast<int>(wwwAction::verCheck),
                        [self](int id, eng::WebRequest& www, const HttpParameters& p) {
                          self->OnVersionCheckRequest(id, www, p);
                        },
                        {});
}

// An answer that cannot be used (request error, empty text, no JSON, no "Version") leads on to the
// book list, so a failed version check does not hold up the start. A newer version ends the road
// here instead, in the popup or in leaving the app.
void DataManager::OnVersionCheckRequest(int id, eng::WebRequest& www, const HttpParameters&) {
  if (!www.error().empty()) {
    Debug::Log("[Error] " + www.error());
    BookListCheck();
    return;
  }
  std::string text = www.text();
  if (text.empty()) {
    BookListCheck();
    Debug::Log("www.text is Null");
    return;
  }
  eng::JsonNode json = eng::JsonNode::Parse(text);
  if (!json) {
    Debug::Log("[Error] the version answer is not JSON");
    BookListCheck();
    return;
  }
  Debug::Log(text);
  if (id != static_cast<int>(wwwAction::verCheck)) return;
  try {
    if (json.HasKey("upDataURL")) Debug::Log(json["upDataURL"].Value());
    if (!json.HasKey("Version")) {
      BookListCheck();
      return;
    }
    // An equal or lower number goes on: with 12 installed, an answer of 12 or 11 asks for the book
    // list, and 13 falls through to the update steps.
    if (AppVer[CURRENT_PLATFORM()] >= json["Version"].AsInt()) {
      BookListCheck();
      return;
    }
    // A missing, empty or refused address leaves marketURL as it was, and the steps below open
    // that one.
    if (json.HasKey("upDataURL") && !json["upDataURL"].Value().empty()) {
      std::string address = json["upDataURL"].Value();
      if (IsStoreAddress(address))
        marketURL = address;
      else
        Debug::LogError("upDataURL refused, the store page is opened instead: " + address);
    }
    auto platform = eng::Application::platform();
    // On the two phone platforms the popup's buttons decide what happens next; elsewhere the
    // address is opened and the app quits without asking.
    if (platform == eng::RuntimePlatform::Android || platform == eng::RuntimePlatform::IPhonePlayer) {
      ShowUpdatePopup();
      return;
    }
    Debug::Log("New Version!!!");
    eng::Application::OpenURL(marketURL);
    eng::Application::Quit();
  } catch (const std::exception& e) {
    // An exception from the steps above is logged and handled like an answer without an update. If
    // the book list was already asked for, this second call returns at once.
    Debug::Log(std::string("version answer: ") + e.what());
    current->BookListCheck();
  }
}

void DataManager::ShowUpdatePopup() {
  eng::Ref<DataManager> self(this);
  // Each label belongs to the callback at the same place in the list: the first quits, the second
  // opens the store address and then quits. All the callbacks end in Quit, so none leads back to
  // the book list. marketURL is read at the press, not when the popup is built.
  dialog = eng::NativePopup::Show(
      APP_NAME, "새로운 업데이트가 있습니다.\n 마켓으로 이동 합니다.", {"종료", "확인"},
      {[] { eng::Application::Quit(); },
       [self] {
         eng::Application::OpenURL(self->marketURL);
         eng::Application::Quit();
       }},
      [] { eng::Application::Quit(); });
}

void DataManager::BookListCheck() {
  // The road asks for the list once, whatever path led here.
  if (bookListRequested_) return;
  // Set before the request goes out, so that a further call made while the answer is pending, or
  // from within the request itself, finds it set and sends nothing.
  bookListRequested_ = true;
  eng::Ref<DataManager> self(this);
  current->ServerGetURL(AppServiceURL + std::to_string(AppID[CURRENT_PLATFORM()]),
                        static_cast<int>(wwwAction::bookList),
                        [self](int id, eng::WebRequest& www, const HttpParameters& p) {
                          self->OnBookListCheckRequest(id, www, p);
                        },
                        {});
}

void DataManager::OnBookListCheckRequest(int id, eng::WebRequest& www, const HttpParameters&) {
  bool stop = false;
  // The checks sit in a lambda so that their returns leave only the lambda. A failed or unreadable
  // list therefore still reaches the last line and the next scene; only an answer with another id
  // sets stop and ends the road.
  [&] {
    if (!www.error().empty()) {
      Debug::Log("[Error] " + www.error());
      return;
    }
    std::string text = www.text();
    if (text.empty()) {
      Debug::Log("www.text is Null");
      return;
    }
    eng::JsonNode json = eng::JsonNode::Parse(text);
    if (!json) {
      Debug::Log("[Error] the book list is not JSON");
      return;
    }
    Debug::Log(text);
    if (id != static_cast<int>(wwwAction::bookList)) {
      stop = true;
      return;
    }
    // Anything but a list would be read as a list of empty entries.
    if (!json.IsArray()) {
      Debug::Log("[Error] the book list is not a JSON array");
      return;
    }
    // Ten books is the limit of the data model; further entries are passed over.
    int n = std::min(json.Count(), 10);
    // The position in the array is the book's index in both lists. An entry passed over keeps its
    // old values and shifts nothing: if entry 1 is no object, entry 2 still fills slot 2.
    for (int i = 0; i < n; ++i) {
      eng::JsonNode entry = json[i];
      if (!entry.IsObject()) {
        Debug::Log("[Error] book list entry " + std::to_string(i) + " passed over: the entry is not an object");
        continue;
      }
      std::string path = entry["Path"].Value();
      // A refused path leaves the slot's earlier path in place, while the entry's use flag is
      // still taken over.
      std::string why;
      // The path follows the service host in the book's addresses: it may not lead elsewhere.
      if (BookFolder::IsPlainPath(path, &why))
        subPath[static_cast<size_t>(i)] = path;
      else
        Debug::Log("[Error] book list entry " + std::to_string(i) + ": its path is not used: " + why);
      bookUseList[static_cast<size_t>(i)] = entry["use"].AsBool() ? 1 : 0;
    }
    // Reached only when the answer was an array, so after a failed request the list saved earlier
    // stays as it is.
    SaveArray("bookUse", bookUseList);
  }();
  if (!stop) OnMessageClose_BookListCheck();
}

namespace {
// Joins the numbers without a separator, so {1, 0, 1} reads "101". A number above 9 could not be
// told apart in it, which makes the result fit for the log only.
std::string SavedDigits(const std::string& key) {
  std::string s;
  for (int v : eng::SaveHelper::LoadIntArray(key, {})) s += std::to_string(v);
  return s;
}
}  // namespace

void DataManager::OnMessageClose_BookListCheck() {
  std::string text = "bookUse : " + SavedDigits("bookUse") + "\n" + "bookVersion : " + SavedDigits("bookVersion") +
                     "\n" + "bookDownLoad : " + SavedDigits("bookDownLoad") + "\n";
  Debug::Log(text);
  StartNextScene();
}

// The scene name is built from the project folder: "abc" would load "abc_Intro".
void DataManager::StartNextScene() { eng::SceneManager::LoadScene(projectFolder + "_Intro"); }

void DataManager::OnMessageClose_VersionCheck() { BookListCheck(); }

void DataManager::OnMessageCloseGotoMarket() {
  eng::Application::OpenURL(marketURL);
  eng::Application::Quit();
}

// Only a failed version check moves the road on from here; any other id is ignored.
void DataManager::ErrorCall(int enumID) {
  if (enumID == static_cast<int>(wwwAction::verCheck)) BookListCheck();
}
