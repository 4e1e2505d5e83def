#pragma once
// An early book button: its object's name carries the book number ("Btn_03" is book 3). Its
// button shows while the substitute book data says the book is not downloaded; a press hands the
// book to the content check with the button and the progress bar, and no shelf item.
#include "content/AssetBundle_Manager.h"
#include "content/Data_Controll.h"
#include "platform/core/component.h"
#include "platform/ui/selectable.h"

class Btn_Controll final : public eng::Component {
 public:
  int bookIndex = 0;  // book number - 1
  eng::Ref<Data_Controll> dataControll;
  eng::Ref<AssetBundle_Manager> assetBundleManager;
  eng::Ref<eng::Button> dimBtn;
  eng::Ref<eng::Slider> downLoadSlider;

  void Awake() override;
  void Start() override;
  void BtnClick();
};
