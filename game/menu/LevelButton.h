#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/scene/TypeRegistry.h"
#include "game/common/PushButton.h"

namespace game {

// The player level badge (form C; the target is the whole badge, its parent). A tap switches
// between the level with the level word and the progress inside the level out of 200.
class LevelButton : public PushButton {
  public:
    engine::Handle<engine::Object> textOBJ;

    void awake() override;

    // The progress view: the smallest whole number not below "LevelLength" x 200, then "/200";
    // values outside 0..1 (or none at all) are held to that range.
    static std::string progressText(float levelLength);

    static void describe(engine::TypeBuilder<LevelButton>& t);

  protected:
    engine::Object& target() override;
    void onAction() override;

  private:
    void showLevel();
};

// "ver " and the application's version.
class VersionText : public engine::Component {
  public:
    void start() override;
};

}  // namespace game
