"""The frame every book's content document shares, and the helpers its pages are made with.

A book's own module in tools/book_content/ (bookNN.py) describes what is its own: the clips with
their lengths, the sprites and animations, the per-page animation and background objects, and
the page objects with their page components. This module adds what every book has: the book
object with its controller and the scene's audio controller, the clip list, the three page
parents, the buttons with their stars, the caption line and the replay control, and, for books
whose pages are touched through 2D colliders, the main camera.
"""

from content_file import obj

RATE = 44100

# Book keys every book's sound-name table holds, with the lengths of their demo clips.
BOOK_KEY_CLIPS = [("CollectSnd", 0.5), ("FailSnd", 0.5), ("BtnSnd", 0.25)]
MUSIC_SECONDS = 30.0
END_SECONDS = 1.2


class Book:
    def __init__(self, number):
        self.number = number
        self.name = "qv_b_eng_sub1_book%02d" % number
        self.prefix = "b%02d" % number
        self.controller = "qv_b_eng_sub1_book%02d_objectManager" % number
        self._clips = []
        self._clip_seconds = {}
        self.sprites = []
        self.animations = []

    # ---- clips, sprites, animations ----

    def clip(self, name, seconds):
        """A clip of the book; naming one twice with the same length is allowed."""
        if name in self._clip_seconds:
            if abs(self._clip_seconds[name] - seconds) > 1e-9:
                raise ValueError("clip %s given two lengths" % name)
            return
        self._clip_seconds[name] = seconds
        self._clips.append(name)

    def book_key_clips(self):
        """The clips of the book keys "collect", "fail", "touch", "bgm" and "end"."""
        for name, seconds in BOOK_KEY_CLIPS:
            self.clip(name, seconds)
        self.clip("bgm_%02d" % self.number, MUSIC_SECONDS)
        self.clip("End", END_SECONDS)

    def sprite(self, *names):
        for n in names:
            if n not in self.sprites:
                self.sprites.append(n)

    def ui_sprites(self):
        self.sprite(*[self.prefix + s for s in
                      ["_btn_left", "_btn_right", "_btn_home", "_btn_back", "_btn_replay", "_star"]])

    def animation(self, name, frames, sequences, frame_rate=12):
        """Frames are sprite names (added to the sprites); sequences are (name, first, last),
        1-based and inclusive."""
        self.sprite(*frames)
        self.animations.append({"name": name, "frameRate": frame_rate, "frames": list(frames),
                                "sequences": [{"name": n, "start": a, "end": b} for n, a, b in sequences]})

    def sequences(self, name, counts, frame_rate=12):
        """An animation whose sequences follow one another: counts are (sequence, frames), and
        the frames are the sprites name_01, name_02 and so on."""
        sequences, first = [], 1
        for seq, count in counts:
            sequences.append((seq, first, first + count - 1))
            first += count
        frames = ["%s_%02d" % (name, i) for i in range(1, first)]
        self.animation(name, frames, sequences, frame_rate)

    # ---- references and bindings inside the book object ----

    def ref(self, path, component=None):
        r = {"ref": self.name + "/" + path}
        if component:
            r["component"] = component
        return r

    def binding(self, path, component, method, arg=None):
        b = {"target": self.name + "/" + path, "component": component, "method": method}
        if arg is not None:
            b["arg"] = arg
        return b

    # ---- the document ----

    def document(self, pages, gafs, bgs, manager_fields=None, extra_children=(), camera=False, prefabs=(),
                 event_system=False):
        """pages, gafs and bgs are the children of pageParent, gafParent and bgParent, in page
        order; manager_fields adds the controller's own fields (book 04's flash camera);
        extra_children are further objects of the book (touch areas, cameras); prefabs are
        object templates beside the book object, named by prefab() in a field; event_system
        adds the UI's event system, for pages that ask it which button was pressed."""
        if len(gafs) < len(pages) or len(bgs) < len(pages):
            raise ValueError("gafParent and bgParent need a child per page")
        clips = [{"name": n, "samples": int(round(self._clip_seconds[n] * RATE)), "frequency": RATE}
                 for n in self._clips]
        return {"format": 1, "clips": clips, "sprites": self.sprites, "animations": self.animations,
                "objects": [self._book_object(pages, gafs, bgs, manager_fields or {}, extra_children, camera,
                                              event_system)] + list(prefabs)}

    def backgrounds(self, count):
        """BG_01 ... BG_NN for bgParent, stored inactive, on the sprites bNN_pNN_bg."""
        names = ["%s_p%02d_bg" % (self.prefix, p) for p in range(1, count + 1)]
        self.sprite(*names)
        return [sprite_object("BG_%02d" % p, name, active=False) for p, name in enumerate(names, start=1)]

    def touch_button(self, page_path, cls, method, position, size, active=True, name="TouchBtn",
                     canvas="TouchCanvas"):
        """A UI button over part of a page whose click calls the page component's method; it
        is stored not interactable (the page turns it on). Pages with several buttons name
        them and their canvases."""
        return {"name": canvas, "components": [{"type": "Canvas"}], "children": [
            obj(name, active=active, position=position, size=size, components=[
                {"type": "Image", "fields": {"color": [1, 1, 1, 0]}},
                {"type": "Button", "fields": {"interactable": False, "onClick": [
                    self.binding(page_path, cls, method)]}}])]}

    def _book_object(self, pages, gafs, bgs, manager_fields, extra_children, camera, event_system):
        fields = {"pageParent": self.ref("pageParent"), "gafParent": self.ref("gafParent"),
                  "bgParent": self.ref("bgParent"), "naSubTxt": self.ref("UI/Caption")}
        fields.update(manager_fields)
        children = []
        if camera:
            children.append(main_camera())
        if event_system:
            children.append({"name": "EventSystem", "components": [{"type": "EventSystem"}]})
        children += [
            {"name": "ObjectManager", "tag": "ObjectManager", "components": [
                {"type": self.controller, "fields": fields},
                {"type": "Audio_Controller"}]},
            {"name": "AudioList", "tag": "AudioList", "components": [
                {"type": "AudioList", "fields": {"audioClip": list(self._clips)}}]},
            {"name": "bgParent", "children": list(bgs)},
            {"name": "gafParent", "children": list(gafs)},
            {"name": "pageParent", "children": list(pages)},
        ]
        children += list(extra_children)
        children.append(self._ui())
        return {"name": self.name, "children": children}

    def _ui(self):
        manager = self.binding("ObjectManager", self.controller, None)
        buttons = self.binding("UI", "UIBtn_Controll", None)

        def bind(base, method, arg=None):
            b = dict(base, method=method)
            if arg is not None:
                b["arg"] = arg
            return b

        p = self.prefix
        return {"name": "UI", "components": [{"type": "Canvas", "fields": {"sortingOrder": 10}},
                                             {"type": "UIBtn_Controll"}],
                "children": [
                    {"name": "Caption", "active": False, "transform": {"position": [0, -300], "size": [900, 80]},
                     "components": [{"type": "Text", "fields": {"text": "", "raycastTarget": False}}]},
                    self._button("LeftBtn", [-570, 0], p + "_btn_left", bind(manager, "LeftPage")),
                    self._button("RightBtn", [570, 0], p + "_btn_right", bind(manager, "RightPage")),
                    self._button("HomeBtn", [-570, 290], p + "_btn_home",
                                 bind(buttons, "HomeBtnClickFn", {"ref": "HomeBtn"})),
                    self._button("BackBtn", [570, 290], p + "_btn_back",
                                 bind(buttons, "BackBtnClickFn", {"ref": "BackBtn"})),
                    {"name": "ReplayBtn", "transform": {"position": [430, 290], "size": [100, 100]}, "components": [
                        {"type": "Image", "fields": {"sprite": p + "_btn_replay"}},
                        {"type": "Button", "fields": {"onClick": [bind(manager, "ResetFn")]}}]}]}

    def _button(self, name, position, sprite, binding):
        return {"name": name, "tag": name, "transform": {"position": position, "size": [120, 120]}, "components": [
            {"type": "Image", "fields": {"sprite": sprite}},
            {"type": "Button", "fields": {"onClick": [binding]}}], "children": [
            {"name": "Star", "active": False, "transform": {"size": [150, 150]}, "components": [
                {"type": "Image", "fields": {"sprite": self.prefix + "_star", "raycastTarget": False}},
                {"type": "EffectYoYo"}]}]}


