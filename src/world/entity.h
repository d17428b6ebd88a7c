// The one record every object of the game is made of, the lists that hold them,
// the one overlap test and the one way a pass walks its list while removing.
// (Testing one box against a whole list, four at a time: world/overlap_walk.h.)
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

// Player, rally point, bullet, fly, spawnling and death mark are all this record;
// each kind uses a few fields and leaves the rest zero.
struct Entity {
    float x = 0;                // left edge, window pixels
    float y = 0;                // top edge
    std::int32_t w = 0;         // box and picture size
    std::int32_t h = 0;
    std::int32_t health = 0;    // may go negative
    std::int32_t tag = 0;       // 12 player and bullets, 10 flies; nothing reads it
    bool cooling = false;       // player: shot cooldown running
    float coolTimer = 0;        // player: time into the cooldown; bullet: 0.31 once spent
    float moveTimer = 0;        // player: dash lock time; bullet: time since its step; mark: age
    bool dashing = false;       // player: dash lock
    float angle = 0;            // degrees, clockwise on screen (player, bullets)
    std::int32_t frame = 0;     // spawnling animation frame
    float vx = 0;               // bullet: displacement per step, subtracted from x
    float vy = 0;
    float lifeTimer = 0;        // player: time dead; spawnling: animation timer
    std::int32_t serial = 0;    // spawnling: list count when it was made
    SDL_Texture* texture = nullptr;  // spawnling: current frame's picture (not owned)
};

// Objects of one kind, by value, in the order they were made.
struct EntityList {
    std::vector<Entity> items;

    std::size_t count() const { return items.size(); }
    Entity& operator[](std::size_t i) { return items[i]; }
    const Entity& operator[](std::size_t i) const { return items[i]; }
    void append(const Entity& e) { items.push_back(e); }
    // Later elements move down one place, so the order is kept.
    void removeAt(std::size_t i) { items.erase(items.begin() + static_cast<std::ptrdiff_t>(i)); }
    // Empty, but the storage stays for the next run.
    void clear() { items.clear(); }
    // Hand the storage back (only when the game ends).
    void release() { std::vector<Entity>().swap(items); }
};

// A box as the overlap test sees it; the spawn pool is one without being an Entity.
struct Box {
    float x, y;
    std::int32_t w, h;
};

inline Box boxOf(const Entity& e) { return {e.x, e.y, e.w, e.h}; }

// Strict overlap in float32: boxes that only touch do not overlap, and a NaN
// position overlaps nothing. All four comparisons are made and joined with & rather
// than &&: the answer is the same, and a loop testing one box against a whole list
// of scattered boxes then has one well-predicted branch per box instead of up to
// four coin tosses.
inline bool overlaps(const Box& a, const Box& b) {
    return (a.x + static_cast<float>(a.w) > b.x) & (b.x + static_cast<float>(b.w) > a.x) &
           (a.y + static_cast<float>(a.h) > b.y) & (b.y + static_cast<float>(b.h) > a.y);
}
inline bool overlaps(const Entity& a, const Entity& b) { return overlaps(boxOf(a), boxOf(b)); }

// Every pass walks its own list this way: visit(element) works on the element in
// place, draws it and says whether it is finished; a finished one is removed at
// once. The index moves on after a removal too, so the element that slid into the
// freed slot waits for the next frame. The count is read again before each visit.
// visit must not append to the list it walks.
template <class Visit>
void walkRemovingFinished(EntityList& list, Visit&& visit) {
    for (std::size_t i = 0; i < list.count(); ++i) {
        if (visit(list[i])) list.removeAt(i);
    }
}

// Entity timers are float32 advanced in double: widen, add the frame, round back.
inline void addTime(float& timer, double frameSeconds) {
    timer = static_cast<float>(static_cast<double>(timer) + frameSeconds);
}

// Flies and spawnlings move each axis a step toward a target point; level counts as
// "not greater" and steps back, so a walker never stands still. Summed in double.
inline void stepToward(float& position, float target, double step) {
    if (target > position) {
        position = static_cast<float>(static_cast<double>(position) + step);
    } else {
        position = static_cast<float>(static_cast<double>(position) - step);
    }
}

// The rectangle a picture is drawn into: the corner truncated toward zero.
inline SDL_Rect drawRect(const Entity& e) {
    return {static_cast<int>(e.x), static_cast<int>(e.y), e.w, e.h};
}
