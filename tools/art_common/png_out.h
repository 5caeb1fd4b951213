// Writing a cairo surface as PNG into the run folder.
#pragma once
#include <cairo.h>

#include <string>

// Creates the folders on the way; ends the program with a message when the file cannot be written.
void save_png(cairo_surface_t* s, const std::string& path);
