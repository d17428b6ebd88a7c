// The layers, read from the code's own includes. On top the front ends (the desktop's,
// the browser's), each in its own folder; the shell below them, then the passes, the
// input seam, world and media, and the platform seam at the bottom. A folder includes
// only itself and folders of a lower layer, so no pass includes another and neither
// front end the other.
//
// Headers from outside the project are an allow-list: every folder may have the
// standard library's and SDL's; the platform folder and the front ends also their own
// system's. Anything else, however it is spelt, fails, so a header of one system
// cannot slip into the game unseen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::map<std::string, int> layerOf = {
    {"desktop", 5}, {"browser", 5},  // the front ends: what one target alone needs
    {"shell", 4},
    {"menu", 3},  // the pause screen's settings, drawn with the HUD's captions
    {"player", 2}, {"bullets", 2}, {"flies", 2}, {"pool", 2}, {"hud", 2},
    {"settings", 2},  // beside the passes, so none of them can include it
    {"input", 1},
    {"world", 0},  {"media", 0},
    {"platform", -1},  // the operating system's side, below everything that opens files
};

// The C++ standard library, its C headers included (C++20).
const std::set<std::string> standardHeaders = {
    "algorithm", "any", "array", "atomic", "bit", "bitset", "cassert", "cctype", "cerrno",
    "cfenv", "cfloat", "charconv", "chrono", "cinttypes", "climits", "clocale", "cmath",
    "compare", "complex", "concepts", "condition_variable", "coroutine", "csetjmp",
    "csignal", "cstdarg", "cstddef", "cstdint", "cstdio", "cstdlib", "cstring", "ctime",
    "cuchar", "cwchar", "cwctype", "deque", "exception", "execution", "filesystem",
    "format", "forward_list", "fstream", "functional", "future", "initializer_list",
    "iomanip", "ios", "iosfwd", "iostream", "istream", "iterator", "limits", "list",
    "locale", "map", "memory", "memory_resource", "mutex", "new", "numbers", "numeric",
    "optional", "ostream", "queue", "random", "ranges", "ratio", "regex",
    "scoped_allocator", "set", "shared_mutex", "source_location", "span", "sstream",
    "stack", "stdexcept", "streambuf", "string", "string_view", "system_error", "thread",
    "tuple", "type_traits", "typeindex", "typeinfo", "unordered_map", "unordered_set",
    "utility", "valarray", "variant", "vector", "version",
};

// SDL and the three companions the game is built on.
const std::set<std::string> sdlHeaders = {"SDL.h", "SDL_image.h", "SDL_mixer.h", "SDL_ttf.h"};

// What a folder may include of its own system or hardware, beyond the lists above.
const std::map<std::string, std::set<std::string>> ownSystemHeaders = {
    {"platform", {"fcntl.h", "io.h", "sys/prctl.h", "sys/stat.h", "time.h", "unistd.h", "windows.h"}},
    {"browser", {"emscripten.h", "emscripten/html5.h", "iconv.h"}},
    // SSE2's four-boxes-at-a-time overlap test, where the processor has it
    {"world", {"emmintrin.h", "xmmintrin.h"}},
    // the settings file's TOML reader and writer, header-only
    {"settings", {"toml++/toml.h"}},
};

// Macros that ask which system the code is built for: only the platform folder and
// the front ends may ask.
const std::vector<std::string> systemMacros = {"_WIN32",    "_WIN64",   "__EMSCRIPTEN__",
                                               "__linux__", "__unix__", "__APPLE__",
                                               "__MINGW32__", "__CYGWIN__"};

bool knowsItsSystem(const std::string& folder) {
    return folder == "platform" || folder == "desktop" || folder == "browser";
}

struct Include {
    bool quoted;       // "..." rather than <...>
    std::string name;  // what is between the quotes or brackets
};

// The include on a line, whatever its spacing (`#include`, `# include`), or nothing.
std::optional<Include> includeOn(const std::string& line) {
    std::size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line[at] != '#') return std::nullopt;
    at = line.find_first_not_of(" \t", at + 1);
    if (at == std::string::npos || line.compare(at, 7, "include") != 0) return std::nullopt;
    at = line.find_first_not_of(" \t", at + 7);
    if (at == std::string::npos || (line[at] != '"' && line[at] != '<')) return std::nullopt;
    const char close = line[at] == '"' ? '"' : '>';
    const std::size_t end = line.find(close, at + 1);
    if (end == std::string::npos) return std::nullopt;
    return Include{close == '"', line.substr(at + 1, end - at - 1)};
}

