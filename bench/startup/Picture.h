#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A picture as 0x00RRGGBB values, row by row from the top.
struct TPicture {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Pixels;
};

// Reads a binary PPM (P6, 8 bits per channel), as ImageMagick's `convert in.png out.ppm` writes
// it; nothing when the file is missing or not of that form.
std::optional<TPicture> ReadPpm(const std::string& Path);
