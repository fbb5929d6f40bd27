#pragma once
// The web library, opened at run time with the first web request instead of linked: linking it
// pulls in some two dozen shared libraries (TLS, compression, name lookup, directory clients)
// that every launch paid for in start-up time and memory, though most runs never download.
// Only the handful of entry points the web client calls are resolved.
#include <curl/curl.h>

#include <string>

namespace pk {

struct CurlLibrary {
  CURLcode (*globalInit)(long flags);
  CURLM* (*multiInit)();
  CURLMcode (*multiCleanup)(CURLM*);
  CURLMcode (*multiWakeup)(CURLM*);
  CURLMcode (*multiAddHandle)(CURLM*, CURL*);
  CURLMcode (*multiRemoveHandle)(CURLM*, CURL*);
  CURLMcode (*multiPerform)(CURLM*, int*);
  CURLMsg* (*multiInfoRead)(CURLM*, int*);
  CURLMcode (*multiPoll)(CURLM*, struct curl_waitfd*, unsigned int, int, int*);
  CURL* (*easyInit)();
  CURLcode (*easySetopt)(CURL*, CURLoption, ...);
  CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...);
  void (*easyCleanup)(CURL*);
  const char* (*easyStrerror)(CURLcode);
  CURLU* (*urlNew)();
  void (*urlCleanup)(CURLU*);
  CURLUcode (*urlSet)(CURLU*, CURLUPart, const char*, unsigned int);
  CURLUcode (*urlGet)(const CURLU*, CURLUPart, char**, unsigned int);
  void (*free)(void*);

  // Opens `name` once per process and name (later calls give the same answer) and initialises
  // it; any thread. nullptr with `error` set when it cannot be used.
  static const CurlLibrary* open(const std::string& name, std::string& error);
};

}  // namespace pk
