// The layers, read from the code's own includes: the shell on top, the passes below
// it, then the input seam, with world and media at the bottom and the platform seam
// under them. A folder includes only itself and folders of
// a lower layer, so no pass includes another and no folder is both above and below
// another. Only the platform folder knows which operating system it is on, and only
// the browser-only files know the browser.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::map<std::string, int> layerOf = {
    {"shell", 3},
    {"player", 2}, {"bullets", 2}, {"flies", 2}, {"pool", 2}, {"hud", 2},
    {"input", 1},
    {"world", 0},  {"media", 0},
    {"platform", -1},  // the operating system's side, below everything that opens files
};

// The folder of a project include ("flies" for #include "flies/flies.h"), or nothing
// for any other line.
std::string includedFolder(const std::string& line) {
    const std::size_t hash = line.find_first_not_of(" \t");
    if (hash == std::string::npos || line.compare(hash, 8, "#include") != 0) return "";
    const std::size_t open = line.find('"', hash);
    if (open == std::string::npos) return "";
    const std::size_t slash = line.find('/', open);
    const std::size_t close = line.find('"', open + 1);
    if (slash == std::string::npos || close == std::string::npos || slash > close) return "";
    return line.substr(open + 1, slash - open - 1);
}

// The header named by a system include ("sys/stat.h" for #include <sys/stat.h>), or
// nothing for any other line.
std::string systemHeader(const std::string& line) {
    const std::size_t hash = line.find_first_not_of(" \t");
    if (hash == std::string::npos || line.compare(hash, 8, "#include") != 0) return "";
    const std::size_t open = line.find('<', hash);
    const std::size_t close = line.find('>', open);
    if (open == std::string::npos || close == std::string::npos) return "";
    return line.substr(open + 1, close - open - 1);
}

struct SourceLine {
    std::string where;  // src/shell/main.cpp:12
    std::string path;   // src/shell/main.cpp
    std::string text;
};

// Every line of every file under src/, named by its path from the source folder.
std::vector<SourceLine> sourceLines() {
    const fs::path root(PONDRITH_SOURCE_DIR);
    std::vector<SourceLine> lines;
    for (const auto& entry : fs::recursive_directory_iterator(root / "src")) {
        if (!entry.is_regular_file()) continue;
        const std::string path = fs::relative(entry.path(), root).generic_string();
        std::ifstream in(entry.path());
        std::string text;
        for (int number = 1; std::getline(in, text); ++number) {
            lines.push_back({path + ":" + std::to_string(number), path, text});
        }
    }
    return lines;
}

bool underPlatform(const std::string& path) { return path.rfind("src/platform/", 0) == 0; }

TEST(Layers, EveryFolderIncludesOnlyItselfAndLowerLayers) {
    const fs::path src = fs::path(PONDRITH_SOURCE_DIR) / "src";
    int filesRead = 0;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        const std::string folder = fs::relative(entry.path(), src).begin()->string();
        const auto from = layerOf.find(folder);
        ASSERT_NE(from, layerOf.end()) << "src/" << folder << " has no layer: add it to this test's table";
        ++filesRead;
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            const std::string target = includedFolder(line);
            if (target.empty()) continue;
            const auto to = layerOf.find(target);
            const std::string where = entry.path().string() + ":" + std::to_string(number);
            ASSERT_NE(to, layerOf.end()) << where << " includes from unknown folder " << target;
            EXPECT_TRUE(target == folder || to->second < from->second)
                << where << ": " << folder << " (layer " << from->second << ") includes "
                << target << " (layer " << to->second << ")";
        }
    }
    EXPECT_GT(filesRead, 10) << "no sources found under " << src;
}

