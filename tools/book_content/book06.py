"""Book 06, shapes and vehicles: on each of five pages the child taps a shape, hears its name,
taps three words whose pictures fly to their places, and rides the page's vehicle. Page 2
dresses two children with its pictures and rides on a layer of its own."""
from bookgen import (Book, animated, component, obj, pages_of, sprite_object, ui_button, ui_canvas,
                     ui_image)

PAGES = 5
# The letter that ends each word's clip name, and the picture it names, page by page.
LETTERS = [["w", "b", "c"], ["c", "t", "s"], ["d", "c", "b"], ["e", "ru", "le"], ["tv", "f", "t"]]
PICTURES = [["wheel", "ball", "clock"], ["conehat", "tie", "scarf"], ["door", "cracker", "box"],
            ["egg", "rugby", "lemon"], ["tv", "flag", "table"]]
# Where the word buttons sit, where each picture starts on its button, and its place in the picture.
BUTTONS = [[-300, -250], [0, -250], [300, -250]]
CHILD = [0, 40]
GUIDES = [[-260, 120], [40, 160], [280, 60]]
DRESSED = 1  # page index of the dressing page

book = Book(6)


def cls(index):
    return "qv_b_eng_sub1_book06_p02" if index == DRESSED else "qv_b_eng_sub1_book06_p01"


def pp(page):
    return "b06_p%02d" % page


def content():
    for index in range(PAGES):
        n = index + 2
        book.clip("%d_1" % n, 1.6 + 0.1 * index)
        book.clip("%d_2" % n, 1.4 + 0.1 * index)
        for letter in LETTERS[index]:
            book.clip("%d_3_%s" % (n, letter), 0.8)
        book.clip("%d_%d" % (n, 5 if index in (1, 2) else 4), 1.5)
        book.clip("p%02d_go" % (index + 1), 1.0)
    book.clip("ShapeTouch", 0.4)
    book.clip("NameWrite", 0.5)
    book.book_key_clips()

    book.ui_sprites()
    # 12 frames a second: an idle pass lasts 1/3 s, a ride 1 s.
    for index in range(PAGES):
        p = pp(index + 1)
        stages = 3 if index == DRESSED else 2
        book.sprite(p + "_page", *["%s_bg_%d" % (p, s) for s in (1, 2)])
        book.sprite(*["%s_flash_%d" % (p, s) for s in range(1, stages + 1)])
        book.sprite(p + "_shape_btn", p + "_blink", p + "_words_blink")
        for picture in PICTURES[index]:
            book.sprite("%s_word_%s" % (p, picture), "%s_pic_%s" % (p, picture))
        book.animation(p + "_shape", ["%s_shape_%02d" % (p, i) for i in range(1, 9)],
                       [("idle_1", 1, 4), ("idle_2", 5, 8)])
        if index == DRESSED:
            book.animation(p + "_child_a", ["%s_child_a_%02d" % (p, i) for i in range(1, 17)],
                           [("idle_1", 1, 4), ("idle_2", 5, 8), ("idle_3", 9, 12), ("idle_4", 13, 16)])
            book.animation(p + "_child_b", ["%s_child_b_%02d" % (p, i) for i in range(1, 9)],
                           [("idle_1", 1, 4), ("idle_2", 5, 8)])
            book.animation(p + "_ride", ["%s_ride_%02d" % (p, i) for i in range(1, 13)], [("play_1", 1, 12)])
        else:
            book.animation(p + "_vehicle", ["%s_vehicle_%02d" % (p, i) for i in range(1, 17)],
                           [("idle_1", 1, 4), ("play_1", 5, 16)])


def stages(name, page, kind, count, extra=None):
    """One child per stage; extra(stage) adds objects to a stage."""
    return obj(name, children=[sprite_object("%s_%d" % (kind.capitalize(), s), "%s_%s_%d" % (pp(page), kind, s),
                                             active=(s == 1), children=(extra(s) if extra else ()))
                               for s in range(1, count + 1)])


