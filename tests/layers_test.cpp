// The layers, read from the code's own includes: the shell on top, the passes below
// it, then the input seam, with world and media at the bottom and the platform seam
// under them. A folder includes only itself and folders of
// a lower layer, so no pass includes another and no folder is both above and below
// another.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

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

}  // namespace