# ---- objects ----

def main_camera():
    """World units are screen pixels around the centre (half of the 720-pixel height is 360),
    seen from z = -10: the same mapping as the UI, so pages place sprites and colliders in
    pixels."""
    return {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
            "components": [{"type": "Camera", "fields": {"orthographic": True, "orthographicSize": 360}}]}


def component(type_name, **fields):
    c = {"type": type_name}
    if fields:
        c["fields"] = fields
    return c


def sprite_object(name, sprite, active=True, position=None, order=None, components=(), children=(), **kw):
    fields = {"sprite": sprite}
    if order is not None:
        fields["sortingOrder"] = order
    o = {"name": name, "components": [{"type": "SpriteRenderer", "fields": fields}] + list(components)}
    if not active:
        o["active"] = False
    rest = obj(name, children=children, position=position, **kw)
    rest.pop("name")
    o.update(rest)
    return o


def states(name, sprites, active_first=True):
    """A group whose children are alternative states of one picture, the first one shown."""
    return obj(name, children=[sprite_object(label, sprite, active=(i == 0) and active_first)
                               for i, (label, sprite) in enumerate(sprites)])


def animated(name, animation, sequence, sprite, position=None, order=2, wrap="Loop", play=True, active=True):
    """A sprite played by the frame animation player."""
    o = obj(name, active=active, position=position)
    o["components"] = [
        {"type": "SpriteRenderer", "fields": {"sprite": sprite, "sortingOrder": order}},
        {"type": "FrameAnimationPlayer", "fields": {
            "animation": animation, "sequence": sequence, "wrapMode": wrap, "playAutomatically": play}}]
    return o


