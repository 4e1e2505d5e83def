"""Book 09, weather and clothes: three pairs of pages (rain, sun, wind) where the child's press
shows the weather and then dresses the child for it, a page of snow, and a last page where the
child puts on a coat, goes out to play and makes the snow fall as often as they like."""
from bookgen import Book, animated, highlight, obj, page, pages_of, sprite_object, ui_button, ui_canvas, ui_highlight

PAGES = 8
AMBIENCE = ["Rain_Fx", "Memi_Fx", "Wind_Fx"]

book = Book(9)


def cls(number):
    if number > 6:
        return "qv_b_eng_sub1_book09_p07" if number == 7 else "qv_b_eng_sub1_book09_p08"
    return "qv_b_eng_sub1_book09_p01" if number % 2 == 1 else "qv_b_eng_sub1_book09_p02"


def pp(number):
    return "b09_p%02d" % number


def content():
    for pair in range(3):
        n = pair + 2
        book.clip("%d_1" % n, 1.8 + 0.1 * pair)
        book.clip("%d_2" % n, 1.2)
        book.clip("%d_5" % n, 1.6 + 0.1 * pair)
        book.clip("%d_6" % n, 1.3)
        book.clip(AMBIENCE[pair], 3.0)
    book.clip("5_1", 1.8)
    for line, seconds in [("5_4", 1.2), ("5_5", 1.5), ("5_6", 1.4), ("5_7", 1.6)]:
        book.clip(line, seconds)
    book.clip("fun", 0.8)
    book.book_key_clips()

    book.ui_sprites()
    # 12 frames a second: an idle pass lasts 1/3 s, the weather's "play_1" 1 s, the big snow 2 s.
    for number in range(1, PAGES):
        p = pp(number)
        book.sprite(p + "_blink")
        if number % 2 == 1:
            book.sequences(p + "_weather", [("idle_1", 4), ("play_1", 12), ("idle_2", 4)])
        else:
            book.sequences(p + "_child", [("idle_1", 4), ("idle_2", 4)])
    p = pp(8)
    book.sprite(p + "_blink", p + "_scene_1", p + "_scene_2", p + "_coat_btn", p + "_snow_btn")
    book.sequences(p + "_coat", [("idle_1", 4), ("idle_2", 4)])
    book.sequences(p + "_play", [("idle_1", 4), ("play_1", 12)])
    book.sequences(p + "_large_snow", [("play_1", 24)])


def tap_page(number, here):
    """Pages 1 to 7: one button over the animation, its highlight, the clip in gafParent. The
    weather pages light a UI highlight, the clothes pages a sprite one."""
    p = pp(number)
    weather = number % 2 == 1
    fields = {"clip": book.ref("gafParent/Gaf_%02d/%s" % (number, "Weather" if weather else "Child")),
              "touchBtn": book.ref(here + "/TouchCanvas/TouchBtn")}
    if weather:
        fields["first_blink"] = book.ref(here + "/BlinkCanvas/Blink")
        blink = ui_highlight("Blink", p + "_blink", [0, 0], [400, 400])
    else:
        fields["second_blink"] = book.ref(here + "/Blink")
        blink = highlight("Blink", p + "_blink", [0, -40])
    button = book.touch_button(here, cls(number), "FirstBtnClickFn" if weather else "SecondBtnClickFn",
                               [0, 0] if weather else [0, -40], [360, 360])
    return page(number, cls(number), fields, [blink, button])


def last_page(here):
    p = pp(8)
    return page(8, cls(8), {
        "flash_group": book.ref(here + "/Flash_group"),
        "second_blink": book.ref(here + "/Blink"),
        "clip": [book.ref(here + "/Flash_group/Scene_1/Coat"), book.ref(here + "/Flash_group/Scene_2/Play")],
        "touchBtn": [book.ref(here + "/TouchCanvas/CoatBtn"), book.ref(here + "/TouchCanvas/SnowBtn")],
        "largeSnow_clip": book.ref("gafParent/Gaf_08/LargeSnow")}, [
        obj("Flash_group", children=[
            sprite_object("Scene_1", p + "_scene_1", children=[
                animated("Coat", p + "_coat", "idle_1", p + "_coat_01", position=[-200, -40])]),
            sprite_object("Scene_2", p + "_scene_2", active=False, children=[
                animated("Play", p + "_play", "idle_1", p + "_play_01", position=[200, -40])])]),
        highlight("Blink", p + "_blink", [-200, -40]),
        ui_canvas("TouchCanvas", [
            ui_button("CoatBtn", p + "_coat_btn", book.binding(here, cls(8), "SecondBtnClickFn"), position=[-200, -40],
                      size=[300, 360], active=False),
            ui_button("SnowBtn", p + "_snow_btn", book.binding(here, cls(8), "ThirdBtnClickFn"), position=[200, -40],
                      size=[300, 360], active=False)])])


def page_object(number, here):
    return last_page(here) if number == PAGES else tap_page(number, here)


def gaf_object(number):
    p = pp(number)
    if number == PAGES:
        children = [animated("LargeSnow", p + "_large_snow", "play_1", p + "_large_snow_01", order=8, play=False,
                             active=False)]
    elif number % 2 == 1:
        children = [animated("Weather", p + "_weather", "idle_1", p + "_weather_01")]
    else:
        children = [animated("Child", p + "_child", "idle_1", p + "_child_01", position=[0, -40])]
    return obj("Gaf_%02d" % number, active=False, children=children)


def document():
    content()
    gafs = [gaf_object(number) for number in range(1, PAGES + 1)]
    return book.document(pages_of(book, PAGES, page_object), gafs, book.backgrounds(PAGES))
