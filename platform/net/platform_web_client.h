#pragma once
// The web client of the platform the game was built for: libcurl on the desktop, the browser's
// fetch in the browser build. Both take `loopbackOnly` (automation runs) and serve the same
// WebClient interface.
#ifdef __EMSCRIPTEN__
#include "platform/net/fetch_web_client.h"
namespace pk {
using PlatformWebClient = FetchWebClient;
}
#else
#include "platform/net/curl_web_client.h"
namespace pk {
using PlatformWebClient = CurlWebClient;
}
#endif
