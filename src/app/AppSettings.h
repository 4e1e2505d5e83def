#pragma once
// Build settings of the app: the maker's service host, the app's ids there and its store
// pages. The runner and tests may point them elsewhere before the first scene loads.
#include <map>
#include <string>

struct AppSettings {
  static std::string productName;  // the build's name; with the version, the web's User-Agent
  static int androidAppVersion;    // the app's own version number, as the version check compares it
  static std::string serviceHost;        // no trailing "/"
  static std::string earlyBookPath;      // on the service host, from "/" to "/": the early book 01 download
  static int androidAppId;
  static int iphoneAppId;
  static std::string androidPackageId;
  static std::string iphoneStorePage;
  static std::string iphoneUrlScheme;  // the scheme this app answers on an iPhone
  // The sibling apps' pages in the iOS store: the host, and the store id by app key.
  static std::string iosStoreHost;
  static std::map<std::string, std::string> iosStoreIds;
};
