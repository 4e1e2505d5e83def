#pragma once
// The bridge to other apps on an iPhone: whether an app answering a URL scheme is installed,
// and opening a URL (an app's scheme or a store page). Elsewhere it answers that no app is
// installed and opens nothing.
#include <string>

namespace eng {

struct iOSNativeFunction {
  static bool isAppInstalled(const std::string& strScheme);
  static void openURL(const std::string& strURL);
};

}  // namespace eng
