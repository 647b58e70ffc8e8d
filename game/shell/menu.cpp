/*
 * Keeps the chosen avatar in the preferences and on the sprite, toggles the two screens and starts
 * the music. SetAvatar serves both the stored avatar at creation and a new choice, and it ends by
 * returning to the menu screen. canPlayMusic is shared by the Menu instances of a run, so a menu
 * opened later does not restart the track.
 */
#include "shell/menu.h"

#include "audio/music_manager.h"
#include "toy/core/log.h"
#include "toy/scene/describe.h"
#include "toy/scene/random.h"
#include "toy/scene/scene_object.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"
#include "toy/storage/preferences.h"

TOY_REGISTER(Menu);

void Menu::describe(toy::Describe& d) {
    d.field("menuScreen", menuScreen)
        .field("avatarScreen", avatarScreen)
        .field("spriteRendererAvatar", spriteRendererAvatar)
        .field("spritesAvatars", spritesAvatars);
    d.method("SetAvatar", &Menu::SetAvatar)
        .method("GoToAvatarScreen", &Menu::GoToAvatarScreen)
        .method("CloseAvatarScreen", &Menu::CloseAvatarScreen);
}

void Menu::onCreate() { SetAvatar(world().prefs().getInt(AVATAR_KEY, 0)); }

void Menu::onStart() {
    if (canPlayMusic) startMusic();
}

void Menu::SetAvatar(int id) {
    avatarId = id;
    world().prefs().setInt(AVATAR_KEY, id);
    showAvatar();
    CloseAvatarScreen();
}

void Menu::GoToAvatarScreen() {
    if (menuScreen) menuScreen->setActive(false);
    if (avatarScreen) avatarScreen->setActive(true);
}

void Menu::CloseAvatarScreen() {
    if (avatarScreen) avatarScreen->setActive(false);
    if (menuScreen) menuScreen->setActive(true);
}

void Menu::showAvatar() {
    if (!spriteRendererAvatar) return;
    // An id outside the list leaves the sprite as it was.
    if (avatarId < 0 || avatarId >= int(spritesAvatars.size())) {
        toy::log::warning("Menu: no avatar sprite ", avatarId, " of ", spritesAvatars.size());
        return;
    }
    spriteRendererAvatar->setSprite(spritesAvatars[avatarId]);
}

void Menu::startMusic() {
    // Cleared before the manager is looked up, so later menus do not try again in a run without
    // one.
    canPlayMusic = false;
    Model::MusicManager* music = Model::MusicManager::instance->get();
    if (!music) {
        toy::log::warning("Menu: no MusicManager in the run; the menu starts without music");
        return;
    }
    int song = world().prefs().getInt(SONG_KEY, -1);
    // -1 stands for no song chosen yet; the draw is stored, so later runs start the same track.
    if (song == -1) {
        song = world().random().range(0, music->totalTracks());
        world().prefs().setInt(SONG_KEY, song);
    }
    music->playTrack(song, 0);
}
