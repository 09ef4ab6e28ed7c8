#pragma once
// What the host asks of its page script (library_tressoria.js), and what the
// page calls back (exported from main.cpp).

extern "C" {
// Sound.
void tressoria_audio_effect(const char* path);
void tressoria_audio_music(const char* path, int loop);
void tressoria_audio_volume(float volume);
void tressoria_audio_pause();
void tressoria_audio_resume();
void tressoria_audio_stop_effects();
// The window: CSS size and device pixel ratio.
double tressoria_window_width();
double tressoria_window_height();
double tressoria_pixel_ratio();
void tressoria_place_canvas(double x, double y, double width, double height, int pixelWidth,
                            int pixelHeight);
// The back gesture: keeps one history entry of our own to catch it.
void tressoria_guard_back();
// Leaves for the page that linked here; stays when there is none.
void tressoria_leave();
// Opens a checked web address in a new tab, with no way back to this page.
void tressoria_open_tab(const char* url);
// Offers the file at `path` (in the writable folder) as a download named `name`.
void tressoria_download(const char* path, const char* name);
// The writable folder is written through to the browser's storage.
void tressoria_storage_flush();
// The first frame is on screen: the rest of the pack may come now.
void tressoria_first_frame();
int tressoria_assets_ready();
// The screen named by the page address (?start=Name), or "".
void tressoria_start_screen(char* out, int size);
// One line to the console.
void tressoria_print(const char* line);
}
