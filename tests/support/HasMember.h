// Whether a proxy class declares a member: ULVO_HAS_MEMBER(Trait, expr)
// defines Trait<M>, true where expr (written over M) compiles, so that a test
// calls a member only on the classes that have it (`if constexpr`).
#pragma once

#include <type_traits>
#include <utility>

#define ULVO_HAS_MEMBER(trait, expr)                      \
    template <typename M, typename = void>                 \
    struct trait : std::false_type {};                     \
    template <typename M>                                  \
    struct trait<M, std::void_t<decltype(expr)>> : std::true_type {};
