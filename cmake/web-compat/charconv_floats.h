// The browser build's libc++ (emscripten 3.1.6) has std::from_chars and std::to_chars for
// integers only. This header, put before every source of that build, adds the floating-point
// forms the game uses: from_chars in the general format, to_chars in the shortest form that
// reads back to the same value. The page has only the "C" locale, so strtod reads as from_chars.
#pragma once
#ifdef __cplusplus
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace std {

namespace pk_compat {
template <class T>
inline from_chars_result parseFloat(const char* first, const char* last, T& value) {
  // from_chars takes no leading whitespace or '+', which strtod would.
  if (first == last || *first == ' ' || *first == '+' || *first == '\t' || *first == '\n')
    return {first, errc::invalid_argument};
  std::string text(first, last);
  char* end = nullptr;
  errno = 0;
  const long double v = std::strtold(text.c_str(), &end);
  if (end == text.c_str()) return {first, errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  if (errno == ERANGE ||
      (std::isfinite(v) && std::fabs(v) > static_cast<long double>(std::numeric_limits<T>::max())))
    return {stop, errc::result_out_of_range};
  value = static_cast<T>(v);
  return {stop, errc{}};
}

template <class T>
inline to_chars_result printFloat(char* first, char* last, T value, int maxDigits) {
  char buf[64];
  int n = 0;
  for (int digits = 1; digits <= maxDigits; ++digits) {
    n = std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(value));
    if (static_cast<T>(std::strtod(buf, nullptr)) == value || !std::isfinite(value)) break;
  }
  if (n < 0 || n > last - first) return {last, errc::value_too_large};
  std::memcpy(first, buf, static_cast<std::size_t>(n));
  return {first + n, errc{}};
}
}  // namespace pk_compat

inline from_chars_result from_chars(const char* first, const char* last, float& value) {
  return pk_compat::parseFloat(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
  return pk_compat::parseFloat(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, float value) {
  return pk_compat::printFloat(first, last, value, 9);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
  return pk_compat::printFloat(first, last, value, 17);
}

}  // namespace std
#endif
