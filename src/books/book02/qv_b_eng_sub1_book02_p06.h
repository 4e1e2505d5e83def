#pragma once
// Book 02, page 6: the child gets sleepy. Three narration lines with their captions, one after
// the other, then the go-on signal; nothing reacts to touch. Page 1 tells the same way and adds
// its character.
#include "reader/BookPage.h"

class qv_b_eng_sub1_book02_p06 : public BookPage {
 protected:
  void Opening() override;
  // What changes as the third line starts.
  virtual void ThirdLineStarts() {}

 private:
  void SecondLine();
  void ThirdLine();
  void LinesDone();
};
