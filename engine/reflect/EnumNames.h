#pragma once

#include <array>
#include <string_view>

namespace engine {

// Names of an enum's values: declare, next to the enum,
//   constexpr auto ReflectEnum(MyEnum) { return std::array{engine::EnumName{"A", MyEnum::A}, ...};
//   }
// An enum reads from its integer value or, with names, from a name; it is written as its integer.
template <class E>
struct EnumName {
    std::string_view name;
    E value;
};

}  // namespace engine
