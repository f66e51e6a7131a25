#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>

namespace game {

// The rows of an enum, one per value in the enum's order, each with its data name; Key is the
// row's member holding its value. Built at compile time, so a row out of order does not compile.
template <auto Key, class Row, std::size_t N>
class EnumTable {
  public:
    using Enum = std::remove_cvref_t<decltype(std::declval<Row>().*Key)>;

    consteval explicit EnumTable(const std::array<Row, N>& rows) : rows_(rows) {
        for (std::size_t i = 0; i < N; ++i) {
            if (static_cast<std::size_t>(rows_[i].*Key) != i) throw "rows out of the enum's order";
            values_[i] = rows_[i].*Key;
        }
    }

    const std::array<Enum, N>& values() const { return values_; }
    const Row& operator[](Enum value) const { return rows_[static_cast<std::size_t>(value)]; }
    std::optional<Enum> fromName(std::string_view name) const {
        for (const Row& row : rows_) {
            if (row.name == name) return row.*Key;
        }
        return std::nullopt;
    }

  private:
    std::array<Row, N> rows_;
    std::array<Enum, N> values_{};
};

template <auto Key, class Row, std::size_t N>
consteval EnumTable<Key, Row, N> enumTable(const std::array<Row, N>& rows) {
    return EnumTable<Key, Row, N>(rows);
}

}  // namespace game
