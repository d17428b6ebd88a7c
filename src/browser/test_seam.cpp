// The browser build's test seam (test_seam.h). The page's tests call testSeamState()
// and read what it returns: the frame number, the frog, the rally point, the bullets and
// the shots fired, whether the game is paused, and every Dash and Rally press the page
// reported, with the frame that saw it and the frog just before and just after that
// frame; and the sound as the mixer plays it, since a headless browser's sound cannot
// be listened to. A press reported between two frames is seen by the next one (it is held for
// that frame's pumps however soon the finger lifts), so a test can judge each tap by
// what the frog was in that frame: alive, the rally point is where the frog stood;
// dead, nothing moved.
#include "browser/test_seam.h"

#include "input/input.h"

#include <SDL_mixer.h>
#include <emscripten.h>

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct FrogSeen {
    float x = 0;
    float y = 0;
    int health = 0;
    bool dashing = false;
    float velX = 0;
    float velY = 0;
    float rallyX = 0;
    float rallyY = 0;
    int pointerX = 0;  // the pointer of the frame's last pump: the one its dash went by
    int pointerY = 0;
};

struct PressSeen {
    const char* button = "";
    long long reportedAfterFrame = 0;  // frames played when the page reported it
    bool pausedWhenReported = false;
    long long frame = 0;           // the frame that saw it; 0 while none has yet
    FrogSeen before;               // as that frame found the frog
    FrogSeen after;                // as that frame left it
};

// A few hundred presses are more than any test makes; older ones are dropped.
constexpr std::size_t pressesKept = 256;

const Game* watched = nullptr;
long long framesPlayed = 0;
// Shots fired: frames that began the frog's shot cooldown. Each shot begins it, and the
// cooldown ends in a frame of its own before the next shot, so none is missed.
long long shotsFired = 0;
bool cooledAtLastFrame = false;
long long dashPresses = 0;
long long rallyPresses = 0;
std::vector<PressSeen> presses;
std::string state;

FrogSeen frogOf(const Game& game) {
    const World& world = game.world;
    FrogSeen seen;
    seen.x = world.player.x;
    seen.y = world.player.y;
    seen.health = world.player.health;
    seen.dashing = world.player.dashing;
    seen.velX = world.playerVelX;
    seen.velY = world.playerVelY;
    seen.rallyX = world.rallyPoint.x;
    seen.rallyY = world.rallyPoint.y;
    seen.pointerX = input.pointerX;
    seen.pointerY = input.pointerY;
    return seen;
}

bool paused(const Game& game) { return game.pause.play != PlayState::playing; }

void watchFrame(const Game& game) {
    ++framesPlayed;
    const bool cooling = game.world.player.cooling;
    if (cooling && !cooledAtLastFrame) ++shotsFired;
    cooledAtLastFrame = cooling;
    for (PressSeen& press : presses) {
        if (press.frame != 0) continue;
        press.frame = framesPlayed;
        press.after = frogOf(game);
    }
}

void notePress(const char* button) {
    if (watched == nullptr) return;
    if (presses.size() == pressesKept) presses.erase(presses.begin());
    PressSeen press;
    press.button = button;
    press.reportedAfterFrame = framesPlayed;
    press.pausedWhenReported = paused(*watched);
    press.before = frogOf(*watched);
    presses.push_back(press);
}

