#pragma once

#include "Picture.h"

#include <string>
#include <variant>

namespace plot::test {

// Any PNG, converted to 8-bit RGB in the canvas's layout; or libpng's reason it could not be read.
std::variant<TPicture, std::string> ReadPng(const std::string& Path);

} // namespace plot::test
