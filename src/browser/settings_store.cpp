// The browser keeps the settings' text in the page's local storage, under one name.
// A storage that refuses (private browsing, a full quota, storage switched off, a
// page not allowed to have any) throws in the page: caught here, the game plays with
// the defaults and says so once on the console.
#include "shell/turns.h"

#include <emscripten.h>

#include <algorithm>

namespace {

// The text's length in UTF-8 bytes, held in the page until it is copied; -1 when
// nothing is kept, -2 when the storage cannot be read.
EM_JS(int, measureKeptSettings, (), {
    try {
        var text = window.localStorage.getItem("pondrith2/settings.toml");
        if (text === null) return -1;
        Module["keptSettingsText"] = text;
        return lengthBytesUTF8(text);
    } catch (e) {
        console.error("pondrith2: settings: the page storage cannot be read (" + e + "); playing with the defaults");
        return -2;
    }
});

// Copies at most size - 1 bytes of the text measured above, and a NUL.
EM_JS(void, copyKeptSettings, (char* into, int size), {
    stringToUTF8(Module["keptSettingsText"] || "", into, size);
    delete Module["keptSettingsText"];
});

EM_JS(int, keepSettingsInPage, (const char* text, int sayWhy), {
    try {
        window.localStorage.setItem("pondrith2/settings.toml", UTF8ToString(text));
        return 1;
    } catch (e) {
        if (sayWhy) console.error("pondrith2: settings: the page storage will not keep them (" + e + "); the last ones kept stay as they were");
        return 0;
    }
});

}  // namespace

LoadedText loadSettingsText() {
    LoadedText loaded;
    const int length = measureKeptSettings();
    if (length == -2) loaded.unreadable = true;
    if (length < 0) return loaded;
    // A text over the limit is cut just past it: that is enough to refuse it as too large.
    const int kept = std::min(length, static_cast<int>(settingsTextLimit) + 1);
    std::string text(static_cast<std::size_t>(kept) + 1, '\0');
    copyKeptSettings(text.data(), kept + 1);
    text.resize(static_cast<std::size_t>(kept));
    loaded.found = true;
    loaded.text = std::move(text);
    return loaded;
}

bool saveSettingsText(const std::string& text) {
    static bool said = false;
    const bool kept = keepSettingsInPage(text.c_str(), said ? 0 : 1) != 0;
    if (!kept) said = true;
    return kept;
}
