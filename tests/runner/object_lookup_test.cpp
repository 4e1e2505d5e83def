// How the runner's commands find an object by the end of its path.
#include "object_lookup.h"

#include <gtest/gtest.h>

#include "support/fixture.h"

namespace {

class ObjectLookupTest : public testing_support::EngineTest {};

TEST_F(ObjectLookupTest, TheWholePathWinsThenTheOneObjectWhosePathEndsSo) {
  LoadSceneText(R"([{"name": "Canvas", "children": [{"name": "Button"}, {"name": "Off", "active": false}]},
                    {"name": "Popup", "children": [{"name": "Canvas", "children": [{"name": "Button"}]}]},
                    {"name": "Hidden", "active": false, "children": [{"name": "Thing"}, {"name": "Off"}]}])");
  struct Case {
    const char* path;
    const char* found;  // its full path, or the error
  };
  for (const Case& c : {
           Case{"Canvas", "Canvas"},                // whole, though Popup/Canvas ends so
           Case{"Canvas/Button", "Canvas/Button"},  // likewise
           Case{"Popup/Canvas/Button", "Popup/Canvas/Button"},
           Case{"Popup/Canvas", "Popup/Canvas"},
           Case{"Button", "Button is not unique: Canvas/Button, Popup/Canvas/Button"},
           Case{"Thing", "Thing is inactive: Hidden/Thing"},  // inactive through its parent
           Case{"Off", "Off is inactive: Canvas/Off, Hidden/Off"},
           Case{"utton", "no object at utton"},  // whole names only
           Case{"/Canvas", "no object at /Canvas"},
           Case{"", "no object at "},
       }) {
    std::string error;
    eng::GameObject* g = FindObject(engine(), c.path, error);
    EXPECT_EQ(g ? g->path() : error, c.found) << c.path;
  }
}

}  // namespace
