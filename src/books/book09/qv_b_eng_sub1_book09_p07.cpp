/*
 * Registers the snow page under page 1's class and BookPage, adding no field.
 */
#include "books/book09/qv_b_eng_sub1_book09_p07.h"

#include "platform/assets/registry.h"

static const auto reg = eng::Register<qv_b_eng_sub1_book09_p07>("qv_b_eng_sub1_book09_p07")
                            .BaseName("qv_b_eng_sub1_book09_p01")
                            .BaseName("BookPage");
