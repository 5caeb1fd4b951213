// PNG output shared by the art generators.
#include "art_common/png_out.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

// Creates parent folders, flushes pending drawing and writes the PNG; the folder error goes unread
// because the write's own status decides whether to exit.
void save_png(cairo_surface_t* s, const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  cairo_surface_flush(s);
  if (cairo_surface_write_to_png(s, path.c_str()) != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    std::exit(1);
  }
}
