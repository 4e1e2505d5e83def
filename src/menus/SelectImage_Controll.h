#pragma once
// A wagon's front or back picture: one of the shelf's three, chosen by the wagon's book number
// (books 1, 4, 7, 10 the first; 2, 5, 8 the second; 3, 6, 9 the third).
#include "platform/core/component.h"

class qv_b_eng_sub1_Menu_ObjectManager;

class SelectImage_Controll : public eng::Component {
 public:
  int currentIndex = 0;  // the book number of the parent wagon
  eng::Ref<qv_b_eng_sub1_Menu_ObjectManager> objectManager;

  void Awake() override;
  void Start() override;

  // The picture for a book number: 0, 1 or 2.
  static int SpriteIndex(int bookNumber);
};
