#pragma once
// What the content check needs of a shelf item: the state it shows, a way to set it, and the
// shelf's trash button, which the item reaches through its shelf controller.
#include "menus/BookItemState.h"
#include "platform/core/gameobject.h"

class BookItemBase : public eng::Component {
 public:
  BookItemState currentBookState = BookItemState{0};

  BookItemState GetBookState() const { return currentBookState; }
  // Stores the state and shows it.
  virtual void SetBookState(BookItemState _bookState) = 0;
  virtual eng::Ref<eng::GameObject> GetTrashButton() const = 0;
};
