/*
 * Checks that Data_Controll acts as a plain store: the scene's JSON fills its arrays, passing
 * frames neither change them nor record events, and values written from outside stay. Fields of
 * the wrong type must stop the scene from loading with a ContentError.
 */
#include "content/Data_Controll.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/errors.h"
#include "platform/core/gameobject.h"
#include "support/fixture.h"

using testing_support::EngineTest;

namespace {

class Data_ControllTest : public EngineTest {};

// Each array has ten entries, with values that stand out at both ends, so a shifted or shortened
// array would fail the checks at index 0 or 9.
const char* kScene =
    R"([{"name": "DataControll", "tag": "DATACONTROLL", "components": [{"type": "Data_Controll",
  "fields": {"bookDownLoad": [true, false, false, false, false, false, false, false, false, true],
             "bookVersion": [3, 0, 0, 0, 0, 0, 0, 0, 0, 7],
             "bundleWebPath": ["Book/01/", "Book/02/", "", "", "", "", "", "", "", "Book/10/"]}}]}])";

TEST_F(Data_ControllTest, SceneFillsTheArraysAndNothingChangesThem) {
  LoadSceneText(kScene, "BookShelf");
  // Taken after the load, so the checks for no events cover only the frames stepped from here on.
  size_t mark = Mark();
  Step(10);
  auto obj = eng::GameObject::FindWithTag("DATACONTROLL");
  ASSERT_TRUE(obj);
  auto data = obj->GetComponent<Data_Controll>();
  ASSERT_TRUE(data);
  EXPECT_EQ(data->bookDownLoad,
            (std::vector<bool>{true, false, false, false, false, false, false, false, false, true}));
  EXPECT_EQ(data->bookVersion, (std::vector<int>{3, 0, 0, 0, 0, 0, 0, 0, 0, 7}));
  EXPECT_EQ(data->bundleWebPath.at(0), "Book/01/");
  EXPECT_EQ(data->bundleWebPath.at(9), "Book/10/");
  EXPECT_TRUE(Events(mark).empty());

  // Readers write into it; the values stay as written and nothing is saved.
  data->bookVersion.at(1) = 5;
  // Index 1 was false and 0 in the scene, so a component that filled its arrays again on a later
  // frame would undo these writes and fail below.
  data->bookDownLoad.at(1) = true;
  Step(5);
  EXPECT_EQ(data->bookVersion.at(1), 5);
  EXPECT_TRUE(data->bookDownLoad.at(1));
  EXPECT_TRUE(Events(mark).empty());
}

TEST_F(Data_ControllTest, AFlagThatIsNoBooleanIsRejectedWithItsPlace) {
  try {
    LoadSceneText(
        R"([{"name": "D", "components": [{"type": "Data_Controll", "fields": {"bookDownLoad": [true, 1]}}]}])");
    FAIL() << "loaded";
  } catch (const eng::ContentError& e) {
    // The number 1 at index 1 is not accepted as true, and the message must name that very element
    // so that an author can find it.
    EXPECT_NE(std::string(e.what()).find("bookDownLoad[1]"), std::string::npos) << e.what();
  }
  // A single boolean is not taken as a list of one.
  EXPECT_THROW(
      LoadSceneText(
          R"([{"name": "D", "components": [{"type": "Data_Controll", "fields": {"bookDownLoad": true}}]}])"),
      eng::ContentError);
}

}  // namespace
