#!/usr/bin/env python3
"""Writes book 01's content document: the book object with its controller, clip list, buttons,
caption and five pages, the clips with deterministic lengths, the sprites and the character's
animation.

    tools/make_book01.py            # writes assets/books/qv_b_eng_sub1_book01/qv_b_eng_sub1_book01.json
    tools/make_book01.py --check    # exits 1 when the checked-in file differs
"""
import os
import sys

from content_file import write_or_check

BOOK = "qv_b_eng_sub1_book01"
PAGES = 5
RATE = 44100
# What the child touches and takes on each page: breakfast, teeth, play, bath, good night.
THINGS = ["fork", "toothbrush", "ball", "duck", "teddy"]


def clip(name, seconds):
    return {"name": name, "samples": int(round(seconds * RATE)), "frequency": RATE}


def clips():
    out = []
    for page in range(PAGES):
        for line, base in enumerate([2.0, 1.8, 1.6, 1.4], start=1):
            out.append(clip("%d_%d" % (page + 2, line), base + 0.1 * page))
        out.append(clip("p%02d_fx" % (page + 1), 0.8))
    out += [clip("PopupWord", 0.7), clip("CollectSnd", 0.5), clip("FailSnd", 0.5), clip("BtnSnd", 0.25),
            clip("bgm_01", 30.0), clip("End", 1.2)]
    return out


def sprites():
    names = ["b01_btn_left", "b01_btn_right", "b01_btn_home", "b01_btn_back", "b01_btn_replay", "b01_star"]
    names += ["b01_child_%02d" % i for i in range(1, 25)]
    for page in range(1, PAGES + 1):
        names += ["b01_p%02d_bg" % page, "b01_p%02d_blink" % page]
        for state in ("before", "after"):
            names += ["b01_p%02d_bg_%s" % (page, state), "b01_p%02d_flash_%s" % (page, state),
                      "b01_p%02d_%s_%s" % (page, THINGS[page - 1], state)]
    return names


def animations():
    # 12 frames a second: an idle pass lasts 0.5 s, "play_1" 1 s.
    return [{"name": "b01_child", "frameRate": 12, "frames": ["b01_child_%02d" % i for i in range(1, 25)],
             "sequences": [{"name": "idle_1", "start": 1, "end": 6}, {"name": "idle_2", "start": 7, "end": 12},
                           {"name": "play_1", "start": 13, "end": 24}]}]


def ref(path, component=None):
    r = {"ref": BOOK + "/" + path}
    if component:
        r["component"] = component
    return r


def sprite_object(name, sprite, active=True, position=None):
    o = {"name": name, "components": [{"type": "SpriteRenderer", "fields": {"sprite": sprite}}]}
    if not active:
        o["active"] = False
    if position:
        o["transform"] = {"position": position}
    return o


def group(name, page, kind):
    return {"name": name, "children": [
        sprite_object("Before", "b01_p%02d_%s_before" % (page, kind)),
        sprite_object("After", "b01_p%02d_%s_after" % (page, kind), active=False)]}


def page_object(page):
    cls = "qv_b_eng_sub1_book01_p05" if page == PAGES else "qv_b_eng_sub1_book01_p01"
    here = "pageParent/Page_%02d" % page
    return {"name": "Page_%02d" % page, "active": False, "components": [{"type": cls, "fields": {
        "BG_group": ref(here + "/BG_group"),
        "Flash_Group": ref(here + "/Flash_Group"),
        "Image_group": ref(here + "/Image_group"),
        "firstClip": ref("gafParent/Gaf_%02d/Child" % page),
        "blink": ref(here + "/Blink"),
        "touchBtn": ref(here + "/TouchCanvas/TouchBtn")}}], "children": [
        group("BG_group", page, "bg"),
        group("Flash_Group", page, "flash"),
        group("Image_group", page, THINGS[page - 1]),
        {"name": "Blink", "active": False, "transform": {"position": [0, -40]}, "components": [
            {"type": "SpriteRenderer", "fields": {"sprite": "b01_p%02d_blink" % page, "sortingOrder": 5}},
            {"type": "EffectYoYo_Sprite"}]},
        {"name": "TouchCanvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "TouchBtn", "transform": {"position": [0, -40], "size": [320, 320]}, "components": [
                {"type": "Image", "fields": {"color": [1, 1, 1, 0]}},
                {"type": "Button", "fields": {"interactable": False, "onClick": [
                    {"target": BOOK + "/" + here, "component": cls, "method": "CollectFn"}]}}]}]}]}