def words_stage(page, here):
    """The word buttons with their pictures and places, in one local space."""
    p, index = pp(page), page - 1
    buttons = [ui_button("Btn_%02d" % (k + 1), "%s_word_%s" % (p, PICTURES[index][k]),
                         book.binding(here, cls(index), "SecondBtnClickFn"), position=BUTTONS[k], size=[220, 120],
                         children=[obj("child", position=CHILD)])
               for k in range(3)]
    movers = [ui_image("Mover_%02d" % (k + 1), "%s_pic_%s" % (p, PICTURES[index][k]), size=[140, 140])
              for k in range(3)]
    guides = [obj("Guide_%02d" % (k + 1), position=GUIDES[k], size=[140, 140]) for k in range(3)]
    return ui_canvas("Content_2", active=False, children=[
        obj("Guides", children=guides),
        obj("Words", active=False, children=buttons),
        obj("Movers", children=movers),
        ui_image("WordsBlink", p + "_words_blink", position=[0, -250], size=[900, 160], active=False,
                 components=[component("EffectYoYo")])])


def page_object(page, here):
    index = page - 1
    p = pp(page)
    gaf = "gafParent/Gaf_%02d/" % page
    fields = {
        "bg_group": book.ref(here + "/BG_group"),
        "flash_group": book.ref(here + "/Flash_group"),
        "content_group": book.ref(here + "/Content_group"),
        "first_blink": book.ref(here + "/ShapeBlink"),
        "second_blink": book.ref(here + "/Content_group/Content_2/WordsBlink"),
        "firstBtn": book.ref(here + "/Content_group/Content_1/FirstBtn"),
        "secondBtn_parent": book.ref(here + "/Content_group/Content_2/Words"),
        "guide_parent": book.ref(here + "/Content_group/Content_2/Guides"),
        "mover_parent": book.ref(here + "/Content_group/Content_2/Movers"),
    }
    if index == DRESSED:
        fields.update({"first_clip": book.ref(gaf + "Shape"),
                       "second_clip": [book.ref(gaf + "Child_A"), book.ref(gaf + "Child_B")],
                       "third_clip": book.ref(here + "/Flash_group/Flash_3/Ride")})
        ride = (lambda s: [animated("Ride", p + "_ride", "play_1", p + "_ride_01", play=False)] if s == 3 else [])
        flash = stages("Flash_group", page, "flash", 3, ride)
    else:
        fields["clip"] = [book.ref(gaf + "Shape"), book.ref(gaf + "Vehicle")]
        flash = stages("Flash_group", page, "flash", 2)
    return {"name": "Page_%02d" % page, "components": [component(cls(index), **fields)], "children": [
        stages("BG_group", page, "bg", 2),
        flash,
        obj("Content_group", children=[
            ui_canvas("Content_1", [ui_button("FirstBtn", p + "_shape_btn", book.binding(here, cls(index), "FirstBtnClickFn"),
                                              position=[-250, 0], size=[300, 300])]),
            words_stage(page, here)]),
        sprite_object("ShapeBlink", p + "_blink", active=False, position=[-250, 0], order=5,
                      components=[component("EffectYoYo_Sprite")])]}


def gaf_object(page):
    p = pp(page)
    children = [animated("Shape", p + "_shape", "idle_1", p + "_shape_01", position=[-250, 0])]
    if page - 1 == DRESSED:
        children += [animated("Child_A", p + "_child_a", "idle_1", p + "_child_a_01", position=[120, -40]),
                     animated("Child_B", p + "_child_b", "idle_1", p + "_child_b_01", position=[380, -40])]
    else:
        children.append(animated("Vehicle", p + "_vehicle", "idle_1", p + "_vehicle_01", position=[350, 100]))
    return obj("Gaf_%02d" % page, active=False, children=children)


def document():
    content()
    bgs = [sprite_object("BG_%02d" % page, pp(page) + "_page", active=False) for page in range(1, PAGES + 1)]
    gafs = [gaf_object(page) for page in range(1, PAGES + 1)]
    return book.document(pages_of(book, PAGES, page_object), gafs, bgs, event_system=True)
