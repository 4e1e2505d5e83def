"""Book 10, where is the ball: on page 1 the ball is kicked higher and higher until it flies
away; on pages 2 to 5 the child opens one hiding place per page and finds an animal, on page 6
the ball; on page 7 six friends kick the ball round without end and laugh when touched
(colliders with their touch helpers)."""
from bookgen import Book, animated, box_collider, highlight, obj, page, pages_of, sprite_object

PAGES = 7
# Who hides on pages 2 to 6, with their sound clips.
HIDERS = [("fox", "Fox"), ("cat", "Cat"), ("mouse", "Mouse"), ("snake", "Snake"), ("ball", "BallPass")]
# The friends of page 7, in the order of their numbers 1 to 6 (and of their laughs).
FRIENDS = ["Bunny", "Fox", "Mouse", "Cat", "Snake", "Mole"]
LAUGHS = ["Buny_Smile", "Fox_Smile", "Mouse_Smile", "Cat_Smile", "Snake_Smile", "Moly_Smile"]

book = Book(10)


def content():
    book.clip("2_1", 1.6)
    book.clip("2_2", 0.9)
    for p in range(5):
        n = p + 3
        for clip, base in [("_1", 1.5), ("_2", 1.2), ("_4", 1.3)]:
            book.clip("%d%s" % (n, clip), base + 0.1 * p)
    for _, sound in HIDERS:
        book.clip(sound, 1.2 if sound == "BallPass" else 1.0)
    book.clip("8_1", 1.6)
    book.clip("8_2", 1.4)
    for laugh in LAUGHS:
        book.clip(laugh, 0.8)
    book.clip("Kick", 0.3)
    book.book_key_clips()

    book.ui_sprites()
    # 12 frames a second: the kick of page 1 lasts 2 s, a hiding place opens in 1 s, a
    # friend's laugh is 1 s and the ball passes from one friend to the next in 0.5 s.
    book.sequences("b10_kick", [("idle_1", 6), ("play_1", 24), ("idle_2", 6)])
    for hider, _ in HIDERS:
        book.sequences("b10_hide_%s" % hider, [("idle_1", 6), ("play_1", 12), ("idle_2", 6)])
    for friend in FRIENDS:
        book.sequences("b10_friend_%s" % friend.lower(), [("idle_1", 6), ("play_1", 12)])
    book.sequences("b10_ball", [("idle_%d" % k, 6) for k in range(1, 7)])
    for p in range(2, 7):
        book.sprite("b10_p%02d_hiding" % p, "b10_p%02d_blink" % p, "b10_p%02d_text_1" % p, "b10_p%02d_text_2" % p)


def kick_page(n, here):
    return page(n, "qv_b_eng_sub1_book10_p01", {"clip": book.ref("gafParent/Gaf_%02d/Ball" % n)}, [])


def hiding_page(n, here):
    cls = "qv_b_eng_sub1_book10_p02"
    hider = HIDERS[n - 2][0]
    return page(n, cls, {
        "flash_group": book.ref("gafParent/Gaf_%02d" % n),
        "text_group": book.ref(here + "/Texts"),
        "blink": book.ref(here + "/Blink"),
        "touchBtn": book.ref(here + "/TouchCanvas/TouchBtn"),
        "clip": book.ref("gafParent/Gaf_%02d/Scene_2/%s" % (n, hider.capitalize()))}, [
        obj("Texts", children=[sprite_object("Text_1", "b10_p%02d_text_1" % n, position=[0, 250], order=6),
                               sprite_object("Text_2", "b10_p%02d_text_2" % n, position=[0, 250], order=6,
                                             active=False)]),
        highlight("Blink", "b10_p%02d_blink" % n, [200, -80]),
        book.touch_button(here, cls, "TouchBtnClickFn", [200, -80], [320, 280])])


FRIEND_SPOTS = [[-500, -60], [-300, -160], [-100, -60], [100, -160], [300, -60], [500, -160]]


def play_page(n, here):
    gaf = "gafParent/Gaf_%02d/" % n
    return page(n, "qv_b_eng_sub1_book10_p07", {
        "touchCollider2D": [book.ref(here + "/" + friend) for friend in FRIENDS],
        "clip": [book.ref(gaf + "Friend_%d" % k) for k in range(1, 7)],
        "ball_clip": book.ref(gaf + "Ball")}, [
        obj(friend, tag="Collect", position=FRIEND_SPOTS[k], components=[
            box_collider([180, 220]), {"type": "qv_b_eng_sub1_book10_p07_Touch", "fields": {"index": k + 1}}])
        for k, friend in enumerate(FRIENDS)])


def page_object(n, here):
    if n == 1:
        return kick_page(n, here)
    if n == PAGES:
        return play_page(n, here)
    return hiding_page(n, here)


def gaf(n):
    if n == 1:
        children = [animated("Ball", "b10_kick", "idle_1", "b10_kick_01")]
    elif n == PAGES:
        children = [animated("Friend_%d" % k, "b10_friend_" + friend.lower(), "idle_1",
                             "b10_friend_%s_01" % friend.lower(), position=FRIEND_SPOTS[k - 1])
                    for k, friend in enumerate(FRIENDS, start=1)]
        children.append(animated("Ball", "b10_ball", "idle_1", "b10_ball_01", position=[0, 120], order=4,
                                 play=False, active=False))
    else:
        hider = HIDERS[n - 2][0]
        children = [obj("Scene_1", children=[sprite_object("Hiding", "b10_p%02d_hiding" % n, position=[200, -80])]),
                    obj("Scene_2", active=False, children=[
                        animated(hider.capitalize(), "b10_hide_" + hider, "idle_1", "b10_hide_%s_01" % hider,
                                 position=[200, -80])])]
    return obj("Gaf_%02d" % n, active=False, children=children)


def document():
    content()
    return book.document(pages_of(book, PAGES, page_object), [gaf(n) for n in range(1, PAGES + 1)],
                         book.backgrounds(PAGES), camera=True)
