#pragma once
// The page's side of the browser host: functions of web_canvas.js, web_audio.js and web_page.js
// (linked with --js-library). Strings are UTF-8 with their length; colours are 0..255 channels with
// an alpha of 0..1; canvas coordinates are pixels from the top-left corner.
#include <cstdint>

extern "C" {

// --- canvas (web_canvas.js) --------------------------------------------------------------------
void pb_canvas_setup(int width, int height);
void pb_canvas_begin(int r, int g, int b, float a, int covered);
void pb_canvas_fill_rect(float x, float y, float w, float h, int r, int g, int b, float a);
void pb_canvas_fill_round_rect(float x, float y, float w, float h, float radius, int r, int g, int b,
                               float a);
void pb_canvas_upload_sprite(double id, const std::uint8_t* rgba, int w, int h);
void pb_canvas_free_sprite(double id);
void pb_canvas_draw_sprite(double id, float x, float y, float w, float h, int r, int g, int b, float a);
// Lines split at '\n'; halign 0 left, 1 centre, 2 right; valign 0 top, 1 middle, 2 bottom.
void pb_canvas_text(const char* utf8, int len, float x, float y, float w, float h, float size, int bold,
                    int halign, int valign, float advance, int r, int g, int b, float a, float outline,
                    int or_, int og, int ob, float oa);
void pb_canvas_end();
// 1: draw on the layer (a canvas of the page's own, the frame's stable start) from now on; 0: on the
// page's canvas again; 2: copy the layer onto it. For checks, 3: draw on a second canvas from now
// on; 4: compare it with the page's canvas, and draw there again. 5: draw on the background's canvas
// (another of the page's own) from now on; 6: copy it onto the canvas in use. 7: the page's canvas
// keeps the last frame as it is.
void pb_canvas_layer(int what);
// 1 once after the browser gave a canvas back blank (a context lost and restored).
int pb_canvas_restored();
// Whether each frame is drawn a second time, one draw after another, and compared (a page test's).
int pb_canvas_checking();
void pb_canvas_push_clip(float x, float y, float w, float h);
void pb_canvas_pop_clip();
// Width of one line of text at this font, in canvas pixels.
double pb_canvas_measure(const char* utf8, int len, float size, int bold);

// --- sound (web_audio.js) ----------------------------------------------------------------------
// A sound buffer made from mono samples; returns its id (> 0), or 0 without WebAudio.
int pb_audio_upload(const float* samples, int count, int sampleRate);
void pb_audio_free(int buffer);
// channel: 0 effects, 1 music (each with the player's gain).
void pb_audio_play(int voice, int buffer, double seconds, float volume, int loop, int channel);
void pb_audio_channel_gain(int channel, float gain);
// 1: the page is away, every voice holds; 0: they go on.
void pb_audio_pause(int paused);
void pb_audio_stop(int voice);
int pb_audio_playing(int voice);
void pb_audio_volume(int voice, float volume);
void pb_audio_master(float volume);

// --- the page (web_page.js) --------------------------------------------------------------------
// Starts forwarding pointer and key events to pb_web_pointer / pb_web_key / pb_web_cancel; the
// browser's back navigation arrives as Key::Back.
// The host is handed to the page, which gives it back with every event it passes on.
void pb_page_listen(void* host);
// The game pads' buttons pressed since the last call (the Gamepad API, polled once a frame), as
// bits by the number of their eng::Key.
int pb_page_pad_presses();
// Called after every frame, with the scene's name when it changed (else len -1); the first call
// removes the loading text.
void pb_page_frame_drawn(const char* scene, int len);
// 1 when the page can vibrate the device (a phone's browser with a touch screen).
int pb_page_can_vibrate();
void pb_page_vibrate(int ms);
// The page's width, height and safe-area insets at the top and the bottom, in CSS pixels, into
// out[0..3] (read once at start: the game's screen is made in the page's shape).
void pb_page_screen(double* out);
// Leaves the page as the browser's back would (the game's quit on the title).
void pb_page_leave();
void pb_page_error(const char* text, int len);
void pb_page_log(int error, const char* text, int len);
// The page's query string without '?' (UTF-8, malloc'ed; the caller frees it).
char* pb_page_query();

// Saved data in the browser's storage; keys are file paths.
// Returns the length and sets *out to a malloc'ed copy (the caller frees it), or -1 when absent.
int pb_store_read(const char* key, int keyLen, char** out);
// 1 when stored; 0 with the reason in *error (malloc'ed) when the browser refused (quota, disabled).
int pb_store_write(const char* key, int keyLen, const char* data, int dataLen, char** error);
int pb_store_exists(const char* key, int keyLen);
// 1 when the entry is gone (or was never there).
int pb_store_remove(const char* key, int keyLen);

// The pictures and sounds kept in the page's IndexedDB (web_storage.hpp): writes the entries of this
// key that the page read before the start into the folder dir, removes the others, and returns 1;
// 0 where there is no IndexedDB to keep them in.
int pb_cache_open(const char* dir, int dirLen, const char* key, int keyLen);
// A file of that folder written (renamed into place) or removed: kept or removed in the background.
void pb_cache_put(const char* path, int len);
void pb_cache_remove(const char* path, int len);
// A file of that folder looked up (those of the first frame are read before the start next time).
void pb_cache_used(const char* path, int len);
// 2 while the page still reads the kept entries that its first screens looked up last time, 1 while
// it reads the others, 0 when all are in the folder.
int pb_cache_loading();

int pb_page_open_link(const char* url, int len);
// url (may be empty) goes as the share sheet's link; where the text is copied instead, after it.
void pb_page_share_text(const char* text, int textLen, const char* subject, int subjectLen, const char* url,
                        int urlLen);
void pb_page_share_image(const char* name, int nameLen, const char* message, int messageLen,
                         const char* subject, int subjectLen, const char* url, int urlLen);
// Saves the canvas as drawn as a PNG download of that name.
void pb_page_save_screenshot(const char* name, int nameLen);
}
