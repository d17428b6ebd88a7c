// pondrith2-assetgen OUTDIR: draws and synthesises every asset into OUTDIR
// (made if missing).
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "assets.hpp"

using namespace assetgen;

// A wrong argument count exits with 2, before anything is made; a failure to make the directory or
// to write a file exits with 1.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        return 2;
    }
    // With the error_code overload a failure lands in ec instead of being thrown, and a directory
    // that already exists is not an error.
    std::error_code ec;
    std::filesystem::create_directories(argv[1], ec);
    if (ec) {
        std::fprintf(stderr, "could not make %s: %s\n", argv[1], ec.message().c_str());
        return 1;
    }
    const std::string out = std::string(argv[1]) + "/";

    // std::function lets lambdas that fix a frame number sit in the same table as plain functions.
    const struct {
        const char* name;
        std::function<Canvas()> draw;
    } pictures[] = {
        {"player1.png", [] { return playerPicture(1); }},
        {"player2.png", [] { return playerPicture(2); }},
        {"player3.png", [] { return playerPicture(3); }},
        {"bullet.png", bulletPicture},
        {"fly1.png", flyPicture},
        {"death.png", deathPicture},
        {"pool1.png", [] { return poolPicture(1); }},
        {"pool2.png", [] { return poolPicture(2); }},
        {"pool3.png", [] { return poolPicture(3); }},
        {"spawn1.png", [] { return spawnPicture(1); }},
        {"spawn2.png", [] { return spawnPicture(2); }},
        {"back.png", backPicture},
    };
    const struct {
        const char* name;
        Wave (*make)();
    } sounds[] = {
        {"shoot.wav", shootSound}, {"kill.wav", killSound},   {"spawn.wav", spawnSound},
        {"damage.wav", damageSound}, {"death.wav", deathSound}, {"frog.wav", frogAmbience},
    };

    int failures = 0;
    // Counts a failure and returns, so the loops go on and one run names each file that could not
    // be written.
    auto report = [&](const char* name, bool written, const std::string& why) {
        if (written) return;
        std::fprintf(stderr, "pondrith2-assetgen: could not write %s%s: %s\n", out.c_str(), name,
                     why.c_str());
        ++failures;
    };
    for (const auto& p : pictures) {
        std::string why;
        // report takes why by reference, so it sees the text savePng left there whatever order the
        // arguments are evaluated in.
        report(p.name, p.draw().savePng(out + p.name, &why), why);
    }
    for (const auto& s : sounds) {
        std::string why;
        report(s.name, writeWav(out + s.name, s.make(), &why), why);
    }
    return failures == 0 ? 0 : 1;
}
