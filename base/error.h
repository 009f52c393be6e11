#pragma once
// The one error type of the portable core: a failure that ends the operation
// in progress, with a message meant for the user.
#include <stdexcept>
#include <string>

namespace linkhaul {

class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace linkhaul
