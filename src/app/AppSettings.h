#pragma once
// Build settings of the app: the maker's service host, the app's ids there and its store
// pages. The runner and tests may point them elsewhere before the first scene loads.
#include <string>

struct AppSettings {
  static std::string serviceHost;        // no trailing "/"
  static std::string earlyBookPath;      // on the service host, from "/" to "/": the early book 01 download
  static int androidAppId;
  static int iphoneAppId;
  static std::string androidPackageId;
  static std::string iphoneStorePage;
};
