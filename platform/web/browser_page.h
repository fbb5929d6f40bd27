#pragma once
// The browser page around the game (browser build only). The platform's adaptations to a page,
// each small, live here and in page/game.js:
// - the frame loop is the browser's animation frames (emscripten's main loop at the display's
//   rate), not a loop with a sleep: a page must return to the browser after every frame, and a
//   hidden tab gets no frames, so its level stands still until the player is back;
// - there are no threads: web requests (platform/net/fetch_web_client) and the connectivity
//   check's ping (platform/adsdk/network_ping) complete from the browser's event loop on the
//   main thread; the ping is a timed request to the page's own origin, as a page has no ICMP;
// - reachability follows the browser's online state (never above what the settings allow);
// - the URL opener opens a new tab through the desktop's allow-list (platform/app/url_opener);
// - nothing is loaded at run time (no dlopen): the mixer is the game's own on SDL's audio,
//   which mixes on the main thread in larger buffers than the desktop's (SdlAudioDevice), and
//   starts on the player's first tap or key (page/game.js);
// - a phone's back key is the game's back key (an Escape), not the way out of the page
//   (page/game.js keeps an entry of its own in the history for it);
// - full screen needs the player's gesture: the page asks once, at the first tap on a phone, and
//   the game's Fullscreen setting asks in the frame of the tap on it (app/browser_run.cpp);
// - Quit ends the game without closing anything (a page cannot close its own tab): no more
//   frames, its progress written back, and the page says so (app/browser_run.cpp);
// - a page has no command line: its address may pick one of the settings presets shipped with
//   the game (?settings=NAME, checked by the settings against a fixed pattern and looked up in
//   their own folder only, never taken as a path or an address);
// - the page's loading screen is the start scene's own picture (rendered by the build), and the
//   start scene counts the time it was seen toward its wait (Application::takeStartPictureSeen),
//   so the picture stays up for the designed time in all and the menu comes that much sooner;
// - the data directory is the origin's IndexedDB, mounted before the game starts and written
//   back whenever a file in it changed (BrowserStorage).
#include <string>

namespace pk::browser_page {

// Whether the page's storage could not be opened (a private window, a refused quota): the game
// then runs on what it has in memory, and the page shows one notice.
bool storageRefused();
// The page address's ?settings= value as given ("" without one); the settings check it.
std::string settingsPresetAsked();
// Seconds the page has shown the start scene's picture while the game loaded (0 when it did not).
float startPictureSeen();
// The game drew its first frame: the page takes the picture away, the canvas shows the same.
void firstFrameShown();
// Whether the browser says it is online.
bool online();
// The GPU behind the page's WebGL, as far as the browser tells ("" when it keeps it to itself).
std::string webglRenderer();
// Whether that is a rasteriser on the CPU (the browser's own software path, a machine with no
// GPU): the renderer then takes its software options, and the canvas no multisampling. A page
// has one WebGL context per canvas, so this is asked of a probe before the game's is made.
bool softwareWebgl();

}  // namespace pk::browser_page
