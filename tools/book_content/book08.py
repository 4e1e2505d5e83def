"""Book 08, rides: on pages 1 to 4 a character invites the child for a ride in a car, a plane, a
boat and a train; the child presses two buttons in turn and the vehicle leaves with its engine
sound, then the page shows the ride. Page 5 says goodbye and lets the child touch the four
vehicles (colliders with their touch helpers) to hear them leave again."""
from bookgen import Book, animated, box_collider, highlight, obj, page, pages_of, sprite_object, states

PAGES = 5
RIDES = ["car", "plane", "boat", "train"]

book = Book(8)


def content():
    fx = 1
    for p in range(4):
        n = p + 2
        for clip, base in [("_1", 2.0), ("_2_1", 1.3), ("_2_2", 1.1)]:
            book.clip("%d%s" % (n, clip), base + 0.1 * p)
        # The engine starting, the ride made ready, the departure, the vehicle driving off.
        for base in [1.0, 0.8, 1.5, 1.4]:
            book.clip("%02d" % fx, base + 0.1 * p)
            fx += 1
    book.clip("6_1", 2.2)
    book.clip("17", 1.0)
    book.book_key_clips()

    book.ui_sprites()
    # 12 frames a second: "play_1" and "play_2" last 1 s, "play_3" 1.5 s, an idle pass 0.5 s.
    for ride in RIDES:
        book.sequences("b08_%s" % ride, [("play_1", 12), ("idle_1", 6), ("play_2", 12), ("idle_2", 6),
                                         ("play_3", 18)])
        book.sequences("b08_%s_away" % ride, [("play_1", 12), ("idle_1", 6)])
    book.sequences("b08_goodbye", [("idle_1", 6)])
    for p in range(1, PAGES + 1):
        book.sprite("b08_p%02d_bg_1" % p, "b08_p%02d_bg_2" % p)
    for p in range(1, 5):
        book.sprite("b08_p%02d_blink_1" % p, "b08_p%02d_blink_2" % p)
    book.sprite(*["b08_p05_%s" % ride for ride in RIDES])


def ride_page(n, here):
    cls = "qv_b_eng_sub1_book08_p01"
    gaf = "gafParent/Gaf_%02d/" % n
    return page(n, cls, {
        "bg_group": book.ref("bgParent/BG_%02d" % n),
        "flash_group": book.ref("gafParent/Gaf_%02d" % n),
        "blink": [book.ref(here + "/Blink_1"), book.ref(here + "/Blink_2")],
        "clip": [book.ref(gaf + "Scene_1/Ride"), book.ref(gaf + "Scene_2/Away")],
        "touchBtn": [book.ref(here + "/FirstCanvas/FirstBtn"), book.ref(here + "/SecondCanvas/SecondBtn")]}, [
        # The first button is the character, the second the vehicle.
        highlight("Blink_1", "b08_p%02d_blink_1" % n, [-300, -60]),
        highlight("Blink_2", "b08_p%02d_blink_2" % n, [200, -80]),
        book.touch_button(here, cls, "FirstBtnClickFn", [-300, -60], [240, 300], active=False, name="FirstBtn",
                          canvas="FirstCanvas"),
        book.touch_button(here, cls, "SecondBtnClickFn", [200, -80], [380, 260], active=False, name="SecondBtn",
                          canvas="SecondCanvas")])


VEHICLE_X = [-450, -150, 150, 450]


def goodbye_page(n, here):
    return page(n, "qv_b_eng_sub1_book08_p05", {
        "bg_group": book.ref("bgParent/BG_%02d" % n),
        "flash_group": book.ref("gafParent/Gaf_%02d" % n),
        "touchCollider2D": [book.ref(here + "/" + ride.capitalize()) for ride in RIDES]}, [
        obj(ride.capitalize(), tag="Collect", position=[VEHICLE_X[k], -140], components=[
            box_collider([260, 220]), {"type": "qv_b_eng_sub1_book08_p05_Touch", "fields": {"index": k + 1}}])
        for k, ride in enumerate(RIDES)])


def page_object(n, here):
    return goodbye_page(n, here) if n == PAGES else ride_page(n, here)


def gaf(n):
    if n == PAGES:
        scenes = [obj("Scene_1", children=[animated("Friends", "b08_goodbye", "idle_1", "b08_goodbye_01")]),
                  obj("Scene_2", active=False, children=[
                      sprite_object(ride.capitalize() + "Picture", "b08_p05_%s" % ride, position=[VEHICLE_X[k], -140],
                                    order=2) for k, ride in enumerate(RIDES)])]
    else:
        ride = "b08_" + RIDES[n - 1]
        scenes = [obj("Scene_1", children=[animated("Ride", ride, "play_1", ride + "_01", play=False)]),
                  obj("Scene_2", active=False, children=[
                      animated("Away", ride + "_away", "play_1", ride + "_away_01", play=False)])]
    return obj("Gaf_%02d" % n, active=False, children=scenes)


def background(n):
    bg = states("BG_%02d" % n, [("Bg_1", "b08_p%02d_bg_1" % n), ("Bg_2", "b08_p%02d_bg_2" % n)])
    bg["active"] = False
    return bg


def document():
    content()
    return book.document(pages_of(book, PAGES, page_object), [gaf(n) for n in range(1, PAGES + 1)],
                         [background(n) for n in range(1, PAGES + 1)], camera=True)
