#pragma once
// One visitor made of several lambdas, for std::visit over a message variant.

namespace engine {

template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace engine
