// The floor of the page's download: the smallest program Emscripten makes a page of, built with the
// game's own optimisation and exception settings (tools/web-wire.sh).
#include <emscripten/emscripten.h>

int main() {
  emscripten_run_script("document.title = 'minimal'; window.__ready = true;");
  return 0;
}
