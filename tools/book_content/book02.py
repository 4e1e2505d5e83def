"""Book 02, good morning and good night: the child wakes up, kisses the family good morning,
gets sleepy as the moon rises, kisses them good night and falls asleep. Pages 1 and 6 only tell;
on the others the child taps to kiss the one it greets."""
from bookgen import Book, animated, highlight, obj, pages_of

PAGES = 10
# Whom the child greets on each kiss page.
FAMILY = {2: "mommy", 3: "daddy", 4: "grandpa", 5: "grandma", 7: "grandma", 8: "grandpa", 9: "daddy", 10: "mommy"}

book = Book(2)


def page_class(page):
    return "qv_b_eng_sub1_book02_p%02d" % (page if page in (1, 5, 6, 10) else 2)


def content():
    for name, seconds in [("B02_03", 1.6), ("B02_04", 1.4), ("B02_06", 2.0),
                          ("B02_62", 1.8), ("B02_63-2", 1.5), ("B02_64", 1.7)]:
        book.clip(name, seconds)
    for i, name in enumerate(["3-1", "3-2", "4-1", "4-2", "6-1", "6-2", "7-1", "7-2"]):
        book.clip(name, 1.5 + 0.05 * i)
    for name, seconds in [("B02_20_01", 0.9), ("B02_21_01", 0.8), ("B02_32_01", 1.0), ("B02_33_01", 0.7)]:
        book.clip(name, seconds)
    book.clip("B02_23", 0.6)  # the kiss
    book.clip("Snoze", 2.0)
    book.clip("ChangeSunMoon", 1.5)
    book.book_key_clips()

    book.ui_sprites()
    book.sprite("b02_blink")
    # 12 frames a second: an "idle_1" pass lasts 0.5 s, a kiss ("idle_2") 1 s.
    book.sequences("b02_child", [("idle_1", 6), ("play_1", 12), ("idle_2", 6)])
    for who in ["kid", "mommy", "daddy", "grandpa", "grandma"]:
        book.sequences("b02_" + who, [("idle_1", 6), ("idle_2", 12)])
    book.sequences("b02_heart", [("Default", 8)])
    book.sequences("b02_sunmoon", [("idle_1", 6), ("play_1", 12), ("idle_2", 6)])
    book.sequences("b02_sleep", [("idle_1", 6), ("idle_2", 12)])


def kissers(page):
    return [animated("Adult", "b02_" + FAMILY[page], "idle_1", "b02_%s_01" % FAMILY[page], position=[-160, 0]),
            animated("Kid", "b02_kid", "idle_1", "b02_kid_01", position=[160, -40]),
            animated("Heart", "b02_heart", "Default", "b02_heart_01", position=[0, 170], order=4, wrap="Once",
                     play=False)]


def gaf(page):
    name = "Gaf_%02d" % page
    if page == 1:
        return obj(name, active=False, children=[animated("Child", "b02_child", "idle_1", "b02_child_01")])
    if page == 6:
        return obj(name, active=False)
    if page in (5, 10):
        second = "b02_sunmoon" if page == 5 else "b02_sleep"
        return obj(name, active=False, children=[
            obj("FirstFlash", children=kissers(page)),
            obj("SecondFlash", active=False, children=[
                animated("Second", second, "idle_1", second + "_01", play=False)])])
    return obj(name, active=False, children=kissers(page))


def page_object(page, here):
    cls = page_class(page)
    gaf_path = "gafParent/Gaf_%02d/" % page
    if page == 1:
        return {"components": [{"type": cls, "fields": {"firstClip": book.ref(gaf_path + "Child")}}]}
    if page == 6:
        return {"components": [{"type": cls}]}
    scene = gaf_path + ("FirstFlash/" if page in (5, 10) else "")
    fields = {"adultClip": book.ref(scene + "Adult"), "kidClip": book.ref(scene + "Kid"),
              "blink": book.ref(here + "/Blink"), "heartClip": book.ref(scene + "Heart"),
              "touchBtn": book.ref(here + "/TouchCanvas/TouchBtn")}
    if page in (5, 10):
        fields.update({"firstFlash": book.ref(gaf_path + "FirstFlash"),
                       "secondFlash": book.ref(gaf_path + "SecondFlash"),
                       "secondClip": book.ref(gaf_path + "SecondFlash/Second")})
    return {"components": [{"type": cls, "fields": fields}], "children": [
        highlight("Blink", "b02_blink", [0, 0]),
        book.touch_button(here, cls, "CollectFn", [0, 0], [560, 420])]}


def document():
    content()
    bgs = book.backgrounds(PAGES)
    gafs = [gaf(p) for p in range(1, PAGES + 1)]
    return book.document(pages_of(book, PAGES, page_object), gafs, bgs)
