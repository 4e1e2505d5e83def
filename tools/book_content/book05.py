"""Book 05, a birthday: on pages 1 to 4 a friend presents a gift that pulses until the child
taps it (a collider with its touch helper), then thanks, the gift's name, a clap and "Happy
birthday!"; page 5 is the party, with the birthday song, a big firework and a small firework
wherever the child taps."""
from bookgen import Book, animated, box_collider, highlight, obj, page, pages_of, prefab, sprite_object

PAGES = 5
GIFTS = ["robot", "ball", "book", "bicycle"]
FIREWORK = "qv_b_eng_sub1_book05_Firework"

book = Book(5)


def content():
    book.clip("2_1", 1.6)
    for page in range(4):
        n = page + 2
        for clip, base in [("_2", 0.9), ("_3", 1.4), ("_4_1", 1.0), ("_4_2", 1.2), ("_5", 1.5)]:
            book.clip("%d%s" % (n, clip), base + 0.1 * page)
    book.clip("6_1", 1.8)
    for clip, seconds in [("BirthdaySong", 20.0), ("Crap_Shot", 0.8), ("ChildFun", 0.7), ("FireWork", 1.2),
                          ("GetGift", 0.6), ("Robot", 0.9), ("Bicycle", 0.9), ("Tada_Effect", 0.8)]:
        book.clip(clip, seconds)
    book.book_key_clips()

    book.ui_sprites()
    # 12 frames a second: every pass lasts 0.5 s.
    book.animation("b05_child", ["b05_child_%02d" % i for i in range(1, 13)], [("idle_1", 1, 6), ("idle_2", 7, 12)])
    for page in range(1, 5):
        name = "b05_friend_%02d" % page
        book.animation(name, ["%s_%02d" % (name, i) for i in range(1, 19)],
                       [("idle_1", 1, 6), ("idle_2", 7, 12), ("idle_3", 13, 18)])
    book.animation("b05_firework", ["b05_firework_%02d" % i for i in range(1, 13)], [("idle_1", 1, 12)])
    book.sprite(*["b05_gift_%s" % g for g in GIFTS])
    book.sprite("b05_spark")


def gift_page(n, here):
    gaf = "gafParent/Gaf_%02d/" % n
    return page(n, "qv_b_eng_sub1_book05_p01", {
        "blink": book.ref(here + "/Gift"),
        "childClip": book.ref(gaf + "Child"),
        "animalClip": book.ref(gaf + "Friend")}, [
        highlight("Gift", "b05_gift_%s" % GIFTS[n - 1], [150, -80], tag="Collect", components=[
            box_collider([240, 240]), {"type": "qv_b_eng_sub1_book05_p01_Touch"}])])


def party_page(n, here):
    return page(n, "qv_b_eng_sub1_book05_p05", {
        "fireworkClip": book.ref("gafParent/Gaf_%02d/BigFirework" % n),
        "touchCollider": book.ref(here + "/TapArea"),
        "fireworkParent": book.ref(here + "/Fireworks"),
        "particlePrefab": prefab(FIREWORK)}, [
        obj("TapArea", tag="Collect", position=[0, -40], components=[
            box_collider([1000, 520]), {"type": "qv_b_eng_sub1_book05_p05_Touch"}]),
        obj("Fireworks")])


def page_object(n, here):
    return party_page(n, here) if n == PAGES else gift_page(n, here)


def gaf(n):
    if n == PAGES:
        children = [animated("BigFirework", "b05_firework", "idle_1", "b05_firework_01", position=[0, 150],
                             wrap="Once", play=False)]
    else:
        friend = "b05_friend_%02d" % n
        children = [animated("Child", "b05_child", "idle_1", "b05_child_01", position=[-350, -80]),
                    animated("Friend", friend, "idle_1", friend + "_01", position=[400, -80])]
    return obj("Gaf_%02d" % n, active=False, children=children)


def firework():
    """One small firework, spawned where the child taps the party page; it removes itself."""
    return sprite_object(FIREWORK, "b05_spark", order=8, components=[
        {"type": "ParticleSystem"}, {"type": "qv_b_eng_sub1_book05_p05_DelayDestroy"}])


def document():
    content()
    gafs = [gaf(n) for n in range(1, PAGES + 1)]
    return book.document(pages_of(book, PAGES, page_object), gafs, book.backgrounds(PAGES), camera=True,
                         prefabs=[firework()])
