#pragma once
// Builds one visitor for std::visit out of several lambdas.

namespace lwk {

template <typename... F>
struct Overloaded : F... {
  using F::operator()...;
};

}  // namespace lwk