def particle(name, position=None):
    """A particle system, stored inactive: it starts when its object is activated."""
    return obj(name, active=False, position=position, components=[{"type": "ParticleSystem"}])


def prefab(name):
    """A prefab field's value: the object template of that name beside the book object."""
    return {"prefab": name}


def box_collider(size, offset=None):
    fields = {"size": size}
    if offset:
        fields["offset"] = offset
    return {"type": "BoxCollider2D", "fields": fields}


def circle_collider(radius):
    return {"type": "CircleCollider2D", "fields": {"radius": radius}}


def page(number, cls, fields, children):
    """Page_NN with its page component of class cls."""
    return {"name": "Page_%02d" % number, "components": [{"type": cls, "fields": fields}], "children": list(children)}


def pages_of(book, count, make):
    """Page_01 ... Page_NN, each made by make(page_number, page_path), stored inactive."""
    out = []
    for n in range(1, count + 1):
        page = make(n, "pageParent/Page_%02d" % n)
        page.setdefault("name", "Page_%02d" % n)
        page["active"] = False
        out.append(page)
    return out


def highlight(name, sprite, position, order=5, components=(), tag=None):
    """A pulsing sprite (EffectYoYo_Sprite) over what the child should touch, stored hidden;
    components are added after it (a collider and a touch helper on a gift)."""
    return obj(name, active=False, position=position, tag=tag, components=[
        component("SpriteRenderer", sprite=sprite, sortingOrder=order), component("EffectYoYo_Sprite"),
        *components])


def ui_highlight(name, sprite, position, size):
    """A pulsing UI image (EffectYoYo) in a canvas of its own ("<name>Canvas"), stored hidden;
    it takes no presses, so colliders under it still get them."""
    return obj(name + "Canvas", components=[component("Canvas")], children=[
        obj(name, active=False, position=position, size=size, components=[
            component("Image", sprite=sprite, raycastTarget=False), component("EffectYoYo")])])


def ui_image(name, sprite, position=None, size=None, components=(), children=(), active=True):
    """A UI image that takes no presses."""
    return obj(name, components=[component("Image", sprite=sprite, raycastTarget=False)] + list(components),
               children=children, active=active, position=position, size=size)


def ui_button(name, sprite, binding, position=None, size=None, children=(), active=True):
    """A UI button on its picture whose click is bound to one method; stored not interactable
    (the page turns it on)."""
    return obj(name, active=active, position=position, size=size, children=children, components=[
        component("Image", sprite=sprite), component("Button", interactable=False, onClick=[binding])])


def ui_canvas(name, children, active=True):
    return obj(name, components=[component("Canvas")], children=children, active=active)
