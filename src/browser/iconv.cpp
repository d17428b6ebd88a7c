// The browser build only. The C library's iconv carries 130 KB of East Asian character
// set tables, an eighth of the whole download, and the game converts no text between
// character sets: SDL's only users of it are clipboards and window titles of other
// systems, and SDL_ttf turns the HUD's Latin-1 into UTF-8 itself. Defined here, the
// linker takes these instead of the library's: every conversion is refused, as
// iconv_open does for a character set it does not know, and SDL's callers are ready
// for that.
#include <iconv.h>

#include <cerrno>

extern "C" {

iconv_t iconv_open(const char*, const char*) {
    errno = EINVAL;
    return reinterpret_cast<iconv_t>(-1);
}

size_t iconv(iconv_t, char**, size_t*, char**, size_t*) {
    errno = EBADF;
    return static_cast<size_t>(-1);
}

int iconv_close(iconv_t) { return 0; }

}  // extern "C"
