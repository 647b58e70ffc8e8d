// Menu: the main menu's avatar and music. It shows the avatar stored under "AvatarId"
// and switches between the menu and the avatar chooser. Before its first frame, once
// per run, it starts the background track stored under "song", first picking one at
// random and storing it when none was chosen yet.
#pragma once

#include <memory>
#include <vector>

#include "toy/render/sprite.h"
#include "toy/render/sprite_renderer.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/ref.h"
#include "toy/scene/run_static.h"

class Menu : public toy::Behaviour {
    TOY_TYPE(Menu)

public:
    static constexpr const char* AVATAR_KEY = "AvatarId";
    static constexpr const char* SONG_KEY = "song";

    // The music has not been started yet in this run.
    static inline toy::RunStatic<bool> canPlayMusic{true};

    void describe(toy::Describe& d) override;
    void onCreate() override;
    void onStart() override;

    void SetAvatar(int id);
    void GoToAvatarScreen();
    void CloseAvatarScreen();

    toy::Ref<toy::SceneObject> menuScreen;
    toy::Ref<toy::SceneObject> avatarScreen;
    toy::Ref<toy::SpriteRenderer> spriteRendererAvatar;
    std::vector<std::shared_ptr<toy::Sprite>> spritesAvatars;
    int avatarId = 0;

private:
    void showAvatar();
    void startMusic();
};
