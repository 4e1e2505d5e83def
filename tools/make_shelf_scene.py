#!/usr/bin/env python3
"""Writes the book shelf scene: the train of a locomotive and ten book wagons in a scroll view
that snaps wagon by wagon, the centre marker, the navigation dots, the trash, music and home
buttons (the music toggle, which the controller flips, pauses and resumes the music), the scene
controller with its sprites, the clip list, the content check and the substitute book data.

    tools/make_shelf_scene.py            # writes assets/scenes/qv_b_eng_sub1_Menu.json
    tools/make_shelf_scene.py --check    # exits 1 when the checked-in file differs

The scroll view's content (the train) is exactly 5500 wider than the view, so that the
normalised position N / 10 puts the content at x = -550 N with wagon N under the centre marker.
The content hangs from an anchor at the view's left edge plus half the extra width, which makes
x = 0 the normalised position 0.
"""
import os
import sys

from content_file import arguments, obj as content_object, write_or_check

SCENE = "qv_b_eng_sub1_Menu"
BOOKS = 10
ITEM_WIDTH = 550
VIEW_W, VIEW_H = 1280, 520
TRAIN_W = VIEW_W + ITEM_WIDTH * BOOKS  # 6780
ANCHOR_X = (TRAIN_W - VIEW_W) // 2  # 2750
RATE = 44100
FLAG_FRAMES = 2  # frames of each book's flag sequence

VIEW = "Canvas/ScrollView"
TRAIN = VIEW + "/ContentAnchor/Train"
SNAP = "Sub1_Menu_ScrollRectSnap"


def clip(name, seconds):
    return {"name": name, "samples": int(round(seconds * RATE)), "frequency": RATE}


def obj(name, position=None, size=None, components=None, children=None, active=True, tag=None):
    return content_object(name, components or (), children or (), active, position, size, tag)


def image(sprite=None, raycast=False, color=None):
    fields = {"raycastTarget": raycast}
    if sprite:
        fields["sprite"] = sprite
    if color:
        fields["color"] = color
    return {"type": "Image", "fields": fields}


def button(target, component, method):
    return {"type": "Button", "fields": {"onClick": [{"target": target, "component": component, "method": method}]}}


def wheels(y):
    return [obj("Wheel_%d" % (i + 1), [x, y], [90, 90], [image("wheel"), {"type": "Wheel_Loop"}])
            for i, x in enumerate([-150, 150])]


def locomotive():
    return obj("Locomotive", [-ANCHOR_X, 0], [500, 400], [image("locomotive")], wheels(-190))


def wagon(n):
    path = "%s/Book_%02d" % (TRAIN, n)
    cover = obj("Book_Front", [0, 81], [300, 300], [image("book%02d_cover" % n), {"type": "WadleBook"}], [
        obj("Dim", None, [300, 300], [image(color=[0, 0, 0, 0.5])]),
        obj("DownLoadBar", [0, -110], [260, 30],
            [image("download_bar"), {"type": "Slider", "fields": {"interactable": False}}], active=False),
        obj("Button", None, None, None, [
            obj("Dupge", [0, -60], [300, 180], [image("lid")]),
            obj("DownIcon", None, [120, 120],
                [image("btn_download", True), button(path, "BookState_Controller", "DownLoadBtnClick")]),
            obj("PlayIcon", None, [120, 120],
                [image("btn_play", True), button(path, "BookState_Controller", "PlayBtnClick")]),
        ]),
    ])
    flag = obj("Flag_Flash", [190, 190], None, None, [
        obj("Flag", None, None, None, [
            obj("46_clip", None, [80, 60], [
                image("flag_01"),
                {"type": "FrameAnimationPlayer", "fields": {"animation": "flag", "wrapMode": "Loop"}},
            ]),
        ]),
    ])
    return obj("Book_%02d" % n, [ITEM_WIDTH * n - ANCHOR_X, 0], [500, 400], [{"type": "BookState_Controller"}], [
        obj("Train_Back", [0, 40], [480, 300], [image("train_back_1"), {"type": "SelectImage_Controll"}]),
        obj("Flare", [0, 111], [420, 420], [image("flare", color=[1, 1, 1, 0])]),
        cover,
        obj("Train_Front", [0, -80], [480, 200], [image("train_front_1"), {"type": "SelectImage_Controll"}]),
        *wheels(-190),
        flag,
        obj("Star_Particle", [0, 150], [300, 300], [{"type": "ParticleSystem"}]),
        obj("X_Button", [130, 230], [90, 90], [image("btn_delete", True), button(VIEW, SNAP, "Delete_Book")]),
    ])