def button(name, tag, position, sprite, binding):
    return {"name": name, "tag": tag, "transform": {"position": position, "size": [120, 120]}, "components": [
        {"type": "Image", "fields": {"sprite": sprite}},
        {"type": "Button", "fields": {"onClick": [binding]}}], "children": [
        {"name": "Star", "active": False, "transform": {"size": [150, 150]}, "components": [
            {"type": "Image", "fields": {"sprite": "b01_star", "raycastTarget": False}},
            {"type": "EffectYoYo"}]}]}


def book():
    manager = {"target": BOOK + "/ObjectManager", "component": "qv_b_eng_sub1_book01_objectManager"}
    buttons = {"target": BOOK + "/UI", "component": "UIBtn_Controll"}
    return {"name": BOOK, "children": [
        {"name": "ObjectManager", "tag": "ObjectManager", "components": [
            {"type": "qv_b_eng_sub1_book01_objectManager", "fields": {
                "pageParent": ref("pageParent"), "gafParent": ref("gafParent"), "bgParent": ref("bgParent"),
                "naSubTxt": ref("UI/Caption")}},
            {"type": "Audio_Controller"}]},
        {"name": "AudioList", "tag": "AudioList", "components": [
            {"type": "AudioList", "fields": {"audioClip": [c["name"] for c in clips()]}}]},
        {"name": "bgParent", "children": [
            sprite_object("BG_%02d" % p, "b01_p%02d_bg" % p, active=False) for p in range(1, PAGES + 1)]},
        {"name": "gafParent", "children": [
            {"name": "Gaf_%02d" % p, "active": False, "children": [
                {"name": "Child", "transform": {"position": [-300, -60]}, "components": [
                    {"type": "SpriteRenderer", "fields": {"sprite": "b01_child_01", "sortingOrder": 2}},
                    {"type": "FrameAnimationPlayer", "fields": {
                        "animation": "b01_child", "sequence": "idle_1", "wrapMode": "Loop",
                        "playAutomatically": True}}]}]} for p in range(1, PAGES + 1)]},
        {"name": "pageParent", "children": [page_object(p) for p in range(1, PAGES + 1)]},
        {"name": "UI", "components": [{"type": "Canvas", "fields": {"sortingOrder": 10}}, {"type": "UIBtn_Controll"}],
         "children": [
            {"name": "Caption", "active": False, "transform": {"position": [0, -300], "size": [900, 80]},
             "components": [{"type": "Text", "fields": {"text": "", "raycastTarget": False}}]},
            button("LeftBtn", "LeftBtn", [-570, 0], "b01_btn_left", dict(manager, method="LeftPage")),
            button("RightBtn", "RightBtn", [570, 0], "b01_btn_right", dict(manager, method="RightPage")),
            button("HomeBtn", "HomeBtn", [-570, 290], "b01_btn_home",
                   dict(buttons, method="HomeBtnClickFn", arg={"ref": "HomeBtn"})),
            button("BackBtn", "BackBtn", [570, 290], "b01_btn_back",
                   dict(buttons, method="BackBtnClickFn", arg={"ref": "BackBtn"})),
            {"name": "ReplayBtn", "transform": {"position": [430, 290], "size": [100, 100]}, "components": [
                {"type": "Image", "fields": {"sprite": "b01_btn_replay"}},
                {"type": "Button", "fields": {"onClick": [dict(manager, method="ResetFn")]}}]}]}]}


def document():
    return {"format": 1, "clips": clips(), "sprites": sprites(), "animations": animations(),
            "objects": [book()]}


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    path = os.path.join(root, "assets", "books", BOOK, BOOK + ".json")
    return write_or_check(path, document(), "tools/make_book01.py")


if __name__ == "__main__":
    sys.exit(main())
