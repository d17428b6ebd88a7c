#include "shell/streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

void fillClosedStandardStreams() {
    // open takes the lowest free number; going up from 0, the first one free is fd.
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) == -1 && errno == EBADF) open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    }
}