// The world is plain data: reading the player's hands is the input seam's job, so no
// file under src/world/ touches SDL's events, keyboard, mouse, windows or controllers.
TEST(Layers, WorldReadsNoDevices) {
    const char* deviceCalls[] = {"SDL_PollEvent", "SDL_PumpEvents", "SDL_WaitEvent",
                                 "SDL_GetKeyboard", "SDL_GetMouse", "SDL_GetGlobalMouse",
                                 "SDL_GetWindow", "SDL_SetWindow", "SDL_GameController",
                                 "SDL_Joystick"};
    const fs::path world = fs::path(PONDRITH_SOURCE_DIR) / "src" / "world";
    int filesRead = 0;
    for (const auto& entry : fs::directory_iterator(world)) {
        std::ifstream in(entry.path());
        std::string line;
        ++filesRead;
        for (int number = 1; std::getline(in, line); ++number) {
            for (const char* call : deviceCalls) {
                EXPECT_EQ(line.find(call), std::string::npos)
                    << entry.path().string() << ":" << number << " calls " << call;
            }
        }
    }
    EXPECT_GE(filesRead, 3) << "no sources found under " << world;
}

// What belongs to one operating system is in src/platform/, which the build picks
// for the system it is for: no other file includes a header of one system, nor asks
// which system it is built for.
TEST(Layers, OnlyThePlatformFolderKnowsTheOperatingSystem) {
    const std::vector<std::string> systemHeaders = {"unistd.h", "fcntl.h", "windows.h", "io.h"};
    const std::vector<std::string> systemMacros = {"_WIN32",    "_WIN64",   "__EMSCRIPTEN__",
                                                   "__linux__", "__unix__", "__APPLE__",
                                                   "__MINGW32__", "__CYGWIN__"};
    std::set<std::string> files;
    for (const SourceLine& line : sourceLines()) {
        files.insert(line.path);
        if (underPlatform(line.path)) continue;
        const std::string header = systemHeader(line.text);
        const bool ofOneSystem = header.rfind("sys/", 0) == 0 ||
            std::find(systemHeaders.begin(), systemHeaders.end(), header) != systemHeaders.end();
        EXPECT_FALSE(ofOneSystem) << line.where << " includes <" << header
                                  << ">: calls of the system go in src/platform/";
        const std::size_t hash = line.text.find_first_not_of(" \t");
        if (hash == std::string::npos || line.text[hash] != '#') continue;
        const std::string directive = line.text.substr(hash);
        if (directive.rfind("#if", 0) != 0 && directive.rfind("#elif", 0) != 0) continue;
        for (const std::string& macro : systemMacros) {
            EXPECT_EQ(directive.find(macro), std::string::npos)
                << line.where << " asks for " << macro << ": " << directive;
        }
    }
    EXPECT_GT(files.size(), 10u) << "no sources found under " << PONDRITH_SOURCE_DIR << "/src";
}

// Emscripten's headers only in the files the build compiles for the browser alone,
// which tools/web/game.cmake lists in pondrith_browser_only_sources.
TEST(Layers, EmscriptenOnlyInBrowserOnlyFiles) {
    std::ifstream cmake(fs::path(PONDRITH_SOURCE_DIR) / "tools" / "web" / "game.cmake");
    std::set<std::string> browserOnly;
    bool inList = false;
    for (std::string line; std::getline(cmake, line);) {
        if (line.find("set(pondrith_browser_only_sources") != std::string::npos) {
            inList = true;
        } else if (inList && line.find(')') != std::string::npos) {
            inList = false;
        } else if (inList) {
            std::istringstream words(line);
            std::string path;
            if (words >> path) browserOnly.insert(path);
        }
    }
    ASSERT_FALSE(browserOnly.empty()) << "tools/web/game.cmake lists no browser-only sources";
    std::set<std::string> includers;
    for (const SourceLine& line : sourceLines()) {
        if (systemHeader(line.text).rfind("emscripten", 0) != 0) continue;
        includers.insert(line.path);
        EXPECT_TRUE(browserOnly.count(line.path) == 1)
            << line.where << " includes <" << systemHeader(line.text)
            << "> but is compiled for every platform (browser-only files are listed in "
               "tools/web/game.cmake)";
    }
    for (const std::string& path : browserOnly) {
        EXPECT_TRUE(fs::exists(fs::path(PONDRITH_SOURCE_DIR) / path)) << path << " is listed but missing";
    }
    EXPECT_FALSE(includers.empty()) << "no file includes Emscripten's headers: is the browser's loop gone?";
}

}  // namespace
