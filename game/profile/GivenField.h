#pragma once

#include "engine/scene/FieldCodec.h"

namespace game {

// A field whose value only the data gives: the code holds none of its own, and `diver validate`
// reports it where the data leaves it out (the kinds are listed in GivenField.cpp).
template <class T>
struct Given {
    T value{};
    bool given = false;
};

}  // namespace game

namespace engine {

// Reads as the value itself; writes null while the data has not given it.
template <class T>
struct FieldCodec<game::Given<T>> {
    static void read(game::Given<T>& v, const Json& j, LoadContext& ctx) {
        FieldCodec<T>::read(v.value, j, ctx);
        v.given = true;
    }
    static Json write(const game::Given<T>& v) {
        return v.given ? FieldCodec<T>::write(v.value) : Json();
    }
};

}  // namespace engine