def canvas():
    view = obj("ScrollView", [0, 0], [VIEW_W, VIEW_H], [
        image(raycast=True, color=[1, 1, 1, 0]),
        {"type": "ScrollRect", "fields": {
            "content": {"ref": TRAIN}, "horizontal": True, "vertical": False, "movementType": "Clamped",
            "inertia": True,
            "onValueChanged": [{"target": VIEW, "component": SNAP, "method": "ChangeFn"}]}},
        {"type": SNAP, "fields": {
            "itemParent": {"ref": TRAIN}, "contents": {"ref": TRAIN}, "centerObj": {"ref": VIEW + "/Center"},
            "trash_Button": {"ref": "Canvas/Trash_Button"}, "naviParent": {"ref": "Canvas/Navi"}}},
    ], [
        obj("ContentAnchor", [ANCHOR_X, 0], None, None, [
            obj("Train", [0, 0], [TRAIN_W, VIEW_H], None, [locomotive()] + [wagon(n) for n in range(1, BOOKS + 1)]),
        ]),
        obj("Center", [0, 0], [10, 10]),
    ], tag="ScrollView")
    dots = [obj("Dot_%02d" % n, [40 * n - 220, 0], [24, 24],
                [image("navi_dot", True), {"type": "Toggle", "fields": {"interactable": False, "isOn": False,
                                                                     "group": {"ref": "Canvas/Navi"}}}])
            for n in range(1, BOOKS + 1)]
    return obj("Canvas", None, None, [{"type": "Canvas"}, {"type": "UIBtn_Controll"}], [
        obj("Background", None, [1280, 720], [image("shelf_bg")]),
        obj("BgWheel", [0, -420], [900, 900], [image("bg_wheel")]),
        view,
        obj("Navi", [0, -320], [440, 40], [{"type": "ToggleGroup"}], dots),
        obj("Trash_Button", [560, 290], [100, 100],
            [image("btn_trash", True), button(VIEW, SNAP, "Trash_ButtonFn")]),
        obj("BgmBtn", [-420, 290], [100, 100],
            [image("btn_bgm", True), button("ObjectManager", "qv_b_eng_sub1_Menu_ObjectManager", "Pause_BG")], [
                obj("BgmToggle", None, [100, 100], [image("btn_bgm_off"), {"type": "Toggle", "fields": {
                    "interactable": False,
                    "onValueChanged": [{"target": "ObjectManager", "component": "Audio_Controller",
                                        "method": "BgmSndPause"}]}}]),
            ]),
        obj("HomeBtn", [-560, 290], [100, 100], [
            image("btn_home", True),
            {"type": "Button", "fields": {"onClick": [{"target": "Canvas", "component": "UIBtn_Controll",
                                                       "method": "HomeBtnClickFn", "arg": {"ref": "Canvas/HomeBtn"}}]}},
        ]),
    ])


def sprites():
    names = ["shelf_bg", "bg_wheel", "locomotive", "wheel", "lid", "flare", "download_bar", "btn_download",
             "btn_play", "btn_delete", "btn_trash", "btn_bgm", "btn_bgm_off", "btn_home", "navi_dot"]
    names += ["train_front_%d" % i for i in (1, 2, 3)] + ["train_back_%d" % i for i in (1, 2, 3)]
    names += ["book%02d_cover" % n for n in range(1, BOOKS + 1)]
    names += ["flag_%02d" % i for i in range(1, BOOKS * FLAG_FRAMES + 1)]
    return names


def document():
    manager = {"type": "qv_b_eng_sub1_Menu_ObjectManager", "fields": {
        "scrollViewRT": {"ref": VIEW}, "itemParent": {"ref": TRAIN}, "trash_Button": {"ref": "Canvas/Trash_Button"},
        "bgWheel": {"ref": "Canvas/BgWheel"}, "wheel_speed": 60, "toggle": {"ref": "Canvas/BgmBtn/BgmToggle"},
        "frontSpr": ["train_front_%d" % i for i in (1, 2, 3)], "backSpr": ["train_back_%d" % i for i in (1, 2, 3)],
        "bookImgSpr": ["book%02d_cover" % n for n in range(1, BOOKS + 1)]}}
    flag = {"name": "flag", "frameRate": 6, "frames": ["flag_%02d" % i for i in range(1, BOOKS * FLAG_FRAMES + 1)],
            "sequences": [{"name": "idle_%d" % n, "start": (n - 1) * FLAG_FRAMES + 1, "end": n * FLAG_FRAMES}
                          for n in range(1, BOOKS + 1)]}
    return {
        "format": 1,
        "clips": [clip("BtnSnd", 0.4), clip("bgm", 60.0), clip("Drag", 0.3), clip("Select", 0.5),
                  clip("First_Effect", 1.5), clip("sub1_recycle", 0.8)],
        "sprites": sprites(),
        "animations": [flag],
        "objects": [
            canvas(),
            obj("ObjectManager", None, None, [{"type": "Audio_Controller"}, manager], tag="ObjectManager"),
            obj("AudioList", None, None, [{"type": "AudioList", "fields": {
                "audioClip": ["BtnSnd", "bgm", "Drag", "Select", "First_Effect", "sub1_recycle"]}}], tag="AudioList"),
            obj("AssetBundle_Manager", None, None, [{"type": "AssetBundle_Manager"}], tag="AssetBundle_Manager"),
            obj("DATACONTROLL", None, None, [{"type": "Data_Controll", "fields": {
                "bookDownLoad": [False] * BOOKS, "bookVersion": [0] * BOOKS,
                "bundleWebPath": ["/books/qv_b_eng_sub1_book%02d/" % n for n in range(1, BOOKS + 1)]}}],
                tag="DATACONTROLL"),
        ],
    }


def main():
    args = arguments("Writes the book shelf scene, assets/scenes/%s.json." % SCENE).parse_args()
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    path = os.path.join(root, "assets", "scenes", SCENE + ".json")
    return write_or_check(path, document(), "tools/make_shelf_scene.py", args.check)


if __name__ == "__main__":
    sys.exit(main())
