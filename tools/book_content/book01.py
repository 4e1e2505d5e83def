"""Book 01, a child's day: five pages on which a parent asks, the child answers and touches the
pulsing thing, the picture changes to its after state, a word and a last line play."""
from bookgen import Book, animated, highlight, obj, pages_of, sprite_object

PAGES = 5
# What the child touches and takes on each page: breakfast, teeth, play, bath, good night.
THINGS = ["fork", "toothbrush", "ball", "duck", "teddy"]

book = Book(1)


def content():
    for page in range(PAGES):
        for line, base in enumerate([2.0, 1.8, 1.6, 1.4], start=1):
            book.clip("%d_%d" % (page + 2, line), base + 0.1 * page)
        book.clip("p%02d_fx" % (page + 1), 0.8)
    book.clip("PopupWord", 0.7)
    book.book_key_clips()

    book.ui_sprites()
    book.sprite(*["b01_child_%02d" % i for i in range(1, 25)])
    for page in range(1, PAGES + 1):
        book.sprite("b01_p%02d_bg" % page, "b01_p%02d_blink" % page)
        for state in ("before", "after"):
            book.sprite("b01_p%02d_bg_%s" % (page, state), "b01_p%02d_flash_%s" % (page, state),
                        "b01_p%02d_%s_%s" % (page, THINGS[page - 1], state))
    # 12 frames a second: an idle pass lasts 0.5 s, "play_1" 1 s.
    book.animation("b01_child", ["b01_child_%02d" % i for i in range(1, 25)],
                   [("idle_1", 1, 6), ("idle_2", 7, 12), ("play_1", 13, 24)])


def group(name, page, kind):
    return obj(name, children=[sprite_object("Before", "b01_p%02d_%s_before" % (page, kind)),
                               sprite_object("After", "b01_p%02d_%s_after" % (page, kind), active=False)])


def page_object(page, here):
    cls = "qv_b_eng_sub1_book01_p05" if page == PAGES else "qv_b_eng_sub1_book01_p01"
    return {"name": "Page_%02d" % page, "active": False, "components": [{"type": cls, "fields": {
        "BG_group": book.ref(here + "/BG_group"),
        "Flash_Group": book.ref(here + "/Flash_Group"),
        "Image_group": book.ref(here + "/Image_group"),
        "firstClip": book.ref("gafParent/Gaf_%02d/Child" % page),
        "blink": book.ref(here + "/Blink"),
        "touchBtn": book.ref(here + "/TouchCanvas/TouchBtn")}}], "children": [
        group("BG_group", page, "bg"),
        group("Flash_Group", page, "flash"),
        group("Image_group", page, THINGS[page - 1]),
        highlight("Blink", "b01_p%02d_blink" % page, [0, -40]),
        book.touch_button(here, cls, "CollectFn", [0, -40], [320, 320])]}


def document():
    content()
    bgs = [sprite_object("BG_%02d" % p, "b01_p%02d_bg" % p, active=False) for p in range(1, PAGES + 1)]
    gafs = [obj("Gaf_%02d" % p, active=False, children=[
        animated("Child", "b01_child", "idle_1", "b01_child_01", position=[-300, -60])]) for p in range(1, PAGES + 1)]
    return book.document(pages_of(book, PAGES, page_object), gafs, bgs)
