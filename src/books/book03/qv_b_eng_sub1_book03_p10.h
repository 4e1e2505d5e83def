#pragma once
// Book 03, page 10, the last: the bandages of the drag pages without an opening line or the
// "band" sound; the placement ends with "Thank you!", the sound "end" and the back button's
// star.
#include "books/book03/qv_b_eng_sub1_book03_p02.h"

class qv_b_eng_sub1_book03_p10 : public qv_b_eng_sub1_book03_p02 {
 protected:
  void Opening() override { OfferBandages(); }
  void StopForPlacement() override;
  void PlacementSound() override {}
  std::string ThanksKey() const override { return PageKey("_na03"); }
  void Thanked() override;
};
