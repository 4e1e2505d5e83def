#pragma once
// A bandage of book 03's drag pages. Held, it follows the pointer (keeping where it was
// grabbed); released, a ray from the main camera through its own position decides: over the
// collider tagged "Drop_Area" it is placed (it disappears and reports its design number to its
// page), anywhere else it goes back to where it was picked up. Other bandages never block the
// test: it leaves out the layer "DragContents".
//
// The design number is the second '_'-separated part of the object's name ("Band_3" is 3), and
// the page is the one current at the end of the bandage's first frame. A bandage without a
// design number in its name, or whose page has no drag page component, writes an `error` trace
// line and stays where it is: presses on it are ignored.
//
// A release runs the drop test only for a press that the bandage took: a press before it has
// found its page (in its first frame) is ignored, and so is its release.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/physics2d/mouse_handler.h"
#include "platform/routine/routine.h"
#include "reader/BookObjectManagers.h"

class qv_b_eng_sub1_book03_p02;
class qv_b_eng_sub1_book03_p10;

class DragGameObject_book03_p02 : public eng::Component, public eng::MouseHandler {
 public:
  int finalmask = 0;  // the drop test's layers: all but "DragContents"
  eng::Ref<qv_b_eng_sub1_book03_objectManager> objectManager;
  eng::Ref<qv_b_eng_sub1_book03_p02> pm2;
  eng::Ref<qv_b_eng_sub1_book03_p10> pm10;
  int currentNum = 0;
  int indexNum = 0;
  bool isDrag = false;  // may be picked up; set by its page and by its own drag
  eng::Vec3 dragOrijinPos;
  bool isInitPos = false;

  eng::Vec3 DragOrijinPos() const { return dragOrijinPos; }
  void DragOrijinPos(eng::Vec3 value) { dragOrijinPos = value; }

  void Awake() override;
  void Start() override;
  void OnMouseDown() override;
  void OnMouseUp() override;
  void OnDisable() override;

  // The digits of the second '_'-separated part of a name, or -1 when that part is missing,
  // empty, holds anything but digits or is too long for an int.
  static int DesignNumberOf(const std::string& name);

 private:
  eng::Routine InitObject();
  // The press: follows the pointer while it is held.
  eng::Routine Drag();
  // The release: the drop test.
  void Drop();
  // The page to report to, or null while it is not found (or never will be).
  qv_b_eng_sub1_book03_p02* Page() const;
  // Whether a press may pick the bandage up.
  bool CanDrag() const;

  bool hasDesign_ = false;
  bool pressTaken_ = false;  // the press being held picked the bandage up
};
