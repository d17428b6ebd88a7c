// The desktop keeps the settings in one file, settings.toml, in the folder SDL gives
// the game for its data, read whole at start-up and replaced whole when they change.
#include "platform/platform.h"
#include "shell/turns.h"

#include <SDL.h>

#include <cstdio>

namespace {

// The file's path, or empty (said once) when SDL gives the game no folder.
const std::string& settingsPath() {
    static const std::string path = [] {
        char* folder = SDL_GetPrefPath(prefOrganisation, prefApplication);
        if (folder == nullptr) {
            std::fprintf(stderr, "pondrith2: settings: no folder to keep them in (%s); they are not kept\n",
                         SDL_GetError());
            return std::string();
        }
        std::string whole = std::string(folder) + settingsFileName;
        SDL_free(folder);
        return whole;
    }();
    return path;
}

}  // namespace

LoadedText loadSettingsText() {
    LoadedText loaded;
    const std::string& path = settingsPath();
    if (path.empty()) return loaded;
    KeptFileRead read = readKeptFile(path, settingsTextLimit);
    if (read.state == KeptFileState::unreadable) {
        std::fprintf(stderr, "pondrith2: settings: cannot read %s (%s); playing with the defaults\n",
                     path.c_str(), read.error.c_str());
        loaded.unreadable = true;
        return loaded;
    }
    loaded.found = read.state == KeptFileState::read;
    loaded.text = std::move(read.bytes);
    return loaded;
}

bool saveSettingsText(const std::string& text) {
    static bool said = false;
    const std::string& path = settingsPath();
    if (path.empty()) return false;
    std::string error;
    if (replaceKeptFile(path, text, error)) return true;
    if (!said) {
        std::fprintf(stderr, "pondrith2: settings: cannot keep them (%s); the last ones kept stay as they were\n",
                     error.c_str());
        said = true;
    }
    return false;
}
