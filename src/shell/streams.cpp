#include "shell/streams.h"

#include "platform/platform.h"

void fillClosedStandardStreams() {
    useParentConsole();
    // Going up from 0, so each one opened takes its own number.
    for (int fd = 0; fd <= 2; ++fd) {
        if (!standardStreamOpen(fd)) openNullDeviceAs(fd);
    }
}
