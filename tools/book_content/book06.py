"""Book 06, shapes and vehicles: on each of five pages the child taps a shape, hears its name,
taps three words whose pictures fly to their places, and rides the page's vehicle. Page 2
dresses two children with its pictures and rides on a layer of its own."""
from bookgen import (Book, animated, highlight, obj, page, pages_of, sprite_object, ui_button, ui_canvas,
                     ui_highlight, ui_image)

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


def pp(number):
    return "b06_p%02d" % number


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
        book.sprite(*["%s_bg_%d" % (p, s) for s in (1, 2)])
        book.sprite(*["%s_flash_%d" % (p, s) for s in range(1, stages + 1)])
        book.sprite(p + "_shape_btn", p + "_blink", p + "_words_blink")
        for picture in PICTURES[index]:
            book.sprite("%s_word_%s" % (p, picture), "%s_pic_%s" % (p, picture))
        book.sequences(p + "_shape", [("idle_1", 4), ("idle_2", 4)])
        if index == DRESSED:
            book.sequences(p + "_child_a", [("idle_1", 4), ("idle_2", 4), ("idle_3", 4), ("idle_4", 4)])
            book.sequences(p + "_child_b", [("idle_1", 4), ("idle_2", 4)])
            book.sequences(p + "_ride", [("play_1", 12)])
        else:
            book.sequences(p + "_vehicle", [("idle_1", 4), ("play_1", 12)])


def stages(name, number, kind, count, extra=None):
    """One child per stage; extra(stage) adds objects to a stage."""
    return obj(name, children=[sprite_object("%s_%d" % (kind.capitalize(), s), "%s_%s_%d" % (pp(number), kind, s),
                                             active=(s == 1), children=(extra(s) if extra else ()))
                               for s in range(1, count + 1)])


def words_stage(number, here):
    """The word buttons with their pictures and places, in one local space."""
    p, index = pp(number), number - 1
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
        ui_highlight("WordsBlink", p + "_words_blink", [0, -250], [900, 160])])


def page_object(number, here):
    index = number - 1
    p = pp(number)
    gaf = "gafParent/Gaf_%02d/" % number
    fields = {
        "bg_group": book.ref(here + "/BG_group"),
        "flash_group": book.ref(here + "/Flash_group"),
        "content_group": book.ref(here + "/Content_group"),
        "first_blink": book.ref(here + "/ShapeBlink"),
        "second_blink": book.ref(here + "/Content_group/Content_2/WordsBlinkCanvas/WordsBlink"),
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
        flash = stages("Flash_group", number, "flash", 3, ride)
    else:
        fields["clip"] = [book.ref(gaf + "Shape"), book.ref(gaf + "Vehicle")]
        flash = stages("Flash_group", number, "flash", 2)
    return page(number, cls(index), fields, [
        stages("BG_group", number, "bg", 2),
        flash,
        obj("Content_group", children=[
            ui_canvas("Content_1", [ui_button("FirstBtn", p + "_shape_btn",
                                              book.binding(here, cls(index), "FirstBtnClickFn"), position=[-250, 0],
                                              size=[300, 300])]),
            words_stage(number, here)]),
        highlight("ShapeBlink", p + "_blink", [-250, 0])])


def gaf_object(number):
    p = pp(number)
    children = [animated("Shape", p + "_shape", "idle_1", p + "_shape_01", position=[-250, 0])]
    if number - 1 == DRESSED:
        children += [animated("Child_A", p + "_child_a", "idle_1", p + "_child_a_01", position=[120, -40]),
                     animated("Child_B", p + "_child_b", "idle_1", p + "_child_b_01", position=[380, -40])]
    else:
        children.append(animated("Vehicle", p + "_vehicle", "idle_1", p + "_vehicle_01", position=[350, 100]))
    return obj("Gaf_%02d" % number, active=False, children=children)


def document():
    content()
    gafs = [gaf_object(number) for number in range(1, PAGES + 1)]
    return book.document(pages_of(book, PAGES, page_object), gafs, book.backgrounds(PAGES), event_system=True)
