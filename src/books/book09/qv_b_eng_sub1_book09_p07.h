#pragma once
// Book 09, page 7: the snow. No ambience and no answer line: the press lights the go-on
// signal at once, and a press during the opening line leaves its caption up.
#include "books/book09/qv_b_eng_sub1_book09_p01.h"

class qv_b_eng_sub1_book09_p07 : public qv_b_eng_sub1_book09_p01 {
 protected:
  bool HasAmbience() const override { return false; }
  std::optional<std::string> AnswerLine() const override { return std::nullopt; }
};
