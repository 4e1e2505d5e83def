"""Book 07, counting eggs: on pages 1, 3, 5, 7 and 9 a mother is asked how many eggs she has and
answers; on pages 2, 4, 6, 8 and 10 her one to five eggs pulse until the child taps each (a
collider with its touch helper), each hatches with a "Peekaboo!", the eggs are counted with a
number picture each and the mother comes back with her baby; on page 11 the child taps ten eggs
in order (UI buttons) while they are counted, and they hatch."""
from bookgen import Book, animated, box_collider, component, highlight, obj, page, pages_of, sprite_object

PAGES = 11
MOTHERS = ["penguin", "duck", "hen", "croc", "turtle"]
BABIES = ["Child_Penguin", "Child_Duck", "Child_Chickin", "Child_Croc", "Child_Turtle"]
ROW = 10  # the eggs of the last page

book = Book(7)


def egg_x(k, count, spacing):
    """The x of egg k (0-based) of a row of count eggs centred on the page."""
    return (k - (count - 1) / 2.0) * spacing


def content():
    for m in range(1, 6):
        n = m + 1
        book.clip("%d_1" % n, 1.8 + 0.1 * m)
        book.clip("%d_2" % n, 1.0 + 0.1 * m)
        # Page 2's one egg has clips without an egg number.
        voices = ["2_3"] if m == 1 else ["%d_3_%d" % (n, k) for k in range(1, m + 1)]
        numbers = ["2_4"] if m == 1 else ["%d_4_%d" % (n, k) for k in range(1, m + 1)]
        for voice, number in zip(voices, numbers):
            book.clip(voice, 0.8)
            book.clip(number, 0.6)
        book.clip(BABIES[m - 1], 1.0)
    book.clip("7_1", 1.2)
    book.clip("7_2", 1.4)
    for k in range(1, ROW + 1):
        book.clip("7_3_%d" % k, 0.6)
    for clip, seconds in [("duck_cry", 0.9), ("penguin_cry", 0.9), ("EggBreak", 0.4), ("Child_Call", 0.5)]:
        book.clip(clip, seconds)
    book.book_key_clips()

    book.ui_sprites()
    # 12 frames a second: an idle pass lasts 0.5 s; an egg cracks for 2 s ("play_2"), its baby
    # peeks out for 0.5 s ("play_3").
    for mother in MOTHERS:
        book.sequences("b07_mother_" + mother, [("idle_1", 6), ("idle_2", 6)])
        book.sequences("b07_egg_" + mother, [("idle_1", 6), ("play_2", 24), ("play_3", 6), ("idle_2", 6)])
    # The last page's eggs: whole, counted, hatching for 1 s, hatched.
    book.sequences("b07_egg_row", [("idle_1", 6), ("idle_2", 6), ("play_1", 12), ("idle_3", 6)])
    book.sprite("b07_egg_blink", *["b07_num_%d" % k for k in range(1, 6)])
    for n in range(2, PAGES, 2):
        book.sprite("b07_p%02d_mother_bg" % n, "b07_p%02d_eggs_bg" % n)


def question_page(n, here):
    return page(n, "qv_b_eng_sub1_book07_p01", {"first_clip": book.ref("gafParent/Gaf_%02d/Mother" % n)}, [])


def egg_page(n, here):
    m = n // 2
    mother = MOTHERS[m - 1]
    xs = [egg_x(k, m, 200) for k in range(m)]
    ks = range(1, m + 1)
    return page(n, "qv_b_eng_sub1_book07_p02", {
        "bg_group": book.ref(here + "/BG_group"),
        "flash_group": book.ref(here + "/Flash_group"),
        "num_group": book.ref(here + "/Num_group"),
        "first_clip": book.ref(here + "/Flash_group/Stage_01/Mother"),
        "egg_clip": [book.ref(here + "/Flash_group/Stage_02/Shell_%02d" % k) for k in ks],
        "blink": [book.ref(here + "/Eggs/Egg_%02d" % k) for k in ks]}, [
        obj("BG_group", children=[sprite_object("Stage_01", "b07_p%02d_mother_bg" % n),
                                  sprite_object("Stage_02", "b07_p%02d_eggs_bg" % n)]),
        obj("Flash_group", children=[
            obj("Stage_01", children=[animated("Mother", "b07_mother_" + mother, "idle_2",
                                               "b07_mother_%s_01" % mother, position=[0, -60], play=False)]),
            obj("Stage_02", children=[animated("Shell_%02d" % k, "b07_egg_" + mother, "idle_1",
                                               "b07_egg_%s_01" % mother, position=[x, -150])
                                      for k, x in zip(ks, xs)])]),
        obj("Num_group", children=[sprite_object("Num_%02d" % k, "b07_num_%d" % k, position=[x, 60], order=6)
                                   for k, x in zip(ks, xs)]),
        obj("Eggs", children=[highlight("Egg_%02d" % k, "b07_egg_blink", [x, -150], tag="Collect", components=[
            box_collider([160, 200]), component("qv_b_eng_sub1_book07_p02_Touch")]) for k, x in zip(ks, xs)])])


def counting_page(n, here):
    cls = "qv_b_eng_sub1_book07_p06"
    xs = [egg_x(k, ROW, 100) for k in range(ROW)]
    ks = range(1, ROW + 1)
    buttons = [obj("Btn_%02d" % k, position=[x, -160], size=[90, 130], components=[
        component("Image", color=[1, 1, 1, 0]),
        component("Button", interactable=False, onClick=[book.binding(here, cls, "BtnClickFn")])])
        for k, x in zip(ks, xs)]
    return page(n, cls, {
        "btn_group": book.ref(here + "/BtnCanvas/Btn_group"),
        "blink": [book.ref(here + "/Blinks/Blink_%02d" % k) for k in ks],
        "clip": [book.ref(here + "/Eggs/Egg_%02d" % k) for k in ks]}, [
        obj("Eggs", children=[animated("Egg_%02d" % k, "b07_egg_row", "idle_1", "b07_egg_row_01", position=[x, -160])
                              for k, x in zip(ks, xs)]),
        obj("Blinks", children=[highlight("Blink_%02d" % k, "b07_egg_blink", [x, -160]) for k, x in zip(ks, xs)]),
        obj("BtnCanvas", components=[component("Canvas")], children=[obj("Btn_group", children=buttons)])])


def page_object(n, here):
    if n == PAGES:
        return counting_page(n, here)
    return egg_page(n, here) if n % 2 == 0 else question_page(n, here)


def gaf(n):
    children = []
    if n % 2 == 1 and n < PAGES:
        mother = MOTHERS[n // 2]
        children = [animated("Mother", "b07_mother_" + mother, "idle_1", "b07_mother_%s_01" % mother,
                             position=[0, -60])]
    return obj("Gaf_%02d" % n, active=False, children=children)


def document():
    content()
    gafs = [gaf(n) for n in range(1, PAGES + 1)]
    return book.document(pages_of(book, PAGES, page_object), gafs, book.backgrounds(PAGES), camera=True,
                         event_system=True)