// Floats with nine digits: each reads back as the very float the game holds.
void add(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
void add(std::string& out, const char* format, ...) {
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    out += text;
}

void addFrog(std::string& out, const FrogSeen& frog) {
    add(out,
        "{\"x\":%.9g,\"y\":%.9g,\"health\":%d,\"dashing\":%s,\"velX\":%.9g,\"velY\":%.9g,"
        "\"rallyX\":%.9g,\"rallyY\":%.9g,\"pointerX\":%d,\"pointerY\":%d}",
        static_cast<double>(frog.x), static_cast<double>(frog.y), frog.health,
        frog.dashing ? "true" : "false", static_cast<double>(frog.velX),
        static_cast<double>(frog.velY), static_cast<double>(frog.rallyX),
        static_cast<double>(frog.rallyY), frog.pointerX, frog.pointerY);
}

// A sound's volume on the mixer's 0..128 scale, as its chunk plays it; -1 while it is not
// loaded (the browser loads the sounds after the first frame).
int volumeOf(const Mix_Chunk* chunk) {
    return chunk == nullptr ? -1 : Mix_VolumeChunk(const_cast<Mix_Chunk*>(chunk), -1);
}

// Whether a channel plays the ambience and is not paused (a paused game pauses it).
bool ambiencePlaying(const Mix_Chunk* frog) {
    if (frog == nullptr) return false;
    const int channels = Mix_AllocateChannels(-1);
    for (int c = 0; c < channels; ++c) {
        if (Mix_Playing(c) != 0 && Mix_Paused(c) == 0 && Mix_GetChunk(c) == frog) return true;
    }
    return false;
}

// The chunks' volumes, the ambience playing, the effects volume chosen, and mute: the
// game's, and the mixer's master volume that it sets (0 while muted).
void addSound(std::string& out, const Game& game) {
    const Mix_Chunk* shot = game.media == nullptr ? nullptr : game.media->sndShoot;
    const Mix_Chunk* frog = game.media == nullptr ? nullptr : game.media->sndFrog;
    add(out, "{\"shot\":%d,\"ambience\":%d,\"ambiencePlays\":%s,\"effectsChosen\":%d,"
        "\"muted\":%s,\"master\":%d}",
        volumeOf(shot), volumeOf(frog), ambiencePlaying(frog) ? "true" : "false",
        game.settings.effectsVolume, game.pause.muted ? "true" : "false", Mix_MasterVolume(-1));
}

}  // namespace

void watchForTests(Game& game) {
    watched = &game;
    game.watchFrame = watchFrame;
}

void notePressForTests(bool dashPressed, bool rallyPressed) {
    if (dashPressed) {
        ++dashPresses;
        notePress("dash");
    }
    if (rallyPressed) {
        ++rallyPresses;
        notePress("rally");
    }
}

// For the tests: the state as one JSON object, valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* testSeamState() {
    state.clear();
    if (watched == nullptr) return "null";
    const World& world = watched->world;
    add(state, "{\"frame\":%lld,\"paused\":%s,\"frog\":", framesPlayed,
        paused(*watched) ? "true" : "false");
    addFrog(state, frogOf(*watched));
    add(state, ",\"shots\":%lld,\"bullets\":%zu,\"newestBullet\":", shotsFired,
        world.bullets.count());
    if (world.bullets.count() == 0) {
        state += "null";
    } else {
        const Entity& b = world.bullets[world.bullets.count() - 1];
        add(state, "{\"x\":%.9g,\"y\":%.9g,\"vx\":%.9g,\"vy\":%.9g}", static_cast<double>(b.x),
            static_cast<double>(b.y), static_cast<double>(b.vx), static_cast<double>(b.vy));
    }
    state += ",\"sound\":";
    addSound(state, *watched);
    add(state, ",\"flies\":%zu,\"dashPresses\":%lld,\"rallyPresses\":%lld,\"presses\":[",
        world.flies.count(), dashPresses, rallyPresses);
    for (std::size_t i = 0; i < presses.size(); ++i) {
        const PressSeen& press = presses[i];
        add(state, "%s{\"button\":\"%s\",\"reportedAfterFrame\":%lld,\"pausedWhenReported\":%s,"
            "\"frame\":%lld,\"before\":", i == 0 ? "" : ",", press.button,
            press.reportedAfterFrame, press.pausedWhenReported ? "true" : "false", press.frame);
        addFrog(state, press.before);
        state += ",\"after\":";
        if (press.frame == 0) {
            state += "null";
        } else {
            addFrog(state, press.after);
        }
        state += "}";
    }
    state += "]}";
    return state.c_str();
}
