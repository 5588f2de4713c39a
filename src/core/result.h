// A value or the display text of the failure that prevented it.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace bulutkus {

// The display text of a failure, as the user or the page will see it.
struct Error {
  std::string text;
};

// Holds either a success value of type T or an Error.
template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  Result(Error error) : state_(std::in_place_index<1>, std::move(error)) {}

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  // The success value; only valid when ok().
  T& value() & { return std::get<0>(state_); }
  const T& value() const& { return std::get<0>(state_); }
  T&& value() && { return std::get<0>(std::move(state_)); }

  // The failure's display text; only valid when !ok().
  const std::string& error() const { return std::get<1>(state_).text; }

 private:
  std::variant<T, Error> state_;
};

// Success without a value.
struct Done {};
using Status = Result<Done>;

inline Status Success() { return Done{}; }

}  // namespace bulutkus
