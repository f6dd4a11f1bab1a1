/*
 * Converts between software canvases and PNG files with libpng's simplified API, as 8-bit RGBA in
 * both directions. Writing takes rows top first and encodes them in memory before the file is
 * written; reading decodes the whole picture, then paints it pixel by pixel into a new canvas,
 * whose rows count from the bottom.
 */
#include "platform/headless/png_file.h"

#include <png.h>

#include <cstring>
#include <string>

#include "platform/file_write.h"

namespace sl {

bool WritePng(const SoftwareCanvas& canvas, const std::string& path, std::string& error) {
  const std::vector<std::uint8_t> rows = canvas.TopDownRgba();
  return WritePngRgba(path, canvas.width(), canvas.height(), rows.data(), error);
}

bool WritePngRgba(const std::string& path, int width, int height, const std::uint8_t* rows,
                  std::string& error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  // Encoded in memory first, then written whole: a full disk never leaves half a picture.
  png_alloc_size_t size = 0;
  // This macro passes no output buffer, so libpng only works out the byte count. The zero stride
  // means tightly packed rows.
  if (!png_image_write_get_memory_size(image, size, 0, rows, 0, nullptr)) {
    error = path + ": cannot write the picture (" + image.message + ")";
    return false;
  }
  std::string bytes(size, '\0');
  if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, rows, 0, nullptr)) {
    error = path + ": cannot write the picture (" + image.message + ")";
    return false;
  }
  // size now holds the bytes really written, so the string is cut to that.
  bytes.resize(size);
  return WriteFileWhole(path, bytes, error);
}

bool ReadPng(const std::string& path, SoftwareCanvas& out, std::string& error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    error = path + ": cannot read the picture (" + image.message + ")";
    return false;
  }
  image.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> rows(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rows.data(), 0, nullptr)) {
    error = path + ": cannot read the picture (" + image.message + ")";
    png_image_free(&image);
    return false;
  }
  const int w = static_cast<int>(image.width), h = static_cast<int>(image.height);
  SoftwareCanvas canvas(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The flip between top-first file rows and bottom-first canvas rows: in a 4 by 3 picture, x
      // 1 and y 0 read row 2, at byte (2 * 4 + 1) * 4 = 36.
      const std::uint8_t* p = &rows[(static_cast<std::size_t>(h - 1 - y) * w + x) * 4];
      // The file's alpha is not used; each pixel is painted opaque.
      canvas.FillRect({static_cast<float>(x), static_cast<float>(y), 1, 1},
                      {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1});
    }
  // Assigned only here, so a failed read leaves out as it was.
  out = std::move(canvas);
  return true;
}

}  // namespace sl
