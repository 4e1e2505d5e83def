/*
 * Registers the dressing page, whose flow is TapPage's own with the highlight, lines and tap
 * sequence filled in.
 */
#include "books/book09/qv_b_eng_sub1_book09_p02.h"

#include "platform/assets/registry.h"

// TapPage's clip and touchBtn are listed beside this class's own field.
static const auto reg = eng::Register<qv_b_eng_sub1_book09_p02>("qv_b_eng_sub1_book09_p02")
                            .BaseName("BookPage")
                            .Field("second_blink", &qv_b_eng_sub1_book09_p02::second_blink)
                            .Field("clip", &qv_b_eng_sub1_book09_p02::clip)
                            .Field("touchBtn", &qv_b_eng_sub1_book09_p02::touchBtn)
                            .Method("SecondBtnClickFn", &qv_b_eng_sub1_book09_p02::SecondBtnClickFn);
