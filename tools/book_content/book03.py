"""Book 03, hurts and bandages: on the odd pages a friend gets hurt (hand, arm, foot, leg, and a
puppy's tummy on page 9); on the even pages the child drags one of three bandages onto the
hurt spot, the friend smiles and says thank you."""
from bookgen import Book, animated, box_collider, obj, pages_of, sprite_object, ui_highlight

PAGES = 10
# Who is hurt on each pair of pages, and where the spot is (world pixels around the centre).
HURTS = {1: ("hand", [-100, 20]), 3: ("arm", [-260, 90]), 5: ("foot", [-170, -180]),
         7: ("leg", [-220, -100]), 9: ("puppy", [-200, -20])}
HURT_AT = [-200, 0]
# The bandages the child chooses from: the number in the object's name is its design; the
# body's bandage shows design 2 as "idle_3" and 3 as "idle_2".
BANDAGES = [("Band_2", "stars", [150, -170]), ("Band_3", "hearts", [300, -170]), ("Band_4", "stripes", [450, -170])]

book = Book(3)


def page_class(page):
    if page > 8:
        return "qv_b_eng_sub1_book03_p%02d" % page
    return "qv_b_eng_sub1_book03_p%02d" % (1 if page % 2 else 2)


def content():
    for n in range(4):
        page = 2 + n
        book.clip("%d_1" % page, 1.4 + 0.1 * n)
        book.clip("%d_2" % page, 1.2)
        book.clip("%d_3" % page, 1.6)
        book.clip("%d_4" % page, 1.0)
        book.clip("p%02d_tag" % (n + 1), 0.6 + 0.1 * n)
    book.clip("7_1", 1.4)
    book.clip("7_2", 1.6)
    book.clip("7_3", 1.0)
    book.clip("band", 0.8)
    book.book_key_clips()

    book.ui_sprites()
    book.sprite("b03_guide", "b03_blink")
    for _, design, _ in BANDAGES:
        book.sprite("b03_band_" + design)
    # 12 frames a second: the hurt ("play_1") lasts 1 s, the idles 0.5 s.
    for first in (1, 3, 5, 7):
        book.sequences("b03_" + HURTS[first][0], [("play_1", 12), ("idle_1", 6), ("idle_2", 6)])
    book.sequences("b03_puppy", [("idle_1", 6), ("idle_2", 6)])
    book.sequences("b03_kitten", [("idle_1", 6), ("idle_2", 6)])
    book.animation("b03_worn", ["b03_worn_none", "b03_worn_hearts", "b03_worn_stars", "b03_worn_stripes"],
                   [("idle_1", 1, 1), ("idle_2", 2, 2), ("idle_3", 3, 3), ("idle_4", 4, 4)])


def hurt(page):
    return HURTS[page - 1 + page % 2]


def gaf(page):
    who, spot = hurt(page)
    children = []
    if page == 9:
        children = [animated("Puppy", "b03_puppy", "idle_1", "b03_puppy_01", position=HURT_AT),
                    animated("Kitten", "b03_kitten", "idle_1", "b03_kitten_01", position=[250, 0])]
    else:
        sequence = "play_1" if page % 2 else "idle_1"
        children = [animated("Friend", "b03_" + who, sequence, "b03_%s_01" % who, position=HURT_AT)]
        if page % 2 == 0:
            children.append(animated("Bandage", "b03_worn", "idle_1", "b03_worn_none", position=spot, order=4))
    return obj("Gaf_%02d" % page, active=False, children=children)


def bandage(name, design, position):
    # In front of the drop zone, on the layer that the drop test leaves out.
    return sprite_object(name, "b03_band_" + design, position=position + [-1], order=6, layer="DragContents",
                         components=[box_collider([110, 70]), {"type": "DragGameObject_book03_p02"}])


def page_object(page, here):
    cls = page_class(page)
    gaf_path = "gafParent/Gaf_%02d/" % page
    if page == 9:
        return {"components": [{"type": cls, "fields": {
            "animalClip": [book.ref(gaf_path + "Puppy"), book.ref(gaf_path + "Kitten")]}}]}
    if page % 2:
        return {"components": [{"type": cls, "fields": {"firstClip": book.ref(gaf_path + "Friend")}}]}
    _, spot = hurt(page)
    return {"components": [{"type": cls, "fields": {
        "dropItem": book.ref(here + "/DropArea"), "dragItem_group": book.ref(here + "/Bands"),
        "guide": book.ref(here + "/Guide"), "blink": book.ref(here + "/BlinkCanvas/Blink"),
        "secondClip": book.ref(gaf_path + "Friend"), "bandClip": book.ref(gaf_path + "Bandage")}}], "children": [
        # The drop zone lies in front of the body, which a drop off the spot meets instead.
        obj("Body", tag="Body", position=HURT_AT, components=[box_collider([300, 500])]),
        obj("DropArea", tag="Drop_Area", position=spot + [-0.5], components=[box_collider([150, 150])]),
        sprite_object("Guide", "b03_guide", position=spot, order=3),
        ui_highlight("Blink", "b03_blink", spot, [170, 170]),
        obj("Bands", active=False, children=[bandage(*b) for b in BANDAGES])]}


def document():
    content()
    bgs = book.backgrounds(PAGES)
    gafs = [gaf(p) for p in range(1, PAGES + 1)]
    return book.document(pages_of(book, PAGES, page_object), gafs, bgs, camera=True)
