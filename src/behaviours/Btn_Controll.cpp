/*
 * Awake takes the book index from the object's name and collects the two tagged managers and the
 * child controls; Start and BtnClick rely on all of these. Start needs the index to lie within the
 * download list, and a press passes it on to the content check.
 */
#include "behaviours/Btn_Controll.h"

#include "app/DataManager.h"
#include "platform/assets/registry.h"
#include "platform/core/gameobject.h"

namespace {
const auto kRegistered =
    eng::Register<Btn_Controll>("Btn_Controll").Method("BtnClick", &Btn_Controll::BtnClick);

// The second "_"-separated part of a name.
std::string SecondPart(const std::string& name) {
  // "Btn_03" and "Btn_03_x" both give "03": the part ends at the second underscore or, without
  // one, at the end of the name.
  size_t from = name.find('_');
  if (from == std::string::npos) throw eng::BadInput("no book number in the name " + name);
  size_t to = name.find('_', from + 1);
  return name.substr(from + 1, to == std::string::npos ? std::string::npos : to - from - 1);
}
}  // namespace

void Btn_Controll::Awake() {
  bookIndex = DataManager::IntParseFast(SecondPart(gameObject().name)) - 1;
  dataControll = eng::GameObject::FindWithTag("DATACONTROLL")->GetComponent<Data_Controll>();
  assetBundleManager =
      eng::GameObject::FindWithTag("AssetBundle_Manager")->GetComponent<AssetBundle_Manager>();
  for (eng::GameObject* child : gameObject().liveChildren()) {
    if (child->name == "Dim_Btn") {
      dimBtn = child->GetComponent<eng::Button>();
      child->SetActive(true);
    } else if (child->name == "DownLoad_Slider") {
      downLoadSlider = child->GetComponent<eng::Slider>();
      downLoadSlider->SetValue(0);
      child->SetActive(false);
    }
  }
}

void Btn_Controll::Start() {
  // at() throws on an index outside the list, also on -1, which the cast turns into a huge number.
  dimBtn->gameObject().SetActive(!dataControll->bookDownLoad.at(static_cast<size_t>(bookIndex)));
}

void Btn_Controll::BtnClick() {
  // Disabled before the check starts, so a second press cannot start it again; nothing in this
  // class enables it again.
  dimBtn->interactable = false;
  assetBundleManager->AssetBundle_Content_Checking(bookIndex, dimBtn, downLoadSlider, nullptr);
}
