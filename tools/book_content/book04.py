"""Book 04, animal sounds: on pages 1 to 5 the child hears a hidden animal, taps the button and
the animal acts with a burst of particles while its name and call are said (page 5: sheep,
three calls); on page 6 good-night lines, a zoom of the flash camera and a button that plays
every animal's call at once."""
from bookgen import Book, animated, highlight, obj, page, pages_of, particle

PAGES = 6
ANIMALS = ["dog", "monkey", "duck", "frog", "sheep"]
SHEEP = 3  # page 5's clouds: a highlight and a particle each

book = Book(4)


def content():
    for page in range(4):
        book.clip("p%02d_cry" % (page + 1), 1.5 + 0.1 * page)
        for line, base in enumerate([1.4, 1.2, 1.3, 1.8, 1.2], start=1):
            book.clip("%d_%d" % (page + 2, line), base + 0.1 * page)
    book.clip("p05_cry", 1.6)
    book.clip("6_1", 1.4)
    # The three sheep calls: the third starts before the second has ended.
    for call in (1, 2, 3):
        book.clip("6_2_%d" % call, 1.0)
    for clip, seconds in [("6_3", 1.3), ("6_4", 1.8), ("6_5", 1.2), ("7_2_m", 1.6), ("7_2_d", 1.6), ("7_4", 1.5)]:
        book.clip(clip, seconds)
    book.clip("PopupWord", 0.6)
    book.book_key_clips()

    book.ui_sprites()
    # 12 frames a second: a child's idle pass lasts 0.5 s, an animal's act 1 s.
    book.animation("b04_child", ["b04_child_%02d" % i for i in range(1, 13)], [("idle_1", 1, 6), ("idle_2", 7, 12)])
    for page, animal in enumerate(ANIMALS[:4], start=1):
        book.animation("b04_%s" % animal, ["b04_%s_%02d" % (animal, i) for i in range(1, 25)],
                       [("idle_1", 1, 6), ("play_1", 7, 18), ("idle_2", 19, 24)])
    # The page plays the sheep at 30 frames a second, 50 during the act: "play_1" is 1 s, then 0.6 s.
    book.animation("b04_sheep", ["b04_sheep_%02d" % i for i in range(1, 51)],
                   [("idle_1", 1, 10), ("play_1", 11, 40), ("idle_2", 41, 50)], frame_rate=30)
    book.animation("b04_night", ["b04_night_%02d" % i for i in range(1, 13)], [("idle_1", 1, 6), ("idle_2", 7, 12)])
    for n in range(1, 5):
        book.sprite("b04_p%02d_blink" % n)
    book.sprite("b04_p05_cloud")


def animal_page(n, here):
    cls = "qv_b_eng_sub1_book04_p01"
    gaf = "gafParent/Gaf_%02d/" % n
    return page(n, cls, {
        "blink": book.ref(here + "/Blink"),
        "childClip": book.ref(gaf + "Child"),
        "animalClip": book.ref(gaf + "Animal"),
        "touchBtn": book.ref(here + "/TouchCanvas/TouchBtn"),
        "particle": book.ref(here + "/Particle")}, [
        highlight("Blink", "b04_p%02d_blink" % n, [250, -40]),
        particle("Particle", [250, -40]),
        book.touch_button(here, cls, "CollectFn", [250, -40], [300, 300], active=False)])


def sheep_page(n, here):
    cls = "qv_b_eng_sub1_book04_p05"
    gaf = "gafParent/Gaf_%02d/" % n
    spots = [[-200, 150], [50, 200], [300, 150]]
    return page(n, cls, {
        "blink": [book.ref(here + "/Cloud_%d" % s) for s in range(1, SHEEP + 1)],
        "childClip": book.ref(gaf + "Child"),
        "animalClip": book.ref(gaf + "Animal"),
        "touchBtn": book.ref(here + "/TouchCanvas/TouchBtn"),
        "particle_Group": book.ref(here + "/Particle_Group")}, [
        *[highlight("Cloud_%d" % s, "b04_p05_cloud", spots[s - 1]) for s in range(1, SHEEP + 1)],
        obj("Particle_Group", children=[particle("Particle_%d" % s, spots[s - 1]) for s in range(1, SHEEP + 1)]),
        book.touch_button(here, cls, "CollectFn", [50, 170], [700, 260], active=False)])


def night_page(n, here):
    cls = "qv_b_eng_sub1_book04_p06"
    return page(n, cls, {
        "flashCamera": book.ref("FlashCamera"),
        "firstClip": book.ref("gafParent/Gaf_%02d/Picture" % n),
        "touchBtn": book.ref(here + "/TouchCanvas/TouchBtn")}, [
        book.touch_button(here, cls, "TouchBtnFn", [0, -200], [260, 160])])


def page_object(n, here):
    if n == PAGES:
        return night_page(n, here)
    if n == 5:
        return sheep_page(n, here)
    return animal_page(n, here)


def gaf(n):
    if n == PAGES:
        children = [animated("Picture", "b04_night", "idle_1", "b04_night_01")]
    else:
        animal = ANIMALS[n - 1]
        children = [animated("Child", "b04_child", "idle_1", "b04_child_01", position=[-350, -80]),
                    animated("Animal", "b04_%s" % animal, "idle_1", "b04_%s_01" % animal, position=[250, -40])]
    return obj("Gaf_%02d" % n, active=False, children=children)


def flash_camera():
    """The extra camera that the last pages zoom with, at its start view."""
    return obj("FlashCamera", position=[0, 0, -10], components=[
        {"type": "Camera", "fields": {"orthographic": True, "orthographicSize": 4}}])


def document():
    content()
    gafs = [gaf(n) for n in range(1, PAGES + 1)]
    return book.document(pages_of(book, PAGES, page_object), gafs, book.backgrounds(PAGES),
                         manager_fields={"flashCamera": book.ref("FlashCamera")},
                         extra_children=[flash_camera()])
