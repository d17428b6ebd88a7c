/*
 * Replaces the renderer in mid-run. Destroying a renderer frees its textures too, so the pictures
 * are loaded again, and the pool's and spawnlings' old pointers are matched to their pictures and
 * exchanged for the new ones.
 */
#include "shell/redraw.h"

namespace {

// The picture of `after` that stands where `old` stood in `before`.
SDL_Texture* renewed(SDL_Texture* old, const MediaSet& before, const MediaSet& after) {
    for (const PictureFile& p : pictureFiles) {
        if (old != nullptr && before.*p.member == old) return after.*p.member;
    }
    return nullptr;
}

}  // namespace

bool remakeDrawing(Game& game, MediaSet& media) {
    // Copied before the reload so that renewed can still find the old pointers; they are only
    // compared, never drawn.
    const MediaSet before = media;
    SDL_DestroyRenderer(game.renderer);
    game.renderer = nullptr;
    game.pause.still = nullptr;  // went with its renderer
    SDL_Renderer* renderer = SDL_CreateRenderer(game.screen.window, -1, 0);  // as at start-up
    attachRenderer(game.screen, renderer);
    if (renderer == nullptr) return false;
    loadPictures(media, renderer);

    World& world = game.world;
    world.poolTexture = renewed(world.poolTexture, before, media);
    for (std::size_t i = 0; i < world.spawnlings.count(); ++i) {
        world.spawnlings[i].texture = renewed(world.spawnlings[i].texture, before, media);
    }
    game.renderer = renderer;
    game.lastCounter = game.readCounter();
    if (game.pause.play == PlayState::paused) game.pause.redraw = true;
    return true;
}
