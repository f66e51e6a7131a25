#pragma once

#include "engine/scene/FieldKind.h"

namespace game {

// A field whose value only the data gives: the code holds none of its own, and `diver validate`
// reports it where the data leaves it out (the kinds are listed in GivenField.cpp).
template <class T>
struct Given {
    T value{};
    bool given = false;
};

// Reads as the value itself; writes null while the data has not given it.
class GivenKind : public engine::FieldKind {
  public:
    explicit GivenKind(const engine::FieldKind& value) : value_(value) {}
    void read(void* given, const engine::Json& data, engine::LoadContext& ctx) const override;
    engine::Json write(const void* given) const override;

  private:
    virtual void* value(void* given) const = 0;
    virtual bool& flag(void* given) const = 0;

    const engine::FieldKind& value_;
};

}  // namespace game

namespace engine {

template <class T>
struct NumbersOf<game::Given<T>> {
    using type = T;
};

template <class T>
struct FieldKindOf<game::Given<T>> {
    class Kind final : public game::GivenKind {
      public:
        using GivenKind::GivenKind;

      private:
        void* value(void* given) const override {
            return &static_cast<game::Given<T>*>(given)->value;
        }
        bool& flag(void* given) const override {
            return static_cast<game::Given<T>*>(given)->given;
        }
    };
    static const FieldKind& get() {
        static const Kind kind(FieldKindOf<T>::get());
        return kind;
    }
};

}  // namespace engine
