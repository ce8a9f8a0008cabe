// Test support: an RGB raster of a page rendered by pdftoppm (binary PPM,
// maxval 255) and its pixels.
#pragma once

#include <sstream>
#include <string>

// An RGB raster from pdftoppm (binary PPM, maxval 255).
struct Raster {
    int w = 0, h = 0;
    std::string rgb;
    struct Pixel {
        int r, g, b;
    };
    Pixel at(int x, int y) const
    {
        const size_t i = 3 * (static_cast<size_t>(y) * w + x);
        return {static_cast<unsigned char>(rgb[i]), static_cast<unsigned char>(rgb[i + 1]),
                static_cast<unsigned char>(rgb[i + 2])};
    }
};

inline bool readPpm(const std::string& bytes, Raster& r)
{
    std::istringstream in(bytes);
    std::string magic;
    int maxval = 0;
    in >> magic >> r.w >> r.h >> maxval;
    in.get();
    if (magic != "P6" || maxval != 255 || r.w <= 0 || r.h <= 0)
        return false;
    r.rgb = bytes.substr(static_cast<size_t>(in.tellg()));
    return r.rgb.size() == 3 * static_cast<size_t>(r.w) * r.h;
}