// What is wrong with `line` in a file of `folder`, or nothing when it is fine. Project
// headers are quoted and named from src/ ("flies/flies.h"); everything else is in
// angle brackets and on the allow-list.
std::string includeProblem(const std::string& folder, const std::string& line) {
    const std::optional<Include> include = includeOn(line);
    if (include) {
        if (include->quoted) {
            const std::size_t slash = include->name.find('/');
            const std::string target = slash == std::string::npos ? "" : include->name.substr(0, slash);
            const auto to = layerOf.find(target);
            if (to == layerOf.end()) {
                return "includes \"" + include->name +
                       "\", which is no project header (those are named from src/, as \"world/world.h\")";
            }
            if (target != folder && to->second >= layerOf.at(folder)) {
                return folder + " (layer " + std::to_string(layerOf.at(folder)) + ") includes " + target +
                       " (layer " + std::to_string(to->second) + ")";
            }
            return "";
        }
        if (standardHeaders.count(include->name) || sdlHeaders.count(include->name)) return "";
        const auto own = ownSystemHeaders.find(folder);
        if (own != ownSystemHeaders.end() && own->second.count(include->name)) return "";
        return "includes <" + include->name + ">, which src/" + folder +
               "/ may not: a system's own headers belong in src/platform/ or a front end "
               "(the allow-list is in tests/layers_test.cpp)";
    }
    if (knowsItsSystem(folder)) return "";
    const std::size_t hash = line.find_first_not_of(" \t");
    if (hash == std::string::npos || line[hash] != '#') return "";
    const std::size_t word = line.find_first_not_of(" \t", hash + 1);
    const std::string directive = word == std::string::npos ? "" : line.substr(word);
    if (directive.rfind("if", 0) != 0 && directive.rfind("elif", 0) != 0) return "";
    for (const std::string& macro : systemMacros) {
        if (directive.find(macro) != std::string::npos) {
            return "asks for " + macro + ": only src/platform/ and the front ends know their system";
        }
    }
    return "";
}

// The rule itself, on planted lines: a checker that let these through would pass any tree.
TEST(Layers, TheRuleCatchesWhatDoesNotBelong) {
    struct Case {
        const char* folder;
        const char* line;
        bool allowed;
    };
    const Case cases[] = {
        {"flies", "#include <pthread.h>", false},
        {"flies", "#include \"windows.h\"", false},
        {"flies", "#  include <dlfcn.h>", false},
        {"hud", "# include <direct.h>", false},
        {"shell", "#include <emscripten.h>", false},
        {"media", "#include <sys/stat.h>", false},
        {"pool", "#if defined(_WIN32)", false},
        {"shell", "#ifdef __EMSCRIPTEN__", false},
        {"flies", "#include \"pool/pool.h\"", false},       // a pass beside it
        {"hud", "#include \"menu/menu.h\"", false},        // the menu above the passes
        {"menu", "#include \"shell/loop.h\"", false},      // the shell above the menu
        {"menu", "#include \"hud/hud.h\"", true},
        {"input", "#include \"shell/loop.h\"", false},      // a folder above
        {"shell", "#include \"browser/x.h\"", false},       // a front end above
        {"browser", "#include \"desktop/x.h\"", false},     // the other front end
        {"flies", "#include \"flies/flies.h\"", true},
        {"flies", "#include \"world/world.h\"", true},
        {"flies", "#include <cmath>", true},
        {"hud", "#include <SDL_ttf.h>", true},
        {"browser", "#include <emscripten/html5.h>", true},
        {"browser", "#include \"shell/turns.h\"", true},
        {"platform", "#include <windows.h>", true},
        {"platform", "#if defined(_WIN32)", true},
        {"world", "#include <emmintrin.h>", true},
        {"flies", "// #include <pthread.h> in a comment is no include", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(includeProblem(c.folder, c.line).empty(), c.allowed)
            << "src/" << c.folder << "/: " << c.line << " -> " << includeProblem(c.folder, c.line);
    }
}

TEST(Layers, EverySourceIncludesOnlyWhatItsFolderMay) {
    const fs::path src = fs::path(PONDRITH_SOURCE_DIR) / "src";
    std::set<std::string> folders;
    int filesRead = 0;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        const std::string folder = fs::relative(entry.path(), src).begin()->string();
        ASSERT_TRUE(layerOf.count(folder)) << "src/" << folder << " has no layer: add it to this test's table";
        folders.insert(folder);
        ++filesRead;
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            const std::string problem = includeProblem(folder, line);
            EXPECT_TRUE(problem.empty()) << entry.path().string() << ":" << number << ": " << problem;
        }
    }
    EXPECT_GT(filesRead, 10) << "no sources found under " << src;
    EXPECT_TRUE(folders.count("browser") && folders.count("desktop") && folders.count("platform"))
        << "a front end or the platform folder is missing under " << src;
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
