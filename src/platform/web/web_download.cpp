// A file handed to the player: the page makes it a download.
#include <emscripten.h>

#include "platform/web/web_device.h"

// The slice copies the bytes out of the heap, so the caller may free them on return; the URL
// outlives the click by a minute because the browser may still be reading it.
EM_JS(void, page_download, (const char* name, const unsigned char* bytes, int size), {
  const blob = new Blob([HEAPU8.slice(bytes, bytes + size)], {type: 'application/octet-stream'});
  const link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = UTF8ToString(name);
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 60000);
});

// True means only that the page was asked: the click reports no outcome.
bool web_download(const std::string& name, const std::string& bytes, std::string&) {
  // The size travels with the pointer, so zero bytes inside the data survive.
  page_download(name.c_str(), reinterpret_cast<const unsigned char*>(bytes.data()), (int)bytes.size());
  return true;
}
