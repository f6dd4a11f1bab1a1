// PNG files of a software canvas, through libpng.
#pragma once
#include <cstdint>
#include <string>

#include "platform/software_canvas.h"

namespace sl {

// Writes the canvas as an 8-bit RGBA PNG. False with a message naming the file on failure.
bool WritePng(const SoftwareCanvas& canvas, const std::string& path, std::string& error);
// Writes rows of 8-bit RGBA pixels, the top row first.
bool WritePngRgba(const std::string& path, int width, int height, const std::uint8_t* topDownRgba,
                  std::string& error);
// Reads a PNG back into a canvas (tests, comparisons). False with a message on failure.
bool ReadPng(const std::string& path, SoftwareCanvas& out, std::string& error);

}  // namespace sl
