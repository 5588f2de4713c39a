#pragma once

#include <gio/gio.h>

#include <cstddef>
#include <string>

namespace bulutkus::gtk {

// A stream over `bytes` whose first read gives at most `first_read` bytes and every later read as
// many as asked for. It is pollable and always readable, so WebKit reads it on the main loop
// without helper threads. Transfer full.
GInputStream* NewAnswerStream(std::string bytes, std::size_t first_read);

}  // namespace bulutkus::gtk
