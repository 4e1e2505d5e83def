"""Book 09, weather and clothes: three pairs of pages (rain, sun, wind) where the child's press
shows the weather and then dresses the child for it, a page of snow, and a last page where the
child puts on a coat, goes out to play and makes the snow fall as often as they like."""
from bookgen import Book, animated, component, obj, pages_of, sprite_object, ui_button, ui_canvas, ui_image

PAGES = 8
AMBIENCE = ["Rain_Fx", "Memi_Fx", "Wind_Fx"]

book = Book(9)


def cls(page):
    if page > 6:
        return "qv_b_eng_sub1_book09_p07" if page == 7 else "qv_b_eng_sub1_book09_p08"
    return "qv_b_eng_sub1_book09_p01" if page % 2 == 1 else "qv_b_eng_sub1_book09_p02"


def pp(page):
    return "b09_p%02d" % page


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
    for page in range(1, PAGES + 1):
        p = pp(page)
        book.sprite(p + "_bg", p + "_btn", p + "_blink")
        if page <= 6 and page % 2 == 1 or page == 7:
            book.animation(p + "_weather", ["%s_weather_%02d" % (p, i) for i in range(1, 21)],
                           [("idle_1", 1, 4), ("play_1", 5, 16), ("idle_2", 17, 20)])
        elif page <= 6:
            book.animation(p + "_child", ["%s_child_%02d" % (p, i) for i in range(1, 9)],
                           [("idle_1", 1, 4), ("idle_2", 5, 8)])
    p = pp(8)
    book.sprite(p + "_scene_1", p + "_scene_2", p + "_snow_btn")
    book.animation(p + "_coat", ["%s_coat_%02d" % (p, i) for i in range(1, 9)], [("idle_1", 1, 4), ("idle_2", 5, 8)])
    book.animation(p + "_play", ["%s_play_%02d" % (p, i) for i in range(1, 17)], [("idle_1", 1, 4), ("play_1", 5, 16)])
    book.animation(p + "_large_snow", ["%s_large_snow_%02d" % (p, i) for i in range(1, 25)], [("play_1", 1, 24)])


def tap_page(page, here):
    """Pages 1 to 7: one button over the animation, its highlight, the clip in gafParent."""
    p = pp(page)
    weather = page % 2 == 1
    handler = "FirstBtnClickFn" if weather else "SecondBtnClickFn"
    button = ui_button("TouchBtn", p + "_btn", book.binding(here, cls(page), handler), position=[0, 0], size=[360, 360])
    fields = {"clip": book.ref("gafParent/Gaf_%02d/%s" % (page, "Weather" if weather else "Child")),
              "touchBtn": book.ref(here + "/TouchCanvas/TouchBtn")}
    children = []
    if weather:
        # A UI highlight over the button.
        fields["first_blink"] = book.ref(here + "/TouchCanvas/Blink")
        blink = ui_image("Blink", p + "_blink", size=[400, 400], active=False, components=[component("EffectYoYo")])
        children.append(ui_canvas("TouchCanvas", [button, blink]))
    else:
        fields["second_blink"] = book.ref(here + "/Blink")
        children += [sprite_object("Blink", p + "_blink", active=False, order=5,
                                   components=[component("EffectYoYo_Sprite")]),
                     ui_canvas("TouchCanvas", [button])]
    return {"name": "Page_%02d" % page, "components": [component(cls(page), **fields)], "children": children}


def last_page(here):
    p = pp(8)
    return {"name": "Page_08", "components": [component(cls(8), **{
        "flash_group": book.ref(here + "/Flash_group"),
        "second_blink": book.ref(here + "/Blink"),
        "clip": [book.ref(here + "/Flash_group/Scene_1/Coat"), book.ref(here + "/Flash_group/Scene_2/Play")],
        "touchBtn": [book.ref(here + "/TouchCanvas/CoatBtn"), book.ref(here + "/TouchCanvas/SnowBtn")],
        "largeSnow_clip": book.ref("gafParent/Gaf_08/LargeSnow")})], "children": [
        obj("Flash_group", children=[
            sprite_object("Scene_1", p + "_scene_1", children=[
                animated("Coat", p + "_coat", "idle_1", p + "_coat_01", position=[-200, -40])]),
            sprite_object("Scene_2", p + "_scene_2", active=False, children=[
                animated("Play", p + "_play", "idle_1", p + "_play_01", position=[200, -40])])]),
        sprite_object("Blink", p + "_blink", active=False, position=[-200, -40], order=5,
                      components=[component("EffectYoYo_Sprite")]),
        ui_canvas("TouchCanvas", [
            ui_button("CoatBtn", p + "_btn", book.binding(here, cls(8), "SecondBtnClickFn"), position=[-200, -40],
                      size=[300, 360], active=False),
            ui_button("SnowBtn", p + "_snow_btn", book.binding(here, cls(8), "ThirdBtnClickFn"), position=[200, -40],
                      size=[300, 360], active=False)])]}


def page_object(page, here):
    return last_page(here) if page == PAGES else tap_page(page, here)


def gaf_object(page):
    p = pp(page)
    if page == PAGES:
        children = [animated("LargeSnow", p + "_large_snow", "play_1", p + "_large_snow_01", order=8, play=False,
                             active=False)]
    elif page % 2 == 1:
        children = [animated("Weather", p + "_weather", "idle_1", p + "_weather_01")]
    else:
        children = [animated("Child", p + "_child", "idle_1", p + "_child_01", position=[0, -40])]
    return obj("Gaf_%02d" % page, active=False, children=children)


def document():
    content()
    bgs = [sprite_object("BG_%02d" % page, pp(page) + "_bg", active=False) for page in range(1, PAGES + 1)]
    gafs = [gaf_object(page) for page in range(1, PAGES + 1)]
    return book.document(pages_of(book, PAGES, page_object), gafs, bgs)
