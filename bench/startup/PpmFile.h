#pragma once

#include "Picture.h"

#include <optional>
#include <string>

using plot::test::TPicture;

// Reads a binary PPM (P6, 8 bits per channel), as ImageMagick's `convert in.png out.ppm` writes
// it; nothing when the file is missing or not of that form.
std::optional<TPicture> ReadPpm(const std::string& Path);
