/*
 * Gives a wagon picture its sprite. Awake reads the book number from the parent's name, and Start
 * turns it into one of three indexes and picks the front or back list by the object's own name; an
 * object with another name keeps its picture.
 */
#include "menus/SelectImage_Controll.h"

#include "menus/BookState_Controller.h"
#include "menus/qv_b_eng_sub1_Menu_ObjectManager.h"
#include "platform/assets/registry.h"
#include "platform/core/gameobject.h"
#include "platform/ui/graphic.h"

namespace {
const auto kRegistered = eng::Register<SelectImage_Controll>("SelectImage_Controll");

void SetSprite(eng::GameObject& g, const std::vector<std::shared_ptr<const eng::Sprite>>& sprites,
               int index) {
  // A list too short for the index leaves the picture unchanged.
  if (index < 0 || static_cast<size_t>(index) >= sprites.size()) return;
  g.GetComponent<eng::Image>()->sprite = sprites[static_cast<size_t>(index)];
}
}  // namespace

void SelectImage_Controll::Awake() {
  eng::GameObject* parent = gameObject().parent();
  currentIndex = parent ? BookState_Controller::BookNumberOf(parent->name) : 0;
}

int SelectImage_Controll::SpriteIndex(int bookNumber) {
  // Book 7 has remainder 1 and takes index 0; book 9 has remainder 0 and takes 2, as does number 0
  // for a missing parent.
  int r = bookNumber % 3;
  return r == 0 ? 2 : r - 1;
}

void SelectImage_Controll::Start() {
  objectManager =
      eng::GameObject::FindWithTag("ObjectManager")->GetComponent<qv_b_eng_sub1_Menu_ObjectManager>();
  int index = SpriteIndex(currentIndex);
  if (name() == "Train_Front")
    SetSprite(gameObject(), objectManager->frontSpr, index);
  else if (name() == "Train_Back")
    SetSprite(gameObject(), objectManager->backSpr, index);
}
